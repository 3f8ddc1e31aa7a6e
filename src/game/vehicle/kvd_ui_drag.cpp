/*
 * Passes drag movement on the pad to the active player camera and tells it when the drag ends;
 * isPressing is kept up to date even when there is no camera.
 */
#include "game/vehicle/kvd_ui_drag.h"

#include "game/vehicle/kvd_camera.h"
#include "game/vehicle/kvd_scene_manager.h"

namespace zt {

void KVD_UIDrag::OnDrag(PointerEvent& pointerData) {
  isPressing = true;
  Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
  if (registry && registry->activePlayerCamera) registry->activePlayerCamera->OnDrag(pointerData.delta);
}

void KVD_UIDrag::OnEndDrag(PointerEvent&) {
  isPressing = false;
  Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
  if (registry && registry->activePlayerCamera) registry->activePlayerCamera->EndDrag();
}

}  // namespace zt
