#pragma once

#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/layer_mask.h"

namespace zt {

class Material;
class Texture;

/// The sky, ambient light and fog. All may change every frame.
struct Atmosphere {
  Asset<Material> sky;  ///< See `Material::Sky`. May be empty.

  /// Surfaces get the sky's ambient colour from above and the ground's from below, times the intensity.
  Color ambientSky{0.56f, 0.61f, 0.70f};
  Color ambientGround{0.36f, 0.35f, 0.34f};
  float ambientIntensity = 1;

  bool fog = false;
  Color fogColor{0.78f, 0.85f, 0.92f};  ///< Match the sky's horizon, so that the far plane cannot be seen.
  float fogStart = 0.35f;               ///< Shares of the camera's far clip.
  float fogEnd = 1;

  float reflectionIntensity = 1;
};

/// Gives its scene an atmosphere for as long as it is enabled.
class Environment : public Component, public Atmosphere {
 public:
  /// That of the environment enabled last; a plain one while there is none.
  static Atmosphere& Current();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

/// Replaces the sky as what glossy surfaces reflect. The one enabled last applies, everywhere.
class ReflectionProbe : public Component {
 public:
  /// Null while no enabled probe has a panorama.
  static const ReflectionProbe* Current();
  /// A dark room with long ceiling lights, which flatters car paint.
  static Asset<Texture> StudioPanorama();

  Asset<Texture> panorama;  ///< u runs once around; v from straight down to straight up.
  float intensity = 1;
  int resolution = 128;
  Vec3 size{10};

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

/// Mirrors the scene in the renderer on its object: a level floor at that object's height.
class PlanarReflection : public Component {
 public:
  static const std::vector<PlanarReflection*>& Active();

  int m_TextureResolution = 256;
  float strength = 0.3f;
  LayerMask reflectedLayers = kAllLayers;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace zt
