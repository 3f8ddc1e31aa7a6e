#pragma once

#include "engine/scene/component.h"

namespace zt {

class Camera;
class KVD_CarControllerV3;
class RawImage;
class SceneObject;

/// A rear-view mirror's camera inside a car: it draws a mirrored picture while the car is under control, more often
/// at the higher qualities. The mirror button shows and hides its object.
class KVD_Mirror : public Component {
 public:
  Ref<Camera> cam;
  Ref<KVD_CarControllerV3> carController;

 protected:
  void OnStart() override;

 private:
  void OnUpdate() override;
  bool SetUp();

  bool set_ = false;
};

/// The driving screen's picture of a mirror: shown while some mirror camera draws into its texture, so that a
/// hidden mirror leaves no stale picture and costs nothing.
class MirrorView : public Component {
 public:
  Ref<RawImage> picture;
  Ref<SceneObject> frame;  ///< Shown and hidden with the picture.

 private:
  void OnLateUpdate() override;
};

/// Keeps a car's blob shadow lying flat under it, turned only with the car's heading.
class KVD_ShadowRotConst : public Component {
 public:
  Ref<SceneObject> root;  ///< The car.

 protected:
  void OnStart() override;

 private:
  void OnUpdate() override;
};

}  // namespace zt
