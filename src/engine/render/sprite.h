#pragma once

#include <functional>
#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace zt {

class Painter;
class Texture;

/// A part of a texture, for images on screen and in the world.
struct Sprite {
  Asset<Texture> texture;
  Rect rect;                  ///< In pixels.
  Vec2 pivot{0.5f};           ///< Share of `rect`.
  Vec4 border{0};             ///< Pixels that slicing leaves unstretched: left, bottom, right, top.
  float pixelsPerUnit = 100;  ///< Sets its size in the world.
  std::string name;

  /// The whole of a texture, under its name.
  static Asset<Sprite> Of(Asset<Texture> texture, float pixelsPerUnit = 100);
  static Asset<Sprite> Painted(int width, int height, std::function<void(Painter&)> paint, std::string name = {});

  Rect UvRect() const;
};

}  // namespace zt
