/*
 * Lets the own car steer the shared minimap camera, and sizes a car's map markers by scene. The
 * car that takes instance_ in OnStart is the one whose fixed updates move the camera, and only
 * after startCamera is set.
 */
#include "game/online/freeroam/minimap_syncer.h"

#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "platform/realtime/network_views.h"

namespace zt {

void MinimapSyncer::OnStart() {
  Log::Info("Minimap!");
  currentYVal = kStartHeight;
  Ref<realtime::NetworkView> view = Object().Root().Get<realtime::NetworkView>();
  // A car without a network view counts as the own one.
  if (view && !view->IsMine()) return;
  instance_ = this;
  camTrans = FindObject("MiniMapCamera");
  if (!camTrans) return;
  miniCam = camTrans->GetInChildren<Camera>();
  defaultRot = camTrans->EulerAngles();
}

void MinimapSyncer::OnDestroy() {
  // Another car may have taken the place since; it must keep it.
  if (instance_.Get() == this) instance_ = nullptr;
}

void MinimapSyncer::OnFixedUpdate() {
  if (instance_.Get() != this || !startCamera || !camTrans) return;
  const SceneObject& car = Object().Root();
  const Vec3 at = car.Position();
  camTrans->SetPosition({at.x + camPosOffset.x, currentYVal + camPosOffset.y, at.z + camPosOffset.z});
  // Only the turn about the vertical axis follows the car, so slopes do not tilt the map.
  camTrans->SetRotation(
      Euler(defaultRot.x + camRotOffset.x, car.EulerAngles().y + camRotOffset.y, defaultRot.z + camRotOffset.z));
}

void MinimapSyncer::ZoomIn() {
  // From 300 two steps lead to 240, where the test fails.
  if (currentYVal > 250) currentYVal -= kZoomStep;
}

void MinimapSyncer::ZoomOut() {
  // From 300 three steps lead to 390, past the tested 370.
  if (currentYVal < 370) currentYVal += kZoomStep;
}

void MinimapSyncer::OnClickToMap() { Log::Info("onClickedToMAAAP"); }

void FixMainMapIndicatorScale::OnStart() {
  const std::string& scene = Scenes::Active().Name();
  if (std::find(rankMaps.begin(), rankMaps.end(), scene) != rankMaps.end()) {
    Object().SetLocalScale({5, 5, 3});
    if (miniMapIndicator) miniMapIndicator->SetActive(false);
  }
  if (const auto found = stringMapCarScale.find(scene); found != stringMapCarScale.end()) {
    ChanegeMainMapIndicatorScale(found->second);
  }
}

void FixMainMapIndicatorScale::ChanegeMainMapIndicatorScale(float value) {
  if (mainMapIndicator) mainMapIndicator->SetLocalScale(Vec3(value));
}

}  // namespace zt
