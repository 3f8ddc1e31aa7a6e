/*
 * Builds the loading scene and paints the background sprites it can show. AddLoadingScreen
 * registers both by name and passes a builder for the scene. That builder makes the canvas and the
 * SceneLoader, then AddInterface creates the widgets and stores the ones the loader drives in its
 * fields. The layout and the loader are tied together only by those fields, so a widget that is
 * replaced must be assigned again. Background names and colours both come from
 * LoadingScreenUIManager.
 */
#include "content/startup/loading_screen.h"

#include "engine/base/color.h"
#include "engine/render/painter.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/core/language_handler.h"
#include "game/core/scene_loader.h"

namespace zt {

namespace {

constexpr Color kPanel = Color::Hex(0x12161e, 0.92f);
constexpr Color kAccent = Color::Hex(0xffb020);
// Size in pixels and also the coordinate space of the painting. The horizon and road scale with
// it, but the skyline's 14 blocks at 70 unit steps and the dash widths do not.
constexpr Vec2 kPicture{960, 540};

/// A background: its two gradient colours, with a road running into the distance and a row of skyline blocks.
Asset<Sprite> PaintBackground(const std::string& name) {
  // A name without colours yields null and falls back to a grey to white gradient.
  const LoadingScreenBGColors* colors = LoadingScreenUIManager::ColorsOf(name);
  const Color from = colors ? colors->color3 : colors::kGray;
  const Color to = colors ? colors->color4 : colors::kWhite;
  return Sprite::Painted(
      static_cast<int>(kPicture.x), static_cast<int>(kPicture.y),
      [from, to](Painter& p) {
        p.Rectangle({0, 0, kPicture.x, kPicture.y})
            .Fill(Brush::Linear({0, 0}, kPicture, from.Scaled(0.55f), to.Scaled(0.5f)));
        const float horizon = kPicture.y * 0.55f;
        for (int i = 0; i < 14; ++i) {
          // Multiplying and taking the remainder gives uneven sizes that are the same on every
          // run: block 1 is 77 wide and 113 high, block 2 is 64 by 166. The last block starts at
          // 910 and is 71 wide, so the row reaches past the right edge at 960.
          const float width = 40.0f + static_cast<float>((i * 37) % 50);
          const float height = 60.0f + static_cast<float>((i * 53) % 120);
          p.Rectangle({i * 70.0f, horizon - height, width, height}).Fill(colors::kBlack.WithAlpha(0.28f));
        }
        p.Polygon({{kPicture.x * 0.46f, horizon},
                   {kPicture.x * 0.54f, horizon},
                   {kPicture.x * 0.9f, kPicture.y},
                   {kPicture.x * 0.1f, kPicture.y}})
            .Fill(Color::Hex(0x1c2028, 0.85f));
        // The dashes end above the loading panel, whose tip and percentage they would otherwise run through.
        for (int dash = 0; dash < 4; ++dash) {
          // t runs from 0 at the horizon to 1 at the bottom edge, and squaring it bunches the
          // dashes towards the distance. The first covers about 2 pixels in height, the last about
          // 16, ending near y 362 of 540.
          const float t0 = dash / 7.0f + 0.02f;
          const float t1 = t0 + 0.07f;
          const auto at = [&](float t) { return horizon + (kPicture.y - horizon) * t * t; };
          p.Polygon({{kPicture.x * 0.5f - 2 - 10 * t0, at(t0)},
                     {kPicture.x * 0.5f + 2 + 10 * t0, at(t0)},
                     {kPicture.x * 0.5f + 2 + 10 * t1, at(t1)},
                     {kPicture.x * 0.5f - 2 - 10 * t1, at(t1)}})
              .Fill(colors::kWhite.WithAlpha(0.7f));
        }
      },
      name);
}

void AddBackgrounds() {
  std::vector<std::string> names;
  for (std::string_view name : LoadingScreenUIManager::bgSprites) names.emplace_back(name);
  Resources::RegisterFolder<Sprite>("Sprites/Common", names, PaintBackground);
}

Text& Words(SceneObject& parent, std::string name, Vec2 size, Vec2 anchor, int fontSize) {
  Text& text = AddRectChild(parent, std::move(name), size, anchor).Add<Text>();
  text.fontSize = fontSize;
  // The requested size is also the upper limit of the fit, so long text can shrink into its box
  // while short text never grows beyond the design size.
  text.bestFit = true;
  text.maxSize = fontSize;
  return text;
}

// Sibling order is drawing order: the background comes first, the interface over it and the fade
// last, over everything.
void AddInterface(SceneObject& canvas, SceneLoader& loader) {
  SceneObject& background = AddStretchedChild(canvas, "Background");
  loader.BackgroundImage = background.Add<Image>();
  background.Add<LoadingScreenUIManager>();

  SceneObject& root = AddStretchedChild(canvas, "RootUI");
  loader.RootUI = root;

  SceneObject& panel = AddRectChild(root, "Panel", {1500, 250}, {0.5f, 0});
  RectOf(panel).SetAnchoredPosition({0, 60});
  panel.Add<Image>().color = kPanel;

  Text& name = Words(panel, "SceneName", {900, 70}, {0, 1}, 52);
  name.fontStyle = FontStyle::Bold;
  name.alignment = TextAnchor::MiddleLeft;
  RectOf(name.Object()).SetAnchoredPosition({40, -30});
  loader.SceneNameText = name;

  Text& description = Words(panel, "Description", {1000, 44}, {0, 1}, 30);
  description.alignment = TextAnchor::MiddleLeft;
  description.color = colors::kWhite.WithAlpha(0.75f);
  RectOf(description.Object()).SetAnchoredPosition({40, -92});
  loader.DescriptionText = description;

  Text& progress = Words(panel, "Progress", {240, 70}, {1, 1}, 52);
  progress.alignment = TextAnchor::MiddleRight;
  progress.color = kAccent;
  RectOf(progress.Object()).SetAnchoredPosition({-40, -30});
  loader.ProgressText = progress;
  loader.LoadingTextFormat = "{0}%";

  // 40 units narrower than the panel on either side, in line with the 40 unit margins of the texts
  // above.
  SceneObject& track = AddRectChild(panel, "Bar", {1420, 10}, {0.5f, 0.5f});
  RectOf(track).SetAnchoredPosition({0, -32});
  track.Add<Image>().color = colors::kWhite.WithAlpha(0.15f);
  Image& fill = AddStretchedChild(track, "Fill").Add<Image>();
  fill.color = kAccent;
  loader.FilledImage = fill;

  Text& tip = Words(panel, "Tip", {1300, 50}, {0.5f, 0}, 32);
  RectOf(tip.Object()).SetAnchoredPosition({0, 36});
  tip.color = colors::kWhite;
  loader.TipText = tip;

  SceneObject& circle = AddRectChild(root, "LoadingCircle", {96, 96}, {1, 1});
  RectOf(circle).SetAnchoredPosition({-80, -80});
  loader.LoadingCircleCanvas = circle.Add<CanvasGroup>();
  Image& ring = circle.Add<Image>();
  // The arc is left open so that its turning can be seen. Radius 38 plus half the stroke of 10
  // reaches 43 of the 48 available, so the edge is not cut off.
  ring.sprite = Sprite::Painted(96, 96, [](Painter& p) { p.Arc({48, 48}, 38, -90, 180).Stroke(kAccent, 10); });
  loader.LoadingCircle = circle;

  SceneObject& fade = AddStretchedChild(canvas, "FadeImage");
  fade.Add<Image>().color = colors::kBlack;
  // The fade covers the whole screen, so both the image and its group let pointer input through.
  fade.Get<Image>()->raycastTarget = false;
  loader.FadeImageCanvas = fade.Add<CanvasGroup>();
  loader.FadeImageCanvas->blocksRaycasts = false;
}

}  // namespace

void AddLoadingScreen() {
  AddBackgrounds();
  Scenes::Register("LoadingScreen", [](Scene& scene) {
    SceneObject& canvas = AddScreenCanvas("LoadingCanvas", 100);
    scene.Add("LanguageHandler").Add<LanguageHandler>();
    SceneLoader& loader = scene.Add("SceneLoader").Add<SceneLoader>();
    AddInterface(canvas, loader);
  });
}

}  // namespace zt
