#pragma once

#include <map>

#include "engine/scene/component.h"

namespace zt {

class KVD_CarControllerV3;
class KVD_WheelCollider;
class Text;

enum class CarPointType { None, Drift, Speed, Fly };

/// The labels of the running points: one per kind, shown while its points run.
class CarPointUIController : public Component {
 public:
  static Ref<CarPointUIController> Instance();
  std::map<CarPointType, Ref<Text>> labels;

  void ShowPointOnUI(CarPointType type, int score);
  void RemoveUIFromDictionary(CarPointType type);
};

/// Points for a forward slide on the ground: they grow with the square of the slide's length.
class CarDriftPoint : public Component {
 public:
  Ref<KVD_CarControllerV3> kvdCar;
  Ref<KVD_WheelCollider> kvdWheel;
  bool dragSystem = true;
  bool isDriftPause = false;
  float driftValue = 0;
  float driftSum = 0;
  int driftCurrentValue = 0;
  int driftCurrentTempValue = 0;
  float driftTimer = 0;
  float driftValueFlag = 0.1f;
  float velocityMagnitudeFlag = 10;  ///< m/s.
  float carSpeedFlag = 10;           ///< km/h.
  float driftTimeFlag = 0.01f;
  float driftValueMultiple = 0.015f;
  float driftTimerMultiple = 0.015f;
  float driftPercentMultiple = 1350;
  float groundRayDistance = 1;
  bool isEndedDrift = true;

  void SetReferences(KVD_CarControllerV3& car);

 private:
  void OnFixedUpdate() override;
  bool CarControl() const;
  bool DriftControl() const;
};

/// Points for driving above 100 km/h.
class CarSpeedPoint : public Component {
 public:
  Ref<KVD_CarControllerV3> kvdCar;
  bool speedSystem = true;
  bool uiControl = false;
  float minSpeed = 100;
  float score = 0;

 private:
  void OnUpdate() override;
};

/// Points for a flight of more than a second.
class CarFlyPoint : public Component {
 public:
  Ref<KVD_CarControllerV3> kvdCar;
  bool flySystem = true;
  bool uiControl = false;
  float score = 0;
  float scoreMultiply = 20;
  float groundRayDistance = 1.5f;
  float timer = 0;

 private:
  void OnUpdate() override;
};

}  // namespace zt
