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

  // The events: "NEW_INVITE_CODE" (the player's own code), "CONFIRM_INVITE" and "INVITE_STAT".
  Json Code(const PlayerRecord& player);
  Json Confirm(const PlayerRecord& player, const Json& request);
  Json Stat(const PlayerRecord& player);

  /// How many players entered this player's code.
  int64_t CompletedCount(const std::string& idNumber);
  /// Whether this player has entered a friend's code.
  bool Redeemed(const std::string& idNumber);
  void Forget(const std::string& idNumber);

 private:
  std::string CodeOf(const std::string& idNumber);

  SqlDatabase& db_;
};

}  // namespace zt::server
