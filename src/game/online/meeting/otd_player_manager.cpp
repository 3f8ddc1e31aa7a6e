#include "game/online/meeting/otd_player_manager.h"

#include <algorithm>

#include "engine/base/log.h"
#include "game/online/net/relay_client.h"
#include "game/online/net/room_properties.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

void OTDPlayerManager::OTD_AddPlayerInfo(int pID, std::string pName, std::string pIconName, bool isGc, int carMat,
                                         int pViewID, Ref<SceneObject> car) {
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
    if (const auto own = otd_playerInfos.find(RelayClient::Client().ActorNumber()); own != otd_playerInfos.end()) {
      myOTDPlayerInfo = own->second;
    }
  }
}

std::string OTDPlayerManager::OTD_GetPlayerIconName(int id) const {
  const auto found = otd_playerInfos.find(id);
  return found == otd_playerInfos.end() ? "failed" : found->second.playerIconName;
}

int OTDPlayerManager::OTD_GetPlayerViewIDbyID(int id) const {
  const auto found = otd_playerInfos.find(id);
  return found == otd_playerInfos.end() ? -1 : found->second.playerViewId;
}

Ref<SceneObject> OTDPlayerManager::OTD_GetPlayerCarByID(int id) const {
  const auto found = otd_playerInfos.find(id);
  return found == otd_playerInfos.end() ? Ref<SceneObject>() : found->second.playerCar;
}

void OTDPlayerManager::InGame_AddAllPlayers(const std::vector<realtime::Player>& roomPlayers) {
  playerList.clear();
  for (const realtime::Player& player : roomPlayers) playerList.push_back(player.actor);
  std::sort(playerList.begin(), playerList.end());
  for (size_t k = 0; k < playerList.size(); ++k) {
    const int actor = playerList[k];
    if (otd_PlayerInGameInfos.contains(actor)) continue;
    const auto player = std::find_if(roomPlayers.begin(), roomPlayers.end(),
                                     [actor](const realtime::Player& each) { return each.actor == actor; });
    std::string icon = "0";
    if (const realtime::Value* value = room_properties::Find(player->properties, player_keys::IconName);
        value && value->Is<std::string>()) {
      icon = value->As<std::string>();
    }
    otd_PlayerInGameInfos[actor] = OTD_PlayerInGameInfo{.playerID = actor,
                                                        .playerName = player->nickname,
                                                        .playerIconName = icon,
                                                        .exp = kStartExp,
                                                        .order = static_cast<int>(k) + 1};
    Log::Info("***** {}{}", player->nickname, icon);
  }
}

OTD_PlayerInGameInfo* OTDPlayerManager::InGame_GetPlayerInfoByID(int id) {
  auto found = otd_PlayerInGameInfos.find(id);
  return found == otd_PlayerInGameInfos.end() ? nullptr : &found.value();
}

int OTDPlayerManager::InGame_GetEXPPlayerByID(int id) const {
  const auto found = otd_PlayerInGameInfos.find(id);
  return found == otd_PlayerInGameInfos.end() ? -1 : found->second.exp;
}

int OTDPlayerManager::InGame_GetOrderPlayerByID(int id) const {
  const auto found = otd_PlayerInGameInfos.find(id);
  return found == otd_PlayerInGameInfos.end() ? -1 : found->second.order;
}

OTDPlayerStatus OTDPlayerManager::InGame_GetStatusPlayerByID(int id) const {
  const auto found = otd_PlayerInGameInfos.find(id);
  return found == otd_PlayerInGameInfos.end() ? OTDPlayerStatus::Player_Playing : found->second.playerStatus;
}

OTD_PlayerInGameInfo* OTDPlayerManager::InGame_GetPlayerInGameByOrder(int order) {
  OTD_PlayerInGameInfo* last = nullptr;
  for (auto it = otd_PlayerInGameInfos.begin(); it != otd_PlayerInGameInfos.end(); ++it) {
    if (it->second.order == order) last = &it.value();
  }
  return last;
}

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
    if (exp == 0) {
      record->isInGame = false;
      record->playerStatus = OTDPlayerStatus::Player_EXP;
    }
  }
  std::vector<ExpCal> cal;
  for (const auto& [id, record] : otd_PlayerInGameInfos) cal.push_back({id, record.exp});
  RankByExchange(cal);
  for (size_t k = 0; k < cal.size(); ++k) {
    otd_PlayerInGameInfos.at(cal[k].playerId).order = static_cast<int>(k) + 1;
    Log::Info("EXP : Key : {} ** Order :  {}", cal[k].playerId, k + 1);
  }
}

void OTDPlayerManager::PlayerDisconnectUpdate(int playerId) {
  if (OTD_PlayerInGameInfo* record = InGame_GetPlayerInfoByID(playerId)) {
    record->isInGame = false;
    record->playerStatus = OTDPlayerStatus::Player_Disconnect;
  }
  CalculatorForExp(0, playerId);
}

}  // namespace zt
