#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// Writes down every contact call it gets, in order.
class ContactLog : public Component {
 public:
  std::vector<std::string> calls;
  int collisionStays = 0;

  void OnTriggerEnter(Collider&) override { calls.push_back("trigger enter"); }
  void OnTriggerStay(Collider&) override { Note("trigger stay"); }
  void OnTriggerExit(Collider&) override { calls.push_back("trigger exit"); }
  void OnCollisionEnter(const Collision&) override { calls.push_back("collision enter"); }
  void OnCollisionStay(const Collision&) override {
    ++collisionStays;
    Note("collision stay");
  }
  void OnCollisionExit(const Collision&) override { calls.push_back("collision exit"); }

 private:
  /// A run of stays is written once.
  void Note(const char* call) {
    if (calls.empty() || calls.back() != call) calls.push_back(call);
  }
};

/// Needs only the end of a contact.
class ExitOnly : public Component {
 public:
  int triggerExits = 0;
  int collisionExits = 0;

  void OnTriggerExit(Collider&) override { ++triggerExits; }
  void OnCollisionExit(const Collision&) override { ++collisionExits; }
};

/// Has no contact calls of its own.
class Quiet : public Component {};

/// A box with its collider on a child, resting on the ground inside a trigger volume. Every object carries a
/// component that needs no contact calls.
class ContactCallsTest : public EngineTest {
 protected:
  ContactCallsTest() {
    ground.Add<BoxCollider>(Vec3(40, 1, 40), Vec3(0, -0.5f, 0));
    ground.Add<Quiet>();
    volume.SetPosition({0, 2, 0});
    volume.Add<BoxCollider>(Vec3(4, 4, 4)).SetTrigger(true);
    volume.Add<Quiet>();
    box.SetPosition({0, 0.5f, 0});
    box.Add<Quiet>();
    part.Add<BoxCollider>(Vec3(1, 1, 1));
    part.Add<Quiet>();
  }

  /// Out of the volume, and high above the ground.
  void Lift() { box.SetPosition({15, 20, 0}); }

  SceneObject& ground = SceneObject::Create("Ground");
  SceneObject& volume = SceneObject::Create("Volume");
  SceneObject& box = SceneObject::Create("Box");
  SceneObject& part = box.AddChild("Part");
  Rigidbody& body = box.Add<Rigidbody>(1);
};

// Whichever object listens, the volume's, the collider's or its body's, gets its trigger calls in order, while the
// others have none. The box is kinematic here, which makes no contact with the ground.
TEST_F(ContactCallsTest, TriggerCallsReachTheObjectThatListens) {
  body.SetKinematic(true);
  for (SceneObject* listener : {&volume, &box, &part}) {
    SCOPED_TRACE(listener->Name());
    ContactLog& log = listener->Add<ContactLog>();
    box.SetPosition({0, 0.5f, 0});
    RunSeconds(0.5f);
    Lift();
    RunSeconds(0.5f);
    const std::vector<std::string> expected{"trigger enter", "trigger stay", "trigger exit"};
    EXPECT_EQ(log.calls, expected);
    log.DestroyNow();
  }
}

// A box at rest on the ground, asleep after a few seconds, is told in every step that it touches it, and so is the
// ground; both are told when it leaves.
TEST_F(ContactCallsTest, CollisionCallsGoOnWhileTheBoxSleeps) {
  ContactLog& onGround = ground.Add<ContactLog>();
  ContactLog& onBox = box.Add<ContactLog>();
  volume.SetActive(false);
  RunSeconds(4);
  const int staysBefore = onBox.collisionStays;
  RunSeconds(1);
  EXPECT_NEAR(onBox.collisionStays - staysBefore, 50, 1);  // One a fixed step.
  Lift();
  RunSeconds(0.5f);
  const std::vector<std::string> expected{"collision enter", "collision stay", "collision exit"};
  EXPECT_EQ(onGround.calls, expected);
  EXPECT_EQ(onBox.calls, expected);
}

// Once every class on the four objects has been found to need no trigger call, the engine stops following the pair;
// a listener that comes while the box stands in the volume is then told that the contact begins, and when it ends.
TEST_F(ContactCallsTest, ListenerAddedDuringAnUnfollowedOverlapHearsItBegin) {
  body.SetKinematic(true);
  RunSeconds(0.5f);
  Lift();
  RunSeconds(0.5f);
  box.SetPosition({0, 0.5f, 0});
  RunSeconds(0.5f);
  ContactLog& log = part.Add<ContactLog>();
  RunSeconds(0.5f);
  const std::vector<std::string> expected{"trigger enter", "trigger stay"};
  EXPECT_EQ(log.calls, expected);
  Lift();
  RunSeconds(0.5f);
  EXPECT_EQ(log.calls.back(), "trigger exit");
}

// A class that needs only the end of a contact still gets it, though it needs neither its start nor its stay.
TEST_F(ContactCallsTest, ExitOnlyListenerGetsTheEnd) {
  ExitOnly& exits = box.Add<ExitOnly>();
  RunSeconds(0.5f);
  Lift();
  RunSeconds(0.5f);
  EXPECT_EQ(exits.triggerExits, 1);
  EXPECT_EQ(exits.collisionExits, 1);
}

}  // namespace
}  // namespace zt
