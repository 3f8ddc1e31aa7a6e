#pragma once

namespace zt {

/// The top bar's switch for its cash and gold counters: while on, they run to each new balance; while off, they
/// keep what they show until it is turned on again.
class CashGoldSlider {
 public:
  static inline bool isAnim = true;
};

}  // namespace zt
