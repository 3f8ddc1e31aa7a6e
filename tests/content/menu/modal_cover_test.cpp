#include <string>
#include <vector>

#include "content/kit/kit.h"
#include "engine/application.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "game/social/profile_openers.h"
#include "game/social/profile_view.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class ModalCoverTest : public ContentTest {
 protected:
  void SetUp() override {
    Screen::SetSize(1280, 720);
    Scenes::Load("0-ASIL MENU");
    RunFrames(3);
  }

  /// The kit's modals of the scene: a dimmed layer that takes the touches, over a panel of its own.
  static std::vector<Ref<SceneObject>> Modals() {
    std::vector<Ref<SceneObject>> modals;
    for (const Ref<CanvasGroup>& group : FindComponents<CanvasGroup>(Inactive::Include)) {
      SceneObject& root = group->Object();
      Ref<Image> dim = root.Get<Image>();
      if (dim && dim->color == kit::palette::kDim && root.Find("Panel")) modals.push_back(Ref<SceneObject>(&root));
    }
    return modals;
  }
};

// A screen opened over another let the one below show through: the room chat's panel over the room was a shade
// short of opaque, and the dim of a profile opened over the friends list covered none of the screen.
TEST_F(ModalCoverTest, AModalOverAnotherCoversItAsTheFirstCoversTheMenu) {
  Ref<ProfileView> profile = whoIsThis::NewScreen();
  ASSERT_TRUE(profile);
  MyProfileHandler::BuildProifle(*profile);
  RunFrames(2);
  const std::vector<Ref<SceneObject>> modals = Modals();
  ASSERT_GT(modals.size(), 5u);
  bool sawProfile = false;
  for (const Ref<SceneObject>& modal : modals) {
    SCOPED_TRACE(modal->Path());
    sawProfile |= modal->IsWithin(profile->Object());
    EXPECT_EQ(modal->Find("Panel")->Require<Image>().color.a, 1.f);
    if (!modal->ActiveInHierarchy()) continue;
    const ScreenBox dim = BoxOf(*modal);
    EXPECT_LE(dim.left, 0.5f);
    EXPECT_LE(dim.bottom, 0.5f);
    EXPECT_GE(dim.right, 1279.5f);
    EXPECT_GE(dim.top, 719.5f);
  }
  EXPECT_TRUE(sawProfile);
}

}  // namespace
}  // namespace zt
