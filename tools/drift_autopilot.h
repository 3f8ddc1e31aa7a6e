#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/input/keys.h"
#include "tools/level_autopilot.h"

namespace zt {

class DriverDriftMissionSystem;
class SceneObject;

/// Plays the city's drift missions through the driving keys alone. While none runs it drives to the nearest drift
/// start on offer and stands in it; once one runs it slides in circles round the middle of the course until the
/// points are in, then drives through the finish.
class DriftDriver {
 public:
  DriftDriver(DriverDriftMissionSystem& drift, KVD_CarControllerV3& car, TrafficSystem& lanes);

  /// One frame; true once the question of a drift stands open (when none ran at the start), or once the running one
  /// has ended.
  bool Step();
  std::string Failure() const { return failure_; }
  void Release();
  std::string Describe() const;

 private:
  /// The start zone on offer nearest the car, or none.
  Ref<SceneObject> NearestStart() const;
  void ToStart();
  void Slide();
  /// Steers at `point` by the keys, holding about `kmh`; true once within `reach` metres of it.
  void Head(Vec3 point, float kmh, bool handbrake);
  void Press(Key key, bool held);

  Ref<DriverDriftMissionSystem> drift_;
  Ref<KVD_CarControllerV3> car_;
  LevelAutopilot pilot_;
  bool wasRunning_ = false;
  Ref<SceneObject> start_;
  std::array<bool, static_cast<int>(Key::Count)> held_{};
  bool tugging_ = false;
  float tugged_ = 0;  ///< Seconds into the tug of the handbrake.
  std::string failure_;
  std::string doing_ = "waiting for a drift start";
};

}  // namespace zt
