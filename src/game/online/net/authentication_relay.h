#pragma once

#include <string_view>

namespace zt {

/// The game's link to the realtime service's rooms.
// TODO(online): signing in to the realtime service, the region choice and the room callbacks.
class AuthenticationRelay {
 public:
  /// Whether the active scene is one of the two city maps that the realtime rooms play in.
  static bool InOneOfTheRealtimeMaps();
  static bool IsRealtimeMap(std::string_view sceneName) {
    return sceneName == "ocean_city_dusk" || sceneName == "BigCityMeshCombine";
  }
};

}  // namespace zt
