#pragma once

#include <vector>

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

/// The parking sensor on a trigger volume round the player's car: it beeps faster as the front, or the rear when
/// reversing, comes near whatever stands in the volume.
class SensorScript : public Component {
 public:
  Ref<Collider> myCol;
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
  Ref<Collider> col;  ///< The obstacle last touched.
  bool colliding = false;
  /// The level that sounds now, or -1.
  int Playing() const { return playing_; }

 protected:
  void OnStart() override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  void OnUpdate() override;
  int playing_ = -1;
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
