#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace zt {

class Material;
class MeshRenderer;
class Renderer;
class SceneObject;

/// Gives the ocean city's roads the material of the graphics quality.
class LODMaterial : public Component {
 public:
  std::vector<Ref<SceneObject>> roads, planes;
  std::string lowRoadMaterial, mediumRoadMaterial, highRoadMaterial, ultraRoadMaterial;
  std::string lowOtherPlaneMaterial, highOtherPlaneMaterial;
  int qualityLevel = 5;
  Asset<Material> roadMat, planeMat;

  void MaterialControl();

 protected:
  void OnWake() override;
  void OnEnable() override { MaterialControl(); }
  void OnStart() override;
  void OnDestroy() override;
};

/// The roads of other maps: a cheap material at quality 0.
class CountryCityRoadMaterialLoader : public Component {
 public:
  Asset<Material> lowMaterial, mat;
  std::vector<Ref<MeshRenderer>> roads;

  void MaterialControl();

 protected:
  void OnStart() override;
  void OnDestroy() override;
};

/// A menu floor whose material follows the quality.
class LODMaterialInMenu : public Component {
 public:
  std::string lowMaterialPath, mediumMaterialPath, highMaterialPath;
  Ref<MeshRenderer> mesh;
  int qualityLevel = 0;
  Asset<Material> mat;

  void LoadMaterial();
  void QualityChanged();

 protected:
  void OnWake() override;
  void OnEnable() override { LoadMaterial(); }
  void OnDisable() override;
  void OnDestroy() override;
};

/// Scrolls a material's texture.
class PanMaterial : public Component {
 public:
  Vec2 Pan{0.1f, 0};  ///< Texture units a second.
  Ref<Renderer> renderer;
  Vec2 uvOffset{};

  void SetRenderer();

 protected:
  void OnStart() override { SetRenderer(); }

 private:
  void OnLateUpdate() override;
};

}  // namespace zt
