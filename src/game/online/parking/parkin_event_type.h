#pragma once

#include <cstdint>

namespace zt {

/// The parking race's own event codes. The names 1, 2, 5 and 11 are also the car's remote calls, which travel as
/// calls; the race raises 3, 4 and 6 to 9 as events. 10 is not used.
enum class ParkinEventType : uint8_t {
  SyncBusStops = 1,
  SyncNameIcon = 2,
  SyncLifeCount = 3,
  FinishGame = 4,
  StartTimer = 5,
  ResetGame = 6,
  ResetGameRequest = 7,
  CancelGameRequest = 8,
  ForceRestart = 9,
  CarMaterial = 10,
  ConnectScene = 11,
};

/// The master's summons of the other player into the race, raised when the master's race scene stands.
inline constexpr uint8_t kParkStartGame = 20;

/// The race's result from the local player's side, as `ParkRaceResultScreen::isWin` holds it.
namespace park_result {
inline constexpr int kLost = 0;
inline constexpr int kDraw = 1;
inline constexpr int kWin = 2;
}  // namespace park_result

}  // namespace zt
