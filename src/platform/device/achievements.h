#pragma once

#include <string>
#include <vector>

#include "engine/base/event.h"

namespace zt {

/// One achievement as the device's achievements service keeps it.
struct AchievementState {
  std::string id;
  float percent = 0;  ///< 0 to 100.
  bool unlocked = false;
};

struct AchievementDescription {
  std::string id;
  std::string title;
  std::string description;
};

/// The achievements service, kept locally in the preferences ("LocalAchievements"). Its page is a screen that the
/// content layer builds; this service only asks for it.
class Achievements {
 public:
  /// The achievements that exist, in their order; states and descriptions come back in this order.
  static void Define(std::vector<AchievementDescription> descriptions);
  static std::vector<AchievementState> LoadStates();
  static const std::vector<AchievementDescription>& LoadDescriptions();
  /// Progress never goes back; 100 unlocks. Unknown ids are refused (false).
  static bool Report(const std::string& id, float percent);
  /// Raised when the page should open.
  static inline Event<> pageRequested;
  static void ShowPage() { pageRequested.Raise(); }
};

}  // namespace zt
