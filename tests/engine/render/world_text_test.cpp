#include "engine/render/world_text.h"

#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class WorldTextTest : public EngineTest {
 protected:
  WorldText& Make(std::string words) { return SceneObject::Create("Sign").Add<WorldText>(std::move(words), 0.2f); }
};

TEST_F(WorldTextTest, WrapsAtTheBoxAndShrinksToFitIt) {
  WorldText& sign = Make("SPEED LIMIT FIFTY\nSLOW");
  EXPECT_EQ(sign.Lines().size(), 2u) << "explicit breaks only";
  const Bounds free = sign.MeshBounds();
  EXPECT_NEAR(free.Size().y, 0.4f, 0.01f);
  EXPECT_GT(free.Size().x, 1.0f);

  sign.box = {0.8f, 0};
  sign.wrap = true;
  EXPECT_EQ(sign.Lines().size(), 4u);
  EXPECT_NEAR(sign.MeshBounds().Size().x, 0.8f, 1e-4f);

  sign.box = {0.8f, 0.5f};
  sign.autoSize = true;
  const float size = sign.SetSize();
  EXPECT_LT(size, 0.2f);
  EXPECT_LE(size * sign.Lines().size(), 0.5f + 1e-3f);

  sign.text.clear();
  EXPECT_TRUE(sign.MeshBounds().IsEmpty());
  EXPECT_EQ(sign.MeshToDraw({}), nullptr);
}

}  // namespace
}  // namespace zt
