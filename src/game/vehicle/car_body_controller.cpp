#include "game/vehicle/car_body_controller.h"

#include "engine/base/log.h"
#include "engine/scene/search.h"
#include "game/data/database.h"
#include "game/vehicle/kvd_mobile_buttons.h"

namespace zt {

void CarBodyController::OnWake() {
  autoReverseEnabled = Database::Instance().autoReverseEnabled();
  rmb = FindComponent<KVD_MobileButtons>(Inactive::Include);
  SetAutoReverse(!autoReverseEnabled);
}

void CarBodyController::SetAutoReverse(bool aR) {
  Log::Info("{}", aR ? "ST" : "SF");
  if (rmb && rmb->gearButton) rmb->gearButton->SetActive(aR);
  autoReverseEnabled = !aR;
  StoreAutoReverse(autoReverseEnabled);
}

void CarBodyController::StoreAutoReverse(bool on) {
  Database& db = Database::Instance();
  if (db.autoReverseEnabled() == on) return;
  db.SetAutoReverseEnabled(on);
  db.Save(true);
}

}  // namespace zt
