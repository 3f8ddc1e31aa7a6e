#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"
#include "game/core/singleton.h"

namespace zt {

class KVD_CarControllerV3;
class KVD_WheelCollider;
class Routine;
class SceneObject;
class Text;

enum class CarPointType { None, Drift, Speed, Fly };

/// How a kind of points introduces itself on its label.
struct CarPointReference {
  std::string pointImage;  ///< An icon glyph.
  std::string pointText;   ///< The description under the score, a key of the language table.
};

/// One label of the pool: an icon, the running score and what it is for. Removed, a copy of the score floats away
/// and fades before the label is free again.
class CarPointUI : public Component {
 public:
  bool isUsing = false;
  CarPointType pointType = CarPointType::None;
  Ref<Text> scoreText;
  Ref<Text> scoreAnimText;  ///< The floating copy of the score.
  Ref<Text> pointImage;
  Ref<Text> pointDescriptionText;
  Vec3 animPosition{0, -60, 0};  ///< How far the copy floats, subtracted from where it starts.
  float speed = 1;
  bool isAnim = false;

  void SetUI(CarPointType type, int score, const CarPointReference& look);
  /// Floats the label away, then frees it; the controller is told when it is gone.
  void StartRemoval();

 protected:
  void OnDisable() override;

 private:
  Routine Removal();
  void Finish();
};

/// Up to as many labels as its pool holds, one per kind of points; the newest is first and largest.
class CarPointUIController : public SingletonBehaviour<CarPointUIController> {
 public:
  std::vector<Ref<CarPointUI>> carPointUIList;
  std::map<CarPointType, Ref<CarPointUI>> usagePointUI;
  std::map<CarPointType, CarPointReference> carpPointTypeImage;
  Ref<SceneObject> uiParent;

  void ShowPointOnUI(CarPointType type, int score);
  void RemoveUIFromDictionary(CarPointType type);
  void AddNewUI(CarPointType type);
  /// The parent's first label at full size, the second at three quarters.
  void UpdateScaleUI();
  /// Called by a label at the end of its removal.
  void Removed(CarPointUI& label);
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
  float driftValueFlag = 0.05f;
  float velocityMagnitudeFlag = 10;  ///< m/s.
  float carSpeedFlag = 10;           ///< km/h.
  float driftTimeFlag = 0.01f;
  float driftValueMultiple = 0.015f;
  float driftTimerMultiple = 0.015f;
  float driftPercentMultiple = 1350;
  float groundRayDistance = 1;
  Vec3 offsetRaycast{};  ///< Where the ground ray starts, from the car's position.
  float direction = 1;   ///< Along the car's down when 1.
  bool isEndedDrift = true;

  void SetReferences(KVD_CarControllerV3& car);
  /// Follows another car: scoring stops, takes the car and its wheel again, and starts again.
  void UpdateReferences(KVD_CarControllerV3& car);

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
  float minSpeed = 100;  ///< km/h; exactly this earns nothing.
  float score = 0;

  void SetReferences(KVD_CarControllerV3& car);
  /// Follows another car.
  void UpdateRefences(KVD_CarControllerV3& car);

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
  Vec3 offsetRaycast{0, -0.2f, 0};  ///< Where the ground ray starts, from the car's position.
  float direction = 1;
  /// The ground ray goes along `directionPoint`, the world's down, when set; else along the car's own down.
  bool carReference = true;
  Vec3 directionPoint = kDown;
  float timer = 0;

  void SetReferences(KVD_CarControllerV3& car);
  /// Follows another car.
  void UpdateRefences(KVD_CarControllerV3& car);
  /// No ground within reach below the car, or only ground tagged as something.
  bool IsFly() const;

 private:
  void OnUpdate() override;
};

/// The scene's own object of one kind of points: it puts the scoring on itself at the player's first car, and hands
/// it every later one.
template <class Self>
class CarPointReferenceBase : public SingletonBehaviour<Self> {
 public:
  bool isInit = false;

  virtual void CarSpawned(KVD_CarControllerV3& car) = 0;
  /// The car valet swapped the own car of the online city: the points follow the new one.
  void ChangedCar();

 protected:
  void OnWake() override;
  void OnDestroy() override;
};

class CarDriftPointReference : public CarPointReferenceBase<CarDriftPointReference> {
 public:
  Ref<CarDriftPoint> carDriftPoint;

  void CarSpawned(KVD_CarControllerV3& car) override;
  void AddDriftPointOnCar(KVD_CarControllerV3& car);
  /// A drift mission scores by its own rules: these points stop and their label goes.
  void StopDriftPoint();
  void StartDriftPoint();
};

class CarSpeedPointReference : public CarPointReferenceBase<CarSpeedPointReference> {
 public:
  Ref<CarSpeedPoint> carSpeedPoint;

  void CarSpawned(KVD_CarControllerV3& car) override;
  void AddSpeedPointOnCar(KVD_CarControllerV3& car);
};

class CarFlyPointReference : public CarPointReferenceBase<CarFlyPointReference> {
 public:
  Ref<CarFlyPoint> carFlyPoint;

  void CarSpawned(KVD_CarControllerV3& car) override;
  /// Puts the fly points on the scene's object; the name is the one its speed sibling has.
  void AddSpeedPointOnCar(KVD_CarControllerV3& car);
};

}  // namespace zt
