/*
 * Drives a repeating cycle of mission offers with two named delayed calls and one routine.
 * `MissionSystemActive` places the missions and schedules `StartMission`, whose routine shows the
 * givers near the car over several frames, then either schedules `MissionNotSelected` or begins
 * the cycle again. A selection sets `currentMission`; accepting it sets `missionActive` and
 * cancels the timeout. The methods that end a mission put missions back while `currentMission` is
 * still set and clear it afterwards. Failing and declining schedule the next offer, while
 * completing, refusing at the confirmation panel, a drift mission and a car change schedule none
 * themselves.
 */
#include "game/missions/scheduler/driver_mission_system.h"

#include <algorithm>

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/prefs/prefs.h"
#include "engine/resources/resources.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/core/dev_console.h"
#include "game/data/external_database.h"
#include "game/missions/kinds/pursuit_mission.h"
#include "game/missions/rewards/driver_mission_ui_system.h"
#include "game/missions/scheduler/driver_mission.h"
#include "game/online/freeroam/online_car_select_system.h"
#include "game/online/freeroam/racing_system.h"
#include "game/online/net/local_car.h"
#include "game/online/net/relay_client.h"
#include "game/progression/dq_manager.h"
#include "game/vehicle/car_body_controller.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/vehicle/minimap.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

namespace {

// These names tie `CallAfter` to `CancelCalls`; both sides must use the same one, or a pending
// call outlives its cancel.
constexpr const char* kStartMission = "StartMission";
constexpr const char* kMissionNotSelected = "MissionNotSelected";

/// The ids in the server's value, or none when it is no array of integers: a malformed value closes nothing.
std::vector<int> ClosedIds(const std::string& value) {
  std::vector<int> ids;
  std::optional<Json> parsed = Json::TryParse(value);
  if (!parsed || !parsed->IsArray()) {
    Log::Error("online_missions_list is not a list of ids: {}", value);
    return ids;
  }
  for (const Json& item : parsed->Items()) {
    // Items that are not integers are dropped one by one: [3, "4", 7] closes 3 and 7.
    if (item.IsInteger()) ids.push_back(item.AsInt());
  }
  return ids;
}

}  // namespace

void DriverMissionSystem::OnWake() {
  if (Instance) {
    Log::Error("DriverMissionSystem instance destroyed");
  } else {
    Instance = this;
    // The handler looks up `Instance` when the command runs instead of capturing `this`, so it
    // holds no pointer to a destroyed scheduler.
    DevConsole::ActionsWithArg["changecar"] = [](const std::string& car) {
      if (Ref<DriverMissionSystem> scheduler = Instance) scheduler->ChnageCar(car);
    };
  }
  const std::string& scene = Scenes::Active().Name();
  for (const auto& [name, root] : navigationObject) {
    if (root) root->SetActive(name == scene);
  }
}

void DriverMissionSystem::OnDestroy() {
  if (Instance.Get() != this) return;
  Instance = {};
  DevConsole::ActionsWithArg.erase("changecar");
}

void DriverMissionSystem::MissionSystemActive() {
  // Cleared first, so that server data without the key closes nothing rather than keeping the old
  // ids.
  missionClosedList.clear();
  const ExternalDatabase::Infos infos = ExternalDatabase::Instance().infosFromServer();
  if (auto found = infos.find("online_missions_list"); found != infos.end()) missionClosedList = ClosedIds(found->second);
  Resources::UnloadUnused();
  PositionGenerator();
  missionTime = missionTimes.empty() ? firstMissionTime : missionTimes.at(Rng().Range(0, int(missionTimes.size())));
  // A stored 0, or no stored value, means that no offer has been scheduled on this device yet: the
  // fixed first delay replaces the drawn one, and the 1 written here leaves later cycles to the
  // draw.
  if (Prefs::GetInt("FirstMissionTime", 0) == 0) {
    missionTime = firstMissionTime;
    Prefs::SetInt("FirstMissionTime", 1);
  }
  CallAfter(kStartMission, missionTime, [this] { StartMission(); });
  Log::Info("{}Görevin Başlangıç Zamanı : {}", _logger, missionTime);
}

void DriverMissionSystem::StartMission() {
  // An offer routine still walking the list is stopped, so that two of them do not show and hide
  // givers by turns.
  startCoroutine.Stop();
  Log::Info("{} {} . Görev Başlatılıyor...", _logger, selectedMission);
  startCoroutine = StartRoutine(DriverMissionStartMissionDelayed(this), "DriverMissionStartMissionDelayed");
}

// Static, with the scheduler as a parameter: a coroutine keeps a copy of its parameters in its
// frame, so `self` outlasts the call that started the routine.
Routine DriverMissionSystem::DriverMissionStartMissionDelayed(Ref<DriverMissionSystem> self) {
  // A street racer gets no mission offer: the cycle starts again.
  if (RacingSystem::IsRacer()) {
    Log::Info("Yarış Sistemi Aktif. Görev Sistemi Resetleniyor...");
    self->CancelCalls(kStartMission);
    self->MissionSystemActive();
    co_return;
  }
  Ref<SceneObject> car = local_car::Object();
  if (!car) {
    // No giver is shown, but the timeout still runs, so the cycle starts again after
    // `missionCloseTime` instead of ending here.
    self->CallAfter(kMissionNotSelected, self->missionCloseTime, [s = self.Get()] { s->MissionNotSelected(); });
    Log::Error("LocalCar null!");
    co_return;
  }
  int count = 0;
  self->driverMissionSystemReset.Raise();
  // One mission a frame, so that a long list never stalls a frame.
  const std::vector<Ref<DriverMission>> missions = self->missionList;
  // The loop walks a copy because a placement during one of the waits may replace `missionList`,
  // which would invalidate the iteration.
  for (const Ref<DriverMission>& mission : missions) {
    if (!mission) continue;
    const DriverMissionInfo& info = mission->missionInfo;
    const std::vector<int>& closed = self->missionClosedList;
    if (std::find(closed.begin(), closed.end(), info.missionId) != closed.end()) {
      mission->Object().SetActive(false);
      Log::Error("{} görev kapatılmış. Görev ID :  {}", self->_logger, info.missionId);
      continue;
    }
    // Read again for each mission, since the car may be gone or replaced after a frame's wait;
    // without a car the giver is hidden.
    car = local_car::Object();
    const bool near = car && info.startObject &&
                      Distance(car->Position(), info.startObject->LocalPosition()) < kOfferRadius;
    if (near) {
      mission->Object().SetActive(true);
      info.startObject->SetActive(true);
      if (info.startObject->ChildCount() > 0) info.startObject->Child(0).SetActive(true);
      ++count;
    } else {
      mission->Object().SetActive(false);
    }
    co_await NextFrame();
  }
  if (count > 0) {
    Log::Info("{} {} Adet Görev Bulundu...", self->_logger, count);
    self->OpenDriftNpc();
    self->CallAfter(kMissionNotSelected, self->missionCloseTime, [s = self.Get()] { s->MissionNotSelected(); });
  } else {
    Log::Info("Yakınlarda  Görev yok. Görev Sistemi Resetleniyor...");
    self->CancelCalls(kStartMission);
    self->MissionSystemActive();
  }
}

void DriverMissionSystem::DriverMissionSelected(DriverMission& mission) {
  currentMission = &mission;
  Log::Info("{} Görev Seçim Ekranı Açılıyor...{} {}", _logger, int(mission.missionInfo.driverMissionType),
            mission.missionInfo.driverMissionIndex);
  if (driverMissionUI) driverMissionUI->MissionConfirmPanel();
}

void DriverMissionSystem::DriverMissionActivated() {
  if (!currentMission) return;
  SetMissionActive(true);
  CancelCalls(kMissionNotSelected);
  CloseOtherMission();
  const DriverMissionInfo& info = currentMission->missionInfo;
  if (info.startObject) info.startObject->SetActive(false);
  // A mission with an `endObject` has a middle step: that object shows first and the finish stays
  // hidden. Without one the finish shows at once.
  if (info.endObject) {
    info.endObject->SetActive(true);
    if (info.completedObject) info.completedObject->SetActive(false);
  } else if (info.completedObject) {
    info.completedObject->SetActive(true);
  }
}

void DriverMissionSystem::SetMissionActive(bool active) {
  missionActive = active;
  // A mission's drive is not cut short by a street race's start spot that it passes over: the spot parks and holds
  // a car that drives onto it.
  Ref<RacingSystem> race = RacingSystem::Instance();
  // `keptOffRaceSpots_` pairs each banish with one unbanish: the end paths call this with false
  // even when no mission ran, and then nothing is sent. The flag changes only when a racing system
  // exists, so a mission begun without one sends no unbanish at its end.
  if (!race || active == keptOffRaceSpots_) return;
  keptOffRaceSpots_ = active;
  if (active) {
    race->BanishPlayer();
  } else {
    race->UnbanishPlayer();
  }
}

void DriverMissionSystem::CloseOtherMission() {
  const int id = currentMission ? currentMission->missionInfo.missionId : -1;
  for (const Ref<DriverMission>& mission : missionList) {
    if (mission && mission->missionInfo.missionId != id) mission->Object().SetActive(false);
  }
  CloseDriftNpc();
}

void DriverMissionSystem::PutBackAll() {
  for (const Ref<DriverMission>& mission : missionList) {
    if (mission) PutBack(*mission);
  }
}

void DriverMissionSystem::RemovePursuitCar() {
  // Reads the kind from `currentMission`, so callers must run it before they clear that reference.
  if (!currentMission || currentMission->missionInfo.driverMissionType != DriverMissionType::Pursuit) return;
  if (aicontroller) aicontroller->MissionClosed();
  if (Ref<MinimapIndicator> arrow = MinimapIndicator::Instance()) arrow->Object().SetActive(false);
}

void DriverMissionSystem::CompletedMission() {
  if (!currentMission) return;
  const DriverMissionType kind = currentMission->missionInfo.driverMissionType;
  Log::Info("{}{}. Görev Tamamlandı.", _logger, currentMission->missionInfo.missionId);
  if (driverMissionUI) driverMissionUI->MissionCompleted();
  CancelCalls(kStartMission);
  PutBackAll();
  if (kind == DriverMissionType::Speed) DQManager::DailyQuestSubEventInvoke("DQSub_ID43", 1);
  if (kind == DriverMissionType::Taxi) DQManager::DailyQuestSubEventInvoke("DQSub_ID44", 1);
  if (kind == DriverMissionType::Package) DQManager::DailyQuestSubEventInvoke("DQSub_ID45", 1);
  currentMission = {};
  SetMissionActive(false);
}

void DriverMissionSystem::FailedMission() {
  if (!currentMission) return;
  Log::Info("{}{}. Görev Başarısız.", _logger, currentMission->missionInfo.missionId);
  if (driverMissionUI) driverMissionUI->MissionFailed();
  CancelCalls(kStartMission);
  PutBackAll();
  currentMission = {};
  SetMissionActive(false);
  MissionSystemActive();
}

void DriverMissionSystem::MissionDecline() {
  PutBackAll();
  RemovePursuitCar();
  currentMission = {};
  // The cancel must come before the restart, or it would remove the `StartMission` call that the
  // restart has just scheduled.
  CancelCalls(kStartMission);
  MissionSystemActive();
  CloseDriftNpc();
  SetMissionActive(false);
}

void DriverMissionSystem::MissionNotSelected() {
  if (missionActive) {
    CancelCalls(kMissionNotSelected);
    return;
  }
  Log::Info("{}{} saniye içerisinde görev seçilmediğinden görev sistemi kapatılıp baştan başlatılıyor.", _logger,
            missionCloseTime);
  if (driverMissionUI) driverMissionUI->MissionDeclineUI();
  MissionDecline();
}

void DriverMissionSystem::MissionDeclineForDriftMission() {
  PutBackAll();
  RemovePursuitCar();
  currentMission = {};
  CancelCalls(kStartMission);
  // Both timers go and nothing is scheduled, so no offer appears beside the drift mission;
  // `FinishDriftNPC` starts the cycle again.
  CancelCalls(kMissionNotSelected);
  SetMissionActive(false);
}

void DriverMissionSystem::MissionConfirmDecline() {
  if (currentMission) {
    const int id = currentMission->missionInfo.missionId;
    for (const Ref<DriverMission>& mission : missionList) {
      if (mission && mission->missionInfo.missionId == id) {
        PutBack(*mission);
        break;
      }
    }
  }
  currentMission = {};
  // The `MissionNotSelected` call is left pending; if no mission is running when it fires, it
  // restarts the cycle.
  CancelCalls(kStartMission);
  SetMissionActive(false);
}

void DriverMissionSystem::ChangeCarControl() {
  Log::Error("Araç değiştirildiği için görev sistemi kapatılıyor...");
  // Comes first, so that a running offer routine cannot show givers again after the cleanup below.
  StopAllRoutines();
  if (driverMissionUI) driverMissionUI->ChangeCarControl(true);
  CloseDriftNpc();
  // Tests `missionActive` before the last line clears it: `MissionDeclineUI` is called only when
  // no mission was running.
  if (!missionActive && driverMissionUI) driverMissionUI->MissionDeclineUI();
  PutBackAll();
  RemovePursuitCar();
  currentMission = {};
  CancelCalls(kStartMission);
  SetMissionActive(false);
}

// Gates the four drift methods: in a scene that is not listed they do nothing, and
// `FinishDriftNPC` then does not restart the cycle.
bool DriverMissionSystem::DriftListsActiveScene() const {
  const std::string& scene = Scenes::Active().Name();
  return std::find(driftScenes.begin(), driftScenes.end(), scene) != driftScenes.end();
}

void DriverMissionSystem::OpenDriftNpc() {
  if (!DriftListsActiveScene()) return;
  Log::Info("Drift görevi harici olarak başlatılıyor...");
  OpenDriftGiver.Raise();
}

void DriverMissionSystem::CloseDriftNpc() {
  if (!DriftListsActiveScene()) return;
  Log::Info("Drift görevi harici olarak kapatılıyor...");
  CloseDriftGiver.Raise();
}

void DriverMissionSystem::ActiveDriftNpc() {
  if (!DriftListsActiveScene()) return;
  Log::Info("Drift görevi seçildi. Diğer görevler kapatılıyor...");
  MissionDeclineForDriftMission();
}

void DriverMissionSystem::FinishDriftNPC() {
  if (!DriftListsActiveScene()) return;
  Log::Info("Drift görevi tamamlandı. Görev sistemi tekrar çalıştırılıyor...");
  MissionDecline();
}

void DriverMissionSystem::ChnageCar(const std::string& car) {
  carName = car;
  StartRoutine(SwapCar(this), "ChnageCar");
}

Routine DriverMissionSystem::SwapCar(Ref<DriverMissionSystem> self) {
  const Ref<SceneObject> car = local_car::Object();
  if (!car) co_return;
  // The pose is taken before the wait, so the new car appears where the old one stood at the
  // command. The name is read after it, so a name set within that 0.1 seconds wins.
  self->tempPos = car->Position();
  self->tempRot = car->EulerAngles();
  if (RelayClient::InRoom()) RelayClient::Client().FlushNow();
  co_await RealSeconds(0.1);
  co_await RespawnLocalCar(self->carName, self->tempPos, Euler(self->tempRot), nullptr, false);
}

Ref<DriverMission> DriverMissionSystem::FindMission(const SceneObject& startObject) const {
  for (const Ref<DriverMission>& mission : missionList) {
    if (mission && mission->missionInfo.startObject.Get() == &startObject) return mission;
  }
  return startObject.Get<DriverMission>();
}

void DriverController::SendDriver() {
  // Without a manager, an active vehicle or a body controller the request is dropped without a log
  // entry.
  const Ref<KVD_SceneManager> manager = KVD_SceneManager::Instance();
  if (!manager || !manager->activePlayerVehicle) return;
  if (const Ref<CarBodyController> body = manager->activePlayerVehicle->Get<CarBodyController>()) body->ChangedDriver();
}

}  // namespace zt
