#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/levels/level_unlock.h"
#include "game/levels/start_point_script.h"
#include "game/online/freeroam/reset_tweens.h"

namespace zt {

class Button;
class GameEvent;
class LevelLoader;
class Routine;
class SceneObject;
class Text;
class UiTween;

/// The plain lose screen: try again, main menu, continue after a video, or skip for gold. A skip counts the level as
/// passed and opens the next one, paying no cash.
class LoseScreen : public Component {
 public:
  std::vector<Ref<UiTween>> Tweens;
  int skipCost = 15;  ///< Gold.
  Ref<LevelLoader> LLoader;
  Asset<GameEvent> resetGame;
  Ref<Button> adButton;
  Ref<Button> resumeObject;
  Ref<Text> LoseReasonText;
  Ref<SceneObject> CinematicCamera;  ///< Circles the car while the screen shows.
  bool alreadyChecked = false;
  float timer = 1.5f;
  LevelUnlock unlock;

  void SkipLevel();
  void WatchAd();
  void ResumeReward();
  void TryAgain();
  void MainMenu();
  void SetReason(const std::string& text);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnUpdate() override;
  Routine OpenTweens();
};

/// Shows the text of the lose reason.
class LoseReason : public Component {
 public:
  Ref<SceneObject> ReasonCollisionText;
  Ref<SceneObject> ReasonTimesUpText;

  void ShowReason(Reason reason);
};

/// The pause menu's paid skip.
class PauseScreen : public Component {
 public:
  int skipCost = 15;
  LevelUnlock unlock;

  void SkipLevel();
};

/// The lose screen's experience panels: a second after the screen opens the rewards heading shows and the panels play
/// in. `ResetTweens` puts them back for the next time the screen opens.
class LoseScreenWithEXP : public Component {
 public:
  Ref<SceneObject> YouWinRewards, ObeyingRules, LevelGain, Bonus, ParkingReward, TotalRewardCash, TotalRewardXP;
  Ref<SceneObject> LoserText;

  void ResetTweens();

 protected:
  void OnEnable() override;

 private:
  Routine ShowRewards();
};

/// Continues a lost level for gold.
class LevelResumer : public Component {
 public:
  Ref<SceneObject> nomoney;
  Ref<SceneObject> loseScreen;
  Ref<LoseScreenWithEXP> resetTwins;  ///< Its panels start again from the top the next time the screen opens.
  Ref<ResetTweens> resetAllTwins;     ///< Further tweens put back to their start; none offline.
  int Pearl = 1;                      ///< Gold.

  void Click();
};

/// Skips a lost level for gold through the level rules, which win it.
class LevelSkipper : public Component {
 public:
  Ref<SceneObject> nomoney;
  Ref<Button> SkipLevelBut;
  Ref<LevelLoader> ll;
  int Pearl = 8;  ///< Gold.
  Ref<SceneObject> loseScreen;
  Ref<SceneObject> optionsPanel;

  void Click();
};

/// A paid skip of the lose or pause screen: pays `cost` gold, unlocks the next level and loads it. False when the gold
/// is short.
bool PaidSkip(LevelUnlock& unlock, int cost);

}  // namespace zt
