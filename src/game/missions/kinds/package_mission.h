#pragma once

#include "game/missions/kinds/mission_triggers.h"

namespace zt {

class KVD_TruckTrailer;
class Text;
class TrailerConnect;

/// The package mission's trailer step, shown when the mission is accepted: asks the car's hitch for the mission
/// trailer and, once the trailer is hitched (or at once when the car tows its own), draws the destination.
class PackageTrailerControl : public Component {
 public:
  Ref<SceneObject> nextStepObject;
  Ref<TrailerConnect> trailerConnect;  ///< The hitch that spawns the mission trailer: the local car's.
  Ref<KVD_TruckTrailer> kvd_truck;
  bool flag = false;  ///< Waiting for the trailer to be hitched.
  Ref<Text> trailerText;  ///< Shown as the mission information while the trailer is wanted.
  Ref<DriverFindMissionRandomEndPoint> endPoint;

  void TrailerConnected();
  /// Shows step text 0.
  void ChangeMissionInfo();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnUpdate() override;
};

/// A package destination: stopping here (at most 1 km/h) completes the mission.
class DriverPackageMissionCompletedController : public Component {
 public:
  Ref<SceneObject> referenceTransform;

  void SetPosition(bool isWorld);
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
};

}  // namespace zt
