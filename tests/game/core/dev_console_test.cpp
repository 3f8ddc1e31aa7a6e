/*
 * Checks the developer console, which collects log lines and runs typed commands, and the settings
 * that hold its access codes. DevConsole::Send looks a command up in one of two static tables:
 * ActionsNoArg when the line is a bare name, ActionsWithArg when a space follows it. The fixture
 * fills both tables with recorders and looks at the pending lines, newest first.
 */
#include "game/core/dev_console.h"

#include <thread>

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "game/core/developer_settings.h"
#include "tests/support/engine_test.h"
#include "tools/temporary_folder.h"

namespace zt {
namespace {

class DevConsoleTest : public EngineTest {
 protected:
  DevConsoleTest() {
    SceneObject::Create("Console", [&](SceneObject& o) { console = o.Add<DevConsole>(); });
    DevConsole::ActionsNoArg["analytic"] = [this] { calls.push_back("analytic"); };
    DevConsole::ActionsWithArg["give"] = [this](const std::string& arg) { calls.push_back("give " + arg); };
  }
  // The recorders capture this fixture and the tables are static, so they must be emptied before
  // it goes.
  ~DevConsoleTest() override {
    DevConsole::ActionsNoArg.clear();
    DevConsole::ActionsWithArg.clear();
  }

  std::string Newest() const { return console->Pending().at(0).first; }

  Ref<DevConsole> console;
  std::vector<std::string> calls;
};

TEST_F(DevConsoleTest, LogLinesArriveWithTheirLevelAndLongOnesAreCut) {
  Log::Warning("low fuel");
  EXPECT_EQ(Newest(), "Wrg: low fuel");
  Log::Error("no road");
  EXPECT_EQ(Newest(), "Err: no road");
  // Exactly 5000 characters still pass whole; one more brings the cut and its note. An empty text
  // adds no line.
  DevConsole::Log(std::string(5000, 'a'));
  EXPECT_EQ(Newest().size(), 5000u);
  DevConsole::Log(std::string(5001, 'a'));
  EXPECT_EQ(Newest(), fmt::format("{}\n ---------- TRUNCATED ---------- (text > 5000)", std::string(5000, 'a')));
  const size_t before = console->Pending().size();
  DevConsole::Log("");
  EXPECT_EQ(console->Pending().size(), before);
}

TEST_F(DevConsoleTest, CommandsAreFoundByLowerCaseNameInTheTableOfTheirForm) {
  DevConsole::Send("ANALYTIC");
  DevConsole::Send("give 5000 cash");
  // The argument sends the lookup to the other table, which has no such name.
  DevConsole::Send("analytic now");
  EXPECT_EQ(Newest(), "> Cmd Not Found !!!");
  DevConsole::Send("analytic ");
  EXPECT_EQ(Newest(), "> Cmd Not Found !!!") << "a trailing space makes an empty argument";
  // Only the first space separates name and argument, so the argument here is " two" and the
  // recorded call keeps both spaces.
  DevConsole::Send("give  two");
  EXPECT_EQ(calls, (std::vector<std::string>{"analytic", "give 5000 cash", "give  two"}));
}

TEST_F(DevConsoleTest, ASecondConsoleRemovesItselfAndCommandObjectsRegister) {
  SceneObject::Create("Second", [](SceneObject& o) { o.Add<DevConsole>(); });
  int called = 0;
  SceneObject::Create("Command", [&](SceneObject& o) {
    auto& command = o.Add<DevConsoleCommand>();
    command.cmd = "refill";
    command.OnCalled.Bind([&] { ++called; });
  });
  // The second console is gone only after frames have run, and the first must still be the
  // instance.
  RunFrames();
  EXPECT_FALSE(FindObject("Second"));
  EXPECT_EQ(DevConsole::Instance(), console);
  DevConsole::Send("refill");
  EXPECT_EQ(called, 1);
}

TEST(DeveloperSettingsTest, CodesAreMadeOnceAndKeptInTheDataFolder) {
  TemporaryFolder folder;
  const DeveloperSettings first = DeveloperSettings::Load(folder.Path());
  EXPECT_FALSE(first.console);
  ASSERT_EQ(first.accessPrefix.size(), 8u);
  EXPECT_TRUE(std::all_of(first.accessPrefix.begin(), first.accessPrefix.begin() + 6, ::isdigit));
  EXPECT_TRUE(std::all_of(first.accessPrefix.begin() + 6, first.accessPrefix.end(), ::islower));
  // The code is the 8 characters of a prefix and the 6 of "_cheat", 14 in all.
  EXPECT_EQ(first.cheatCode.size(), 14u);
  EXPECT_TRUE(first.cheatCode.ends_with("_cheat"));
  // A second load from the same folder must read the stored codes and not make new ones.
  const DeveloperSettings again = DeveloperSettings::Load(folder.Path());
  EXPECT_EQ(again.accessPrefix, first.accessPrefix);
  EXPECT_EQ(again.cheatCode, first.cheatCode);
  EXPECT_NE(DeveloperSettings::Generate().accessPrefix, first.accessPrefix);
}

using DevConsoleDeathTest = DevConsoleTest;

TEST_F(DevConsoleDeathTest, AnExceptionThatEscapesAThreadIsWrittenDownBeforeTheEnd) {
  // The threadsafe style runs the test binary afresh for the dying part, which suits a statement
  // that starts a thread.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        Log::SetVerbose(true);
        std::thread([] { throw std::runtime_error("the wheel fell off"); }).join();
      },
      "Exception from Another Thread.* the wheel fell off");
}

}  // namespace
}  // namespace zt
