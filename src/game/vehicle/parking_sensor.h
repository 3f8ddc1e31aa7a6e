#pragma once

#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace zt {

class AudioSource;
class Collider;
class Text;
class KVD_CarControllerV3;

/// One beep of the parking sensor: it sounds while the obstacle's distance over the maximum is below `rate`.
struct SensorLevel {
  Ref<AudioSource> AS;  ///< Its beep loop.
  float rate = 1;
};

/// The parking sensor of the player's car: it beeps faster as the front, or the rear when reversing, comes near
/// whatever solid stands in the box round the car. It looks for obstacles with a query ten times a second rather
/// than with a trigger of its own, so that traffic, triggers and rules see the car as they would without it.
class SensorScript : public Component {
 public:
  Vec3 reach{1.2f, 0.5f, 3.5f};  ///< Half extents of the box searched, metres, in the sensor's axes.
  float queryInterval = 0.1f;    ///< s between searches.
  Ref<Collider> carCollider;
  Ref<Collider> FrontCollider;
  Ref<Collider> BackCollider;
  bool IsReversing = false;
  std::vector<SensorLevel> levels;  ///< Nearest first.
  float distance = 2;               ///< Metres from the car to the obstacle.
  float maxdistance = 1;            ///< Metres that the rates are shares of.
  Vec3 point{};
  Vec3 collidePoint{};
  bool mute = false;
  Ref<Collider> col;       ///< The obstacle found last.
  bool colliding = false;  ///< The last search found it.
  /// The level that sounds now, or -1.
  int Playing() const { return playing_; }

 protected:
  void OnStart() override;

 private:
  void OnUpdate() override;
  void Search();
  int playing_ = -1;
  float sinceSearch_ = kInfinity;
};

/// Links the sensor to the car's front and rear colliders once the car has them.
class SensorConnectorForKVD : public Component {
 public:
  Ref<KVD_CarControllerV3> kvd;
  bool OK = false;

 private:
  void OnUpdate() override;
};

/// The sensor's on/off switch; the choice is the player's and is kept.
class SensorLock : public Component {
 public:
  Ref<Text> sensorText;  ///< "ON" or "OFF".

  void Up();
  void Switch();

 protected:
  void OnEnable() override { Up(); }
};

}  // namespace zt
