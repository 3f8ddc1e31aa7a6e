#pragma once

#include <string>

#include "engine/scene/component.h"

namespace zt {

class Camera;
class Template;

/// A tap-to-stick placer for trying stickers out: each press of the pointer that meets something puts a copy of
/// `decalPrefab` there, facing into the surface. Nothing is recorded.
class StickerController : public Component {
 public:
  Asset<Template> decalPrefab;

 private:
  void OnUpdate() override;
};

/// A distance probe: each press of the pointer on an object tagged `decalTag` logs how far it is from the camera.
class CarDecalRaycast : public Component {
 public:
  Ref<Camera> camera;
  std::string decalTag = "Decal";
  /// The last distance measured, metres; -1 before any.
  float lastDistance = -1;

 private:
  void OnUpdate() override;
};

}  // namespace zt
