#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

namespace realtime {
struct Value;
}

/// The state of one racer of the ranked race. The values travel in the race's raised events and are stored in the
/// race registry.
enum class OnlineRankedRacePlayerState : int32_t {
  Default = 0,     ///< A registry record just made.
  Waiting = 1,     ///< Both cars are known; the intro may start.
  Ready = 2,       ///< The intro is over; the race may start.
  Play = 3,        ///< The race runs.
  Finish = 4,      ///< The racer crossed the finish.
  Disconnect = 5,  ///< The racer left the room.
  TimeOut = 6,     ///< The racer's race time ran out.
};
std::string_view StateName(OnlineRankedRacePlayerState state);
/// A state as a peer sent it: an integer from 0 to 6, or nothing.
std::optional<OnlineRankedRacePlayerState> StateOf(const realtime::Value& value);

/// The raised-event codes of the ranked race; all reliable, none kept in the room.
enum class OnlineRankedRaceEvent : uint8_t {
  ReadyMaster = 0,   ///< Master to the other: [master's name, state].
  Start = 1,         ///< Master to all: [state]; Waiting starts the intro, Ready the race.
  RequestOther = 2,  ///< Reserved; never raised and ignored.
  ReadyOther = 3,    ///< The other to the master: [own name, state].
  FinishRace = 4,    ///< Each racer about himself to all: [own name, Finish or TimeOut, a finish's seconds].
  GuidID = 5,        ///< Master to the other: [match id].
};

namespace ranked {

/// The realtime world of the ranked race, which the matching connects to when no connection is open.
inline constexpr const char* kVersion = "v0.0.4";
/// The mode preference of a ranked race, against a player or the bot.
inline constexpr const char* kMode = "RankedRacing";
/// Stands for the bot wherever the backend expects the opponent's id number.
inline constexpr const char* kBotSentinel = "WPJD_HTDHDYJM_XTSHJIYUY_NR_ALKJ_JRZ_QOATR_BSFUSBOP";
/// The two maps that the room's opener draws from.
inline constexpr const char* kDrawnMaps[] = {"CountryCity", "festival_night"};

/// The preference "RacingBotMode": 0 a race against a player, 1 the bot race.
bool IsBotMode();
/// Whether the current mode is the ranked race.
bool IsRankedMode();

}  // namespace ranked

}  // namespace zt
