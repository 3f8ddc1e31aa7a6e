#pragma once

#include <string>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/mesh.h"
#include "engine/render/painter.h"
#include "engine/render/renderer.h"

namespace zt {
class Texture;

class SceneObject;

/// Letters set in the world, such as a number plate or a sign. They lie in the object's xy plane, centred on its
/// origin, and read correctly when seen along +z. The picture is made anew only when the words or the box change.
class WorldText : public Renderer {
 public:
  explicit WorldText(std::string text = {}, float fontSize = 0.25f, Color color = colors::kWhite);
  WorldText(const WorldText& other);

  Bounds MeshBounds() override;
  const Mesh* MeshToDraw(const Viewpoint& viewpoint) override;
  Texture* TextureToDraw() const override { return picture_.get(); }
  void CopyTo(SceneObject& target) const override;

  /// The lines as they are set, after wrapping.
  std::vector<std::string> Lines();
  /// The size of the letters as they are set, after shrinking to the box.
  float SetSize();

  std::string text;
  float fontSize;  ///< The height of a line, in metres.
  Color color;
  Lettering::Weight weight = Lettering::Weight::Bold;
  Lettering::Align alignment = Lettering::Align::Center;
  Vec2 box{0};            ///< Metres. A zero width sets one line as wide as it needs.
  bool autoSize = false;  ///< Shrinks the letters until the lines fit the box.
  bool wrap = false;      ///< Breaks lines at the box's width.
  float pixelsPerMetre = 160;

 private:
  struct Layout {
    std::vector<std::string> lines;
    float size = 0;
    Vec2 extent{0};  ///< Metres.
  };

  const Layout& Arrange();

  Layout layout_;
  std::string arrangedFor_;
  Asset<Texture> picture_;
  Mesh quad_;
  Color drawnColor_{-1, -1, -1, -1};
};

}  // namespace zt
