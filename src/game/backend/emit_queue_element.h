#pragma once

#include <cstdint>

#include "engine/base/json_fields.h"

namespace zt {

/// An emit that waits in the persistent queue until the backend has it.
struct EmitQueueElement {
  int Type = 0;           ///< The kind of emit, as its number.
  Json DataToEmit;        ///< The request record.
  int64_t Timestamp = 0;  ///< Also its key in the queue.

  void Fields(JsonFields& f) {
    f("Type", Type);
    f("DataToEmit", DataToEmit);
    f("Timestamp", Timestamp);
  }
};

}  // namespace zt
