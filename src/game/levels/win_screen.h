#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/levels/level_unlock.h"

namespace zt {

class AudioSource;
class Routine;
class SceneObject;
class Text;
class UiTween;

/// The win screen of the newer level families: unlocks the next level when it first opens, shows the reward in
/// animated panels, offers a video that pays the level's cash again, and leaves for the next level or the menu.
class WinScreen : public Component {
 public:
  std::vector<Ref<UiTween>> Tweens;
  Ref<SceneObject> WinMusic;
  Ref<SceneObject> adBox;
  Ref<Text> adBoxReward;
  Ref<Text> adBonus;
  Ref<Text> totalGain;
  Ref<Text> x2Add;
  Ref<Text> ExpCount;
  Ref<Text> nextLevelInfo;
  int currentLevelReward = 0;  ///< Set by the level rules when the level starts.
  bool alreadyRan = false;
  float timer = 1;
  int score = 0;
  LevelUnlock unlock;

  void UnlockNextLevel();
  void NextLevel();
  void MainMenu();
  void WatchAd();
  void GiveAdReward();
  void ShowAdBox();
  void PlayMusic();
  void ParkingExpSave();

 protected:
  void OnWake() override;
  void OnEnable() override;

 private:
  void OnUpdate() override;
  Routine OpenTweens();
  Routine PayAdReward();
};

/// Plays the win screen's panels one after another, and one of the win sounds.
class WinScreenController : public Component {
 public:
  Ref<SceneObject> TimeText, FinishText, WinText, GreenScreen, YouWinRewards, ObeyingRules, LevelGain, Bonus,
      ParkingReward, TotalRewardCash, TotalRewardXP, TotalRewardObject, MainMenu, NextMission, NextMissionTutorial;
  Ref<SceneObject> CinematicCamera;
  Ref<class SmoothCamera> SmoothCamera;  ///< The follow camera; turned between the panels in its chase mode.
  bool IsTutorial = false;
  Ref<SceneObject> TutorialObject;
  bool IsTimeAttackOrTrafficDriving = false;
  float WaitBetweenPanels = 0.5f;
  std::vector<Ref<SceneObject>> winSounds;

  static void PlayTween(const Ref<SceneObject>& panel);
  static void PlayFadeInOut(const Ref<SceneObject>& panel);

 protected:
  void OnEnable() override;

 private:
  Routine FinishBanner();
  Routine FullSequence();
  Routine ShortSequence();
  Routine Opening();
};

}  // namespace zt
