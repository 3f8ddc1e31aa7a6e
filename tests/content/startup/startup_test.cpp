#include <algorithm>
#include <vector>

#include "engine/base/log.h"
#include "engine/prefs/prefs.h"
#include "engine/render/quality.h"
#include "engine/render/window.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/text.h"
#include "game/core/intro.h"
#include "game/core/scene_loader.h"
#include "game/data/database.h"
#include "game/ui/settings/first_start_quality.h"
#include "game/ui/settings/menu_options_graphics.h"
#include "platform/device/device.h"
#include "platform/traffic/traffic_spawner.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class StartUpTest : public ContentTest {
 protected:
  StartUpTest() {
    Intro::AlreadyWatched = false;
    if (!Scenes::Exists("0-ASIL MENU")) Scenes::Register("0-ASIL MENU", [](Scene& s) { s.Add("Menu"); });
  }
  ~StartUpTest() override {
    Intro::AlreadyWatched = false;
    Device::ForceSystemMemory(std::nullopt);
  }

  bool Shows(std::string_view scene) const { return Scenes::Active().Name() == scene; }

  /// Runs until the menu shows, gathering what the loading screen's percentage said on the way.
  bool RunToTheMenu(std::vector<std::string>& shown) {
    return RunUntil(
        [&] {
          const Ref<SceneLoader> loader = FindComponent<SceneLoader>();
          if (loader && loader->ProgressText && loader->RootUI && loader->RootUI->ActiveSelf() &&
              (shown.empty() || shown.back() != loader->ProgressText->text)) {
            shown.push_back(loader->ProgressText->text);
          }
          return Shows("0-ASIL MENU");
        },
        30);
  }
};

TEST_F(StartUpTest, TheGameOpensOnTheIntroAndGoesThroughTheLoadingScreenToTheMenu) {
  ASSERT_EQ(Scenes::RegisteredNames().front(), "Intro");
  Scenes::Load("Intro");
  RunFrames(2);
  ASSERT_TRUE(Shows("Intro"));
  EXPECT_TRUE(FindComponent<Intro>()->IsPlaying());
  ASSERT_TRUE(RunUntil([&] { return Intro::AlreadyWatched; }, 10));
  EXPECT_EQ(SceneLoader::nextSceneName(), "0-ASIL MENU");
  ASSERT_TRUE(RunUntil([&] { return Shows("LoadingScreen"); }, 2));
  ASSERT_TRUE(RunUntil([&] { return Shows("0-ASIL MENU"); }, 10));
  EXPECT_EQ(SceneLoader::nextSceneName(), "");
  EXPECT_NE(LoadingScreenUIManager::lastSP(), "");
}

// A scene that loads in a few frames still shows the bar filling and full, for a frame, before it takes over.
TEST_F(StartUpTest, TheLoadingScreenShowsItsBarFullBeforeTheMenu) {
  Intro::AlreadyWatched = true;
  Scenes::Load("Intro");
  std::vector<std::string> shown;
  ASSERT_TRUE(RunToTheMenu(shown));
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), "0%");
  EXPECT_EQ(shown.back(), "100%");
}

// Leaving the online city leaves the mode behind, but with no room the menu is an ordinary load: it arrives, keeps
// its progress the engine's, and arrives again from the next mode, whose own mode the loader then holds.
TEST_F(StartUpTest, TheMenuComesBackAgainAndAgainAfterTheOnlineCityWasLeft) {
  Intro::AlreadyWatched = true;
  Scenes::Load("Intro");
  std::vector<std::string> shown;
  ASSERT_TRUE(RunToTheMenu(shown));
  const Asset<SceneList> list = Resources::Load<SceneList>(SceneList::kResourcePath);
  ASSERT_TRUE(list && list->Find("0-ASIL MENU"));
  for (const char* mode : {"onlineGameplay", "Quiz", "onlineGameplay", "RankedRacing"}) {
    Prefs::SetString("currentMode", mode);
    ASSERT_TRUE(SceneLoaderUtils::LoadThroughLoadingScreen("0-ASIL MENU"));
    ASSERT_TRUE(RunUntil([&] { return Shows("LoadingScreen"); }, 10)) << mode;
    EXPECT_TRUE(RunUntil([&] { return Shows("0-ASIL MENU") && !Scenes::IsLoading(); }, 30))
        << "after " << mode << " stays on " << Scenes::Active().Name() << " at "
        << (FindComponent<SceneLoader>() && FindComponent<SceneLoader>()->ProgressText
                ? FindComponent<SceneLoader>()->ProgressText->text
                : "");
    EXPECT_EQ(list->Find("0-ASIL MENU")->loadingMode, LoadingMode::Async) << "after " << mode;
  }
}

// A scene shown with simulated progress that lets nothing stand between the full bar and the scene takes over once
// that bar is full.
TEST_F(StartUpTest, ASceneOfSimulatedProgressTakesOverOnceItsBarIsFull) {
  const Asset<SceneList> list = Resources::Load<SceneList>(SceneList::kResourcePath);
  SceneEntry* menu = list ? list->Find("0-ASIL MENU") : nullptr;
  ASSERT_TRUE(menu);
  ASSERT_TRUE(menu->skipMode == SkipMode::Instant || menu->skipMode == SkipMode::InstantComplete);
  const LoadingMode before = menu->loadingMode;
  menu->loadingMode = LoadingMode::Simulated;
  Intro::AlreadyWatched = true;
  Scenes::Load("Intro");
  std::vector<std::string> shown;
  const bool arrived = RunToTheMenu(shown);
  menu->loadingMode = before;
  ASSERT_TRUE(arrived) << "stays at " << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(shown.back(), "100%");
}

// With a window, the first start draws the city behind its loading screen and keeps a quality of the stepper's; it
// does so once, and never without a window or on a machine that the memory rule sends to the lowest quality anyway.
// The way to the menu asked for twice, a frame apart, as when the relay drops just as the player leaves the online
// city: the loading screen comes once and opens the menu.
TEST_F(StartUpTest, TheLoadingScreenAskedForAgainWhileItIsHeldBackStillLeadsToTheMenu) {
  Intro::AlreadyWatched = true;
  Scenes::Load("Intro");
  std::vector<std::string> shown;
  ASSERT_TRUE(RunToTheMenu(shown));
  ASSERT_TRUE(SceneLoaderUtils::LoadThroughLoadingScreen("0-ASIL MENU"));
  RunFrames();
  ASSERT_TRUE(SceneLoaderUtils::LoadThroughLoadingScreen("0-ASIL MENU"));
  ASSERT_TRUE(RunUntil([&] { return Shows("LoadingScreen"); }, 30)) << "the loads wait behind one held back";
  EXPECT_TRUE(RunUntil([&] { return Shows("0-ASIL MENU") && !Scenes::IsLoading(); }, 30))
      << "stays on " << Scenes::Active().Name();
}

TEST_F(StartUpTest, TheFirstStartMeasuresTheMachineOnceAndKeepsAQualityOfTheStepper) {
  EXPECT_FALSE(FirstStartQuality::Wanted()) << "no window";
  Window window({.width = 640, .height = 360, .offscreen = true});
  Device::ForceSystemMemory(1024);
  EXPECT_FALSE(FirstStartQuality::Wanted());
  Device::ForceSystemMemory(4096);
  ASSERT_TRUE(FirstStartQuality::Wanted());

  Intro::AlreadyWatched = true;
  Scenes::Load("Intro");
  std::vector<std::string> shown;
  ASSERT_TRUE(RunToTheMenu(shown));
  EXPECT_EQ(Prefs::GetInt(FirstStartQuality::kChosenKey), 1);
  const int chosen = Database::Instance().QualityLevel();
  EXPECT_TRUE(chosen == 0 || chosen == 2 || chosen == 4 || chosen == 5) << chosen;
  EXPECT_EQ(Quality::Level(), chosen);
  EXPECT_FALSE(Scenes::IsLoaded(FirstStartQuality::kSceneName));
  EXPECT_FALSE(FindComponent<TrafficSpawner>()) << "the measured city's traffic went with it";
  EXPECT_FALSE(FirstStartQuality::Wanted()) << "chosen once";

  // The player's own choice stays at the next start.
  Database::Instance().SetQualityLevel(2);
  Scenes::Load("Intro");
  ASSERT_TRUE(RunToTheMenu(shown));
  EXPECT_EQ(Database::Instance().QualityLevel(), 2);
}

// A quality that the player chose in the settings stays his: the next load through the loading screen (such as the
// reload that a new language makes) does not measure the machine again over it.
TEST_F(StartUpTest, AQualityThePlayerChoseIsNotMeasuredAgainOverAtTheNextLoad) {
  Window window({.width = 640, .height = 360, .offscreen = true});
  Device::ForceSystemMemory(4096);
  ASSERT_TRUE(FirstStartQuality::Wanted()) << "no first start was measured yet, as after a start without a window";
  Scenes::Load("0-ASIL MENU");
  RunFrames(3);
  Ref<MenuOptionsGraphics> graphics = FindComponent<MenuOptionsGraphics>(Inactive::Include);
  ASSERT_TRUE(graphics);
  graphics->ChangeQualityButton(1);
  const int chosen = Database::Instance().QualityLevel();
  EXPECT_FALSE(FirstStartQuality::Wanted());

  bool measured = false;
  const int listener = Log::AddListener([&measured](LogLevel, std::string_view line) {
    if (line.find("The first start chooses") != std::string_view::npos) measured = true;
  });
  ASSERT_TRUE(SceneLoaderUtils::LoadThroughLoadingScreen("0-ASIL MENU"));
  const bool back = RunUntil([&] { return Shows("LoadingScreen"); }, 30) &&
                    RunUntil([&] { return Shows("0-ASIL MENU") && !Scenes::IsLoading(); }, 30);
  Log::RemoveListener(listener);
  ASSERT_TRUE(back);
  EXPECT_FALSE(measured);
  EXPECT_EQ(Database::Instance().QualityLevel(), chosen);
}

// A level's view is timed only until its middle frame's side of the budget is settled, and the figure given is on
// that side, so the choice is the one that all the frames would have made.
TEST(FirstStartQualityTest, TimesAViewOnlyUntilItsMiddleFrameIsClearlyWithinOrOverTheBudget) {
  const struct {
    int count;
    std::vector<double> frames;  ///< Offered in turn, more than needed.
    double ms;
    int taken;
  } cases[] = {
      {3, {40, 35, 10}, 35, 2},  // two over: the middle is at least the faster of them
      {3, {20, 25, 90}, 25, 2},  // two within: at most the slower of them
      {3, {40, 20, 31}, 31, 3},  // split until the third
      {3, {40, 20, 25}, 25, 3},     {1, {50, 10}, 50, 1}, {0, {20, 50}, 20, 1},  // at least one frame
      {4, {10, 20, 50, 60}, 50, 4},                                              // the upper middle of four
      {4, {40, 10, 50, 60}, 40, 3},
  };
  for (const auto& c : cases) {
    size_t taken = 0;
    const double ms = FirstStartQuality::MiddleMs(c.count, 30, [&] { return c.frames.at(taken++); });
    EXPECT_EQ(ms, c.ms) << c.count << " frames from " << c.frames.front();
    EXPECT_EQ(int(taken), c.taken) << c.count << " frames from " << c.frames.front();
    // Every frame taken in full gives the same side.
    std::vector<double> all(c.frames.begin(), c.frames.begin() + std::max(1, c.count));
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all[all.size() / 2] > 30, ms > 30) << c.count << " frames from " << c.frames.front();
  }
}

// Measured from the highest level down, stopping at the first that holds: a level that fails leads on to the next,
// and one that holds by too little (at 30 frames a second, in more than 28.3 ms of its 33.3) gives way to the next.
// One that holds by less than 30 % (in more than 23.3 ms) is measured again, and its slower measure decides.
TEST(FirstStartQualityTest, KeepsTheHighestLevelThatClearlyHoldsTheFrameRateElseTheLowest) {
  const std::vector<int> levels = {5, 4, 2, 0};
  const struct {
    std::vector<double> measures;  ///< Given in turn.
    int chosen;
    std::vector<int> measured;  ///< Levels measured in turn: never one below the first that holds.
  } cases[] = {
      {{20, 20, 20, 20}, 5, {5}},
      {{40, 22, 20, 20}, 4, {5, 4}},
      {{40, 24, 26, 20}, 4, {5, 4, 4}},      // near the budget: the slower of two measures holds
      {{40, 24, 30, 20}, 2, {5, 4, 4}},      // the second measure holds only barely
      {{40, 24, 35, 20}, 2, {5, 4, 4, 2}},   // or not at all
      {{40, 33, 20, 20}, 2, {5, 4, 4}},      // 33 ms holds, but barely, however fast the second measure
      {{40, 34, 30, 30}, 0, {5, 4, 2, 2}},
      {{90, 60, 40, 35}, 0, {5, 4, 2, 0}},
      {{90, 60, 40, 20}, 0, {5, 4, 2, 0}},
      {{90, 60, 40, 30}, 0, {5, 4, 2, 0}},  // the lowest stays the lowest, however close, and is measured once
  };
  for (const auto& c : cases) {
    std::vector<int> measured;
    const int chosen = FirstStartQuality::Choose(
        levels,
        [&](int level) {
          measured.push_back(level);
          return c.measures.at(measured.size() - 1);
        },
        30);
    EXPECT_EQ(chosen, c.chosen) << "from " << c.measures.front() << ", " << c.measures[1];
    EXPECT_EQ(measured, c.measured) << "from " << c.measures.front() << ", " << c.measures[1];
  }
}

TEST_F(StartUpTest, ASecondIntroInTheSameRunSkipsTheClip) {
  Intro::AlreadyWatched = true;
  Scenes::Load("Intro");
  RunFrames(2);
  EXPECT_FALSE(FindComponent<Intro>() && FindComponent<Intro>()->IsPlaying());
  EXPECT_TRUE(RunUntil([&] { return Shows("LoadingScreen"); }, 2));
}

TEST_F(StartUpTest, ALoadingScreenWithNothingToLoadStays) {
  Scenes::Load("LoadingScreen");
  RunSeconds(3);
  EXPECT_TRUE(Shows("LoadingScreen"));
}

TEST_F(StartUpTest, AnUnknownDestinationLoadsNothing) {
  Scenes::Load("LoadingScreen");
  RunFrames(2);
  SceneLoaderUtils::GetLoader()->LoadLevel("Nowhere", false, "", false, false);
  RunSeconds(2);
  EXPECT_TRUE(Shows("LoadingScreen"));
}

}  // namespace
}  // namespace zt
