/*
 * Checks where a sun's glare quad is placed, how its size follows the light's intensity, and that
 * it disappears with the light.
 */
#include <gtest/gtest.h>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/render/light.h"
#include "engine/render/mesh.h"
#include "engine/render/particles.h"
#include "engine/scene/scene_object.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class LensFlareTest : public EngineTest {};

Vec3 MiddleOf(const Mesh& quad) {
  Vec3 sum{};
  for (const auto& vertex : quad.Data().vertices) sum += vertex.position;
  return sum / static_cast<float>(quad.Data().vertices.size());
}

TEST_F(LensFlareTest, ASunGlareStandsInTheSkyAgainstItsLightAndFollowsItsShine) {
  SceneObject& sun = SceneObject::Create("Sun");
  sun.SetRotation(Euler(30, 0, 0));
  Light& light = sun.Add<Light>(LightKind::Directional, colors::kWhite, 1);
  LensFlare& glare = sun.Add<LensFlare>();
  glare.skyDistance = 500;
  const Viewpoint eye{{40, 2, -100}, {}};
  const Mesh* quad = glare.MeshToDraw(eye);
  ASSERT_TRUE(quad);
  // With a pitch of 30 degrees, Forward is about (0, -0.5, 0.87), so the middle is expected near
  // (40, 252, -533). It depends on the eye's position, not on where the sun object stands.
  EXPECT_NEAR(Distance(MiddleOf(*quad), eye.position - sun.Forward() * 500.0f), 0, 0.01f)
      << "wherever the eye goes, the glare stays the same way off";
  const float width = Distance(quad->Data().vertices[0].position, quad->Data().vertices[3].position);
  // The width at intensity 1 is already kept as a number, so quads made from here on can be
  // measured against it.
  light.intensity = 0.5f;
  EXPECT_NEAR(
      Distance(glare.MeshToDraw(eye)->Data().vertices[0].position, glare.MeshToDraw(eye)->Data().vertices[3].position),
      width / 2, 0.01f);
  light.SetEnabled(false);
  EXPECT_EQ(glare.MeshToDraw(eye), nullptr) << "a sun that is off has no glare";
}

}  // namespace
}  // namespace zt
