/*
 * Checks drawing and pixel storage by reading pixels back. Painter counts y down from the top,
 * while bitmaps and computed textures count rows up from the bottom. A Texture can take its pixels
 * from a function on first read and then keeps them, edits included. The grading table is such a
 * picture of a colour function, sampled in 32 steps per channel.
 */
#include <gtest/gtest.h>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/graphics.h"
#include "engine/render/painter.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace zt {
namespace {

TEST(Painter, PositionsRunFromTheTopLeftAndBitmapsFromTheBottomRow) {
  Painter painter(40, 20);
  painter.Rectangle({0, 0, 10, 5}).Fill(colors::kRed);
  painter.Circle({30, 15}, 3).Fill(Color{0, 0, 1, 0.5f});
  const Bitmap bitmap = painter.ToBitmap();
  ASSERT_EQ(bitmap.width, 40);
  ASSERT_EQ(bitmap.height, 20);
  EXPECT_EQ(bitmap.Get(2, 18), colors::kRed) << "the top left is the last row";
  EXPECT_EQ(bitmap.Get(2, 2).a, 0);
  // Painter row 15 of 20 is bitmap row 20 - 1 - 15 = 4. With premultiplied alpha, blue would read
  // 0.5 here instead of 1.
  const Color dot = bitmap.Get(30, 4);
  EXPECT_NEAR(dot.b, 1, 0.02f) << "straight alpha, not premultiplied";
  EXPECT_NEAR(dot.a, 0.5f, 0.02f);
}

TEST(Painter, TextAndIconsLeaveInkWhereTheyAreSet) {
  Painter painter(200, 60);
  const float wide = painter.TextWidth("ZENTARO", {.size = 40});
  EXPECT_GT(wide, 100);
  EXPECT_LE(painter.TextWidth("ZENTARO", {.size = 40, .maxWidth = 80}), 80.5f) << "shrinks to fit";
  painter.Text("Hi", {50, 30}, {.size = 30}).Fill(colors::kWhite);
  painter.Icon(0xe5ca, {150, 30}, 40).Fill(colors::kWhite);  // a tick
  const Bitmap bitmap = painter.ToBitmap();
  // Counts the pixels more than half opaque in columns x0 up to but not including x1, over the
  // full height, so vertical placement does not matter.
  auto inkIn = [&](int x0, int x1) {
    int ink = 0;
    for (int y = 0; y < bitmap.height; ++y) {
      for (int x = x0; x < x1; ++x) ink += bitmap.Get(x, y).a > 0.5f;
    }
    return ink;
  };
  EXPECT_GT(inkIn(30, 70), 50);
  EXPECT_GT(inkIn(125, 175), 50);
  EXPECT_EQ(inkIn(85, 115), 0);
}

TEST(Texture, GeneratedPicturesAreMadeOnFirstReadAndEditsStick) {
  int runs = 0;
  Texture texture(8, 4, [&] {
    ++runs;
    return Bitmap(8, 4, colors::kGreen);
  });
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(texture.Pixels().Get(3, 3), colors::kGreen);
  // The edit works on the generated pixels. Running the function again would wipe it out, hence
  // the check that runs is still 1.
  texture.Edit().Set(1, 1, colors::kRed);
  EXPECT_EQ(texture.Pixels().Get(1, 1), colors::kRed);
  EXPECT_EQ(runs, 1);

  auto computed = Texture::Computed(4, 2, [](Vec2 uv) { return Color{uv.x, uv.y, 0}; });
  // The first of 4 columns has its centre at 0.5 / 4 = 0.125, and the second of 2 rows at 1.5 / 2
  // = 0.75.
  EXPECT_NEAR(computed->Pixels().Get(0, 0).r, 0.125f, 0.01f) << "pixel centres";
  EXPECT_NEAR(computed->Pixels().Get(0, 1).g, 0.75f, 0.01f) << "the bottom row comes first";

  Bitmap bitmap(2, 2);
  bitmap.Set(5, 5, colors::kRed);
  EXPECT_EQ(bitmap.Get(-3, 9), bitmap.Get(0, 1)) << "reads clamp, writes outside do nothing";
}

TEST(Texture, SpritesCoverTheirRectangle) {
  auto sprite = Sprite::Of(MakeAsset<Texture>(Bitmap(200, 100), TextureOptions{.name = "Sheet"}));
  EXPECT_EQ(sprite->name, "Sheet");
  // The rectangle is in pixels and UvRect divides it by the texture's size: 50 / 200, 25 / 100,
  // 100 / 200 and 50 / 100.
  sprite->rect = {50, 25, 100, 50};
  EXPECT_EQ(sprite->UvRect(), (Rect{0.25f, 0.25f, 0.5f, 0.5f}));
}

TEST(GradingTable, AnIdentityGradeGivesEveryColourBack) {
  auto table = MakeGradingTable([](Color c) { return c; }, "Identity");
  const Bitmap& pixels = table->Pixels();
  ASSERT_EQ(pixels.width, 1024);
  ASSERT_EQ(pixels.height, 32);
  for (auto [r, g, b] : {std::tuple{0, 0, 0}, {31, 0, 0}, {0, 31, 0}, {0, 0, 31}, {7, 19, 26}, {31, 31, 31}}) {
    // The table is 32 tiles side by side, one for each step of blue, with red across a tile and
    // green up the rows. For (7, 19, 26) the pixel is x = 26 * 32 + 7 = 839, y = 19.
    const Color c = pixels.Get(b * 32 + r, g);
    EXPECT_NEAR(c.r, r / 31.0f, 0.003f);
    EXPECT_NEAR(c.g, g / 31.0f, 0.003f);
    EXPECT_NEAR(c.b, b / 31.0f, 0.003f);
  }
  auto inverted = MakeGradingTable([](Color c) { return Color{1 - c.r, 1 - c.g, 1 - c.b}; });
  EXPECT_EQ(inverted->Pixels().Get(0, 0), colors::kWhite);
}

}  // namespace
}  // namespace zt
