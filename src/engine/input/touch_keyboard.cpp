/*
 * Tracks the one current keyboard handle and ends it when Return or Escape goes down in a frame.
 * The caller owns the handle and this code just watches it, so dropping the last reference also
 * ends the request for a keyboard.
 */
#include "engine/input/touch_keyboard.h"

#include "engine/input/input.h"
#include "engine/input/keys.h"

namespace zt {
namespace {

std::weak_ptr<TouchKeyboard> open;

}  // namespace

std::shared_ptr<TouchKeyboard> TouchKeyboard::Open() {
  if (const std::shared_ptr<TouchKeyboard> earlier = open.lock()) earlier->Close();
  auto keyboard = std::make_shared<TouchKeyboard>();
  open = keyboard;
  return keyboard;
}

std::shared_ptr<TouchKeyboard> TouchKeyboard::Current() { return open.lock(); }

bool TouchKeyboard::Wanted() {
  const std::shared_ptr<TouchKeyboard> keyboard = open.lock();
  return keyboard && keyboard->active();
}

void TouchKeyboard::Close() {
  // Keeps `Done` from turning into `Canceled` when a finished keyboard is closed again.
  if (active()) status_ = Status::Canceled;
}

void TouchKeyboard::BeginFrame() {
  const std::shared_ptr<TouchKeyboard> keyboard = open.lock();
  if (!keyboard || !keyboard->active()) return;
  if (Input::KeyDown(Key::Return)) {
    keyboard->status_ = Status::Done;
  } else if (Input::KeyDown(Key::Escape)) {
    keyboard->status_ = Status::Canceled;
  }
}

}  // namespace zt
