#pragma once

#include "game/levels/offline_levels_race_ai_car.h"

namespace zt {

class Renderer;
class Routine;

/// The bot's driver in the bot race: the racing levels' opponent, which steers by its navigation agent's desired
/// velocity, keeps the throttle open in bends and never reverses; here it also counts the checkpoints it drives
/// through, opens its own finish after two, and ends the race as the player's loss when it gets there first.
class OnlineRankedRaceAICar : public OfflineLevelsRaceAICar {
 public:
  bool isFinish = false;
  int checkPointTrigger = 0;  ///< Checkpoint entries, a second pass through the same one included.
  Ref<Renderer> carBody;      ///< What `GenerateColor` paints.

  /// Paints the body a random opaque colour.
  void GenerateColor();

 protected:
  void OnWake() override;
  void OnUpdate() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  Routine WaiterKinematic();
};

}  // namespace zt
