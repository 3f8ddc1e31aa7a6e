#pragma once

#include <string>
#include <string_view>

#include "engine/base/event.h"

namespace zt {

/// The daily quests' entry for player actions.
class DQManager {
 public:
  /// Heard by the quest manager and the game missions: a sub id ("DQSub_ID16") and a count, which may be 0 or less.
  static inline Event<const std::string&, int> stepReported;

  /// Reports one player action to the daily quests and game missions.
  static void DailyQuestSubEventInvoke(std::string_view eventParamID, int count);
};

}  // namespace zt
