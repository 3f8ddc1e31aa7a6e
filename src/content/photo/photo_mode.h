#pragma once

#include <vector>

#include "engine/base/ref.h"

namespace zt {

class PhoneController;
class PhotoModeController;
class Scene;
class SceneObject;

/// Photo mode over a city driving screen: the phone's PHOTO MODE button enters it. `hidden` are the screens that
/// photo mode puts away and gives back as they were; `rig` is the car camera. The photo interface detaches the
/// camera as a drone, fixes it to the car, switches to the cinematic camera, zooms, rolls, lays a colour filter over
/// the picture and fades itself out for a clean view.
PhotoModeController& AddPhotoMode(Scene& scene, SceneObject& rig, PhoneController& phone,
                                  const std::vector<Ref<SceneObject>>& hidden);

}  // namespace zt
