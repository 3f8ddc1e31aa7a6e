#pragma once

#include <string>

namespace zt {

class JsonFields;

/// The saved progress of one active daily quest.
struct DailyQuestDBInfo {
  std::string dailyQuestSubID;  ///< The quest's sub id when it was first saved.
  int dailyQuestCurrentStep = 0;
  bool dailyQuestCompleted = false;  ///< The reward was claimed.

  void Fields(JsonFields& f);
};

}  // namespace zt
