/*
 * Breaks text into lines, paints them white into a texture and shows that on a quad whose vertices
 * carry the colour, so a new colour needs no new painting. `Arrange` keeps its layout until its
 * key changes, and then drops the picture as well. `MeshToDraw` makes the missing picture and
 * rebuilds the quad, so it has to run before `TextureToDraw` has anything to give.
 */
#include "engine/render/world_text.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <sstream>

namespace zt {
namespace {

// One material serves every text, so a change to it shows in all that still use it.
Asset<Material> TextMaterial() {
  static const Asset<Material> material = [] {
    auto made = Material::Unlit(colors::kWhite, {}, Blend::Alpha);
    made->name = "Default-Text";
    made->depthBias = 1;
    return made;
  }();
  return material;
}

/// Lines from explicit breaks, and from the width when wrapping.
std::vector<std::string> Break(const std::string& text, float width, Painter& painter, const Lettering& lettering) {
  std::vector<std::string> lines;
  std::istringstream paragraphs(text);
  std::string paragraph;
  while (std::getline(paragraphs, paragraph)) {
    // Without a width limit the line keeps its spaces as written; wrapping splits at whitespace
    // and joins the words with single spaces.
    if (!std::isfinite(width)) {
      lines.push_back(paragraph);
      continue;
    }
    std::istringstream words(paragraph);
    std::string word, line;
    while (words >> word) {
      const std::string longer = line.empty() ? word : line + " " + word;
      // A word wider than the limit still gets a line of its own, because an empty line takes any
      // word.
      if (!line.empty() && painter.TextWidth(longer, lettering) > width) {
        lines.push_back(line);
        line = word;
      } else {
        line = longer;
      }
    }
    lines.push_back(line);
  }
  // Even an empty text has one line, so the height is never zero.
  if (lines.empty()) lines.emplace_back();
  return lines;
}

}  // namespace

WorldText::WorldText(std::string text, float fontSize, Color color)
    : text(std::move(text)), fontSize(fontSize), color(color) {
  SetMaterials({TextMaterial()});
  castShadows = false;
  receiveShadows = false;
}

// The layout, picture and quad are left out, so the copy builds its own at first use.
WorldText::WorldText(const WorldText& other)
    : Renderer(other),
      text(other.text),
      fontSize(other.fontSize),
      color(other.color),
      weight(other.weight),
      alignment(other.alignment),
      box(other.box),
      autoSize(other.autoSize),
      wrap(other.wrap),
      pixelsPerMetre(other.pixelsPerMetre) {}

const WorldText::Layout& WorldText::Arrange() {
  const std::string key =
      fmt::format("{}|{}|{}|{}|{}|{}|{}|{}", text, fontSize, int(weight), int(alignment), box.x, box.y, autoSize, wrap);
  if (key == arrangedFor_) return layout_;
  arrangedFor_ = key;
  picture_ = {};
  // Measured in pixels at the picture's density; a line is 1.25 letter sizes high.
  const float density = std::max(pixelsPerMetre, 1.0f);
  Painter measure(1, 1);
  // A font size of 0.25 at 160 pixels per metre makes a line of 40 pixels with letters of 32.
  Lettering lettering{.size = std::max(fontSize, 0.001f) * density / 1.25f, .weight = weight, .align = alignment};
  const float width = box.x > 0 ? box.x * density : kInfinity;
  Layout layout;
  // Each attempt breaks the text again, since smaller letters may put more words on a line. The
  // twelfth is taken even if it still overflows.
  for (int attempt = 0; attempt < 12; ++attempt) {
    layout.lines = Break(text, wrap ? width : kInfinity, measure, lettering);
    float widest = 0;
    for (const std::string& line : layout.lines) widest = std::max(widest, measure.TextWidth(line, lettering));
    const float height = layout.lines.size() * lettering.size * 1.25f;
    const bool fits = widest <= width + 0.5f && (box.y <= 0 || height <= box.y * density + 0.5f);
    if (!autoSize || fits || attempt == 11) {
      layout.size = lettering.size * 1.25f / density;
      // Without a box width, the extra 0.2 leaves a tenth of a line on each side for unshrunk
      // letters, which matches the inset used when painting.
      layout.extent = {box.x > 0 ? box.x : widest / density + fontSize * 0.2f, box.y > 0 ? box.y : height / density};
      break;
    }
    // Shrink by how far it overflows, a little more each time.
    float share = width / std::max(widest, 1.0f);
    // The tighter direction decides: a width of 300 for 400 pixels gives 0.75, and a height of 60
    // for 120 lowers that to 0.5. The cap of 0.95 below makes every attempt shrink, even when the
    // share is 1 or more.
    if (box.y > 0) share = std::min(share, box.y * density / std::max(height, 1.0f));
    lettering.size *= std::min(share, 0.95f);
  }
  layout_ = std::move(layout);
  return layout_;
}

std::vector<std::string> WorldText::Lines() { return Arrange().lines; }
float WorldText::SetSize() { return Arrange().size; }

Bounds WorldText::MeshBounds() {
  const Layout& layout = Arrange();
  if (text.empty()) return {};
  const Vec2 half = layout.extent * 0.5f;
  return {Vec3(-half, 0), Vec3(half, 0)};
}

const Mesh* WorldText::MeshToDraw(const Viewpoint&) {
  if (text.empty()) return nullptr;
  const Layout& layout = Arrange();
  if (!picture_) {
    const float density = std::max(pixelsPerMetre, 1.0f);
    // A picture that would pass the largest side is drawn smaller as a whole, keeping the letters' proportions.
    constexpr float kLargest = 2048;
    // An extent of 20 by 1 metres at 160 pixels per metre would be 3200 by 160, so the scale is
    // 0.64 and the picture 2048 by 103. The clamps below catch a side that rounding up carries
    // past the limit.
    const float scale =
        std::min({1.0f, kLargest / (layout.extent.x * density), kLargest / (layout.extent.y * density)});
    const int width = Clamp(CeilToInt(layout.extent.x * density * scale), 1, static_cast<int>(kLargest));
    const int height = Clamp(CeilToInt(layout.extent.y * density * scale), 1, static_cast<int>(kLargest));
    // The painting runs later, when this object may have changed or gone, so it gets copies
    // instead of `this`.
    const Layout copy = layout;
    const Lettering::Weight w = weight;
    const Lettering::Align a = alignment;
    picture_ =
        Texture::Painted(width, height,
                         [copy, w, a, scale, density](Painter& painter) {
                           const float line = copy.size * density * scale;
                           const Lettering lettering{.size = line / 1.25f, .weight = w, .align = a};
                           const float x = a == Lettering::Align::Left    ? line * 0.1f
                                           : a == Lettering::Align::Right ? painter.Width() - line * 0.1f
                                                                          : painter.Width() / 2;
                           // Centres the block of lines: in a height of 100, two lines of 40 start
                           // at 10 and have their middles at 30 and 70.
                           const float top = (painter.Height() - line * copy.lines.size()) / 2;
                           for (size_t i = 0; i < copy.lines.size(); ++i) {
                             painter.Text(copy.lines[i], {x, top + line * (i + 0.5f)}, lettering).Fill(colors::kWhite);
                           }
                         },
                         {.name = "Text", .filter = TextureFilter::Mipmapped});
    // No real colour equals this, so the quad is rebuilt with the new picture, whose extent may
    // differ.
    drawnColor_ = {-1, -1, -1, -1};
  }
  if (drawnColor_ == color && !quad_.Data().vertices.empty()) return &quad_;
  drawnColor_ = color;
  const Vec2 half = layout.extent * 0.5f;
  MeshData& data = quad_.Edit();
  const uint32_t packed = color.Packed();
  data.vertices = {{{-half.x, -half.y, 0}, kBack, {0, 0}, packed},
                   {{-half.x, half.y, 0}, kBack, {0, 1}, packed},
                   {{half.x, half.y, 0}, kBack, {1, 1}, packed},
                   {{half.x, -half.y, 0}, kBack, {1, 0}, packed}};
  data.submeshes.assign(1, {0, 1, 2, 0, 2, 3});
  return &quad_;
}

void WorldText::CopyTo(SceneObject& target) const { target.Add<WorldText>(*this); }

}  // namespace zt
