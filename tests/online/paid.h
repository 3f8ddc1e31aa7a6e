#pragma once

// What a result paid, where a test of several processes reads it: in the backend's store and on the screen.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace zt {

class OnlineSession;

/// What the backend's store holds of one player once the session has finished: the experience that the backend
/// itself counted from results, and the cash and gold of the profile that the game last uploaded (the backend's grants
/// included). A player that the store does not know holds -1 of each.
struct StoredBalances {
  int64_t xp = -1;
  int64_t cash = -1;
  int64_t gold = -1;

  bool operator==(const StoredBalances&) const = default;
};

StoredBalances StoredBalancesOf(const OnlineSession& session, const std::string& username);
std::string Describe(const StoredBalances& balances);
void PrintTo(const StoredBalances& balances, std::ostream* out);

/// The texts on the screen that the script's last `dump` after the printed line `marker` shows, as the script saw
/// them: what a result screen showed of a payment.
std::vector<std::string> DumpedTexts(const std::string& output, const std::string& marker);

/// A new profile's balances, on the server as on the device.
inline constexpr StoredBalances kNewProfile{0, 2000, 50};

}  // namespace zt
