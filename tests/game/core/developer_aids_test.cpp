/*
 * Tests small developer helpers inside real scenes: a tagged toolbox that is replaced, a wait time
 * read from an input field, a network check before the pack button, a tool that moves objects to a
 * layer, and the screenshot file name. Components are set up in the creation callback, then frames
 * are run so that their own start code does the work. Results are read from tags, stored
 * preferences, raised events and object layers.
 */
#include "game/core/developer_aids.h"

#include "engine/prefs/prefs.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/scene/template.h"
#include "engine/widgets/input_field.h"
#include "game/core/game_event.h"
#include "platform/device/device.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

using DeveloperAidsTest = EngineTest;

TEST_F(DeveloperAidsTest, TheToolboxIsReplacedAndTheWaitTimeStored) {
  SceneObject::Create("Old").SetTag("Toolbox");
  ToolboxManager* manager = nullptr;
  SceneObject::Create("Manager", [&](SceneObject& o) {
    manager = &o.Add<ToolboxManager>();
    manager->Toolbox = MakeTemplate("Toolbox", [](SceneObject& root) { root.SetTag("Toolbox"); });
  });
  RunFrames(2);
  // One hit means that the object tagged beforehand is gone. The "(Clone)" in the name shows that
  // the survivor was made from the template.
  ASSERT_EQ(FindAllWithTag("Toolbox").size(), 1u);
  EXPECT_EQ(FindAllWithTag("Toolbox")[0]->Name(), "Toolbox(Clone)");

  TestWaitTime* wait = nullptr;
  SceneObject::Create("Wait", [&](SceneObject& o) {
    wait = &o.Add<TestWaitTime>();
    wait->Field = o.Add<InputField>();
  });
  wait->Field->SetText("2.5");
  wait->ChangeTestTime();
  EXPECT_FLOAT_EQ(Prefs::GetFloat("waitTime"), 2.5f);
  wait->Field->SetText("soon");
  // Text that is no number throws before anything is stored, so the preference still holds 2.5.
  EXPECT_THROW(wait->ChangeTestTime(), std::invalid_argument);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("waitTime"), 2.5f);
}

TEST_F(DeveloperAidsTest, ThePackButtonAsksForTheNetworkFirstAndTheLayerFixerMovesOnlyBuildings) {
  std::vector<std::string> raised;
  CheckConnectionForPacks* packs = nullptr;
  SceneObject::Create("Packs", [&](SceneObject& o) { packs = &o.Add<CheckConnectionForPacks>(); });
  // The pairs hold pointers to the component's own event fields, so the assets made here land in
  // the component. Each listener then copies the handle it listens to.
  for (auto [event, name] : {std::pair{&packs->PackEvent, "pack"}, std::pair{&packs->OptionsEvent, "options"},
                             std::pair{&packs->NoInternetEvent, "offline"}}) {
    *event = MakeAsset<GameEvent>();
    SceneObject::Create(name, [&, event = *event, name = name](SceneObject& o) {
      GameEventListener& listener = o.Add<GameEventListener>();
      listener.Event = event;
      listener.Response.Add(this, [&raised, name] { raised.push_back(name); });
    });
  }
  RunFrames(1);
  // The offline click raises one event. The online click raises options first and then pack, which
  // gives three entries in this order.
  Device::ForceReachability(Device::Reachability::NotReachable);
  packs->PackClick();
  Device::ForceReachability(Device::Reachability::ViaLocalAreaNetwork);
  packs->PackClick();
  Device::ForceReachability(std::nullopt);
  EXPECT_EQ(raised, (std::vector<std::string>{"offline", "options", "pack"}));

  SceneObject& tower = SceneObject::Create("OfficeBuilding_3");
  SceneObject& word = SceneObject::Create("Buildings");
  SceneObject& lower = SceneObject::Create("old building");
  SceneObject& fixer = SceneObject::Create("Fixer");
  // The list of changed objects goes to the null device, so the test leaves no file behind.
  fixer.Add<FindLayers>().listPath = "/dev/null";
  RunFrames(2);
  // The match is part of a name and heeds case: both names with "Building" move to layer 8, while
  // "old building" stays on 0.
  EXPECT_EQ(tower.Layer(), 8);
  EXPECT_EQ(word.Layer(), 8);
  EXPECT_EQ(lower.Layer(), 0);
  EXPECT_EQ(ScreenshotScript::ScreenShotName(2550, 3300).rfind("Desktop/screenshots/screen_2550x3300_", 0), 0u);
}

}  // namespace
}  // namespace zt
