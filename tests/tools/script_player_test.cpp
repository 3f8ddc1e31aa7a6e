/*
 * Tests the script player on a small screen built by the fixture, with preferences as the common
 * witness: button handlers, the screenshot callback and LogsLater all write them, and scripts or
 * assertions read them back. Most tests pass script text to Failure, which turns a ScriptError
 * into its message and line number. Other tests drive the monkey or put a component that throws
 * into the scene.
 */
#include "engine/engine.h"
#include "tools/script_player.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/system.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"
#include "tests/support/child_process.h"
#include "tests/support/game_test.h"
#include "tools/temporary_folder.h"

namespace zt {
namespace {

class FailsEveryFrame : public Component {
 public:
  // Throws a plain runtime_error, which Failure does not catch, so the test that uses it passes
  // only if the player reports it as a ScriptError.
  void OnUpdate() override { throw std::runtime_error("broken on purpose"); }
};

/// Logs a line and sets a preference a second into the game, as the game does when something it waits for happens.
class LogsLater : public System {
 public:
  void AfterUpdate() override {
    // The time is checked first, so done_ is not touched during the first second. After that,
    // exchange returns false once and true from then on, which makes the line and the preference
    // appear a single time.
    if (Clock::Time() < 1 || std::exchange(done_, true)) return;
    Log::Info("the room is ready");
    Prefs::SetInt("ready", 1);
  }

 private:
  bool done_ = false;
};

/// A screen with a button for each way a tap can go: "PLAY" counts its taps in a preference, "HIDDEN" is inactive,
/// "COVERED" lies under a panel.
class ScriptPlayerTest : public GameTest {
 protected:
  ScriptPlayerTest() {
    SceneObject& canvas = AddScreenCanvas("Canvas");
    AddButton(canvas, "PLAY", {-400, 0}).onClick.Bind([] { Prefs::SetInt("taps", Prefs::GetInt("taps") + 1); });
    AddButton(canvas, "HIDDEN", {0, 0});
    canvas.Find("HIDDEN")->SetActive(false);
    AddButton(canvas, "COVERED", {400, 0});
    // Has the same position as "COVERED" and, at 500 by 500, is larger than the 300 by 100 button,
    // so no part of the button is left to tap. "PLAY" lies 800 to the left, clear of it.
    SceneObject& cover = AddRectChild(canvas, "Cover", {500, 500});
    RectOf(cover).SetAnchoredPosition({400, 0});
    cover.Add<Image>();
    RunFrames();
    player.leastRealWait = 0;
  }

  Button& AddButton(SceneObject& canvas, const std::string& label, Vec2 position) {
    // The object is named after its label, which is why a script can reach the same button as
    // "PLAY" or as "/Canvas/PLAY".
    SceneObject& object = AddRectChild(canvas, label, {300, 100});
    RectOf(object).SetAnchoredPosition(position);
    object.Add<Image>();
    AddStretchedChild(object, "Label").Add<Text>().text = label;
    return object.Add<Button>();
  }

  /// The message of the line that failed, or "" when the script ran through.
  std::string Failure(const std::string& script, int* line = nullptr) {
    try {
      player.Run(ParseScript(script));
    } catch (const ScriptError& error) {
      // Written on failure alone: after a script that runs through, the caller's number is
      // unchanged.
      if (line) *line = error.line;
      return error.what();
    }
    return {};
  }

  // No picture is made; the path goes into a preference, so the script itself can check that the
  // callback was called.
  ScriptPlayer player{engine, [](const std::string& path) { Prefs::SetString("screenshot", path); }};
};

TEST_F(ScriptPlayerTest, TapsByLabelAndByPathAndReadsPreferences) {
  // One tap goes by label and one by path, and both must reach the same button for "taps" to be 2.
  // The later lines only have to run without an error.
  EXPECT_EQ(Failure("tap \"PLAY\"\ntap \"/Canvas/PLAY\"\nexpect-pref \"taps\" 2\nexpect-text \"COVERED\"\n"
                    "screenshot shot.png\nexpect-pref \"screenshot\" \"shot.png\"\nwait 0.5\n"
                    "key-press Space\nhold W 0.1\ndrag 10 10 200 200\ntype \"x\"\n"),
            "");
}

TEST_F(ScriptPlayerTest, FailedLinesGiveTheirNumberAndTheScreen) {
  struct Case {
    const char* script;
    int line;
    const char* says;
  };
  const std::vector<Case> cases = {
      {"# a comment\ntap \"HIDDEN\"", 2, "nothing visible"},
      {"tap \"COVERED\"", 1, "covered"},
      {"tap \"PLAY\"\nexpect-pref \"taps\" 5", 2, "the preference is 1"},
      {"expect-pref \"absent\" 1", 1, "absent"},
      {"until-text \"NEVER\" 0.5", 1, "timed out"},
      {"until-scene \"Nowhere\"", 1, "no scene named"},
      {"expect-no-text \"PLAY\"", 1, "is visible"},
      {"key-down NoSuchKey", 1, "no key named"},
      {"wait soon", 1, "not a number"},
      {"fly 1", 1, "no command"},
      {"drag 1 2 3", 1, "drag takes"},
      {"until-pref \"never\" 3 0.5", 1, "timed out; the preference is absent"},
      {"until-log \"never logged\" 0.5", 1, "timed out"},
      {"print \"${nobody}\"", 1, "no variable is named \"nobody\""},
      {"barrier met 2", 1, "no shared folder"},
  };
  for (const Case& c : cases) {
    // Starts at 0, which no case expects, so a script that wrongly runs through is noticed here as
    // well.
    int line = 0;
    const std::string failure = Failure(c.script, &line);
    EXPECT_EQ(line, c.line) << c.script;
    EXPECT_NE(failure.find(c.says), std::string::npos) << c.script << "\n gave: " << failure;
  }
  // The screen comes with a failed command, so that the reader sees what was there instead.
  const std::string failure = Failure("tap \"HIDDEN\"");
  EXPECT_NE(failure.find("\"PLAY\""), std::string::npos) << failure;
  EXPECT_NE(failure.find("/Canvas/PLAY"), std::string::npos) << failure;
  // The message may well quote the label from the command, so this looks for the label followed by
  // a path, the form of an entry in the screen's list: an inactive button must not be listed.
  EXPECT_EQ(failure.find("HIDDEN\"  /"), std::string::npos) << failure;
}

TEST_F(ScriptPlayerTest, WaitsForOtherScriptsAndForStateAndCarriesValuesBetweenThem) {
  TemporaryFolder shared;
  player.sharedFolder = shared.Path();
  // What another player's script left: its name, and its arrival at the barrier.
  const auto write = [&](const std::string& name, const std::string& text) {
    // An ofstream does not create folders, and the barrier's file lies in one of its own.
    std::filesystem::create_directories(std::filesystem::path(shared.Path() + "/" + name).parent_path());
    std::ofstream(shared.Path() + "/" + name) << text;
  };
  write("value-other", "Player42");
  write("barrier-met-0/1", "");
  Prefs::SetString("Username", "Player7");
  engine.AddSystem<LogsLater>();
  // Values pass through every kind of source: "other" comes from the shared file, "me" from a
  // preference, and "greeting" is put together from a variable. "share me" writes value-me for
  // others to read. The two last waits are met by LogsLater, a second into the game.
  EXPECT_EQ(Failure("until-shared other\nlet greeting \"hello ${other}\"\nlet-pref me \"Username\"\nshare me\n"
                    "barrier met 2\nuntil-log \"the room is ready\"\nuntil-pref \"ready\" 1\n"
                    "set-pref \"greeting\" \"${greeting} from ${me}\"\n"),
            "");
  EXPECT_EQ(Prefs::GetString("greeting"), "hello Player42 from Player7");
  EXPECT_EQ(ReadAll(shared.Path() + "/value-me"), "Player7");

  // The same barrier again is a new meeting, which the other has not reached.
  int line = 0;
  // This player's own arrival is the 1 of 2; the file left in barrier-met-0 counted for the first
  // meeting and not for this one.
  EXPECT_NE(Failure("barrier met 2 0.5", &line).find("timed out with 1 of 2 players there"), std::string::npos);

  // A mode played again waits for its own lines, not for those of the time before.
  EXPECT_EQ(Failure("expect-log-count \"the room is ready\" 1\nlet-log rest \"the room\" 1\n"), "");
  // LogsLater logs just once, so after "forget-log" the line cannot come again and the wait must
  // run out. The number 2 shows that it was the wait that failed, not the forgetting.
  EXPECT_NE(Failure("forget-log\nuntil-log \"the room is ready\" 0.5", &line).find("timed out"), std::string::npos);
  EXPECT_EQ(line, 2);
  EXPECT_EQ(Failure("expect-log-count \"the room is ready\" 0\n"), "");
}

TEST_F(ScriptPlayerTest, ACaughtFailureFailsTheLineThatRanIt) {
  Scenes::Active().Add("Broken").Add<FailsEveryFrame>();
  int line = 0;
  const std::string failure = Failure("# nothing yet\nwait 1", &line);
  EXPECT_EQ(line, 2);
  EXPECT_NE(failure.find("broken on purpose"), std::string::npos) << failure;
}

TEST_F(ScriptPlayerTest, TheMonkeyLeavesTheDeveloperToolsAloneAndStopsOnANegativeBalance) {
  SceneObject& tools = AddScreenCanvas("DeveloperTools", 1000);
  AddButton(tools, "CHEAT", {0, 300}).onClick.Bind([] { Prefs::SetInt("cheats", Prefs::GetInt("cheats") + 1); });
  RunFrames();
  // The arguments are a seed and the seconds to play. The check on "taps" below gives the zero
  // "cheats" its meaning: the monkey did press buttons, just not this one.
  EXPECT_GT(player.Monkey(3, 30).taps, 5);
  EXPECT_EQ(Prefs::GetInt("cheats"), 0);
  EXPECT_GT(Prefs::GetInt("taps"), 0);

  // Set directly, as no button on this screen changes the balance; the monkey has to find it by
  // its own checks and end with a ScriptError.
  Database::Instance().SetCash(-5);
  try {
    player.Monkey(4, 5);
    ADD_FAILURE() << "a negative balance went unnoticed";
  } catch (const ScriptError& error) {
    EXPECT_EQ(error.line, 1);
    EXPECT_NE(std::string(error.what()).find("cash is negative: -5"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace zt
