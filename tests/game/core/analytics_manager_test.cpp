/*
 * Checks the analytics manager by what it writes to the developer console, and its commands by
 * sending them through DevConsole::Send. The command table is static, so the fixture empties it
 * before and after each test to keep old entries from being called.
 */
#include "game/core/analytics_manager.h"

#include "engine/base/json.h"
#include "engine/scene/scene_object.h"
#include "game/core/dev_console.h"
#include "game/core/developer_settings.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class AnalyticsManagerTest : public EngineTest {
 protected:
  AnalyticsManagerTest() {
    DevConsole::ActionsNoArg.clear();
    SceneObject::Create("Console", [&](SceneObject& o) { console = o.Add<DevConsole>(); });
    RunFrames();
  }
  ~AnalyticsManagerTest() override { DevConsole::ActionsNoArg.clear(); }

  // Pending holds the newest line first.
  std::string Echo() const { return console->Pending().at(0).first; }

  Ref<DevConsole> console;
};

TEST_F(AnalyticsManagerTest, EventsAreEchoedAndABadOneIsNotSent) {
  AnalyticsManager& analytics = AnalyticsManager::Instance();
  EXPECT_EQ(analytics.Object().Name(), "AnalyticsManager");
  analytics.Log("TimedChest");
  EXPECT_EQ(Echo(), "[ANALYTIC] Log TimedChest: [] :[]");
  // The repeated name is reported before the echo is written, so the echo is at 0 and the error at
  // 1.
  analytics.Log("LevelLost", {"name", "name"}, {Json("st1"), Json("m1")});
  EXPECT_EQ(Echo(), R"([ANALYTIC] Log LevelLost: ["name","name"] :["st1","m1"])");
  EXPECT_EQ(console->Pending().at(1).first, "Err: [ANALYTIC] the parameter name is given twice");
}

TEST_F(AnalyticsManagerTest, TheConsoleSwitchAndTheHiddenCommands) {
  AnalyticsManager& analytics = AnalyticsManager::Instance();
  RunFrames();
  // Both spellings reach the same switch: the first turns it off, the second on again.
  DevConsole::Send("ANALYTIC");
  EXPECT_FALSE(analytics.Activated());
  DevConsole::Send("analytic");
  EXPECT_TRUE(analytics.Activated());
  int shown = 0;
  AnalyticsManager::showCheatPanel.Add(this, [&] { ++shown; });
  DevConsole::Send(DeveloperSettings::Current().accessPrefix + "_cheat");
  EXPECT_EQ(shown, 1);
  // This has the shape of a valid prefix but is not the current one, so the count stays at 1.
  DevConsole::Send("000000aa_cheat");
  EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace zt
