#pragma once

#include <cstdint>

#include "engine/base/geometry.h"

namespace zt {

/// A corner of the interface's triangles.
struct Vertex2D {
  Vec2 position{};  ///< Pixels from the bottom left of the screen.
  Vec2 uv{};
  uint32_t color = 0xffffffff;
};

}  // namespace zt
