// The battle royale's arena screens as the scene places them.
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "game/data/orvane_prefs.h"
#include "game/online/battleroyale/online_battle_royale_ui_manager.h"
#include "game/online/freeroam/ingame_player_list.h"
#include "tests/support/game_test.h"

namespace zt {
namespace {

class BattleRoyaleScreens : public GameTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(RunUntil([] { return Scenes::Active().Name() == "0-ASIL MENU"; }, 60));
    OrvanePrefs::SetString("OBR_MODE", "OBR");
    Scenes::Load("OnlineBattleRoyale");
    ASSERT_TRUE(RunUntil([] { return Scenes::Active().Name() == "OnlineBattleRoyale"; }, 30));
    RunSeconds(1);
  }
};

TEST_F(BattleRoyaleScreens, ANoticeIsTheCitysPlayerListRowWithWhatBefellThePlayerAndNoActions) {
  const std::vector<Ref<OnlineBattleRoyaleUIManager>> screens = FindComponents<OnlineBattleRoyaleUIManager>();
  ASSERT_EQ(screens.size(), 1u);
  const Ref<OnlineBattleRoyaleUIManager> ui = screens.front();
  EXPECT_EQ(ui->noticePool, IngamePlayerList::kPanelPoolName);
  ASSERT_FALSE(ui->playerInfoTexts.empty());
  OnlineBattleRoyaleUIManager::ObrPlayerInfoEvent.Raise("Bob", OBRGameStatus::Finish);
  OnlineBattleRoyaleUIManager::ObrPlayerInfoEvent.Raise("Carl", OBRGameStatus::TimeOut);
  RunFrames(2);
  const struct {
    const char* name;
    const char* line;
  } shown[] = {{"Bob", "FELL OFF"}, {"Carl", "OUT OF THE ZONE"}};
  for (size_t i = 0; i < std::size(shown); ++i) {
    const Ref<SceneObject>& row = ui->playerInfoTexts.at(i);
    ASSERT_TRUE(row->ActiveInHierarchy()) << shown[i].name;
    const Ref<IngamePlayerListInfo> info = row->Get<IngamePlayerListInfo>();
    ASSERT_TRUE(info) << "a row of the city's player list";
    EXPECT_EQ(info->nicknameText->text, shown[i].name);
    EXPECT_EQ(info->levelText->text, shown[i].line);
    for (const Ref<Button>& action : {info->inviteBut, info->inviteClan, info->muteChat, info->reportPlayer}) {
      if (action) EXPECT_FALSE(action->Object().ActiveInHierarchy()) << action->Object().Name();
    }
  }
  EXPECT_FALSE(ui->playerInfoTexts.at(2)->ActiveSelf());
}

}  // namespace
}  // namespace zt
