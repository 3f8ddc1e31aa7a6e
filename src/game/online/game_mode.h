#pragma once

#include "engine/base/geometry.h"
#include "game/online/mode_manager.h"
#include "platform/tween/ui_tween.h"

namespace zt {

class SceneObject;

/// A description of how a match is played: its mode, its rounds, and where its screens put the player's card and the
/// timer. The quiz screens read one for online play and one for offline play.
struct GameMode {
  ModeType mode = ModeType::Offline;
  int roundCount = 1;          ///< Rounds of a match.
  UiTweenTrack tweenMyPp;      ///< How the player's card slides in.
  Vec2 timerTextPosition{};    ///< The timer's local position, canvas units.

  /// Gives `tween` this mode's slide of the player's card.
  void InitializeUiAnimationInfos(UiTween& tween) const { tween.position = tweenMyPp; }
  void InitializeTimerPosition(SceneObject& timer) const;
};

}  // namespace zt
