#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace zt {

class Joint;
class Rigidbody;
class WheelCollider;
class KVD_CarControllerV3;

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
  Ref<SceneObject> legs;
  float timer = 0;  ///< 0..1; no coupling until it has run out.
  bool attached = false;

  /// Couples to `car` at the joint's anchor, unless it was detached less than a second ago.
  void AttachTrailer(KVD_CarControllerV3& car);
  void DetachTrailer();

 private:
  void OnFixedUpdate() override;
  void OnUpdate() override;
};

/// On a car: spawns its trailer from "Trailers/<number>", places it behind the car and couples it a few seconds
/// later, and puts it back behind the car after a recovery.
class TrailerConnect : public Component {
 public:
  std::string TrailerPath = "Trailers/";
  Ref<SceneObject> trailerObject;
  bool traRec = false, traRec2 = false, traRec3 = false, traRec4 = false;
  float holdTimer = 0;
  std::string TTName;

  void ConnectTruckTrailder(int number);
  void DisJointTruckTrailer();
  /// Couples the car's stored trailer again, if it has one.
  void AgainConnect();
  /// Leaving the workshop: the trailer shown there goes.
  void WorkshopOff();
  void RecoveryTrailer();

 protected:
  void OnDisable() override;

 private:
  void OnUpdate() override;
  /// The trailer's place: its drawbar just behind the car's rear.
  void PlaceBehind();
  void SetCameraDistance(float distance);
};

}  // namespace zt
