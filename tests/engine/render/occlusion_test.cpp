/*
 * Checks occlusion culling at two levels, the buffer alone and then whole frames. Build takes a
 * view-projection matrix, the eye, the near distance and lists of covering boxes, and returns
 * false when none of them is of use; Hides then answers for one box at a time. The drawing test
 * puts a camera, a wall and a box in a scene, where a hidden renderer drops out of the frame and
 * its visibility events fire.
 */
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/occlusion.h"

#include <gtest/gtest.h>

#include "engine/base/color.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/scene/scene_object.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// A perspective view from the origin along +z, 60 degrees high, at 16:9.
Mat4 ViewFromOrigin() {
  const Mat4 projection = glm::perspectiveLH_NO(60 * kDegToRad, 16.0f / 9, 0.3f, 1000.0f);
  // The eye stands at height 1, and the Build calls pass this same position and the same near
  // distance of 0.3.
  return projection * glm::lookAtLH(Vec3(0, 1, 0), Vec3(0, 1, 1), kUp);
}

TEST(OcclusionBufferTest, HidesOnlyWhatLiesWhollyBehindTheWalls) {
  // Two walls 20 m ahead, with a gap of one metre between them.
  const std::vector<Bounds> walls = {Bounds{{-15, 0, 20}, {-0.5f, 6, 22}}, Bounds{{0.5f, 0, 20}, {30, 6, 22}}};
  struct Case {
    const char* what;
    Bounds box;
    bool hidden;
  };
  // Sideways distance over depth decides each case. The first car spans about -0.2 to -0.14,
  // inside the left wall's -0.75 to -0.025. The car in the gap stays within 0.005 of the middle,
  // clear of both walls. The one past the end starts at -40 / 40 = -1, beyond -0.75. The tower's
  // top, seen at the wall's depth, is over 30 m high against 6.
  const Case cases[] = {
      {"a car behind the left wall", Bounds{{-8, 0, 40}, {-6, 1.5f, 44}}, true},
      {"a car in front of the wall", Bounds{{-8, 0, 10}, {-6, 1.5f, 14}}, false},
      {"a car seen through the gap", Bounds{{-0.3f, 0, 60}, {0.3f, 1.5f, 64}}, false},
      {"a tower rising over the wall", Bounds{{-10, 0, 50}, {-5, 80, 55}}, false},
      {"a car peeking past the wall's end", Bounds{{-40, 0, 40}, {-33, 1.5f, 44}}, false},
      {"a box reaching across the near plane", Bounds{{-1, 0, -1}, {1, 2, 30}}, false},
  };
  OcclusionBuffer buffer;
  ASSERT_TRUE(buffer.Build(ViewFromOrigin(), Vec3(0, 1, 0), 0.3f, {&walls}));
  for (const Case& c : cases) EXPECT_EQ(buffer.Hides(c.box), c.hidden) << c.what;
}

TEST(OcclusionBufferTest, HidesNothingWithoutOccludersInReach) {
  OcclusionBuffer buffer;
  const Bounds behind{{-2, 0, 80}, {2, 2, 84}};
  EXPECT_FALSE(buffer.Hides(behind)) << "before any build";
  const std::vector<Bounds> far = {
      Bounds{{-30, 0, OcclusionBuffer::kReach + 10}, {30, 20, OcclusionBuffer::kReach + 12}}};
  // After a Build that returns false the buffer hides nothing, so Hides may be asked without
  // checking the result.
  EXPECT_FALSE(buffer.Build(ViewFromOrigin(), Vec3(0, 1, 0), 0.3f, {&far}));
  EXPECT_FALSE(buffer.Hides(Bounds{{-2, 0, 600}, {2, 2, 604}}));
  // A wall behind the eye covers nothing ahead.
  const std::vector<Bounds> back = {Bounds{{-30, 0, -22}, {30, 12, -20}}};
  EXPECT_FALSE(buffer.Build(ViewFromOrigin(), Vec3(0, 1, 0), 0.3f, {&back}));
  EXPECT_FALSE(buffer.Hides(behind));
}

/// A camera looking at a watched box, with a wall that can stand between them.
class OcclusionDrawTest : public EngineTest {
 protected:
  void SetUp() override {
    try {
      window_ = std::make_unique<Window>(WindowOptions{.width = 320, .height = 180, .offscreen = true});
    } catch (const std::runtime_error& error) {
      // Where no offscreen window can be made, the test is skipped. TearDown still runs, and
      // resetting an empty window_ does nothing.
      GTEST_SKIP() << error.what();
    }
    SceneObject& world = SceneObject::Create("World");
    SceneObject& eye = world.AddChild("Camera", {0, 1, 0});
    camera = eye.Add<Camera>();
    box = AddMesh(world, "Box", Mesh::Cube(), Material::Lit(colors::kWhite), {0, 1, 40});
    wall = world.AddChild("Wall").Add<Occluder>();
    // This is the same space that WallMesh fills, a cube scaled to 40 by 10 by 1 about (0, 5,
    // 20.5).
    wall->boxes = {Bounds{{-20, 0, 20}, {20, 10, 21}}};
    AddMesh(*wall->Object().Parent(), "WallMesh", Mesh::Cube(), Material::Lit(colors::kGray), {0, 5, 20.5f})
        .Object()
        .SetLocalScale({40, 10, 1});
    box->SetWatched(true);
    box->becameVisible.Add(&world, [this] { shown.push_back(true); });
    box->becameInvisible.Add(&world, [this] { shown.push_back(false); });
  }
  void TearDown() override { window_.reset(); }

  std::unique_ptr<Window> window_;
  Ref<Camera> camera;
  Ref<MeshRenderer> box;
  Ref<Occluder> wall;
  std::vector<bool> shown;
};

TEST_F(OcclusionDrawTest, AHiddenRendererIsLeftOutAndItsWatchersAreTold) {
  // Only the occluder is switched off, and WallMesh still stands in front of the box. IsVisible
  // therefore tells whether the box was drawn, not whether its pixels can be seen.
  wall->SetEnabled(false);
  window_->DrawAndFinish();
  EXPECT_TRUE(box->IsVisible());
  wall->SetEnabled(true);
  window_->DrawAndFinish();
  EXPECT_FALSE(box->IsVisible());
  EXPECT_GE(Graphics::LastFrame().occluded, 1);
  // Nothing changes in this frame, so it must not record a second false.
  window_->DrawAndFinish();
  camera->useOcclusionCulling = false;
  window_->DrawAndFinish();
  EXPECT_TRUE(box->IsVisible()) << "a camera that does not cull by occlusion draws it";
  EXPECT_EQ(shown, (std::vector<bool>{true, false, true})) << "once for each change, not for each frame";
  box->SetWatched(false);
  // Culling would hide the box again, a change that would add a fourth entry if it were still
  // watched.
  camera->useOcclusionCulling = true;
  window_->DrawAndFinish();
  EXPECT_EQ(shown.size(), 3u) << "an unwatched renderer raises nothing";
}

}  // namespace
}  // namespace zt
