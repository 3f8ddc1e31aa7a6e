/*
 * Sells owned cars for a share of their price, once the server agrees. The screen's SellCar hands
 * the chosen car and its button to the system, which checks the rules, asks the server, and checks
 * them again in Sell when the reply comes. Sell does all its work on the local database: it pays,
 * removes the car and its tuning record, notes the sale and saves once. If the sold car was being
 * driven, the player is moved into the starter car by the same respawn steps the valet uses. The
 * rules and the price are computed in one place, so the amount on the button and the amount paid
 * follow the same formula.
 */
#include "game/online/freeroam/online_car_shop_system.h"

#include <algorithm>
#include <utility>

#include "engine/base/json.h"
#include "engine/base/json_fields.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "game/backend/api.h"
#include "game/backend/leaderboard_records.h"
#include "game/backend/safe_date_time.h"
#include "game/data/database.h"
#include "game/data/external_database.h"
#include "game/data/game_configs.h"
#include "game/garage/car_sale_data.h"
#include "game/online/net/local_car.h"
#include "game/online/net/relay_client.h"
#include "platform/realtime/network_views.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

namespace {

// Exact, case-sensitive match by linear search.
bool Contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

// --- The rules --------------------------------------------------------------------------------------------------

void OnlineCarShopSystem::OnStart() {
  // Decided once when the scene starts; a later change of the server's switch doesn't show or hide
  // the characters, but CanBeSold still reads it for each sale.
  const bool open = RelayClient::InRoom() && ExternalDatabase::Instance().IsCarShopActive();
  const std::string& scene = Scenes::Active().Name();
  for (const auto& [name, character] : shopNPCObject) {
    if (character) character->SetActive(open && name == scene);
  }
}

// The screen uses this to decide on the sell button, and the sale runs it both before and after
// the server's reply. The server's switch comes first, so a closed shop refuses every car before
// its name is looked at.
bool OnlineCarShopSystem::CanBeSold(const std::string& carName) {
  ExternalDatabase& external = ExternalDatabase::Instance();
  if (!external.IsCarShopActive()) {
    Log::Error("[CARSHOPSYSTEM] Server tarafından Sistem kapalı");
    return false;
  }
  if (carName.empty()) {
    Log::Error("[CARSHOPSYSTEM] Araba ismi boş olamaz");
    return false;
  }
  // Ownership is read fresh each time, which is what makes a second sale of the same car fail.
  if (!Contains(Database::Instance().Cars(), carName)) {
    Log::Info("Satılmak istenen araba zaten satılmış yada hiç satın alınmamaış!");
    return false;
  }
  if (Contains(GameConfigs::NotSellCars, carName)) {
    Log::Info("Araç satılabilir değil. Satma işlemi gerçekleşmeyecek!");
    return false;
  }
  // This list comes from the external database, apart from the game's own NotSellCars, and either
  // one is enough to refuse.
  if (Contains(external.NotSaleCars(), carName)) {
    Log::Error("[CARSHOPSYSTEM] Server tarafından arabanın satışına izin yok carname: {}", carName);
    return false;
  }
  // A car that the catalogue doesn't know has no price.
  return GameConfigs::GetCarID(carName) >= 0;
}

OnlineCarShopCarInfo OnlineCarShopSystem::GetCarInfo(const std::string& carName) {
  const int id = GameConfigs::GetCarID(carName);
  // The id indexes both price tables, so it must lie inside each of them. Otherwise the result has
  // all prices at zero, counted as cash.
  if (id < 0 || id >= static_cast<int>(GameConfigs::CarPrices.size()) ||
      id >= static_cast<int>(GameConfigs::CarPearlPrices.size())) {
    return OnlineCarShopCarInfo(carName, 0, 0, 0, false);
  }
  const int goldPrice = GameConfigs::CarPearlPrices.at(id);
  // A gold price other than zero decides the currency, and the cash table is then not used for
  // this car.
  const bool isGold = goldPrice != 0;
  const int buyPrice = isGold ? goldPrice : GameConfigs::CarPrices.at(id);
  bool maxedUpgrade = false;
  const auto records = Database::Instance().CarCustomizationInfos();
  // A car that was never tuned has no record and counts as not upgraded.
  if (const auto found = records.find(carName); found != records.end()) {
    const CarProperty& car = found->second;
    for (const int level : {car.carCurrentPowerLvl, car.carCurrentBrakeLvl, car.carCurrentGripLvl,
                            car.carCurrentNitroLvl}) {
      // One upgrade of the four at exactly level 3 is enough; the others may be at any level.
      maxedUpgrade = maxedUpgrade || level == 3;
    }
  }
  // A car bought for 90000 sells for 22500, or for 30000 with an upgrade at level 3. Integer
  // division drops the rest: 100 gold gives 25 or 33.
  const int sellPrice = maxedUpgrade ? buyPrice / 3 : buyPrice / 4;
  Log::Info("[CARSHOPSYSTEM] {}: bought for {} {}, sells for {}{}", carName, buyPrice, isGold ? "gold" : "cash",
            sellPrice, maxedUpgrade ? " (an upgrade at level 3)" : "");
  return OnlineCarShopCarInfo(carName, buyPrice, sellPrice, sellPrice, isGold);
}

void OnlineCarShopSystem::SellCar(const std::string& carName, Ref<Button> button) {
  // The panel is opened here and closed on both ways out. Every new return needs its own closing
  // call, or the panel stays up.
  if (uiSystem) uiSystem->WaitingPanel(true);
  selectedCarName = carName;
  if (!CanBeSold(carName)) {
    if (uiSystem) uiSystem->WaitingPanel(false);
    return;
  }
  SellFromServer(carName, std::move(button));
  // The panel does not wait for the reply.
  if (uiSystem) uiSystem->WaitingPanel(false);
}

// Sends the request and returns at once. The button travels with the request so that the right
// entry can be removed after the reply, even if another one is selected by then.
void OnlineCarShopSystem::SellFromServer(const std::string& carName, Ref<Button> button) {
  // Each reply sells the car of its own request, whatever was chosen or asked since.
  API::EmitCarSalePoint(CarSalePointRequest(carName))
      .Then(this,
            [self = Ref<OnlineCarShopSystem>(this), carName, button](const Response& reply) {
              // A refusal only logs the reply: nothing has been taken or paid at this point, so
              // there is nothing to undo.
              if (!reply.Success()) {
                Log::Error("{}", Json(ToJson(reply)).Dump());
                return;
              }
              // The reply can come after the scene has changed, so the system is tested before it
              // is used.
              if (self) self->Sell(carName, button);
            })
      .Catch([carName](const std::exception& error) {
        Log::Warning("[CARSHOPSYSTEM] the sale of {} could not be asked: {}", carName, error.what());
      });
}

bool OnlineCarShopSystem::Sell(const std::string& carName, const Ref<Button>& button) {
  // Asked twice for one car, the second consent finds it sold.
  if (!CanBeSold(carName)) return false;
  // The price must be read before the tuning record is erased below, because the upgrade levels in
  // it decide between a third and a quarter.
  const OnlineCarShopCarInfo info = GetCarInfo(carName);
  Log::Info("{} {} {} {} {}", info.carName, info.carBuyPrice, info.isGold, info.carSellPrice, info.carDefaultSellPrice);
  Log::Info("Araç satılıyor... ");
  Database& database = Database::Instance();
  if (info.isGold) {
    database.SetGold(database.Gold() + info.carSellPrice);
  } else {
    database.SetCash(database.Cash() + info.carSellPrice);
  }
  auto cars = database.Cars();
  // Removes every entry with this name, so a car listed twice doesn't stay owned after it was paid
  // for.
  std::erase(cars, carName);
  database.SetCars(cars);
  auto records = database.CarCustomizationInfos();
  // Written back only if there was a record to erase.
  if (records.erase(carName) > 0) database.SetCarCustomizationInfos(records);
  // Must be read before the current car is replaced, since the respawn at the end depends on it.
  const bool wasDriven = database.CurrentCar() == carName;
  if (wasDriven) database.SetCurrentCar(kStarterCar);

  auto history = database.CarSaleHistory();
  // The first sale of a car creates its empty list here. The reference points into the local copy
  // of the history, which is written back once the list is trimmed.
  std::vector<CarSaleData>& sales = history[carName];
  // The newest sale goes to the end and the loop below drops entries from the front, so the last
  // kHistoryPerCar sales of each car remain, oldest first.
  sales.push_back(CarSaleData{carName, SafeDateTime::UtcNow().ToString(), info.carBuyPrice, info.carSellPrice});
  while (static_cast<int>(sales.size()) > kHistoryPerCar) sales.erase(sales.begin());
  database.SetCarSaleHistory(history);
  // One save after all changes, so payment, car list, current car and history are written
  // together.
  database.Save(true);

  // Cleared only if it still names the sold car; a car chosen while the reply was pending stays
  // chosen.
  if (selectedCarName == carName) selectedCarName.clear();
  if (uiSystem) uiSystem->RemoveCarInUI(button);
  Log::Info("Araç kayıtlardan silindi.! {} for {} {}", carName, info.carSellPrice, info.isGold ? "gold" : "cash");
  // Comes last, because the respawn publishes properties for the current car and must find the
  // starter car already stored.
  if (wasDriven) {
    Log::Info("Araç değiştiriliyor...");
    ChangeCar(kStarterCar);
  }
  return true;
}

// Records where the local car stands, so the new one appears in the same place and direction. The
// caller must have stored the car as the current one already: the properties follow the database,
// while the spawn follows changeCarName, and the two have to agree.
void OnlineCarShopSystem::ChangeCar(const std::string& car) {
  changeCarName = car;
  tempCarName = Database::Instance().CurrentCar();
  if (Ref<SceneObject> local = local_car::Object()) {
    tempCarPosition = local->Position();
    tempCarRotation = local->EulerAngles();
  }
  Log::Info("[CARSHOPSYSTEM] {} at ({:.1f}, {:.1f}, {:.1f}), ({:.0f}, {:.0f}, {:.0f})", car, tempCarPosition.x,
            tempCarPosition.y, tempCarPosition.z, tempCarRotation.x, tempCarRotation.y, tempCarRotation.z);
  StartRoutine(StartChangeCar(this));
}

Routine OnlineCarShopSystem::StartChangeCar(Ref<OnlineCarShopSystem> self) {
  OnlineCarSelectCustomProperties::SaveProperties();
  // Sends the properties at once, and the short wait gives them a head start on the new car, which
  // other clients dress from them.
  if (RelayClient::InRoom()) RelayClient::Client().FlushNow();
  co_await RealSeconds(0.1);
  Ref<SceneObject> car;
  co_await RespawnLocalCar(self->changeCarName, self->tempCarPosition, Euler(self->tempCarRotation), &car);
  // The driving buttons are refreshed a frame after the new car is made, not in the same one.
  co_await NextFrame();
  RefreshDrivingButtons(self->kvdMobileButton, self->ambulanceDoorSystem, self->cabrioController);
  // The buttons go back to the state of a car that isn't started, whatever the sold car was doing.
  if (self->startCarButton) self->startCarButton->SetActive(true);
  if (self->stopCarButton) self->stopCarButton->SetActive(false);
  // The respawn makes nothing outside a room, and then nobody is told about a change.
  if (car) {
    if (Ref<realtime::NetworkView> view = car->Get<realtime::NetworkView>()) {
      view->Call("ChangedMyCarViaVallet", realtime::CallTarget::All, {Database::Instance().Username(), view->Owner()});
    }
    Log::Info("[CARSHOPSYSTEM] now driving {}", self->changeCarName);
  }
}

// Writes the sale history to the log, one line per car, and changes nothing.
void OnlineCarShopSystem::Test() const {
  for (const auto& [car, sales] : Database::Instance().CarSaleHistory()) {
    Log::Info("{}  -  {}", car, Json(ToJson(sales)).Dump());
  }
}

// --- The screen -------------------------------------------------------------------------------------------------

void OnlineCarShopUISystem::CreateCarUI() {
  CanvasControl(true);
  WaitingPanel(true);
  StartRoutine(CreateCarUIDelay(this));
}

// All four are hidden together before a new choice, because ButtonPriceControl may show more than
// one of them.
void OnlineCarShopUISystem::HideNotices() {
  for (const Ref<SceneObject>& notice : {startCarText, eventCarText, packageCarText, notSellCarText}) {
    if (notice) notice->SetActive(false);
  }
}

// Opening and closing both reset the choice, so the screen never starts with a price or notice
// from the last visit. The empty name is also refused by CanBeSold if a sale is asked for without
// a new choice.
void OnlineCarShopUISystem::CanvasControl(bool state) {
  if (sellCarCanvas) sellCarCanvas->SetActive(state);
  if (kvdCanvas) kvdCanvas->SetActive(!state);
  if (multiplayerCanvas) multiplayerCanvas->SetActive(!state);
  if (carSellButtonPanel) carSellButtonPanel->SetActive(false);
  list.Mark(selectedButton, false);
  selectedCarName.clear();
  HideNotices();
}

void OnlineCarShopUISystem::WaitingPanel(bool state) { StartRoutine(WaitingPanelRoutine(this, state)); }

// Showing waits one frame and hiding half a second, so a hide asked for right after a show, as in
// a refused sale, still normally takes effect last.
Routine OnlineCarShopUISystem::WaitingPanelRoutine(Ref<OnlineCarShopUISystem> self, bool state) {
  if (state) {
    co_await NextFrame();
  } else {
    co_await RealSeconds(0.5);
  }
  if (self->waitingPanel) self->waitingPanel->SetActive(state);
}

Routine OnlineCarShopUISystem::CreateCarUIDelay(Ref<OnlineCarShopUISystem> self) {
  co_await RealSeconds(0.1);
  // The list is built once. Sold cars need no pass here, since RemoveCarInUI destroys their
  // entries when the sale completes.
  if (!self->isLoadedUI) {
    for (const std::string& car : Database::Instance().Cars()) {
      self->list.Add(car, [self](Ref<Button> button, std::string name) {
        if (self) self->CarSelectButton(std::move(button), name);
      });
      co_await NextFrame();
    }
    // Set after the whole list has been built over many frames, one car in each.
    self->isLoadedUI = true;
  }
  self->WaitingPanel(false);
}

void OnlineCarShopUISystem::CarSelectButton(Ref<Button> button, const std::string& carName) {
  // Hidden first, since ButtonPriceControl shows the panel only for a car that can be sold and
  // never hides it.
  if (carSellButtonPanel) carSellButtonPanel->SetActive(false);
  HideNotices();
  Log::Info("Araç seçildi. {}", carName);
  list.Mark(selectedButton, false);
  selectedButton = std::move(button);
  selectedCarName = carName;
  list.Mark(selectedButton, true);
  // Reads selectedCarName, so it must come after the new name is stored.
  ButtonPriceControl();
}

void OnlineCarShopUISystem::ButtonPriceControl() {
  if (OnlineCarShopSystem::CanBeSold(selectedCarName)) {
    // The same calculation runs again when the sale goes through, so an upgrade made in between
    // changes the amount paid.
    const OnlineCarShopCarInfo info = OnlineCarShopSystem::GetCarInfo(selectedCarName);
    if (priceText) {
      priceText->text = std::to_string(info.carSellPrice);
      priceText->color = info.isGold ? goldColor : cashColor;
    }
    if (goldIcon) goldIcon->SetActive(info.isGold);
    if (cashIcon) cashIcon->SetActive(!info.isGold);
    if (carSellButtonPanel) carSellButtonPanel->SetActive(true);
  }
  // The notices are worked out apart from the sell button, from the game's own lists.
  const bool starter = selectedCarName == OnlineCarShopSystem::kStarterCar;
  const bool event = Contains(GameConfigs::SellHWcars, selectedCarName) || Contains(GameConfigs::SellLcars, selectedCarName);
  const bool package = Contains(GameConfigs::InAppPackCars, selectedCarName);
  if (startCarText) startCarText->SetActive(starter);
  if (eventCarText) eventCarText->SetActive(event);
  if (packageCarText) packageCarText->SetActive(package);
  if (notSellCarText) {
    // The general notice is only for cars without a more specific reason: a car in both
    // NotSellCars and InAppPackCars shows the package text alone.
    notSellCarText->SetActive(!starter && !event && !package && Contains(GameConfigs::NotSellCars, selectedCarName));
  }
}

void OnlineCarShopUISystem::SellCar() {
  if (carShopSystem) carShopSystem->SellCar(selectedCarName, selectedButton);
}

// Runs when a sale has gone through, which may be well after the click that started it.
void OnlineCarShopUISystem::RemoveCarInUI(const Ref<Button>& button) {
  if (button) button->Object().Destroy();
  // The choice is dropped only if it is still the sold car's button, so a car picked in the
  // meantime keeps its price and sell button.
  if (button == selectedButton) {
    selectedButton = {};
    selectedCarName.clear();
    if (carSellButtonPanel) carSellButtonPanel->SetActive(false);
  }
}

// --- The zone ---------------------------------------------------------------------------------------------------

void OnlineCarShopTriggerControl::Open() {
  if (carShopUISystem) carShopUISystem->CreateCarUI();
}

}  // namespace zt
