#pragma once

#include <string>

#include "engine/base/ordered_map.h"

namespace zt {

/// One quest's definition, and the live progress copy inside an active quest.
struct DailyQuestSubInfo {
  std::string dailyQuestSubID;
  int dailyQuestCurrentStep = 0;
  int dailyQuestMaxStep = 1;
  bool dailyQuestCompleted = false;
  std::string dailyQuestInfo;  ///< The row's text, also the key the language table translates.
  std::string dailyQuestStepInfo;
};

struct DailyQuestBaseInfoClass {
  std::string _dailyQuestID;
  DailyQuestSubInfo _dailyQuestSubIDSubInfos;
};

/// What claiming a quest pays.
struct DailyQuestPriceInfo {
  int dailyQuestPrice = 0;
  bool dailyQuestIsGold = false;
  int dailyQuestReputationPoint = 0;
};

class DQMainInfo {
 public:
  /// Quest id ("DQ_ID1".."DQ_ID62") -> reward.
  static const OrderedMap<std::string, DailyQuestPriceInfo>& DailyQuestPriceInfos();
};

/// The quest definitions the manager draws from, in the order it draws by index.
class DQScriptableObject {
 public:
  OrderedMap<std::string, DailyQuestBaseInfoClass> DailyQuestBaseInfosDict;

  /// The game's quests: only actions the game can report today.
  static DQScriptableObject& Shared();
};

}  // namespace zt
