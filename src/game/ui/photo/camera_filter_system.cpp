/*
 * Applies a look-up-texture colour filter to registered cameras and runs the panel that picks it.
 * The panel's handlers gather a name and an intensity, and SetFilterInfoForThisMap keeps them as
 * this scene's choice. UpdateMaterial then loads the texture, sets the material and turns the
 * cameras' grading on or off. Closing the panel writes the choice to the database under the map's
 * name.
 */
#include "game/ui/photo/camera_filter_system.h"

#include "engine/base/ordered_map.h"
#include "engine/render/material.h"
#include "engine/render/shader_effect.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/dropdown.h"
#include "engine/widgets/slider.h"
#include "game/core/language_handler.h"
#include "game/core/resource_handler.h"
#include "game/data/database.h"
#include "game/ui/filter_info.h"
#include "game/vehicle/camera_color_grading.h"

namespace zt {
namespace {

constexpr const char* kNoFilter = "No Filter";

}  // namespace

void CameraFilterSystem::OnWake() {
  SingletonBehaviour::OnWake();
  // A duplicate leaves before it reads the map or makes a material of its own.
  if (IsDuplicate()) return;
  currMap = Scenes::Active().Name();
  colorGradingMaterial = MakeAsset<Material>(ShaderEffect::Find("Quillon/LUTColorGrading"));
}

void CameraFilterSystem::AddToCameras(SceneObject& cameraObject) {
  const Ref<SceneObject> object(cameraObject);
  // Registering the same camera again changes nothing.
  if (std::find(cameras_.begin(), cameras_.end(), object) != cameras_.end()) return;
  cameras_.push_back(object);
  Ref<CameraColorGrading> grading = cameraObject.GetOrAdd<CameraColorGrading>();
  if (std::find(gradings_.begin(), gradings_.end(), grading) == gradings_.end()) gradings_.push_back(grading);
  // Brings a camera that registers late to the same on or off state as the others.
  UpdateMaterial();
}

FilterInfo CameraFilterSystem::FilterInfoForThisMap() const {
  if (chosen_) return *chosen_;
  const auto stored = Database::Instance().CameraFilterInfo();
  // A stored entry with an empty name counts as no entry and falls through to "No Filter" at 0.
  if (auto found = stored.find(currMap); found != stored.end() && !found->second.filterName.empty()) {
    return found->second;
  }
  return {kNoFilter, 0};
}

void CameraFilterSystem::SetFilterInfoForThisMap(FilterInfo info) {
  chosen_ = std::move(info);
  UpdateMaterial();
}

void CameraFilterSystem::EnableAll(bool enabled) {
  for (const Ref<SceneObject>& camera : cameras_) {
    // A reference can be empty by now, as cameras stay in the list once added.
    if (!camera) continue;
    if (Ref<CameraColorGrading> grading = camera->Get<CameraColorGrading>()) grading->SetEnabled(enabled);
  }
}

void CameraFilterSystem::UpdateMaterial() {
  const FilterInfo info = FilterInfoForThisMap();
  Asset<Texture> table;
  if (!info.filterName.empty() && info.filterName != kNoFilter) {
    table = ResourceHandler::Get<Texture>(RT::FilterTexture, info.filterName);
  }
  // Any one of these switches the grading off: "Ocean" at intensity 0 draws the plain picture just
  // as "No Filter" does.
  if (info.intensity == 0 || !table || !colorGradingMaterial) {
    EnableAll(false);
    return;
  }
  EnableAll(true);
  colorGradingMaterial->SetFloat("_Contribution", info.intensity);
  colorGradingMaterial->SetTexture("_LUT", table);
  // Dropping the pending check first means that a dragged slider leaves one check, a second after
  // its last change, and not one per step.
  CancelCalls("CheckMaterial");
  CallAfter("CheckMaterial", 1, [this] { CheckMaterial(); });
}

// A second look after the settings are made: a material with a contribution but no table would
// have nothing to grade by, so the cameras go back to the plain picture.
void CameraFilterSystem::CheckMaterial() {
  if (colorGradingMaterial && colorGradingMaterial->GetFloat("_Contribution") != 0 &&
      !colorGradingMaterial->GetTexture("_LUT")) {
    EnableAll(false);
  }
}

void CameraFilterSystem::SaveTheseSettings() {
  Database& database = Database::Instance();
  // The whole table is read, one entry replaced and the table stored back, so the choices for
  // other maps survive.
  auto stored = database.CameraFilterInfo();
  stored[currMap] = chosen_.value_or(FilterInfo{});
  database.SetCameraFilterInfo(stored);
  database.Save(true);
}

// The dropdown's value is an index into this list, so its order must match the options. Both lists
// begin with "No Filter", which makes index 0 valid on every map. They are static, so the returned
// reference stays good.
const std::vector<std::string>& FilterSelectionSystem::FilterNames(const std::string& map) {
  static const std::vector<std::string> names = {kNoFilter, "Ocean", "Living In Color", "Cold Pop", "Lo-Fi", "Sunset"};
  static const std::vector<std::string> none = {kNoFilter};
  return map == "0-ASIL MENU" || map == "ocean_city_dusk" || map == "BigCityMeshCombine" ? names : none;
}

void FilterSelectionSystem::OnStart() {
  Ref<CameraFilterSystem> filters = CameraFilterSystem::Instance();
  if (!filters || !filterDropdown || !intensitySlider) return;
  filterDropdown->ClearOptions();
  // The list shows the names in the player's language; the choice is kept by its English name.
  std::vector<std::string> shown;
  for (const std::string& name : FilterNames(filters->currMap)) shown.push_back(LanguageHandler::GetString(name));
  filterDropdown->AddOptions(shown);
  const FilterInfo info = filters->FilterInfoForThisMap();
  const auto& names = FilterNames(filters->currMap);
  // Only a choice made in this scene can come back without a name, since the lookup replaces a
  // stored empty one.
  if (info.filterName.empty()) {
    intensitySlider->SetValue(0);
    currTextureName = names.at(filterDropdown->Value());
    intensitySlider->onValueChanged.Raise(intensitySlider->Value());
    return;
  }
  const auto found = std::find(names.begin(), names.end(), info.filterName);
  // On a map with the full list, "Sunset" selects 5. A name that the map does not offer selects 0,
  // which is "No Filter".
  filterDropdown->SetValue(found == names.end() ? 0 : static_cast<int>(found - names.begin()));
  intensitySlider->SetValue(info.intensity);
}

void FilterSelectionSystem::OnFilterDropdownChanged() {
  Ref<CameraFilterSystem> filters = CameraFilterSystem::Instance();
  if (!filters || !filterDropdown || !intensitySlider) return;
  // The first choice in this panel shows the filter at full strength.
  if (currTextureName.empty()) intensitySlider->SetValueWithoutNotify(1);
  currTextureName = FilterNames(filters->currMap).at(filterDropdown->Value());
  UpdateMaterialAndTex();
  // Raised by hand so that the slider's listeners also learn of a strength that was set above
  // without notice.
  intensitySlider->onValueChanged.Raise(intensitySlider->Value());
}

void FilterSelectionSystem::OnIntensitySliderChanged() {
  if (intensitySlider) currIntensity = intensitySlider->Value();
  UpdateMaterialAndTex();
}

void FilterSelectionSystem::UpdateMaterialAndTex() {
  if (Ref<CameraFilterSystem> filters = CameraFilterSystem::Instance()) {
    // Name and strength travel together, so each handler updates its own field before it calls
    // this.
    filters->SetFilterInfoForThisMap({currTextureName, currIntensity});
  }
}

void FilterSelectionSystem::OnDisable() {
  if (Ref<CameraFilterSystem> filters = CameraFilterSystem::Instance()) filters->SaveTheseSettings();
}

}  // namespace zt
