/*
 * Makes sprites that cover a whole texture, and turns a sprite's pixel rectangle into texture
 * coordinates.
 */
#include "engine/render/sprite.h"

#include "engine/render/texture.h"

namespace zt {

Asset<Sprite> Sprite::Of(Asset<Texture> texture, float pixelsPerUnit) {
  auto sprite = MakeAsset<Sprite>();
  if (texture) {
    sprite->rect = {0, 0, float(texture->Width()), float(texture->Height())};
    sprite->name = texture->Name();
  }
  // Moved only now, because the size and name are read from it above.
  sprite->texture = std::move(texture);
  sprite->pixelsPerUnit = pixelsPerUnit;
  return sprite;
}

Asset<Sprite> Sprite::Painted(int width, int height, std::function<void(Painter&)> paint, std::string name) {
  return Of(
      Texture::Painted(width, height, std::move(paint), {.name = std::move(name), .filter = TextureFilter::Linear}));
}

// A rectangle at (64, 0) of 64 by 32 in a 128 by 64 texture gives (0.5, 0, 0.5, 0.5).
Rect Sprite::UvRect() const {
  if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return {0, 0, 1, 1};
  const Vec2 size = texture->Size();
  return {rect.x / size.x, rect.y / size.y, rect.width / size.x, rect.height / size.y};
}

}  // namespace zt
