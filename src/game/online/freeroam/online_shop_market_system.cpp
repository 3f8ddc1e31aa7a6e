/*
 * Reads the market's switch from the server's infos, swaps the driven car, looks up the current
 * car's customization record and deletes the current car from the profile. A swap starts in
 * ChangeCar, which puts the new car's name and the old car's pose in the component's fields;
 * StartChangeCar reads those fields after a short wait. The deletion works on the profile data
 * alone and respawns nothing.
 */
#include "game/online/freeroam/online_shop_market_system.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "game/data/database.h"
#include "game/data/external_database.h"
#include "game/data/player_manager.h"
#include "game/online/freeroam/online_car_select_system.h"
#include "game/online/net/local_car.h"
#include "game/online/net/relay_client.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

void OnlineShopMarketSystem::OnlineShopMarketControl() {
  const ExternalDatabase::Infos infos = ExternalDatabase::Instance().infosFromServer();
  const auto found = infos.find("isOnlineShop");
  if (found == infos.end()) return;
  Log::Info("{} isOnlineShop {}", logger, found->second);
  // Only the exact text "0" turns the market off; "1" or even "false" turns it on. A missing key
  // has already returned above and leaves the earlier value.
  isOnlineShop = found->second != "0";
}

void OnlineShopMarketSystem::ChangeCar(const std::string& car) {
  changeCarName = car;
  tempCarName = Database::Instance().CurrentCar();
  if (Ref<SceneObject> local = local_car::Object()) {
    tempCarPosition = local->Position();
    tempCarRotation = local->EulerAngles();
  }
  Log::Info("{} Değişecek Araç {} Araç Pozisyon Bilgisi ({:.1f}, {:.1f}, {:.1f}) Araç Rotasyon Bilgisi ({:.0f}, {:.0f}, "
            "{:.0f})",
            logger, car, tempCarPosition.x, tempCarPosition.y, tempCarPosition.z, tempCarRotation.x,
            tempCarRotation.y, tempCarRotation.z);
  StartRoutine(StartChangeCar(this), "StartChangeCar");
}

Routine OnlineShopMarketSystem::StartChangeCar(Ref<OnlineShopMarketSystem> self) {
  if (RelayClient::InRoom()) RelayClient::Client().FlushNow();
  co_await RealSeconds(0.1);
  // The component may be destroyed during the wait, and the respawn below reads its fields.
  if (!self) co_return;
  // The quick swap: no wait for the old car's assets, the profile and the player's properties untouched.
  co_await RespawnLocalCar(self->changeCarName, self->tempCarPosition, Euler(self->tempCarRotation), nullptr, false);
}

void OnlineShopMarketSystem::CurrentCustomizationInfo() {
  const Database::CarProperties records = Database::Instance().CarCustomizationInfos();
  // A car without a record leaves currentCarProperty with its earlier content.
  if (const auto found = records.find(Database::Instance().CurrentCar()); found != records.end()) {
    currentCarProperty = found->second;
  }
}

void OnlineShopMarketSystem::DeleteCarForDatabase() {
  Database& database = Database::Instance();
  tempCurrentCarName = database.CurrentCar();
  // The name is stored before this test, so after a refusal tempCurrentCarName holds "m1".
  if (tempCurrentCarName == kStarterCar) {
    Log::Info("{} {} is the starter car and stays.", logger, tempCurrentCarName);
    return;
  }
  // The car list and the records are edited as local copies and reach the profile only through the
  // setters, so Save has to follow them.
  Database::Strings cars = database.Cars();
  std::erase(cars, tempCurrentCarName);
  Database::CarProperties records = database.CarCustomizationInfos();
  records.erase(tempCurrentCarName);
  database.SetCarCustomizationInfos(records);
  database.SetCars(cars);
  database.SetCurrentCar(kStarterCar);
  database.Save(true);
  PlayerManager::SaveUserData();
  Log::Info("{} {} Aracı Kayıtlardan Silindi.", logger, tempCurrentCarName);
}

}  // namespace zt
