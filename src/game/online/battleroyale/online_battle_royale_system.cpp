/*
 * Settles the solo match as players drop out and passes the outcome to the result manager. Before
 * the last zone Decide goes by who still plays; from then on the winner comes through
 * OnLastZoneDecided.
 */
#include "game/online/battleroyale/online_battle_royale_system.h"

#include "engine/base/log.h"
#include "game/online/battleroyale/obr_result_manager.h"

namespace zt {

Ref<OnlineBattleRoyaleSystem> OnlineBattleRoyaleSystem::Instance() {
  Ref<OBRCarInfoManager> running = Running();
  return running && !running->TeamMatch()
             ? Ref<OnlineBattleRoyaleSystem>(static_cast<OnlineBattleRoyaleSystem*>(running.Get()))
             : Ref<OnlineBattleRoyaleSystem>();
}

void OnlineBattleRoyaleSystem::ShowNoWinner() {
  if (obrResultManager) obrResultManager->ShowResultCanvas(false, OBRGameStatus::None, false, false);
}

void OnlineBattleRoyaleSystem::Decide(const std::string&, OBRGameStatus state, const StillPlaying& playing) {
  if (LastZoneReached()) {
    // The reports of the last zone decide; a player whose own game is over waits for them.
    if (isMyGameFinish && obrResultManager) obrResultManager->ShowResultCanvas(true, OBRGameStatus::None, false, false);
    return;
  }
  if (!playing.others) {
    // While the match is still waiting, having no others in play is not an end, so nothing is
    // decided.
    if (isWaiting) return;
    isGameStart = false;
    Log::Info("{} Oyuncuların tamamı alan dışında kaldı. Sonuç ekranı gösterilecek. {}", RelayPrefix(),
              carInfoList.size());
    // The game is stopped in any case, but the result screen opens here only for a state that
    // counts as out.
    if (IsOut(state) && obrResultManager) obrResultManager->ShowResultCanvas(LastRound(), state, true, false);
    return;
  }
  // Others still play: a local player who is also in play carries on, and only one whose own game
  // is over goes to the result screen.
  if (!isMyGameFinish) return;
  Log::Error("isMyGameFinish {}", isMyGameFinish);
  isGameStart = false;
  if (obrResultManager) obrResultManager->ShowResultCanvas(LastRound(), OBRGameStatus::None, false, false);
}

void OnlineBattleRoyaleSystem::OnLastZoneDecided(const OBRPlayerInfo& nearest, bool ownNearest) {
  if (obrResultManager) obrResultManager->ShowUIContinue(nearest.playerName, ownNearest);
}

}  // namespace zt
