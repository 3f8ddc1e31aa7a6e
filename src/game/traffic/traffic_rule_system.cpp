/*
 * Carries a rule's verdict from the event queue to the score and the screen. The queue takes
 * results that its table marks active and releases one per timer tick, first to the view for sound
 * and popup, then through `NextRuleCalled` to the manager, which changes the score. The manager
 * also fits spawned cars with the rule trigger. The view decides whether a low score loses the
 * level and fills the win screen, and the popup animation slides a panel out and back.
 */
#include "game/traffic/traffic_rule_system.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/core/language_handler.h"
#include "game/data/orvane_prefs.h"
#include "game/levels/lose_screen.h"
#include "game/levels/start_point_script.h"
#include "game/online/meeting/otd_game_manager.h"
#include "game/traffic/car_rules.h"
#include "game/traffic/crash_rule.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/vehicle/vibration_system.h"

namespace zt {

// ---- Event queue ----

TrafficRuleEventController::TrafficRuleEventController() {
  // These keys are also the names `RulePopup` looks for among the children of
  // `trafficRuleTxtparent`, so a key and its child must be spelled alike; otherwise the key itself
  // goes to the translation.
  auto both = [this](RuleType type, std::string passed, std::string failed) {
    rulePassedStringKeys[type] = std::move(passed);
    ruleFailedStringKeys[type] = std::move(failed);
  };
  both(RuleType::LightRule, "Light Rule Succeeded", "Light Rule Failed");
  both(RuleType::PedestrianCrossingRule, "Pedestrain Rule Passed", "Pedestrain Rule Failed");
  both(RuleType::WrongWayRule, "Wrong Way Rule Succeeded", "Wrong Way Rule Failed");
  both(RuleType::SpeedLimitRule, "Speed Limit Rule Succeeded", "Speed Limit Rule Failed");
  both(RuleType::TurnRule, "Turn Rule Succeeded", "Turn Rule Failed");
  both(RuleType::SeatBeltRule, "Seat Belt Rule Succeeded", "Seat Belt Rule Failed");
  both(RuleType::OvertakingRule, "Overtaking Rule Passed", "Overtaking Rule Failed");
  both(RuleType::StopRule, "Stop Rule Succeeded", "Stop Rule Failed");
  both(RuleType::DoubleLaneRule, "Double Lane Rule Succeeded", "Double Lane Rule Failed");
  both(RuleType::NightLightRule, "Light Rule Succeeded", "Night Light Rule Failed");
  both(RuleType::CrashRule, "Crash Rule Succeeded", "Crash Rule Failed");
  both(RuleType::ParkedSuccessRule, "Parked Rule Succeeded", "Parked Rule Failed");
  both(RuleType::CheckpointPassedRule, "Checkpoint Rule Succeeded", "Checkpoint Rule Failed");
}

// The pointer goes into the table's vector, so it must not be kept across a change of the table.
const TrafficRuleData* TrafficRuleEventController::Data(RuleType type) const {
  for (const TrafficRuleData& row : TrafficRuleDatas) {
    if (row.RuleType == type) return &row;
  }
  return nullptr;
}

void TrafficRuleEventController::SeedTable() {
  // A table that already has rows is left as it is.
  if (!TrafficRuleDatas.empty()) return;
  for (int k = 0; k < kRuleTypeCount; ++k) TrafficRuleDatas.push_back({static_cast<RuleType>(k), false, 0, 0});
}

void TrafficRuleEventController::OnWake() { SingletonBehaviour::OnWake(); }

void TrafficRuleEventController::OnEnable() {
  if (Ref<TrafficRuleSystemGameManager> manager = TrafficRuleSystemGameManager::Instance()) {
    manager->RulePassed.Add(this, &TrafficRuleEventController::OnRulePassed);
    manager->RuleFailed.Add(this, &TrafficRuleEventController::OnRuleFailed);
  }
}

void TrafficRuleEventController::OnDisable() {
  // Mirrors `OnEnable`, so a disabled queue receives no results and enabling it again does not
  // register it twice.
  if (Ref<TrafficRuleSystemGameManager> manager = TrafficRuleSystemGameManager::Instance()) {
    manager->RulePassed.Remove(this, &TrafficRuleEventController::OnRulePassed);
    manager->RuleFailed.Remove(this, &TrafficRuleEventController::OnRuleFailed);
  }
}

void TrafficRuleEventController::OnStart() {
  CallEvery("RuleQueue", 0, CallNextRuleMethodInterval, [this] { Tick(); });
}

void TrafficRuleEventController::StopProgressingRules() { CancelCalls("RuleQueue"); }

void TrafficRuleEventController::Enqueue(TrafficRule& rule, bool passed) {
  const TrafficRuleData* row = Data(rule.Type());
  if (!row || !row->IsActive) return;
  // A pass that earns nothing is dropped, but a failure is queued even when it costs nothing, so
  // the player still sees it.
  if (passed && row->PassedScoreEarn <= 0) return;
  TrafficRulesHistory.push_back({&rule, passed});
}

void TrafficRuleEventController::Tick() {
  Ref<TrafficRulesView> view = TrafficRulesView::Instance();
  // Waits while more than one popup is open. Results stay queued in order and nothing is lost by
  // waiting.
  if ((view && view->popupCount > 1) || TrafficRulesHistory.empty()) return;
  // Copied before the erase, which would leave a reference to the front entry pointing at
  // something else.
  TrafficRuleEventInfo info = TrafficRulesHistory.front();
  TrafficRulesHistory.erase(TrafficRulesHistory.begin());
  if (!info.TrafficRule) return;
  RuleType type = info.TrafficRule->Type();
  const TrafficRuleData* row = Data(type);
  if (!row) return;
  // Signed for the running list: a loss of 10 is stored as -10, while the popup gets 10 with a
  // separate minus sign.
  int change = info.Passed ? row->PassedScoreEarn : -row->FailedScoreLost;
  if (view) {
    if (info.Passed) {
      view->RulePassed(type, rulePassedStringKeys[type], row->PassedScoreEarn, "+");
    } else {
      view->RuleFailed(type, ruleFailedStringKeys[type], row->FailedScoreLost, "-");
    }
    view->TrafficRuleAddList(std::string(RuleTypeName(type)), change);
  }
  // Raised even without a view, so the score does not depend on the popups.
  NextRuleCalled.Raise(info);
}

// ---- Rule manager ----

void TrafficRuleSystemGameManager::OnWake() {
  SingletonBehaviour::OnWake();
  // A duplicate must not reset the shown score or subscribe to the events.
  if (IsDuplicate()) return;
  SetPlayerScore(50);
  // Makes the starting score the first peak that the win bonus is measured against.
  if (Ref<TrafficRulesView> view = TrafficRulesView::Instance()) view->BonusExpControl(playerScore_);
  if (Ref<TrafficRuleEventController> queue = TrafficRuleEventController::Instance()) {
    queue->NextRuleCalled.Add(this, &TrafficRuleSystemGameManager::NextRuleCalled);
  }
  KVD_SceneManager::carSpawned.Add(this, &TrafficRuleSystemGameManager::InitVehicle);
  Log::Info("Traffic Rule Awake");
}

void TrafficRuleSystemGameManager::OnDestroy() {
  // The event is static and can outlive this object, so the handler has to be taken off.
  KVD_SceneManager::carSpawned.Remove(this, &TrafficRuleSystemGameManager::InitVehicle);
  SingletonBehaviour::OnDestroy();
}

void TrafficRuleSystemGameManager::SetPlayerScore(int score) {
  playerScore_ = score;
  // The score is kept even when there is no view or text to show it.
  if (Ref<TrafficRulesView> view = TrafficRulesView::Instance(); view && view->PlayerScoreText) {
    view->PlayerScoreText->text = std::to_string(score);
  }
}

void TrafficRuleSystemGameManager::IncreasePlayerScore(int score, const std::string& /*type*/) {
  Ref<OTDGameManager> race = VibrationSystem::InRealtimeRoom() ? OTDGameManager::Instance() : Ref<OTDGameManager>();
  // The traffic-driving race's score stops at the own finish, the drop-out or the result, and never shows below 0.
  if (race && !race->OwnScoreCounts()) return;
  // In a race the sum stops at 0: a score of 3 less 10 gives 0. Outside one it may go negative
  // here and is dealt with below.
  SetPlayerScore(race ? std::max(playerScore_ + score, 0) : playerScore_ + score);
  Log::Info("Exp Sum :{}", score);
  if (VibrationSystem::InRealtimeRoom()) {
    Log::Info("PlayerScore : {}", playerScore_);
    // The traffic-driving race ranks its players by this score; every client hears it from its owner.
    if (race) race->ExpEvent(playerScore_);
    // In a realtime room a low score never reaches the losing check below.
    return;
  }
  Ref<TrafficRulesView> view = TrafficRulesView::Instance();
  if (view) view->BonusExpControl(playerScore_);
  // A score of 5 less 10 is -5; it is set back to 0 and the view is asked to end the level.
  if (playerScore_ < 1) {
    SetPlayerScore(0);
    if (view) view->LoseGame(Reason::trafficrule);
  }
}

void TrafficRuleSystemGameManager::NextRuleCalled(TrafficRuleEventInfo& info) {
  if (!info.TrafficRule) return;
  RuleType type = info.TrafficRule->Type();
  Ref<TrafficRuleEventController> queue = TrafficRuleEventController::Instance();
  const TrafficRuleData* row = queue ? queue->Data(type) : nullptr;
  if (!row) return;
  // Reads the table again instead of taking the amount from the event, so the table must still
  // hold the kind's row.
  IncreasePlayerScore(info.Passed ? row->PassedScoreEarn : -row->FailedScoreLost);
  ++(info.Passed ? passedRules : failedRules)[type];
}

void TrafficRuleSystemGameManager::ActiveSeatBeltRule() {
  if (Ref<SeatBeltRule> belt = Get<SeatBeltRule>()) belt->SeatBeltActive();
}

void TrafficRuleSystemGameManager::InitVehicle(KVD_CarControllerV3& car) {
  Log::Info("INIT VEHICLE");
  // Cars in a realtime room get their trigger through `OnlineTrafficRuleInitVehicle` instead.
  if (VibrationSystem::InRealtimeRoom()) return;
  AttachRuleTrigger(car);
}

void TrafficRuleSystemGameManager::OnlineTrafficRuleInitVehicle(KVD_CarControllerV3& car) { AttachRuleTrigger(car); }

void TrafficRuleSystemGameManager::AttachRuleTrigger(KVD_CarControllerV3& car) {
  if (!ruleTriggerTemplate) return;
  // Only the player's own driving is judged: a rival that the computer drives has its lane changes and crashes
  // counted against nobody.
  if (car.externalController) return;
  SceneObject& copy = ruleTriggerTemplate->Copy(&car.Object());
  // Cleared so that the copy sits exactly on the car whatever offset the template had. It is
  // switched on last, once it is in place.
  copy.SetLocalPosition({});
  copy.SetLocalRotation({});
  copy.SetActive(true);
  // Reuses a detector the car already has, so attaching twice does not add a second one.
  car.Object().GetOrAdd<CrashDetector>();
}

// ---- View ----

void TrafficRulesView::OnEnable() {
  if (TrafficRuleCanvas) TrafficRuleCanvas->SetActive(true);
}

void TrafficRulesView::OnDisable() {
  if (TrafficRuleCanvas) TrafficRuleCanvas->SetActive(false);
}

void TrafficRulesView::RulePassed(RuleType type, const std::string& key, int score, const std::string& sign) {
  // With the queue present but disabled, neither sound nor popup appears. Without any queue the
  // popup still goes ahead.
  if (Ref<TrafficRuleEventController> queue = TrafficRuleEventController::Instance(); queue && !queue->Enabled()) {
    return;
  }
  if (RulePassedSound) RulePassedSound->Play();
  RulePopup(type, key, score, sign);
}

void TrafficRulesView::RuleFailed(RuleType type, const std::string& key, int score, const std::string& sign) {
  if (Ref<TrafficRuleEventController> queue = TrafficRuleEventController::Instance(); queue && !queue->Enabled()) {
    return;
  }
  if (RuleFailedSound) RuleFailedSound->Play();
  VibrationSystem::Vibrate(750);
  RulePopup(type, key, score, sign);
}

void TrafficRulesView::RulePopup(RuleType /*type*/, const std::string& key, int score, const std::string& sign) {
  // Starts as the key and is replaced by the text of the first child with that name, if it has
  // one.
  std::string shown = key;
  if (trafficRuleTxtparent) {
    for (const Ref<SceneObject>& child : trafficRuleTxtparent->Children()) {
      if (child && child->Name() == key) {
        if (Ref<Text> text = child->Get<Text>()) shown = text->text;
        break;
      }
    }
  }
  // The texts wait on an inactive object, which no language write reaches.
  shown = LanguageHandler::GetString(shown);
  // Takes the first slot that is not showing. When all are busy the message is dropped and
  // `popupCount` stays as it was.
  for (const Ref<SceneObject>& slot : popup) {
    if (!slot || slot->ActiveInHierarchy()) continue;
    slot->SetActive(true);
    std::vector<Ref<SceneObject>> children = slot->Children();
    // A slot's second child holds the message and its third the signed score. The size checks let
    // a slot with fewer children still open.
    if (children.size() > 1) {
      if (Ref<Text> text = children[1]->GetInChildren<Text>(Inactive::Include)) text->text = shown;
    }
    if (children.size() > 2) {
      if (Ref<Text> text = children[2]->GetInChildren<Text>(Inactive::Include))
        text->text = sign + " " + std::to_string(score);
    }
    ++popupCount;
    return;
  }
}

// Keeps the net per rule: a gain of 5 and a loss of 10 leave -5.
void TrafficRulesView::TrafficRuleAddList(const std::string& key, int score) { ruleNameCount[key] += score; }

void TrafficRulesView::LoseGame(Reason reason) {
  Ref<StartPointScript> start = StartPointScript::Instance;
  if (reason == Reason::trafficrule) {
    // A race is lost only to a rival at the finish and a time attack only to its clock, whatever the rule score.
    if (!start || start->IsOver() || start->IsRacingLevel || start->IsTimeAttackLevel) return;
    // With the life system on, lives left and `lifemax` below 1, a low score does not end the
    // level.
    if (start->lifesystem && start->life > 0 && start->lifemax < 1) return;
    start->LoseWithCrashExp(Reason::trafficrule);
    if (loseScreenWithExp) {
      if (Ref<LoseScreen> screen = loseScreenWithExp->Get<LoseScreen>())
        screen->SetReason("Too many traffic offences!");
      loseScreenWithExp->SetActive(true);
    }
  } else if (reason == Reason::collide) {
    Log::Info("Lose With Crash Rule");
    if (!start || start->IsOver()) return;
    start->LoseWithCrashExp(Reason::collide);
    if (loseScreenWithCrash) loseScreenWithCrash->SetActive(true);
  }
}

// An empty result means the table has no value, and the caller then keeps the figure already
// shown.
std::string TrafficRulesView::LevelTableExp(const std::string& header, int level) {
  if (header == "ta") {
    if (level == 1) return "80";
    if (level <= 4) return "100";
    static constexpr int kSteps[][2] = {{9, 150},  {14, 180}, {19, 250}, {24, 300}, {29, 350}, {34, 400},
                                        {39, 450}, {44, 530}, {48, 650}, {49, 750}, {50, 1000}};
    for (const auto& [upTo, exp] : kSteps) {
      // Each row holds the last level it covers, so the rows must stay in rising order. Level 12
      // passes the row for 9, stops at the one for 14 and gives 180; above 50 nothing matches.
      if (level <= upTo) return std::to_string(exp);
    }
    return {};
  }
  if (header == "rl") {
    static constexpr int kRace[] = {300, 400, 500, 600, 650, 700, 750, 800, 850, 1000};
    // Levels count from 1 and the array from 0: level 3 gives 500.
    if (level >= 1 && level <= 10) return std::to_string(kRace[level - 1]);
  }
  return {};
}

void TrafficRulesView::WinScreenExpInformation(const std::string& cash, int busLength) {
  Ref<TrafficRuleSystemGameManager> manager = TrafficRuleSystemGameManager::Instance();
  if (!manager) return;
  auto set = [](const Ref<Text>& text, const std::string& value) {
    if (text) text->text = value;
  };
  int score = manager->PlayerScore();
  // The bonus needs at least 85 percent of the highest score seen: with a peak of 100 the
  // threshold is 85.
  float threshold = static_cast<float>(maxExp) + static_cast<float>(maxExp) * -0.15f;
  if (threshold <= static_cast<float>(score)) {
    // Whole-number division: a score of 90 earns 22 and becomes 112. The experience text keeps the
    // 90 from before the bonus.
    int bonus = score / 4;
    set(winBonusText, std::to_string(bonus));
    set(winExpText, std::to_string(score));
    manager->SetPlayerScore(score + bonus);
  } else {
    set(winExpText, std::to_string(score));
    set(winBonusText, "0");
  }
  if (manager->IsBonusEnabled) {
    int levelBonus = busLength * winLevelExp;
    set(winBonusLevelExp, std::to_string(levelBonus));
    // Reads the score afresh, because the bonus above may already have raised it.
    manager->SetPlayerScore(manager->PlayerScore() + levelBonus);
    Log::Info("WinLevelExp --> {}Bus Length {}", winLevelExp, busLength);
  }
  set(winCashText, cash);
  set(winCashSumText, cash);
  set(winExpSumText, std::to_string(manager->PlayerScore()));
  // Changes the shown texts alone; the manager keeps the score it has.
  if (levelLimitReached) {
    for (const Ref<Text>& text : {winExpSumText, winExpText, winBonusText, winBonusLevelExp}) set(text, "0");
  }
  std::string header = OrvanePrefs::GetString("levelHeader", "ERROR");
  int level = std::atoi(OrvanePrefs::GetString("levelCount", "1").c_str());
  // Runs last, so a table value replaces the shown experience, including the zero from the level
  // limit. The sum and the score itself are untouched.
  if (std::string table = LevelTableExp(header, level); !table.empty()) set(winExpText, table);
}

// Holds the peak, so later losses do not lower the bonus threshold.
void TrafficRulesView::BonusExpControl(int currentExp) { maxExp = std::max(maxExp, currentExp); }

// The counterpart of the count in `RulePopup`: `Tick` holds results back until this brings the
// number down. It stops at 0, so an extra call cannot make it negative.
void TrafficRulesView::PopupCountControl() { popupCount = std::max(0, popupCount - 1); }

void TrafficRulesView::PlayerScoreControl() {
  if (loseScreenWithExp) loseScreenWithExp->SetActive(true);
}

// ---- Popup slide ----

void RuleInfoPopupAnim::OnStart() {
  if (!target) target = &Object();
  // Keeps the full time, as `timer` itself is counted down and refilled from here for each phase.
  tempTimer = timer;
  Ref<RectTransform> rect = target->Get<RectTransform>();
  if (rect) {
    Vec2 at = rect->AnchoredPosition();
    firstPos = Vec3(at.x, at.y, 0);
    // The far end lies one panel height plus `epsY` lower: from y 0 with a height of 100 and
    // `epsY` 10 it is -110.
    endPos = Vec3(at.x, at.y - rect->Size().y - epsY, 0);
  }
  if (durationCal) animDuration = timer / 2;
  started_ = true;
}

// This can run before `OnStart` has measured the positions; `OnUpdate` waits for `started_`.
void RuleInfoPopupAnim::OnEnable() { animStateDown = true; }

void RuleInfoPopupAnim::OnDisable() {
  animStateDown = animStateUp = false;
  timer = tempTimer;
  // Puts the panel back where it started, so one hidden halfway does not begin its next slide from
  // there. Before `OnStart` there is no measured position to return to.
  if (started_ && target) {
    if (Ref<RectTransform> rect = target->Get<RectTransform>()) rect->SetAnchoredPosition({firstPos.x, firstPos.y});
  }
}

void RuleInfoPopupAnim::OnUpdate() {
  if (!started_ || !target || (!animStateDown && !animStateUp)) return;
  Ref<RectTransform> rect = target->Get<RectTransform>();
  if (!rect) return;
  float dt = Clock::DeltaTime();
  timer -= dt;
  Vec2 goal = animStateDown ? Vec2(endPos.x, endPos.y) : Vec2(firstPos.x, firstPos.y);
  Vec2 at = rect->AnchoredPosition();
  // A share of the distance still left, so the slide is fast at first and then eases: a frame of
  // 0.02 s with a duration of 0.5 covers 4 percent of the rest. The clamp keeps a long frame from
  // overshooting.
  float fraction = std::clamp(dt / std::max(animDuration, 0.0001f), 0.0f, 1.0f);
  rect->SetAnchoredPosition(at + (goal - at) * fraction);
  // The timer, not the position, ends a phase. Both phases last the full time, and `finished` is
  // raised after the way back up; then both flags are off and the panel rests until it is enabled
  // again.
  if (timer > 0) return;
  timer = tempTimer;
  if (animStateDown) {
    animStateDown = false;
    animStateUp = true;
  } else {
    animStateUp = false;
    finished.Raise();
  }
}

}  // namespace zt
