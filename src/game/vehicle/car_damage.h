#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace zt {

class Text;

/// One named part of the damage readout.
struct DamageDetail {
  std::string name;
  float damage = 0;  ///< Percent taken.
  float health = 100;
  Ref<Text> textComponent;
};

/// The damage readout of the player's car: its total damage as a percentage, spread at random over named parts.
class CarDamagePercentage : public Component {
 public:
  std::vector<DamageDetail> damageDetail;
  float maxDamage = 1000;  ///< The car's total damage that reads 100%.
  float vehicleSurvivalProbability = 100;
  Ref<Text> vehicleSurvivalProbabilityText;
  Ref<Text> myText;
  bool hasText = false;
  float lastTotalDamage = 0;

  float TotalDamage() const { return totalDamage; }
  /// Spreads the damage since the last call over the parts, in a random order; the last part takes the rest.
  void CalculatePartsDamage();

 protected:
  void OnStart() override;

 private:
  void OnUpdate() override;
  float totalDamage = 0;
};

/// Counts how often the player drives each car; profiles show the most used ones.
struct mostUsedCar {
  static void mostUsedCarCounterIncrement();
};

}  // namespace zt
