#pragma once

#include "engine/scene/component.h"

namespace zt {

class Text;

/// Lifetime totals of the currencies earned, which the profile keeps; as a component, it shows the lifetime cash.
class TotalInfos : public Component {
 public:
  Ref<Text> totalEarnedCashText;

  /// `gain` is the cash just earned; the balance has not changed yet when this runs.
  static void OnCashChange(int gain);
  static void OnGoldChange(int gain);

  void OnEnable() override;
};

}  // namespace zt
