/*
 * Builds queue elements and names their JSON keys; kind and time become plain numbers, which is
 * the form in which the queue stores them.
 */
#include "game/backend/emit_queue_element.h"

#include "engine/base/date_time.h"
#include "engine/base/json_fields.h"

namespace zt {

EmitQueueElement::EmitQueueElement(EmitType type, Json dataToEmit, DateTime date)
    : Type(static_cast<int>(type)), DataToEmit(std::move(dataToEmit)), Timestamp(date.FileTime()) {}

void EmitQueueElement::Fields(JsonFields& f) {
  f("Type", Type);
  f("DataToEmit", DataToEmit);
  f("Timestamp", Timestamp);
}

void StacktraceEmitterExceptionRequest::Fields(JsonFields& f) {
  f("stacktrace_data_to_emit", stacktraceDataToEmit);
  Request::Fields(f);
}

}  // namespace zt
