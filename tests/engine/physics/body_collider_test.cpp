#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

// A collider added after its body must still join that body, and so land on the ground instead of falling through.
TEST_F(EngineTest, ColliderAddedAfterItsBodyRestsOnTheGround) {
  SceneObject& ground = SceneObject::Create("Ground");
  ground.Add<BoxCollider>(Vec3(20, 1, 20), Vec3(0, -0.5f, 0));
  SceneObject& ball = SceneObject::Create("Ball");
  ball.SetPosition({0, 2, 0});
  Rigidbody& body = ball.Add<Rigidbody>(1);
  ball.Add<SphereCollider>(0.5f);
  RunSeconds(2);
  EXPECT_NEAR(ball.Position().y, 0.5f, 0.02f);
  EXPECT_LT(Length(body.Velocity()), 0.05f);
}

}  // namespace
}  // namespace zt
