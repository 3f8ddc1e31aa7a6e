#pragma once

#include <optional>
#include <string>

#include "engine/base/ordered_map.h"
#include "game/backend/response.h"

namespace zt {

class JsonFields;

/// The server's clock: the answer of "GET_SERVER_TIME" and "REDIS_EXPIRE".
struct GetServerTimeResponse : Response {
  std::optional<std::string> time;  ///< UTC.
  void Fields(JsonFields& f);
};

/// The total experience after a result.
struct TrafficResultResponse : Response {
  int64_t xp = 0;
  int gold = 0;
  void Fields(JsonFields& f);
};

using QuizResultResponse = TrafficResultResponse;

/// The answer of "GET_INFOS": the information dictionary.
struct InfosResponse : Response {
  OrderedMap<std::string, std::string> infos;
  void Fields(JsonFields& f);
};

}  // namespace zt
