#include "game/online/freeroam/players.h"

namespace zt {

const PlayerInfo* Players::FindByName(const std::string& name) {
  if (!allPlayers) return nullptr;
  for (const PlayerInfo& info : *allPlayers) {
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

}  // namespace zt
