/*
 * Gives tests two views of a player: the balances that the server's store holds, and the texts
 * that a script's printed dump shows.
 */
#include "tests/online/paid.h"

#include <fmt/format.h>

#include <optional>
#include <ostream>

#include "engine/base/json.h"
#include "server/backend/player_store.h"
#include "tests/online/online_session.h"

namespace zt {

StoredBalances StoredBalancesOf(const OnlineSession& session, const std::string& username) {
  server::PlayerStore store(session.ServerFolder() + "/server.sqlite");
  for (const std::string& id : store.OrvaneIds()) {
    const std::optional<server::PlayerRecord> player = store.Find(id);
    if (!player || player->username != username) continue;
    // Cash and gold come from the game's profile, but experience comes from the record's state.
    const std::optional<Json> profile = Json::TryParse(player->gameData);
    const auto number = [&](const char* key) -> int64_t {
      // A profile that cannot be parsed, or a value that is not an integer, counts as 0.
      return profile && (*profile)[key].IsInteger() ? (*profile)[key].AsInt64() : 0;
    };
    const int64_t counted = player->state["xp"].IsInteger() ? player->state["xp"].AsInt64() : 0;
    return {counted, number("Cash"), number("Gold")};
  }
  return {};
}

std::string Describe(const StoredBalances& balances) {
  return fmt::format("{} experience, {} cash, {} gold", balances.xp, balances.cash, balances.gold);
}

std::vector<std::string> DumpedTexts(const std::string& output, const std::string& marker) {
  std::vector<std::string> texts;
  // Searching from the end picks the latest dump when a marker was printed more than once.
  size_t at = output.rfind(marker + "\n");
  if (at == std::string::npos) return texts;
  at = output.find("visible texts:\n", at);
  if (at == std::string::npos) return texts;
  // Each text is a line `  "TEXT"  /path`, up to the controls.
  for (at = output.find('\n', at) + 1; at < output.size() && output.compare(at, 3, "  \"") == 0;) {
    const size_t end = output.find("\"  /", at + 3);
    const size_t line = output.find('\n', at);
    // The closing quote was found on a later line, so this line is no text entry and the list
    // ends.
    if (end == std::string::npos || end > line) break;
    // From `  "Buy"  /shop`, the three opening characters are skipped and "Buy" is kept.
    texts.push_back(output.substr(at + 3, end - at - 3));
    at = line + 1;
  }
  return texts;
}

void PrintTo(const StoredBalances& balances, std::ostream* out) { *out << Describe(balances); }

}  // namespace zt
