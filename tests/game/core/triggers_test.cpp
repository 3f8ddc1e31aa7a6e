/*
 * Tests triggers that fire an event under a condition, such as a date, a chance, a stored
 * preference or a delay, and a dictionary that is saved as two lists. A shared helper makes each
 * trigger and counts its firings in one field. Some triggers fire as soon as they are enabled,
 * others when the test calls them, and time and date are simulated.
 */
#include "game/core/triggers.h"

#include "engine/base/clock.h"
#include "engine/base/date_time.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_object.h"
#include "game/core/serialized_dictionary.h"
#include "game/data/database.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class TriggersTest : public EngineTest {
 protected:
  template <class T>
  T& Make(const std::function<void(T&)>& setUp = {}) {
    T* made = nullptr;
    SceneObject::Create("Trigger", [&](SceneObject& o) {
      made = &o.Add<T>();
      // The counter is bound inside the creation callback, since a trigger that fires on enabling
      // does so right after it. Bound later, it would miss that firing.
      made->OnTriggered.Bind([this] { ++fired; });
      if (setUp) setUp(*made);
    });
    return *made;
  }

  int fired = 0;
};

TEST_F(TriggersTest, ADateWindowIsOpenAtBothEnds) {
  // Midnight at the start of 10 June fires. Noon on the day before and noon on the same day do
  // not.
  auto& trigger = Make<TriggerByDateTime>([](TriggerByDateTime& t) { t.AfterDay = 10; });
  for (const auto& [now, fires] :
       std::vector<std::pair<DateTime, bool>>{{DateTime::FromDate(2018, 6, 10), true},
                                              {DateTime::FromDate(2018, 6, 9, 12), false},
                                              {DateTime::FromDate(2018, 6, 10, 12), false}}) {
    Clock::Simulate(now);
    fired = 0;
    trigger.Trigger();
    EXPECT_EQ(fired, fires ? 1 : 0) << now.ToString();
  }
  // The fields are not checked when they are set; a month of 13 shows up as an exception when the
  // trigger runs.
  trigger.AfterMonth = 13;
  EXPECT_THROW(trigger.Trigger(), std::out_of_range);
}

TEST_F(TriggersTest, FlipFlopAlternatesAndOnceLifetimeFiresOncePerProfile) {
  std::string runs;
  auto& flip = Make<TriggerFlipFlop>([&](TriggerFlipFlop& t) {
    t.OnFlip.Bind([&] { runs += "flip "; });
    t.OnFlop.Bind([&] { runs += "flop "; });
  });
  for (int i = 0; i < 3; ++i) flip.Trigger();
  EXPECT_EQ(runs, "flip flop flip ");

  auto& once = Make<TriggerOnceLifetime>([](TriggerOnceLifetime& t) { t.Key = "Welcome"; });
  once.Trigger();
  once.Trigger();
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(once.TriggeredBefore);
  // The mark is the key with a fixed prefix, kept among the profile's stored parameters.
  EXPECT_EQ(Database::Instance().StoredCustomParams(), Database::Strings{"OnceLifetimeWelcome"});
}

TEST_F(TriggersTest, ACancelStopsOnlyTheNextWaitToEnd) {
  auto& later = Make<TriggerOverTime>();
  later.Trigger();
  RunSeconds(1);
  later.Trigger();
  // Two waits are running, begun a second apart. The first to end uses up the cancel, so nothing
  // has fired at 3.5 seconds; the second still fires within the next second.
  later.Cancel();
  RunSeconds(2.5f);
  EXPECT_EQ(fired, 0);
  RunSeconds(1);
  EXPECT_EQ(fired, 1);
}

TEST_F(TriggersTest, EnableMomentsChanceAndPreferenceMatch) {
  Make<TriggerByPossibility>([](TriggerByPossibility& t) {
    t.Method = TriggerMethod::OnEnable;
    // With a chance of 0 this one stays silent on enabling, so the single firing counted below
    // comes from the other trigger.
    t.TriggerPossibility = 0;
  });
  Make<TriggerOnEnable>();
  EXPECT_EQ(fired, 1);
  auto& equal = Make<TriggerIfEqual>([](TriggerIfEqual& t) { t.Key = "currentMode"; });
  // The two calls differ only in the stored preference, and just one of them may fire, which takes
  // the count from 1 to 2.
  equal.Trigger();
  Prefs::SetString("currentMode", "x");
  equal.Trigger();
  EXPECT_EQ(fired, 2);
}

TEST(SerializedDictionaryTest, ALaterKeyWinsAndTheShorterListBounds) {
  // The second "a" replaces the value 1 with 3 but keeps the place of the first.
  VeskaSerializedDictionary<std::string, int> table({"a", "b", "a"}, {1, 2, 3});
  EXPECT_EQ(table.size(), 2u);
  EXPECT_EQ(table.at("a"), 3);
  // The two lists are rebuilt from the map at this call, so the repeated key is gone from them
  // afterwards.
  table.OnBeforeSerialize();
  EXPECT_EQ(table.KeyData(), (std::vector<std::string>{"a", "b"})) << "in the order the keys first came";
  EXPECT_EQ(table.ValueData(), (std::vector<int>{3, 2}));
  // New data replaces the old content, and "c" is dropped because it has no value.
  table.SetData({"a", "b", "c"}, {1, 2});
  EXPECT_EQ(table.size(), 2u);
  EXPECT_FALSE(table.contains("c"));
}

}  // namespace
}  // namespace zt
