#pragma once

#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/layer_mask.h"

namespace zt {
class Material;

/// Casts a picture along its object's +z onto the opaque surfaces that face it. The object's scale has no effect.
///
/// The picture is the material's "_ShadowTex" times its "_Color". It is lit like paint, or added as light when the
/// material is additive. Every mesh that it touches is drawn once more, so ignore the layers that it is not meant for.
/// A camera shows the projectors on the layers of its culling mask, whatever the layers of the surfaces they reach.
class Projector : public Component {
 public:
  static const std::vector<Projector*>& Active();

  /// From the world to the projector's box, -1..1 on every axis.
  Mat4 WorldToPicture() const;
  void CopyTo(SceneObject& target) const override;

  Asset<Material> material;
  bool orthographic = true;
  float orthographicSize = 0.5f;  ///< Half the picture's height, in metres.
  float fieldOfView = 30;
  float aspectRatio = 1;  ///< Negative mirrors the picture.
  float nearClip = 0;
  float farClip = 1;
  LayerMask ignoredLayers = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace zt
