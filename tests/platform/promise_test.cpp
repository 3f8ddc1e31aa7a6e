/*
 * Covers promises alone and then awaited from routines. The plain tests settle them by hand and
 * check which callbacks run, in which order and with what. No frames are run there, so callbacks
 * must fire within Resolve, or within Then or Catch on a settled promise. The routine test needs
 * the engine's frames, because a waiting routine resumes only as they run.
 */
#include "platform/promise.h"

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

TEST(PromiseTest, ThenChainsValuesAndFollowsInnerPromises) {
  Promise<int> first;
  Promise<std::string> inner;
  std::string seen;
  // Resolving with 21 passes 42 to the second step, which returns a promise still open. The third
  // step therefore waits for the inner promise and receives its text, not the promise itself.
  first.Then([](int value) { return value * 2; })
      .Then([&](int doubled) {
        seen += std::to_string(doubled);
        return inner;
      })
      .Then([&](const std::string& text) { seen += text; });
  EXPECT_EQ(seen, "");
  first.Resolve(21);
  EXPECT_EQ(seen, "42");
  inner.Resolve("!");
  EXPECT_EQ(seen, "42!");
  // Settling again changes nothing, and a late Then runs at once.
  first.Resolve(1);
  int late = 0;
  first.Then([&](int value) { late = value; });
  EXPECT_EQ(late, 21);
}

TEST(PromiseTest, FailuresSkipThenAndReachCatch) {
  Promise<int> source;
  std::vector<std::string> seen;
  // The declared int return type gives the chain a value type although the body only throws.
  source.Then([](int) -> int { throw std::runtime_error("broken"); })
      .Then([&](int) { seen.push_back("skipped"); })
      .Catch([&](const std::exception& error) { seen.push_back(error.what()); });
  Promise<void>::Rejected("refused").Catch([&](const std::exception_ptr& error) { seen.push_back(Describe(error)); });
  // A value returned from Catch turns the failure into a success, so the new promise holds 7.
  const auto recovered = Promise<int>::Rejected("x").Catch([](const std::exception&) { return 7; });
  source.Resolve(1);
  // "refused" comes first although it was attached second: its promise was already rejected, while
  // the source settles only in the line before.
  EXPECT_EQ(seen, (std::vector<std::string>{"refused", "broken"}));
  EXPECT_EQ(recovered.Get(), 7);
}

TEST(PromiseTest, ListenersOfAGoneOwnerAreSkipped) {
  Promise<int> source;
  int calls = 0;
  Promise<void> chained;
  {
    Tracked owner;
    // The listener is tied to an owner that dies at the end of this block, before the promise
    // settles.
    chained = source.Then(Ref<const Tracked>(&owner), [&](int) { ++calls; });
  }
  source.Resolve(3);
  EXPECT_EQ(calls, 0);
  // A skipped listener leaves its chained promise neither resolved nor rejected, so whatever waits
  // on that one does not run either.
  EXPECT_TRUE(chained.IsPending());
}

TEST(PromiseTest, AllKeepsOrderAndRejectsOnFirstFailure) {
  Promise<int> a, b;
  std::vector<int> values;
  All<int>({a, b}).Then([&](const std::vector<int>& all) { values = all; });
  // Resolved in reverse on purpose: the values must follow the order of the list, not of arrival.
  b.Resolve(2);
  a.Resolve(1);
  EXPECT_EQ(values, (std::vector<int>{1, 2}));
  Promise<int> c;
  // The first promise is left open, so the failure of the second alone must reject the whole.
  const auto failed = All<int>({c, Promise<int>::Rejected("no")});
  EXPECT_TRUE(failed.IsRejected());
}

class Awaiting : public Component {
 public:
  Promise<int> promise;
  int got = -1;
  std::string error;

  // A rejection surfaces as an exception at co_await, so the routine handles it with an ordinary
  // catch. The routine works through a raw pointer to its component and must not resume once that
  // is gone.
  static Routine Run(Awaiting* self) {
    try {
      self->got = co_await self->promise.Await();
    } catch (const std::exception& failure) {
      self->error = failure.what();
    }
  }
};

class PromiseRoutineTest : public EngineTest {};

TEST_F(PromiseRoutineTest, RoutinesAwaitValuesAndRejections) {
  auto& object = SceneObject::Create("waiter");
  auto& resolved = object.Add<Awaiting>();
  auto& rejected = object.Add<Awaiting>();
  auto& never = object.Add<Awaiting>();
  RunFrames();
  resolved.StartRoutine(Awaiting::Run(&resolved));
  rejected.StartRoutine(Awaiting::Run(&rejected));
  const RoutineHandle waiting = never.StartRoutine(Awaiting::Run(&never));
  RunFrames(3);
  EXPECT_EQ(resolved.got, -1);
  resolved.promise.Resolve(5);
  rejected.promise.Reject("lost");
  RunFrames(2);
  EXPECT_EQ(resolved.got, 5);
  EXPECT_EQ(rejected.error, "lost");
  EXPECT_TRUE(waiting.IsRunning());
  // Destroying the object must also end the routine still suspended on a promise that does not
  // settle.
  object.Destroy();
  RunFrames(2);
  EXPECT_FALSE(waiting.IsRunning());
}

}  // namespace
}  // namespace zt
