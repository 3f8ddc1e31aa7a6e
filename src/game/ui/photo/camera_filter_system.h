#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/core/singleton.h"
#include "game/ui/filter_info.h"

namespace zt {

class CameraColorGrading;
class Dropdown;
class Material;
class SceneObject;
class Slider;

/// The scene's colour filter: a look-up texture through which every registered camera draws, blended with the plain
/// picture by an intensity. Each map keeps its own choice.
class CameraFilterSystem : public SingletonBehaviour<CameraFilterSystem> {
 public:
  Asset<Material> colorGradingMaterial;
  std::string currMap;

  void AddToCameras(SceneObject& cameraObject);
  /// The choice made in this scene, else the one stored for the map, else none.
  FilterInfo FilterInfoForThisMap() const;
  void SetFilterInfoForThisMap(FilterInfo info);
  void UpdateMaterial();
  void CheckMaterial();
  void SaveTheseSettings();
  int CameraCount() const { return static_cast<int>(cameras_.size()); }

 protected:
  void OnWake() override;

 private:
  void EnableAll(bool enabled);

  std::vector<Ref<SceneObject>> cameras_;
  std::vector<Ref<CameraColorGrading>> gradings_;
  std::optional<FilterInfo> chosen_;
};

/// The filter panel: a list of the map's filters and an intensity slider. The choice applies at once and is stored
/// when the panel closes.
class FilterSelectionSystem : public Component {
 public:
  Ref<Dropdown> filterDropdown;
  Ref<Slider> intensitySlider;
  std::string currTextureName;
  float currIntensity = 0;

  /// The filters each map offers, in the list's order.
  static const std::vector<std::string>& FilterNames(const std::string& map);

  void OnFilterDropdownChanged();
  void OnIntensitySliderChanged();
  void UpdateMaterialAndTex();

 protected:
  void OnStart() override;
  void OnDisable() override;
};

}  // namespace zt
