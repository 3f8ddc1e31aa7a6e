/*
 * Spreads the missions over the active scene's candidate positions. `PositionGenerator` copies the
 * scene's position and mission lists out of the placement tables, makes working copies of the
 * positions, and then runs one shared lambda per kind that draws a position, takes it out of that
 * kind's pool and moves the mission's objects by the kind's layout. The order of the kinds
 * matters, because the package pool also receives the positions that the find-key draw left over.
 * The last draw stays in the members `index` and `random`, where the extra step of a kind can read
 * it.
 */
#include <utility>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/missions/kinds/speed_mission.h"
#include "game/missions/kinds/taxi_mission.h"
#include "game/missions/rewards/driver_mission_ui_system.h"
#include "game/missions/scheduler/driver_mission.h"
#include "game/missions/scheduler/driver_mission_position_info.h"
#include "game/missions/scheduler/driver_mission_system.h"

namespace zt {

namespace {

// A list missing under `name` empties `into`, so that entries from an earlier scene do not linger
// in it.
template <class Lists, class Item>
void TakeList(const Lists& lists, const char* name, std::vector<Item>& into) {
  auto found = lists.find(name);
  into = found != lists.end() ? found->second : std::vector<Item>{};
}

/// How a kind moves its objects to the drawn position.
enum class Layout { StartAndFinish, Package, Taxi };

// Start and finish land on the same spot, since both take the one drawn local position. The values
// are copied unchanged, so they mean the same place only under parents that share a frame.
void MoveStartAndFinish(const DriverMissionInfo& info, const SceneObject& position) {
  if (info.startObject) info.startObject->SetLocalPosition(position.LocalPosition());
  if (info.completedObject) info.completedObject->SetLocalPosition(position.LocalPosition());
}

/// Every drop-off child but the last takes its end point's ground place, keeping its own height.
void MovePackageDropOffs(const DriverMissionInfo& info, const DriverMissionEndPoint* points) {
  // `points` is null when the drawn position carries no `DriverMissionEndPoint`; the drop-offs
  // then stay where they were.
  if (!info.completedObject || !points) return;
  SceneObject& finish = *info.completedObject;
  // With 4 children and 5 end points this is min(3, 5) = 3; a finish without children gives -1 and
  // the loop does not run.
  const int count = std::min(finish.ChildCount() - 1, static_cast<int>(points->endPoint.size()));
  for (int i = 0; i < count; ++i) {
    const Ref<SceneObject>& end = points->endPoint[i].endPoint;
    // An empty end point leaves its child in place, and child i still pairs with point i for the
    // rest.
    if (!end) continue;
    SceneObject& child = finish.Child(i);
    const Vec3 target = end->Position();
    child.SetPosition({target.x, child.Position().y, target.z});
  }
}

// Moves nothing: each drop-off controller is handed its end point as a target. An empty end point
// is passed on too and replaces the target of an earlier placement.
void PointTaxiDropOffs(const DriverMissionInfo& info, const DriverMissionEndPoint* points) {
  if (!info.completedObject || !points) return;
  SceneObject& finish = *info.completedObject;
  const int count = std::min(finish.ChildCount() - 1, static_cast<int>(points->endPoint.size()));
  for (int i = 0; i < count; ++i) {
    if (Ref<DriverTaxiMissionCompletedController> dropOff = finish.Child(i).Get<DriverTaxiMissionCompletedController>())
      dropOff->endTransform = points->endPoint[i].endPoint;
  }
}

}  // namespace

void DriverMissionSystem::PositionGenerator() {
  const std::string& scene = Scenes::Active().Name();
  // Without a manager, or with the scene missing from a table, the lists of that table keep what
  // they held and the placement goes on with them.
  if (positionInfoManager) {
    if (auto positions = positionInfoManager->driverMissionPositionList.find(scene);
        positions != positionInfoManager->driverMissionPositionList.end()) {
      const auto& lists = positions->second;
      TakeList(lists, "DriverMissionAllPosition", driverMissionAllPosition);
      TakeList(lists, "DriverMissionFindKeyPosition", driverMissionFindKeyPosition);
      TakeList(lists, "DriverMissionPursuitPosition", driverMissionPursuitPosition);
      TakeList(lists, "DriverMissionSpeedPosition", driverMissionSpeedPosition);
      TakeList(lists, "DriverMissionTaxiPosition", driverMissionTaxiPosition);
      TakeList(lists, "DriverMissionFeedAnimalsPosition", driverMissionFeedAnimalsPosition);
      TakeList(lists, "DriverMissionRescueFriendPosition", driverMissionRescueFriendPosition);
    }
    if (auto missions = positionInfoManager->driverMissionList.find(scene);
        missions != positionInfoManager->driverMissionList.end()) {
      const auto& lists = missions->second;
      TakeList(lists, "DriverMissionAllList", missionList);
      TakeList(lists, "DriverMissionFindKeyList", missionFindList);
      TakeList(lists, "DriverMissionSpeedList", missionSpeedList);
      TakeList(lists, "DriverMissionTaxiList", missionTaxiList);
      TakeList(lists, "DriverMissionPursuitList", missionPursuitList);
      TakeList(lists, "DriverMissionPackageList", missionPackageList);
      TakeList(lists, "DriverMissionFeedAnimalsList", missionFeedAnimalsList);
      TakeList(lists, "DriverMissionRescueFriendList", missionRescueFriendList);
    }
  }
  // The draws erase from these copies, so the full position lists survive for the next placement
  // even when no table refills them.
  tempTransformAll = driverMissionAllPosition;
  tempTransform = driverMissionFindKeyPosition;
  tempTransformSpeed = driverMissionSpeedPosition;
  tempTransformTaxi = driverMissionTaxiPosition;
  tempTransformPursuit = driverMissionPursuitPosition;
  tempTransformFeedAnimals = driverMissionFeedAnimalsPosition;
  tempTransformRescueFriend = driverMissionRescueFriendPosition;
  Log::Info("{} Görevlerin Başlangıç ve Bitiş Noktaları Dağıtılıyor...", _logger);

  // Draws one position per mission of `kind`, so that no position serves two missions of one placement. A kind with
  // more missions than positions leaves the rest where they stood.
  auto place = [this](std::vector<Ref<DriverMission>>& missions, DriverMissionType kind,
                      std::vector<Ref<SceneObject>>& pool, Layout layout, auto&& extra) {
    for (const Ref<DriverMission>& mission : missions) {
      if (!mission || mission->missionInfo.driverMissionType != kind) continue;
      if (pool.empty()) {
        Log::Error("{} no position left for mission {}", _logger, mission->missionInfo.missionId);
        continue;
      }
      index = Rng().Range(0, static_cast<int>(pool.size()));
      random = pool.at(index);
      // `random` already holds the object when its slot goes. An empty slot is used up as well:
      // the mission that drew it stays put and gets no second draw.
      pool.erase(pool.begin() + index);
      if (!random) continue;
      mission->randomPositionObject = random;
      const DriverMissionInfo& info = mission->missionInfo;
      const DriverMissionEndPoint* points = random->Get<DriverMissionEndPoint>().Get();
      switch (layout) {
        case Layout::StartAndFinish: MoveStartAndFinish(info, *random); break;
        case Layout::Package:
          if (info.startObject) info.startObject->SetLocalPosition(random->LocalPosition());
          MovePackageDropOffs(info, points);
          break;
        case Layout::Taxi:
          if (info.startObject) {
            info.startObject->SetLocalPosition(random->LocalPosition());
            info.startObject->SetLocalRotation(random->LocalRotation());
          }
          PointTaxiDropOffs(info, points);
          break;
      }
      extra(*mission);
    }
  };
  auto nothing = [](DriverMission&) {};

  place(missionFindList, DriverMissionType::FindKey, tempTransform, Layout::StartAndFinish, nothing);
  // Adds the positions that the find-key missions did not draw: with 10 positions and 4 missions,
  // 6 join the package pool. Done before the find-key draw, this would let a key mission and a
  // package mission share a position.
  tempTransformAll.insert(tempTransformAll.end(), tempTransform.begin(), tempTransform.end());
  if (driverMissionUI) driverMissionUI->DriverMissionSpeedID.clear();
  place(missionSpeedList, DriverMissionType::Speed, tempTransformSpeed, Layout::StartAndFinish,
        [this](DriverMission& mission) {
          // The mission has been moved by now; without speeds to choose from, only the speed step
          // is dropped.
          if (!driverMissionUI || driverMissionUI->DriverMissionAllSpeed.empty()) return;
          const std::vector<int>& speeds = driverMissionUI->DriverMissionAllSpeed;
          randomSpeed = speeds.at(Rng().Range(0, static_cast<int>(speeds.size())));
          driverMissionUI->DriverMissionSpeedID.insert_or_assign(mission.missionInfo.missionId, randomSpeed);
          const Ref<SceneObject>& finish = mission.missionInfo.completedObject;
          if (!finish || finish->ChildCount() == 0) return;
          if (Ref<SpeedMissionTriggerController> trap = finish->Child(0).Get<SpeedMissionTriggerController>())
            trap->speed = static_cast<float>(randomSpeed);
        });
  place(missionPackageList, DriverMissionType::Package, tempTransformAll, Layout::Package, nothing);
  place(missionTaxiList, DriverMissionType::Taxi, tempTransformTaxi, Layout::Taxi, nothing);
  place(missionPursuitList, DriverMissionType::Pursuit, tempTransformPursuit, Layout::StartAndFinish, nothing);
  place(missionFeedAnimalsList, DriverMissionType::FeedAnimal, tempTransformFeedAnimals, Layout::StartAndFinish,
        [this](DriverMission& mission) {
          // `index` is the slot in the shrinking pool, not in the full list: from A, B, C a first
          // draw of 0 takes A and a second draw of 0 takes B.
          Log::Info("{}. ID missionFeedAnimalsList {}", mission.missionInfo.missionId, index);
        });
  place(missionRescueFriendList, DriverMissionType::RescueFriend, tempTransformRescueFriend, Layout::StartAndFinish,
        [this](DriverMission& mission) { Log::Info("{}. ID RescueFriend {}", mission.missionInfo.missionId, index); });
  Log::Info("{} Görevlerin Başlangıç ve Bitiş Noktaları Dağıtıldı...", _logger);
}

}  // namespace zt
