#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "game/core/singleton.h"

namespace zt {

class RectTransform;
class SceneObject;
class Text;

/// Turns experience into a level from 1 to 200 and shows it in the main menu: the level, the experience, a bar towards
/// the next level, and the ranked panel.
class PlayerLevel : public SingletonBehaviour<PlayerLevel> {
 public:
  /// `expList[k]` is the experience at which level k + 2 begins; the first 199 are used.
  std::vector<int> expList;
  Ref<RectTransform> progressbar;
  Ref<Text> playerLevelText;
  Ref<Text> playerNextLevel;
  Ref<SceneObject> rankedPanel;
  Ref<Text> rankScore;
  Ref<Text> rankLabel;
  Ref<SceneObject> unrankedPanel;
  Ref<Text> matchCount;

  int level = 0;
  int nextLevel = 0;  ///< Experience at which the next level begins.
  int nextIndex = 0;  ///< 199 at level 200.
  int playerPrevLevel = 0;
  int playerExp = 0;
  int cLevel = 1;

  static constexpr int kMaxLevel = 200;
  static constexpr float kBarWidth = 300;  ///< Canvas units.

  /// The level of any experience; needs no display.
  int CalculateLevel(int exp);
  /// The level of `exp` under `thresholds`.
  static int LevelOf(const std::vector<int>& thresholds, int exp);
  void DoStuff();
  void ReflectUI();
  void RankScoreSet();
  void GiveXP() { GiveXP(500); }
  void GiveXP(int count);

 protected:
  void OnWake() override;
};

/// The 199 experience thresholds of the levels 2 to 200.
const std::vector<int>& PlayerLevelThresholds();

}  // namespace zt
