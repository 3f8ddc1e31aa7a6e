/*
 * Checks which pairs of cars pass through each other, by asking the physics engine about their
 * colliders. Players' lists are edited through `IgnorePlayerSendRPC`, or the whole table arrives
 * through `ReceiveTable`, and both end up in one shared system. The fixture creates that system
 * before any car.
 */
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "game/online/freeroam/players.h"
#include "game/vehicle/collision_preventer.h"
#include "tests/game/vehicle/car_fixture.h"

namespace zt {
namespace {

class GhostingTest : public CarTest {
 protected:
  GhostingTest() {
    system = &SceneObject::Create("Ghosts").Add<CollisionPreventionSystem>();
    AddGround();
  }

  CollisionPreventer& Player(const std::string& name, float x) {
    KVD_CarControllerV3& car = AddCar("m1", {x, 0.05f, 0});
    CollisionPreventer& preventer = car.Object().Add<CollisionPreventer>();
    preventer.ownerName = name;
    RunFrames(2);
    return preventer;
  }

  bool Ghosted(const CollisionPreventer& a, const CollisionPreventer& b) {
    // The first collider stands for the whole car. `front()` needs a list that is not empty, so
    // the preventer must have gathered its colliders before this is called.
    return Physics::IgnoresCollision(*a.colliders.front(), *b.colliders.front());
  }

  CollisionPreventionSystem* system;
};

TEST_F(GhostingTest, APairStaysGhostedWhileEitherListsTheOther) {
  CollisionPreventer& a = Player("a", -5);
  CollisionPreventer& b = Player("b", 5);
  ASSERT_FALSE(a.colliders.empty());
  EXPECT_TRUE(a.IgnorePlayerSendRPC("a", "b", true, "a"));
  EXPECT_TRUE(Ghosted(a, b));
  EXPECT_TRUE(b.IgnorePlayerSendRPC("b", "a", true, "b"));
  EXPECT_TRUE(a.IgnorePlayerSendRPC("a", "b", false, "a"));
  EXPECT_TRUE(Ghosted(a, b)) << "b still lists a";
  EXPECT_TRUE(b.IgnorePlayerSendRPC("b", "a", false, "b"));
  EXPECT_FALSE(Ghosted(a, b));
  EXPECT_TRUE(a.IgnorePlayerSendRPC("a", "b", true, "a"));
  EXPECT_TRUE(a.IgnorePlayerSendRPC("a", "b", true, "a"));
  // Adding the same name twice leaves one entry, so a single removal is enough to take it out.
  EXPECT_EQ(system->PreventDict["a"].size(), 1u);
}

TEST_F(GhostingTest, NobodyEditsAnotherPlayersListOrTheTable) {
  CollisionPreventer& a = Player("a", -5);
  CollisionPreventer& b = Player("b", 5);
  // The last argument is the sender, and it differs from the owner of the list being edited, "a".
  EXPECT_FALSE(b.IgnorePlayerSendRPC("a", "b", true, "mallory"));
  EXPECT_FALSE(Ghosted(a, b));
  EXPECT_FALSE(system->ReceiveTable({{"a", {"b"}}}, false));
  EXPECT_FALSE(Ghosted(a, b));
  // The same table is refused with false and taken with true, so the flag alone decides.
  EXPECT_TRUE(system->ReceiveTable({{"a", {"b"}}}, true));
  EXPECT_TRUE(Ghosted(a, b));
}

TEST_F(GhostingTest, ACarKnownOnlyToTheRoomsRegistryIsGhostedAfterTheDelay) {
  CollisionPreventer& a = Player("a", -5);
  // A car of the room that never registered itself: its owner is known only by the room's player registry.
  CollisionPreventer& b = Player("", 5);
  Players::allPlayers = std::vector<PlayerInfo>{{Ref<SceneObject>(&b.Object()), "b", 7}};
  system->PreventDict = {{"a", {"b"}}};
  SceneObject::Create("Host").Add<CollisionPreventer>().StartRoutine(CollisionPreventionSystem::CheckWithDelay(system));
  RunSeconds(2);
  EXPECT_FALSE(Ghosted(a, b)) << "the table waits three seconds for new cars";
  // This brings the total to 3.5 s, just past the three second wait.
  RunSeconds(1.5);
  EXPECT_TRUE(Ghosted(a, b));
  // The registry is static and would otherwise carry this test's car into later tests.
  Players::allPlayers.reset();
}

}  // namespace
}  // namespace zt
