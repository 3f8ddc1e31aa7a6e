/*
 * Renders small pictures through the built-in shader effects and compares the pixels read back
 * with values worked out on the CPU. Each test needs a live graphics context, which the fixture
 * provides through a small offscreen window. The pictures go through Graphics::Blit from a source
 * texture into a temporary target, with a material choosing the effect and its settings.
 */
#include <gtest/gtest.h>

#include "engine/base/color.h"
#include "engine/base/ref.h"
#include "engine/render/graphics.h"
#include "engine/render/internal/gl.h"
#include "engine/render/material.h"
#include "engine/render/shader_effect.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class EffectTest : public EngineTest {
 protected:
  void SetUp() override {
    try {
      window_ = std::make_unique<Window>(WindowOptions{.width = 64, .height = 64, .offscreen = true});
    } catch (const std::runtime_error& error) {
      GTEST_SKIP() << error.what();
    }
  }

  std::unique_ptr<Window> window_;
};

TEST_F(EffectTest, EveryBuiltInPassCompiles) {
  // Each effect with its exact number of passes: every index below it must compile, and the index
  // equal to it must throw.
  const std::vector<std::pair<const char*, int>> effects{{"Blur", 2},
                                                         {"Bloom", 5},
                                                         {"Quillon/LUTColorGrading", 1},
                                                         {"Hidden/ScreenRainDrop", 2},
                                                         {"Hidden/ScreenRainBlur", 3},
                                                         {"Unlit/Window2", 1},
                                                         {"Hidden/Antialias", 1}};
  for (const auto& [name, passes] : effects) {
    const Asset<ShaderEffect> effect = ShaderEffect::Find(name);
    ASSERT_TRUE(effect) << name;
    for (int pass = 0; pass < passes; ++pass) EXPECT_TRUE(effect->Compiled(pass).IsValid()) << name << " " << pass;
    EXPECT_THROW(effect->PassAt(passes), std::out_of_range);
  }
  EXPECT_FALSE(ShaderEffect::Find("Nothing/Such"));
}

TEST_F(EffectTest, GradingLooksEachColourUpInTheTable) {
  // One pixel for each colour, so x also indexes colours. Nearest filtering keeps neighbours from
  // mixing.
  Bitmap picture(4, 1);
  const Color colours[] = {Color{0.2f, 0.5f, 0.8f}, colors::kWhite, colors::kBlack, Color{0.9f, 0.1f, 0.3f}};
  for (int x = 0; x < 4; ++x) picture.Set(x, 0, colours[x]);
  auto source = MakeAsset<Texture>(picture, TextureOptions{.filter = TextureFilter::Nearest});
  auto grading = MakeAsset<Material>(ShaderEffect::Find("Quillon/LUTColorGrading"));
  auto target = Graphics::Temporary(4, 1);

  const struct {
    const char* name;
    std::function<Color(Color)> grade;
    // How far the looked-up colour replaces the original: at 0.5 with a table that is grey
    // throughout, a red of 0.2 becomes (0.2 + 0.5) / 2 = 0.35.
    float contribution;
    std::function<Color(Color)> expected;
  } cases[] = {
      {"identity", [](Color c) { return c; }, 1, [](Color c) { return c; }},
      {"inverted",
       [](Color c) {
         return Color{1 - c.r, 1 - c.g, 1 - c.b};
       },
       1,
       [](Color c) {
         return Color{1 - c.r, 1 - c.g, 1 - c.b};
       }},
      {"half of grey", [](Color) { return colors::kGray; }, 0.5f,
       [](Color c) {
         return Color{(c.r + 0.5f) / 2, (c.g + 0.5f) / 2, (c.b + 0.5f) / 2};
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    grading->SetTexture("_LUT", MakeGradingTable(c.grade));
    grading->SetFloat("_Contribution", c.contribution);
    Graphics::Blit(source, target, grading);
    const Bitmap& out = target->Pixels();
    for (int x = 0; x < 4; ++x) {
      const Color want = c.expected(colours[x]), got = out.Get(x, 0);
      EXPECT_NEAR(got.r, want.r, 0.03f) << x;
      EXPECT_NEAR(got.g, want.g, 0.03f) << x;
      EXPECT_NEAR(got.b, want.b, 0.03f) << x;
    }
  }
}

TEST_F(EffectTest, BlurSpreadsASpotAndBloomAddsOnlyWhatIsBright) {
  Bitmap spot(32, 32, colors::kBlack);
  spot.Set(16, 16, colors::kWhite);
  auto source = MakeAsset<Texture>(spot, TextureOptions{.filter = TextureFilter::Nearest});
  auto blur = MakeAsset<Material>(ShaderEffect::Find("Blur"));
  blur->SetFloat("_Size", 90);
  // The second pass reads what the first one wrote, so each needs a target of its own.
  auto across = Graphics::Temporary(32, 32), down = Graphics::Temporary(32, 32);
  Graphics::Blit(source, across, blur, 0);
  Graphics::Blit(across, down, blur, 1);
  const Bitmap& blurred = down->Pixels();
  EXPECT_LT(blurred.Get(16, 16).r, 0.5f);
  // A diagonal neighbour shares neither row nor column with the spot, so it is lit only if both
  // passes spread the light, each along its own axis.
  EXPECT_GT(blurred.Get(17, 17).r, 0.01f);
  // Far from the spot the blur must add nothing at all, hence the exact comparison.
  EXPECT_EQ(blurred.Get(2, 2).r, 0);

  Bitmap scene(8, 8, Color{0.3f, 0.3f, 0.3f});
  scene.Set(4, 4, colors::kWhite);
  auto picture = MakeAsset<Texture>(scene, TextureOptions{.filter = TextureFilter::Nearest});
  auto bloom = MakeAsset<Material>(ShaderEffect::Find("Bloom"));
  // The first component is the brightness threshold: white leaves 1 - 0.8 = 0.2, while the
  // surrounding 0.3 lies below it and gives nothing.
  bloom->SetVector("_Filter", {0.8f, 0.05f, 0, 0});
  auto bright = Graphics::Temporary(8, 8);
  Graphics::Blit(picture, bright, bloom, 0);
  EXPECT_EQ(bright->Pixels().Get(1, 1).r, 0) << "dim parts give no glow";
  EXPECT_NEAR(bright->Pixels().Get(4, 4).r, 0.2f, 0.02f) << "what lies above the threshold";
}

}  // namespace
}  // namespace zt
