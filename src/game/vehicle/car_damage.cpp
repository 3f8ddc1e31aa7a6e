/*
 * Shows the active player car's damage as a percentage, deals each increase out over named parts,
 * and separately counts how often each catalogue car is used. The readout polls the scene manager
 * every frame, but redraws and spreads damage only when the percentage has changed. The usage
 * counter works on the database alone.
 */
#include "game/vehicle/car_damage.h"

#include <fmt/format.h>

#include <numeric>

#include "engine/base/log.h"
#include "engine/base/ordered_map.h"
#include "engine/base/random.h"
#include "engine/base/ref.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"
#include "game/data/game_configs.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"

namespace zt {

void CarDamagePercentage::OnStart() {
  if (!myText) myText = Get<Text>();
  hasText = static_cast<bool>(myText);
  if (hasText) myText->text = "0%";
  vehicleSurvivalProbability = 100;
}

void CarDamagePercentage::OnUpdate() {
  Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
  if (registry && registry->activePlayerVehicle && maxDamage > 0) {
    // With maxDamage at 1000, a damage of 250 reads 25% and 1500 is capped at 100%.
    totalDamage = std::min(registry->activePlayerVehicle->totalDamage / maxDamage * 100, 100.0f);
  }
  if (!hasText || totalDamage == lastTotalDamage) return;
  // The parts must be dealt their share before lastTotalDamage moves on, because the share is the
  // difference of the two totals.
  CalculatePartsDamage();
  lastTotalDamage = totalDamage;
  myText->text = fmt::format("{:.0f}%", totalDamage);
}

void CarDamagePercentage::CalculatePartsDamage() {
  if (damageDetail.empty()) return;
  float rest = totalDamage - lastTotalDamage;
  std::vector<size_t> order(damageDetail.size());
  std::iota(order.begin(), order.end(), 0);
  Rng().Shuffle(order);
  for (size_t k = 0; k < order.size(); ++k) {
    DamageDetail& part = damageDetail[order[k]];
    rest = std::max(rest, 0.0f);
    // A rise of 10 over three parts may go 4, then 3 of the remaining 6, and the last part takes
    // the 3 left, so the shares add up to the rise.
    const float share = k + 1 == order.size() ? rest : Rng().Range(0.0f, rest);
    part.damage += share;
    part.health = std::max(100 - part.damage, 0.0f);
    if (part.textComponent) part.textComponent->text = fmt::format("{:.0f}", part.health);
    rest -= share;
  }
  vehicleSurvivalProbability = totalDamage / static_cast<float>(damageDetail.size());
  if (vehicleSurvivalProbabilityText) {
    vehicleSurvivalProbabilityText->text = fmt::format("{:.0f}", vehicleSurvivalProbability);
  }
}

void mostUsedCar::mostUsedCarCounterIncrement() {
  Log::Info("most used car script");
  Database& db = Database::Instance();
  const int index = GameConfigs::GetCarID(db.CurrentCar());
  // A car the catalogue does not list is not counted.
  if (index < 0 || static_cast<size_t>(index) >= GameConfigs::Cars.size()) return;
  const std::string& id = GameConfigs::Cars[index];
  OrderedMap<std::string, int> counts = db.MostUsedCar();
  if (auto found = counts.find(id); found != counts.end()) {
    found.value() += 1;
    Log::Info("contains {}", id);
  } else {
    counts[id] = 1;
    Log::Info("doesn't contain{}", id);
  }
  Log::Info("Updated most used car");
  // The counts are changed in a local map and handed back whole.
  db.SetMostUsedCar(counts);
}

}  // namespace zt
