/*
 * Tests an event asset that calls its registered listeners, last one first. Each test makes
 * listeners through a shared helper that writes their names into one list, raises the event, and
 * compares the list with the expected order. Listeners join and leave by being enabled and
 * disabled, also while a raise is under way.
 */
#include "game/core/game_event.h"

#include "engine/scene/scene_object.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class GameEventTest : public EngineTest {
 protected:
  GameEventListener& Listen(std::string name) {
    GameEventListener* made = nullptr;
    SceneObject::Create(name, [&](SceneObject& o) {
      made = &o.Add<GameEventListener>();
      // The event is assigned inside the creation callback because the listener registers itself
      // when it is enabled, which comes after that callback.
      made->Event = event;
      made->Response.Bind([this, name] { calls.push_back(name); });
    });
    return *made;
  }

  Asset<GameEvent> event = MakeAsset<GameEvent>();
  std::vector<std::string> calls;
};

TEST_F(GameEventTest, RaisesLastRegisteredFirstAndOnlyWhileEnabled) {
  // Raising with no listener is allowed and does nothing.
  event->Raise();
  Listen("A");
  GameEventListener& b = Listen("B");
  Listen("C");
  // B is already registered, so this second call must not make it answer twice.
  event->RegisterListener(b);
  event->Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"C", "B", "A"}));
  b.Object().SetActive(false);
  calls.clear();
  event->Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"C", "A"}));
}

// A response that removes other listeners, or adds one, must neither call anybody twice nor stop the walk.
TEST_F(GameEventTest, ResponsesThatChangeTheListCallEachRemainingListenerOnce) {
  GameEventListener& a = Listen("A");
  GameEventListener& b = Listen("B");
  GameEventListener& c = Listen("C");
  // Bind adds to the handlers, so "C" is still recorded before this one runs. C comes first in the
  // walk and switches off B and A before their turn; "Late" joins during the walk and has to wait
  // for the next raise.
  c.Response.Bind([&] {
    b.Object().SetActive(false);
    a.Object().SetActive(false);
    Listen("Late");
  });
  event->Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"C"}));
  calls.clear();
  GameEventListener& d = Listen("D");
  d.Response.Bind([&] { c.Object().SetActive(false); });
  event->Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"D", "Late"}));
}

TEST_F(GameEventTest, AListenerWithoutResponseIsPassedOver) {
  SceneObject::Create("Silent", [&](SceneObject& o) { o.Add<GameEventListener>().Event = event; });
  Listen("A");
  event->Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"A"}));
}

}  // namespace
}  // namespace zt
