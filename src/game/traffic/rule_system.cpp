/*
 * Shows short experience popups and uploads the result of a won level. Collisions and the seat
 * belt check lead to EXPMinus or EXPPlus, which share one popup, and OnUpdate runs its closing
 * time and cooldown down. A win raises winAction, which leads through EXPCalculator to the upload;
 * that takes its score and rule counts from the traffic rule manager. The backend's answer then
 * sets the experience in the local database.
 */
#include "game/traffic/rule_system.h"

#include <cctype>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/base/clock.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/backend/api.h"
#include "game/backend/backend_address.h"
#include "game/core/language_handler.h"
#include "game/data/database.h"
#include "game/data/orvane_prefs.h"
#include "game/levels/start_point_script.h"
#include "game/traffic/car_rules.h"
#include "game/traffic/traffic_rule_system.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "platform/security/hashids.h"

namespace zt {

const Hashids& RuleSystem::Encoder() {
  // Made once for the salt that the backend shares; made again only if the game is pointed at another backend.
  static std::string salt = BackendAddress::Current().shortIdSalt;
  static Hashids encoder(salt);
  // The salt is compared on each call. A change replaces the encoder in place, so references
  // returned earlier stay valid but encode with the new salt.
  if (salt != BackendAddress::Current().shortIdSalt) {
    salt = BackendAddress::Current().shortIdSalt;
    encoder = Hashids(salt);
  }
  return encoder;
}

Json RuleSystem::HashedCounts(const std::map<RuleType, int>& counts) {
  Json object = Json::Object{};
  for (const auto& [type, id] : HashTheDictionary(counts)) object.Set(std::string(RuleTypeName(type)), id);
  return object;
}

std::map<RuleType, std::string> RuleSystem::HashTheDictionary(const std::map<RuleType, int>& counts) {
  std::map<RuleType, std::string> hashed;
  // Each count is a list of one number, so equal counts give equal ids whatever their rule.
  for (const auto& [type, count] : counts) hashed[type] = Encoder().Encode({count});
  return hashed;
}

int RuleSystem::LevelNumber(const std::string& name) {
  size_t start = 0;
  while (start < name.size() && !std::isdigit(static_cast<unsigned char>(name[start]))) ++start;
  size_t end = start;
  while (end < name.size() && std::isdigit(static_cast<unsigned char>(name[end]))) ++end;
  // "City12_Level3" gives 12, because only the first run counts. Runs above nine digits give 0,
  // which keeps std::stoi within int: the largest accepted value is 999999999.
  if (end == start || end - start > 9) return 0;
  return std::stoi(name.substr(start, end - start));
}

void RuleSystem::OnWake() {
  LevelName = OrvanePrefs::GetString("CityNightLevel", "");
  KVD_CarControllerV3::OnKVDPlayerCollision.Add(this, &RuleSystem::OnCarCollision);
  StartPointScript::winAction.Add(this, &RuleSystem::OnLevelWon);
  if (ExpPopup) ExpPopup->SetActive(false);
}

void RuleSystem::OnDestroy() {
  // The events are static and outlive this component, so the handlers added in OnWake are taken
  // off here.
  KVD_CarControllerV3::OnKVDPlayerCollision.Remove(this, &RuleSystem::OnCarCollision);
  StartPointScript::winAction.Remove(this, &RuleSystem::OnLevelWon);
}

void RuleSystem::OnCarCollision(KVD_CarControllerV3& /*car*/, const Collision& /*collision*/) {
  // Counted even when the cooldown keeps the popup from opening.
  ++CollisionCount;
  CollisionCheck();
}

void RuleSystem::OnLevelWon() { EXPCalculator(); }

void RuleSystem::CollisionCheck() { EXPMinus("Crashing penalty!"); }

void RuleSystem::Open() {
  if (ExpPopup) ExpPopup->SetActive(true);
  // With the default timer the popup closes after 2 seconds, while the cooldown of 3 keeps the
  // next one back for one second more.
  openFor_ = NotificationTimer;
  NotificationCooldown = 3;
  NotificationClosing = true;
}

void RuleSystem::EXPMinus(const std::string& ExpText) {
  // A message that comes during the cooldown is dropped, not queued. No experience is subtracted
  // here; the method only shows the warning.
  if (NotificationCooldown <= 0 && ExpPopup) {
    Open();
    if (ExpPopupImage) ExpPopupImage->SetActive(false);
    if (ExpAmount) ExpAmount->SetActive(false);
    if (ExpWarning) ExpWarning->SetActive(true);
    if (ExpPopupText) ExpPopupText->text = LanguageHandler::GetString(ExpText);
    if (LoseExpSound) LoseExpSound->Play();
    // Searches the untranslated text, so the match does not depend on the language. The count
    // starts at 1, so the first blinker warning shown leaves the flag alone and the second sets
    // it, then every other one.
    if (ExpText.find("blinkers") != std::string::npos) {
      if (BlinkerWarningCount % 2 == 0) BlinkerWarning = true;
      ++BlinkerWarningCount;
    }
  }
  if (Ref<LanguageHandler> language = LanguageHandler::Instance()) language->ChangeLanguageWithFindd();
}

void RuleSystem::EXPPlus(const std::string& ExpText, bool ShowAmount) {
  if (NotificationCooldown <= 0 && ExpPopup) {
    Open();
    if (ExpPopupImage) ExpPopupImage->SetActive(true);
    if (ExpWarning) ExpWarning->SetActive(false);
    // Only shows or hides the amount; adding to the total is left to the caller.
    if (ExpAmount) ExpAmount->SetActive(ShowAmount);
    if (ExpPopupText) ExpPopupText->text = LanguageHandler::GetString(ExpText);
    if (EarnExpSound) EarnExpSound->Play();
  }
  if (Ref<LanguageHandler> language = LanguageHandler::Instance()) language->ChangeLanguageWithFindd();
}

void RuleSystem::OnUpdate() {
  float dt = Clock::DeltaTime();
  // The cooldown runs on its own, so it also falls after the popup has closed.
  if (NotificationCooldown > 0) NotificationCooldown -= dt;
  if (!NotificationClosing) return;
  openFor_ -= dt;
  if (openFor_ > 0) return;
  NotificationClosing = false;
  if (ExpPopup) ExpPopup->SetActive(false);
}

void RuleSystem::SeatbeltRuleCheck() {
  Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
  Ref<KVD_CarControllerV3> car = registry ? registry->activePlayerVehicle : Ref<KVD_CarControllerV3>();
  bool fastened = SBCheck && SBCheck->_isFasten;
  // An open belt at speed 20 or below, or without a car, settles nothing and leaves the pending
  // calls in place, so a later call can decide. Either result cancels them, so the rule is not
  // judged again by a pending call.
  if (car && car->speed > 20 && !fastened) {
    Log::Info("Seatbelt rule failed!");
    EXPMinus("Seatbelt rule failed!");
    CancelAllCalls();
  } else if (fastened) {
    Log::Info("Seatbelt rule passed! Granted bonus XP");
    TotalBonusEXP += SeatbeltEXP;
    EXPPlus("Seatbelt rule passed!", true);
    CancelAllCalls();
  }
}

void RuleSystem::EXPCalculator() {
  // The flag is never cleared, so one component uploads at most one result, however often the win
  // is raised.
  if (sent_) return;
  sent_ = true;
  LevelName = OrvanePrefs::GetString("CityNightLevel", "");
  Ref<TrafficRuleSystemGameManager> manager = TrafficRuleSystemGameManager::Instance();
  int score = manager ? manager->PlayerScore() : 0;
  Log::Info("Total Exp : {}", score);
  // Must be set before the upload, which reads the total as the request's experience.
  TotalBonusEXP = score;
  SendTrafficResultToTheServer();
}

void RuleSystem::SendTrafficResultToTheServer() {
  std::string header = OrvanePrefs::GetString("levelHeader", "ERROR");
  Ref<StartPointScript> start = StartPointScript::Instance;
  std::string levelObject = start && start->Object().Parent() ? start->Object().Parent()->Name() : std::string();
  Log::Error("{}", levelObject);
  int level = LevelNumber(levelObject);
  Log::Info("You are on the level; {}", level);
  // Captures nothing from this component, so the answer can be handled after the level is gone. An
  // unsuccessful answer leaves the stored experience as it was.
  auto storeXp = [](const TrafficResultResponse& answer) {
    if (!answer.Success()) return;
    Database::Instance().SetXp(static_cast<int>(answer.xp));
    Database::Instance().Save(true);
  };
  // These two modes send only the level number, which is 0 if the parent's name has no digits;
  // other modes send the full name and the rule counts.
  if (header == "ta" || header == "rl") {
    TimeAttackResultRequest request;
    request.levelName = level;
    (header == "ta" ? API::EmitTimeAttackResult(request) : API::EmitRaceResult(request))
        .Then(storeXp)
        .Catch([](const std::exception& error) { Log::Warning("Level result not sent: {}", error.what()); });
    return;
  }
  Ref<TrafficRuleSystemGameManager> manager = TrafficRuleSystemGameManager::Instance();
  // A drive in which no rule was passed or failed sends nothing, not even its score.
  if (!manager || (manager->passedRules.empty() && manager->failedRules.empty())) return;
  TrafficResultRequest request;
  // Gives the log readable counts, since the request itself carries them as short ids.
  auto plain = [](const std::map<RuleType, int>& counts) {
    Json object = Json::Object{};
    for (const auto& [type, count] : counts) object.Set(std::string(RuleTypeName(type)), count);
    return object.Dump();
  };
  Log::Info("Sending rule infos; {} {}", plain(manager->passedRules), plain(manager->failedRules));
  request.p = HashedCounts(manager->passedRules);
  request.f = HashedCounts(manager->failedRules);
  request.xp = TotalBonusEXP;
  request.levelName = levelObject;
  // The profile takes the backend's total also when the level has been left before the answer came.
  API::EmitTrafficResult(request)
      .Then([gained = TotalBonusEXP](const TrafficResultResponse& answer) {
        if (!answer.Success()) {
          Log::Info("Response fail");
          return;
        }
        // Not saved here: the next save commits it.
        Database::Instance().SetXp(static_cast<int>(answer.xp));
        Log::Info("Xp : {}/ Database : {}", gained, answer.xp);
      })
      .Catch([](const std::exception& error) { Log::Error("Traffic result not sent: {}", error.what()); });
}

void RuleSystem::SetEXPScoreScreen() {
  // Shows the total as it stands at the call, so the win must have been processed first for the
  // final score to appear.
  if (WinScreenEXP) WinScreenEXP->text = std::to_string(TotalBonusEXP);
}

int RuleSystem::TurnReward(float turnCount, float correct, float falseTurn, float& rewardBase, float& percentage) {
  // With 3 correct of 4 turns and a base of 50, the share is 0.75 and the base becomes 37.5, which
  // rounds to 38; with 1 of 4 it becomes 12.5, which rounds to 12. The check for zero turns avoids
  // a division by zero.
  percentage = turnCount > 0 ? correct / turnCount : 0;
  rewardBase = percentage * rewardBase;
  Log::Info("Turn Rule Reward --> {}  // Correct Turn : {} Failed Turn : {}", rewardBase, correct, falseTurn);
  // Without any turn the share is 0, so the fixed reward is returned in place of the product.
  if (correct == 0 && falseTurn == 0) {
    Log::Info("No turn");
    return 50;
  }
  return static_cast<int>(std::nearbyint(rewardBase));
}

int RuleSystem::TurnExpCalculator() {
  return TurnReward(TurnCount, CorrectTurn, FalseTurn, RewardBase, RewardPercentage);
}

Routine RuleSystem::UpdateSavedAngle() {
  // The flag starts as false, so it must be set before the routine starts, or the loop ends at
  // once. Clearing it takes effect at the next wake, up to a second later.
  while (continueCoroutine) {
    SavedAngle = STAngleRound;
    co_await Seconds(1);
  }
}

}  // namespace zt
