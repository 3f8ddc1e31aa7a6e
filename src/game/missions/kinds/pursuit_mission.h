#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ordered_map.h"
#include "game/core/singleton.h"
#include "game/missions/kinds/mission_triggers.h"

namespace zt {

class Image;
class KVD_AICarController;
class KVD_AIWaypointsContainer;
class Slider;
struct Sprite;

/// Spawns the car that the player chases in a pursuit mission, on the route of the mission's drawn position, shows
/// that position's brake zones and the chase bar, and removes the car at the end.
class DriverMissionAIController : public Component {
 public:
  static Ref<DriverMissionAIController> Instance() { return instance_; }

  static constexpr float kStretch = 10;  ///< seconds shown by the bar

  std::string carName = "New Traffic Cars/lexusrc";
  Ref<SceneObject> aiCar;  ///< The spawned car; owned.
  Ref<KVD_AICarController> aiCarController;
  Vec3 aiPos{};
  /// By pursuit position: the route, and the brake zones to show while it is driven.
  OrderedMap<Ref<SceneObject>, Ref<KVD_AIWaypointsContainer>> waypointContainer;
  OrderedMap<Ref<SceneObject>, Ref<SceneObject>> brakeZoneContainer;
  Ref<Slider> slider;
  Ref<Image> sliderColorObject;
  Asset<Sprite> sliderFailedImage, sliderCompletedImage;

  void LoadAI();
  void BrakeZoneControl();
  void SliderControl(float value, bool isFailed);
  void MissionClosed();

 protected:
  void OnWake() override;
  void OnDestroy() override;

 private:
  Ref<SceneObject> CurrentPosition() const;

  static inline Ref<DriverMissionAIController> instance_;
};

/// The pursuit mission's giver: the same stop-to-select zone, which also logs what stays in it.
class DriverPursuitMissionStartController : public DriverFindMissionStartController {
 public:
  void OnTriggerStay(Collider& other) override;
};

/// Shown when a pursuit mission is accepted: spawns the fleeing car.
class DriverPursuitMissionActiveController : public Component {
 public:
  Ref<DriverMissionAIController> aiController;

 protected:
  void OnEnable() override;
};

/// On the fleeing car: the stronger the player's engine, the faster the car and the closer the player must stay.
/// Ten seconds within the catch distance catch it (longer while it brakes for a zone); ten seconds more than
/// `failedDistance` behind lose it.
class DriverPursuitMissionAICarController : public Component {
 public:
  static constexpr float kStretch = 10;  ///< seconds

  Ref<KVD_AICarController> aiCarController;
  bool isTrigger = true;
  bool isCompleted = false;
  float currentDistance = 100;
  Ref<SceneObject> car;
  float failedTimer = 0;
  float completedTimer = 0;
  float failedDistance = 300;
  float completedDistance = 25;
  bool isFailedSlider = false;
  bool isCompletedSlider = false;
  float makEngineTorque = 200;
  /// By the player's engine torque, below which a row applies: {catch distance, fleeing car's top speed}.
  OrderedMap<int, std::vector<int>> aiCarCompletedDistance{
      {1600, {50, 120}}, {2100, {45, 150}}, {2600, {40, 150}}, {4000, {35, 150}}, {9000, {30, 150}}};
  float localCarEngineTorque = 0;

  void CompleteDistanceCalculator();
  void DistanceControl();
  void FailedMission();

 protected:
  void OnEnable() override;

 private:
  void OnLateUpdate() override;
  static void ShowStep(int step);
  Ref<DriverMissionAIController> Spawner() const;
};

/// The completion point of a pursuit mission, shown once the car is caught: a stop here ends the mission.
class DriverPursuitMissionCompletedController : public DriverMissionResettable {
 public:
  Ref<DriverMissionAIController> aiController;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
};

/// Marks a pursuit mission's chase object, under which the fleeing car is hunted down; it acts on nothing.
class DriverPursuitMissionEndController : public Component {};

/// The city's pursuit routes by number, for tools that walk the routes of a scene. The chase itself takes its route
/// from the spawner's table, keyed by the drawn position.
class DriverPursuitMissionAIContainer : public SingletonBehaviour<DriverPursuitMissionAIContainer> {
 public:
  OrderedMap<int, Ref<KVD_AIWaypointsContainer>> waypointContainer;
};

/// A trigger volume round the fleeing car that notes the first town car to touch it. Only the note is kept: the catch
/// rule alone shows the completion point.
class DriverPursuitCar : public Component {
 public:
  bool isTrigger = true;  ///< Cleared at the first touch.

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace zt
