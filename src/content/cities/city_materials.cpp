/*
 * Builds the surfaces a city is drawn with, working out road, facade, water and sign pictures in
 * code. MakeCityMaterials is where it comes together: it lists the painted lines of each road kind
 * in metres, has RoadTexture turn them into a picture and wraps that in a material, while each
 * facade gets a day picture and a matching glow map. The noise in these pictures depends on
 * position alone, so the same arguments give the same pattern. Nothing is cached here, so each
 * call makes a fresh set. The sign helpers stand apart and rest on one rule: the atlas cells
 * follow the order of SignFace.
 */
#include "content/cities/city_materials.h"

#include <cmath>

#include "content/cities/road_network.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/render/material.h"
#include "engine/render/painter.h"
#include "engine/render/texture.h"

namespace zt {

namespace {

// Repeatable noise from 0 to 1, both ends included. The casts to unsigned make the large products
// wrap with defined behaviour, where signed ones could overflow.
float Hash(int x, int y) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

// Grey with two scales of noise: grain changes per texel, since width and height are the texture's
// own size, and patch changes over a coarse 6 by 4 grid. Together they add at most 0.085 to shade,
// and blue is raised slightly for a cool tint.
Color Asphalt(Vec2 uv, int width, int height, float shade) {
  float grain = Hash(static_cast<int>(uv.x * width), static_cast<int>(uv.y * height)) * 0.06f;
  float patch = Hash(static_cast<int>(uv.x * 6), static_cast<int>(uv.y * 4)) * 0.025f;
  float v = shade + grain + patch;
  return {v, v, v * 1.06f, 1};
}

/// A painted line along a road: where it lies across the road, in metres from the middle.
struct RoadLine {
  // Negative offsets lie towards u = 0, positive ones towards u = 1.
  float offset;
  // The full width in metres; half of it is painted on each side of the offset.
  float width;
  Color color;
  bool dashed;
};

constexpr Color kWhiteLine{0.86f, 0.86f, 0.82f};
constexpr Color kYellowLine{0.88f, 0.7f, 0.2f};

/// Asphalt with its lines: u runs across the road, v along it, once every 12 m.
Asset<Texture> RoadTexture(float width, std::vector<RoadLine> lines, std::string name, float median = 0) {
  constexpr int kAcross = 256, kAlong = 128;
  return Texture::Computed(kAcross, kAlong,
                           [=](Vec2 uv) {
                             // Turns u into metres from the middle: on a 7 m road u = 0 gives -3.5
                             // and u = 0.75 gives 1.75. The width given here must therefore be the
                             // one that the line offsets were worked out for.
                             float across = (uv.x - 0.5f) * width;
                             // The median is tested before the lines, so a line that lies inside
                             // it would not show. With the default of 0 this never holds.
                             if (std::abs(across) < median / 2) return Color(0.33f, 0.34f, 0.3f);
                             // The first line that covers the point wins, so the order of the list
                             // matters only where lines overlap.
                             for (const RoadLine& line : lines) {
                               if (std::abs(across - line.offset) > line.width / 2) continue;
                               // A dash fills the first 0.375 of the 12 m repeat: 4.5 m of paint,
                               // then 7.5 m of bare asphalt.
                               if (line.dashed && uv.y > 0.375f) continue;
                               float wear =
                                   Hash(static_cast<int>(uv.x * kAcross), static_cast<int>(uv.y * kAlong)) * 0.12f;
                               return Lerp(line.color, Color(0.3f, 0.3f, 0.3f), wear);
                             }
                             // Darker tracks where the wheels run.
                             float shade = 0.2f;
                             return Asphalt(uv, kAcross, kAlong, shade);
                           },
                           {.name = std::move(name), .wrap = TextureWrap::Repeat, .filter = TextureFilter::Mipmapped});
}

std::vector<RoadLine> Edges(float half) {
  return {{-half + 0.35f, 0.15f, kWhiteLine, false}, {half - 0.35f, 0.15f, kWhiteLine, false}};
}

/// A facade of 8 x 8 window cells. `lit` gives the glow map of the same layout.
Asset<Texture> Facade(int style, bool lit, std::string name) {
  constexpr int kSize = 256, kCell = 32;
  return Texture::Computed(
      kSize, kSize,
      [=](Vec2 uv) {
        // The whole part picks the cell and the rest is the place inside it: u = 0.3 gives 2.4, so
        // cell 2 and fx = 0.4.
        int cx = static_cast<int>(uv.x * 8), cy = static_cast<int>(uv.y * 8);
        float fx = uv.x * 8 - cx, fy = uv.y * 8 - cy;
        bool window = false;
        switch (style) {
          case 0:  // Offices: wide glass bands between thin mullions.
            window = fx > 0.06f && fx < 0.94f && fy > 0.22f && fy < 0.92f;
            break;
          case 1:  // Housing: one window a bay, with a sill.
            window = fx > 0.28f && fx < 0.72f && fy > 0.3f && fy < 0.82f;
            break;
          default:  // Sheds: a band of small windows in the top row only.
            // Of the eight rows, 3 and 7 pass this test, so the band comes once in every four
            // rows.
            window = cy % 4 == 3 && fx > 0.1f && fx < 0.9f && fy > 0.45f && fy < 0.75f;
            break;
        }
        float noise = Hash(cx * 31 + static_cast<int>(fx * kCell), cy * 17 + static_cast<int>(fy * kCell)) * 0.05f;
        if (lit) {
          if (!window) return Color(0, 0, 0, 1);
          // Hashed by cell and not by texel, so a window is lit or dark as a whole. The style
          // shifts the input to give each facade its own pattern. Roughly a third of the windows
          // are lit, or a quarter for style 2.
          float on = Hash(cx + style * 97, cy * 3 + 11);
          if (on > (style == 2 ? 0.25f : 0.32f)) return Color(0, 0, 0, 1);
          float warm = Hash(cx * 7, cy * 5);
          return warm > 0.7f ? Color(0.75f, 0.85f, 1.0f) : Color(1.0f, 0.82f, 0.5f);
        }
        if (window) {
          float sky = fy * 0.18f;
          return style == 0 ? Color(0.34f + sky, 0.42f + sky, 0.52f + sky) : Color(0.2f + sky, 0.24f + sky, 0.3f + sky);
        }
        // The sill sits just under the window, which starts at fy = 0.3, and reaches 0.04 of a
        // cell further on both sides.
        if (style == 1 && fy < 0.3f && fy > 0.24f && fx > 0.24f && fx < 0.76f) return Color(0.8f, 0.8f, 0.78f);
        if (style == 2) {
          // 64 ribs across the texture make eight per cell, each four texels wide.
          float rib = std::fmod(uv.x * 64, 1.0f) < 0.2f ? 0.88f : 0.97f;
          return Color(rib - noise, rib - noise, rib - noise);
        }
        return Color(0.95f - noise, 0.95f - noise, 0.95f - noise);
      },
      {.name = std::move(name), .wrap = TextureWrap::Repeat, .filter = TextureFilter::Mipmapped});
}

Asset<Material> FacadeMaterial(int style, const char* name) {
  Asset<Material> material = Material::Lit(colors::kWhite, Facade(style, false, std::string(name) + "Facade"));
  material->name = name;
  // Both pictures use the same style and so the same window test, which keeps the glow exactly on
  // the glass.
  material->SetTexture("_EmissionMap", Facade(style, true, std::string(name) + "Windows"));
  // Black holds the glow map back until this colour is raised.
  material->SetColor("_EmissionColor", colors::kBlack);
  return material;
}

Asset<Material> RoadMaterial(Asset<Texture> texture, const char* name) {
  Asset<Material> material = Material::Glossy(colors::kWhite, 0, 0.15f);
  material->SetTexture("_MainTex", std::move(texture));
  material->name = name;
  return material;
}

}  // namespace

Asset<Texture> SignAtlas() {
  // Eight cells of 128 pixels, so cell i has its middle at x = 64 + i * 128. Moving a cell means
  // changing SignFace to match.
  return Texture::Painted(
      1024, 128,
      [](Painter& p) {
        const Color red{0.8f, 0.1f, 0.1f}, white{0.97f, 0.97f, 0.95f}, blue{0.1f, 0.3f, 0.7f}, ink{0.08f, 0.08f, 0.1f};
        const char* limits[] = {"40", "50", "60", "100"};
        for (int i = 0; i < 4; ++i) {
          Vec2 c{64.0f + i * 128, 64};
          p.Circle(c, 62).Fill(red);
          p.Circle(c, 48).Fill(white);
          p.Text(limits[i], c, {.size = i == 3 ? 40.0f : 50.0f, .maxWidth = 80}).Fill(ink);
        }
        {
          Vec2 c{64.0f + 4 * 128, 64};
          std::vector<Vec2> octagon;
          for (int k = 0; k < 8; ++k) {
            // Starting at 22.5 degrees gives the octagon a flat top and bottom.
            float a = (22.5f + k * 45) * kDegToRad;
            octagon.push_back(c + Vec2(std::cos(a), std::sin(a)) * 62.0f);
          }
          p.Polygon(octagon).Fill(red);
          p.Text("STOP", c, {.size = 34, .maxWidth = 100}).Fill(white);
        }
        {
          Vec2 c{64.0f + 5 * 128, 64};
          p.Circle(c, 62).Fill(red);
          p.Rectangle({c.x - 42, c.y - 10, 84, 20}).Fill(white);
        }
        {
          Vec2 c{64.0f + 6 * 128, 64};
          p.Rectangle({c.x - 60, 4, 120, 120}, 14).Fill(blue);
          p.Text("P", c, {.size = 84}).Fill(white);
        }
        {
          Vec2 c{64.0f + 7 * 128, 64};
          p.Rectangle({c.x - 60, 4, 120, 120}, 14).Fill(blue);
          p.Rectangle({c.x - 24, 26, 38, 76}, 4).Fill(white);
          p.Rectangle({c.x - 17, 34, 24, 18}).Fill(blue);
          p.Rectangle({c.x + 14, 60, 14, 6}).Fill(white);
        }
      },
      {.name = "SignAtlas", .filter = TextureFilter::Mipmapped});
}

// The enum value is the cell's index: Parking is 6, so its area starts at 0.75 and is 0.125 wide.
Rect SignArea(SignFace face) { return {static_cast<float>(face) / 8, 0, 1.0f / 8, 1}; }

// Picks the next sign up when no face matches: 45 gives Limit50, and whatever is above 60 gives
// Limit100.
SignFace LimitSign(float speedLimit) {
  if (speedLimit <= 40) return SignFace::Limit40;
  if (speedLimit <= 50) return SignFace::Limit50;
  if (speedLimit <= 60) return SignFace::Limit60;
  return SignFace::Limit100;
}

// The reference points into this object, so it is valid only while the object lives. A kind
// outside the four cases falls through to street.
const Asset<Material>& CityMaterials::Road(RoadKind kind) const {
  switch (kind) {
    case RoadKind::Avenue:
      return avenue;
    case RoadKind::Highway:
      return highway;
    case RoadKind::Promenade:
      return promenade;
    case RoadKind::Street:
      break;
  }
  return street;
}

CityMaterials MakeCityMaterials() {
  CityMaterials m;
  {
    std::vector<RoadLine> lines = Edges(3.5f);
    lines.push_back({0, 0.14f, kWhiteLine, true});
    m.street = RoadMaterial(RoadTexture(7, lines, "StreetAsphalt"), "Street");
  }
  {
    std::vector<RoadLine> lines = Edges(7);
    // The two lines cover 0.09 m to 0.21 m on either side, leaving a gap of 0.18 m between them.
    lines.push_back({-0.15f, 0.12f, kYellowLine, false});
    lines.push_back({0.15f, 0.12f, kYellowLine, false});
    lines.push_back({-3.5f, 0.14f, kWhiteLine, true});
    lines.push_back({3.5f, 0.14f, kWhiteLine, true});
    m.avenue = RoadMaterial(RoadTexture(14, lines, "AvenueAsphalt"), "Avenue");
  }
  {
    std::vector<RoadLine> lines = Edges(9);
    for (float side : {-1.0f, 1.0f}) {
      // Starts at 1.575 m, just clear of the 3 m median, which ends at 1.5 m and would hide it.
      lines.push_back({side * 1.65f, 0.15f, kYellowLine, false});
      // Halves the 7.5 m between the median and the road's side into two lanes of 3.75 m.
      lines.push_back({side * (1.5f + 3.75f), 0.15f, kWhiteLine, true});
    }
    m.highway = RoadMaterial(RoadTexture(18, lines, "HighwayAsphalt", 3), "Highway");
  }
  {
    std::vector<RoadLine> lines = Edges(3.5f);
    lines.push_back({0, 0.14f, kYellowLine, true});
    m.promenade = RoadMaterial(RoadTexture(7, lines, "PromenadeAsphalt"), "Promenade");
  }
  m.asphalt = RoadMaterial(Texture::Computed(128, 128, [](Vec2 uv) { return Asphalt(uv, 128, 128, 0.21f); },
                                             {.name = "PlainAsphalt", .wrap = TextureWrap::Repeat}),
                           "Asphalt");
  m.painted = Material::Lit();
  m.painted->name = "CityPainted";
  m.markings = Material::Lit();
  m.markings->name = "RoadMarkings";
  // These shapes lie on the road surface, and the bias keeps the two from flickering through each
  // other.
  m.markings->depthBias = 2;
  m.office = FacadeMaterial(0, "Offices");
  m.housing = FacadeMaterial(1, "Housing");
  m.industrial = FacadeMaterial(2, "Sheds");
  m.lampGlow = Material::Emissive(Color(0.95f, 0.93f, 0.85f), colors::kBlack);
  m.lampGlow->name = "LampGlow";
  m.lightPool = Material::Glow(Color(1.0f, 0.82f, 0.55f, 1.0f), Texture::SoftDot());
  m.lightPool->name = "LampPool";
  m.lightPool->depthBias = 2;
  m.water = Material::Glossy(Color(0.22f, 0.48f, 0.58f), 0.05f, 0.9f);
  m.water->name = "Sea";
  m.water->SetTexture("_MainTex",
                      Texture::Computed(128, 128,
                                        [](Vec2 uv) {
                                          // Four whole waves fit across u, so the left and right
                                          // edges meet when the texture repeats. Brightness runs
                                          // from 0.7 to 1.
                                          float w = 0.85f + 0.15f * std::sin(uv.x * 6.2831f * 4 + std::sin(uv.y * 25));
                                          return Color(w, w, w);
                                        },
                                        {.name = "Waves", .wrap = TextureWrap::Repeat}));
  m.water->SetTexture("_DetailAlbedoMap", Texture::Computed(64, 64,
                                                            [](Vec2 uv) {
                                                              // Stays close to mid grey, from 0.42 to 0.58, with
                                                              // three whole waves along v.
                                                              float w = 0.5f +
                                                                        0.08f * std::sin(uv.y * 6.2831f * 3 + uv.x * 9);
                                                              return Color(w, w, w);
                                                            },
                                                            {.name = "Ripples", .wrap = TextureWrap::Repeat}));
  m.signs = Material::Lit(colors::kWhite, SignAtlas());
  m.signs->name = "Signs";
  // Unlit, so the lamps show the same colour by day and by night.
  m.lampRed = Material::Unlit(Color(1.0f, 0.16f, 0.1f));
  m.lampYellow = Material::Unlit(Color(1.0f, 0.72f, 0.1f));
  m.lampGreen = Material::Unlit(Color(0.2f, 1.0f, 0.45f));
  return m;
}

}  // namespace zt
