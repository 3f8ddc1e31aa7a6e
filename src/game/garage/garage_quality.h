#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/core/singleton.h"
#include "game/garage/car_platform_type.h"

namespace zt {

class Renderer;
class Template;

/// The showroom by the graphics quality: a moving backdrop above the lowest level, still pictures at it, and a floor
/// material of the level. Follows a changed quality option at once.
class GarageAllCarsManager : public Component {
 public:
  Ref<SceneObject> videoObject;
  std::vector<Ref<SceneObject>> spriteObject;
  Ref<Renderer> allCarsPlane;
  std::string lowMaterialPath;
  std::string normalMaterialPath;
  std::string highMaterialPath;
  int quality = 0;

  void Quality();
  void QualityModeObject(bool isLow);
  void QualityPlaneMaterial();

 protected:
  void OnWake() override;
  void OnDestroy() override;
};

/// Puts "Materials/Garage/<MaterialName>" on its own mesh each time it is enabled.
class GarageMaterialLoader : public Component {
 public:
  std::string MaterialName;

 protected:
  void OnEnable() override;
};

/// Follows the garage's spawns: which car is shown, and the start button only for the player's current car.
class GarageMaterialManager : public SingletonBehaviour<GarageMaterialManager> {
 public:
  Ref<SceneObject> car;
  std::string carName;
  int currentIndex = 0;
  Ref<SceneObject> garageStartClickButton;
  CarPlatformType carPlatform = CarPlatformType::Garage;

  void CarSpawned();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

/// On the workshop's neon panel: closing it takes away a neon that was only being tried, so the car shows what its
/// record holds.
class GarageNeonCont : public Component {
 protected:
  void OnDisable() override;
};

/// A developer's stand for looking at the car models one after the other: space shows the next, and space again
/// takes it away. After the last car it begins again with the first.
class Spawns : public Component {
 public:
  std::vector<Asset<Template>> cars;  ///< The catalogue's templates, in catalogue order.
  int index = 0;
  Ref<SceneObject> shown;

  /// Takes away the car shown, or shows the next one.
  void Next();

 protected:
  void OnStart() override;
  void OnUpdate() override;
};

/// Marks the garage's root; it does nothing of its own.
class Garage : public Component {};

}  // namespace zt
