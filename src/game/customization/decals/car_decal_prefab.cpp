/*
 * Ties one decal object to its place in the car's decal list: it holds the sticker's name and
 * index, sets the projector's pose and size, and answers removals. In the main menu it subscribes
 * on waking to the event that a row raises when a stored decal goes. DecalInfo or AddDecal must
 * have set name and index before a removal can match.
 */
#include "game/customization/decals/car_decal_prefab.h"

#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/render/projector.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/customization/decals/car_decal_ui_info.h"
#include "game/workshop/car_customization_market_manager.h"

namespace zt {

namespace {

bool InMainMenu() { return Scenes::Active().Name() == "0-ASIL MENU"; }

}  // namespace

void CarDecalPrefab::OnWake() {
  if (Object().ChildCount() > 0) projectorCollider = Object().Child(0);
  if (InMainMenu()) {
    CarDecalUIInfo::decalRemove.Add(this, &CarDecalPrefab::RemoveDecal);
    subscribed_ = true;
  }
}

void CarDecalPrefab::OnDestroy() {
  // The flag decides, not the scene name, because another scene may be active by the time the
  // object is destroyed.
  if (subscribed_) CarDecalUIInfo::decalRemove.Remove(this, &CarDecalPrefab::RemoveDecal);
}

Ref<Projector> CarDecalPrefab::DecalProjector() const {
  return Object().ChildCount() > 1 ? Object().Child(1).Get<Projector>() : Ref<Projector>{};
}

void CarDecalPrefab::DecalInfo(const std::string& name, int index) {
  decalTextureName = name;
  decalCount = index;
}

void CarDecalPrefab::AddDecal(const std::string& name, int index) {
  DecalInfo(name, index);
  if (CarCustomizationMarketManager::Exists()) CarCustomizationRemove::AddDecalList(this);
}

void CarDecalPrefab::DecalPos() {
  Ref<CarCustomizationMarketManager> market = CarCustomizationMarketManager::Instance();
  if (!market || !market->buyedCarProperty.carCurrentSticker) return;
  for (const Decal& entry : *market->buyedCarProperty.carCurrentSticker) {
    if (entry.decalName != decalTextureName) continue;
    DrawDecalProjectorScene(entry.decalPos, entry.decalRot, entry.hitNormals, entry.decalSize, entry.aspectRatio);
  }
}

void CarDecalPrefab::DrawDecalProjectorScene(Vec3 localPosition, Vec3 /*rotation*/, Vec3 normal, float size,
                                             float ratio) {
  Object().SetLocalPosition(localPosition);
  // The root faces against the surface normal: a normal of (0, 1, 0) makes it look along (0, -1,
  // 0). A normal of nearly zero length cannot be normalized, so the rotation then stays as it was.
  if (glm::length(normal) > 1e-6f) Object().SetRotation(LookRotation(-glm::normalize(normal)));
  if (Ref<Projector> projector = DecalProjector()) {
    projector->orthographicSize = size;
    projector->aspectRatio = ratio;
    projector->farClip = 1;
  }
}

void CarDecalPrefab::RemoveDecal(int index, const std::string& name) {
  Log::Info("Çıkartma Silindi. {}  {}", index, name);
  // Both index and name must match before the object goes. With decals 0 to 3, removing 1 destroys
  // the one at 1 and renumbers 2 and 3 to 1 and 2, while 0 stays.
  if (index == decalCount && name == decalTextureName) {
    Log::Info("{} numaralı çıkartma kaldırıldı", index);
    Object().Destroy();
  } else if (index < decalCount) {
    --decalCount;
  }
}

}  // namespace zt
