#pragma once

#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace zt {

struct Sprite;

/// Draws a sprite, unlit, in its object's xy plane. It reads correctly when seen along +z.
class SpriteRenderer : public Renderer {
 public:
  explicit SpriteRenderer(Asset<Sprite> sprite = {}, Color color = colors::kWhite);
  SpriteRenderer(const SpriteRenderer& other);

  Bounds MeshBounds() override;
  const Mesh* MeshToDraw(const Viewpoint& viewpoint) override;
  Texture* TextureToDraw() const override;
  void CopyTo(SceneObject& target) const override;

  Asset<Sprite> sprite;
  Color color;
  bool faceCamera = false;

 private:
  Rect Extent() const;

  Mesh quad_;
  Vec4 drawnKey_{-1};  ///< What the quad was last built for.
  Rect drawnUv_{};
  Color drawnColor_{};
};

}  // namespace zt
