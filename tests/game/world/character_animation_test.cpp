/*
 * Poses characters through scene components and checks the outcome: curled fingers, held wrists,
 * an object that follows a hand, and bones passed from one skinned mesh to another. The tests
 * build small object trees, set the components' public fields, and run a frame so that the
 * components act before anything is read. The bone transfer is also called directly, without a
 * frame.
 */
#include "game/world/character_animation.h"
#include "engine/base/math.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class CharacterAnimationTest : public EngineTest {};

// Compares the raw numbers, so Euler angles of 0 and 360 count as different although they describe
// the same turn.
bool Near(Vec3 a, Vec3 b) { return Distance(a, b) < 1e-3f; }

TEST_F(CharacterAnimationTest, HandsCurlTheFingersAndHoldTheWristsByKind) {
  struct Case {
    bool woman;
    bool right;
    Vec3 wrist;
  };
  const Case cases[] = {{false, false, HandAnimation::kManWrist},
                        {false, true, HandAnimation::kManWrist},
                        {true, false, HandAnimation::kWomanLeftWrist},
                        {true, true, HandAnimation::kWomanRightWrist}};
  for (const Case& c : cases) {
    SceneObject& body = SceneObject::Create("Body");
    SceneObject& left = body.AddChild("LeftHand");
    SceneObject& right = body.AddChild("RightHand");
    SceneObject& finger = (c.right ? right : left).AddChild("Fingers");
    finger.SetLocalEulerAngles({10, 20, 0});
    HandAnimation& hand = body.Add<HandAnimation>();
    hand.womanChar = c.woman;
    hand.leftWrist = left;
    hand.rightWrist = right;
    hand.wrist = c.right ? right : left;
    hand.targetFingers = {finger};
    // The curl goes onto the z angle alone: {10, 20, 0} with 30 must read {10, 20, 30}.
    hand.transformAmount = 30;
    hand.rotateNow = true;
    RunFrames(1);
    EXPECT_TRUE(Near(finger.LocalEulerAngles(), {10, 20, 30})) << c.woman << c.right;
    // Measures the turn left over between the two rotations instead of comparing Euler triples,
    // because different triples can describe one orientation.
    EXPECT_NEAR(glm::angle(hand.wrist->LocalRotation() * Inverse(Euler(c.wrist))), 0, 1e-3f) << c.woman << c.right;
    // At rest, or when not asked to, the hand is the animation's.
    hand.resting = true;
    // Clearing the earlier curl first makes a new one visible: if resting were ignored, z would
    // not stay 0.
    finger.SetLocalEulerAngles({});
    RunFrames(1);
    EXPECT_TRUE(Near(finger.LocalEulerAngles(), {})) << "resting";
    body.DestroyNow();
  }
}

TEST_F(CharacterAnimationTest, AHeldThingFollowsTheHandAndClothesTakeTheBodysBones) {
  SceneObject& hand = SceneObject::Create("Hand");
  hand.SetPosition({1, 2, 3});
  hand.SetEulerAngles({0, 90, 0});
  SceneObject& bag = SceneObject::Create("Bag");
  bag.Add<RestingPositions>().targetHand = hand;
  RunFrames(1);
  EXPECT_TRUE(Near(bag.Position(), {1, 2, 3}));
  EXPECT_TRUE(Near(bag.EulerAngles(), {0, 90, 0}));

  SceneObject& person = SceneObject::Create("Person");
  SceneObject& spine = person.AddChild("Spine");
  SkinnedMeshRenderer& body = person.AddChild("Body").Add<SkinnedMeshRenderer>();
  body.bones = {spine};
  SkinnedMeshRenderer& coat = person.AddChild("Coat").Add<SkinnedMeshRenderer>();
  SkinnedMeshTransfer& transfer = person.Add<SkinnedMeshTransfer>();
  transfer.sourceMeshRenderer = body;
  transfer.targetMeshRenderer = coat;
  // Works as a one-shot request: the frame reads the source's bones into the transfer's own list
  // and clears the flag. The coat stays without bones until setBones is raised in the same way.
  transfer.getBones = true;
  RunFrames(1);
  EXPECT_EQ(transfer.bones.size(), 1u);
  EXPECT_TRUE(coat.bones.empty()) << "reading the bones gives them to nobody";
  EXPECT_FALSE(transfer.getBones);
  transfer.setBones = true;
  RunFrames(1);
  ASSERT_EQ(coat.bones.size(), 1u);
  EXPECT_EQ(coat.bones[0], Ref<SceneObject>(spine));
  EXPECT_FALSE(transfer.setBones);
  // Transfer does both at once.
  coat.bones.clear();
  // No frame runs before the check, so the copy must be complete when the call returns.
  transfer.Transfer();
  EXPECT_EQ(coat.bones.size(), 1u);
}

}  // namespace
}  // namespace zt
