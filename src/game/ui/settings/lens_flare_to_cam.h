#pragma once

#include "engine/scene/component.h"

namespace zt {

class KVD_SceneManager;
class LensFlare;

/// The glare of a scene light toward the driving scene's main camera: brightest for an eye in front of the light and
/// near it, gone from about 90 degrees off its forward axis.
class LensFlareToCam : public Component {
 public:
  Ref<LensFlare> _lensFlare;  ///< On the same object, found when it starts.
  float flareBrightness = 3;
  float lightIntens = 3;
  float _finalFlareBrightness = 0;  ///< Before `lightIntens`; kept while the eye is exactly on the axis.
  Ref<KVD_SceneManager> _kvdSceneManager;

 protected:
  void OnStart() override;
  void OnEnable() override;

 private:
  void OnUpdate() override;
};

}  // namespace zt
