// A clan made in the whole game against its own backend: its maker sees it at once.
#include "engine/base/ref.h"
#include "engine/scene/search.h"
#include "engine/widgets/input_field.h"
#include "game/data/database.h"
#include "game/data/external_database.h"
#include "game/social/clan_forms.h"
#include "game/social/clan_system_controller.h"
#include "tests/support/game_test.h"

namespace zt {
namespace {

class ClanCreationGame : public GameTest {};

// The creation tab stayed, its list saying "No clans yet", until the clan screen was opened again.
TEST_F(ClanCreationGame, TheMakerOfAClanSeesItsOwnPageAtOnce) {
  ASSERT_TRUE(SignInAsGuest());
  Database& db = Database::Instance();
  db.SetGold(5000);
  db.Save(true);

  Ref<ClanSystemController> controller = ClanSystemController::Instance();
  ASSERT_TRUE(controller);
  controller->OpenClanPanel();
  const auto shown = [&](ClubPanelSelection tab) {
    const ClubPanelTextGameObject& parts = controller->panels.at(tab);
    return parts.Panel && parts.Panel->ActiveInHierarchy() && parts.MainGameObject &&
           parts.MainGameObject->ActiveInHierarchy();
  };
  ASSERT_TRUE(RunUntil([&] { return shown(ClubPanelSelection::create); }, 30));
  Ref<CreateClan> create = FindComponent<CreateClan>();
  ASSERT_TRUE(create && create->clanName);
  create->clanName->SetText("Night Owls");
  create->SendCreateClan();
  ASSERT_TRUE(RunUntil([] { return !ExternalDatabase::Instance().clanId().empty(); }, 30));
  RunFrames(3);
  EXPECT_TRUE(shown(ClubPanelSelection::ownClan));
  EXPECT_FALSE(shown(ClubPanelSelection::create));
  EXPECT_EQ(db.Gold(), 1500);
}

}  // namespace
}  // namespace zt
