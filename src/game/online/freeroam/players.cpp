#include "game/online/freeroam/players.h"

#include <algorithm>

namespace zt {

const std::vector<std::string> Players::gms = {"ZentaroGM",  "ZentaroGM2", "ZentaroGM3", "ZentaroGM4",
                                               "ZentaroGM5", "ZentaroGM6", "ZentaroGM7", "ZentaroGM8",
                                               "ZentaroGM9", "ZentaroGM10"};

bool Players::IsGameMaster(std::string_view name) { return std::find(gms.begin(), gms.end(), name) != gms.end(); }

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
