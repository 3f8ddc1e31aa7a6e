#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/json.h"

namespace zt::server {

class PlayerStore;
class SqlDatabase;
struct PlayerRecord;

/// Invite codes: each player's own code, issued once, and the codes that new players entered. A player enters one
/// code in his life, never his own; each entry counts once for the code's owner, whose reward tiers follow the count.
class InviteService {
 public:
  static constexpr int kCodeLength = 8;

  explicit InviteService(PlayerStore& store);

  static bool Handles(std::string_view event);
  Json Answer(const PlayerRecord& player, const std::string& event, const Json& request);

  /// How many players entered this player's code.
  int64_t CompletedCount(const std::string& idNumber);
  /// Whether this player has entered a friend's code.
  bool Redeemed(const std::string& idNumber);
  void Forget(const std::string& idNumber);

 private:
  std::string CodeOf(const std::string& idNumber);
  Json Confirm(const PlayerRecord& player, const Json& request);

  SqlDatabase& db_;
};

}  // namespace zt::server
