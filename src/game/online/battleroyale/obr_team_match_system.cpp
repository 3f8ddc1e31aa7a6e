/*
 * Gives the shared round machinery the team match's own answers on late starts and matches without
 * a winner.
 */
#include "game/online/battleroyale/obr_team_match_system.h"

#include "engine/base/log.h"
#include "game/online/battleroyale/obr_team_match_result_manager.h"

namespace zt {

Ref<OBRTeamMatchSystem> OBRTeamMatchSystem::Instance() {
  Ref<OBRCarInfoManager> running = Running();
  // The downcast rests on TeamMatch(); a running solo match yields an empty Ref.
  return running && running->TeamMatch() ? Ref<OBRTeamMatchSystem>(static_cast<OBRTeamMatchSystem*>(running.Get()))
                                         : Ref<OBRTeamMatchSystem>();
}

bool OBRTeamMatchSystem::CanStartLate() const {
  bool team1 = false, team2 = false;
  // Any id other than 1 counts as the second team: ids 1 and 1 refuse the start, 1 and 2 allow it.
  for (const OBRPlayerInfo& info : carInfoList) (info.teamID == 1 ? team1 : team2) = true;
  if (!team1 || !team2) Log::Info("{} Takım oyuncuları yok. Oyun bitti.", LogPrefix());
  return team1 && team2;
}

void OBRTeamMatchSystem::ShowNoWinner() {
  if (obrResultManager) obrResultManager->ShowResultForTeamMatch(-1);
}

}  // namespace zt
