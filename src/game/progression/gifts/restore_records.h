#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "game/backend/response.h"

namespace zt {

class JsonFields;

/// What the backend gives back to a player: cash, gold, experience and cars.
struct DataToRestore {
  std::vector<std::string> cars;
  int32_t gold = 0;
  int32_t cash = 0;
  int32_t xp = 0;

  void Fields(JsonFields& f);
};

/// The answer to a code: "code" is -1 for an unknown code, 0 for one already used, 1 for success, which carries the
/// gift it pays.
struct RedeemCodeResponse : Response {
  std::optional<Json> gift;  ///< A `Gift` record.
  void Fields(JsonFields& f);
};

}  // namespace zt
