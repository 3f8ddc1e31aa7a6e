#pragma once

#include <string>
#include <vector>

#include "engine/base/ordered_map.h"
#include "game/core/singleton.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

class SceneObject;

/// A player's state in the traffic-driving race table.
enum class OTDPlayerStatus : int {
  Player_Playing = 0,
  Player_Disconnect = 1,  ///< Passing: a leaver goes on to `Player_EXP`.
  Player_EXP = 2,         ///< Out: the experience reached 0.
  Player_TimeUp = 3,      ///< Never set.
  Player_Finished = 4,
};

/// A networked car of the race, as its owner announced it.
struct OTD_PlayerInfo {
  int playerID = 0;  ///< Actor number.
  std::string playerName;
  std::string playerIconName;
  bool isZtClub = false;
  int playerCarMaterial = 0;
  int playerViewId = -1;
  Ref<SceneObject> playerCar;
};

/// A player of the race table.
struct OTD_PlayerInGameInfo {
  int playerID = 0;
  std::string playerName;
  std::string playerIconName;
  bool isZtClub = false;
  OTDPlayerStatus playerStatus = OTDPlayerStatus::Player_Playing;
  bool isInGame = true;
  bool isFinishedGame = false;
  int exp = 50;
  int order = 0;  ///< Rank, 1 for the first.
};

/// Work record of the ranking.
struct ExpCal {
  int playerId = 0;
  int exp = 0;
};

/// The race's two tables: the cars that announced themselves, and the race table whose order every client builds
/// the same way, so that all clients rank alike. Every lookup answers a default for an actor number it does not hold.
class OTDPlayerManager : public SingletonBehaviour<OTDPlayerManager> {
 public:
  static constexpr int kStartExp = 50;

  OTD_PlayerInfo myOTDPlayerInfo;
  OrderedMap<int, OTD_PlayerInfo> otd_playerInfos;
  /// In the order of insertion, which the ranking's ties follow; records stay for the whole race.
  OrderedMap<int, OTD_PlayerInGameInfo> otd_PlayerInGameInfos;
  std::vector<realtime::Player> otd_RelayPlayers;  ///< The room's players as last read.
  std::vector<int> playerList;                     ///< The room's actor numbers, ascending.

  /// Adds a car's record when its actor number is new.
  void OTD_AddPlayerInfo(int pID, std::string pName, std::string pIconName, bool isGc, int carMat, int pViewID,
                         Ref<SceneObject> car);
  void OTD_RemovePlayerInfo(int id) { otd_playerInfos.erase(id); }
  bool OTD_GetFindPlayer(int id) const { return otd_playerInfos.contains(id); }
  std::string OTD_GetPlayerIconName(int id) const;
  bool OTD_GetZTClubStatusByID(int id) const;
  int OTD_GetPlayerViewIDbyID(int id) const;
  Ref<SceneObject> OTD_GetPlayerCarByID(int id) const;
  const OTD_PlayerInfo* OTD_GetOTDPlayerInfoByID(int id) const;

  /// Fills the race table from the room's players (actor numbers ascending, all at 50, ranked in that order),
  /// skipping players already in it.
  void InGame_AddAllPlayers();
  /// Adds a race record when its actor number is new.
  void InGame_AddPlayer(OTD_PlayerInGameInfo record);
  bool InGame_FindPlayer(int id) const { return otd_PlayerInGameInfos.contains(id); }
  OTD_PlayerInGameInfo* InGame_GetPlayerInfoByID(int id);
  int InGame_GetEXPPlayerByID(int id) const;
  int InGame_GetOrderPlayerByID(int id) const;
  OTDPlayerStatus InGame_GetStatusPlayerByID(int id) const;
  bool InGame_GetIsInGamePlayerByID(int id) const;
  bool InGame_GetIsFinishedPlayerByID(int id) const;
  std::string InGame_GetIconNamePlayerByID(int id) const;
  bool InGame_GetIsZTPlayerByID(int id) const;
  /// The last record, in table order, with this rank.
  OTD_PlayerInGameInfo* InGame_GetPlayerInGameByOrder(int order);
  void InGame_RemovePlayerByID(int id) { otd_PlayerInGameInfos.erase(id); }

  /// The room's players, read again from the room; empty outside one.
  const std::vector<realtime::Player>& GetRelay_PlayerList();
  void UpdateRelay_PlayerList();
  std::string GetRelay_PlayerNameByID(int id) const;
  const realtime::Player* GetRelay_PlayerInfoByID(int id) const;
  /// The profile icon a room player published, "0" when it published none.
  static std::string IconOf(const realtime::Player& player);

  /// Sets a player's experience (0 puts it out) and ranks the whole table again.
  void CalculatorForExp(int exp, int playerId);
  /// A leaver is out with 0.
  void PlayerDisconnectUpdate(int playerId);

  /// The exchange ranking: for every i and, within it, every j, the entries swap when the one at i has more
  /// experience than the one at j. It ends sorted from most to least and fixes one order of equal values, which
  /// every client shares.
  static void RankByExchange(std::vector<ExpCal>& cal);
};

}  // namespace zt
