/*
 * Registers builders under resource paths for a car's tuning parts: wheels, rings, spoilers, roof
 * parts, exhaust effects, horns, wraps, plates and rear lights, together with many of their menu
 * pictures. AddPartAssets is the way in and calls one Add function for each group. Each of those
 * loops over part numbers or names, and its builders capture that key by value. Looks are computed
 * from the key by pure functions such as DesignOf, HornOf and WrapAt, so a part and its picture
 * agree as long as both pass the same key. The path strings are the contract with the rest of the
 * game, and some builders load other resources by path when they run.
 */
#include "content/workshop/part_assets.h"

#include <array>
#include <cmath>

#include "content/cars/car_body.h"
#include "content/cars/car_catalogue.h"
#include "content/cars/car_rig.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/painter.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "game/customization/car_customization_tools.h"
#include "game/vehicle/kvd_caliper.h"

namespace zt::parts {

namespace {

constexpr float kPi = 3.14159265f;
// RimMesh puts the two sides of the tyre at plus and minus this distance along x, and AddRings
// places the wheel rings just beyond it, so a change here moves both.
constexpr float kHalfWidth = 0.12f;  ///< Half the tyre's width, metres.

// ---------------------------------------------------------------------------------------------------------------
// Rims: each design is a family of spokes, a colour and a dish.

enum class Spokes { Straight, Split, Mesh, Disc, Star, Turbine };

// The defaults are a look in their own right: picture -1 uses them unchanged and the stock rim
// pictures change only the spoke count. AddSpecialWheelSets fills the fields by position, so their
// order matters too.
struct RimDesign {
  Spokes style = Spokes::Straight;
  // Must be above zero, because RimMesh and PaintRim divide 360 degrees by it.
  int count = 5;
  Color color = Color::Hex(0xC9CED4);
  Color accent = Color::Hex(0x2B2E33);  ///< Centre and lip.
  float dish = 0.02f;                   ///< How far the spokes sink into the rim, metres.
  float lip = 0.07f;                    ///< Share of the radius that the outer lip takes.
};

// DesignOf picks by index modulo the size, so adding or reordering entries repaints existing rims.
constexpr std::array<Color, 8> kRimColors = {Color::Hex(0xC9CED4), Color::Hex(0x1E2024), Color::Hex(0xD4A93C),
                                             Color::Hex(0x5A5F66), Color::Hex(0xEDEFF2), Color::Hex(0x9A6A3A),
                                             Color::Hex(0xB8202A), Color::Hex(0x2A6FD1)};

/// Rim number n, or a car's own family (given as 100 + family), picks its look from a fixed walk through the
/// families, so neighbouring numbers differ in style, spoke count and colour.
RimDesign DesignOf(int key) {
  // Unsigned multiplication wraps round by definition, so large keys are fine. Each trait below
  // reads the hash from a different shift, which lets spoke count, colour, accent, dish and lip
  // vary apart from each other. Key 1, for example, gives Split with 4 pairs, colour 0xB8202A, the
  // dark accent, a dish of 0.04 and a lip of 0.05.
  const uint32_t h = static_cast<uint32_t>(key) * 2654435761u;
  RimDesign d;
  // Keys must not be negative: -1 % 6 is -1 in C++, which is no Spokes value. The 6 is the number
  // of styles and has to follow the enum.
  d.style = static_cast<Spokes>(key % 6);
  // Gives 3 to 10 spokes. The two styles built from thin bars replace this below, with 8 to 12 for
  // Mesh and 14 to 21 for Turbine.
  d.count = 3 + static_cast<int>((h >> 8) % 8);
  if (d.style == Spokes::Mesh) d.count = 8 + static_cast<int>((h >> 8) % 5);
  if (d.style == Spokes::Turbine) d.count = 14 + static_cast<int>((h >> 8) % 8);
  d.color = kRimColors[(key * 3 + static_cast<int>(h >> 20)) % kRimColors.size()];
  d.accent = (h >> 12) % 3 == 0 ? Color::Hex(0xD7DBE0) : Color::Hex(0x24262A);
  d.dish = 0.01f + 0.01f * static_cast<float>((h >> 16) % 4);
  d.lip = 0.05f + 0.02f * static_cast<float>((h >> 4) % 3);
  return d;
}

// Turns a wheel's resource name into its rim number, so that the wheel and the picture
// "Sprites/Workshop/rim/<number>" come from the same DesignOf key. "rx7" gives 22, for example. An
// unknown name gives 0 and therefore wears the look of rim 0, without any error.
int SharedRimKey(const std::string& name) {
  static const std::array<std::pair<int, const char*>, 34> names = {{
      {4, "may2_wh"},    {10, "merc_n"},       {11, "wh_tun03"}, {12, "wh_tun01"},    {13, "wh_tun02"},
      {14, "hca38_wh"},  {15, "abt2_wh"},      {16, "wh_supra"}, {17, "lc500_wh"},    {18, "s90n_wh"},
      {19, "918_wh"},    {20, "granlusso_wh"}, {21, "wh_m4n"},   {22, "rx7"},         {23, "wh_911"},
      {24, "wh_priora"}, {25, "wh_octavia"},   {26, "wh_w140"},  {27, "wh_roadster"}, {28, "wh_culinan"},
      {29, "wh_s680"},   {30, "wh_ftype"},     {31, "e60_wh"},   {32, "wh_ae86"},     {33, "wh_rav4n"},
      {34, "wh_rav4"},   {35, "wh_rs5"},       {36, "xct_wh"},   {37, "wh_e34"},      {38, "wh_arteon"},
      {39, "wh_vosvos"}, {40, "gtr_wh"},       {41, "amgs_wh"},  {42, "wh_fiat"},
  }};
  for (const auto& [key, stem] : names) {
    // The left side is a std::string, so this compares the text and not the pointers.
    if (name == stem) return key;
  }
  return 0;
}

// Adds one bar in the plane x = face, from radius `inner` to radius `outer`. Angles are in degrees
// about the wheel's axle, with 0 pointing along +y. `twist` turns only the outer end, which makes
// the bar slant instead of running straight out from the hub.
void Spoke(MeshBuilder& mesh, float face, float angle, float inner, float outer, float width, float twist = 0) {
  const Vec3 a = AngleAxis(angle, kRight) * Vec3(0, inner, 0);
  const Vec3 b = AngleAxis(angle + twist, kRight) * Vec3(0, outer, 0);
  mesh.Beam({face, a.y, a.z}, {face, b.y, b.z}, {0.022f, width});
}

/// A whole wheel at `kRimRadius`: tyre in slot 0, rim in slot 1 (vertex-coloured), facing `outward` (+1 right).
Asset<Mesh> RimMesh(const RimDesign& d, float outward, const std::string& name, float r = kRimRadius,
                    bool whitewall = false) {
  // The builder keeps its current slot and colour until they are set again, so the order of the
  // calls below decides which material and colour each piece gets.
  MeshBuilder mesh;
  mesh.SetSlot(0).SetColor(Color::Hex(0x1D1E20));
  // An open tyre: sidewalls and a dark back, so the brake and its caliper show behind the spokes.
  mesh.Cylinder({-kHalfWidth, 0, 0}, {kHalfWidth, 0, 0}, r, 20, Caps::Open);
  // The sidewall starts at 0.64 of the radius while the rim reaches 0.66, so the two overlap and
  // no gap shows between tyre and rim.
  mesh.Ring({outward * kHalfWidth, 0, 0}, {outward, 0, 0}, r * 0.64f, r, 20);
  mesh.Ring({-outward * kHalfWidth, 0, 0}, {-outward, 0, 0}, r * 0.64f, r, 20);
  // The dark back faces outward from just inside the inner side of the wheel, and is what the eye
  // meets when it looks through the spokes. The next disc closes the same side for a viewer behind
  // the wheel.
  mesh.SetColor(Color::Hex(0x101113)).Disc({-outward * (kHalfWidth - 0.01f), 0, 0}, {outward, 0, 0}, r, 20);
  mesh.Disc({-outward * kHalfWidth, 0, 0}, {-outward, 0, 0}, r, 20);
  mesh.SetColor(Color::Hex(0x1D1E20));
  // The torus rounds the shoulder of the tyre: its centre lies 0.01 m inside the sidewall and its
  // tube is 0.02 m thick, so it stands 0.01 m proud.
  mesh.Torus({outward * (kHalfWidth - 0.01f), 0, 0}, kRight, r * 0.93f, 0.02f, 20, 6);
  if (whitewall) {
    // Lifted 2 mm off the sidewall, since two surfaces in one plane would flicker against each
    // other.
    mesh.SetColor(Color::Hex(0xEEEDE6))
        .Ring({outward * (kHalfWidth + 0.002f), 0, 0}, {outward, 0, 0}, r * 0.72f, r * 0.86f, 20);
  }
  // Multiplying by `outward` mirrors the wheel for the left side. The right face lies at x =
  // 0.124, and with a dish of 0.04 the spokes lie at 0.084; on the left these are -0.124 and
  // -0.084.
  const float face = outward * (kHalfWidth + 0.004f);
  const float sunk = face - outward * d.dish;
  const float rimR = r * 0.66f;
  mesh.SetSlot(1).SetColor(d.color);
  mesh.Ring({face, 0, 0}, {outward, 0, 0}, rimR * (1 - d.lip), rimR, 20);
  // The barrel is open in the middle, where the brake disc and its caliper show between the spokes.
  mesh.SetColor(Color::Hex(0x2F3236)).Ring({sunk - outward * 0.01f, 0, 0}, {outward, 0, 0}, r * 0.5f, rimR * 0.98f, 20);
  // The barrel was drawn in dark grey, so the rim's own colour has to be set again before the
  // spokes.
  mesh.SetColor(d.color);
  const float step = 360.0f / static_cast<float>(d.count);
  const float inner = r * 0.12f;
  // Spokes end halfway under the lip. With a lip of 0.07 the lip covers 0.93 to 1 of the rim's
  // radius and the spokes reach 0.965, so no slit opens between them.
  const float outer = rimR * (1 - d.lip * 0.5f);
  switch (d.style) {
    case Spokes::Straight:
      for (int i = 0; i < d.count; ++i) Spoke(mesh, sunk, step * i, inner, outer, 0.05f);
      break;
    case Spokes::Split:
      for (int i = 0; i < d.count; ++i) {
        // The two bars of a pair start 4 degrees either side of the spoke's angle and spread 5
        // more, so each pair is a V that is 8 degrees wide at the hub and 18 at the rim.
        Spoke(mesh, sunk, step * i - 4, inner, outer, 0.022f, -5);
        Spoke(mesh, sunk, step * i + 4, inner, outer, 0.022f, 5);
      }
      break;
    case Spokes::Mesh:
      for (int i = 0; i < d.count; ++i) {
        // Two bars leave the same root and lean 35 degrees in opposite directions. Neighbouring
        // spokes cross, which makes the mesh, only while the step is under 70 degrees; the
        // smallest count DesignOf gives this style, 8, has a step of 45.
        Spoke(mesh, sunk, step * i, inner, outer, 0.016f, 35);
        Spoke(mesh, sunk, step * i, inner, outer, 0.016f, -35);
      }
      break;
    case Spokes::Disc:
      // This style is a solid plate. Its holes are dark discs laid 2 mm in front of it, so nothing
      // behind the plate shows through them.
      mesh.Disc({sunk, 0, 0}, {outward, 0, 0}, outer, 20);
      mesh.SetColor(Color::Hex(0x121314));
      for (int i = 0; i < d.count; ++i) {
        // The hole centres lie at 0.62 of the plate's radius. With 10 holes they are about 0.38 of
        // that radius apart while each hole is 0.34 wide, so they just stay separate; 12 would
        // overlap.
        const Vec3 at = AngleAxis(step * i, kRight) * Vec3(0, outer * 0.62f, 0);
        mesh.Disc({sunk + outward * 0.002f, at.y, at.z}, {outward, 0, 0}, outer * 0.17f, 10);
      }
      mesh.SetColor(d.color);
      break;
    case Spokes::Star:
      for (int i = 0; i < d.count; ++i) {
        const float a = step * i;
        // The arm's root spans 0.22 of a step to each side, so arms cannot meet at the hub
        // whatever the count. With 7 arms that is about 11 degrees each way.
        const Vec3 root1 = AngleAxis(a - step * 0.22f, kRight) * Vec3(0, inner * 1.4f, 0);
        const Vec3 root2 = AngleAxis(a + step * 0.22f, kRight) * Vec3(0, inner * 1.4f, 0);
        const Vec3 tip = AngleAxis(a, kRight) * Vec3(0, outer, 0);
        // The flat arm is added twice with opposite winding, so that it can be seen from the front
        // and from behind when back faces are culled.
        mesh.Triangle({sunk, root1.y, root1.z}, {sunk, tip.y, tip.z}, {sunk, root2.y, root2.z});
        mesh.Triangle({sunk, root2.y, root2.z}, {sunk, tip.y, tip.z}, {sunk, root1.y, root1.z});
      }
      break;
    case Spokes::Turbine:
      // This ring joins two sets of bars. The thin slanted blades start at 0.58 of the outer
      // radius and the five inner spokes end at 0.6, and both lie within the ring's 0.55 to 0.62.
      // The design's count sets only the number of blades.
      mesh.Ring({sunk, 0, 0}, {outward, 0, 0}, outer * 0.55f, outer * 0.62f, 20);
      for (int i = 0; i < d.count; ++i) Spoke(mesh, sunk, step * i, outer * 0.58f, outer, 0.014f, 12);
      for (int i = 0; i < 5; ++i) Spoke(mesh, sunk, 72.0f * i, inner, outer * 0.6f, 0.04f);
      break;
  }
  mesh.SetColor(d.accent);
  // The hub cap's radius of 0.14 covers the inner ends of the beam spokes, which start at 0.12.
  mesh.Cylinder({face - outward * 0.03f, 0, 0}, {face + outward * 0.012f, 0, 0}, r * 0.14f, 10);
  // The brake disc fills the 0.5 opening of the barrel and lies at 0.075 m from the wheel's
  // middle. The deepest dish DesignOf gives, 0.04, leaves the spokes at 0.084, still in front of
  // it; a dish above 0.049 would sink them behind the disc.
  mesh.SetColor(Color::Hex(0x8B9096)).Disc({outward * (kHalfWidth - 0.045f), 0, 0}, {outward, 0, 0}, r * 0.5f, 14);
  return mesh.Build(name);
}

// Draws the flat picture of a design. It uses only style, count and the two colours: dish and lip
// are left out, and split, twisted or star-shaped spokes all become plain lines.
void PaintRim(Painter& p, const RimDesign& d) {
  const Vec2 c = p.Center();
  const float r = p.Width() * 0.46f;
  p.Circle(c, r).Fill(Color::Hex(0x1D1E20));
  p.Circle(c, r * 0.7f).Fill(Color::Hex(0x2F3236));
  p.Circle(c, r * 0.7f).Stroke(d.color, r * 0.08f);
  const float step = 360.0f / static_cast<float>(d.count);
  for (int i = 0; i < d.count; ++i) {
    // Picture y grows downwards, so taking off 90 degrees points the first spoke straight up.
    const float a = (step * i - 90) * kPi / 180;
    const Vec2 dir{std::cos(a), std::sin(a)};
    // Mesh and Turbine can have up to 21 spokes, and lines of the normal width would run together
    // near the hub.
    const float width = d.style == Spokes::Mesh || d.style == Spokes::Turbine ? r * 0.05f : r * 0.12f;
    if (d.style == Spokes::Disc) continue;
    p.Line(c + dir * (r * 0.12f), c + dir * (r * 0.66f)).Stroke(d.color, width);
  }
  // The plate takes the place of the lines that the loop skipped for this style.
  if (d.style == Spokes::Disc) p.Circle(c, r * 0.62f).Fill(d.color);
  p.Circle(c, r * 0.13f).Fill(d.accent);
}

/// The wheel sets of the cars that wear their own: the stock set ("JantMesh/<car>") with the car's own wheels, and
/// the set for any other rim ("JantMesh/<car>wh"), whose wheels take that rim's meshes. Each wheel carries its caliper.
struct WheelSetLook {
  // Serves both as part of the resource path and as the id passed to CarSpecOf, so it has to be
  // spelled exactly as in the car catalogue.
  const char* car;
  RimDesign rim;
  Color caliper;
  bool whitewall;
};

void AddSpecialWheelSets() {
  const WheelSetLook looks[] = {
      {"kseng",
       {Spokes::Star, 7, Color::Hex(0x1E2024), Color::Hex(0xD4A93C), 0.03f, 0.05f},
       Color::Hex(0xF2C230),
       false},
      {"lambo",
       {Spokes::Split, 5, Color::Hex(0x5A5F66), Color::Hex(0x24262A), 0.02f, 0.07f},
       Color::Hex(0x3CCB6A),
       false},
      {"cadillac",
       {Spokes::Mesh, 12, Color::Hex(0xEDEFF2), Color::Hex(0xD7DBE0), 0.01f, 0.09f},
       Color::Hex(0xC9CED4),
       true},
  };
  for (const WheelSetLook& look : looks) {
    for (const bool stock : {true, false}) {
      const std::string path = std::string(CarCustomizationTools::jantPath) + look.car + (stock ? "" : "wh");
      // `look` is captured by value because the array it comes from ends with this function. The
      // copied `car` pointer stays valid since it points at a string literal.
      Resources::RegisterTemplate(path, [look, stock](SceneObject& root) {
        const cars::CarSpec& spec = cars::CarSpecOf(look.car);
        const cars::WheelLayout layout = cars::LayoutOf(spec);
        // Where the car's own wheel models rest: half the suspension travel below their mounts.
        const float y = layout.mountY - 0.1f;
        // The positions, the names and the two lists of members below run in parallel in the order
        // FL, FR, RR, RL. Note that the rear right comes before the rear left: changing one list
        // alone would put a wheel under the wrong name.
        const Vec3 places[] = {{-layout.track, y, layout.frontZ},
                               {layout.track, y, layout.frontZ},
                               {layout.track, y, layout.rearZ},
                               {-layout.track, y, layout.rearZ}};
        const char* names[] = {"FL", "FR", "RR", "RL"};
        Asset<Material> caliperPaint = Material::Lit(look.caliper);
        SpecialWheels& members = root.Add<SpecialWheels>();
        Ref<SceneObject>* wheels[] = {&members.FL, &members.FR, &members.RR, &members.RL};
        Ref<SceneObject>* calipers[] = {&members.CFL, &members.CFR, &members.CRR, &members.CRL};
        for (int i = 0; i < 4; ++i) {
          // Wheels with negative x are on the left and face left.
          const float outward = places[i].x < 0 ? -1.0f : 1.0f;
          SceneObject& wheel = root.AddChild(names[i], places[i]);
          // The caliper is a child of its wheel, so it is placed relative to it and moves when the
          // wheel object is moved.
          SceneObject& caliper = wheel.AddChild(std::string("Caliper") + names[i]);
          caliper.Add<MeshRenderer>(cars::CaliperMesh(spec.wheelRadius, outward), caliperPaint).castShadows = false;
          caliper.Add<KVD_Caliper>();
          const std::string mesh = std::string(look.car) + (stock ? "_own_" : "_set_") + names[i];
          // The materials are listed in slot order, tyre for slot 0 and rim for slot 1, as RimMesh
          // fills them. The white band goes on the stock set only, and the mesh is built at the
          // car's own wheel radius instead of the shared kRimRadius.
          wheel.Add<MeshRenderer>(RimMesh(look.rim, outward, mesh, spec.wheelRadius, look.whitewall && stock),
                                  std::vector<Asset<Material>>{Resources::Load<Material>("Cars/Shared/Wheels/tyre"),
                                                               Resources::Load<Material>("Cars/Shared/Wheels/rim")});
          *wheels[i] = wheel;
          *calipers[i] = caliper;
        }
      });
    }
  }
}

void AddRims() {
  Resources::Register<Material>(std::string(CarCustomizationTools::jantPath) + "white",
                                [] { return Material::Glossy(colors::kWhite, 0.2f, 0.6f); });
  // Registers four templates for each stem, for example "rx7_l", "rx7_L", "rx7_r" and "rx7_R", so
  // a lookup with either spelling of the side finds the wheel. Left wheels are built facing -1 and
  // right wheels +1.
  auto addWheel = [](const std::string& stem, int key) {
    for (const bool left : {true, false}) {
      const std::string name = stem + (left ? "_l" : "_r");
      const std::string upper = stem + (left ? "_L" : "_R");
      for (const std::string& variant : {name, upper}) {
        Resources::RegisterTemplate(std::string(CarCustomizationTools::jantPath) + variant,
                                    [key, left, variant](SceneObject& root) {
                                      root.Add<MeshRenderer>(RimMesh(DesignOf(key), left ? -1.0f : 1.0f, variant),
                                                             Resources::Load<Material>("Cars/Shared/Wheels/tyre"));
                                    });
      }
    }
  };
  // Every stem here also needs a line in SharedRimKey; one that is missing there would be built
  // with the look of rim 0.
  const char* shared[] = {"may2_wh",  "merc_n",    "wh_tun03",   "wh_tun01", "wh_tun02",     "hca38_wh",   "abt2_wh",
                          "wh_supra", "lc500_wh",  "s90n_wh",    "918_wh",   "granlusso_wh", "wh_m4n",     "rx7",
                          "wh_911",   "wh_priora", "wh_octavia", "wh_w140",  "wh_roadster",  "wh_culinan", "wh_s680",
                          "wh_ftype", "e60_wh",    "wh_ae86",    "wh_rav4n", "wh_rav4",      "wh_rs5",     "xct_wh",
                          "wh_e34",   "wh_arteon", "wh_vosvos",  "gtr_wh",   "amgs_wh",      "wh_fiat"};
  for (const char* stem : shared) addWheel(stem, SharedRimKey(stem));
  // Own families use keys from 100 up, clear of the shared rim numbers, which end at 42. The wheel
  // and its "_ao" picture pass the same key: family 0 is key 100, a Star with 4 arms in both.
  for (int family = 0; family < kOwnRimFamilies; ++family) {
    addWheel("own" + std::to_string(family), 100 + family);
    Resources::Register<Sprite>("JantPng/own" + std::to_string(family) + "_ao", [family] {
      return Sprite::Painted(128, 128, [family](Painter& p) { PaintRim(p, DesignOf(100 + family)); });
    });
  }
  // The stock wheel of each car, kept as it was made for it.
  for (const cars::CarSpec& spec : cars::AllCarSpecs()) {
    for (const bool left : {true, false}) {
      // A copy of the id goes into the builder, so the builder does not depend on the catalogue
      // entry it was taken from.
      const std::string id = spec.id;
      Resources::RegisterTemplate(
          std::string(CarCustomizationTools::jantPath) + StockRimName(id, left), [id, left](SceneObject& root) {
            root.Add<MeshRenderer>(Resources::Load<Mesh>("Meshes/Cars/" + id + (left ? "/WheelL" : "/WheelR")),
                                   Resources::Load<Material>("Cars/Shared/Wheels/tyre"));
          });
    }
    // The picture is not drawn from the car's real wheel mesh. It is the default design with 5, 6
    // or 7 spokes, chosen by the car's seed.
    Resources::Register<Sprite>("JantPng/" + spec.id + "_stock_ao", [seed = spec.seed] {
      RimDesign stock;
      stock.count = 5 + static_cast<int>(seed % 3);
      return Sprite::Painted(128, 128, [stock](Painter& p) { PaintRim(p, stock); });
    });
  }
  // Starts at -1, which gets the default design. That number must not reach DesignOf, whose
  // remainders expect keys of zero or more.
  for (int n = -1; n < CarCustomizationTools::kRimCount; ++n) {
    Resources::Register<Sprite>("Sprites/Workshop/rim/" + std::to_string(n), [n] {
      RimDesign design = n == -1 ? RimDesign{} : DesignOf(n == 30 ? 30 : n);
      return Sprite::Painted(128, 128, [design](Painter& p) { PaintRim(p, design); });
    });
  }
}

// ---------------------------------------------------------------------------------------------------------------
// Rings, spoilers, roof parts

constexpr std::array<Color, 6> kRingColors = {Color::Hex(0xE23B3B), Color::Hex(0xD9DDE2), Color::Hex(0xD4A93C),
                                              Color::Hex(0x2A7FE0), Color::Hex(0x3CCB6A), Color::Hex(0x18191B)};

void AddRings() {
  // The bound equals the size of kRingColors, which is indexed by n without a check.
  for (int n = 0; n < 6; ++n) {
    Resources::RegisterTemplate("Rings/" + std::to_string(n), [n](SceneObject& root) {
      MeshBuilder mesh;
      // Remainders vary the shape: the radius is 0.60, 0.62 or 0.64 of the rim's and the tube is 8
      // or 12 mm thick. Ring 5, for example, gets 0.64 and 12 mm.
      mesh.Torus({}, kRight, kRimRadius * (0.6f + 0.02f * (n % 3)), 0.008f + 0.004f * (n % 2), 24, 6);
      root.Add<MeshRenderer>(mesh.Build("ring " + std::to_string(n)),
                             Material::Glossy(kRingColors[static_cast<size_t>(n)], n == 1 ? 1.0f : 0.4f, 0.8f));
    });
  }
  // Where the rings sit on a wheel: on its outer face, right and left.
  for (const bool right : {true, false}) {
    Resources::RegisterTemplate(std::string(right ? "TFrings/" : "TFlings/") + "0", [right](SceneObject& root) {
      // The template holds only a position, 0.13 m from the wheel's middle, which is 1 cm outside
      // the tyre's side.
      root.SetLocalPosition({(right ? 1.0f : -1.0f) * (kHalfWidth + 0.01f), 0, 0});
    });
  }
}

/// A wing with end plates between two posts: `height` above the deck, metres, for a car 1.8 m wide.
void Wing(MeshBuilder& mesh, float height, float span, float chord, float tilt, bool posts, bool plates) {
  // Heights are measured from the part's origin, which is the deck. The blade is centred 0.3 of
  // its chord behind the posts, and `tilt` is in degrees.
  mesh.Box({0, height, -chord * 0.3f}, {span, 0.025f, chord}, Euler(tilt, 0, 0));
  if (plates) {
    // The box is given for the positive side only and BothSides supplies its mirror image, here
    // and in the other shapes.
    mesh.BothSides([&] { mesh.Box({span / 2, height, -chord * 0.3f}, {0.02f, 0.14f, chord * 1.2f}); });
  }
  if (posts) {
    // A box is placed by its centre, so half the height makes the post run from the deck up to the
    // blade.
    mesh.BothSides([&] { mesh.Box({span * 0.3f, height / 2, 0}, {0.03f, height, 0.08f}); });
  }
}

// Adds the shape for one spoiler number to a mesh the caller owns. The deck is at y = 0 and the
// rear of the car lies towards negative z. Colour and material are up to AddSpoilers.
void SpoilerMesh(MeshBuilder& mesh, int n) {
  switch (n) {
    case 0:  // Lip.
      mesh.Box({0, 0.015f, -0.02f}, {1.3f, 0.03f, 0.12f}, Euler(-12, 0, 0));
      break;
    case 1:  // Ducktail.
      mesh.TaperedBox({0, 0, 0}, {1.35f, 0.3f}, {1.4f, 0.16f}, 0.08f, {0, -0.12f});
      break;
    case 2:  // Low wing.
      Wing(mesh, 0.18f, 1.35f, 0.22f, -6, true, false);
      break;
    case 3:  // GT wing.
      Wing(mesh, 0.34f, 1.6f, 0.3f, -10, true, true);
      break;
    case 4:  // Swan neck: posts reach over the wing.
      mesh.Box({0, 0.3f, -0.1f}, {1.55f, 0.025f, 0.28f}, Euler(-8, 0, 0));
      mesh.BothSides([&] { mesh.Beam({0.35f, 0, 0.05f}, {0.35f, 0.34f, -0.05f}, {0.03f, 0.05f}); });
      break;
    case 5:  // Double deck.
      Wing(mesh, 0.22f, 1.45f, 0.2f, -5, true, true);
      mesh.Box({0, 0.32f, -0.12f}, {1.45f, 0.02f, 0.14f}, Euler(-14, 0, 0));
      break;
    case 6:  // Wide wing with tall plates.
      // Plates are switched off in the call because this wing adds its own, 0.24 m tall instead of
      // 0.14, at x = 0.87, just inside the blade's end at 0.875.
      Wing(mesh, 0.26f, 1.75f, 0.26f, -8, true, false);
      mesh.BothSides([&] { mesh.Box({0.87f, 0.26f, -0.08f}, {0.02f, 0.24f, 0.4f}); });
      break;
    case 7:  // Rally box wing.
      mesh.Box({0, 0.16f, -0.05f}, {1.3f, 0.06f, 0.3f});
      mesh.BothSides([&] { mesh.Box({0.64f, 0.08f, -0.05f}, {0.03f, 0.18f, 0.3f}); });
      break;
    case 8:  // Curved blade on one centre post.
      mesh.Box({0, 0.24f, -0.08f}, {1.4f, 0.02f, 0.2f}, Euler(-9, 0, 0));
      mesh.BothSides([&] { mesh.Box({0.6f, 0.22f, -0.08f}, {0.22f, 0.02f, 0.2f}, Euler(-9, 0, 12)); });
      mesh.Box({0, 0.12f, 0}, {0.05f, 0.24f, 0.1f});
      break;
    case 9:  // Small raised lip.
      Wing(mesh, 0.08f, 1.2f, 0.14f, -4, true, false);
      break;
    default:  // Drift wing; its blade is painted separately.
      // The posts are 0.4 m tall and carry the blade that AddSpoilers sets at 0.42, so the two
      // heights must be changed together.
      mesh.BothSides([&] { mesh.Box({0.45f, 0.2f, 0}, {0.04f, 0.4f, 0.1f}); });
      break;
  }
}

// One colour for each spoiler number from 0 to 10. The loop in AddSpoilers runs to 10 inclusive
// and indexes this without a check.
constexpr std::array<Color, 11> kSpoilerColors = {Color::Hex(0x1E2024), Color::Hex(0x2B2E33), Color::Hex(0x1E2024),
                                                  Color::Hex(0x3A3D42), Color::Hex(0x111214), Color::Hex(0xE9EBEE),
                                                  Color::Hex(0x2B2E33), Color::Hex(0xC8202A), Color::Hex(0x1E2024),
                                                  Color::Hex(0x3A3D42), Color::Hex(0x111214)};

void AddSpoilers() {
  for (int n = 0; n <= 10; ++n) {
    Resources::RegisterTemplate(
        std::string(CarCustomizationTools::SpoilerPath) + std::to_string(n), [n](SceneObject& root) {
          MeshBuilder mesh;
          SpoilerMesh(mesh, n);
          root.Add<MeshRenderer>(mesh.Build("spoiler " + std::to_string(n)),
                                 Material::CarPaint(kSpoilerColors[static_cast<size_t>(n)], 0.3f, 0.8f));
          // Only number 10 has a second piece. Its blade is a child object with its own renderer
          // and material, so it can be painted apart from the posts, and SpoilerSpec keeps the
          // reference to it.
          if (n != 10) return;
          SceneObject& blade = root.AddChild("onuncu");
          MeshBuilder wing;
          // Posts are off because the root mesh already holds them.
          Wing(wing, 0.42f, 1.7f, 0.34f, -12, false, true);
          blade.Add<MeshRenderer>(wing.Build("spoiler 10 blade"),
                                  Material::CarPaint(Color::Hex(0xF2B01E), 0.3f, 0.85f));
          root.Add<SpoilerSpec>().onuncu = blade;
        });
    Resources::Register<Sprite>("Sprites/Workshop/spoiler/" + std::to_string(n), [n] {
      return Sprite::Painted(128, 128, [n](Painter& p) {
        // Seen from behind: the wing's outline over a hint of the deck.
        p.Rectangle({14, 96, 100, 14}, 6).Fill(Color::Hex(0x3A3F47));
        // The outline is varied by number and not measured from the mesh. For n = 10 the height is
        // 44 and the span 100, which puts the wing at x 14 to 114, exactly as wide as the deck
        // below; a larger number would stick out past it.
        const float h = 20 + 6.0f * static_cast<float>(n % 6);
        const float span = 70 + 3.0f * static_cast<float>(n);
        p.Rectangle({64 - span / 2, 90 - h, span, 10}, 3).Fill(n == 10 ? Color::Hex(0xF2B01E) : Color::Hex(0xE6E8EC));
        // Numbers 0 and 1, the lip and the ducktail, lie on the deck and have no posts. The posts
        // start 6 pixels below the wing's top edge, inside its 10 pixel thickness, so they join
        // it.
        if (n >= 2) {
          p.Rectangle({64 - span * 0.3f - 3, 96 - h, 6, h}, 2).Fill(Color::Hex(0xA9B1BE));
          p.Rectangle({64 + span * 0.3f - 3, 96 - h, 6, h}, 2).Fill(Color::Hex(0xA9B1BE));
        }
      });
    });
  }
  // A factory spoiler: a ducktail lip, in the body's paint (the paint component gives it the body's material).
  for (const char* car : kFactorySpoilerCars) {
    // The builder keeps the pointer and not the text, so the names in kFactorySpoilerCars must
    // stay alive as long as the builder does.
    Resources::RegisterTemplate(std::string(CarCustomizationTools::SpoilerPath) + car, [car](SceneObject& root) {
      MeshBuilder mesh;
      Wing(mesh, 0.06f, 1.25f, 0.2f, -10, true, false);
      root.Add<MeshRenderer>(mesh.Build(std::string("factory spoiler ") + car),
                             Material::CarPaint(Color::Hex(0x2B2E33), 0.3f, 0.8f));
    });
  }
}

// Adds the shape for one roof part, with y = 0 as the roof's surface. The caller sets the main
// colour first; the two parts with lights change it halfway, so their housing has to be added
// before the lamps.
void RoofMesh(MeshBuilder& mesh, int n) {
  // Slot 0 parts sit on the middle of the roof, 1 at its front, 2 at its back; 17 is made large and scaled down.
  switch (n) {
    case 0:  // Rails.
      mesh.BothSides([&] { mesh.Box({0.45f, 0.04f, 0}, {0.04f, 0.04f, 1.1f}); });
      break;
    case 1:  // Roof box.
      mesh.BevelledBox({0, 0.14f, 0}, {0.8f, 0.22f, 1.3f}, 0.06f);
      break;
    case 2:  // Cross bars.
      mesh.BothSides([&] { mesh.Box({0.45f, 0.04f, 0}, {0.04f, 0.04f, 1.1f}); });
      for (float z : {-0.35f, 0.35f}) mesh.Box({0, 0.08f, z}, {1.0f, 0.03f, 0.05f});
      break;
    case 3:  // Basket.
      mesh.Box({0, 0.05f, 0}, {0.9f, 0.02f, 1.0f});
      mesh.BothSides([&] { mesh.Box({0.45f, 0.1f, 0}, {0.03f, 0.1f, 1.0f}); });
      for (float z : {-0.5f, 0.5f}) mesh.Box({0, 0.1f, z}, {0.9f, 0.1f, 0.03f});
      break;
    case 4:  // Scoop.
      mesh.TaperedBox({0, 0, 0}, {0.5f, 0.6f}, {0.36f, 0.4f}, 0.12f, {0, -0.08f});
      break;
    case 5:  // Fin antenna.
      mesh.TaperedBox({0, 0, -0.3f}, {0.06f, 0.22f}, {0.02f, 0.04f}, 0.09f, {0, -0.07f});
      break;
    case 6:  // Vortex generators.
      // Seven fins, 0.14 m apart, run from x = -0.42 to 0.42 and so sit evenly about the middle.
      for (int i = 0; i < 7; ++i) mesh.Box({-0.42f + 0.14f * i, 0.03f, -0.45f}, {0.015f, 0.05f, 0.12f});
      break;
    case 7:  // Flat tray.
      mesh.Box({0, 0.05f, 0}, {0.95f, 0.03f, 1.2f});
      break;
    case 8:  // Ski rack.
      for (float z : {-0.4f, 0.4f}) mesh.Box({0, 0.06f, z}, {0.9f, 0.05f, 0.08f});
      for (int i = 0; i < 4; ++i) mesh.Box({-0.3f + 0.2f * i, 0.1f, 0}, {0.08f, 0.02f, 1.5f});
      break;
    case 9:  // Tent box.
      mesh.BevelledBox({0, 0.16f, 0}, {1.1f, 0.26f, 1.4f}, 0.03f);
      break;
    case 10:  // Bike carrier.
      mesh.Box({0, 0.05f, 0}, {0.08f, 0.04f, 1.3f});
      // The two rings stand for bicycle wheels. Each has its centre at 0.38 m and reaches down
      // 0.32, so its lowest point at 0.06 sinks a little into the rail, whose top is at 0.07.
      mesh.Torus({0, 0.38f, 0.45f}, kRight, 0.3f, 0.02f, 16, 4);
      mesh.Torus({0, 0.38f, -0.45f}, kRight, 0.3f, 0.02f, 16, 4);
      break;
    case 11:  // Twin antennas.
      mesh.BothSides([&] { mesh.Beam({0.3f, 0, -0.4f}, {0.3f, 0.5f, -0.55f}, {0.01f, 0.01f}); });
      break;
    case 12:  // Visor.
      mesh.Box({0, 0.02f, 0.08f}, {1.05f, 0.02f, 0.25f}, Euler(8, 0, 0));
      break;
    case 13:  // Light pod, four lamps.
      mesh.Box({0, 0.06f, 0}, {1.0f, 0.08f, 0.1f});
      mesh.SetColor(Color::Hex(0xFFF4D6));
      for (int i = 0; i < 4; ++i)
        mesh.Cylinder({-0.36f + 0.24f * i, 0.08f, 0.04f}, {-0.36f + 0.24f * i, 0.08f, 0.07f}, 0.05f, 10);
      break;
    case 14:  // Front scoop.
      mesh.TaperedBox({0, 0, 0}, {0.6f, 0.4f}, {0.5f, 0.2f}, 0.1f, {0, -0.1f});
      break;
    case 15:  // LED bar.
      mesh.Box({0, 0.05f, 0}, {1.1f, 0.07f, 0.08f});
      mesh.SetColor(Color::Hex(0xDCEBFF)).Box({0, 0.05f, 0.045f}, {1.06f, 0.04f, 0.01f});
      break;
    case 16:  // Rear roof wing.
      mesh.Box({0, 0.05f, -0.05f}, {1.0f, 0.025f, 0.22f}, Euler(-10, 0, 0));
      break;
    default:  // Large cargo pod, made 3.3 times its size for the placement that scales it.
      // Scaled down by 3.3 the pod is 1 m wide and about 1.4 m long. Its underside at 0.15 dips
      // into the base below, which reaches 0.16, so no gap shows.
      mesh.BevelledBox({0, 0.5f, 0}, {3.3f, 0.7f, 4.6f}, 0.2f);
      mesh.Box({0, 0.08f, 0}, {3.0f, 0.16f, 4.0f});
      break;
  }
}

void AddRoofs() {
  for (int n = 0; n <= 17; ++n) {
    Resources::RegisterTemplate(
        std::string(CarCustomizationTools::RoofPath) + std::to_string(n), [n](SceneObject& root) {
          MeshBuilder mesh;
          // The colour goes into the vertices and the material below is white, so the lamps of
          // parts 13 and 15 can differ from their housing without a second material.
          mesh.SetColor(n % 3 == 0 ? Color::Hex(0x2B2E33) : n % 3 == 1 ? Color::Hex(0x1B1C1F) : Color::Hex(0x5A5F66));
          RoofMesh(mesh, n);
          root.Add<MeshRenderer>(mesh.Build("roof " + std::to_string(n)), Material::Glossy(colors::kWhite, 0.3f, 0.6f));
        });
    Resources::Register<Sprite>("Sprites/Workshop/roof/" + std::to_string(n), [n] {
      return Sprite::Painted(128, 128, [n](Painter& p) {
        p.Rectangle({20, 84, 88, 24}, 10).Fill(Color::Hex(0x3A3F47));
        // The box only hints at the part: its width grows with the number, from 30 to 81 pixels,
        // and its height cycles through seven values, from 6 to 18.
        const float w = 30 + 3.0f * static_cast<float>(n);
        const float h = 6 + 2.0f * static_cast<float>(n % 7);
        p.Rectangle({64 - w / 2, 82 - h, w, h}, 3).Fill(Color::Hex(0xE6E8EC));
      });
    });
  }
}

// ---------------------------------------------------------------------------------------------------------------
// Exhaust flames and sounds, horns

void AddExhausts() {
  Resources::RegisterTemplate(std::string(CarCustomizationTools::FirePath) + "0", [](SceneObject& root) {
    // The form component keeps a reference to each of the two emitters, so that both exhaust ends
    // can be reached without searching by name.
    ExtFireform& form = root.Add<ExtFireform>();
    for (int i = 0; i < 2; ++i) {
      SceneObject& emitter = root.AddChild(std::to_string(i), Vec3(0), Euler(0, 180, 0));
      // The emitter does not start by itself. At 120 particles a second that live 0.12 s each,
      // about 14 exist at once, well below the limit of 60. Local space keeps the flame attached
      // to the moving car.
      ParticleSystem& fire = emitter.Add<ParticleSystem>(ParticleSettings{.rate = 120,
                                                                          .playOnEnable = false,
                                                                          .maxParticles = 60,
                                                                          .spread = 10,
                                                                          .speed = 4,
                                                                          .lifetime = 0.12f,
                                                                          .worldSpace = false,
                                                                          .startColor = Color::Hex(0xFF8A1E),
                                                                          .endTint = Color{1, 0.2f, 0.05f, 0},
                                                                          .startSize = 0.18f,
                                                                          .growth = 0.6f});
      fire.castShadows = false;
      (i == 0 ? form.transform1 : form.transform2) = emitter;
    }
  });
  // Backfires: a few pops with a rumble, longer and deeper for the louder exhausts.
  for (int n = 5; n <= 8; ++n) {
    Resources::Register<AudioClip>("Sounds/Exhaust/" + std::to_string(n), [n] {
      // Sounds 5, 6 and 7 last 0.5, 0.65 and 0.8 s. Sound 8 is held to 0.6 s, which still has room
      // for its five pops, the last of which starts at 0.46 s.
      const float seconds = n == 8 ? 0.6f : 0.5f + 0.15f * static_cast<float>(n - 5);
      return MakeAsset<AudioClip>("backfire " + std::to_string(n), seconds, [n](std::span<float> out) {
        // The noise starts from a fixed value for each number, so building a clip again gives the
        // same samples.
        uint32_t noise = 0x1234567u + static_cast<uint32_t>(n);
        const int pops = 2 + (n - 5);
        for (size_t i = 0; i < out.size(); ++i) {
          const float t = static_cast<float>(i) / AudioClip::kSampleRate;
          noise = noise * 1664525u + 1013904223u;
          // Dropping 9 bits leaves 23, which a float holds exactly. Dividing by 2 to the 23rd
          // gives a value from 0 up to but not including 1, and the rest stretches that to -1 up
          // to 1.
          const float white = static_cast<float>(noise >> 9) / static_cast<float>(1u << 23) * 2 - 1;
          float v = 0;
          for (int k = 0; k < pops; ++k) {
            const float at = 0.02f + 0.11f * k;
            // Pops start 0.11 s apart, and each has faded to about 1.5 percent when the next
            // begins. Each is also 0.2 quieter than the one before, so the fifth plays at 0.2 and
            // a sixth would be silent.
            if (t >= at) v += white * std::exp(-(t - at) * 38.0f) * (1 - 0.2f * k);
          }
          // The rumble falls from 66 Hz for sound 5 to 48 Hz for sound 8.
          const float rumble = std::sin(2 * kPi * (48 + 6 * (8 - n)) * t) * std::exp(-t * 5) * 0.4f;
          out[i] = std::clamp((v * 0.55f + rumble) * 0.8f, -0.9f, 0.9f);
        }
      });
    });
    Resources::RegisterTemplate(std::string(CarCustomizationTools::ExtPath) + std::to_string(n),
                                [n](SceneObject& root) {
                                  AudioSource& source = root.Add<AudioSource>();
                                  // The source stays silent when the part is enabled; the backfire
                                  // has to be played by a call.
                                  source.playOnEnable = false;
                                  source.SetClip(Resources::Load<AudioClip>("Sounds/Exhaust/" + std::to_string(n)));
                                });
  }
}

// HornOf fills this by position, so a new field belongs at the end or every brace list there has
// to change.
struct HornTone {
  float low, high;  ///< Hz of the two notes sounded together.
  float seconds;
  float buzz;  ///< 0 a pure tone, 1 a harsh square.
  int steps;   ///< Above 1, a little tune of that many notes.
};

HornTone HornOf(int n) {
  // 7 and 17 share no factor, so 17 numbers in a row get 17 different base notes between 220 and
  // 812 Hz, and neighbours lie far apart: horn 0 has 220, horn 1 has 479 and horn 2 has 738.
  const float base = 220 + 37.0f * static_cast<float>((n * 7) % 17);
  // The second note is about a major third above the first when the number divides by three, and
  // otherwise about a minor third. The special cases below come afterwards because they overwrite
  // parts of this or all of it.
  HornTone tone{base, base * (n % 3 == 0 ? 1.26f : 1.19f), 0.55f + 0.05f * (n % 5), 0.2f + 0.08f * (n % 9), 1};
  // Horns 19 to 22 become tunes of 3, 4, 5 and 6 notes.
  if (n >= 19 && n <= 22) tone.steps = 3 + (n - 19);         // Tunes.
  if (n == 23 || n == 24) tone = {110, 138, 0.9f, 0.7f, 1};  // Air horns.
  if (n == 25) tone = {520, 520, 0.35f, 0.1f, 1};            // Scooter beep.
  if (n == 26) tone = {330, 415, 0.8f, 0.5f, 2};             // Two-tone.
  return tone;
}

// The order is used twice: AddHorns gives these names to clips 13 to 18, and StockHornName picks
// from here by index.
constexpr std::array<const char*, 6> kStockHorns = {"dandikhb", "old", "sport", "premium", "makamsuv", "ticaridandik"};

void AddHorns() {
  for (int n = 0; n < kHornCount; ++n) {
    Resources::Register<AudioClip>("Horns/" + std::to_string(n), [n] {
      const HornTone tone = HornOf(n);
      // Only the name inside the clip changes; the path keeps the number. Horn 16, for example, is
      // found at "Horns/16" and is named "premium".
      const std::string name =
          n >= 13 && n <= 18 ? kStockHorns[static_cast<size_t>(n - 13)] : "horn " + std::to_string(n);
      return MakeAsset<AudioClip>(name, tone.seconds, [tone](std::span<float> out) {
        // The length is taken from the buffer itself, so the fade-out below ends with the last
        // sample even if the number of samples was rounded.
        const float total = static_cast<float>(out.size()) / AudioClip::kSampleRate;
        for (size_t i = 0; i < out.size(); ++i) {
          const float t = static_cast<float>(i) / AudioClip::kSampleRate;
          float lo = tone.low, hi = tone.high;
          if (tone.steps > 1) {
            // Splits the clip into equal notes. The remainder on the next line keeps the index
            // inside the five-entry scale, so the sixth note of horn 22 returns to the first
            // pitch.
            const int step = static_cast<int>(t / total * static_cast<float>(tone.steps));
            const float scale[] = {1.0f, 1.26f, 1.5f, 1.335f, 1.68f};
            lo *= scale[step % 5];
            // In a tune the second voice moves along with the first, a fifth above it.
            hi = lo * 1.5f;
          }
          auto voice = [&](float f) {
            const float s = std::sin(2 * kPi * f * t);
            // Blends a sine with a square wave of the same pitch. The square is cut to 0.6, as it
            // sounds much louder than a sine of equal height.
            return s * (1 - tone.buzz) + (s > 0 ? 1.0f : -1.0f) * tone.buzz * 0.6f;
          };
          // Fades in over 20 ms and out over 50 ms, since a wave that starts or stops abruptly
          // clicks. The shortest horn lasts 0.35 s, so the two ramps never overlap.
          const float envelope = std::min(1.0f, t / 0.02f) * std::min(1.0f, (total - t) / 0.05f);
          // Each voice stays within 1, so the sum stays within 0.44 and needs no clamp.
          out[i] = (voice(lo) + voice(hi)) * 0.22f * envelope;
        }
      });
    });
  }
}

// ---------------------------------------------------------------------------------------------------------------
// Wraps: patterns over the paint, covering it where their alpha is.

Color WrapAt(int n, Vec2 uv) {
  // The number splits into a pattern and a variation of it: wrap 19 is pattern 3 in variation 2.
  // It must not be negative.
  const int family = n % 8;
  const int variant = n / 8;
  const Color tones[] = {Color::Hex(0x111214), Color::Hex(0xF2F2F2), Color::Hex(0xF2B01E), Color::Hex(0xD7263D),
                         Color::Hex(0x1B6CA8), Color::Hex(0x2E9E4F), Color::Hex(0x5B2A86), Color::Hex(0xF46036)};
  // Each pass through the families shifts the pair of colours, so no two wraps look alike.
  const Color a = tones[(n * 3 + variant * 2) % 8];
  // If both formulas land on the same tone, the second moves on by one, because a pattern in a
  // single colour would vanish. For wrap 11 both give index 3, so b takes index 4.
  const Color b = tones[(n * 5 + 1 + variant * 3) % 8 == (n * 3 + variant * 2) % 8 ? (n * 5 + 2 + variant * 3) % 8
                                                                                   : (n * 5 + 1 + variant * 3) % 8];
  const float u = uv.x, v = uv.y;
  auto with = [](Color c, float alpha) { return Color(c.r, c.g, c.b, alpha); };
  switch (family) {
    case 0: {  // Racing stripes along the car.
      // Measured from the middle of the texture, so both sides mirror each other. In variation 0
      // the centre stripe reaches 0.04, then comes a clear gap to 0.06 and a thinner-looking side
      // stripe up to 0.10.
      const float d = std::abs(u - 0.5f);
      const float w = 0.04f + 0.02f * variant;
      return d < w ? with(a, 1) : (d > w + 0.02f && d < w * 2 + 0.02f ? with(b, 1) : with(a, 0));
    }
    case 1: {  // Camouflage blobs.
      // Nested sines bend the bands into blobs. High values take one colour, low values the other,
      // and what lies between gets a third tone that lets a little paint through.
      const float f = std::sin(u * 23 + std::sin(v * 11 + variant) * 2) + std::sin(v * 19 + std::sin(u * 13) * 2);
      return f > 0.6f ? with(a, 1) : f < -0.6f ? with(b, 1) : with(tones[(n + 2) % 8], 0.85f);
    }
    case 2: {  // Chequers.
      // The count is even in each variation, so the squares still alternate where the texture
      // repeats.
      const int cells = 8 + 4 * variant;
      const bool on = (static_cast<int>(u * cells) + static_cast<int>(v * cells)) % 2 == 0;
      return with(on ? a : b, v > 0.6f ? 1.0f : 0.0f);
    }
    case 3: {  // Flames from the front.
      // The flame tips move between 0.17 and 0.53 along v. Beyond the edge the paint is bare, and
      // the last 0.06 before it takes the second colour as a rim.
      const float edge = 0.35f + 0.12f * std::sin(u * 40 + variant) + 0.06f * std::sin(u * 97);
      if (v > edge) return with(a, 0);
      return with(v > edge - 0.06f ? b : a, 1);
    }
    case 4: {  // Diagonal bands.
      // Six whole bands fit along each axis, so the diagonal continues without a break where the
      // texture repeats.
      const float s = std::fmod(u * 6 + v * 6 + variant, 1.0f);
      return with(s < 0.5f ? a : b, 0.9f);
    }
    case 5: {  // Fade from the rear.
      // In variation 0 the fade is complete at v = 0.625, and each further variation starts it
      // 0.125 later. Alpha falls from 1 to 0.2, so a thin tint remains at the far end.
      const float t = Clamp01(v * 1.6f - 0.2f * variant);
      return with(Lerp(a, b, t), 1 - t * 0.8f);
    }
    case 6: {  // Dots.
      // Each of the 14 by 14 cells gets coordinates from -0.5 to 0.5 about its own middle. The
      // comparison uses the squared distance, so 0.09 means a radius of 0.3 of a cell.
      const float cu = std::fmod(u * 14, 1.0f) - 0.5f, cv = std::fmod(v * 14, 1.0f) - 0.5f;
      return cu * cu + cv * cv < 0.09f + 0.02f * variant ? with(a, 1) : with(b, 0.25f);
    }
    default: {  // Zigzag.
      // A triangle wave along v, going from 1 to 0 and back five times. It shifts the bands below
      // sideways by up to half a period, which bends straight lines into zigzags.
      const float z = std::abs(std::fmod(v * 10, 2.0f) - 1);
      const float band = std::fmod(u * 5 + z * 0.5f + 0.1f * variant, 1.0f);
      // Of each period, 0.35 is the first colour, the next 0.25 the second, and the rest is clear.
      return with(band < 0.35f ? a : b, band < 0.6f ? 1.0f : 0.0f);
    }
  }
}

void AddWraps() {
  for (int n = 0; n < kWrapCount; ++n) {
    Resources::Register<Texture>(std::string(CarCustomizationTools::wrapPath) + std::to_string(n), [n] {
      return Texture::Computed(256, 256, [n](Vec2 uv) { return WrapAt(n, uv); },
                               {.name = "wrap " + std::to_string(n), .wrap = TextureWrap::Repeat});
    });
    Resources::Register<Sprite>("WrapUI/" + std::to_string(n), [n] {
      return Sprite::Of(Texture::Computed(96, 96, [n](Vec2 uv) {
        const Color over = WrapAt(n, uv);
        const Color base = WrapPreviewBase(n);
        return Lerp(base, Color(over.r, over.g, over.b, 1), over.a);
      }));
    });
  }
}

// ---------------------------------------------------------------------------------------------------------------
// Plates and rear lights

void PaintPlateFace(Painter& p, Color band, Color field, bool stripe) {
  p.Rectangle({0, 0, p.Width(), p.Height()}).Fill(field);
  p.Rectangle({4, 4, p.Width() - 8, p.Height() - 8}, 10).Stroke(Color::Hex(0x1B1F26), 5);
  // Drawn last, so that the coloured strip lies over the frame. It is a tenth of the plate wide.
  if (stripe) p.Rectangle({6, 6, p.Width() * 0.1f, p.Height() - 12}, 6).Fill(band);
}

void PaintFlag(Painter& p, int n) {
  // Simple geometric flags: bands, a cross or a disc.
  const Color tones[] = {Color::Hex(0xD7263D), Color::Hex(0xF2F2F2), Color::Hex(0x1B6CA8),
                         Color::Hex(0x111214), Color::Hex(0xF7C948), Color::Hex(0x2E9E4F)};
  const float w = p.Width(), h = p.Height();
  // The offsets 0, 1 and 3 always give three different colours out of six. Layouts repeat every 4
  // and colours every 6, so flag 13 looks the same as flag 1.
  const Color a = tones[n % 6], b = tones[(n + 1) % 6], c = tones[(n + 3) % 6];
  switch (n % 4) {
    case 0:
      p.Rectangle({0, 0, w / 3, h})
          .Fill(a)
          .Rectangle({w / 3, 0, w / 3, h})
          .Fill(b)
          .Rectangle({2 * w / 3, 0, w / 3, h})
          .Fill(c);
      break;
    case 1:
      p.Rectangle({0, 0, w, h / 3})
          .Fill(a)
          .Rectangle({0, h / 3, w, h / 3})
          .Fill(b)
          .Rectangle({0, 2 * h / 3, w, h / 3})
          .Fill(c);
      break;
    case 2:
      p.Rectangle({0, 0, w, h})
          .Fill(a)
          .Rectangle({w * 0.3f, 0, w * 0.14f, h})
          .Fill(b)
          .Rectangle({0, h * 0.43f, w, h * 0.14f})
          .Fill(b);
      break;
    default:
      p.Rectangle({0, 0, w, h}).Fill(b).Circle({w / 2, h / 2}, h * 0.3f).Fill(a);
      break;
  }
}

void AddPlates() {
  struct Face {
    const char* name;
    Color band, field;
    bool stripe;
  };
  const Face faces[] = {{"tr", Color::Hex(0x1B4FA8), Color::Hex(0xF4F4F0), true},
                        {"pf", Color::Hex(0x1B4FA8), Color::Hex(0xF4F4F0), false},
                        {"tpg", Color::Hex(0x1B4FA8), Color::Hex(0xF7D33C), false},
                        {"pd", Color::Hex(0x1B4FA8), Color::Hex(0xF4F4F0), false},
                        {"tpk", Color::Hex(0x1B4FA8), Color::Hex(0xF7D33C), false},
                        {"platetexture_default", Color::Hex(0x1B4FA8), Color::Hex(0xF4F4F0), false}};
  for (const Face& face : faces) {
    // The face is copied into the builder, since the array is local to this function.
    Resources::Register<Texture>(std::string("PlateTexture/") + face.name, [face] {
      return Texture::Painted(256, 64, [face](Painter& p) { PaintPlateFace(p, face.band, face.field, face.stripe); });
    });
    Resources::Register<Sprite>(std::string("Sprites/PlateSprites/") + face.name, [name = std::string(face.name)] {
      // Reuses the texture registered just above, so the menu and the plate on the car cannot
      // differ.
      return Sprite::Of(Resources::Load<Texture>("PlateTexture/" + name));
    });
  }
  // A faint sheen over the face.
  Resources::Register<Texture>("PlateTexture/ct2", [] {
    // White whose alpha falls from 0.12 at one edge to nothing at the other.
    return Texture::Computed(64, 16, [](Vec2 uv) { return Color(1, 1, 1, 0.12f * (1 - uv.y)); });
  });
  const std::vector<std::string>& flags = PlateFlagNames();
  // Entry 0 gets no picture. The position in the list decides how a flag is drawn, so inserting a
  // name changes the flags after it.
  for (size_t i = 1; i < flags.size(); ++i) {
    const int n = static_cast<int>(i);
    Resources::Register<Texture>("PlateTexture2/" + flags[i],
                                 [n] { return Texture::Painted(48, 32, [n](Painter& p) { PaintFlag(p, n); }); });
    // Twice the texture's size with the same 3:2 shape. PaintFlag measures everything from the
    // painter, so both show the same flag.
    Resources::Register<Sprite>("Sprites/PlateSprites/" + flags[i],
                                [n] { return Sprite::Painted(96, 64, [n](Painter& p) { PaintFlag(p, n); }); });
  }
  Resources::RegisterTemplate("PlateTexture2/Flag", [](SceneObject& root) {
    MeshBuilder mesh;
    mesh.Panel({}, {0.05f, 0.075f});
    root.Add<MeshRenderer>(mesh.Build("plate flag"), Material::Unlit(colors::kWhite));
  });
}

void AddRearLights() {
  struct Lamp {
    const char* name;
    Color lens, glow;
    int pattern;  ///< 0 plain, 1 LED strip, 2 smoked, 3 halo.
  };
  // "01", "02" and "03" repeat the looks of "1", "2" and "3" under a second name, so a change to
  // one of a pair belongs in the other as well.
  const Lamp lamps[] = {
      {"orj", Color::Hex(0xA3141C), Color::Hex(0x300000), 0}, {"1", Color::Hex(0xE0202A), Color::Hex(0x500408), 1},
      {"2", Color::Hex(0x3A0C10), Color::Hex(0x200204), 2},   {"3", Color::Hex(0xF2E6E6), Color::Hex(0x501010), 3},
      {"01", Color::Hex(0xE0202A), Color::Hex(0x500408), 1},  {"02", Color::Hex(0x3A0C10), Color::Hex(0x200204), 2},
      {"03", Color::Hex(0xF2E6E6), Color::Hex(0x501010), 3}};
  for (const Lamp& lamp : lamps) {
    Resources::Register<Material>(std::string("RearLight/") + lamp.name, [lamp] {
      Asset<Texture> pattern = Texture::Computed(32, 8, [p = lamp.pattern](Vec2 uv) {
        // Plain and smoked lamps both take the white default: the smoked look comes from the dark
        // lens colour alone. The LED strip has eight segments, each lit over 0.6 of its length.
        switch (p) {
          case 1:
            return std::fmod(uv.x * 8, 1.0f) < 0.6f ? colors::kWhite : Color(0.45f, 0.45f, 0.45f, 1);
          case 3:
            return std::abs(uv.y - 0.5f) > 0.32f ? Color(1, 0.25f, 0.25f, 1) : colors::kWhite;
          default:
            return colors::kWhite;
        }
      });
      Asset<Material> material = Material::Emissive(lamp.lens, lamp.glow, pattern);
      material->SetTexture("_MainTex", pattern);
      return material;
    });
  }
}

}  // namespace

// Must match the names AddRims builds from "own", the family and the side, because the two are put
// together separately.
std::string OwnRimName(int family, bool left) { return "own" + std::to_string(family) + (left ? "_l" : "_r"); }
// AddRims calls this when it registers the stock wheels, so their paths follow a change here by
// themselves. The stock picture's path is written out there and does not.
std::string StockRimName(const std::string& carId, bool left) { return carId + (left ? "_stock_l" : "_stock_r"); }

const char* StockHornName(int style) {
  // An int can hold values outside the enum; those end in the default case and get the "premium"
  // horn, as do styles not listed.
  switch (static_cast<cars::BodyStyle>(style)) {
    case cars::BodyStyle::Hatchback:
      return kStockHorns[0];
    case cars::BodyStyle::Classic:
      return kStockHorns[1];
    case cars::BodyStyle::Coupe:
    case cars::BodyStyle::Muscle:
    case cars::BodyStyle::Supercar:
      return kStockHorns[2];
    case cars::BodyStyle::Suv:
      return kStockHorns[4];
    case cars::BodyStyle::Pickup:
    case cars::BodyStyle::Van:
      return kStockHorns[5];
    default:
      return kStockHorns[3];
  }
}

const std::vector<std::string>& PlateFlagNames() {
  // Copied once, on the first call, and kept for the whole run, so the returned reference stays
  // valid.
  static const std::vector<std::string> names(CarCustomizationTools::PlateFlagNames().begin(),
                                              CarCustomizationTools::PlateFlagNames().end());
  return names;
}

// Alternates two greys by number. AddWraps uses it as the paint under each wrap's picture.
Color WrapPreviewBase(int wrap) { return wrap % 2 == 0 ? Color::Hex(0x8A9099) : Color::Hex(0x5A616B); }

// The groups register separate paths and do not rely on each other's order. The shared tyre and
// rim materials and the cars' wheel meshes must be registered by the time a wheel template is
// built.
void AddPartAssets() {
  AddRims();
  AddSpecialWheelSets();
  AddRings();
  AddSpoilers();
  AddRoofs();
  AddExhausts();
  AddHorns();
  AddWraps();
  AddPlates();
  AddRearLights();
}

}  // namespace zt::parts
