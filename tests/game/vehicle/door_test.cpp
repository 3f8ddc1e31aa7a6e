/*
 * Moves a tagged car in and out of a door's trigger zone and reads how far the panel has slid. The
 * clip puts the panel's local x equal to its own time, so `Opening()` gives the door's progress
 * directly, in metres and in seconds.
 */
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/animator.h"
#include "engine/scene/scene_object.h"
#include "game/vehicle/door_controls.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// A sliding door whose clip takes a panel 1 m aside in 1 s, with its approach zone, and a car that drives in.
class DoorTest : public EngineTest {
 protected:
  DoorTest() {
    SceneObject& door = SceneObject::Create("Door");
    panel = door.AddChild("Panel");
    Animator& slide = door.Add<Animator>();
    Ref<SceneObject> moving = panel;
    slide.states = {{.name = "Open", .seconds = 1, .pose = [moving](float t) { moving->SetLocalPosition({t, 0, 0}); }}};
    // At speed 0 the clip stands still, so movement in the test has to come from the door changing
    // the playback.
    slide.speed = 0;
    door.Add<BoxCollider>(Vec3(4, 2, 4)).SetTrigger(true);
    door.Add<Door>();
    SceneObject& body = SceneObject::Create("Car");
    body.SetTag("Player");
    body.SetPosition({0, 0, -10});
    body.Add<Rigidbody>(1000, true);
    body.Add<BoxCollider>(Vec3(1.8f, 1.4f, 4));
    car = body;
    RunFrames();
  }

  float Opening() const { return panel->LocalPosition().x; }

  Ref<SceneObject> panel;
  Ref<SceneObject> car;
};

TEST_F(DoorTest, ADoorOpensForTheCarAndClosesFromWhereItGotTo) {
  RunSeconds(0.5f);
  EXPECT_FLOAT_EQ(Opening(), 0) << "shut while nobody comes";
  car->SetPosition({0, 0, 0});
  RunSeconds(0.4f);
  const float halfway = Opening();
  EXPECT_GT(halfway, 0.2f);
  EXPECT_LT(halfway, 0.6f);
  car->SetPosition({0, 0, -10});
  // Two frames move the panel a few centimetres at most, so a restart from either end of the clip
  // would miss the 0.05 tolerance.
  RunFrames(2);
  EXPECT_NEAR(Opening(), halfway, 0.05f) << "it turns back where it was, without jumping";
  RunSeconds(1);
  EXPECT_FLOAT_EQ(Opening(), 0) << "and closes";
}

}  // namespace
}  // namespace zt
