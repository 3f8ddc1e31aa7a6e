/*
 * Supplies the solo and team rules of the match: when it is over for this client and which result
 * appears. After a report the base controller calls Decide with a tally of who still plays. Solo
 * ends when no opponent is left, team when either side is empty, and in both isWaiting holds the
 * ending back until the countdown is done.
 */
#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "game/online/battleroyale/obr_result_manager.h"
#include "game/online/battleroyale/obr_team_match_result_manager.h"
#include "game/online/battleroyale/obr_team_match_system.h"
#include "game/online/battleroyale/online_battle_royale_system.h"
#include "game/online/battleroyale/online_battle_royale_ui_manager.h"
#include "game/online/net/message_sender.h"

namespace zt {

namespace {

// Rounds count from 0, so with five zones this is true for roundCount 4.
bool LastRound(int roundCount) { return roundCount == OBRMatch::kZones - 1; }


}  // namespace

// ---- Solo

Ref<OnlineBattleRoyaleSystem> OnlineBattleRoyaleSystem::Instance() {
  // The unchecked cast relies on TeamMatch() telling the solo class from the team class.
  Ref<OBRMatch> running = Running();
  return running && !running->TeamMatch() ? Ref<OnlineBattleRoyaleSystem>(static_cast<OnlineBattleRoyaleSystem*>(running.Get()))
                                          : Ref<OnlineBattleRoyaleSystem>();
}

void OnlineBattleRoyaleSystem::ShowNoWinner() {
  if (obrResultManager) obrResultManager->ShowResultCanvas(false, OBRGameStatus::None, false, false);
}

// With A and B playing, a TimeOut from B leaves A's client without an opponent, so the result
// comes up there; on B's client A still plays, and isMyGameFinish is what brings up the result.
void OnlineBattleRoyaleSystem::Decide(const std::string&, OBRGameStatus state, const StillPlaying& playing) {
  if (!playing.others) {
    if (isWaiting) return;
    isGameStart = false;
    Log::Info("{} Oyuncuların tamamı alan dışında kaldı. Sonuç ekranı gösterilecek. {}", LogPrefix(),
              carInfoList.size());
    if (IsOut(state) && obrResultManager) obrResultManager->ShowResultCanvas(LastRound(roundCount), state, true, false);
    return;
  }
  if (!isMyGameFinish) return;
  Log::Error("isMyGameFinish {}", isMyGameFinish);
  isGameStart = false;
  if (obrResultManager) obrResultManager->ShowResultCanvas(LastRound(roundCount), OBRGameStatus::None, false, false);
}

void OnlineBattleRoyaleSystem::OnDistance(int viewId, float distance) {
  if (obrResultManager) obrResultManager->SetDistanceOtherPlayers(viewId, distance);
}


// ---- Team

Ref<OBRTeamMatchSystem> OBRTeamMatchSystem::Instance() {
  Ref<OBRMatch> running = Running();
  return running && running->TeamMatch() ? Ref<OBRTeamMatchSystem>(static_cast<OBRTeamMatchSystem*>(running.Get()))
                                         : Ref<OBRTeamMatchSystem>();
}

bool OBRTeamMatchSystem::CanStartLate() const {
  bool team1 = false, team2 = false;
  // teamID 1 counts as team one, every other value as team two.
  for (const OBRPlayerInfo& info : carInfoList) (info.teamID == 1 ? team1 : team2) = true;
  if (!team1 || !team2) Log::Info("{} Takım oyuncuları yok. Oyun bitti.", LogPrefix());
  return team1 && team2;
}

void OBRTeamMatchSystem::ShowNoWinner() {
  // Here -1 stands for no winning team.
  if (obrResultManager) obrResultManager->ShowResultForTeamMatch(-1);
}

void OBRTeamMatchSystem::Decide(const std::string& name, OBRGameStatus state, const StillPlaying& playing) {
  if (!playing.team1 || !playing.team2) {
    Log::Info("{} Team {}'in oyunu bitti.", LogPrefix(), playing.team1 ? 2 : 1);
    if (isWaiting) return;
    isGameStart = false;
    Log::Info("{} Oyuncuların tamamı alan dışında kaldı. Sonuç ekranı gösterilecek. {}", LogPrefix(),
              carInfoList.size());
    if (IsOut(state) && obrResultManager) obrResultManager->ShowResultCanvas(LastRound(roundCount), state);
  } else {
    Log::Info("{} Her takımda oynayan oyuncu var. Oyun devam ediyor.", LogPrefix());
    // With both sides still playing the match goes on. A client whose own game is over sees its
    // result, and again on each later report, since isMyGameFinish is not reset here.
    if (isMyGameFinish && obrResultManager) obrResultManager->ShowResultCanvas(true, OBRGameStatus::None);
  }
  OnlineBattleRoyaleUIManager::OBRTeamPlayerInfoEvent.Raise(name, state);
}

void OBRTeamMatchSystem::OnRegistered(const std::string& name) {
  if (uiManager) uiManager->UpdateTeamPlayerInfo(name);
}

void OBRTeamMatchSystem::OnWinnerAnnounced(const MessageSender& sender, int teamId) {
  // Receive has already checked that the sender belongs to this team and is still playing.
  if (obrResultManager) obrResultManager->ShowResultForTeamMatch(teamId);
  Log::Info("<color=green>[OBRTeamMatchRelay]</color>, kazanan oyuncu {} , kazanan takım {}", sender.name, teamId);
}


}  // namespace zt
