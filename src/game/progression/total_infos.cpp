#include "game/progression/total_infos.h"
#include "engine/widgets/text.h"
#include "game/online/mode_manager.h"

#include "engine/base/ref.h"
#include "game/data/database.h"
#include "game/progression/cash_gold_slider.h"
#include "game/progression/dq_manager.h"
#include "game/progression/game_mission_manager.h"

namespace zt {

// A total of 0 has never been counted: it starts from the balance held before this gain.
void TotalInfos::OnCashChange(int gain) {
  Database& db = Database::Instance();
  if (db.TotalEarnedCash() == 0) db.SetTotalEarnedCash(db.Cash());
  db.SetTotalEarnedCash(db.TotalEarnedCash() + gain);
  DQManager::DailyQuestSubEventInvoke("DQSub_ID16", gain);
  if (db.TotalEarnedCash() > 999999) {
    if (Ref<GameMissionManager> store = GameMissionManager::Instance()) {
      store->ChangeMissionCurrentValue(GameMissionKeyList::Reach1mCash, 1, false);
      // Into the profile, which the caller of the cash change commits; a report left in the store alone is lost.
      store->SaveMission(true);
    }
  }
}

void TotalInfos::OnGoldChange(int gain) {
  Database& db = Database::Instance();
  if (db.TotalEarnedGold() == 0) db.SetTotalEarnedGold(db.Gold());
  db.SetTotalEarnedGold(db.TotalEarnedGold() + gain);
  if (db.TotalEarnedGold() > 999) {
    if (Ref<GameMissionManager> store = GameMissionManager::Instance()) {
      store->ChangeMissionCurrentValue(GameMissionKeyList::Reach1kGold, 1, false);
      store->SaveMission(false);
    }
  }
}

void TotalInfos::OnEnable() {
  ModeManager::type = ModeType::Offline;
  if (totalEarnedCashText) totalEarnedCashText->text = TopBarNumber(Database::Instance().TotalEarnedCash());
}

}  // namespace zt
