/*
 * Pays reward packages into the player's profile and keeps the list of daily gifts they come from.
 * A package adds its cash, gold and particles to the balances and, when it names a car the player
 * lacks, adds that car with a fresh customization record. HediyeVerici fills its list from the
 * server's information or from built-in defaults, then grants an entry by index or at random. A
 * leaderboard notice is first converted to the same kind of package.
 */
#include "game/progression/hediye.h"

#include <algorithm>
#include <random>

#include "engine/base/json_fields.h"
#include "engine/base/log.h"
#include "game/core/json_utils.h"
#include "game/customization/car_property.h"
#include "game/data/database.h"
#include "game/data/external_database.h"
#include "game/data/player_manager.h"
#include "game/progression/cash_gold_slider.h"

namespace zt {

void Hediye::Give(bool /*useRate*/) const {
  if (CarId.empty()) {
    Log::Info("Hediye verildi  Money:{} Gold:{} Power: {} Grip:{} Brake:{} Nitro:{}", Money, Gold, Power, Grip, Brake,
              Nitro);
  } else {
    Log::Info("Hediye verildi  Money:{} Gold:{} Car:{}", Money, Gold, CarId);
  }
  Database& db = Database::Instance();
  // The amounts are added without a check of the package's type, so a mixed package needs no case
  // of its own and a zero leaves its balance unchanged.
  db.SetCash(db.Cash() + Money);
  db.SetGold(db.Gold() + Gold);
  db.SetCarPowerParticle(db.CarPowerParticle() + Power);
  db.SetCarGripParticle(db.CarGripParticle() + Grip);
  db.SetCarBrakeParticle(db.CarBrakeParticle() + Brake);
  db.SetCarNitroParticle(db.CarNitroParticle() + Nitro);
  const Database::Strings cars = db.Cars();
  Database::CarProperties records = db.CarCustomizationInfos();
  // The balances are already set at this point, so a car the player has doesn't hold back the rest
  // of the package.
  if (CarId.empty() || Database::CheckCar(CarId, cars, records)) return;
  db.AddCar(CarId);
  // A new car starts from its default customization record.
  CarProperty record;
  record.carName = CarId;
  records[CarId] = record;
  // The records were edited in a local copy, so they have to be written back before the save.
  db.SetCarCustomizationInfos(records);
  db.Save(true);
  // Adding the car raised `OwnedCarsChanged`, which refreshes the garage's lists.
}

void Hediye::Give(bool useRate, bool isAnim) const {
  // The switch is static and keeps this value after the call.
  CashGoldSlider::isAnim = isAnim;
  Give(useRate);
}

// A type other than these three gives a package of kind money with every amount at zero. A value
// that doesn't start with a number also counts as 0, because atoi reports no error.
Hediye Gift::ToHediye() const {
  Hediye gift;
  if (type == "Money") {
    gift.type = GiftTypee::money;
    gift.Money = std::atoi(value.c_str());
  } else if (type == "Gold") {
    gift.type = GiftTypee::gold;
    gift.Gold = std::atoi(value.c_str());
  } else if (type == "Car") {
    gift.type = GiftTypee::car;
    gift.CarId = value;
  }
  return gift;
}

bool HediyeVerici::IsParticle(GiftTypee type) {
  return std::ranges::find(ParticleGiftTypes, type) != ParticleGiftTypes.end();
}

void HediyeVerici::ControlGifts() {
  const ExternalDatabase::Infos infos = ExternalDatabase::Instance().infosFromServer();
  auto found = infos.find("daily_rewards_with_nitro");
  if (found == infos.end()) {
    // The defaults fill only an empty list, so entries loaded earlier stay when the server's
    // dictionary lacks the key.
    if (OlasiHediyeler.empty()) OlasiHediyeler = DefaultDailyGifts();
    return;
  }
  if (auto list = Utils::FromJson<std::vector<std::optional<Hediye>>>(found->second)) {
    OlasiHediyeler = std::move(*list);
  } else {
    // A list that can't be read leaves the current one in place, even an empty one.
    Log::Error("daily_rewards_with_nitro could not be read");
  }
}

void HediyeVerici::Ver(int index) {
  ControlGifts();
  if (OlasiHediyeler.empty()) {
    Log::Info("Verebilecek hiç hediyemiz yok.");
    return;
  }
  // Indexes start at 0, so 0 is the first day. An index out of range and an emptied entry are both
  // just logged.
  if (index >= 0 && index < static_cast<int>(OlasiHediyeler.size()) && OlasiHediyeler[index]) {
    OlasiHediyeler[index]->Give(false);
    if (Sadece1KereVer) OlasiHediyeler[index].reset();
  } else {
    Log::Info("{}. Hediye mevcut değil", index);
  }
  PlayerManager::SaveUserData();
}

void HediyeVerici::RastgeleVer() {
  if (OlasiHediyeler.empty()) {
    Log::Info("Verebilecek Hiç Hediyemiz Yok !!!");
    return;
  }
  // The draw is made among the filled positions, so emptied entries don't skew it: with entries 0
  // and 2 filled, each has a chance of one half.
  std::vector<size_t> filled;
  for (size_t i = 0; i < OlasiHediyeler.size(); ++i) {
    if (OlasiHediyeler[i]) filled.push_back(i);
  }
  if (filled.empty()) return;
  // The generator is static, so it is seeded once and successive draws continue one sequence.
  static std::mt19937 random{std::random_device{}()};
  const size_t picked = filled[std::uniform_int_distribution<size_t>(0, filled.size() - 1)(random)];
  OlasiHediyeler[picked]->Give(false);
  if (Sadece1KereVer) OlasiHediyeler[picked].reset();
}

std::vector<std::optional<Hediye>> HediyeVerici::DefaultDailyGifts() {
  std::vector<std::optional<Hediye>> days;
  auto add = [&](Hediye gift) { days.emplace_back(std::move(gift)); };
  for (int week = 0; week < 4; ++week) {
    // Amounts grow with the week: the first day pays 1000 cash in week one and 4000 in week four.
    const int scale = week + 1;
    add({.type = GiftTypee::money, .Money = 1000 * scale});
    add({.type = GiftTypee::power, .Power = 2 * scale});
    add({.type = GiftTypee::money, .Money = 2000 * scale});
    add({.type = GiftTypee::gold, .Gold = 5 * scale});
    add({.type = GiftTypee::grip, .Grip = 2 * scale});
    add({.type = GiftTypee::brake, .Brake = 2 * scale});
    // The second week ends with a car at index 13; the other weeks end with cash and gold, such as
    // 15000 and 30 in the third.
    if (week == 1) {
      add({.type = GiftTypee::car, .CarId = "i20"});
    } else {
      add({.type = GiftTypee::moneyAndGold, .Money = 5000 * scale, .Gold = 10 * scale});
    }
  }
  // Four weeks of seven days make 28 entries, and these two bring the list to thirty.
  add({.type = GiftTypee::nitro, .Nitro = 5});
  add({.type = GiftTypee::allFourParts, .Power = 5, .Grip = 5, .Brake = 5, .Nitro = 5});
  return days;
}

void GiveGold::Gold() {
  Database& db = Database::Instance();
  db.SetGold(db.Gold() + 1000);
}

void Hediye::Fields(JsonFields& f) {
  f("type", type);
  f("Money", Money);
  f("Gold", Gold);
  f("Power", Power);
  f("Grip", Grip);
  f("Brake", Brake);
  f("Nitro", Nitro);
  f("CarId", CarId);
}

void Gift::Fields(JsonFields& f) {
  f("type", type);
  f("value", value);
  f("ranking", ranking);
}

}  // namespace zt
