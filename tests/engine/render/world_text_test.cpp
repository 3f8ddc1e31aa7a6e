/*
 * Checks that world text derives its lines, mesh and picture from its public fields. Each test
 * builds a sign, changes fields on it and asks again, so later expectations rest on the fields set
 * before them.
 */
#include "engine/render/world_text.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/texture.h"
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
  // At size 0.2 the box holds one word a line: SPEED, LIMIT, FIFTY, SLOW.
  EXPECT_EQ(sign.Lines().size(), 4u);
  EXPECT_NEAR(sign.MeshBounds().Size().x, 0.8f, 1e-4f);

  sign.box = {0.8f, 0.5f};
  sign.autoSize = true;
  const float size = sign.SetSize();
  EXPECT_LT(size, 0.2f);
  // Four lines at 0.2 would stand 0.8 tall, over the 0.5 allowed. The count is read again because
  // smaller letters may wrap into fewer lines.
  EXPECT_LE(size * sign.Lines().size(), 0.5f + 1e-3f);

  sign.text.clear();
  EXPECT_TRUE(sign.MeshBounds().IsEmpty());
  EXPECT_EQ(sign.MeshToDraw({}), nullptr);
}

TEST_F(WorldTextTest, APictureOverTheLargestSizeKeepsTheLettersProportions) {
  // A map label: metres-tall letters whose picture at the usual density would pass the largest side both ways.
  WorldText& label = Make("Player850227");
  label.fontSize = 27;
  label.box = {230, 30};
  ASSERT_NE(label.MeshToDraw({}), nullptr);
  const Texture* picture = label.TextureToDraw();
  ASSERT_NE(picture, nullptr);
  EXPECT_LE(std::max(picture->Width(), picture->Height()), 2048);
  const Vec3 size = label.MeshBounds().Size();
  // The tolerance is 2 percent of the mesh's own ratio, so shrinking one side alone would fail.
  EXPECT_NEAR(static_cast<float>(picture->Width()) / picture->Height(), size.x / size.y, 0.02f * size.x / size.y);
}

}  // namespace
}  // namespace zt
