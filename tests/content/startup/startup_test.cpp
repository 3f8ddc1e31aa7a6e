#include "engine/prefs/prefs.h"
#include "engine/scene/scene.h"
#include "engine/scene/search.h"
#include "engine/widgets/text.h"
#include "game/core/intro.h"
#include "game/core/scene_loader.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class StartUpTest : public ContentTest {
 protected:
  StartUpTest() {
    Intro::AlreadyWatched = false;
    if (!Scenes::Exists("0-ASIL MENU")) Scenes::Register("0-ASIL MENU", [](Scene& s) { s.Add("Menu"); });
  }
  ~StartUpTest() override { Intro::AlreadyWatched = false; }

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
