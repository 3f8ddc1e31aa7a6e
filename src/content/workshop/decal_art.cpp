/*
 * Draws three families of stickers from vector shapes and registers each sticker as a numbered
 * texture with a matching sprite. AddDecalArt passes a family's draw function to RegisterCategory,
 * whose texture loader turns a name into a zero-based index and hands it to that function. Shape,
 * colours and variations all follow from the index by remainder and division, so reordering
 * shapes, palettes or words changes what existing numbers show. Most shape helpers only add to the
 * painter's path and leave the fill to the caller, while Flame and Checker paint by themselves.
 */
#include "content/workshop/decal_art.h"

#include <array>
#include <cmath>
#include <vector>

#include "engine/base/color.h"
#include "engine/render/painter.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "game/customization/decals/decal_material.h"

namespace zt {

namespace {

// The shapes use fixed coordinates for a 128 square, so changing this value alone does not rescale
// them.
constexpr int kSize = 128;  ///< Pixels of a sticker, square.

// Besides outlining shapes, edge is the second checker colour and the plate behind some words, so
// it has to stand out against main.
struct Palette {
  Color main;
  Color second;
  Color edge;
};

/// Colour schemes of the coloured family; with nine shapes they give the 189 coloured stickers.
const std::array<Palette, 21>& Palettes() {
  static const std::array<Palette, 21> palettes = {{
      {Color::Hex(0xE63946), Color::Hex(0xFFD166), Color::Hex(0x1D1D1D)},
      {Color::Hex(0x1D7FE0), Color::Hex(0x9BE7FF), Color::Hex(0x0B1E3A)},
      {Color::Hex(0x2BB673), Color::Hex(0xD7F75B), Color::Hex(0x0F2F1E)},
      {Color::Hex(0xF77F00), Color::Hex(0xFCBF49), Color::Hex(0x2B1400)},
      {Color::Hex(0x8E44AD), Color::Hex(0xF5A3FF), Color::Hex(0x1E0B2A)},
      {Color::Hex(0xF2F2F2), Color::Hex(0x9AA5B1), Color::Hex(0x111111)},
      {Color::Hex(0x111111), Color::Hex(0xE63946), Color::Hex(0xF2F2F2)},
      {Color::Hex(0xFFD23F), Color::Hex(0x3BCEAC), Color::Hex(0x20201E)},
      {Color::Hex(0x00B4D8), Color::Hex(0xFF006E), Color::Hex(0x101820)},
      {Color::Hex(0xFF5D8F), Color::Hex(0xFFE5EC), Color::Hex(0x3A0A1A)},
      {Color::Hex(0x3A86FF), Color::Hex(0xFFBE0B), Color::Hex(0x0A1630)},
      {Color::Hex(0x6A994E), Color::Hex(0xF2E8CF), Color::Hex(0x1B2A12)},
      {Color::Hex(0xC1121F), Color::Hex(0xFDF0D5), Color::Hex(0x003049)},
      {Color::Hex(0x00F5D4), Color::Hex(0x9B5DE5), Color::Hex(0x0D0221)},
      {Color::Hex(0xFB5607), Color::Hex(0x8338EC), Color::Hex(0x1A0A00)},
      {Color::Hex(0xB08D57), Color::Hex(0xF4E3B2), Color::Hex(0x2A1F10)},
      {Color::Hex(0x4CC9F0), Color::Hex(0xF72585), Color::Hex(0x14213D)},
      {Color::Hex(0xA7C957), Color::Hex(0x386641), Color::Hex(0x1A1A1A)},
      {Color::Hex(0xE0E1DD), Color::Hex(0x415A77), Color::Hex(0x0D1B2A)},
      {Color::Hex(0xFFB703), Color::Hex(0x219EBC), Color::Hex(0x023047)},
      {Color::Hex(0xEF476F), Color::Hex(0x06D6A0), Color::Hex(0x073B4C)},
  }};
  return palettes;
}

// --- Shapes, drawn into a 128 x 128 square around its centre (64, 64). ---------------------------------------

void Flame(Painter& p, Brush fill, int tongues) {
  for (int t = 0; t < tongues; ++t) {
    // Spreads the tongues between 24 and 104; three of them stand at 24, 64 and 104. The max
    // avoids a division by zero for a single tongue.
    const float x = 24 + 80.0f * t / std::max(1, tongues - 1);
    // Tips cycle through 14, 32 and 50; y grows downward, so 14 is the tallest.
    const float top = 14 + 18.0f * ((t * 7) % 3);
    p.MoveTo({x - 14, 112})
        .CurveTo({x - 26, 80}, {x + 10, 60}, {x, top})
        .CurveTo({x + 24, 52}, {x + 22, 88}, {x + 14, 112})
        .Close();
  }
  p.Fill(fill);
}

void Bolt(Painter& p) { p.Polygon({{74, 8}, {30, 70}, {58, 70}, {46, 120}, {98, 50}, {68, 50}, {86, 8}}); }

void Chevrons(Painter& p, int count) {
  for (int i = 0; i < count; ++i) {
    // Each band is 16 thick at its centre, so the step must stay above 16 to leave a gap: a count
    // of 4 gives a step of 21 and gaps of 5.
    const float y = 22 + i * (84.0f / count);
    p.Polygon({{14, y + 18}, {64, y}, {114, y + 18}, {114, y + 34}, {64, y + 16}, {14, y + 34}});
  }
}

void Wings(Painter& p) {
  for (float side : {-1.0f, 1.0f}) {
    for (int f = 0; f < 4; ++f) {
      // Each lower feather is 9 shorter and starts 12 further down: reaches of 56, 47, 38 and 29
      // from y 46, 58, 70 and 82. Multiplying by side mirrors them around x 64.
      const float reach = 56 - f * 9.0f;
      const float y = 46 + f * 12.0f;
      p.MoveTo({64 + side * 8, y})
          .CurveTo({64 + side * reach * 0.6f, y - 22}, {64 + side * reach, y - 10})
          .CurveTo({64 + side * reach * 0.7f, y + 6}, {64 + side * 8, y + 10})
          .Close();
    }
  }
  p.Circle({64, 58}, 10);
}

void Checker(Painter& p, Color a, Color b, int cells) {
  // The clip rounds the board off. It has to be undone by Restore, or the ring the caller strokes
  // on the same radius would lose its outer half.
  p.Save().Circle({64, 64}, 56).Clip();
  const float cell = 112.0f / cells;
  for (int y = 0; y < cells; ++y) {
    for (int x = 0; x < cells; ++x) {
      p.Rectangle({8 + x * cell, 8 + y * cell, cell, cell}).Fill((x + y) % 2 == 0 ? a : b);
    }
  }
  p.Restore();
}

void Burst(Painter& p, int points) { p.Star({64, 64}, 58, 30, points); }

void Stripes(Painter& p, int count, float slant) {
  // Stripes and the gaps between them share one width. A count of 3 gives 100 / 5 = 20, with
  // stripes starting at 14, 54 and 94 before the slant moves their ends.
  const float width = 100.0f / (count * 2 - 1);
  for (int i = 0; i < count; ++i) {
    const float x = 14 + i * width * 2;
    p.Polygon({{x + slant, 10}, {x + width + slant, 10}, {x + width - slant, 118}, {x - slant, 118}});
  }
}

void Coloured(Painter& p, int index) {
  // Nine consecutive indices share a variant and so a palette: index 40 is shape 4 in variant 4.
  // The 189 stickers use variants 0 to 20, one for each palette.
  const int shape = index % 9;
  const int variant = index / 9;
  const Palette& c = Palettes()[static_cast<size_t>(variant % Palettes().size())];
  const Brush gradient = Brush::Linear({64, 120}, {64, 8}, c.main, c.second);
  switch (shape) {
    case 0:
      Flame(p, gradient, 3 + variant % 3);
      p.Circle({64, 112}, 1).Fill(c.edge);
      break;
    case 1:
      // More points come with a larger inner radius: 5 points with 24, 6 with 28, 7 with 32.
      p.Star({64, 66}, 58, 24 + variant % 3 * 4, 5 + variant % 3).FillOutlined(gradient, c.edge, 5);
      break;
    case 2:
      Stripes(p, 2 + variant % 3, 8.0f + variant % 4 * 6);
      p.FillOutlined(c.main, c.edge, 3);
      break;
    case 3: {
      p.Circle({64, 64}, 56).FillOutlined(c.second, c.edge, 6);
      p.Circle({64, 64}, 42).Fill(c.main);
      p.Text(std::to_string(variant + 1), {64, 66}, {.size = 54, .weight = Lettering::Weight::Black})
          .FillOutlined(c.second, c.edge, 3);
      break;
    }
    case 4:
      Bolt(p);
      p.FillOutlined(gradient, c.edge, 5);
      break;
    case 5:
      Checker(p, c.main, c.edge, 4 + variant % 4);
      p.Circle({64, 64}, 56).Stroke(c.second, 5);
      break;
    case 6:
      Wings(p);
      p.FillOutlined(gradient, c.edge, 3);
      break;
    case 7:
      Chevrons(p, 2 + variant % 3);
      p.FillOutlined(gradient, c.edge, 4);
      break;
    default:
      Burst(p, 8 + variant % 5 * 2);
      p.FillOutlined(c.main, c.edge, 4);
      p.Circle({64, 64}, 20).Fill(c.second);
      break;
  }
}

// --- The tintable family: white shapes, fourteen kinds in ten variants. ---------------------------------------

void SilhouetteShape(Painter& p, int kind) {
  // Cases that break share the white fill at the end; those that return have already painted
  // themselves, because they need another fill rule or come from Flame.
  switch (kind) {
    case 0:
      p.Star({64, 66}, 56, 24, 5);
      break;
    case 1:
      Bolt(p);
      break;
    case 2:  // Paw.
      p.Ellipse({64, 82}, {28, 24});
      // Toes sit at x 28, 52, 76 and 100, with the outer two lower than the inner two.
      for (int t = 0; t < 4; ++t) p.Circle({28 + t * 24.0f, t == 0 || t == 3 ? 50.0f : 34.0f}, 11);
      break;
    case 3:
      Wings(p);
      break;
    case 4:  // Crown.
      p.Polygon({{14, 104}, {14, 40}, {40, 68}, {64, 24}, {88, 68}, {114, 40}, {114, 104}});
      break;
    case 5:  // Arrow.
      p.Polygon({{10, 52}, {76, 52}, {76, 28}, {118, 64}, {76, 100}, {76, 76}, {10, 76}});
      break;
    case 6:
      Flame(p, colors::kWhite, 3);
      return;
    case 7:  // Target.
      // Even-odd filling alternates between the nested circles: the band from 56 to 40 is white,
      // 40 to 24 empty, 24 to 9 white and the centre empty.
      p.Circle({64, 64}, 56).Circle({64, 64}, 40).Circle({64, 64}, 24).Circle({64, 64}, 9);
      p.FillEvenOdd(colors::kWhite);
      return;
    case 8:  // Heart.
      p.MoveTo({64, 112}).CurveTo({8, 70}, {20, 14}, {64, 42}).CurveTo({108, 14}, {120, 70}, {64, 112}).Close();
      break;
    case 9:
      p.Polygon({{64, 8}, {112, 64}, {64, 120}, {16, 64}});
      break;
    case 10:  // Spikes.
      for (int s = 0; s < 5; ++s) {
        const float x = 14 + s * 25.0f;
        p.Polygon({{x, 110}, {x + 12, 18 + (s % 2) * 30.0f}, {x + 24, 110}});
      }
      break;
    case 11:  // Crescent.
      p.Circle({64, 64}, 54).Circle({84, 52}, 44);
      p.FillEvenOdd(colors::kWhite);
      return;
    case 12:  // Cross.
      p.Polygon({{50, 10},
                 {78, 10},
                 {78, 50},
                 {118, 50},
                 {118, 78},
                 {78, 78},
                 {78, 118},
                 {50, 118},
                 {50, 78},
                 {10, 78},
                 {10, 50},
                 {50, 50}});
      break;
    default:
      Chevrons(p, 3);
      break;
  }
  p.Fill(colors::kWhite);
}

void Silhouette(Painter& p, int index) {
  const int kind = index % 14;
  const int variant = index / 14;
  // Moving the centre to the origin and back makes the turn and the scale act around (64, 64). The
  // five angles run from -36 to 36 degrees in steps of 18.
  p.Translate({64, 64}).Rotate(variant % 5 * 18.0f - 36.0f);
  const float scale = variant < 5 ? 1.0f : 0.72f;
  p.Scale(scale).Translate({-64, -64});
  SilhouetteShape(p, kind);
  // The ring is drawn under the same 0.72 scale, so its radii of 84 and 76 come out near 60 and 55
  // and fit inside the square.
  if (variant >= 5) {
    // The second half carries a ring around the shape.
    p.Circle({64, 64}, 84).Circle({64, 64}, 76).FillEvenOdd(colors::kWhite);
  }
}

// --- Words. ---------------------------------------------------------------------------------------------------

const std::array<const char*, 34>& Words() {
  // The size must match the number of strings: a missing one would be a null pointer, from which
  // Word cannot build a string.
  static const std::array<const char*, 34> words = {
      "TURBO",    "DRIFT",    "RACING",  "NITRO",    "ZENTARO",   "STREET",   "SPEED",     "BOOST",    "LOW",
      "APEX",     "REDLINE",  "TORQUE",  "RALLY",    "THUNDER",   "SIDEWAYS", "GT",        "V8",       "4X4",
      "BLAZE",    "LEGEND",   "WILD",    "MIDNIGHT", "TRACK DAY", "PIT CREW", "TOP SPEED", "NO LIMIT", "FULL GAS",
      "CHAMPION", "VELOCITY", "CRUISER", "OFF ROAD", "HOT LAP",   "GRIP",     "STANCE"};
  return words;
}

void Word(Painter& p, int index) {
  // Since 5 and 21 share no factor, the step of 5 visits all 21 palettes before one repeats. Index
  // 6, "SPEED", takes palette 9, heavy upright letters and a plate.
  const Palette& c = Palettes()[static_cast<size_t>((index * 5) % Palettes().size())];
  // The array access is unchecked, so the index must stay below 34.
  const std::string word = Words()[static_cast<size_t>(index)];
  Lettering style{.size = 46,
                  .weight = index % 3 == 0 ? Lettering::Weight::Black : Lettering::Weight::Bold,
                  .italic = index % 2 == 1,
                  .maxWidth = 118};
  if (index % 4 == 2) {
    p.Rectangle({4, 38, 120, 52}, 10).Fill(c.edge);
    p.Text(word, {64, 64}, style).Fill(c.main);
  } else {
    p.Text(word, {64, 64}, style).FillOutlined(Brush::Linear({64, 40}, {64, 88}, c.second, c.main), c.edge, 4);
  }
}

void RegisterCategory(const std::string& category, int count, void (*draw)(Painter&, int)) {
  std::vector<std::string> names;
  for (int n = 1; n <= count; ++n) names.push_back(std::to_string(n));
  const std::string textures = std::string(decal_material::kTexturesFolder) + category;
  const std::string sprites = std::string(decal_material::kSpritesFolder) + category;
  // Names count from 1 and indices from 0, so "12" draws index 11. The captures are copies because
  // the loader can outlive this call's locals.
  Resources::RegisterFolder<Texture>(textures, names, [textures, draw](const std::string& name) {
    const int index = std::stoi(name) - 1;
    return Texture::Painted(kSize, kSize, [draw, index](Painter& p) { draw(p, index); },
                            {.name = textures + "/" + name, .filter = TextureFilter::Linear});
  });
  // A sprite loads its texture by path, so both folders must use the same names.
  Resources::RegisterFolder<Sprite>(sprites, names, [textures](const std::string& name) {
    return Sprite::Of(Resources::Load<Texture>(textures + "/" + name));
  });
}

}  // namespace

// These counts must agree with those passed in AddDecalArt. Categories here carry a trailing
// slash, unlike the names registered there, and an unknown one yields 0.
int DecalCountOf(const std::string& category) {
  if (category == "Goriller/") return 189;
  if (category == "Siyah/") return 140;
  if (category == "Text/") return 34;
  return 0;
}

void AddDecalArt() {
  RegisterCategory("Goriller", 189, Coloured);
  RegisterCategory("Siyah", 140, Silhouette);
  RegisterCategory("Text", 34, Word);
  // Full strength just in front of and just behind the surface, gone by the far side of the car.
  Resources::Register<Texture>(decal_material::kFalloff, [] {
    return Texture::Computed(64, 1,
                             [](Vec2 uv) {
                               // Alpha stays 1 up to 0.45, then falls evenly to 0 at 0.70; at
                               // 0.575 it is 0.5. The max holds it at 0 beyond that.
                               const float a = uv.x < 0.45f ? 1.0f : std::max(0.0f, 1.0f - (uv.x - 0.45f) / 0.25f);
                               return Color(1, 1, 1, a);
                             },
                             {.name = "Falloff", .filter = TextureFilter::Linear});
  });
}

}  // namespace zt
