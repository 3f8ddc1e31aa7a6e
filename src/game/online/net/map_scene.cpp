/*
 * Looks the map up in the scene table first, so an unknown map returns before the message queue is
 * paused.
 */
#include "game/online/net/map_scene.h"

#include "engine/base/log.h"
#include "engine/base/ordered_map.h"
#include "game/core/scene_loader.h"
#include "game/online/net/relay_client.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

bool LoadMapScene(Weather map) {
  const auto scene = Constants::weatherStringCouple.find(map);
  if (scene == Constants::weatherStringCouple.end()) {
    Log::Warning("The map {} has no city to load", static_cast<int>(map));
    return false;
  }
  // Paused before the load begins, so messages wait instead of reaching objects of the scene being
  // left.
  RelayClient::Client().SetQueuePaused(true);
  if (Ref<SceneLoader> loader = SceneLoaderUtils::GetLoader()) {
    loader->LoadLevel("LoadingScreen", true, scene->second, false, true);
  }
  return true;
}

}  // namespace zt
