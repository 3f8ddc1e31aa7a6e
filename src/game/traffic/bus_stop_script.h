#pragma once

#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace zt {

class BusStopAreaScript;
class MeshRenderer;
class SceneObject;

/// A stop of an offline level. The level's start point switches its stops on one after another; a detection in the
/// stop's area reports the stop to it.
class BusStopScript : public Component {
 public:
  Ref<SceneObject> startPoint;  ///< Carries the level's `StartPointScript`.
  Ref<SceneObject> parkIcon;
  bool enabled = true;  ///< Reports detections only while set.
  int id = 0;           ///< Place in the level's list of stops.
  Ref<BusStopAreaScript> area;

  void StopDetected(BusStopAreaScript& detectedBy);

 protected:
  void OnWake() override;
  void OnEnable() override;
};

/// The trigger box of a stop. While the player's car is inside it brakes the car; once the car stands inside the
/// tolerance box, turned across the area as a parked car is, the stop is detected. A marker bobs over the active stop.
class BusStopAreaScript : public Component {
 public:
  Vec2 tolarance{1.2f, 1.2f};  ///< Metres: largest distance on world x and on world z.
  float maxSpeed = 5;          ///< Metres a second.
  float areaFriction = 0.02f;  ///< The velocity is divided by this plus 1 each step inside the area.
  float tolaranceAreaFriction = 0.05f;
  float angleDifferenceTolarance = 12;  ///< Degrees.
  bool showOnEnter = true;
  Color entercolor = Color(0.3f, 0.9f, 0.4f, 0.45f);
  Color exitcolor = Color(1, 0.7f, 0.15f, 0.45f);
  float markerEffectHeight = 0.4f;
  float markerEffectSpeed = 0.8f;
  float markerEffectDirection = 1;
  std::vector<Ref<SceneObject>> Guides;
  bool isTrafficDrivingMode = false;
  Ref<SceneObject> trafficDrivingFinishObject;
  /// Whether an area being shown makes itself the end of the navigation's route, as the offline levels' stops do.
  bool guidesRoute = true;

  bool disabled = true;
  bool closed = true;
  bool marketEnabled = false;
  Vec3 markerCurrent{};
  bool converted = false;
  Ref<SceneObject> markerTransform;
  Ref<SceneObject> Cube;
  Ref<MeshRenderer> mr;

  void Activate();
  void Deactivate();
  /// Reports a parked car to the stop among the parents.
  virtual void StopDetected();

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  /// Whether a car of this yaw stands across an area of that yaw, within `tolerance` degrees.
  static bool Aligned(float carYaw, float areaYaw, float tolerance);

 protected:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnUpdate() override;
  void enableMarker();
  void disableMarker();
  void SetCubeColor(Color color);
};

}  // namespace zt
