#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/physics/physics.h"
#include "engine/scene/component.h"

namespace zt {

class CameraColorGrading;
class Material;
class MeshRenderer;
class SceneObject;
class Texture;

/// Gives its mesh its materials only while it is shown, so that a hidden workshop holds none of them.
class WorkShopMaterial : public Component {
 public:
  Ref<MeshRenderer> mesh;
  std::vector<std::string> materialName;
  std::string materialPath;
  std::vector<Asset<zt::Material>> materials;

  /// True gives the mesh its materials, false takes them away.
  void Material(bool state);

 protected:
  void OnWake() override;
  void OnEnable() override { Material(true); }
  void OnDisable() override { Material(false); }
};

/// Picks the workshop floor's material by the graphics quality when the floor is shown.
class WorkShopPlaneMaterial : public Component {
 public:
  static constexpr const char* defaultPath = "AtolyeZemin_Low";
  Ref<SceneObject> planeObject;
  Ref<MeshRenderer> mesh;
  std::string lowMaterialPath, highMaterialPath;
  int qualityLevel = 0;

  void ChangeMaterial();

 protected:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
};

/// Keeps an object on the ground straight below this one, in the main menu only.
class RayCastFollower : public Component {
 public:
  Ref<SceneObject> Following;
  Vec3 RayDirection{0, -20, 0};
  Vec3 Offset{0, 0.2f, 0};
  bool rotationX = false, rotationY = true, rotationZ = false;
  Vec3 defaultRotation{};
  /// The followed object goes its own way in the world and is destroyed with this one.
  bool isTrollCars = false;
  std::optional<RaycastHit> hit;
  Vec3 gizmosSize{0.1f};

 protected:
  void OnStart() override;
  void OnEnable() override;
  void OnUpdate() override;
  void OnDestroy() override;
};

/// Gives the colour grading on its object the workshop's own look when it is shown: the day table. The night table
/// waits for a scene that asks for it.
class ColorGradingController : public Component {
 public:
  Asset<Texture> LookUp_CityDay;
  Asset<Texture> LookUp_CityNight;
  Ref<CameraColorGrading> m_ColorGrading;

 protected:
  void OnEnable() override;
};

}  // namespace zt
