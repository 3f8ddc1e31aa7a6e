/*
 * Places a match's timer at the mode's position, with zero depth.
 */
#include "game/online/game_mode.h"

#include "engine/scene/scene_object.h"

namespace zt {

void GameMode::InitializeTimerPosition(SceneObject& timer) const {
  timer.SetLocalPosition({timerTextPosition.x, timerTextPosition.y, 0});
}

}  // namespace zt
