#pragma once

namespace zt {

/// Lifetime totals of the currencies earned, which the profile keeps.
class TotalInfos {
 public:
  /// `gain` is the cash just earned; the balance has not changed yet when this runs.
  static void OnCashChange(int gain);
  static void OnGoldChange(int gain);
};

}  // namespace zt
