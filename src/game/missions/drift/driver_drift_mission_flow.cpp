/*
 * Carries a drift mission from its offer to its payment. RandomTime() schedules StartNPC(), which
 * shows the scene's start point; DriftMissionConfirmPanel() picks a course and fills the question
 * panel, and the answer leads to StartMission() or straight to StopMission(). MissionCompleted()
 * leaves the reward panel open until a claim pays and stops the mission, while MissionFailed()
 * gets to StopMission() by itself after two seconds. StopMission() calls RandomTime() again, which
 * closes the loop. The steps share currentdriverDriftMissionList, whose id finds the price row,
 * and isMissionActive, which gates scoring and the countdown.
 */
#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/scene/animator.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/backend/api.h"
#include "game/backend/experience_report.h"
#include "game/backend/leaderboard_records.h"
#include "game/backend/records.h"
#include "game/data/database.h"
#include "game/missions/drift/driver_drift_mission_system.h"
#include "game/online/net/local_car.h"
#include "game/progression/dq_manager.h"
#include "game/progression/game_mission_manager.h"
#include "game/vehicle/car_drift_mission.h"
#include "game/vehicle/car_points.h"
#include "game/vehicle/drift_system.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_ui_controller.h"
#include "game/vehicle/kvd_wheel_collider.h"

namespace zt {

namespace {

const std::string& ActiveScene() { return Scenes::Active().Name(); }

bool Lists(const std::vector<std::string>& scenes) { return std::ranges::find(scenes, ActiveScene()) != scenes.end(); }

// Gives an empty reference for a missing car or one without wheels, so callers test the result
// before they touch the wheel.
Ref<KVD_WheelCollider> FirstWheel(const Ref<KVD_CarControllerV3>& car) {
  if (!car || car->allWheelColliders.empty()) return {};
  return car->allWheelColliders.front();
}

void ChangeGoal(const char* key, int value, bool replace) {
  if (const Ref<GameMissionManager> goals = GameMissionManager::Instance()) {
    goals->ChangeMissionCurrentValue(key, value, replace);
  }
}

void SaveGoals() {
  if (const Ref<GameMissionManager> goals = GameMissionManager::Instance()) goals->SaveMission(false);
}

}  // namespace

// Offers a mission by itself only in the scenes of autoOpenSceneList; elsewhere it just logs, and
// StartNPC() has to be called from outside. An empty missionTime schedules nothing.
void DriverDriftMissionSystem::RandomTime() {
  if (!Lists(autoOpenSceneList)) {
    Log::Info("Drift görevi otomatik başlatılmayacak.Mevcut görevi sistemi, drift görevini başlatacak.");
    return;
  }
  if (missionTime.empty()) return;
  const float delay = missionTime.at(Rng().Range(0, static_cast<int>(missionTime.size())));
  Log::Info("{} saniye sonra görev aktifleştirilecek", FormatFloat(delay));
  CallAfter("StartNPC", delay, [this] { StartNPC(); });
}

void DriverDriftMissionSystem::StartNPC() {
  driftMissionReset.Raise();
  // Each level is set, not just the matching one, so a start point left on for another scene is
  // switched off here.
  for (const DriverDriftMissionLevel& level : levelInfo)
    Show(level.missionStartObject, level.sceneName == ActiveScene());
  // The points are zeroed here and not in StartMission(), so the last mission's sum stays readable
  // until the next offer.
  driftSum = 0;
  driftCurrentValue = 0;
  driftCurrentTempValue = 0;
  if (sumTextAnim) sumTextAnim->SetEnabled(false);
  for (const Ref<SceneObject>& panel : {driftMissionRewardPanel, driftMissionScorePanel, driftMissionFailedPanel,
                                        driftMissionConfirmPanel, driftMissionDeclinePanel}) {
    Show(panel, false);
  }
  Log::Info("Drift görev npc'si aktifleştirildi.");
}

// Climbs from the course object through its parents and looks for the course parent of a level
// that belongs to another scene. A course without an object, or one under no listed parent, counts
// as usable here.
bool DriverDriftMissionSystem::InOtherScene(const DriverDriftMissionInfo& mission) const {
  if (!mission.missionLevelObject) return false;
  for (const DriverDriftMissionLevel& level : levelInfo) {
    if (level.sceneName == ActiveScene() || !level.missionLevelParentObject) continue;
    for (Ref<SceneObject> up = mission.missionLevelObject; up; up = up->Parent()) {
      if (up == level.missionLevelParentObject) return true;
    }
  }
  return false;
}

void DriverDriftMissionSystem::DriftMissionConfirmPanel(int missionID) {
  sceneMissionList.clear();
  for (const DriverDriftMissionInfo& mission : driverDriftMissionList) {
    // Several courses may share one id; those of this scene become the candidates for the draw
    // below.
    if (mission.missionID == missionID && !InOtherScene(mission)) sceneMissionList.push_back(mission);
  }
  const auto price = driftPriceInfo.find(missionID);
  // An id without a price row is refused before anything is shown, so the later steps can expect a
  // row for the mission being played.
  if (sceneMissionList.empty() || price == driftPriceInfo.end()) {
    Log::Error("Drift mission {} has no course or no price", missionID);
    return;
  }
  currentdriverDriftMissionList = sceneMissionList.at(Rng().Range(0, static_cast<int>(sceneMissionList.size())));
  // The clock is loaded now but stands still while the question is open, because OnUpdate() counts
  // only once StartMission() has set isMissionActive.
  countTimer = currentdriverDriftMissionList.missionCompleteTime;
  Write(missionInfoScoreText, std::to_string(currentdriverDriftMissionList.missionDriftPoint));
  Write(missionInfoTimeText, MinutesSeconds(countTimer));
  Write(missionInfoPrizeText, std::to_string(price->second.missionPrice));
  Write(missionInfoPrizeExpText, std::to_string(price->second.missionExp));
  Show(driftMissionConfirmPanel, true);
  Show(driftUIPanel, true);
  // CloseMissionPanel() may have queued ClosePanel() less than a second ago; left pending, it
  // would hide the panel that was just opened.
  CancelCalls("ClosePanel");
  Log::Info("Drift görev paneli aktifleştirildi.");
}

void DriverDriftMissionSystem::CloseMissionPanel() {
  Show(driftMissionConfirmPanel, false);
  // The call is queued under a name so that DriftMissionConfirmPanel() can cancel it when the
  // question opens again within the second.
  CallAfter("ClosePanel", 1, [this] { ClosePanel(); });
}

void DriverDriftMissionSystem::ClosePanel() { Show(driftUIPanel, false); }

void DriverDriftMissionSystem::DriftMissionConfirmYes() {
  Show(driftMissionConfirmPanel, false);
  Show(driftMissionDeclinePanel, false);
  Show(driftMissionScorePanel, true);
  for (const DriverDriftMissionInfo& mission : driverDriftMissionList) {
    // The match is by id, not by the drawn entry. Courses with other ids are switched off in the
    // same pass.
    Show(mission.missionLevelObject, mission.missionID == currentdriverDriftMissionList.missionID);
    Show(mission.endObject, true);
  }
  for (const DriverDriftMissionLevel& level : levelInfo) {
    if (level.sceneName == ActiveScene()) Show(level.missionLevelParentObject, true);
  }
  // The start points go away for the length of the mission; StartNPC() is what brings one back.
  for (const DriverDriftMissionLevel& level : levelInfo) Show(level.missionStartObject, false);
  StartMission();
  ChangeGoal(GameMissionKeyList::Play1DriftMode, 1, true);
  SaveGoals();
  Log::Info("Drift görevi kabul edildi.");
}

// Declining runs the full StopMission() although nothing was started, because that is what
// schedules the next offer through RandomTime().
void DriverDriftMissionSystem::DriftMissionConfirmNo() {
  Log::Info("Drift görevi kabul edilmedi.");
  for (const Ref<SceneObject>& panel :
       {driftMissionScorePanel, driftMissionConfirmPanel, driftMissionDeclinePanel, driftUIPanel}) {
    Show(panel, false);
  }
  StopMission();
}

// Ties the mission to the local car as it is now: controller, first wheel and a newly added crash
// sensor. Without a car or a wheel kvdWheel stays empty, and ScoreStep() then keeps the combo at
// zero while the countdown still runs.
void DriverDriftMissionSystem::StartMission() {
  Log::Info("Drift Sistemi Aktif Edildi.");
  const Ref<SceneObject> car = local_car::Object();
  kvdCar = car ? car->Get<KVD_CarControllerV3>() : Ref<KVD_CarControllerV3>();
  kvdWheel = FirstWheel(kvdCar);
  if (car) carDriftMision = car->Add<CarDriftMission>();
  if (kvdWheel) kvdWheel->isDriftMissionActive = true;
  missionStarted.Raise();
  for (const DriverDriftMissionLevel& level : levelInfo) {
    if (level.sceneName == ActiveScene()) Show(level.missionLevelParentObject, true);
  }
  if (driftSystem) {
    // driftMod is written just before driftOnOff(), false here and true in StopMission(), so both
    // calls start from a known value whatever the player had chosen. The button is locked in
    // between so that the player cannot change the mode during the mission.
    driftSystem->driftMod = false;
    driftSystem->driftOnOff();
    if (driftSystem->driftButton) driftSystem->driftButton->interactable = false;
  }
  isMissionActive = true;
  // The ordinary drift points pause while the mission keeps its own score; completing, failing and
  // stopping all start them again.
  if (carDriftPointReference) carDriftPointReference->StopDriftPoint();
}

void DriverDriftMissionSystem::HideMissionObjects() {
  for (const DriverDriftMissionInfo& mission : driverDriftMissionList) {
    Show(mission.missionLevelObject, false);
    // MissionFailed() hides the finish of the failed course, so it is switched on again here for
    // the next run.
    Show(mission.endObject, true);
  }
  for (const DriverDriftMissionLevel& level : levelInfo) {
    Show(level.missionLevelParentObject, false);
    Show(level.missionStartObject, false);
  }
  if (currentTempText) currentTempText->Object().SetActive(false);
  // The city missions' scheduler stops drift missions also when the room has no car of the player's yet.
  kvdWheel = FirstWheel(local_car::Controller());
  carDriftMision = {};
  // The wheel was looked up afresh above, so the flag is cleared on the car the player has now, or
  // skipped when there is none.
  if (kvdWheel) kvdWheel->isDriftMissionActive = false;
  isMissionActive = false;
}

// The common end of declined, failed and claimed missions. HideMissionObjects() comes first
// because it also clears isMissionActive, which stops scoring and the countdown before the drift
// mode is given back.
void DriverDriftMissionSystem::StopMission() {
  HideMissionObjects();
  if (driftSystem) {
    driftSystem->driftMod = true;
    driftSystem->driftOnOff();
    if (driftSystem->driftButton) driftSystem->driftButton->interactable = true;
  }
  Show(driftUIPanel, false);
  Show(driftMissionDeclinePanel, false);
  RandomTime();
  missionStopped.Raise();
  if (carDriftPointReference) carDriftPointReference->StartDriftPoint();
  Log::Info("Drift Sistemi Kapatıldı.");
}

// Unlike StopMission(), it leaves the drift mode and its button alone, schedules no new offer and
// does not raise missionStopped.
void DriverDriftMissionSystem::StopMissionForOldSystem() {
  HideMissionObjects();
  Show(driftUIPanel, false);
}

// Fills and opens the reward panel but pays nothing and does not stop the mission: the money comes
// with ClaimReward() or ClaimRewardWithAds(). DriverMissionFinish() has already cleared
// isMissionActive, so the score stands still while the panel waits.
void DriverDriftMissionSystem::MissionCompleted() {
  const auto price = driftPriceInfo.find(currentdriverDriftMissionList.missionID);
  if (price != driftPriceInfo.end()) {
    const DriverDriftMissionPriceInfo& row = price->second;
    if (driftMissionRewardPriceText) {
      driftMissionRewardPriceText->text = std::to_string(row.missionPrice);
      driftMissionRewardPriceText->color = row.isGold ? driftMissionGoldColor : driftMissionCashColor;
    }
    Show(driftMissionRewardGoldIcon, row.isGold);
    Show(driftMissionRewardCashIcon, !row.isGold);
    Write(driftMissionRewardExpText, std::to_string(row.missionExp));
  }
  Show(driftMissionScorePanel, false);
  Show(driftMissionRewardPanel, true);
  ChangeGoal(GameMissionKeyList::Win1DriftMode, 1, true);
  ChangeGoal(GameMissionKeyList::Win30DriftMode, 1, false);
  ChangeGoal(GameMissionKeyList::Reach10MDriftMode, static_cast<int>(driftSum), false);
  SaveGoals();
  if (carDriftPointReference) carDriftPointReference->StartDriftPoint();
  DQManager::DailyQuestSubEventInvoke("DQSub_ID42", 1);
}

void DriverDriftMissionSystem::MissionFailed() {
  // With the finish hidden, the car cannot reach it during the two seconds before StopMission()
  // runs.
  Show(currentdriverDriftMissionList.endObject, false);
  Show(driftMissionScorePanel, false);
  Show(driftMissionFailedPanel, true);
  if (carDriftPointReference) carDriftPointReference->StartDriftPoint();
  StartRoutine(DriverDriftPanelClose(this));
}

// Waits in real seconds, so a changed game speed does not stretch the pause. The failed panel
// itself is not touched here; StartNPC() switches it off before the next offer.
Routine DriverDriftMissionSystem::DriverDriftPanelClose(Ref<DriverDriftMissionSystem> self) {
  co_await RealSeconds(2);
  Show(self->driftUIPanel, false);
  Log::Info("Görev paneli tamamen kapatıldı.");
  self->StopMission();
}

// Adds the amount to gold or cash as the price row says, then reports the experience and saves.
// The balance has to change before db.Save() for the payment to be part of that save.
void DriverDriftMissionSystem::PayReward(int amount) {
  const auto price = driftPriceInfo.find(currentdriverDriftMissionList.missionID);
  if (price == driftPriceInfo.end()) return;
  Database& db = Database::Instance();
  if (price->second.isGold) {
    db.SetGold(db.Gold() + amount);
  } else {
    db.SetCash(db.Cash() + amount);
  }
  Log::Info("Drift reward paid: {} {}", amount, price->second.isGold ? "gold" : "cash");
  SetExp();
  db.Save(true);
  Show(driftMissionRewardPanel, false);
}

void DriverDriftMissionSystem::ClaimReward() {
  const auto price = driftPriceInfo.find(currentdriverDriftMissionList.missionID);
  if (price == driftPriceInfo.end()) return;
  const DriverDriftMissionPriceInfo row = price->second;
  // For id 10 as the constructor sets it, this pays 5500 + 0 = 5500 cash.
  PayReward(row.missionPrice + row.missionTimePrice);
  Log::Info("Görev ödülü alındı. Görev baştan başlatılıyor...Kazanılan Ödül : {} Gold?Cash : {}", row.missionPrice,
            row.isGold);
  StopMission();
}

void DriverDriftMissionSystem::ClaimRewardWithAds() {
  Log::Info("Reklam izlediğinden ödül 2 katına çıktı.");
  const auto price = driftPriceInfo.find(currentdriverDriftMissionList.missionID);
  if (price == driftPriceInfo.end()) return;
  // Doubles missionPrice alone and leaves missionTimePrice out: 2 * 5500 = 11000 cash for id 10.
  // The experience is not doubled, since PayReward() reports the same missionExp for both claims.
  PayReward(2 * price->second.missionPrice);
  StopMission();
}

void DriverDriftMissionSystem::SetExp() {
  const auto price = driftPriceInfo.find(currentdriverDriftMissionList.missionID);
  if (price == driftPriceInfo.end()) return;
  ReportWinExperience(price->second.missionExp, "drift");
}

void DriverDriftMissionSystem::SetPassExp(int addPassPoint) {
  API::EmitPassCompleteMission(PassCompleteMissionRequest(addPassPoint))
      .Then(this,
            [](const Response& answer) {
              if (answer.Success()) Log::Error("Pass Point add");
            })
      .Catch([](const std::exception& error) { Log::Error("{}", error.what()); });
}

// Returns the bonus of the smallest limit strictly above the time. With the limits 60, 62 and 68,
// a time of 59 gives 1500, exactly 60 gives 1000, and 67 gives 500. A mission without a row or
// without bonuses gives 0.
int DriverDriftMissionSystem::FindTimeBonus(float time) const {
  const auto price = driftPriceInfo.find(currentdriverDriftMissionList.missionID);
  if (price == driftPriceInfo.end() || price->second.timeBonus.empty()) return 0;
  std::vector<std::pair<int, int>> entries(price->second.timeBonus.begin(), price->second.timeBonus.end());
  // The search takes the first limit that fits, so the copied entries must be in ascending order
  // whatever order the map keeps.
  std::ranges::sort(entries);
  for (const auto& [key, amount] : entries) {
    if (static_cast<float>(key) > time) {
      Log::Info("Görev Zaman Ödülü : Key - Time {} - {} Ödül  {}", key, FormatFloat(time), amount);
      return amount;
    }
  }
  // A time at or beyond the largest limit still earns the map's last entry: 70 gives 500 with the
  // constructor's rows.
  return std::prev(price->second.timeBonus.end())->second;
}

}  // namespace zt
