#pragma once

#include "game/online/freeroam/minimap_syncer.h"

namespace zt {

class Renderer;
class Routine;

/// The ranked race's minimap on the local car: the city's minimap camera, following the car from the start, and
/// the local player's marker, red against the bot.
class OnlineRankedRaceMinimapSyncer : public MinimapSyncer {
 public:
  static constexpr const char* kMarker = "carSprite(Clone)";  ///< The car's own map marker.

  Ref<Renderer> icon;  ///< The local player's marker on the minimap.

  OnlineRankedRaceMinimapSyncer() { startCamera = true; }

 protected:
  void OnStart() override;

 private:
  Routine WaiterIcon();
};

}  // namespace zt
