#include "game/core/developer_aids.h"

#include "engine/prefs/prefs.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/input_field.h"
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
  EXPECT_THROW(wait->ChangeTestTime(), std::invalid_argument);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("waitTime"), 2.5f);
}

}  // namespace
}  // namespace zt
