#pragma once

#include <functional>

#include "engine/base/color.h"
#include "engine/base/event.h"
#include "engine/render/draw_list.h"

namespace zt {
class Material;
class RenderTexture;
class Texture;

class SceneObject;

/// Draws frames and runs passes over pictures. Without a window every call is harmless and draws nothing.
class Graphics {
 public:
  struct Statistics {
    int drawCalls = 0;
    int triangles = 0;
    int occluded = 0;         ///< Renderers in a view's frustum that occluders hid.
    int shadowDrawCalls = 0;  ///< Of `drawCalls`, those into the sun's shadow map.
    int shadowTriangles = 0;  ///< Of `triangles`, those drawn into the sun's shadow map.
    /// Of `drawCalls` and `triangles`, what lamps add to light the large draws they reach in a pass of their own: each
    /// such draw's depth laid down first, its draw with the lamps, and the lamps' volumes.
    int lampDrawCalls = 0;
    int lampTriangles = 0;
    /// Surface programs built while drawing it: each is a stutter where the shader cache is empty. A scene's first
    /// frame builds every one that its surfaces can need, and later frames none.
    int programsBuilt = 0;
    /// Draws of a scene's first frame that only build programs (its rehearsal), not counted in `drawCalls`.
    int rehearsedDrawCalls = 0;
    /// Pictures that cameras drew into, whole or a share of their renderers, and those that began to show drawings
    /// made in frames before (the mirrors, the minimap).
    int picturesDrawn = 0;
    int picturesShown = 0;
  };

  /// Raised at the start of each frame that is drawn.
  static inline Event<> beforeDraw;
  /// Raised once in each frame that is drawn, to collect what is laid over the cameras' picture.
  static inline Event<DrawList&> drawOverlay;

  static bool IsAvailable();
  /// Draws all cameras and the overlay into the window.
  static void DrawFrame();
  /// The frame as it stands now, overlay included; a small grey picture without a window.
  static Asset<Texture> CaptureScreen();
  /// Of the last frame that was drawn.
  static Statistics LastFrame();

  /// Fills `destination` from `source`, through one pass of the material's effect if there is one.
  static void Blit(const Asset<Texture>& source, const Asset<RenderTexture>& destination,
                   const Asset<Material>& material = {}, int pass = 0);
  /// A pooled target, which goes back to the pool when its last holder lets go.
  static Asset<RenderTexture> Temporary(int width, int height);
};

/// A look-up texture for the colour-grading effect, which turns every colour into `grade(colour)`.
Asset<Texture> MakeGradingTable(std::function<Color(Color)> grade, std::string name = {});

/// The camera of a portrait. It backs away until the model just fits.
struct PortraitView {
  float yaw = 215;  ///< The direction it looks in: the default shows a car's front and right side.
  float pitch = 12;
  float fieldOfView = 24;
  float margin = 0.04f;  ///< Share of the picture left free on each side.
};

/// A studio picture, on a transparent ground, of the meshes that `build` adds. The model never wakes, and is built
/// only when the picture is first shown.
Asset<Texture> MakePortrait(int width, int height, std::function<void(SceneObject&)> build, PortraitView view = {});

}  // namespace zt
