#pragma once

#include <string>

namespace zt {

/// Holds an end of a race that the game's own clock brings until the relay has answered after it. A game that slept,
/// or whose link went silent, through the end has not heard what the others did meanwhile, nor whether the relay
/// still holds it: the relay answers a game that it dropped no more, and the game's lost connection then takes it to
/// the menu as a leaver, while the players who stayed saw it leave. On a live link the wait is one round trip.
class ClockEndCheck {
 public:
  /// `mode` names the race in the log.
  explicit ClockEndCheck(std::string mode) : mode_(std::move(mode)) {}

  /// Whether the end may be decided now; the first call asks the relay. Always true for a race played alone, never
  /// once the room of a race played in one is lost.
  bool Holds();
  /// Notes whether the game is in a relay room, which a race played in one checks its end with.
  void Note();

 private:
  std::string mode_;
  bool playedInRoom_ = false;
  double asked_ = -1;  ///< When the relay was asked, on the steady clock; negative before.
};

}  // namespace zt
