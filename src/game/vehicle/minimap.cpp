#include "game/vehicle/minimap.h"

#include <algorithm>
#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/quality.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "game/online/freeroam/minimap_syncer.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_relay_network.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/vehicle/navigation_tilter.h"

namespace zt {

// ---- MiniMapCamera

void MiniMapCamera::OnWake() {
  // No removal of a second camera here: the registry still finds the live one.
  localPos = Object().LocalPosition();
  localRot = Object().LocalEulerAngles();
  home_ = &Object().OwningScene();
}

void MiniMapCamera::OnStart() {
  // A car that became the player's before this camera was live takes it now.
  if (Object().Parent() || !KVD_Relay_Controller::IsGamePlayActive()) return;
  Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
  if (registry && registry->activePlayerVehicle && registry->activePlayerVehicle->Enabled() &&
      !registry->activePlayerVehicle->externalController) {
    CreateMinimapIcon(registry->activePlayerVehicle->Object());
  }
}

void MiniMapCamera::OnUpdate() {
  // The lowest quality refreshes the map every third frame, a third of it in each; at its frame rate that is still
  // some 30 pictures a second, and the car's marker moves smoothly enough to read.
  if (Ref<Camera> camera = Lens().Get<Camera>()) camera->frameInterval = Quality::Level() == 0 ? 3 : 1;
}

void MiniMapCamera::ReturnHome() {
  if (!Object().Parent()) return;
  Object().SetParent({});
  if (home_) home_->Adopt(Object());
}

void MiniMapCamera::CreateMinimapIcon(SceneObject& car) {
  Log::Info("Minimap icon created");
  if (carIconPrefab) {
    SceneObject& icon = carIconPrefab->Instantiate(car);
    if (Ref<NavigationTilter> tilter = Lens().Get<NavigationTilter>()) tilter->carSprite = icon;
  }
  SceneObject& holder = car.AddChild("MiniMapHolder");
  Object().SetParent(holder, Keep::Local);
  Object().SetSiblingIndex(0);
  Object().SetLocalPosition(localPos);
  Object().SetLocalRotation(Euler(localRot));
}

float MiniMapCamera::Height() const {
  if (Ref<MinimapSyncer> syncer = MinimapSyncer::Instance()) return syncer->currentYVal;
  return Lens().LocalPosition().y;
}

void MiniMapCamera::SetHeight(float height) {
  if (Ref<MinimapSyncer> syncer = MinimapSyncer::Instance()) {
    syncer->currentYVal = height;
    return;
  }
  SceneObject& lensObject = Lens();
  Vec3 at = lensObject.LocalPosition();
  // Keeps the car where it was in the tilted view.
  if (at.y != 0) at.z *= height / at.y;
  at.y = height;
  lensObject.SetLocalPosition(at);
}

// ---- FreezeMinimapRotation

void FreezeMinimapRotation::OnLateUpdate() {
  // Only the heading of the parent counts: the car's pitch and roll on bumps must not rock the map.
  Ref<SceneObject> parent = Object().Parent();
  const Vec3 forward = parent ? parent->Forward() : kForward;
  const float heading = std::atan2(forward.x, forward.z) * 180 / kPi;
  Ref<NavigationTilter> tilter = Object().Get<NavigationTilter>();
  Object().SetRotation(Euler(tilter ? tilter->Pitch() : defaultXRot, heading, 0));
}

// ---- MinimapIndicator

void MinimapIndicator::OnStart() {
  const std::string header = Prefs::GetString("levelHeader", "");
  if (Prefs::GetString("currentMode", "offlineGameplay") == "onlineGameplay" || header == "ta" || header == "rl") {
    Object().SetActive(false);
  }
  instance_ = this;
}

void MinimapIndicator::OnDestroy() {
  if (instance_.Get() == this) instance_ = nullptr;
}

void MinimapIndicator::OnUpdate() {
  if (!targetPoint) {
    if (arrowSprite) arrowSprite->SetEnabled(false);
    return;
  }
  const Vec3 target = targetPoint->Position();
  _direction = Normalized(target - Object().Position());
  if (_direction == Vec3{}) _direction += bugFix;
  _lookRotation = LookRotation(_direction);
  targetRotation = _lookRotation * Euler(90, 0, 0);
  Object().SetRotation(Slerp(Object().Rotation(), targetRotation, Clock::DeltaTime() * 10));
  // The minimap's centre is wherever the own car took its camera.
  if (Ref<MiniMapCamera> camera = MiniMapCamera::Instance(); camera && camera->Object().Parent()) {
    center = camera->Object().Parent();
  }
  if (center) {
    const Vec3 middle = center->Position();
    Vec3 offset = target - middle;
    if (Length(offset) > kRadius) offset = Normalized(offset) * kRadius;
    Object().SetPosition(middle + offset);
  }
  if (arrowSprite) arrowSprite->SetEnabled(Length(target - Object().Position()) >= kHideWithin);
}

// ---- MinimapZoom

void MinimapZoom::ZoomIn() {
  Ref<MiniMapCamera> camera = MiniMapCamera::Instance();
  if (camera && camera->Height() > 250) camera->SetHeight(camera->Height() - 30);
}

void MinimapZoom::ZoomOut() {
  Ref<MiniMapCamera> camera = MiniMapCamera::Instance();
  if (camera && camera->Height() < 370) camera->SetHeight(camera->Height() + 30);
}

void MinimapZoom::MainMapOpen() {
  if (Ref<MinimapSyncer> syncer = MinimapSyncer::Instance()) syncer->MainMapOpen();
  if (mainMapPanelMissions) mainMapPanelMissions->SetActive(true);
}

void MinimapZoom::MainMapClose() {
  if (Ref<MinimapSyncer> syncer = MinimapSyncer::Instance()) syncer->MainMapClose();
  if (mainMapPanelMissions) mainMapPanelMissions->SetActive(false);
}

// ---- MainMapCameraSwitch

void MainMapCameraSwitch::OnLateUpdate() {
  if (cam) cam->SetEnabled(mapPanel && mapPanel->ActiveInHierarchy());
}

// ---- MainMapCameraNearInfo

void MainMapCameraNearInfo::Control() {
  if (!cam) return;
  auto found = MainMapCameraNearInfoDict.find(Scenes::Active().Name());
  if (found != MainMapCameraNearInfoDict.end()) cam->nearClip = found->second;
}

// ---- MapPictureSize

int MapPictureSize::Across(float shown, int largest) {
  constexpr int kStep = 32;
  const int rounded = (static_cast<int>(std::ceil(shown)) + kStep - 1) / kStep * kStep;
  return std::clamp(rounded, kStep, std::max(largest, kStep));
}

void MapPictureSize::OnLateUpdate() {
  if (!picture) return;
  auto* target = dynamic_cast<RenderTexture*>(picture->texture.get());
  if (!target) return;
  if (largest_ == 0) {
    largest_ = target->Width();
    smallest_ = camera ? camera->smallestPixels : 0;
  }
  const Rect shown = RectOf(picture->Object()).ScreenRect();
  // Hidden, or not laid out yet: the size it has is as good as any.
  if (shown.width < 1 || shown.height < 1) return;
  const int across = Across(std::max(shown.width, shown.height), largest_);
  target->Resize(across, across);
  if (camera) camera->smallestPixels = smallest_ * static_cast<float>(across) / static_cast<float>(largest_);
}

}  // namespace zt
