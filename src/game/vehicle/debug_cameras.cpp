/*
 * Swaps the driving camera for a free-flying one and back. Each frame compares the cheat panel's
 * flag with what is shown and acts only on a change. The camera that was switched off is
 * remembered, so that turning the view off enables that same one again.
 */
#include "game/vehicle/debug_cameras.h"

#include "engine/base/clock.h"
#include "engine/base/math.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "game/core/cheat_system.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/vehicle/showcase_cameras.h"

namespace zt {

void DebugCameras::OnUpdate() {
  // The panel lives across scenes; a missing one is looked for once a second, not every frame.
  if (!cheats_ && Clock::RealTime() >= nextSearch_) {
    nextSearch_ = Clock::RealTime() + 1;
    cheats_ = FindComponent<CheatSystem>(Inactive::Include);
  }
  const bool wanted = cheats_ && cheats_->state;
  if (wanted != shown_) Show(wanted);
}

void DebugCameras::Show(bool on) {
  // Set before the references are checked, so a scene without a free camera is tried once per
  // change, not every frame.
  shown_ = on;
  if (!freeCamera || !view) return;
  if (!on) {
    freeCamera->SetActive(false);
    if (hidden_) hidden_->SetEnabled(true);
    hidden_ = {};
    return;
  }
  Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
  hidden_ = registry ? registry->mainCamera : Camera::Main();
  if (hidden_ && hidden_ != view) {
    // Starts where the driving camera looks, level, with its field of view.
    SceneObject& from = hidden_->Object();
    freeCamera->SetPosition(from.Position());
    const Vec3 angles = from.EulerAngles();
    freeCamera->SetRotation(Euler(0, angles.y, 0));
    if (Ref<RotateMoveCamera1> fly = freeCamera->Get<RotateMoveCamera1>()) {
      fly->rotationX = 0;
      // Pitch is made signed before it seeds the fly control: 350 becomes -10, so rotationY is 10
      // and the lens tilts by -10 again.
      fly->rotationY = -(angles.x > 180 ? angles.x - 360 : angles.x);
      if (fly->Camera) fly->Camera->SetLocalEulerAngles({-fly->rotationY, 0, 0});
    }
    view->fieldOfView = hidden_->fieldOfView;
    hidden_->SetEnabled(false);
  } else {
    hidden_ = {};
  }
  freeCamera->SetActive(true);
}

}  // namespace zt
