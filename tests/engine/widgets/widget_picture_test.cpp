/*
 * Draws one screen of widgets into an offscreen window, reads the frame back as a bitmap and
 * checks a few pixels by colour. Widgets are placed in design units on a 1920-wide layout while
 * the window is 1280 wide, so the sample points add up the offsets of the nested panels and
 * multiply by two thirds. Heights are measured upwards from the bottom edge. The whole screen has
 * to be built before the frames run, and the frames have to run before the capture.
 */
#include "engine/base/color.h"
#include "engine/base/text.h"
#include "engine/render/material.h"
#include "engine/render/painter.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/font.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/outline.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "tests/engine/widgets/widget_fixture.h"
#include "tools/temporary_folder.h"

namespace zt {
namespace {

constexpr Color kPanel = Color::Hex(0x161a21, 0.92f);
constexpr Color kAmber = Color::Hex(0xffb020);

/// A rounded white square whose corners slicing keeps.
Asset<Sprite> RoundedSprite() {
  // The corner radius of 18 lies inside the border of 24, so slicing does not stretch the curves;
  // 64 - 2 * 24 leaves a strip of 16 to stretch. White paint lets the colour of each image show
  // unchanged.
  Asset<Sprite> sprite = Sprite::Painted(64, 64, [](Painter& painter) {
    painter.Rectangle({0, 0, 64, 64}, 18).Fill(colors::kWhite);
  });
  // The border is set on a copy that becomes an asset of its own, so the painted sprite stays as
  // it was.
  Sprite copy = *sprite;
  copy.border = Vec4{24};
  return MakeAsset<Sprite>(copy);
}

/// An offscreen window with a screen of widgets, or a skipped test without OpenGL ES 3.
class WidgetPictureTest : public WidgetTest {
 protected:
  // A window that cannot be made skips the test. GoogleTest then leaves out the test body but
  // still runs TearDown, where resetting the empty pointer does nothing.
  void SetUp() override {
    try {
      window_ = std::make_unique<Window>(WindowOptions{.width = 1280, .height = 720, .offscreen = true});
    } catch (const std::runtime_error& error) {
      GTEST_SKIP() << error.what();
    }
  }
  void TearDown() override { window_.reset(); }

  // Places a label by the lower left corner of its area, relative to the parent: with the pivot at
  // {0, 0} the anchored position is that corner. The title's {60, 720, 900, 90} thus reaches up to
  // 810 in a panel 840 high. The returned reference lets callers set style, font or fitting
  // afterwards.
  Text& AddLabel(SceneObject& parent, std::string name, std::string content, int size, Rect area,
                 TextAnchor alignment = TextAnchor::MiddleLeft) {
    SceneObject& object = AddRectChild(parent, std::move(name), area.Size(), {0, 0});
    RectOf(object).SetPivot({0, 0});
    RectOf(object).SetAnchoredPosition(area.Min());
    Text& text = object.Add<Text>();
    text.text = std::move(content);
    text.fontSize = size;
    text.alignment = alignment;
    return text;
  }

  std::unique_ptr<Window> window_;
};

TEST_F(WidgetPictureTest, DrawsATidyScreen) {
  const Asset<Sprite> rounded = RoundedSprite();
  SceneObject& back = AddStretchedChild(*canvas, "Backdrop");
  back.Add<Image>().color = Color::Hex(0x2b3a4a);

  SceneObject& panel = AddPanel(*canvas, "Panel", {160, 120, 1600, 840});
  Image& panelImage = panel.Require<Image>();
  panelImage.sprite = rounded;
  panelImage.type = ImageType::Sliced;
  panelImage.color = kPanel;

  Text& title = AddLabel(panel, "Title", "<b>SETTINGS</b>", 64, {60, 720, 900, 90});
  title.fontStyle = FontStyle::Bold;
  // Covers both ways of writing a colour tag, a bare hex value and a quoted name.
  AddLabel(panel, "Cash", "Cash <color=#3ddc84>25,000</color>  ·  Level <color=\"aqua\">12</color>", 36,
           {60, 650, 1000, 60});
  AddLabel(panel, "Names", "Oyuncu: Şükrü Öztürk – 玩家 名字 – 플레이어", 36, {60, 580, 1200, 60});
  // These are private-use code points without a standard glyph, so the icon font set below is
  // needed to show them.
  Text& icons = AddLabel(panel, "Icons", "\ue88a \ue8b8 \ue5c4 \ue87d", 48, {60, 500, 400, 70});
  icons.font = Font::Icons();

  SceneObject& play = AddPanel(panel, "Play", {1180, 60, 360, 110});
  play.Require<Image>().sprite = rounded;
  play.Require<Image>().type = ImageType::Sliced;
  play.Require<Image>().color = kAmber;
  play.Add<Button>();
  Text& label = AddLabel(play, "Label", "PLAY", 48, {0, 0, 360, 110}, TextAnchor::MiddleCenter);
  label.fontStyle = FontStyle::Bold;
  label.color = Color::Hex(0x1a1208);

  SceneObject& track = AddPanel(panel, "Volume", {60, 400, 700, 24});
  track.Require<Image>().sprite = rounded;
  track.Require<Image>().type = ImageType::Sliced;
  // Unscaled, two borders of 24 would need 48 units in a track only 24 high, so the border is
  // scaled down here and on the fill.
  track.Require<Image>().borderScale = 0.4f;
  track.Require<Image>().color = Color::Hex(0x3a4150);
  Slider& slider = track.Add<Slider>();
  SceneObject& fill = AddStretchedChild(AddStretchedChild(track, "Fill Area"), "Fill");
  fill.Add<Image>().color = kAmber;
  fill.Require<Image>().sprite = rounded;
  fill.Require<Image>().type = ImageType::Sliced;
  fill.Require<Image>().borderScale = 0.4f;
  slider.fillRect = RectOf(fill);
  // Comes after fillRect is set, so the slider already has a rectangle to size when the value
  // arrives.
  slider.SetValue(0.65f);

  SceneObject& ring = AddPanel(panel, "Ring", {860, 330, 160, 160});
  ring.Require<Image>().sprite = Sprite::Painted(128, 128, [](Painter& painter) {
    painter.Circle({64, 64}, 54).Stroke(colors::kWhite, 14);
  });
  ring.Require<Image>().type = ImageType::Filled;
  ring.Require<Image>().fillMethod = FillMethod::Radial360;
  ring.Require<Image>().fillOrigin = 2;
  // 0.7 of a full turn draws 252 of the 360 degrees.
  ring.Require<Image>().fillAmount = 0.7f;
  ring.Require<Image>().color = kAmber;

  // A clipped list of rows in a scroll view.
  SceneObject& view = AddPanel(panel, "List", {1100, 230, 440, 400});
  view.Require<Image>().color = Color::Hex(0x0f1217, 0.8f);
  view.Add<RectMask>();
  SceneObject& content = AddRectChild(view, "Content", {440, 0}, {0, 1});
  // Anchored along the top edge with its pivot there too, the content grows downwards as rows are
  // added. The zero size delta makes it as wide as the view, and the fitter below supplies its
  // height.
  RectOf(content).SetAnchors({0, 1}, {1, 1});
  RectOf(content).SetPivot({0.5f, 1});
  RectOf(content).SetSizeDelta({0, 0});
  VerticalLayout& rows = content.Add<VerticalLayout>();
  rows.spacing = 8;
  rows.padding = {12, 12, 12, 12};
  rows.controlChildHeight = false;
  rows.forceExpandHeight = false;
  rows.controlChildWidth = true;
  content.Add<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
  // Nine rows of 70, eight gaps of 8 and padding of 24 make 718 units in a view 400 high, so the
  // list overflows and the mask has something to clip.
  for (int i = 0; i < 9; ++i) {
    SceneObject& row = AddRectChild(content, fmt::format("Row{}", i), {400, 70});
    row.Add<Image>().color = i % 2 ? Color::Hex(0x232833) : Color::Hex(0x2a303c);
    row.Require<Image>().sprite = rounded;
    row.Require<Image>().type = ImageType::Sliced;
    row.Require<Image>().borderScale = 0.5f;
    Text& name = AddStretchedChild(row, "Text", {20, 0, 20, 0}).Add<Text>();
    name.text = fmt::format("Row {}  <color=#FFB020>{}</color>", i + 1, FormatGrouped(1250.0 * (i + 1)));
    name.fontSize = 30;
    name.alignment = TextAnchor::MiddleLeft;
  }
  ScrollView& scroll = view.Add<ScrollView>();
  scroll.content = RectOf(content);
  scroll.horizontal = false;

  Text& outlined = AddLabel(panel, "Outlined", "OUTLINE", 56, {60, 220, 600, 90});
  outlined.fontStyle = FontStyle::Bold;
  outlined.Object().Add<Outline>().effectDistance = {2, -2};
  outlined.Object().Require<Outline>().effectColor = Color::Hex(0x000000, 0.9f);
  Text& fitted =
      AddLabel(panel, "Fitted", "A very long translated label that must shrink to fit its box", 40, {60, 120, 600, 60});
  fitted.bestFit = true;
  // The same as the font size, so fitting may shrink the text but not enlarge it beyond 40.
  fitted.maxSize = 40;

  // Two grey squares on the backdrop, the second drawn through an additive material.
  AddPanel(*canvas, "Plain", {20, 20, 60, 60}).Require<Image>().color = colors::kGray;
  SceneObject& glow = AddPanel(*canvas, "Glow", {100, 20, 60, 60});
  glow.Require<Image>().color = colors::kGray;
  glow.Require<Image>().material = Material::Glow();

  RunFrames(2);
  const Bitmap picture = window_->Capture();
  const float scale = 1280.0f / 1920;
  // The squares are 60 wide and start at 20 and 100, so 50 and 130 are their centres. In pixels
  // that is 33 and 86 across, 33 up.
  const Color plain = picture.Get(static_cast<int>(50 * scale), static_cast<int>(50 * scale));
  const Color added = picture.Get(static_cast<int>(130 * scale), static_cast<int>(50 * scale));
  EXPECT_NEAR(plain.r, 0.5f, 0.02f);
  // The backdrop's red is 0x2b, about 0.17. Added to a grey of 0.5 it gives about 0.67, clear of
  // the 0.6 asked for.
  EXPECT_GT(added.r, plain.r + 0.1f) << "the glow adds to the backdrop";
  const TemporaryFolder shots;
  const std::string path = shots.Path() + "/widgets.png";
  ASSERT_TRUE(picture.SavePng(path));
  std::printf("picture: %s\n", path.c_str());

  // The button's face is amber and its label dark, on a 1280x720 screen at two thirds of the design size.
  const float s = 1280.0f / 1920;
  // 20 units in from the button's left edge and half way up its 110 units, the point is clear of
  // the rounded corners and of the centred label. It lands on pixel 906, 156.
  const Color face = picture.Get(static_cast<int>((160 + 1180 + 20) * s), static_cast<int>((120 + 60 + 55) * s));
  EXPECT_EQ(face, kAmber);
  int dark = 0;
  // Scans the middle 160 units of the button, pixels 960 to 1066, along the label's centre line.
  // Amber has a red of 1.0 and the label about 0.1, so 0.4 tells them apart.
  for (int x = static_cast<int>((160 + 1180 + 100) * s); x < (160 + 1180 + 260) * s; ++x) {
    if (picture.Get(x, static_cast<int>((120 + 60 + 55) * s)).r < 0.4f) ++dark;
  }
  EXPECT_GT(dark, 5) << "the label shows on the button";
  // The list is clipped to its view: nothing of it shows below the view's bottom edge.
  EXPECT_NE(picture.Get(static_cast<int>((160 + 1200) * s), static_cast<int>((120 + 230 - 40) * s)),
            Color::Hex(0x2a303c));
}

}  // namespace
}  // namespace zt
