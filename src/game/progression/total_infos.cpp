#include "game/progression/total_infos.h"

#include "game/data/database.h"
#include "game/progression/dq_manager.h"

namespace zt {

// A total of 0 has never been counted: it starts from the balance held before this gain.
void TotalInfos::OnCashChange(int gain) {
  Database& db = Database::Instance();
  if (db.TotalEarnedCash() == 0) db.SetTotalEarnedCash(db.Cash());
  db.SetTotalEarnedCash(db.TotalEarnedCash() + gain);
  DQManager::DailyQuestSubEventInvoke("DQSub_ID16", gain);
}

void TotalInfos::OnGoldChange(int gain) {
  Database& db = Database::Instance();
  if (db.TotalEarnedGold() == 0) db.SetTotalEarnedGold(db.Gold());
  db.SetTotalEarnedGold(db.TotalEarnedGold() + gain);
}

}  // namespace zt
