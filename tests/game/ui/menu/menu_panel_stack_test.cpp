/*
 * Stacks a shop panel on a profile panel and closes both from the top down, following what is
 * shown, hidden or destroyed.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "game/social/profile_view.h"
#include "game/ui/menu/menu_camera.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

using MenuPanelStack = EngineTest;

TEST_F(MenuPanelStack, ClosingThePanelOnTopShowsTheOneBelowAndAProfileClosedLastGoes) {
  Ref<MenuRotationController> stack = SceneObject::Create("Stack").Add<MenuRotationController>();
  Ref<SceneObject> shop = &SceneObject::Create("Shop");
  Ref<SceneObject> profile = &SceneObject::Create("Profile");
  // Apart from the name, this component is all that sets the two panels apart, and closing
  // destroys the panel that has it.
  profile->Add<ProfileView>();
  stack->OpenObject(profile);
  stack->OpenObject(shop);
  EXPECT_FALSE(profile->ActiveSelf()) << "only the top panel shows";
  stack->CloseObject(shop);
  RunFrames(1);
  ASSERT_TRUE(profile);
  EXPECT_TRUE(profile->ActiveSelf());
  EXPECT_TRUE(shop) << "a panel that is no profile is only hidden";
  stack->CloseObject(profile);
  RunFrames(1);
  EXPECT_FALSE(profile) << "a profile is made for each opening";
  EXPECT_TRUE(stack->openObjects.empty());
}

}  // namespace
}  // namespace zt
