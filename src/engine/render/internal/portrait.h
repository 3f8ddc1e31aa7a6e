#pragma once

#include <functional>

#include "engine/render/graphics.h"
#include "engine/render/texture.h"

namespace zt::render {

/// Builds the model where nothing else sees it, draws it once and takes it down again. Needs a window.
Bitmap PaintPortrait(int width, int height, const std::function<void(SceneObject&)>& build, const PortraitView& view);

}  // namespace zt::render
