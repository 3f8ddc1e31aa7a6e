// A profile icon chosen in the whole game against its own backend reaches the backend's copy of the profile, from
// which friends' lists and their view of the profile read it.
#include "content/social/profile_icons.h"
#include "engine/base/json.h"
#include "engine/scene/search.h"
#include "game/data/database.h"
#include "game/social/profile_icon_manager.h"
#include "server/backend/backend_server.h"
#include "server/backend/player_store.h"
#include "tests/support/game_test.h"

namespace zt {
namespace {

class ProfileIconGame : public GameTest {};

// Friends kept seeing the old icon: the choice stayed on the device until the next upload, minutes later.
TEST_F(ProfileIconGame, AChosenIconGoesUpToTheBackendAtOnce) {
  ASSERT_TRUE(SignInAsGuest());
  ASSERT_TRUE(game->Servers());
  server::PlayerStore& store = game->Servers()->Backend()->Store();
  const std::string id = Database::Instance().OrvaneId();
  const auto storedIcon = [&]() -> std::string {
    const std::optional<server::PlayerRecord> player = store.Find(id);
    if (!player || player->gameData.empty()) return "";
    const Json data = Json::Parse(player->gameData);
    const Json* icon = data.Find("CurrentIcon");
    return icon && icon->IsString() ? icon->AsString() : "";
  };
  ASSERT_TRUE(RunUntil([&] { return !storedIcon().empty(); }, 60)) << "the first upload after the sign-in";
  ASSERT_EQ(storedIcon(), "0");

  Ref<ProfileIconManager> shop = OpenProfileIconShop();
  ASSERT_TRUE(shop);
  RunFrames(3);
  shop->selectedIcon = "1";  // the second free icon, as a tap on it previews it
  shop->SelectButton();
  EXPECT_EQ(Database::Instance().CurrentIcon(), "1");
  EXPECT_TRUE(RunUntil([&] { return storedIcon() == "1"; }, 30)) << storedIcon();
}

}  // namespace
}  // namespace zt
