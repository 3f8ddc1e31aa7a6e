#include "game/customization/decals/car_decal_handler.h"

#include "engine/base/color.h"
#include "engine/base/log.h"
#include "engine/render/material.h"
#include "engine/render/projector.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "game/customization/car_customization.h"
#include "game/customization/decals/car_decal_prefab.h"
#include "game/customization/decals/decal_material.h"
#include "game/workshop/workshop_decal_price_info.h"

namespace zt {

bool CarDecalHandler::DecalLoad() const {
  if (!carCustomization) Log::Error("carCustomization yüklenemedi.!!");
  return static_cast<bool>(carCustomization);
}

void CarDecalHandler::AwakeDelayed(Ref<CarCustomization> custom) {
  // Another player's car in a room comes here from `CarCustomization::LoadOnline`, with the record that its player
  // data carries, and is drawn from it like the own car.
  if (custom) carCustomization = custom;
  if (!DecalLoad()) return;
  RemoveDrawn();
  const std::optional<std::vector<Decal>>& list = carCustomization->currentCarProperty.carCurrentSticker;
  if (!list) return;
  decals = *list;
  numberOfDecals = static_cast<int>(decals.size());
  defaultFallOffTexture = Resources::Load<Texture>(decal_material::kFalloff);
  DrawList();
}

void CarDecalHandler::RemoveDrawn() {
  // Every holder under the frame is a decal: those drawn here before and those that the workshop's editor spawned.
  for (const Ref<SceneObject>& holder : Object().Children()) {
    if (holder) holder->Destroy();
  }
  drawn_.clear();
}

void CarDecalHandler::DrawList() {
  for (int i = 0; i < numberOfDecals; ++i) {
    const Decal& entry = decals[static_cast<size_t>(i)];
    // A removal in the workshop leaves an empty entry in the live record until it is read again, and names from
    // other players or damaged storage are not trusted as resource paths.
    if (entry.decalName.empty() || !WorkShopDecalPriceInfo::Has(entry.decalName)) continue;
    decalMat = decal_material::Make(entry.decalName);
    const float ratio = entry.aspectRatio == 0 ? 1 : entry.aspectRatio;
    const Vec3 tint = entry.decalColor;
    DrawOne(entry, i, ratio, Color(tint.r, tint.g, tint.b, 1));
  }
}

void CarDecalHandler::DrawOne(const Decal& entry, int index, float ratio, Color tint) {
  if (!projector) return;
  SceneObject& holder = Object().AddChild("DecalHolder");
  SceneObject& copy = projector->Instantiate({.parent = holder, .position = Object().Position()});
  if (carCustomization && !carCustomization->IsMyCar()) {
    Object().SetLayer(layer::kOtherCars);
    copy.SetLayer(layer::kOtherCars);
    for (const Ref<SceneObject>& child : copy.Children()) child->SetLayer(layer::kOtherCars);
  }
  if (Ref<CarDecalPrefab> prefab = copy.Get<CarDecalPrefab>()) prefab->DecalInfo(entry.decalName, index);
  copy.SetLocalPosition(entry.decalPos);
  copy.SetLocalEulerAngles(entry.decalRot);
  copy.SetLocalScale(entry.decalScale);
  copy.SetActive(true);
  if (Ref<CarDecalPrefab> prefab = copy.Get<CarDecalPrefab>()) {
    if (Ref<Projector> shown = prefab->DecalProjector()) {
      if (decal_material::IsTinted(entry.decalName)) {
        Log::Info("Çıkartma siyah. Materyalin rengi değişecek! {}", entry.decalName);
        decalMat->SetColor("_Color", tint);
      }
      shown->material = decalMat;
      shown->orthographicSize = entry.decalSize;
      shown->aspectRatio = ratio;
      shown->farClip = 1;
    }
  }
  drawn_.emplace_back(copy);
  if (Scenes::Active().Name() != "0-ASIL MENU" && parentChasis && Object().Parent() != parentChasis) {
    Object().SetParent(parentChasis, Keep::World);
  }
}

}  // namespace zt
