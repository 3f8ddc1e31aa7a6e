/*
 * Runs the game inside the test process and checks what it leaves in its data folder: preferences,
 * log and a damaged file set aside. The GameStart tests use the game that their fixture runs,
 * while the damaged case needs a spoiled file before the start and so builds its own. Stored
 * values are read back through StoredInt once the game has quit, so they come from the file.
 */
#include "app/game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/application.h"
#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "tests/support/game_test.h"

namespace zt {
namespace {

/// Saves on the way out, as the shop does with its income.
class SavesWhenDestroyed : public Component {
 public:
  void OnApplicationQuit() override { Prefs::SetInt("quitSeen", 1); }
  // Adds to what the quit callback stored, so the expected 2 is 1 + 1 and depends on quit running
  // before destroy.
  void OnDestroy() override { Prefs::SetInt("savedOnDestroy", Prefs::GetInt("quitSeen") + 1); }
};

int StoredInt(const std::string& dataFolder, const std::string& key) {
  Prefs::Open(Game::PrefsPath(dataFolder));
  // The fallback of -1 tells a key that was never stored from the values the tests expect, 1 and
  // 2.
  const int value = Prefs::GetInt(key, -1);
  Prefs::Close();
  return value;
}

using GameStart = GameTest;

TEST_F(GameStart, QuittingCommitsWhatTheQuitAndDestroyCallbacksSaved) {
  Scenes::Active().Add("Shop").Add<SavesWhenDestroyed>();
  RunFrames();
  EXPECT_EQ(Application::DataFolder(), DataFolder());
  ASSERT_TRUE(QuitGame());
  EXPECT_EQ(StoredInt(DataFolder(), "savedOnDestroy"), 2);
}

TEST_F(GameStart, ASecondGameOnTheSameFolderIsRefused) {
  try {
    Game second({.dataFolder = DataFolder()});
    FAIL() << "a second game started on " << DataFolder();
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("--data DIR"), std::string::npos) << error.what();
  }
}

TEST_F(GameStart, WritesItsLogIntoTheDataFolder) {
  Log::Error("a line for the log file");
  // The game still runs here, so the line has to reach the file without waiting for the end.
  std::ifstream log(Game::LogPath(DataFolder()));
  const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("a line for the log file"), std::string::npos);
}

class DamagedPrefs : public EngineTest {
 protected:
  TemporaryFolder folder;
};

TEST_F(DamagedPrefs, AreSetAsideWithAMessageAndTheGameStartsAfresh) {
  const std::string path = Game::PrefsPath(folder.Path());
  // The readable text comes after 5000 filler bytes, so finding it later in the file set aside
  // shows that the tail was kept too. The temporary stream closes at the end of this statement,
  // before the game opens the file.
  std::ofstream(path) << std::string(5000, '\x7f') << "not a preferences file";
  {
    Game game({.dataFolder = folder.Path(), .serverPort = 0, .serversOnGameClock = true});
    EXPECT_NE(game.Notice().find("damaged"), std::string::npos) << game.Notice();
    EXPECT_NE(game.Notice().find("prefs.sqlite.damaged"), std::string::npos) << game.Notice();
    Prefs::SetInt("fresh", 1);
    EXPECT_TRUE(engine.Quit());
  }
  std::ifstream aside(path + ".damaged");
  const std::string kept((std::istreambuf_iterator<char>(aside)), std::istreambuf_iterator<char>());
  EXPECT_NE(kept.find("not a preferences file"), std::string::npos) << "the damaged file was not kept whole";
  EXPECT_EQ(StoredInt(folder.Path(), "fresh"), 1);
}

}  // namespace
}  // namespace zt
