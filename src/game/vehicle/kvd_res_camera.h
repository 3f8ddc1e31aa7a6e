#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace zt {

class AudioSource;
class KVD_Camera;
class SceneObject;

/// Switches a car's engine note between the outside and the cockpit: from the in-car view only the interior sounds
/// play, from every other view only the exterior ones. It follows the driving rig found by name in the scene and stays
/// inert where there is none (the garage, the menu).
class KVD_RES_camera : public Component {
 public:
  Ref<KVD_Camera> kvdCamera;
  Ref<SceneObject> kvdCarCamera;
  Ref<SceneObject> cameraButton;
  std::string cameraName = "KVDCamera";
  Ref<SceneObject> exteriorSounds;
  Ref<SceneObject> interiorSounds;
  int currentCamera = 0;  ///< The last view applied, plus one; 0 before the first.
  bool state = false;     ///< The rig was found.

 protected:
  void OnStart() override;

 private:
  void OnLateUpdate() override;
  void Apply();
};

/// The engine note heard inside the car: the outside loops of the controller, all bands together, muffled by the body
/// and a little lower, copied into its own loops each physics step so that both stay in time.
class EngineSoundCabin : public Component {
 public:
  float lowPassHz = 900;  ///< What the cabin lets through.
  float gain = 0.8f;      ///< Of the outside loudness.

 protected:
  void OnStart() override;

 private:
  void OnFixedUpdate() override;

  Ref<AudioSource> note_;
  Ref<AudioSource> idle_;
  Ref<AudioSource> high_;
  std::vector<Ref<AudioSource>> bands_;  ///< Every outside engine loop but the idle one.
  Ref<AudioSource> idleOutside_;
};

}  // namespace zt
