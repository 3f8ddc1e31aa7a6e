/*
 * Tests the debug log, which writes tagged lines and filters them by class, and two scene loading
 * components. A log listener gathers every message into a list that the tests compare. The filter,
 * the switch and the font size are static, so they outlive a test and must be put back.
 */
#include "game/core/gdebug.h"

#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/core/scene_loading_components.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

struct Garage {};

class GDebugTest : public EngineTest {
 protected:
  GDebugTest() {
    // The listener captures this object, so the destructor has to remove it before the list of
    // lines goes away.
    listener = Log::AddListener([this](LogLevel, std::string_view message) { lines.emplace_back(message); });
  }
  ~GDebugTest() override {
    Log::RemoveListener(listener);
    GDebug::IsEnabled = true;
    GDebug::FontSize = GDebug::DEFAULT_SIZE;
  }

  std::vector<std::string> lines;
  int listener;
};

TEST_F(GDebugTest, ClassLinesShowOnlyForAddedClassesAndTheSwitchSilencesAll) {
  Garage garage;
  GDebug::Log(garage, "opened");
  EXPECT_TRUE(lines.empty());
  GDebug::Add(garage);
  GDebug::Log(garage, "opened");
  GDebug::LogBold("sold");
  // The first "opened" is missing because Garage was not added yet. LogBold has no class to check
  // and needs no such step.
  EXPECT_EQ(lines, (std::vector<std::string>{"[Garage]: opened\n", "<b>sold</b>\n"}));
  GDebug::FontSize = 20;
  EXPECT_EQ(GDebug::ApplyStyle("x"), "<size=20>x</size>\n");
  GDebug::IsEnabled = false;
  GDebug::LogError("quiet");
  EXPECT_EQ(lines.size(), 2u);
  GDebug::Remove(garage);
}

TEST_F(GDebugTest, SceneLoadingPiecesLoadByIndexAndTurnTheIcon) {
  Scenes::Register("First", [](Scene& s) { s.Add("A"); });
  Scenes::Register("Second", [](Scene& s) { s.Add("B"); });
  NewLoadingIconAnimation& icon = SceneObject::Create("Icon").Add<NewLoadingIconAnimation>();
  RunSeconds(1);
  EXPECT_NEAR(icon.Object().LocalEulerAngles().z, 25, 0.5f);
  AutoSceneLoader* loader = nullptr;
  SceneObject::Create("Loader", [&](SceneObject& o) {
    loader = &o.Add<AutoSceneLoader>();
    // Indexes count from zero in order of registration, so the size less one is "Second", whatever
    // was registered earlier.
    loader->SceneIndex = static_cast<int>(Scenes::RegisteredNames().size()) - 1;
  });
  RunFrames(2);
  EXPECT_EQ(Scenes::Active().Name(), "Second");
}

}  // namespace
}  // namespace zt
