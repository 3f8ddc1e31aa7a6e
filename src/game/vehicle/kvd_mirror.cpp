/*
 * Runs the mirror cameras in the car, the screen picture that shows their output, and the flat
 * shadow under the car. KVD_Mirror switches its camera with the driver's control and sets how
 * often it redraws; MirrorView knows no mirror directly and only checks whether an active camera
 * draws into its texture.
 */
#include "game/vehicle/kvd_mirror.h"

#include "engine/base/math.h"
#include "engine/render/camera.h"
#include "engine/render/quality.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "game/ui/photo/camera_filter_system.h"
#include "game/vehicle/camera_color_grading.h"
#include "game/vehicle/kvd_car_controller_v3.h"

namespace zt {

// ---- KVD_Mirror

void KVD_Mirror::OnStart() {
  const std::string& scene = Scenes::Active().Name();
  if (scene == "0-MENU" || scene == "tutorial") {
    Object().SetActive(false);
    return;
  }
  if (CameraFilterSystem::Instance() && !Object().Get<CameraColorGrading>()) Object().Add<CameraColorGrading>();
}

bool KVD_Mirror::SetUp() {
  if (!cam) cam = Object().Get<Camera>();
  if (!cam) return false;
  cam->mirrored = true;
  carController = Object().GetInParents<KVD_CarControllerV3>();
  return true;
}

void KVD_Mirror::OnUpdate() {
  // Setup is tried again on each update until a camera is found; the camera is first switched on
  // the update after that.
  if (!set_) {
    set_ = SetUp();
    return;
  }
  cam->SetEnabled(carController && carController->canControl);
  // The low qualities refresh the picture every third frame, the middle ones every other, the highest each frame.
  cam->frameInterval = Quality::Level() <= 1 ? 3 : Quality::Level() <= 3 ? 2 : 1;
}

// ---- MirrorView

void MirrorView::OnLateUpdate() {
  if (!picture) return;
  bool drawn = false;
  for (Camera* camera : Camera::Active()) {
    // The first test keeps a camera without a target from matching a picture without a texture.
    if (camera->target && camera->target == picture->texture) drawn = true;
  }
  picture->SetEnabled(drawn);
  if (frame && frame->ActiveSelf() != drawn) frame->SetActive(drawn);
}

// ---- KVD_ShadowRotConst

void KVD_ShadowRotConst::OnStart() {
  if (Ref<KVD_CarControllerV3> car = Object().GetInParents<KVD_CarControllerV3>()) root = car->Object();
}

void KVD_ShadowRotConst::OnUpdate() {
  // Sets the whole rotation, so the car's pitch and roll do not tilt the shadow.
  if (root) Object().SetRotation(Euler(90, root->EulerAngles().y, 0));
}

}  // namespace zt
