#include "game/social/profile_view.h"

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

}  // namespace
}  // namespace zt
