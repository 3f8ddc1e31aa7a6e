/*
 * Sets a lens flare's brightness on each update from where the main camera stands, while both
 * exist.
 */
#include "game/ui/settings/lens_flare_to_cam.h"

#include "engine/render/camera.h"
#include "engine/render/particles.h"
#include "engine/scene/scene_object.h"
#include "game/vehicle/kvd_scene_manager.h"

namespace zt {

void LensFlareToCam::OnStart() {
  if (!_lensFlare) _lensFlare = Get<LensFlare>();
}

void LensFlareToCam::OnEnable() { _kvdSceneManager = KVD_SceneManager::Instance(); }

void LensFlareToCam::OnUpdate() {
  if (!_lensFlare) return;
  if (!_kvdSceneManager) _kvdSceneManager = KVD_SceneManager::Instance();
  if (!_kvdSceneManager || !_kvdSceneManager->mainCamera) return;
  // No answer from Facing keeps the last value. With the defaults, an answer of 0.5 gives 0.5 * 3
  // / 3 = 0.5, then 1.5 after `lightIntens`.
  if (std::optional<float> facing = LensFlare::Facing(Object(), _kvdSceneManager->mainCamera->Object().Position()))
    _finalFlareBrightness = *facing * flareBrightness / 3;
  _lensFlare->brightness = _finalFlareBrightness * lightIntens;
}

}  // namespace zt
