#include "content/social/profile_icons.h"
#include "engine/application.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/rect_transform.h"
#include "game/social/profile_icon_manager.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class ProfileIconShopLayoutTest : public ContentTest {};

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
         inner.x + inner.width <= outer.x + outer.width + 0.5f && inner.y + inner.height <= outer.y + outer.height + 0.5f;
}

// The chosen icon's marker stands out of its entry, and the list's clipped view cut off its left and top.
TEST_F(ProfileIconShopLayoutTest, TheChosenIconsMarkerStandsWhollyInsideTheList) {
  Screen::SetSize(1920, 1080);
  Scenes::Load("0-ASIL MENU");
  RunFrames(3);
  Ref<ProfileIconManager> shop = OpenProfileIconShop();
  ASSERT_TRUE(shop);
  RunFrames(3);
  Ref<SceneObject> view = shop->changeProfilePanel;
  ASSERT_TRUE(view && shop->DefaultIconsParentUI);
  const Rect shown = RectOf(*view).ScreenRect();
  // The first free icon, in the list's top left corner, is the new player's.
  Ref<SceneObject> marker = shop->DefaultIconsParentUI->Child(0).Find("Selected");
  ASSERT_TRUE(marker);
  ASSERT_TRUE(marker->ActiveInHierarchy());
  EXPECT_TRUE(Inside(RectOf(*marker).ScreenRect(), shown));
}

}  // namespace
}  // namespace zt
