/*
 * Lists the quest's fields under their JSON keys, which must stay unchanged to match saved
 * progress.
 */
#include "game/progression/daily_quest_db_info.h"

#include "engine/base/json_fields.h"

namespace zt {

void DailyQuestDBInfo::Fields(JsonFields& f) {
  f("dailyQuestSubID", dailyQuestSubID);
  f("dailyQuestCurrentStep", dailyQuestCurrentStep);
  f("dailyQuestCompleted", dailyQuestCompleted);
}

}  // namespace zt
