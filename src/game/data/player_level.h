#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "game/core/singleton.h"

namespace zt {

class Image;
class RectTransform;
class SceneObject;
class Text;

/// The widgets that show the player's ranked standing: his league and points once his placement matches are played,
/// before that how many of them he has played. Any of them may be missing.
struct RankStandingView {
  Ref<SceneObject> rankedPanel;
  Ref<Text> rankScore;
  Ref<Text> rankLabel;  ///< The league's name, in its colour and the player's language.
  Ref<Image> leaugeIcon;
  Ref<SceneObject> unrankedPanel;
  Ref<Text> matchCount;

  /// Draws the standing of the stored profile, with the league records of the scene's league table (the common
  /// records when the scene has none).
  void Draw() const;
};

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
  Ref<Image> leaugeIcon;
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
