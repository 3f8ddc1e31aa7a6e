/*
 * Checks that opening and closing the top panel both move an item to the local position of its
 * paired slot. Items and slots are children of the same bar, so their local positions can be
 * compared directly.
 */
#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"
#include "game/ui/menu/menu_controller.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class TopPanelTest : public EngineTest {};

TEST_F(TopPanelTest, OpeningOrClosingPutsEachShownItemOnItsSlotAndSkipsMissingPairs) {
  SceneObject& canvas = AddScreenCanvas("Canvas");
  SceneObject& bar = AddRectChild(canvas, "TopPanel", {1920, 104});
  auto at = [&](const char* name, Vec3 position) -> SceneObject& {
    SceneObject& object = AddRectChild(bar, name);
    object.SetLocalPosition(position);
    return object;
  };
  TopPanelUIController& panel = canvas.Add<TopPanelUIController>();
  panel.showProfileObject = at("Profile", {-700, 0, 0});
  panel.hideProfileObject = at("ProfileSlot", {-820, 40, 0});
  panel.showLevelObject = at("Level", {300, 0, 0});
  panel.hideLevelObject = at("LevelSlot", {420, 40, 0});
  panel.showFuelObject = at("Fuel", {500, 0, 0});  // No slot: stays where it is.
  panel.Open();
  EXPECT_EQ(panel.showProfileObject->LocalPosition(), Vec3(-820, 40, 0));
  EXPECT_EQ(panel.showLevelObject->LocalPosition(), Vec3(420, 40, 0));
  EXPECT_EQ(panel.showFuelObject->LocalPosition(), Vec3(500, 0, 0));

  // The slot moves between the two calls, so Close has to read its position again: the level goes
  // to x = 100. Had the slot stayed at 420, a Close that did nothing would pass too.
  panel.hideLevelObject->SetLocalPosition({100, 0, 0});
  panel.Close();
  EXPECT_EQ(panel.showLevelObject->LocalPosition(), Vec3(100, 0, 0));
}

}  // namespace
}  // namespace zt
