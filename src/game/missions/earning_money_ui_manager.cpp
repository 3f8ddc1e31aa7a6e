#include "game/missions/earning_money_ui_manager.h"

#include "engine/scene/scene_object.h"

namespace zt {

void EarningMoneyUIManager::UpdateTotalEarningMoney() {
  // TODO(online): in the shop scenes, the sum of the shops' amounts capped at their total maximum, shown as
  // "{0:0,0}", with the panel shown while a shop counts and left as it is while photo mode is in the scene. Until the
  // income shops exist no shop counts, and the panel stays hidden.
  if (totalEarningMoneyPanel) totalEarningMoneyPanel->SetActive(false);
}

}  // namespace zt
