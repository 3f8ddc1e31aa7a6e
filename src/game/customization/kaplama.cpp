/*
 * Edits coating presets, stored per car and then per texture name, and shows them on the player's
 * car. GetCurrentCar must find a car first, because SetValues does nothing without its material. A
 * preset then travels from the table through the tool's fields to the material, and saving copies
 * the fields back into the same table entry. A separate component highlights the chosen element of
 * a list.
 */
#include "game/customization/kaplama.h"

#include "engine/base/log.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/customization/car_customization.h"
#include "game/data/database.h"
#include "game/data/game_configs.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"

namespace zt {

CarKaplamaInfos* CarKaplamaInfos::Instance() {
  static Asset<CarKaplamaInfos> table;
  // A missing resource is not remembered as missing: the table stays null and the next call looks
  // for it again.
  if (!table && Resources::Exists<CarKaplamaInfos>(kPath)) table = Resources::Load<CarKaplamaInfos>(kPath);
  return table.get();
}

void CarKaplamaInfos::GetAllCarsFromCarInfoList() {
  // try_emplace leaves an existing car's presets untouched, so this can be run again after cars
  // are added to the catalogue.
  for (const std::string& car : GameConfigs::Cars) infos.try_emplace(car);
}

void CarKaplamaInfos::SetCurrentKaplamaForAllCars() {
  if (!wantedTexture) {
    Log::Error("Texture is null");
    return;
  }
  kapInfo.textureName = wantedTexture->Name();
  // Only cars that already have an entry are reached, so GetAllCarsFromCarInfoList has to run
  // first for a new car to get the preset.
  for (auto& [car, presets] : infos) presets[kapInfo.textureName] = kapInfo.Copy();
}

void KaplamaEkleme::GetCurrentCar() {
  Ref<KVD_SceneManager> manager = KVD_SceneManager::Instance();
  Ref<KVD_CarControllerV3> player = manager ? manager->activePlayerVehicle : nullptr;
  Ref<CarCustomization> car = player ? player->Object().Get<CarCustomization>() : nullptr;
  // Leaving here keeps the material and values of the last car that was read.
  if (!car || !car->carBodyColor) return;
  materialObj = car->carBodyColor->Object();
  material = car->carBodyColor->OwnMaterial(0);
  color = material->GetColor("_Color");
  tiling = material->GetTextureScale("_MainTex");
  offSet = material->GetTextureOffset("_MainTex");
}

void KaplamaEkleme::SetValues() {
  if (!material) return;
  material->SetTexture("_MainTex", texture);
  material->SetColor("_Color", color);
  // The offset stays the material's own.
  material->SetTextureScale("_MainTex", tiling);
}

KaplamaInfo* KaplamaEkleme::CurrentPreset() {
  if (!texture) {
    Log::Error("Texture is null");
    return nullptr;
  }
  CarKaplamaInfos* table = CarKaplamaInfos::Instance();
  // The empty iterator only gives both branches one type; the null check on the table below runs
  // first, so it is never compared.
  const auto car = table ? table->infos.find(Database::Instance().CurrentCar()) : CarKaplamaInfoDict::iterator{};
  if (!table || car == table->infos.end()) {
    Log::Error("Bu araba için veri yok");
    return nullptr;
  }
  const auto preset = car->second.find(texture->Name());
  if (preset == car->second.end()) {
    Log::Error("Bu araba için bu texture bilgileri yok");
    return nullptr;
  }
  // Points into the table itself, so a write through it changes the shared preset. It stays valid
  // until that entry is erased.
  return &preset->second;
}

void KaplamaEkleme::SetValueFromSCObj() {
  const KaplamaInfo* preset = CurrentPreset();
  if (!preset) return;
  color = preset->color;
  tiling = preset->tiling;
  SetValues();
}

void KaplamaEkleme::SaveThisValuesForThisCar() {
  KaplamaInfo* preset = CurrentPreset();
  if (!preset) return;
  // Starting from a copy keeps the fields this tool does not edit, metalic and smoothnes.
  KaplamaInfo saved = preset->Copy();
  saved.textureName = texture->Name();
  saved.color = color;
  saved.tiling = tiling;
  saved.offset = offSet;
  *preset = saved;
}

void ChangeUIElementColor::Mark(SceneObject& element, bool selected) const {
  if (Ref<Text> text = element.GetInChildren<Text>(Inactive::Include)) {
    text->color = selected ? SelectedColor : NotSelectedColor;
  }
  const std::vector<Ref<SceneObject>> children = element.Children();
  // The second child is the marker; an element with fewer than two children only changes its text
  // colour.
  if (children.size() > 1 && children[1]) children[1]->SetActive(selected);
}

void ChangeUIElementColor::ClickedObject(Ref<SceneObject> element) {
  if (!element) return;
  Log::Error("Clicked on {}", element->Name());
  // Clearing the whole list first means the old choice need not be remembered, and the clicked
  // element is marked last so that it stays lit.
  for (const Ref<SceneObject>& other : UIElements) {
    if (other) Mark(*other, false);
  }
  Mark(*element, true);
}

}  // namespace zt
