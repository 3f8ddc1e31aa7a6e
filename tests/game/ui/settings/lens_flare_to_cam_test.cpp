/*
 * Puts a camera at chosen spots around a flaring lamp and checks the factor LensFlareToCam works
 * out each frame and the brightness it writes to the flare beside it. The camera reaches the
 * component through the registry's mainCamera.
 */
#include "game/ui/settings/lens_flare_to_cam.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/particles.h"
#include "engine/scene/scene_object.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

using LensFlareToCamTest = EngineTest;

TEST_F(LensFlareToCamTest, GlaresByTheAngleAndDistanceToTheMainCameraAndKeepsItsValueOnTheAxis) {
  KVD_SceneManager& registry = SceneObject::Create("Registry").Add<KVD_SceneManager>();
  SceneObject& eye = SceneObject::Create("Eye");
  registry.mainCamera = eye.Add<Camera>();
  SceneObject& lamp = SceneObject::Create("Lamp");
  LensFlare& glare = lamp.Add<LensFlare>();
  LensFlareToCam& toCam = lamp.Add<LensFlareToCam>();
  // 50 degrees off the lamp's axis, 4 m away, with the defaults 3 and 3.
  eye.SetPosition({4 * std::sin(50 * kDegToRad), 0, 4 * std::cos(50 * kDegToRad)});
  RunFrames(1);
  EXPECT_NEAR(toCam._finalFlareBrightness, 0.445f, 1e-3f);
  // The flare gets three times the factor, 3 * 0.445 = 1.335, so the tolerance is three times as
  // wide too.
  EXPECT_NEAR(glare.brightness, 3 * 0.445f, 3e-3f);
  eye.SetPosition({0, 0, 4});
  RunFrames(1);
  EXPECT_NEAR(toCam._finalFlareBrightness, 0.445f, 1e-3f) << "straight on the axis the last value stays";
  // The small sideways step keeps the camera off the exact axis, where the old positive value
  // would stay.
  eye.SetPosition({0.1f, 0, -4});
  RunFrames(1);
  EXPECT_LT(glare.brightness, 0) << "behind the lamp the value goes negative, and nothing is drawn";
}

}  // namespace
}  // namespace zt
