/*
 * Runs countdowns, the level table and two waiting panels on a screen canvas, moving time forward
 * by frames. The countdown tests go through Start, which runs the counter as a routine on the host
 * and notes when it began, while the callback notes when it ended; CalledAfter gives the seconds
 * between. That end time stays until it is reset, so a test that counts twice after a callback has
 * to clear it first. The text format needs no scene and is tested without the fixture.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/base/clock.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"
#include "game/online/online_level_counter.h"
#include "game/online/time_counter.h"
#include "game/online/waiting_panels.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class CountersTest : public EngineTest {
 protected:
  // Frames of 0.02 seconds keep a callback within one frame of its due time, well inside the 0.05
  // that the checks allow.
  CountersTest() { frameSeconds = 0.02; }

  /// Starts a countdown on a component and notes the wall-clock second of its callback.
  void Start(TimeCounter& counter, bool withText = true) {
    if (withText) {
      host.StartRoutine(counter.StartCounter([this] { calledAt = Clock::UtcNow(); }, text));
    } else {
      host.StartRoutine(counter.StartCounter([this] { calledAt = Clock::UtcNow(); }));
    }
    startedAt = Clock::UtcNow();
  }
  // Gives -1 when there was no callback, a value that no expected time matches.
  double CalledAfter() const { return calledAt ? (*calledAt - startedAt).TotalSeconds() : -1; }

  SceneObject& canvas = AddScreenCanvas("Canvas");
  // Members are initialised in the order they are declared: the canvas has to come before the
  // host, and the host before the reference to it.
  Text& host = AddRectChild(canvas, "Counter", {200, 60}).Add<Text>();
  Ref<Text> text = &host;
  std::optional<DateTime> calledAt;
  DateTime startedAt;
};

TEST_F(CountersTest, ACountdownCallsBackAtTheFirstStepAtOrAfterItsEndAndShowsWhatIsLeft) {
  TimeCounter zero(TimeSpan::FromSeconds(0));
  Start(zero, false);
  RunFrames(1);
  EXPECT_EQ(CalledAfter(), 0) << "no wait for a counter of no time";

  calledAt.reset();
  TimeCounter counter(TimeSpan::FromSeconds(90), "search");
  Start(counter);
  // No frame has run since Start, so the first step is taken while the routine is being started.
  EXPECT_EQ(text->text, "01:30") << "written at the first step";
  // 90 - 30.5 leaves 59.5 seconds, shown as 00:59.
  RunSeconds(30.5f);
  EXPECT_EQ(text->text, "00:59") << "the fraction is cut off";
  EXPECT_NEAR(counter.currentTime, 59.5, 0.05);
  // The game's time scale does not slow it.
  Clock::SetTimeScale(0.25f);
  // This brings the total to 89.5 seconds, just short of the end. At a quarter of the speed the
  // countdown would still be far from it, and the wait of at most 5 seconds below would fail.
  RunSeconds(59);
  Clock::SetTimeScale(1);
  EXPECT_FALSE(calledAt);
  ASSERT_TRUE(RunUntil([&] { return calledAt.has_value(); }, 5));
  EXPECT_NEAR(CalledAfter(), 90, 0.05);
  EXPECT_EQ(text->text, "00:00");
  EXPECT_LE(counter.currentTime, 0);
}

TEST_F(CountersTest, AStoppedCountdownEndsWithoutItsCallbackAndCanBeStartedAgain) {
  TimeCounter counter(TimeSpan::FromSeconds(2));
  counter.StopCounter();  // Not running: the next start clears it.
  Start(counter);
  RunSeconds(1);
  counter.StopCounter();
  RunSeconds(3);
  EXPECT_FALSE(calledAt);
  EXPECT_EQ(text->text, "00:01") << "no step after the stop";

  Start(counter);
  EXPECT_FALSE(counter.stop);
  RunSeconds(2.5f);
  EXPECT_NEAR(CalledAfter(), 2, 0.05) << "the restart took a new start time";
}

TEST(TimeCounterText, MinutesAndSecondsOfTheSpanWithoutSignOrHours) {
  const struct {
    double seconds;
    // Negative spans lose their sign after the fraction is cut, so -0.5 shows 00:00 and -1.5 shows
    // 00:01. Whole hours drop out: 3725 seconds is 1:02:05 and shows 02:05.
    const char* shown;
  } cases[] = {{89.99, "01:29"}, {0, "00:00"}, {-0.5, "00:00"}, {-1.5, "00:01"}, {3725, "02:05"}, {59.999, "00:59"}};
  for (const auto& each : cases) {
    EXPECT_EQ(TimeCounter::Format(TimeSpan::FromSeconds(each.seconds)), each.shown) << each.seconds;
  }
}

TEST_F(CountersTest, LevelsFromExperienceWithWhatTheNextLevelStillAsks) {
  OnlineLevelCounter& levels = canvas.Add<OnlineLevelCounter>();
  // Each entry is the experience at which the next level begins: 40 needs 100 - 40 = 60 more, and
  // 499 needs 500 - 499 = 1.
  levels.expList = {100, 250, 500};
  EXPECT_EQ(levels.CalculateLevel(40), 1);
  EXPECT_EQ(levels.requiredExp, 60);
  EXPECT_EQ(levels.CalculateLevel(100), 2) << "a threshold belongs to the next level";
  EXPECT_EQ(levels.requiredExp, 150);
  EXPECT_EQ(levels.CalculateLevel(499), 3);
  EXPECT_EQ(levels.requiredExp, 1);
  // Beyond the table: the top level, and the last need stays.
  EXPECT_EQ(levels.CalculateLevel(5000), OnlineLevelCounter::kTopLevel);
  EXPECT_EQ(levels.cLevel, OnlineLevelCounter::kTopLevel);
  EXPECT_EQ(levels.requiredExp, 1);

  Database& database = Database::Instance();
  database.SetXp(90);
  // Compared with its earlier value, as the gain has to raise the save version by exactly one.
  const int save = database.LocalKayitVersiyon();
  levels.GiveXP(25);
  EXPECT_EQ(database.Xp(), 115);
  EXPECT_EQ(database.LocalKayitVersiyon(), save + 1);
}

TEST_F(CountersTest, AWaitingPanelHidesFiveSecondsAfterItWasLastShown) {
  SceneObject& panel = AddRectChild(canvas, "Waiting", {400, 200});
  panel.SetActive(false);
  panel.Add<WaitingHandler>();
  panel.SetActive(true);
  RunSeconds(3);
  // Shown again before its time: the five seconds start over.
  panel.SetActive(false);
  panel.SetActive(true);
  // Now 7.5 seconds after the first showing but 4.5 after the second, so a timer left over from
  // the first would already have hidden the panel.
  RunSeconds(4.5f);
  EXPECT_TRUE(panel.ActiveSelf());
  RunSeconds(1);
  EXPECT_FALSE(panel.ActiveSelf());
}

TEST_F(CountersTest, AWaitingFillRunsFromEmptyToFullEachSecondAndEmptiesWhenHidden) {
  SceneObject& spinner = AddRectChild(canvas, "Spinner", {80, 80});
  Image& image = spinner.Add<Image>();
  // Starts full, so the zero below can only come from adding the animation.
  image.fillAmount = 1;
  spinner.Add<WaitingAnim>();
  EXPECT_EQ(image.fillAmount, 0);
  RunSeconds(0.5f);
  EXPECT_NEAR(image.fillAmount, 0.5f, 0.05f);
  float most = 0;
  // Fifty frames make one second, a whole cycle: from about half the fill passes its top, starts
  // over and ends near half again.
  for (int frame = 0; frame < 50; ++frame) {
    RunFrames(1);
    most = std::max(most, image.fillAmount);
  }
  EXPECT_GE(most, 0.95f);
  EXPECT_LT(image.fillAmount, 0.6f) << "it started over";
  spinner.SetActive(false);
  EXPECT_EQ(image.fillAmount, 0);
}

}  // namespace
}  // namespace zt
