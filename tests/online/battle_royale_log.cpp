/*
 * Searches a player's log for the winner lines by regular expression.
 */
#include "tests/online/battle_royale_log.h"

#include <regex>

namespace zt {

std::string WinnerOf(const OnlineSession::Outcome& outcome) {
  const std::regex line(R"(\[OBR\] the winner is ([^\n]+))");
  std::string winner;
  for (auto it = std::sregex_iterator(outcome.log.begin(), outcome.log.end(), line); it != std::sregex_iterator();
       ++it) {
    // Overwrites earlier matches, so a log naming A, then B, yields B.
    winner = (*it)[1].str();
  }
  return winner;
}

}  // namespace zt
