/*
 * Looks up the cars registered in the current room by player name or by network view id, and
 * checks who sent a remote call. The car look-ups are linear walks that return null when the list
 * does not exist or nothing matches.
 */
#include "game/online/freeroam/players.h"

#include <algorithm>

#include "engine/base/log.h"
#include "game/online/net/message_sender.h"
#include "game/online/net/relay_client.h"
#include "platform/realtime/network_views.h"

namespace zt {

const std::vector<std::string> Players::gms = {"ZentaroGM",  "ZentaroGM2", "ZentaroGM3", "ZentaroGM4",
                                               "ZentaroGM5", "ZentaroGM6", "ZentaroGM7", "ZentaroGM8",
                                               "ZentaroGM9", "ZentaroGM10"};

bool Players::IsGameMaster(std::string_view name) { return std::find(gms.begin(), gms.end(), name) != gms.end(); }

const PlayerInfo* Players::FindByName(const std::string& name) {
  if (!allPlayers) return nullptr;
  for (const PlayerInfo& info : *allPlayers) {
    // The pointer leads into the vector itself, so it must not be kept across a change of
    // allPlayers.
    if (info.playerName == name) return &info;
  }
  return nullptr;
}

const PlayerInfo* Players::FindById(int viewId) {
  if (!allPlayers) return nullptr;
  for (const PlayerInfo& info : *allPlayers) {
    if (info.id == viewId) return &info;
  }
  return nullptr;
}

const PlayerInfo* Players::FindSender(const realtime::MessageInfo& info) {
  const PlayerInfo* car = FindById(info.viewId);
  if (!car) {
    Log::Error("PLAYER NULL");
    return nullptr;
  }
  // A call is believed only from the player whose car it is about.
  const std::optional<MessageSender> sender =
      RelayClient::InRoom() ? MessageSender::Of(RelayClient::Client(), info.sender) : std::nullopt;
  // Outside a room there is no sender to compare with, so even a registered car gives null here.
  if (!sender || !sender->Is(car->playerName)) {
    Log::Warning("Player {} called on {}'s car; ignored", info.sender, car->playerName);
    return nullptr;
  }
  return car;
}

}  // namespace zt
