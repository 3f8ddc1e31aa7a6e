#pragma once

#include <map>
#include <string>

#include "engine/base/json.h"
#include "engine/scene/component.h"
#include "game/traffic/traffic_rule.h"

namespace zt {

class AudioSource;
class Hashids;
class Routine;
class SceneObject;
class SeatBeltCheck;
class Text;

/// Sends a won level's rule counts to the backend as short ids, which answers with the player's new experience, and
/// shows the small experience popup of crashes and of the seat belt.
class RuleSystem : public Component {
 public:
  Ref<SeatBeltCheck> SBCheck;
  int TotalBonusEXP = 0;
  int SeatbeltEXP = 25;
  std::string LevelName;
  bool LevelLimitReached = false;
  int CollisionCount = 0;
  Ref<SceneObject> STAngle;
  float STAngleRound = 0;
  float SavedAngle = 0;
  bool continueCoroutine = false;
  float TurnCount = 0, CorrectTurn = 0, FalseTurn = 0, RewardPercentage = 0;
  float RewardBase = 50;

  Ref<SceneObject> ExpPopup;
  Ref<SceneObject> ExpPopupImage;
  Ref<Text> ExpPopupText;
  Ref<SceneObject> ExpAmount;
  Ref<SceneObject> ExpWarning;
  Ref<Text> WinScreenEXP;
  Ref<AudioSource> EarnExpSound;
  Ref<AudioSource> LoseExpSound;
  float NotificationCooldown = 0;  ///< Seconds until the next popup may open.
  bool NotificationClosing = false;
  float NotificationTimer = 2;  ///< Seconds a popup stays open.
  bool BlinkerWarning = false;
  int BlinkerWarningCount = 1;

  /// Counts to short ids: the same keys, each count encoded alone.
  static std::map<RuleType, std::string> HashTheDictionary(const std::map<RuleType, int>& counts);
  /// The same as the JSON object that the result uploads carry: rule name -> short id.
  static Json HashedCounts(const std::map<RuleType, int>& counts);
  /// The encoder that the backend shares, made once.
  static const Hashids& Encoder();
  /// The first run of decimal digits in a name, or 0.
  static int LevelNumber(const std::string& name);

  void CollisionCheck();
  void SeatbeltRuleCheck();
  void EXPPlus(const std::string& ExpText, bool ShowAmount);
  void EXPMinus(const std::string& ExpText);
  void EXPCalculator();
  void SendTrafficResultToTheServer();
  void SetEXPScoreScreen();
  int TurnExpCalculator();
  /// The share of correct turns times `rewardBase`, which it becomes, rounded halves to even; 50 without any turn.
  static int TurnReward(float turnCount, float correct, float falseTurn, float& rewardBase, float& percentage);
  Routine UpdateSavedAngle();

 protected:
  void OnWake() override;
  void OnDestroy() override;

 private:
  void OnUpdate() override;
  void OnCarCollision(KVD_CarControllerV3& car, const struct Collision& collision);
  void OnLevelWon();
  void Open();
  float openFor_ = 0;
  bool sent_ = false;
};

}  // namespace zt
