#pragma once

#include <optional>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace zt {

class SceneObject;
class TrafficCar;

/// A place on a lane or a connector where a car can be held. Traffic lights block the first point of a connector.
struct TrafficPoint {
  Vec3 position{};
  int reservationId = 0;  ///< 0 is free; a car never drives past a point reserved under another id.
  Ref<TrafficCar> reservedBy{};
};

/// What a connector does, seen by the driver who enters it.
enum class TurnKind { Straight, Left, Right, UTurn };

/// A link through a junction from the end of one lane to the start of another.
struct TrafficConnector {
  int toLane = -1;
  TurnKind turn = TurnKind::Straight;
  std::vector<TrafficPoint> points;  ///< From the stop line of the lane to the start of `toLane`.
  bool reservedByLight = false;
  float remainingGreenTime = -1;  ///< Seconds; -1 is none.

  // Filled by `TrafficSystem::Prepare`.
  std::vector<float> distances;                ///< Metres from the first point to each point.
  std::vector<std::pair<int, int>> conflicts;  ///< (lane, connector) of the links whose paths cross this one.
  std::vector<Ref<TrafficCar>> occupants;      ///< The cars on it now.

  float Length() const { return distances.empty() ? 0 : distances.back(); }
};

/// One lane of one carriageway, in the direction of travel. Lane numbers grow leftward from 0 at the kerb.
struct TrafficLane {
  std::vector<TrafficPoint> points;
  std::vector<TrafficConnector> connectors;
  float speedLimit = 50;  ///< km/h.
  int road = -1;          ///< The road of the city's network that carries it.
  int laneNumber = 0;
  int laneCount = 1;  ///< Lanes of its carriageway.

  std::vector<float> distances;  ///< Filled by `TrafficSystem::Prepare`.
  float Length() const { return distances.empty() ? 0 : distances.back(); }
};

/// Where something stands along a lane.
struct LanePosition {
  int lane = -1;
  float distance = 0;  ///< Metres from the lane's first point.
  Vec3 position{};
  Vec3 direction = kForward;
};

/// A stretch of road that traffic keeps off: a strip of ground from `from` to `to`, `halfWidth` metres either side of
/// the line between them. No car is placed on it, and none takes a lane or a link through a junction that passes over
/// it, or one from which every way leads onto it.
struct TrafficClosure {
  Vec3 from{};
  Vec3 to{};
  float halfWidth = 4;  ///< Metres.
};

/// The lane table of a city and the cars that drive it. One per city scene.
class TrafficSystem : public Component {
 public:
  /// The system enabled last, or empty.
  static Ref<TrafficSystem> Instance();

  std::vector<TrafficLane> lanes;
  /// Objects that traffic stops behind and never drives into: the player's car, walkers on crossings.
  std::vector<Ref<SceneObject>> obstacles;
  /// Those of the obstacles that stand for good, a parked car or a trailer set down: a car held behind one for a
  /// while goes round it where the lane beside is free.
  std::vector<Ref<SceneObject>> standing;
  /// A stand-in `metres` behind a car that stands for a while, so that the traffic queueing behind it waits beyond
  /// the chase camera, which passes through cars and would show the inside of the car behind.
  void HoldQueueBehind(SceneObject& car, float metres);

  /// Has the cars within `radius` metres taken away, as a car appears there that would land on them.
  void ClearAround(Vec3 position, float radius);

  /// Measures the lanes and finds the links that cross. Call once the table is filled.
  void Prepare();

  /// Throws for indices that name nothing.
  TrafficPoint& Point(int lane, int connector, int point);
  TrafficConnector& Connector(int lane, int connector) { return lanes.at(lane).connectors.at(connector); }

  /// The closest point of any lane within `maxDistance`, or nothing.
  std::optional<LanePosition> NearestLane(Vec3 position, float maxDistance = kInfinity) const;
  /// Clamps the distance to the lane.
  LanePosition OnLane(int lane, float distance) const;

  /// Whether a car may enter the connector now: no light holds it, nothing crosses its path, and its exit has room.
  bool MayEnter(const TrafficCar& car, int lane, int connector) const;
  /// The free metres at the start of a lane before its last car.
  float FreeSpaceAtStart(int lane, const TrafficCar* except = nullptr) const;

  const std::vector<Ref<TrafficCar>>& Cars() const { return cars_; }

  /// Keeps traffic off a stretch of road until `Reopen` is called with the id returned, which is never 0.
  int Close(const TrafficClosure& closure);
  void Reopen(int id);
  /// Whether the lane, or the link (`connector` >= 0), passes over a closed stretch.
  bool IsClosed(int lane, int connector = -1) const;
  /// Whether a car on the lane can keep off every closed stretch: its lane is open and some way on from it stays open.
  bool KeepsClear(int lane) const;
  /// Whether a car at the end of the lane may take the link and still keep clear.
  bool KeepsClear(int lane, int connector) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class TrafficCar;

  void FindConflicts();
  /// Marks the lanes and links that pass over a closed stretch, and the lanes from which every way leads onto one.
  void MarkClosures();

  std::vector<Ref<TrafficCar>> cars_;
  std::vector<std::pair<int, TrafficClosure>> closures_;
  int lastClosure_ = 0;
  std::vector<bool> closedLanes_;
  std::vector<std::vector<bool>> closedLinks_;
  std::vector<bool> trappedLanes_;  ///< Closed, or every link leads onto a closed link or a trapped lane.
};

/// Where a polyline is at a distance along it, given its running distances.
Vec3 PointAlong(const std::vector<TrafficPoint>& points, const std::vector<float>& distances, float distance);

}  // namespace zt
