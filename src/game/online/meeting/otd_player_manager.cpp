/*
 * Keeps two tables by actor number: otd_playerInfos with each player's car and looks, and
 * otd_PlayerInGameInfos with score, rank and state in the race. The first is filled one player at
 * a time by OTD_AddPlayerInfo, the second in one go from the room's player list by
 * InGame_AddAllPlayers. After that, scores and departures go through CalculatorForExp, which ranks
 * the whole table anew. The getters answer with a fallback for an unknown number, so a caller that
 * must tell the two apart has to ask for the record first.
 */
#include "game/online/meeting/otd_player_manager.h"

#include <algorithm>

#include "engine/base/log.h"
#include "game/online/net/relay_client.h"
#include "game/online/net/room_properties.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

void OTDPlayerManager::OTD_AddPlayerInfo(int pID, std::string pName, std::string pIconName, bool isGc, int carMat,
                                         int pViewID, Ref<SceneObject> car) {
  // The first entry for an actor number stays; a second call with other data, even another car,
  // changes nothing.
  if (!otd_playerInfos.contains(pID)) {
    otd_playerInfos[pID] = OTD_PlayerInfo{.playerID = pID,
                                          .playerName = std::move(pName),
                                          .playerIconName = std::move(pIconName),
                                          .isZtClub = isGc,
                                          .playerCarMaterial = carMat,
                                          .playerViewId = pViewID,
                                          .playerCar = car};
  }
  if (RelayClient::InRoom()) {
    // Runs after each call, whichever player was added, so the own entry is picked up as soon as
    // the table and the room both know it.
    if (const auto own = otd_playerInfos.find(RelayClient::Client().ActorNumber()); own != otd_playerInfos.end()) {
      myOTDPlayerInfo = own->second;
    }
  }
}

namespace {

/// A field of a table's record, or the fallback for an actor number the table does not hold.
template <typename Record, typename Field, typename Fallback>
Field FieldOf(const OrderedMap<int, Record>& table, int id, Field Record::*field, Fallback fallback) {
  // The field is returned by value, so changing the result does not change the table. The fallback
  // is converted to the field's type, which lets "failed" stand in for a std::string.
  const auto found = table.find(id);
  return found == table.end() ? Field(fallback) : found->second.*field;
}

}  // namespace

std::string OTDPlayerManager::OTD_GetPlayerIconName(int id) const {
  return FieldOf(otd_playerInfos, id, &OTD_PlayerInfo::playerIconName, "failed");
}

bool OTDPlayerManager::OTD_GetZTClubStatusByID(int id) const {
  return FieldOf(otd_playerInfos, id, &OTD_PlayerInfo::isZtClub, false);
}

int OTDPlayerManager::OTD_GetPlayerViewIDbyID(int id) const {
  return FieldOf(otd_playerInfos, id, &OTD_PlayerInfo::playerViewId, -1);
}

Ref<SceneObject> OTDPlayerManager::OTD_GetPlayerCarByID(int id) const {
  return FieldOf(otd_playerInfos, id, &OTD_PlayerInfo::playerCar, Ref<SceneObject>());
}

const OTD_PlayerInfo* OTDPlayerManager::OTD_GetOTDPlayerInfoByID(int id) const {
  // The pointer leads into the table itself and must not be kept longer than its record; null
  // means that the number is unknown.
  const auto found = otd_playerInfos.find(id);
  return found == otd_playerInfos.end() ? nullptr : &found->second;
}

std::string OTDPlayerManager::IconOf(const realtime::Player& player) {
  const realtime::Value* value = room_properties::Find(player.properties, player_keys::IconName);
  // A property that is absent or is not a string gives "0", so the caller gets text in either
  // case.
  return value && value->Is<std::string>() ? value->As<std::string>() : std::string("0");
}

void OTDPlayerManager::InGame_AddAllPlayers() {
  playerList.clear();
  // A reference to otd_RelayPlayers, not a copy. Calling GetRelay_PlayerList again inside the loop
  // below would clear the list being read.
  const std::vector<realtime::Player>& room = GetRelay_PlayerList();
  for (const realtime::Player& player : room) playerList.push_back(player.actor);
  // Sorting by actor number makes the first ranks independent of the order in which the room lists
  // its players: 7, 2 and 5 become 2, 5 and 7 with ranks 1, 2 and 3.
  std::sort(playerList.begin(), playerList.end());
  for (size_t k = 0; k < playerList.size(); ++k) {
    // Finds an entry each time, because the numbers were taken from this same list; the result is
    // used without a test for that reason.
    const auto player = std::ranges::find(room, playerList[k], &realtime::Player::actor);
    // A player who already has a record keeps its score and rank.
    if (InGame_FindPlayer(player->actor)) continue;
    const std::string icon = IconOf(*player);
    InGame_AddPlayer({.playerID = player->actor,
                      .playerName = player->nickname,
                      .playerIconName = icon,
                      .exp = kStartExp,
                      .order = static_cast<int>(k) + 1});
    Log::Info("***** {}{}", player->nickname, icon);
  }
}

void OTDPlayerManager::InGame_AddPlayer(OTD_PlayerInGameInfo record) {
  // Adding twice must not reset a running score, so an existing record wins over the new one.
  if (InGame_FindPlayer(record.playerID)) return;
  const int id = record.playerID;
  otd_PlayerInGameInfos[id] = std::move(record);
}

// The record can be changed through this pointer, and a changed score does not move the ranks by
// itself; CalculatorForExp does both.
OTD_PlayerInGameInfo* OTDPlayerManager::InGame_GetPlayerInfoByID(int id) {
  auto found = otd_PlayerInGameInfos.find(id);
  return found == otd_PlayerInGameInfos.end() ? nullptr : &found.value();
}

int OTDPlayerManager::InGame_GetEXPPlayerByID(int id) const {
  return FieldOf(otd_PlayerInGameInfos, id, &OTD_PlayerInGameInfo::exp, -1);
}

int OTDPlayerManager::InGame_GetOrderPlayerByID(int id) const {
  return FieldOf(otd_PlayerInGameInfos, id, &OTD_PlayerInGameInfo::order, -1);
}

OTDPlayerStatus OTDPlayerManager::InGame_GetStatusPlayerByID(int id) const {
  // An unknown player counts as playing here but as not in the game in
  // InGame_GetIsInGamePlayerByID, so the status alone does not prove that somebody takes part.
  return FieldOf(otd_PlayerInGameInfos, id, &OTD_PlayerInGameInfo::playerStatus, OTDPlayerStatus::Player_Playing);
}

bool OTDPlayerManager::InGame_GetIsInGamePlayerByID(int id) const {
  return FieldOf(otd_PlayerInGameInfos, id, &OTD_PlayerInGameInfo::isInGame, false);
}

bool OTDPlayerManager::InGame_GetIsFinishedPlayerByID(int id) const {
  return FieldOf(otd_PlayerInGameInfos, id, &OTD_PlayerInGameInfo::isFinishedGame, false);
}

std::string OTDPlayerManager::InGame_GetIconNamePlayerByID(int id) const {
  return FieldOf(otd_PlayerInGameInfos, id, &OTD_PlayerInGameInfo::playerIconName, "1");
}

bool OTDPlayerManager::InGame_GetIsZTPlayerByID(int id) const {
  return FieldOf(otd_PlayerInGameInfos, id, &OTD_PlayerInGameInfo::isZtClub, false);
}

// Searches the whole table, since it is keyed by actor number and not by rank. If two records
// share a rank the later one in the table is returned, and null if none has it.
OTD_PlayerInGameInfo* OTDPlayerManager::InGame_GetPlayerInGameByOrder(int order) {
  OTD_PlayerInGameInfo* last = nullptr;
  for (auto it = otd_PlayerInGameInfos.begin(); it != otd_PlayerInGameInfos.end(); ++it) {
    if (it->second.order == order) last = &it.value();
  }
  return last;
}

void OTDPlayerManager::UpdateRelay_PlayerList() {
  // Cleared first, so that outside a room the list is empty and does not keep the players of the
  // last one.
  otd_RelayPlayers.clear();
  if (RelayClient::InRoom()) otd_RelayPlayers = RelayClient::Client().Players();
}

const std::vector<realtime::Player>& OTDPlayerManager::GetRelay_PlayerList() {
  UpdateRelay_PlayerList();
  return otd_RelayPlayers;
}

const realtime::Player* OTDPlayerManager::GetRelay_PlayerInfoByID(int id) const {
  // Asks the client directly and not otd_RelayPlayers, which is only as fresh as its last update.
  return RelayClient::InRoom() ? RelayClient::Client().FindPlayer(id) : nullptr;
}

std::string OTDPlayerManager::GetRelay_PlayerNameByID(int id) const {
  const realtime::Player* player = GetRelay_PlayerInfoByID(id);
  return player ? player->nickname : std::string("failed");
}

// Sorts from the highest score down, although the inner loop starts at 0 each time. The first pass
// brings the lowest score to the front, and each later pass puts one more entry in its place among
// those before it: 100, 80, 120 becomes 80, 100, 120, then 100, 80, 120, then 120, 100, 80. Equal
// scores may change places: a 100, b 100, c 80 ends as b, a, c. Another sort could rank ties
// differently, so clients must share this one to agree.
void OTDPlayerManager::RankByExchange(std::vector<ExpCal>& cal) {
  for (size_t i = 0; i < cal.size(); ++i) {
    for (size_t j = 0; j < cal.size(); ++j) {
      if (cal[i].exp > cal[j].exp) std::swap(cal[i], cal[j]);
    }
  }
}

void OTDPlayerManager::CalculatorForExp(int exp, int playerId) {
  if (OTD_PlayerInGameInfo* record = InGame_GetPlayerInfoByID(playerId)) {
    record->exp = exp;
    // A score of 0 puts the player out. No later score sets isInGame again, and ExpChange refuses
    // further scores for such a record.
    if (exp == 0) {
      record->isInGame = false;
      record->playerStatus = OTDPlayerStatus::Player_EXP;
    }
  }
  // The ranking starts from the table's own order each time, not from the previous ranks. Players
  // who are out stay in it, so the ranks always run from 1 to the number of records.
  std::vector<ExpCal> cal;
  for (const auto& [id, record] : otd_PlayerInGameInfos) cal.push_back({id, record.exp});
  RankByExchange(cal);
  for (size_t k = 0; k < cal.size(); ++k) {
    // The keys were read from this table a moment ago, so at() finds each of them.
    otd_PlayerInGameInfos.at(cal[k].playerId).order = static_cast<int>(k) + 1;
    Log::Info("EXP : Key : {} ** Order :  {}", cal[k].playerId, k + 1);
  }
}

void OTDPlayerManager::PlayerDisconnectUpdate(int playerId) {
  if (OTD_PlayerInGameInfo* record = InGame_GetPlayerInfoByID(playerId)) {
    record->isInGame = false;
    record->playerStatus = OTDPlayerStatus::Player_Disconnect;
  }
  // The score of 0 ranks the leaver below all who still have points, and the others move up at
  // once.
  CalculatorForExp(0, playerId);
}

}  // namespace zt
