/*
 * Turns a rejection's reason into text and lets coroutines wait on promises through the engine's
 * condition wait.
 */
#include "platform/promise.h"

#include "engine/scene/routine.h"

namespace zt {

std::string Describe(const std::exception_ptr& error) {
  if (!error) return "no error";
  try {
    // The exception behind the pointer can only be inspected by rethrowing it.
    std::rethrow_exception(error);
  } catch (const std::exception& caught) {
    return caught.what();
  } catch (...) {
    return "unknown error";
  }
}

namespace promise_detail {

void WaitUntil(std::coroutine_handle<> waiting, std::function<bool()> settled) {
  Wait(std::move(settled)).await_suspend(waiting);
}

}  // namespace promise_detail

}  // namespace zt
