#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/physics/joint.h"
#include "engine/scene/component.h"

namespace zt {

class KVD_CarControllerV3;
class Rigidbody;
class SceneObject;
class WheelCollider;

/// The motion limits a trailer's joint has while coupled, kept while it is free.
struct JointRestrictions {
  JointLimits limits;

  void Get(const Joint& joint) { limits = joint.limits; }
  void Set(Joint& joint) const { joint.limits = limits; }
  /// Frees every motion.
  static void Reset(Joint& joint) { joint.limits = JointLimits::Free(); }
};

/// A trailer that a car pulls through a joint at its drawbar. Its wheels roll with the car's throttle while it is
/// attached and hold it with their brakes while it is not.
class KVD_TruckTrailer : public Component {
 public:
  Ref<KVD_CarControllerV3> carController;
  Ref<Rigidbody> rigid;
  Ref<Joint> joint;
  std::vector<Ref<WheelCollider>> trailerWheels;
  std::vector<Ref<SceneObject>> wheelModels;  ///< One for each wheel, in the same order.
  Ref<SceneObject> COM;
  Ref<SceneObject> legs, legs2;
  /// The part that takes the car's spoiler paint.
  Ref<SceneObject> ColorObject;
  /// A marker of a place where the trailer stands still; it goes once the trailer is coupled.
  Ref<SceneObject> StopArea;
  Ref<SceneObject> lights;
  bool isSleeping = false;
  bool misO = false;  ///< A mission's trailer.
  float timer = 0;    ///< 0..1; no coupling until it has run out.
  bool attached = false;
  JointRestrictions jointRestrictions;

  /// Couples to `car` at the joint's anchor, unless it was detached less than a second ago.
  void AttachTrailer(KVD_CarControllerV3& car);
  void DetachTrailer();

 private:
  void OnStart() override;
  void OnFixedUpdate() override;
  void OnUpdate() override;
  bool started_ = false;
};

/// A coupling point, on a car or on a trailer's drawbar. A trailer's point that meets a car's couples the two.
class KVD_TrailerAttachPoint : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
};

/// On a car: spawns its trailer from "Trailers/<number>", places it behind the car and couples it a few seconds
/// later, and puts it back behind the car after a recovery. It brings or takes away a mission's trailer when the
/// package mission (`DriverMissionSystem::TrailerConnectEvent`) or the feeding mission
/// (`FeedAnimalMissionManager::FeedAnimalsMissionEvent`) asks.
class TrailerConnect : public Component {
 public:

  std::string TrailerPath = "Trailers/";
  std::string TrailerName = "m1", Trailer2Name = "m2", Trailer3Name = "0";
  std::string ConnectPointName = "a1";
  Ref<SceneObject> trailerObject;
  /// The coupling point put on the car for a mission's trailer.
  Ref<SceneObject> carAP;
  bool traRec = false, traRec2 = false, traRec3 = false, traRec4 = false;
  float holdTimer = 0;
  std::string TTName, rTname;
  /// Where the workshop shows the trailer, when the garage has no stand marker.
  Vec3 wST{1.5f, 0.02f, -8.4f};
  /// The workshop shows the trailer this much smaller than on the road.
  static constexpr float kWorkshopScale = 0.65f;

  void ConnectTruckTrailder(int number);
  void DisJointTruckTrailer();
  /// Couples the car's stored trailer again, if it has one.
  void AgainConnect();
  /// The workshop shows the trailer still and smaller on its stand.
  void WorkshopOn();
  /// Leaving the workshop: the trailer shown there goes.
  void WorkshopOff();
  /// Puts the trailer back in line behind `towing` (by default this hitch's car) and couples it to the car it was
  /// coupled to.
  void RecoveryTrailer(const SceneObject* towing = nullptr);
  /// A mission asks for its trailer (true) or is done with it (false).
  void Control(bool connect);
  /// Metres that the car backs, straight, from where it asked for a mission's trailer until the couplings meet.
  static constexpr float kMissionTrailerBackUp = 1.2f;
  /// Where a mission's trailer appears, in the frame of the car that asked for it: in line behind the car and
  /// facing its way, its drawbar `kMissionTrailerBackUp` short of the car's coupling point (`coupling` metres forward
  /// of the car's origin), so that car and trailer keep to the lane the car stopped in, and the trailer's origin
  /// `height` metres up, from where it drops onto its wheels.
  static Vec3 MissionTrailerOffset(float coupling, float height);
  void ConnectTrailder();
  void DisJointTrailer();

 protected:
  void OnWake() override;
  void OnDestroy() override;
  void OnDisable() override;

 private:
  void OnUpdate() override;
  /// The trailer's place: its drawbar just behind the car's rear.
  void PlaceBehind() { PlaceBehind(Object()); }
  void PlaceBehind(const SceneObject& car);
  void SetCameraDistance(float distance);
};

}  // namespace zt
