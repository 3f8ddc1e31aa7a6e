#pragma once

#include <optional>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/layer_mask.h"

namespace zt {

class RenderTexture;
class SceneObject;

/// What lies behind everything that a camera draws.
enum class Backdrop {
  Sky,  ///< The environment's sky, or the background colour when there is none.
  Color,
  Keep,  ///< Whatever earlier cameras drew.
};

/// A camera's own fog: the distance fades into `color` from `start` to `end`.
struct CameraFog {
  Color color;
  float start = 0;  ///< Metres from the camera.
  float end = 0;    ///< Metres; all beyond has the colour.
};

/// Looks along its object's +z and draws to the screen or into a texture.
class Camera : public Component {
 public:
  /// The enabled camera whose object is tagged "MainCamera"; else the last one to draw the whole screen; else empty.
  static Ref<Camera> Main();
  /// The enabled cameras on active objects.
  static const std::vector<Camera*>& Active();

  /// The part of the screen or target that it covers.
  Rect PixelRect() const;
  float Aspect() const;
  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix() const;

  /// In the results, z is the distance ahead of the camera: negative behind it. Viewport points run 0..1.
  Vec3 WorldToScreen(Vec3 point) const;
  Vec3 WorldToViewport(Vec3 point) const;
  Vec3 ScreenToWorld(Vec3 point) const;
  Vec3 ViewportToWorld(Vec3 point) const;
  /// Starts on the near plane.
  Ray ScreenRay(Vec2 point) const;
  /// Whether the box reaches into the view. Needs no window.
  bool Sees(const Bounds& bounds) const;

  void CopyTo(SceneObject& target) const override;

  float fieldOfView = 60;  ///< Vertical, in degrees.
  float nearClip = 0.3f;
  float farClip = 1000;
  bool orthographic = false;
  float orthographicSize = 5;  ///< Half the height of the view, in metres.
  Vec2 lensShift{};            ///< Moves the picture by this share of its size, to make room for a panel.
  LayerMask cullingMask = kAllLayers;
  Backdrop backdrop = Backdrop::Sky;
  Color backgroundColor = Color::Hex(0x14171c);
  /// In place of the environment's fog, and also where the environment has none. With a colour backdrop of the fog's
  /// colour, neither the far plane nor the horizon can be seen.
  std::optional<CameraFog> ownFog;
  float depth = 0;  ///< Cameras draw from the lowest depth up, those with a target first.
  Rect viewport{0, 0, 1, 1};
  /// Drawn into only while something shows it. Such a camera draws no shadows, and orthographic ones no fog.
  Asset<RenderTexture> target;
  bool mirrored = false;  ///< Swaps left and right.
  int frameInterval = 1;  ///< A camera with a target may draw only every so many frames.
  /// Leaves out renderers whose bounds span fewer pixels than this across, as the camera sees them: the props, wheels
  /// and markers that a picture seen from far above or at a small size could show only as a speck. 0 keeps them all.
  float smallestPixels = 0;
  /// Leaves out what an `Occluder` hides entirely. Perspective cameras only.
  bool useOcclusionCulling = true;
  /// Its scene's first drawn frame, and the first after a change of quality, draw its view all round first, so that
  /// the programs it will need are built then rather than one by one while it moves (see docs/drawing.md). Off for a
  /// camera that builds what it needs in frames of its own that nobody sees.
  bool rehearsed = true;
  /// What must stay in sight: surfaces of renderers that `stepAside`, lying between the lens and this point and within
  /// `sightRadius` metres of the line between them (narrowing to a third of that at the lens), thin out to a faint
  /// ghost. None while `sightRadius` is 0. Only what stands higher than 0.45 m below the point thins, so that the
  /// road under it stays whole.
  Vec3 sightTarget{};
  float sightRadius = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

/// A full-screen pass over the picture of the camera on its object. Several run in component order.
class ImageEffect : public Component {
 public:
  /// Must fill `destination`, usually through `Graphics::Blit`. Called only for frames that are drawn.
  virtual void OnRenderImage(const Asset<RenderTexture>& source, const Asset<RenderTexture>& destination) = 0;
  /// True while the pass would change nothing, so that its cost is spared.
  virtual bool IsIdle() const { return false; }
};

}  // namespace zt
