#pragma once

#include "engine/base/geometry.h"
#include "engine/scene/component.h"
#include "engine/widgets/structure_mark.h"

namespace zt {

class Camera;
class SceneObject;

enum class CanvasMode {
  ScreenOverlay,  ///< Covers the screen, over every camera's picture.
  World,          ///< A flat panel in the world, its rectangle in metres times the object's scale.
};

/// How a screen canvas turns its reference resolution into the screen's.
enum class CanvasScaling {
  ConstantPixels,      ///< One canvas unit is `scale` pixels.
  Expand,              ///< The reference always fits: the canvas grows along the screen's longer side.
  Shrink,              ///< The canvas never exceeds the reference, and the screen crops it.
  MatchWidthOrHeight,  ///< Blends width and height by `match`.
};

/// The root of a tree of widgets. Its object's rectangle is the screen (for an overlay) or its own size (in the
/// world). Canvases draw in rising `sortingOrder`, world ones below overlays; within a canvas, in tree order.
///
/// A canvas below another one draws with its parent unless `overrideSorting` gives it an order of its own.
class Canvas : public Component {
 public:
  CanvasMode mode = CanvasMode::ScreenOverlay;
  int sortingOrder = 0;
  bool overrideSorting = false;  ///< For a canvas inside another one.

  CanvasScaling scaling = CanvasScaling::Expand;
  Vec2 referenceResolution{1920, 1080};
  float match = 0.5f;  ///< 0 follows the width, 1 the height.
  float scale = 1;     ///< For `ConstantPixels`.

  /// For a world canvas: the camera that sees it and turns touches into its plane. Empty means the main camera.
  Ref<Camera> worldCamera;

  /// Screen pixels per canvas unit.
  float ScaleFactor() const;
  /// The size of its rectangle in canvas units.
  Vec2 Size() const;
  bool IsRootCanvas() const;
  /// The outermost canvas around this one, which decides where it is drawn.
  const Canvas& RootCanvas() const;
  /// The canvas whose order this one draws in: itself, or an ancestor.
  const Canvas& SortingCanvas() const;
  bool IsScreenSpace() const { return mode == CanvasMode::ScreenOverlay; }

  /// Fits the root's transform and rectangle to the screen. The layout pass does this every frame.
  void FitToScreen();

  void CopyTo(SceneObject& target) const override;

 protected:
  void OnWake() override;
  void OnEnable() override;

 private:
  struct Links {
    const SceneObject* parent = nullptr;
    uint32_t generation = 0;
    Ref<Canvas> parentCanvas;  ///< The nearest canvas above this one.
  };
  const Links& Linked() const;

  StructureMark mark_;
  mutable Links links_;
};

/// A new screen canvas as a root of the active scene, at this order.
SceneObject& AddScreenCanvas(std::string name, int sortingOrder = 0);

}  // namespace zt
