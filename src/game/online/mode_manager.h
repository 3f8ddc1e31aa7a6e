#pragma once

#include <cstdint>

#include "engine/scene/component.h"

namespace zt {

/// The game mode of the scene that runs now. The rules behave differently in the tutorial.
enum class ModeType : int32_t {
  OfflineFree = 0,
  Online = 1,
  Offline = 2,
  ParkingRace = 3,
  Tutorial = 4,
  OnlineTrafficDriving = 5,
};

/// Sets the current mode while its scene lives.
class ModeManager : public Component {
 public:
  ModeType mode = ModeType::OfflineFree;

  static inline ModeType type = ModeType::OfflineFree;
  static bool IsTutorial() { return type == ModeType::Tutorial; }

 protected:
  void OnWake() override { type = mode; }
  void OnDestroy() override {
    if (type == mode) type = ModeType::OfflineFree;
  }
  // TODO(online): the online modes set their own type when their scenes load.
};

}  // namespace zt
