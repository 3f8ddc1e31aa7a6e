#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "tests/online/online_session.h"

namespace zt {

/// How a journey starts the players' games and waits for them: on one `OnlineSession`'s server by default, or
/// however a test places its games (each in a network of its own, say). The role is a script of this folder.
struct JourneyPlayers {
  std::function<void(const std::string& name, const std::string& role, std::vector<std::string> arguments)> start;
  std::function<const OnlineSession::Outcome&(const std::string& name)> wait;
  /// For a failure's message.
  std::function<std::string()> describe;
};
/// The players of the session, as `OnlineSession::AddPlayer` starts them.
JourneyPlayers PlayersOf(OnlineSession& session);

/// What a game held after a mode, back in the menu, and the backend's copy of the profile then.
struct ModeTally {
  int64_t gold = 0, cash = 0, xp = 0;
  Json stored;  ///< The backend's answer to "GET_USER", with the profile under "game_data" as text.
  /// The profile's balance in the backend's copy; -1 when it has none.
  int64_t Stored(const char* key) const;
};
/// The tallies that the journey's `steps/tally.zs` printed, by mode.
std::map<std::string, ModeTally> TalliesOf(const OnlineSession::Outcome& outcome);

/// The modes of the journeys, in the order played.
inline const std::vector<std::string> kEveningOfTwo = {"city",    "quiz",    "ranked",  "royale",
                                                       "traffic", "parking", "friends", "clan"};
inline const std::vector<std::string> kEveningAlone = {"city", "quiz", "ranked", "royale", "traffic", "parking"};

/// Two players' evening, each one game process from start to end: the city (chat and a drag race), then the quiz
/// duel, the ranked race, the battle royale, the traffic race, the parking race, friends and a clan, the menu coming
/// back after each. Checks that each game ran through, that both saw each mode's one result, and that after each
/// mode each game holds what the backend holds.
void PlayEveningOfTwo(const JourneyPlayers& players);
/// One player's evening alone: the city, the quiz and the ranked race against the game's bot, the battle royale
/// started alone, and the traffic race's and the parking race's meetings, which he leaves when nobody comes.
void PlayEveningAlone(const JourneyPlayers& players);

}  // namespace zt
