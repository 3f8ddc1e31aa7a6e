#pragma once

#include "game/online/freeroam/minimap_syncer.h"

namespace zt {

class SpriteRenderer;

/// The ranked race's minimap on the local car: the city's minimap camera, following the car from the start, and
/// the local player's marker, red against the bot.
class OnlineRankedRaceMinimapSyncer : public MinimapSyncer {
 public:
  Ref<SpriteRenderer> icon;  ///< The race scene's marker `myIcon`.

  OnlineRankedRaceMinimapSyncer() { startCamera = true; }

 protected:
  void OnStart() override;

 private:
  Routine WaiterIcon();
};

}  // namespace zt
