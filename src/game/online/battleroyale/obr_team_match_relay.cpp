#include "game/online/battleroyale/obr_team_match_relay.h"

#include "engine/base/log.h"
#include "game/online/battleroyale/obr_team_match_result_manager.h"
#include "game/online/battleroyale/online_battle_royale_ui_manager.h"
#include "game/online/net/message_sender.h"
#include "game/online/net/relay_client.h"

namespace zt {

void OBRTeamMatchRelay::Decide(const std::string& name, OBRGameStatus state, const StillPlaying& playing) {
  if (LastZoneReached()) {
    // The reports of the last zone decide; a player whose own game is over watches until they do.
    if (isMyGameFinish && obrResultManager) obrResultManager->ShowResultCanvas(true, OBRGameStatus::None);
  } else if (!playing.team1 || !playing.team2) {
    Log::Info("{} {}", RelayPrefix(), playing.team1 ? "Team 2'in oyunu bitti." : "Team 1'in oyunu bitti.");
    if (isWaiting) return;
    isGameStart = false;
    Log::Info("{} Oyuncuların tamamı alan dışında kaldı. Sonuç ekranı gösterilecek. {}", RelayPrefix(),
              carInfoList.size());
    if (IsOut(state) && obrResultManager) obrResultManager->ShowResultCanvas(LastRound(), state);
  } else {
    Log::Info("{} Her takımda oynayan oyuncu var. Oyun devam ediyor.", RelayPrefix());
    if (isMyGameFinish && obrResultManager) obrResultManager->ShowResultCanvas(true, OBRGameStatus::None);
  }
  OnlineBattleRoyaleUIManager::OBRTeamPlayerInfoEvent.Raise(name, state);
}

void OBRTeamMatchRelay::OnRegistered(const std::string& name) {
  if (uiManager) uiManager->UpdateTeamPlayerInfo(name);
}

void OBRTeamMatchRelay::OnWinnerAnnounced(const MessageSender& sender, int teamId) {
  if (LastZoneReached()) {
    // Every client has decided the last zone from the same reports; a claim adds nothing to them.
    Log::Info("{} the last zone's reports decide; {} claims team {}", RelayPrefix(), sender.name, teamId);
    return;
  }
  if (obrResultManager) obrResultManager->ShowResultForTeamMatch(teamId);
  Log::Info("{0}, kazanan oyuncu {1} , kazanan takım {2}", RelayPrefix(), sender.name, teamId);
}

void OBRTeamMatchRelay::OnLastZoneDecided(const OBRPlayerInfo& nearest, bool) {
  // The nearest player tells the others his team, as any winner does; every client shows the same team already.
  if (nearest.playerName == RelayClient::PlayerName()) {
    Log::Info("[OBRResultManager] oyunu ben kazandım. İsmim ve takımID'm diğer oyunculara gönderiliyor... {}",
              nearest.teamID);
    SendFinishTeamMatchGame(nearest.playerName, nearest.teamID);
  }
  if (obrResultManager) obrResultManager->ShowResultForTeamMatch(nearest.teamID);
}

}  // namespace zt
