#include "game/social/profile_view.h"

#include "content/social/profile_icons.h"
#include "content/social/profile_screens.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/core/game_event.h"
#include "game/social/profile_icon_manager.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "engine/widgets/image.h"
#include "game/core/resource_handler.h"
#include "game/data/database.h"
#include "game/data/game_configs.h"
#include "game/social/profile_openers.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class ProfileViewTest : public ContentTest {
 protected:
  Ref<ProfileView> OpenOwn() {
    Scenes::Load("0-ASIL MENU");
    RunFrames(3);
    Ref<ProfileView> view = whoIsThis::NewScreen();
    if (view) MyProfileHandler::BuildProifle(*view);
    RunFrames(1);
    return view;
  }
};

// The box of the most used car stayed an empty grey square for a player who had not driven yet.
TEST_F(ProfileViewTest, TheOwnProfileShowsTheMostUsedCarOrElseTheCarAboutToBeDriven) {
  ASSERT_GE(GameConfigs::Cars.size(), 2u);
  const std::string current = GameConfigs::Cars.at(0), favourite = GameConfigs::Cars.at(1);
  const struct {
    const char* who;
    OrderedMap<std::string, int> used;
    std::string shown;
  } cases[] = {
      {"a new player", {}, current},
      {"a player who drove another car more", {{current, 1}, {favourite, 4}}, favourite},
  };
  for (const auto& c : cases) {
    Database::Instance().SetCurrentCar(current);
    Database::Instance().SetMostUsedCar(c.used);
    Ref<ProfileView> view = OpenOwn();
    ASSERT_TRUE(view && view->mostUsedCarImage) << c.who;
    EXPECT_TRUE(view->mostUsedCarImage->Enabled()) << c.who;
    EXPECT_EQ(view->mostUsedCarImage->sprite, ResourceHandler::Get<Sprite>(RT::CarSpr, c.shown)) << c.who;
    EXPECT_TRUE(view->mostUsedCarImage->sprite) << c.who;
    view->Object().Destroy();
  }
}

// A new icon redrew the open profile from what it held when it opened, and so under the name before a rename.
TEST_F(ProfileViewTest, TheOwnProfileKeepsTheNewNameThroughTheRedrawOfANewIcon) {
  Database::Instance().SetUsername("Player100200");
  Ref<ProfileView> view = OpenOwn();
  ASSERT_TRUE(view && view->nameText);
  Database::Instance().SetUsername("nightrider");
  Resources::Load<GameEvent>(kNicknameChangedEvent)->Raise();
  EXPECT_EQ(view->nameText->text, "nightrider");
  Ref<ProfileIconManager> shop = OpenProfileIconShop();
  ASSERT_TRUE(shop);
  shop->selectedIcon = "1";  // The second free icon, as a tap on it picks it.
  shop->SelectButton();
  ASSERT_EQ(Database::Instance().CurrentIcon(), "1");
  EXPECT_EQ(view->nameText->text, "nightrider");
}

}  // namespace
}  // namespace zt
