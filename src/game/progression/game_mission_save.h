#pragma once

#include <string>

#include "engine/base/json_fields.h"

namespace zt {

/// The saved progress of one long-term game mission.
struct GameMissionSave {
  std::string missionKey;
  int missionCurrentValue = 0;  ///< Never above the mission's target once counted.
  bool missionIsCompleted = false;

  void Fields(JsonFields& f) {
    f("missionKey", missionKey);
    f("missionCurrentValue", missionCurrentValue);
    f("missionIsCompleted", missionIsCompleted);
  }
};

}  // namespace zt
