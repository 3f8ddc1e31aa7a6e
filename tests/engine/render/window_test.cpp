#include "engine/render/window.h"

#include <gtest/gtest.h>

#include "engine/application.h"
#include "engine/render/graphics.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// An offscreen window, or a skipped test where the machine has no OpenGL ES 3.
class WindowTest : public EngineTest {
 protected:
  void SetUp() override {
    try {
      window_ = std::make_unique<Window>(WindowOptions{.width = 320, .height = 180, .offscreen = true});
    } catch (const std::runtime_error& error) {
      GTEST_SKIP() << error.what();
    }
  }
  void TearDown() override { window_.reset(); }

  std::unique_ptr<Window> window_;
};

TEST_F(WindowTest, CaptureHasTheScreensSizeAndTheOverlay) {
  Graphics::drawOverlay.Add(*this, [](DrawList& list) {
    list.SetState({});
    list.AddQuad({10, 10, 50, 20}, {0, 0, 1, 1}, colors::kRed);
  });
  const Bitmap picture = window_->Capture();
  EXPECT_EQ(picture.width, 320);
  EXPECT_EQ(picture.height, 180);
  EXPECT_EQ(picture.Get(20, 15), colors::kRed) << "the overlay counts from the bottom left";
  EXPECT_NE(picture.Get(200, 150), colors::kRed);
  EXPECT_GT(Graphics::LastFrame().drawCalls, 0);
  Graphics::drawOverlay.RemoveAll(this);
}

}  // namespace
}  // namespace zt
