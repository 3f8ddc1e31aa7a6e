#pragma once

#include <vector>

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "engine/scene/layer_mask.h"

namespace zt {

class SceneObject;

enum class LightKind { Directional, Point, Spot };

/// Only a few point and spot lights shine at once, as the quality level allows: pixel lights first, then the nearest.
enum class LightMode {
  Auto,
  Pixel,
  Vertex,  ///< Lights nothing; it only carries a colour and an intensity for others to read.
};

/// Shines along its object's +z. The brightest directional light is the sun; further ones add to the ambient light.
class Light : public Component {
 public:
  explicit Light(LightKind kind = LightKind::Point, Color color = colors::kWhite, float intensity = 1)
      : kind(kind), color(color), intensity(intensity) {}

  static const std::vector<Light*>& Active();
  void CopyTo(SceneObject& target) const override;

  LightKind kind;
  Color color;
  float intensity;
  float range = 10;      ///< Metres.
  float spotAngle = 30;  ///< The cone's full width, in degrees.
  LightMode mode = LightMode::Auto;
  LayerMask cullingMask = kAllLayers;  ///< The sun ignores it.
  bool shadows = true;                 ///< Only the sun casts any.
  float shadowStrength = 1;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace zt
