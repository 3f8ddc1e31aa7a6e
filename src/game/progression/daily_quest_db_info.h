#pragma once

#include <string>

#include "engine/base/json_fields.h"

namespace zt {

/// The saved progress of one active daily quest.
struct DailyQuestDBInfo {
  std::string dailyQuestSubID;  ///< The quest's sub id when it was first saved.
  int dailyQuestCurrentStep = 0;
  bool dailyQuestCompleted = false;  ///< The reward was claimed.

  void Fields(JsonFields& f) {
    f("dailyQuestSubID", dailyQuestSubID);
    f("dailyQuestCurrentStep", dailyQuestCurrentStep);
    f("dailyQuestCompleted", dailyQuestCompleted);
  }
};

}  // namespace zt
