#pragma once

#include <string>

#include "engine/base/json_fields.h"

namespace zt {

/// What the backend answers to an acknowledged emit.
struct Response {
  int status = 0;  ///< 1 means success.
  std::string description;

  bool Success() const { return status == 1; }

  void Fields(JsonFields& f) {
    f("status", status);
    f("description", description);
  }
};

}  // namespace zt
