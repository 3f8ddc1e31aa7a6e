#include "game/core/prefab_handler.h"

#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class PrefabHandlerTest : public EngineTest {
 protected:
  PrefabHandlerTest() {
    Resources::RegisterTemplate("Prefabs/LevelsPanel", [](SceneObject&) {});
    Resources::RegisterTemplate("Prefabs/Popups/RatePopup", [](SceneObject&) {});
    SceneObject::Create("Menu", [&](SceneObject& o) {
      events = o.Add<PrefabEvents>();
      events->pHandler = o.Add<OvPrefabHandler>();
      anchor = o.AddChild("LevelsPanel");
      other = o.AddChild("Elsewhere");
    });
  }

  Ref<PrefabEvents> events;
  Ref<SceneObject> anchor;
  Ref<SceneObject> other;
};

TEST_F(PrefabHandlerTest, APanelIsMadeOnceUnderItsAnchorAndRemovedOnRequest) {
  Ref<SceneObject> first, second;
  events->CreateObject(*anchor, [&](SceneObject& made) { first = made; });
  ASSERT_TRUE(first) << "the callback runs inside the request";
  EXPECT_EQ(first->Name(), "LevelsPanel");
  EXPECT_EQ(first->Parent(), anchor);
  events->pHandler->GetObject("LevelsPanel", other).Then([&](const Ref<SceneObject>& made) { second = made; });
  EXPECT_EQ(second, first);
  EXPECT_EQ(second->Parent(), anchor) << "an old instance keeps its parent";
  events->RemoveObject(*anchor);
  RunFrames();
  EXPECT_FALSE(first);
  events->pHandler->GetObject("LevelsPanel", anchor).Then([&](const Ref<SceneObject>& made) { second = made; });
  EXPECT_TRUE(second);
}

TEST_F(PrefabHandlerTest, PopupsComeFromTheirFolderAndAMissingTemplateNeverAnswers) {
  bool opened = false;
  events->CreatePopup("RatePopup", 1, *anchor, [&](SceneObject&) { opened = true; });
  EXPECT_TRUE(opened);
  bool answered = false;
  events->CreateObject("NoSuchPanel", [&](SceneObject&) { answered = true; });
  RunFrames(3);
  EXPECT_FALSE(answered);
  EXPECT_TRUE(events->CheckGameVersion()) << "every version passes while none is required";
}

}  // namespace
}  // namespace zt
