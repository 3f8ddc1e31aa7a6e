#pragma once

#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/geometry.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"
#include "engine/scene/routine_handle.h"

namespace zt {

class DriverFindMissionSystem;
class DriverMission;
class DriverMissionAIController;
class DriverMissionPositionInfo;
class DriverMissionUISystem;
class Routine;
class SceneObject;

/// The online city's mission scheduler: at intervals it shows the mission givers near the local car, lets the player
/// pick one by stopping at its giver, keeps the one mission that runs, and puts every mission back when it ends.
/// Before each offer it gives every mission a fresh start position from the city's placement tables.
///
/// States: idle (no cycle), waiting (a `StartMission` call pending), offering (givers shown, `MissionNotSelected`
/// pending), chosen (`currentMission` set, confirmation panel open), running (`missionActive`), rewarding (the reward
/// panel holds the cycle until a claim restarts it).
///
/// The package mission asks the car's trailer hitch for its trailer through `TrailerConnectEvent`.
///
/// Each mission kind's controllers subscribe to `driverMissionSystemReset`, raised at every offer, and report back
/// through `DriverMissionSelected`, `CompletedMission` and `FailedMission`.
class DriverMissionSystem : public Component {
 public:
  static inline Ref<DriverMissionSystem> Instance;
  /// The drift service's giver takes turns with the offers in the scenes that the drift service lists here: it
  /// shows its giver on `OpenDriftGiver` and hides its mission objects on `CloseDriftGiver`.
  static inline std::vector<std::string> driftScenes;
  static inline Event<> OpenDriftGiver;
  static inline Event<> CloseDriftGiver;
  /// Raised with true when the package mission's trailer step is shown, false when it is hidden; the car's trailer
  /// hitch brings or takes away the mission trailer.
  static inline Event<bool> TrailerConnectEvent;

  std::string _logger = "[DriverMissionSystem] ";
  bool missionActive = false;
  float missionTime = 0;                            ///< Seconds to the next offer, as drawn.
  std::vector<float> missionTimes{5, 10, 15, 20};   ///< Candidate delays, seconds.
  float firstMissionTime = 10;                      ///< Delay of the very first offer on this device, seconds.
  float missionCloseTime = 120;                     ///< Seconds an offer waits to be taken.
  RoutineHandle startCoroutine;
  int selectedMission = -1;  ///< For the log only.

  std::vector<Ref<DriverMission>> missionList, missionFindList, missionPackageList, missionSpeedList, missionTaxiList,
      missionPursuitList, missionFeedAnimalsList, missionRescueFriendList;
  Ref<DriverMission> currentMission;  ///< Chosen at a giver; set before it is accepted.
  int missionDistanceState = -1;      ///< Distance class of the taxi drop-off drawn for the running mission.
  Event<> driverMissionSystemReset;   ///< Raised at the start of every offer.

  Ref<DriverMissionUISystem> driverMissionUI;
  Ref<DriverMissionPositionInfo> positionInfoManager;
  Ref<DriverFindMissionSystem> driverFindMissionSystem;  ///< The find-key service, which its key reaches through here.
  Ref<DriverMissionAIController> aicontroller;           ///< The pursuit mission's car, removed on a decline.

  // Placement: the candidate positions of the active scene, their working copies, and the last draw.
  std::vector<Ref<SceneObject>> driverMissionAllPosition, driverMissionFindKeyPosition, driverMissionSpeedPosition,
      driverMissionTaxiPosition, driverMissionPursuitPosition, driverMissionFeedAnimalsPosition,
      driverMissionRescueFriendPosition;
  std::vector<Ref<SceneObject>> tempTransform, tempTransformAll, tempTransformSpeed, tempTransformTaxi,
      tempTransformPursuit, tempTransformFeedAnimals, tempTransformRescueFriend;
  Ref<SceneObject> random;
  int index = 0;
  int randomSpeed = 0;

  std::vector<int> missionClosedList;  ///< Mission ids that the server has closed; never offered.
  /// Per scene, the navigation root that belongs to it; the others are hidden.
  OrderedMap<std::string, Ref<SceneObject>> navigationObject;
  // The car swap of `ChnageCar`: the car to put in, and the pose of the car it replaces.
  std::string carName;
  Vec3 tempPos{};
  Vec3 tempRot{};  ///< Euler angles, degrees.

  bool MissionActive() const { return missionActive; }

  /// Starts the cycle: reads the closed ids, places the missions and schedules the next offer.
  void MissionSystemActive();
  /// Gives every mission a fresh start position and lays out its drop-off points.
  void PositionGenerator();
  /// Opens an offer, unless the player is in a street race.
  void StartMission();
  /// A stopped car at a giver's start trigger: remembers the mission and opens the confirmation panel.
  void DriverMissionSelected(DriverMission& mission);
  /// The confirmation panel's accept.
  void DriverMissionActivated();
  void CloseOtherMission();
  void CompletedMission();
  void FailedMission();
  /// Ends everything and restarts the cycle.
  void MissionDecline();
  /// An offer left unanswered.
  void MissionNotSelected();
  void MissionDeclineForDriftMission();
  /// Puts the chosen mission back without a restart.
  void MissionConfirmDecline();
  /// The local car is about to be replaced: ends everything; the new car starts the cycle again.
  void ChangeCarControl();
  void OpenDriftNpc();
  void CloseDriftNpc();
  void ActiveDriftNpc();
  void FinishDriftNPC();
  /// Puts the car template `car` in place of the local car, where it stands, for the whole room. The developer
  /// console's "changecar" command.
  void ChnageCar(const std::string& car);

  /// The mission of `missionList` whose start area is `startObject`; else the `DriverMission` that `startObject`
  /// carries; else none.
  Ref<DriverMission> FindMission(const SceneObject& startObject) const;
  /// An offer shows the givers strictly nearer the local car than this, in units.
  static constexpr float kOfferRadius = 3000;

 protected:
  void OnWake() override;
  void OnDestroy() override;

 private:
  static Routine DriverMissionStartMissionDelayed(Ref<DriverMissionSystem> self);
  static Routine SwapCar(Ref<DriverMissionSystem> self);
  /// Sets `missionActive`; while a mission runs the player takes no street-race start spot.
  void SetMissionActive(bool active);
  bool keptOffRaceSpots_ = false;
  void PutBackAll();
  void RemovePursuitCar();
  bool DriftListsActiveScene() const;
};

/// Asks the player's car to put its driver's view, outside or inside the car, back as it was chosen. Reached from the
/// developer console of the online city.
class DriverController : public Component {
 public:
  void SendDriver();
};

}  // namespace zt
