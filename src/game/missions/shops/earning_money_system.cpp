/*
 * Turns owned shops into passive income: one timer component per shop adds a fixed amount each
 * period, and the player collects the sum as cash. The profile's stored map of shop id to amount
 * decides ownership; the timers are built from it at start and hold the live amounts, which are
 * written back on pause, on destruction and on purchase or collection. Loading a city scene starts
 * the timers and unloading it stops them. The backend's switch, parsed into a static map, suspends
 * income for the shops it names.
 */
#include "game/missions/shops/earning_money_system.h"

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/core/json_utils.h"
#include "game/data/database.h"
#include "game/data/external_database.h"
#include "game/garage/car_configs.h"
#include "game/missions/shops/earning_money_ui_manager.h"
#include "game/progression/dq_manager.h"

namespace zt {

namespace {

constexpr std::string_view kSwitch = "earning_money_system";

}  // namespace

// Built once on first use. The columns passed to `add` are id, purchase price and income per
// period, and both are in cash because the two gold flags are false. EarningMoneyShop3 costs
// 3000000 and earns 1250, so it pays for itself after 2400 periods, or 40 hours of game time at
// the default 60 seconds.
const OrderedMap<std::string, EarningMoneyInfo>& EarningMoneySystem::EarningMoneyInfoDictionary() {
  static const OrderedMap<std::string, EarningMoneyInfo> table = [] {
    OrderedMap<std::string, EarningMoneyInfo> shops;
    const auto add = [&](std::string id, int price, int income) {
      shops[id] = EarningMoneyInfo{id, price, false, income, 10000, false};
    };
    add("EarningMoneyShop1", 2000000, 750);
    add("EarningMoneyShop2", 1500000, 500);
    add("EarningMoneyShop3", 3000000, 1250);
    add("EarningMoneyShop4", 2500000, 1000);
    add("EarningMoneyShop5", 2500000, 1000);
    add("EarningMoneyShop6", 2500000, 1000);
    add("EarningMoneyShop7", 2500000, 1000);
    return shops;
  }();
  return table;
}

const std::vector<std::string> EarningMoneySystem::earningMoneySceneNameList = {"ocean_city_dusk",
                                                                                "BigCityMeshCombine"};

// --- The timer ---------------------------------------------------------------------------------------------------

void EarningMoneyTimer::LoadInfo(std::string shopID, int amount, int perPeriod, bool isGold) {
  earningMoneyShopID = std::move(shopID);
  earningMoneyAmount = amount;
  earnMoneyPerMin = perPeriod;
  earnMoneyIsGold = isGold;
}

// Discards whatever part of a period had already run: with a period of 60, a start at game time
// 100 puts the first income at 160.
void EarningMoneyTimer::StartEarningMoney() {
  startEarningMoneyTimer = true;
  nextActionTime = Clock::Time() + static_cast<float>(period);
}

void EarningMoneyTimer::UpdateTimer(bool startorStop) {
  // A timer that is already running keeps its `nextActionTime`, so repeated start calls don't push
  // its income back. Stopping drops the unfinished period, and the next start begins a full one.
  if (startorStop && !startEarningMoneyTimer) StartEarningMoney();
  if (!startorStop) startEarningMoneyTimer = false;
}

void EarningMoneyTimer::OnUpdate() {
  if (!startEarningMoneyTimer) return;
  time = Clock::Time();
  if (time < nextActionTime) return;
  // From the planned time, so that a long frame catches up one period per frame.
  nextActionTime += static_cast<float>(period);
  // Counts the period that has passed even when the call below adds no income.
  ++elapsedMin;
  UpdateEarningMoney();
}

// A shop out of service returns before the event, so listeners hear nothing from it. At the total
// cap the amount stays as it is but the event is still raised. Without a system instance the cap
// flag can't be read and the income is added.
void EarningMoneyTimer::UpdateEarningMoney() {
  if (EarningMoneySystem::IsErrorSpecStore(earningMoneyShopID)) return;
  const Ref<EarningMoneySystem> system = EarningMoneySystem::Instance();
  if (!system || !system->isMaxEarningMoney) earningMoneyAmount += earnMoneyPerMin;
  EarningMoneySystem::updateEarningMoneyAmount.Raise();
}

// --- The system --------------------------------------------------------------------------------------------------

void EarningMoneySystem::OnWake() {
  // A second instance destroys itself before it subscribes to the scene events. The other
  // lifecycle methods compare against `instance_` too, so the duplicate neither saves nor clears
  // the pointer to the surviving one.
  if (instance_ && instance_.Get() != this) {
    Object().Destroy();
    return;
  }
  instance_ = this;
  Scenes::loaded.Add(this, &EarningMoneySystem::SceneLoaded);
  Scenes::unloaded.Add(this, &EarningMoneySystem::SceneUnloaded);
  Object().Root().KeepAcrossScenes();
}

void EarningMoneySystem::OnStart() {
  if (instance_.Get() != this) return;
  // The timers must exist before the loop below, since starting only reaches those already in
  // `earningMoneyTimers`.
  LoadEarningMoney();
  // A city that is already standing (the service made inside it) counts at once.
  for (const Ref<Scene>& scene : Scenes::Loaded()) {
    if (scene && IsShopScene(scene->Name())) UpdateEarningMoney(true);
  }
}

void EarningMoneySystem::OnDestroy() {
  if (instance_.Get() != this) return;
  // Written while the timers still hold income earned since the last save.
  SaveEarningMoney();
  instance_ = nullptr;
}

// Acts only on going into the pause, as a suspended app may be ended without any further callback.
void EarningMoneySystem::OnApplicationPause(bool paused) {
  if (!paused || instance_.Get() != this) return;
  Log::Info("OnApplicationPause Save EarningMoneySystem");
  SaveEarningMoney();
}

bool EarningMoneySystem::IsShopScene(std::string_view sceneName) {
  return std::ranges::find(earningMoneySceneNameList, sceneName) != earningMoneySceneNameList.end();
}

void EarningMoneySystem::SceneLoaded(Scene& scene, LoadMode /*mode*/) {
  Log::Error("SceneLoaded {}", scene.Name());
  if (IsShopScene(scene.Name())) UpdateEarningMoney(true);
  // Reads the backend's switch again on each load of this scene, so a changed list takes effect
  // without a restart.
  if (scene.Name() == "0-ASIL MENU") EarningMoneySystemErrorInfo();
}

void EarningMoneySystem::SceneUnloaded(const std::string& name) {
  if (IsShopScene(name)) UpdateEarningMoney(false);
}

void EarningMoneySystem::LoadEarningMoney() {
  const OrderedMap<std::string, int> stored = Database::Instance().EarningMoneyInfo();
  // A profile loaded again (a cloud copy taken over the local one) may no longer hold a shop.
  std::erase_if(earningMoneyTimers, [&](const Ref<EarningMoneyTimer>& timer) {
    // Dropping empty references here lets the search below dereference each timer unchecked.
    if (!timer) return true;
    if (stored.contains(timer->earningMoneyShopID)) return false;
    Log::Warning("[EARNINGMONEY] {} is no longer owned; its timer goes", timer->earningMoneyShopID);
    timer->Destroy();
    return true;
  });
  for (const auto& [id, amount] : stored) {
    auto found = std::ranges::find_if(
        earningMoneyTimers, [&](const Ref<EarningMoneyTimer>& timer) { return timer->earningMoneyShopID == id; });
    if (found != earningMoneyTimers.end()) {
      (*found)->earningMoneyAmount = amount;
    } else if (EarningMoneyInfoDictionary().contains(id)) {
      AddNewTimer(id, amount);
    } else {
      Log::Error("[EARNINGMONEY] unknown shop {} in the profile", id);
    }
  }
  EarningMoneySystemErrorInfo();
}

// `id` must be in the price table; both callers here check that first. The new timer is stopped
// until `UpdateEarningMoney(true)` reaches it.
EarningMoneyTimer& EarningMoneySystem::AddNewTimer(const std::string& id, int amount) {
  const EarningMoneyInfo& shop = EarningMoneyInfoDictionary().at(id);
  EarningMoneyTimer& timer = Object().Add<EarningMoneyTimer>();
  timer.LoadInfo(id, amount, shop.earningMoneyPrice, shop.earningMoneyIsGold);
  earningMoneyTimers.push_back(Ref<EarningMoneyTimer>(&timer));
  return timer;
}

void EarningMoneySystem::SaveEarningMoney() {
  Database& db = Database::Instance();
  OrderedMap<std::string, int> stored = db.EarningMoneyInfo();
  for (const Ref<EarningMoneyTimer>& timer : earningMoneyTimers) {
    if (!timer) continue;
    // Only shops still in the stored map are written, so a leftover timer can't make the player an
    // owner again.
    if (stored.contains(timer->earningMoneyShopID)) stored[timer->earningMoneyShopID] = timer->earningMoneyAmount;
  }
  db.SetEarningMoneyInfo(stored);
  db.Save(true);
}

void EarningMoneySystem::UpdateEarningMoney(bool startorStop) {
  Log::Error("EarningMoneySystem UpdateEarningMoney()");
  for (const Ref<EarningMoneyTimer>& timer : earningMoneyTimers) {
    if (!timer) continue;
    Log::Error("ShopID {} amount {}", timer->earningMoneyShopID, timer->earningMoneyAmount);
    timer->UpdateTimer(startorStop);
  }
}

// Every refusal comes before the first change, so a failed purchase leaves balance, stored map and
// timers untouched. A balance equal to the price is enough and leaves 0.
void EarningMoneySystem::BuyShop(EarningMoneyNPCTriggerController& timerInfo) {
  const std::string id = timerInfo.shopID;
  Database& db = Database::Instance();
  OrderedMap<std::string, int> stored = db.EarningMoneyInfo();
  if (stored.contains(id)) {
    Log::Error("[EARNINGMONEY] already buyed");
    return;
  }
  const auto shop = EarningMoneyInfoDictionary().find(id);
  if (shop == EarningMoneyInfoDictionary().end()) {
    Log::Error("[EARNINGMONEY] no shop {}", id);
    return;
  }
  const EarningMoneyInfo& info = shop->second;
  const int balance = info.shopPriceIsGold ? db.Gold() : db.Cash();
  if (balance < info.shopPurchasePrice) {
    Log::Error("[EARNINGMONEY] not enough money for {}", id);
    if (const Ref<EarningMoneyUIManager> panels = EarningMoneyUIManager::Instance()) panels->NotEnoughMoneyPanel();
    return;
  }
  if (info.shopPriceIsGold) {
    db.SetGold(balance - info.shopPurchasePrice);
  } else {
    db.SetCash(balance - info.shopPurchasePrice);
  }
  // The entry itself marks ownership, whatever its amount; 0 means owned with nothing to collect.
  stored[id] = 0;
  db.SetEarningMoneyInfo(stored);
  AddNewTimer(id, 0);
  // Starts the new timer; those already running keep their current period.
  UpdateEarningMoney(true);
  db.Save(true);
  if (const Ref<EarningMoneyUIManager> panels = EarningMoneyUIManager::Instance()) panels->SuccessBuyShop(id);
  if (const Ref<EarningMoneySceneReferenceController> references = EarningMoneySceneReferenceController::Instance()) {
    references->ShopControl();
  }
  DQManager::DailyQuestSubEventInvoke("DQSub_ID38", 1);
}

void EarningMoneySystem::TakeAllEarningMoney() {
  int total = 0;
  for (const Ref<EarningMoneyTimer>& timer : earningMoneyTimers) {
    if (!timer) continue;
    // Must be read before `TakeEarningMoney`, which sets the amount to zero.
    total += timer->earningMoneyAmount;
    TakeEarningMoney(*timer);
    // Every period starts again from now.
    if (!timer->startEarningMoneyTimer) timer->StartEarningMoney();
  }
  if (total > maxEarningMoney) {
    Log::Error("Toplam gelir maksimum geliri aştı. Sorun var!!!!!");
    // The timers are already emptied here, so income above the cap is not paid: a total of 100000
    // pays 99000.
    total = maxEarningMoney;
  }
  Database& db = Database::Instance();
  db.SetCash(db.Cash() + total);
  db.Save(true);
  if (const Ref<EarningMoneyUIManager> panels = EarningMoneyUIManager::Instance()) panels->CloseEarningMoneyPanel();
  updateEarningMoneyAmount.Raise();
  DQManager::DailyQuestSubEventInvoke("DQSub_ID39", 1);
}

// Clears both the stored and the live amount, so that a later save can't restore collected income.
// It pays nothing itself and leaves the timer stopped; `TakeAllEarningMoney` does the crediting
// and restarting.
void EarningMoneySystem::TakeEarningMoney(EarningMoneyTimer& timer) {
  Database& db = Database::Instance();
  OrderedMap<std::string, int> stored = db.EarningMoneyInfo();
  stored[timer.earningMoneyShopID] = 0;
  db.SetEarningMoneyInfo(stored);
  timer.earningMoneyAmount = 0;
  timer.StopEarningMoneyTimer();
}

// The entry is JSON that maps a scene name to a list of shop ids. A missing entry or unreadable
// text leaves the previous map in force, while a readable empty map puts every shop back in
// service.
void EarningMoneySystem::EarningMoneySystemErrorInfo() {
  const ExternalDatabase::Infos infos = ExternalDatabase::Instance().infosFromServer();
  const auto entry = infos.find(std::string(kSwitch));
  if (entry == infos.end()) return;
  Log::Error("{}", entry->second);
  const std::optional<OrderedMap<std::string, std::vector<std::string>>> parsed =
      Utils::FromJson<OrderedMap<std::string, std::vector<std::string>>>(entry->second);
  if (!parsed) {
    Log::Error("[EARNINGMONEY] the switch does not read; the previous one stays");
    return;
  }
  earningMoneyErrorInfo = *parsed;
  earningMoneyErrorInfoInspector = *parsed;
  Log::Error("EarningMoneySystem Error Count {}", earningMoneyErrorInfo.size());
  for (const auto& [scene, ids] : earningMoneyErrorInfo) {
    Log::Error("Key {} values [ {} ]", scene, Join(ids, " , "));
  }
}

bool EarningMoneySystem::IsErrorStore(std::string_view sceneName, std::string_view storeID) {
  const auto scene = earningMoneyErrorInfo.find(std::string(sceneName));
  return scene != earningMoneyErrorInfo.end() && std::ranges::find(scene->second, storeID) != scene->second.end();
}

// Ignores the scene: a shop listed under any one of them earns nothing anywhere, whereas
// `IsErrorStore` looks only at the scene it is given.
bool EarningMoneySystem::IsErrorSpecStore(std::string_view storeID) {
  return std::ranges::any_of(earningMoneyErrorInfo, [&](const auto& scene) {
    return std::ranges::find(scene.second, storeID) != scene.second.end();
  });
}

int EarningMoneySystem::TotalAmount() const {
  int total = 0;
  for (const Ref<EarningMoneyTimer>& timer : earningMoneyTimers) {
    if (timer) total += timer->earningMoneyAmount;
  }
  return total;
}

// The comparison is strict: a total of exactly 99000 is not yet over the cap, 99001 is. It only
// reports and leaves `isMaxEarningMoney`, the flag the timers obey, unchanged.
bool EarningMoneySystem::IsMaxEarningMoney() const { return TotalAmount() > maxEarningMoney; }

// Copies the stored amounts, which don't include income the timers have added since the last save.
void EarningMoneySystem::DBUpdate() { earningMoneyDBInfo = Database::Instance().EarningMoneyInfo(); }

// Rebuilds both lists from nothing, skipping empty references and cars without a marker. The map
// is keyed by object name, so of two cars with the same name the later one's type stays, while
// `hwlunarCars` can hold that name twice.
void EarningMoneySystem::GetSpecialCarInfo() {
  specialCarInfo.clear();
  hwlunarCars.clear();
  for (const Ref<SceneObject>& car : cars) {
    const Ref<CarIsSpecial> marker = car ? car->Get<CarIsSpecial>() : Ref<CarIsSpecial>();
    if (!marker) continue;
    specialCarInfo[car->Name()] = std::string(SpecialCarTypeName(marker->CarType));
    if (marker->CarType == SpecialCarType::Halloween || marker->CarType == SpecialCarType::LunarPack) {
      hwlunarCars.push_back(car->Name());
    }
  }
}

}  // namespace zt
