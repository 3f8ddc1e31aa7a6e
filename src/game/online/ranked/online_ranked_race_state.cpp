/*
 * Turns race states into names and peer-sent numbers back into states, and reads from the stored
 * preferences which race mode is being played.
 */
#include "game/online/ranked/online_ranked_race_state.h"

#include <algorithm>
#include <cmath>

#include "game/data/orvane_prefs.h"
#include "platform/realtime/realtime_value.h"

namespace zt {

std::string_view StateName(OnlineRankedRacePlayerState state) {
  static constexpr std::string_view kNames[] = {"Default",    "Waiting", "Ready",  "Play",
                                                "Finish",     "Disconnect", "TimeOut"};
  const auto index = static_cast<size_t>(state);
  return index < std::size(kNames) ? kNames[index] : "Unknown";
}

std::optional<OnlineRankedRacePlayerState> StateOf(const realtime::Value& value) {
  const std::optional<double> number = value.Number();
  // Number() yields a double, so 2.0 becomes Ready while 2.5, -1 and 7 give nothing; NaN is
  // refused too, since it never equals its own floor.
  if (!number || *number != std::floor(*number) || *number < 0 || *number > 6) return std::nullopt;
  return static_cast<OnlineRankedRacePlayerState>(static_cast<int>(*number));
}

namespace ranked {

bool IsBotMode() { return OrvanePrefs::GetInt("RacingBotMode", 0) == 1; }

bool IsRankedMode() { return OrvanePrefs::GetString("currentMode", "offlineGameplay") == kMode; }

}  // namespace ranked

}  // namespace zt
