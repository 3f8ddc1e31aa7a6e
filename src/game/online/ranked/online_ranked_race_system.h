#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/layers.h"
#include "game/core/singleton.h"
#include "game/online/ranked/online_ranked_race_map_info.h"
#include "game/online/ranked/online_ranked_race_player_info_controller.h"

namespace zt {

class Collider;
class KVD_AIWaypointsContainer;
class KVD_Camera;
class KVD_DashboardInputs;
class Text;

/// Scene references that the race's components share: the race camera and the active map's waypoint route.
class OnlineRankedRaceReferenceController : public SingletonBehaviour<OnlineRankedRaceReferenceController> {
 public:
  Ref<KVD_Camera> cam;
  Ref<KVD_AIWaypointsContainer> aiWaypointContainer;
  Ref<SceneObject> waitingCanvas;
  Ref<SceneObject> kvdCanvas;
  std::vector<float> distanceList;
  int layerMask = 0;   ///< The layer "Road" taken as a mask value (a developer check; nothing reads it).
  int layerMask1 = 0;  ///< That layer's mask.

  /// Appends the distance between each waypoint and the next to `distanceList`.
  void TestDistance();
  /// Fills `layerMask` and `layerMask1` from the layer "Road".
  void TestLayer();
  void StartRace() {}
};

/// Measures between two scene objects, for the race's developer display.
struct Vector3Extensions {
  /// Degrees: atan2 of the y and x parts of the vector from b to a, in a's own axes.
  static float GetAngle(const SceneObject& a, const SceneObject& b);
  /// Degrees between the vector from b to a and b's forward direction.
  static float GetVector3Angle(const SceneObject& a, const SceneObject& b);
  static float GetVector3Distance(const SceneObject& a, const SceneObject& b);
  /// b's position in a's own axes.
  static Vec3 GetInverseTransforPoint(const SceneObject& a, const SceneObject& b);
  /// The squared distance.
  static float GetDistanceMagnitude(const SceneObject& a, const SceneObject& b);
  /// The unit vector from b to a.
  static Vec3 GetDistanceNormalized(const SceneObject& a, const SceneObject& b);
};

/// The scene controller of "OnlineRankedRace", added over a ranked map scene: picks the map's starts, finish and
/// decorations by the active scene's name, runs the race clock (300 s from the race start, countdown included) and
/// the start time-out (60 s, not in the bot race), starts the race when the handshake says so, and opens the finish
/// once two different checkpoints have been passed.
class OnlineRankedRaceSystem : public SingletonBehaviour<OnlineRankedRaceSystem> {
 public:
  static constexpr int kRaceCarLayer = layer::kRaceCars;

  OrderedMap<std::string, OnlineRankedRaceMapInfo> mapInfo;  ///< By map scene name.
  Pose startPoint[2];
  Vec3 endPoint;
  Ref<SceneObject> endObject;
  Ref<Text> timerText;
  float timer = 300;      ///< Seconds of race left.
  float tempTimer = 300;  ///< The race's length.
  bool isRaceStart = false;
  bool isRaceFinish = false;  ///< The order is decided (set by the registry).
  bool finishTimerState = true;
  float finishTimer = 60;  ///< Seconds left for the race to start.
  std::vector<std::string> checkpointNameList;
  std::vector<Ref<Collider>> myCarCollider;
  std::vector<Ref<Collider>> otherCarCollider;
  bool isDatabase = true;  ///< The ranked-match count is still to be raised in this scene.
  std::string wrongWayPrefab;  ///< The template of the wrong-way detector that the own car carries.
  Ref<KVD_DashboardInputs> kvdDashboard;
  Ref<SceneObject> aiCar;          ///< The AI fallback car, once `StartAISystem` made it.
  OnlineRankedRacePlayerInfo aiCarInfo;  ///< Its record in the registry.
  Ref<SceneObject> car;            ///< A local copy of the current car (`InstantiateObject`).
  Ref<SceneObject> targetInstant;  ///< Where that copy goes.

  // The developer display: the two racers' cars and what `GetValues` measures between them.
  Ref<SceneObject> target1, target2;
  float angle = 0;
  float angleVector3 = 0;
  float distance = 0;
  Vec3 inverseTransformPoint;
  float distanceMagnitude = 0;
  Vec3 distanceNormalized;
  float distanceUpdate = 0;  ///< The forward part of the unit vector from the second racer's car to the first.

  /// The active map's record, or null on a scene that has none.
  const OnlineRankedRaceMapInfo* ActiveMap() const;
  /// Seconds since the race start.
  float Elapsed() const { return tempTimer - timer; }

  void RaceStart();
  void ColliderControl(bool mine, SceneObject& car);
  void CheckpointListControl(const std::string& checkpointName);
  void UpdateMyCarPosition();
  void RecoveryCar();
  void ChangeCamera(int index);
  /// Puts the minimap's icon and camera on the bot race's own car.
  void MinimapCamera();
  /// A local copy of the current car at `targetInstant`.
  void InstantiateObject();
  /// The AI fallback car at the second start, registered as "BotName" and chasing the finish.
  void StartAISystem();

  // Developer operations, reached from the developer console; they change nothing in the race.
  /// Pauses (true) or resumes the dispatch of realtime messages.
  void SetIsMessageQue(bool paused);
  void GetIsMessageQue() const;
  /// Logs the room's player count and names.
  void GetRelayPlayer() const;
  /// Fills the developer display from the two racers' cars, during the race.
  void GetValues();

 protected:
  void OnWake() override;
  void OnUpdate() override;

 private:
  void IgnoreCarCollisions();
  /// For tools that drive a window from its log: "[track] course: x z; x z; ...", the map's route in driving order.
  static void LogCourse(const OnlineRankedRaceMapInfo& map);
  const OnlineRankedRaceMapInfo* active_ = nullptr;
};

/// Puts every wheel collider of the car, the colliding parts of its chassis and every direct child of its direct
/// "Colliders" children on the race cars' layer, whose cars pass through each other.
void PutOnRaceCarLayer(SceneObject& car);

}  // namespace zt
