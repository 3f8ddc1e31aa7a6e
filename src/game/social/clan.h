#pragma once

#include <string>
#include <vector>

namespace zt {

class JsonFields;

/// Clan ranks, as the wire and the clan mirror carry them; the mirror holds -1 for no clan.
namespace clan_rank {
inline constexpr int kNone = -1;
inline constexpr int kMember = 0;
inline constexpr int kCoLeader = 1;
inline constexpr int kLeader = 2;
}  // namespace clan_rank

/// One member or one applicant of a clan.
struct PlayerOfClan {
  std::string idnumber;  ///< The player's public id number.
  std::string username;
  std::string icon;  ///< Profile icon id.
  int xp = 0;        ///< Shown on the row.
  int rank = clan_rank::kMember;

  void Fields(JsonFields& f);
};

/// A clan as the backend sends it; what is missing keeps its default.
struct Clan {
  std::string clanId;
  std::string clanName;  ///< 1 to 20 characters.
  int icon = 0;          ///< Emblem number: the sprite's name in the clan emblem folder; 0 is none.
  std::vector<float> color;  ///< Emblem tint: red, green, blue in 0..1.
  int playerCount = 0;
  int maxplayerCount = 30;  ///< 30 at first, 40 or 50 after a boost.
  int weeklyXp = 0;         ///< What the members earned this week.
  int clanStatus = 0;       ///< Carried, never read.
  std::string clanDescription;
  std::string clanLocation = "International";  ///< A country of `Constants::CountryNames`.
  bool clanVisibility = true;  ///< Other players may open the clan's profile.
  bool clanHasPrivate = false;  ///< The visibility option has been bought.
  std::vector<PlayerOfClan> players;

  Clan() = default;
  Clan(std::string id, std::string name, int icon, int playerCount, int weeklyXp)
      : clanId(std::move(id)), clanName(std::move(name)), icon(icon), playerCount(playerCount), weeklyXp(weeklyXp) {}

  void Fields(JsonFields& f);
};

/// One line of the clan chat.
struct ClanMessage {
  std::string playerId;  ///< The sender's id number.
  std::string playerName;
  std::string message;
  std::string messageId;  ///< 32 lower-case hexadecimal digits.
  int rank = clan_rank::kMember;  ///< The sender's rank when he wrote it.

  void Fields(JsonFields& f);
};

}  // namespace zt
