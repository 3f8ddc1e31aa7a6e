#pragma once

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/widgets/widget.h"

namespace zt {
struct Sprite;
class Texture;
class SceneObject;

enum class ImageType {
  Simple,  ///< The sprite stretched over the rectangle.
  Sliced,  ///< Nine patches: the sprite's borders keep their size, the middle stretches.
  Filled,  ///< A share of the sprite, cut as `fillMethod` says.
};

enum class FillMethod {
  Horizontal,  ///< `fillOrigin` 0 fills from the left, 1 from the right.
  Vertical,    ///< `fillOrigin` 0 fills from the bottom, 1 from the top.
  Radial360,   ///< `fillOrigin` 0 starts at the bottom, 1 right, 2 top, 3 left.
};

/// A sprite, or a plain rectangle in `color` without one.
class Image : public Widget {
 public:
  Asset<Sprite> sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;  ///< 0..1.
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool fillCenter = true;       ///< For a sliced image: false leaves the middle patch out.
  bool preserveAspect = false;  ///< For simple and filled images: fits the sprite inside the rectangle.
  float borderScale = 1;        ///< Scales a sliced sprite's borders, so one sprite serves several sizes.

  void Fill(WidgetMesh& mesh) const override;
  /// The sprite's own size in pixels.
  Vec2 PreferredSize() const override;
  /// Radial and partial fills take touches only where they are drawn.
  bool TakesPoint(Vec2 screenPoint) const override;

  /// Sizes the rectangle to the sprite.
  void SetNativeSize();

  void CopyTo(SceneObject& target) const override;
};

/// A whole texture, or the part of it that `uvRect` shows. Change the texture's pixels, and the image shows them.
class RawImage : public Widget {
 public:
  Asset<Texture> texture;
  /// In texture coordinates; values beyond 0..1 repeat a repeating texture and stretch the edge of a clamped one.
  zt::Rect uvRect{0, 0, 1, 1};

  void Fill(WidgetMesh& mesh) const override;
  Vec2 PreferredSize() const override;

  void CopyTo(SceneObject& target) const override;
};

}  // namespace zt
