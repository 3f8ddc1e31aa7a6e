/*
 * Dresses a small menu in a special theme, takes it off again and then asks for a theme that has
 * no record. After each change the test reads the special objects, the store button's sprite or
 * the current theme.
 */
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game/ui/menu/menu_themes.h"

#include "engine/base/color.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class MenuThemesTest : public EngineTest {};

TEST_F(MenuThemesTest, TheServersThemeDressesTheMenuAndAThemeWithoutARecordChangesNothing) {
  SceneObject& menu = SceneObject::Create("Menu", [](SceneObject& root) {
    MultiMenuUISystem& themes = root.Add<MultiMenuUISystem>();
    themes.storeButton = root.AddChild("Store").Add<Image>();
    themes.HalloweenSpecialObjects = root.AddChild("Pumpkins");
    themes.HalloweenSpecialObjects->SetActive(false);
    MenuTypeInfo halloween;
    halloween.storeButtonSp = Sprite::Of(Texture::White());
    halloween.storeColor = Color::Hex(0xFF8800);
    themes.menuInfos = {{MenuTypeEnum::normal, {}}, {MenuTypeEnum::hallowen, halloween}};
  });
  MultiMenuUISystem& themes = menu.Require<MultiMenuUISystem>();
  EXPECT_EQ(themes.currentMenu, MenuTypeEnum::normal) << "no server entry is the normal look";
  themes.ChangeMenu(MenuTypeEnum::hallowen);
  EXPECT_TRUE(themes.HalloweenSpecialObjects->ActiveSelf());
  // The list pairs each theme with its record in the order given above, so index 1 is the second
  // pair, whatever number the enum value has.
  EXPECT_EQ(themes.storeButton->sprite, themes.menuInfos[1].second.storeButtonSp);
  themes.ChangeMenu(MenuTypeEnum::normal);
  EXPECT_FALSE(themes.HalloweenSpecialObjects->ActiveSelf());

  // No pair in the list has this value. It still becomes the current theme, while the special
  // objects stay hidden as the normal theme left them.
  themes.ChangeMenu(static_cast<MenuTypeEnum>(7));
  EXPECT_EQ(static_cast<int>(themes.currentMenu), 7);
  EXPECT_FALSE(themes.HalloweenSpecialObjects->ActiveSelf());
}

}  // namespace
}  // namespace zt
