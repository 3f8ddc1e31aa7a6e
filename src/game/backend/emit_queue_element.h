#pragma once

#include <cstdint>

#include "engine/base/json.h"
#include "game/backend/request.h"

namespace zt {

class JsonFields;
struct DateTime;

/// The kinds of queued emit that have a sender; stored as their number.
enum class EmitType { Workshop = 2, DatabaseBackupRequest = 3 };

/// An emit that waits in the persistent queue until the backend has it.
struct EmitQueueElement {
  int Type = 0;           ///< The kind of emit, as its number.
  Json DataToEmit;        ///< The request record.
  int64_t Timestamp = 0;  ///< Creation time in UTC as a file time; also its key in the queue.

  EmitQueueElement() = default;
  EmitQueueElement(EmitType type, Json dataToEmit, DateTime date);

  void Fields(JsonFields& f);
};

/// A queued element reported back to the backend; nothing in the game builds one.
struct StacktraceEmitterExceptionRequest : Request {
  EmitQueueElement stacktraceDataToEmit;
  void Fields(JsonFields& f) override;
};

}  // namespace zt
