#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/geometry.h"
#include "engine/scene/component.h"
#include "game/core/singleton.h"
#include "game/traffic/traffic_rule.h"

namespace zt {

class AudioSource;
class KVD_CarControllerV3;
class SceneObject;
class Text;
enum class Reason;

/// The score row of one rule kind.
struct TrafficRuleData {
  zt::RuleType RuleType = zt::RuleType::LightRule;
  bool IsActive = false;
  int PassedScoreEarn = 0;  ///< A pass is dropped unless this is above 0.
  int FailedScoreLost = 0;
};

/// One decision waiting in the queue.
struct TrafficRuleEventInfo {
  Ref<zt::TrafficRule> TrafficRule;
  bool Passed = false;
};

/// Queues the decisions of the rules and applies the oldest one each tick, so the score moves only as its popup shows.
class TrafficRuleEventController : public SingletonBehaviour<TrafficRuleEventController> {
 public:
  TrafficRuleEventController();

  Event<TrafficRuleEventInfo&> NextRuleCalled;
  float CallNextRuleMethodInterval = 1;  ///< Seconds.
  std::vector<TrafficRuleData> TrafficRuleDatas;
  std::vector<TrafficRuleEventInfo> TrafficRulesHistory;  ///< Oldest first.
  std::map<RuleType, std::string> rulePassedStringKeys;
  std::map<RuleType, std::string> ruleFailedStringKeys;

  /// The first row of the kind, or none.
  const TrafficRuleData* Data(RuleType type) const;
  /// One row per kind in order, inactive and scoring nothing; only fills an empty table.
  void SeedTable();
  void StopProgressingRules();
  /// Applies the oldest event unless two popups are showing.
  void Tick();

 protected:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;

 private:
  void Enqueue(TrafficRule& rule, bool passed);
  void OnRulePassed(TrafficRule& rule) { Enqueue(rule, true); }
  void OnRuleFailed(TrafficRule& rule) { Enqueue(rule, false); }
};

/// Keeps the player's score, which starts at 50, and counts each applied decision per rule kind.
class TrafficRuleSystemGameManager : public SingletonBehaviour<TrafficRuleSystemGameManager> {
 public:
  Event<TrafficRule&> RulePassed;
  Event<TrafficRule&> RuleFailed;
  std::map<RuleType, int> passedRules;
  std::map<RuleType, int> failedRules;
  Ref<SceneObject> ruleTriggerTemplate;  ///< Copied under the player's car once it is set up.
  bool IsBonusEnabled = true;

  int PlayerScore() const { return playerScore_; }
  void SetPlayerScore(int score);
  void IncreasePlayerScore(int score, const std::string& type = {});
  void NextRuleCalled(TrafficRuleEventInfo& info);
  void InitVehicle(KVD_CarControllerV3& car);
  /// Puts the rule detector on the own car of a race room, which the offline spawn never announces.
  void OnlineTrafficRuleInitVehicle(KVD_CarControllerV3& car);
  void PlayerScoreTest(int count) { SetPlayerScore(count); }
  /// Starts the seat-belt checks of the rule on this object, for a race that starts them itself.
  void ActiveSeatBeltRule();

 protected:
  void OnWake() override;
  void OnDestroy() override;

 private:
  void AttachRuleTrigger(KVD_CarControllerV3& car);
  int playerScore_ = 50;
};

/// The rules' heads-up display: popups that slide in with each applied decision, the score and the lose screens.
class TrafficRulesView : public SingletonBehaviour<TrafficRulesView> {
 public:
  Ref<SceneObject> TrafficRuleCanvas;
  Ref<SceneObject> trafficRuleTxtparent;  ///< One child per popup key, named by it, whose text is the one to show.
  std::vector<Ref<SceneObject>> popup;    ///< Slots: child 1 holds the text, child 2 the score change.
  int popupCount = 0;
  Ref<AudioSource> RulePassedSound;
  Ref<AudioSource> RuleFailedSound;
  Ref<Text> PlayerScoreText;
  std::map<std::string, int> ruleNameCount;
  Ref<SceneObject> loseScreenWithExp;
  Ref<SceneObject> loseScreenWithCrash;
  Ref<Text> winCashText, winCashSumText, winExpText, winExpSumText, winBonusText, winBonusLevelExp;
  int winLevelExp = 30;
  int maxExp = 0;
  bool levelLimitReached = false;  ///< Scene data: the win screen then shows no experience.

  void RulePassed(RuleType type, const std::string& key, int score, const std::string& sign);
  void RuleFailed(RuleType type, const std::string& key, int score, const std::string& sign);
  void RulePopup(RuleType type, const std::string& key, int score, const std::string& sign);
  void TrafficRuleAddList(const std::string& key, int score);
  void LoseGame(Reason reason);
  void WinScreenExpInformation(const std::string& cash, int busLength);
  void BonusExpControl(int currentExp);
  void PopupCountControl();
  void PlayerScoreControl();

  /// The experience text that a level table puts in place of the computed one, or empty.
  static std::string LevelTableExp(const std::string& header, int level);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

/// Slides a popup down into view, holds it, and slides it back; then tells the view its slot is free.
class RuleInfoPopupAnim : public Component {
 public:
  float timer = 3;
  float tempTimer = 3;
  float epsY = 10;
  bool animStateDown = false;
  bool animStateUp = false;
  bool durationCal = false;
  float animDuration = 3;
  Vec3 firstPos{};
  Vec3 endPos{};
  Ref<SceneObject> target;
  Event<> finished;

  bool AnimStateDown() const { return animStateDown; }
  void SetAnimStateDown(bool down) { animStateDown = down; }

 protected:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnUpdate() override;
  bool started_ = false;
};

}  // namespace zt
