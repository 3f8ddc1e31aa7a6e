#include "game/progression/dq_manager.h"

#include "engine/base/log.h"

namespace zt {

void DQManager::DailyQuestSubEventInvoke(std::string_view eventParamID, int count) {
  Log::Info("[DailyQuest] {} : {}", eventParamID, count);
  if (stepReported.ListenerCount() == 0) return;
  stepReported.Raise(std::string(eventParamID), count);
}

}  // namespace zt
