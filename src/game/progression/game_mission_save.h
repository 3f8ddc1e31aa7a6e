#pragma once

#include <string>

namespace zt {

class JsonFields;

/// The saved progress of one long-term game mission.
struct GameMissionSave {
  std::string missionKey;
  int missionCurrentValue = 0;  ///< Never above the mission's target once counted.
  bool missionIsCompleted = false;

  void Fields(JsonFields& f);
};

}  // namespace zt
