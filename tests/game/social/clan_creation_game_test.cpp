// Clans in the whole game against its own backend: a clan's maker sees it at once, and an application that the
// backend refuses can be made again.
#include "engine/base/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "game/data/database.h"
#include "game/data/external_database.h"
#include "game/social/clan.h"
#include "game/social/clan_forms.h"
#include "game/social/clan_lists.h"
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

// The button stayed off for good after the backend refused the application, as for a clan gone since the search.
TEST_F(ClanCreationGame, AnApplicationThatTheBackendRefusesCanBeMadeAgain) {
  ASSERT_TRUE(SignInAsGuest());
  Ref<FindClanItem> row;
  Ref<Button> apply;
  SceneObject::Create("Found", [&](SceneObject& root) {
    row = root.Add<FindClanItem>();
    apply = root.AddChild("ApplyButton").Add<Button>();
    row->joinClan = apply;
  });
  RunFrames();
  Clan gone;
  gone.clanId = "no-such-clan";
  gone.clanName = "Gone";
  row->Initialize(1, gone);
  apply->Click();
  EXPECT_FALSE(apply->interactable);
  EXPECT_TRUE(RunUntil([&] { return apply->interactable; }, 30));
}

}  // namespace
}  // namespace zt
