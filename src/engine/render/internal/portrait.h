#pragma once

#include <functional>
#include <memory>

#include "engine/render/graphics.h"
#include "engine/render/texture.h"

namespace zt::render {

/// Builds the model where nothing else sees it, draws it once and takes it down again. Needs a window.
Bitmap PaintPortrait(int width, int height, const std::function<void(SceneObject&)>& build, const PortraitView& view);

/// A portrait's texture. Asked for in the middle of drawing a view, it shows nothing for that frame and is painted at
/// the start of the next one, because painting it draws a view of its own.
class PortraitTexture : public Texture, public std::enable_shared_from_this<PortraitTexture> {
 public:
  using Texture::Texture;
  gl::TextureObject& Uploaded() const override;
};

/// Set while a view is being drawn.
bool DrawingView();
void SetDrawingView(bool drawing);
void PaintQueuedPortraits();

}  // namespace zt::render
