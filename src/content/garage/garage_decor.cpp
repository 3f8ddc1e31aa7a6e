/*
 * Paints the garage's wallpapers in code, builds the round room that shows them, and builds the
 * panel where the player picks a wallpaper and a light colour. AddGarageDecorAssets registers
 * textures, materials, sprites and seasonal props by path, and AddGarageDecor loads them by those
 * same paths, so the assets must be registered first. The price table from
 * GarageWallpaperPriceInfo drives both halves: its names become asset names and buttons, and a
 * name's position in it chooses the look. One GarageCustomizer, placed on the room, ties
 * everything together, as the wall, lamps, buttons, sliders and price tags are all handed to it.
 */
#include "content/garage/garage_decor.h"

#include <cmath>

#include "content/kit/kit_parts.h"
#include "content/menu/main_menu.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "game/garage/garage_customizer.h"
#include "game/garage/garage_light_color_picker.h"
#include "game/garage/garage_wallpaper_price_info.h"
#include "game/garage/halloween_objects.h"

namespace zt {
namespace {

using namespace kit::parts;

constexpr float kRoomRadius = 12.9f;  ///< Just inside the menu room's own wall.
constexpr float kRoomHeight = 8;
// Each panel spans 15 degrees. The panels are flat, so the middle of one stands nearer the centre
// than its edges: 12.9 * cos(7.5 degrees), about 12.79.
constexpr int kRoomPanels = 24;
/// The wallpaper whose look follows the backend's theme.
constexpr const char* kThemedWallpaper = "beton_30";

// A repeatable pseudo-random value in 0..1, both ends included, for a lattice point. The
// arithmetic is unsigned so that overflow wraps in a defined way, and negative coordinates convert
// cleanly too.
float Hash(int x, int y, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  // Folds the high half into the low one before keeping 16 bits, so that all 32 bits affect the
  // result.
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

/// Smooth value noise, 0..1.
float Noise(Vec2 p, int seed) {
  // Floor rather than a plain cast, which would round negative coordinates towards zero and leave
  // the fraction outside 0..1.
  const int x = static_cast<int>(std::floor(p.x));
  const int y = static_cast<int>(std::floor(p.y));
  const Vec2 f = p - Vec2(static_cast<float>(x), static_cast<float>(y));
  // Eases the weights so that the slope is zero at lattice points; plain linear weights would show
  // the grid as creases.
  const Vec2 u = f * f * (Vec2(3) - 2.0f * f);
  const float a = Hash(x, y, seed), b = Hash(x + 1, y, seed), c = Hash(x, y + 1, seed), d = Hash(x + 1, y + 1, seed);
  return glm::mix(glm::mix(a, b, u.x), glm::mix(c, d, u.x), u.y);
}

/// What sets one wallpaper apart: its base and accent colours and its pattern.
struct WallLook {
  Color base;
  // Drawn by patterns 2, 4 and 5; slabs and bricks shade the base colour instead.
  Color accent;
  int pattern;  ///< 0 plain, 1 slabs, 2 stripes, 3 bricks, 4 diamonds, 5 waves.
};

// Derives a look from the wallpaper's place in the price table, so the same place gives the same
// look on each run. Index 8 takes base 1, accent 24 % 7 = 3 and pattern 2, the stripe. The index
// must not be negative, as it goes straight into the arrays.
WallLook LookOf(const std::string& name, int index) {
  static const Color kBases[] = {Color::Hex(0x8E9196), Color::Hex(0x6E737C), Color::Hex(0x9A8F80), Color::Hex(0x5C6470),
                                 Color::Hex(0x7A6C66), Color::Hex(0x4C5A5E), Color::Hex(0xA29C92)};
  static const Color kAccents[] = {Color::Hex(0xFFB020), Color::Hex(0x3D7BFF), Color::Hex(0xE5484D),
                                   Color::Hex(0x46D36B), Color::Hex(0xB05CFF), Color::Hex(0x2ED3C6),
                                   Color::Hex(0xF4F6FA)};
  // This one has a fixed look wherever it stands in the table; AddRoom also puts it on the walls
  // to begin with.
  if (name == "beton_c") return {Color::Hex(0x858A91), Color::Hex(0x6B7078), 1};
  return {kBases[index % 7], kAccents[(index * 3) % 7], index % 6};
}

// Colour of one texel: the base with grain on it, then the pattern blended over. The seed varies
// the grain and the brick tints, while the pattern's geometry depends on uv alone.
Color WallColor(const WallLook& look, Vec2 uv, int seed) {
  // Coarse noise carries 60% and fine noise 40%, so grain stays in 0..1 and the base is scaled by
  // 0.82 to 1.12.
  const float grain = Noise(uv * 24.0f, seed) * 0.6f + Noise(uv * 90.0f, seed + 7) * 0.4f;
  Color c = look.base.Scaled(0.82f + 0.3f * grain);
  // Takes a position within a cell, 0..1, and gives 1 on either edge, fading to 0 at `width`
  // inside it. Neighbouring cells each draw half of their shared joint.
  const auto seam = [](float t, float width) { return SmoothStep(width, 0.0f, std::min(t, 1 - t)); };
  switch (look.pattern) {
    case 1: {  // Cast slabs with their seams and tie holes.
      const Vec2 cell = glm::fract(uv * Vec2(2, 3));
      c = Lerp(c, look.base.Scaled(0.55f), std::max(seam(cell.x, 0.015f), seam(cell.y, 0.02f)));
      // Twice the slab grid in both directions, which puts four holes in each slab, clear of its
      // seams.
      const Vec2 hole = glm::fract(uv * Vec2(4, 6)) - Vec2(0.5f);
      c = Lerp(c, look.base.Scaled(0.45f), SmoothStep(0.05f, 0.03f, Length(hole)));
      break;
    }
    case 2:  // A band of colour at mid height.
      // Full colour where uv.y is within 0.06 of 0.45, so from 0.39 to 0.51, then a fade over
      // another 0.02 on both sides.
      c = Lerp(c, look.accent.Scaled(0.9f), SmoothStep(0.02f, 0.0f, std::abs(uv.y - 0.45f) - 0.06f));
      break;
    case 3: {  // Bricks.
      const float row = std::floor(uv.y * 14);
      // Odd rows move by half a brick, so that the upright joints don't line up from row to row.
      const Vec2 cell = glm::fract(Vec2(uv.x * 5 + std::fmod(row, 2.0f) * 0.5f, uv.y * 14));
      c = Lerp(c, look.base.Scaled(0.5f), std::max(seam(cell.x, 0.03f), seam(cell.y, 0.06f)));
      // Tints each brick by 0.9 to 1.1. Adding row * 0.5 instead of the wrapped shift changes the
      // brick's number by a whole amount, so the tint still changes exactly at the joints: in row
      // 3, uv.x = 0.3 gives 3.0 here and 2.0 above, both a brick's edge.
      c = c.Scaled(0.9f + 0.2f * Hash(static_cast<int>(uv.x * 5 + row * 0.5f), static_cast<int>(row), seed));
      break;
    }
    case 4: {  // Diamonds picked out in the accent.
      const Vec2 cell = glm::fract(uv * Vec2(4, 5)) - Vec2(0.5f);
      const float d = std::abs(cell.x) + std::abs(cell.y);
      // Draws an outline, not a filled shape: |x| + |y| = 0.42 is the diamond's edge, and the
      // colour fades out 0.03 to either side.
      c = Lerp(c, look.accent.Scaled(0.75f), SmoothStep(0.03f, 0.0f, std::abs(d - 0.42f)));
      break;
    }
    case 5:  // Soft waves.
      // Only crests above 0.3 take colour, at most 35% of it. From 0 to 1 the phase makes three
      // full turns along y and one along x, so the waves meet when the texture repeats.
      c = Lerp(c, look.accent.Scaled(0.6f), 0.35f * SmoothStep(0.3f, 1.0f, std::sin((uv.y * 6 + uv.x * 2) * kPi)));
      break;
    default:
      break;
  }
  // Keeps the wall opaque whatever the scaling and blending did to alpha.
  c.a = 1;
  return c;
}

// The look and index are captured by value, so the painting function doesn't depend on this call's
// arguments staying alive.
Asset<Texture> WallTexture(const std::string& name, int index, const WallLook& look) {
  return Texture::Computed(128, 192, [look, index](Vec2 uv) { return WallColor(look, uv, index + 11); },
                           {.name = "Wallpaper " + name, .wrap = TextureWrap::Repeat});
}

/// The season's looks of the themed wallpaper.
WallLook ThemedLook(const std::string& theme) {
  // Any theme other than "halloween" falls through to the golden stripe; AddWallpaperAssets passes
  // "anniversary" for it.
  if (theme == "halloween") return {Color::Hex(0x3A2440), Color::Hex(0xFF8A1F), 4};
  return {Color::Hex(0x6B5A2E), Color::Hex(0xF7C948), 2};
}

// Position of the name in the price table's iteration order, or 0 when it isn't there. Since looks
// and grain follow this number, an entry added ahead of others changes how those look.
int IndexOf(const std::string& name) {
  int i = 0;
  for (const auto& [key, entry] : GarageWallpaperPriceInfo::WallPapersPrices()) {
    if (key == name) return i;
    ++i;
  }
  return 0;
}

// Registers a texture, a material and a sprite under the same name for each wallpaper and for the
// two seasonal variants. Textures go first because the other two factories load them by path.
void AddWallpaperAssets() {
  std::vector<std::string> names;
  for (const auto& [name, entry] : GarageWallpaperPriceInfo::WallPapersPrices()) names.push_back(name);
  // These suffixes are matched again in lookOf below and in the paths AddGarageDecor builds; all
  // three places must change together.
  std::vector<std::string> themed = {std::string(kThemedWallpaper) + "_halloween",
                                     std::string(kThemedWallpaper) + "_100"};
  std::vector<std::string> all = names;
  all.insert(all.end(), themed.begin(), themed.end());
  // The suffixes are tested before LookOf, which would otherwise pick a look by index and miss the
  // seasonal colours.
  const auto lookOf = [](const std::string& name) {
    if (name.ends_with("_halloween")) return ThemedLook("halloween");
    if (name.ends_with("_100")) return ThemedLook("anniversary");
    return LookOf(name, IndexOf(name));
  };
  Resources::RegisterFolder<Texture>("Textures/Garage", all, [lookOf](const std::string& name) {
    return WallTexture(name, IndexOf(name), lookOf(name));
  });
  Resources::RegisterFolder<Material>("Materials/Garage", all, [](const std::string& name) {
    // White leaves the texture's own colours untinted.
    Asset<Material> material = Material::Lit(colors::kWhite, Resources::Load<Texture>("Textures/Garage/" + name));
    material->name = name;
    // The room's haze would hide what the player chose.
    material->fog = false;
    return material;
  });
  Resources::RegisterFolder<Sprite>("Sprites/Garage/Wallpapers", all, [](const std::string& name) {
    Asset<Sprite> sprite = Sprite::Of(Resources::Load<Texture>("Textures/Garage/" + name));
    sprite->name = name;
    return sprite;
  });
}

/// Pumpkins with glowing faces and candles, in a ring around the garage's stand.
void BuildPumpkins(SceneObject& root, int count, float radius) {
  MeshBuilder shells;
  MeshBuilder faces;
  for (int i = 0; i < count; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(count) + 0.3f;
    const Vec3 at{std::sin(a) * radius, 0, std::cos(a) * radius};
    // Sizes cycle through 0.35, 0.47 and 0.59.
    const float size = 0.35f + 0.12f * static_cast<float>(i % 3);
    // Centred as high as its vertical radius, so that the shell rests on the floor. Its top is at
    // 1.6 times the size, and the stem starts at 1.5, inside it.
    shells.SetColor(Color::Hex(0xE0701E)).Ellipsoid(at + Vec3(0, size * 0.8f, 0), {size, size * 0.8f, size}, 12);
    shells.SetColor(Color::Hex(0x3E6B2A)).Cylinder(at + Vec3(0, size * 1.5f, 0), at + Vec3(0, size * 1.8f, 0), 0.05f);
    // Points from the pumpkin to the ring's centre; the face is pushed out that way and turned to
    // match.
    const Vec3 facing = -Normalized(at);
    faces.SetColor(Color::Hex(0xFFD36B))
        .Box(at + facing * (size * 0.95f) + Vec3(0, size * 0.8f, 0), {size * 0.6f, size * 0.18f, 0.04f},
             Euler(0, std::atan2(facing.x, facing.z) * kRadToDeg, 0));
  }
  AddMesh(root, "Pumpkins", shells.Build("Pumpkins"), Material::VertexColored());
  AddMesh(root, "Faces", faces.Build("PumpkinFaces"), Material::Emissive(Color::Hex(0xFFD36B), Color::Hex(0xFF9A2E)))
      .castShadows = false;
  // One light in the middle serves the whole ring. Its range goes 3 past the pumpkins, so 8.2 for
  // a ring of 5.2.
  SceneObject& glow = root.AddChild("Glow", Vec3(0, 0.8f, 0));
  Light& light = glow.Add<Light>(LightKind::Point, Color::Hex(0xFF8A2E), 1.2f);
  light.range = radius + 3;
}

void AddHalloweenProps() {
  Resources::RegisterTemplate("Prefabs/GarageHalloweenProps", [](SceneObject& root) { BuildPumpkins(root, 7, 5.2f); });
  Resources::RegisterTemplate("Prefabs/WorkshopHalloweenProps", [](SceneObject& root) { BuildPumpkins(root, 5, 3); });
  Resources::RegisterTemplate("Prefabs/HalloweenProps", [](SceneObject& root) { BuildPumpkins(root, 12, 9); });
}

/// A wall of wallpaper inside the garage's round room, and lamps under its ceiling. The decoration's component lives
/// here, where it stays active, so that the stored choices show whenever the garage does.
GarageCustomizer& AddRoom(Scene& scene) {
  SceneObject& room = scene.Add("GarageRoom");
  GarageCustomizer& customizer = room.Add<GarageCustomizer>();
  MeshBuilder wall;
  for (int i = 0; i < kRoomPanels; ++i) {
    const float a0 = 2 * kPi * static_cast<float>(i) / kRoomPanels;
    const float a1 = 2 * kPi * static_cast<float>(i + 1) / kRoomPanels;
    const Vec3 p0{std::sin(a0) * kRoomRadius, 0, std::cos(a0) * kRoomRadius};
    const Vec3 p1{std::sin(a1) * kRoomRadius, 0, std::cos(a1) * kRoomRadius};
    // Facing inwards, towards the car.
    wall.SetColor(colors::kWhite).Quad(p0, p0 + Vec3(0, kRoomHeight, 0), p1 + Vec3(0, kRoomHeight, 0), p1);
  }
  // Needs the wallpaper materials registered already. The renderer is passed on to the customizer,
  // so the wall is one mesh with one material to swap.
  MeshRenderer& walls =
      AddMesh(room, "Wallpaper", wall.Build("GarageWallpaper"), Resources::Load<Material>("Materials/Garage/beton_c"));
  customizer.roomRenderer = walls;

  MeshBuilder lamps;
  for (int i = 0; i < 8; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / 8;
    const Vec3 at{std::sin(a) * 6, 7.4f, std::cos(a) * 6};
    // The same angle that places the lamp turns it, so the long sides run like spokes towards the
    // centre.
    const Quat turn = Euler(0, a * kRadToDeg, 0);
    lamps.SetSlot(0).SetColor(Color::Hex(0x2A2E35)).Box(at + Vec3(0, 0.08f, 0), {0.5f, 0.12f, 2.4f}, turn);
    lamps.SetSlot(1).SetColor(colors::kWhite).Box(at, {0.36f, 0.05f, 2.2f}, turn);
  }
  MeshRenderer& fittings = AddMesh(room, "Lamps", lamps.Build("GarageLamps"));
  // The order follows the slots set above: 0 is the dark housing, 1 the glowing tube. Swapping
  // them would light the housing.
  fittings.SetMaterials({Material::Lit(Color::Hex(0x2A2E35)), Material::Emissive(colors::kWhite, colors::kWhite)});
  fittings.castShadows = false;
  customizer.lightRenderer = fittings;
  SceneObject& light = room.AddChild("GarageLight", Vec3(0, 6.5f, 0));
  Light& lamp = light.Add<Light>(LightKind::Point, colors::kWhite, 1.6f);
  lamp.range = 16;
  customizer.lightObject = light;

  // The season's props, while the backend switches them on.
  room.AddChild("HalloweenObjects").Add<HalloweenObjects>();
  return customizer;
}

// Builds one wallpaper's cell and enters it in the customizer under its name. The returned image
// lets AddGarageDecor reach the cell's object and add the themed component to it.
Ref<Image> AddWallpaperButton(SceneObject& row, GarageCustomizer& customizer, const std::string& name, bool pass) {
  SceneObject& cell = AddRectChild(row, name, {118, 150});
  AskSize(cell, {118, 150});
  Image& picture = cell.Add<Image>();
  picture.sprite = Resources::Load<Sprite>("Sprites/Garage/Wallpapers/" + name);
  Button& button = cell.Add<Button>();
  button.targetWidget = picture;
  StyleStates(button);
  GarageWallpaperItem& item = cell.Add<GarageWallpaperItem>();
  item.wallName = name;
  item.btn = button;
  item.img = picture;
  item.material = Resources::Load<Material>("Materials/Garage/" + name);
  SceneObject& border = AddStretchedChild(cell, "Selected", {-4, -4, -4, -4});
  // Reaches 4 beyond the cell on each side and ignores taps, so the button beneath still gets
  // them.
  AddImage(border, RoundedOutline(10, 5), kit::palette::kAccent).raycastTarget = false;
  border.SetActive(false);
  item.selectedBorder = border;
  if (pass) {
    // Until the season pass gives it, the wallpaper cannot be chosen: the overlay takes the taps.
    SceneObject& overlay = AddStretchedChild(cell, "Pass");
    AddImage(overlay, Rounded(8), Color::Hex(0x000000, 0.62f));
    SceneObject& lock = AddRectChild(overlay, "Lock", {60, 60});
    // The lock and the label let taps through to the overlay's own image, which is what stops them
    // reaching the button.
    AddIconText(lock, kit::icons::kLock, 40, kit::palette::kAccent).raycastTarget = false;
    SceneObject& label = AddRectChild(overlay, "Label", {110, 30}, {0.5f, 0});
    RectOf(label).SetAnchoredPosition({0, 12});
    AddText(label, "PASS", kit::metrics::kSmallSize, kit::palette::kAccent, true).raycastTarget = false;
    item.passButton = overlay;
  }
  // Keyed by name, so a second button with the same name would replace the first here.
  customizer.materialsDict[name] = item;
  return picture;
}

// Builds one slider of the colour model, with a strip that shows its gradient. Slider and strip
// share the picker and the type, so both work on the same channel. The slider is appended to
// `sliders`, whose order is therefore the order of the calls.
kit::SliderNode AddChannel(kit::Node& parent, GarageLightColorPicker& picker, const char* name, std::string_view label,
                           ColorTypes type, std::vector<Ref<Slider>>& sliders) {
  kit::SliderNode node = kit::Slider(parent, name, label, 0, 1, 0);
  node.Height(84);
  GarageLightColorSlider& channel = node.slider.Object().Add<GarageLightColorSlider>();
  channel.slider = node.slider;
  channel.type = type;
  channel.hsvpicker = picker;
  if (node.value) node.value->Object().SetActive(false);
  // The gradient lies over the slider's track.
  SceneObject& strip = AddStretchedChild(node.slider.Object(), "Gradient", {0, 14, 0, 14});
  // First among the slider's children, so that the others draw over the gradient.
  strip.SetSiblingIndex(0);
  RawImage& image = strip.Add<RawImage>();
  image.raycastTarget = false;
  GarageLightColorPickUIImage& gradient = strip.Add<GarageLightColorPickUIImage>();
  gradient.picker = picker;
  gradient.sliderImage = image;
  gradient.type = type;
  sliders.push_back(node.slider);
  return node;
}

}  // namespace

// Must run before AddGarageDecor, which loads these materials and sprites while it builds the room
// and the buttons.
void AddGarageDecorAssets() {
  AddWallpaperAssets();
  AddHalloweenProps();
}

// Builds the room and the hidden panel, then wires the opener to show it. The opener must carry a
// Button. Both `garagePanels` and `notEnoughMoney` may be null: the first is then left out of the
// switching, the second out of the layering.
void AddGarageDecor(MainMenu& menu, SceneObject& opener, Ref<SceneObject> garagePanels,
                    Ref<SceneObject> notEnoughMoney) {
  // The panel sits on the right, so that the room shows what is chosen.
  kit::Node screen = kit::Screen(menu.screens, "GarageDecor");
  // Under the not-enough-money notice, which must show over it.
  if (notEnoughMoney) screen.object.SetSiblingIndex(notEnoughMoney->SiblingIndex());
  // The colour model comes first, so that it has its channels before the sliders' strips are drawn.
  GarageLightColorPicker& picker = screen.object.AddChild("LightPicker").Add<GarageLightColorPicker>();
  picker.finalColor = colors::kWhite;
  GarageLightPickMain& hook = picker.Object().Add<GarageLightPickMain>();
  hook.picker = picker;
  // The picker and its hook refer to each other, and the hook also needs the customizer, which
  // exists only once AddRoom has run below.
  picker.mainPick = hook;
  kit::Node panel = kit::Panel(screen, "Panel", kit::Flow::Column, {1080, 820});
  panel.Place({1, 0}, {-48, 48});
  GarageCustomizer& customizer = AddRoom(menu.scene);
  hook.garageCustomize = customizer;
  customizer.GarageCustomizeMainPanel = screen.object;
  customizer.notEnounghMoney = notEnoughMoney;

  kit::Node title = kit::Group(panel, "Title", kit::Flow::Row, 12);
  title.Height(72);
  kit::Label(title, "GARAGE DECOR", kit::metrics::kHeadingSize, kit::palette::kText).Grow();
  kit::ButtonNode close = kit::IconButton(title, "Close", kit::icons::kClose, kit::Secondary, 72);

  kit::Node body = kit::Group(panel, "Body", kit::Flow::Row, 36);
  body.Grow();
  kit::Node left = kit::Group(body, "WallpaperColumn", kit::Flow::Column, 12);
  left.Width(540);
  kit::Node right = kit::Group(body, "LightColumn", kit::Flow::Column, 16);
  right.Grow();
  kit::Label(left, "WALLPAPER", kit::metrics::kSmallSize, kit::palette::kTextMuted).Height(34);
  kit::ListNode list = kit::ScrollList(left, "Wallpapers");
  list.Grow();
  std::vector<std::string> names;
  for (const auto& [name, entry] : GarageWallpaperPriceInfo::WallPapersPrices()) names.push_back(name);
  // Four to a row: ten names make rows of 4, 4 and 2. Four cells of 118 with three gaps of 14 take
  // 514, which fits the 540 column.
  for (size_t i = 0; i < names.size(); i += 4) {
    kit::Node row = kit::Group(list.content, "Row", kit::Flow::Row, 14);
    row.Height(150);
    for (size_t j = i; j < std::min(i + 4, names.size()); ++j) {
      const WallpaperPriceInfo& price = GarageWallpaperPriceInfo::WallPapersPrices().at(names[j]);
      Ref<Image> picture = AddWallpaperButton(row, customizer, names[j], price.isPass);
      // This button also carries the two seasonal looks, each as a material for the wall and a
      // matching sprite for the button.
      if (names[j] == kThemedWallpaper) {
        GarageWallpaperHalloweenSpecial& themed = picture->Object().Add<GarageWallpaperHalloweenSpecial>();
        themed.wallpaperItem = picture->Get<GarageWallpaperItem>();
        themed.normalMat = Resources::Load<Material>(std::string("Materials/Garage/") + kThemedWallpaper);
        themed.halloweenMat =
            Resources::Load<Material>(std::string("Materials/Garage/") + kThemedWallpaper + "_halloween");
        themed.hunderedyearsMat =
            Resources::Load<Material>(std::string("Materials/Garage/") + kThemedWallpaper + "_100");
        themed.normalSp = Resources::Load<Sprite>(std::string("Sprites/Garage/Wallpapers/") + kThemedWallpaper);
        themed.halloweenSp =
            Resources::Load<Sprite>(std::string("Sprites/Garage/Wallpapers/") + kThemedWallpaper + "_halloween");
        themed.hunderedyearsSp =
            Resources::Load<Sprite>(std::string("Sprites/Garage/Wallpapers/") + kThemedWallpaper + "_100");
      }
    }
  }

  // The light: on or off, and its colour.
  kit::Node lightRow = kit::Group(right, "Light", kit::Flow::Row, 12);
  lightRow.Height(72);
  kit::Label(lightRow, "GARAGE LIGHT", kit::metrics::kSmallSize, kit::palette::kTextMuted).Grow();
  kit::ButtonNode toggle = kit::Button(lightRow, "", kit::Secondary);
  toggle.object.SetName("LightSwitch");
  toggle.Width(90);
  SceneObject& tick = AddRectChild(toggle.object, "Check", {60, 60});
  AddIconText(tick, kit::icons::kCheck, 48, kit::palette::kAccent).raycastTarget = false;
  customizer.checkMark = tick;
  toggle.OnClick(customizer, &GarageCustomizer::ToggleLight);
  // Hue, saturation and value, in this order, become entries 0, 1 and 2 of the customizer's
  // sliders.
  AddChannel(right, picker, "Hue", "COLOUR", ColorTypes::Hue, customizer.sliders);
  AddChannel(right, picker, "Saturation", "SATURATION", ColorTypes::Saturation, customizer.sliders);
  AddChannel(right, picker, "Value", "BRIGHTNESS", ColorTypes::Value, customizer.sliders);

  kit::Spacer(right).Grow();
  kit::Node prices = kit::Group(right, "Prices", kit::Flow::Row, 16);
  prices.Height(60);
  // Both tags start at 0 and are handed to the customizer, panel and amount apart; opening the
  // screen calls PriceRefresh.
  kit::PriceNode gold = kit::PriceTag(prices, "GoldPrice", 0, kit::Currency::Gold, 38);
  gold.Grow();
  customizer.goldPanel = gold.object;
  customizer.goldText = gold.amount;
  kit::PriceNode cash = kit::PriceTag(prices, "CashPrice", 0, kit::Currency::Cash, 38);
  cash.Grow();
  customizer.cashPanel = cash.object;
  customizer.cashText = cash.amount;
  kit::ButtonNode buy = kit::Button(right, "BUY", kit::Primary, kit::icons::kCart);
  buy.object.SetName("BuyDecor");
  buy.Height(kit::metrics::kButtonHeight);
  buy.OnClick(customizer, &GarageCustomizer::Buy);
  customizer.buyPanel = buy.object;

  // Opening hides the garage's panels; closing shows them again and drops what was not bought.
  Ref<SceneObject> root = screen.object;
  // The handlers run long after this function has returned, so they hold Refs by value, not
  // references to its locals.
  Ref<GarageCustomizer> decor = customizer;
  opener.Require<Button>().onClick.Bind([root, garagePanels, decor] {
    if (garagePanels) garagePanels->SetActive(false);
    root->SetActive(true);
    if (decor) decor->PriceRefresh();
  });
  close.OnClick([root, garagePanels, decor] {
    // Unbought choices are dropped while the screen is still active; only then is it hidden and
    // the garage's panels brought back.
    if (decor) decor->SetDeafults();
    root->SetActive(false);
    if (garagePanels) garagePanels->SetActive(true);
  });
  // Hidden last, once everything is built. The customizer sits on the room, not under this screen,
  // so it stays active.
  screen.object.SetActive(false);
}

}  // namespace zt
