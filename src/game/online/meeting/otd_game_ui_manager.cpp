/*
 * Draws the race screen and decides when this client's race is over and whether it is paid. Two
 * paths lead to the end: OnUpdate runs the clock down to PlayerTimesUp, while score, departure and
 * finish notices reach FinishGameControl through EXPUIUpdate or PlayerFinishChanged. Both paths
 * read the player manager's score table and open the result through PayAndShow or ShowUnpaid. The
 * result manager's isResult is the shared stop sign: once it is set, the clock stands and the end
 * rules return. MatchIsStarting builds the list first, and MatchIsReady starts the clock later.
 */
#include "game/online/meeting/otd_game_ui_manager.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/text.h"
#include "game/online/meeting/otd_game_manager.h"
#include "game/online/meeting/otd_rewards.h"
#include "game/online/net/relay_client.h"
#include "game/traffic/traffic_rule_system.h"
#include "game/ui/widgets/shown.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

namespace {

int OwnActor() { return RelayClient::InRoom() ? RelayClient::Client().ActorNumber() : 0; }

bool RaceStarted() {
  Ref<OTDGameManager> manager = OTDGameManager::Instance();
  return manager && manager->matchIsStarted;
}

}  // namespace

// Both parts are cut, not rounded: 95.7 gives 1 minute and 35 seconds, so "01:35", and 0.9 already
// reads "00:00". A negative value is not meant to come in; OnUpdate limits it to 0.
std::string OTDGameUIManager::ClockText(float seconds) {
  const int minutes = static_cast<int>(seconds / 60);
  const int rest = static_cast<int>(seconds - 60.0f * static_cast<float>(minutes));
  return fmt::format("{:02}:{:02}", minutes, rest);
}

void OTDGameUIManager::OnStart() { StartRoutine(WaitingCloseButton(this), "WaitingCloseButton"); }

Routine OTDGameUIManager::WaitingCloseButton(Ref<OTDGameUIManager> self) {
  co_await Seconds(5);
  // Asked only after the wait: a race that began within the five seconds needs no way out of the
  // waiting screen. If it begins later, MatchIsStarting hides the button again.
  if (!RaceStarted()) Show(self->waitingCloseButton, true);
}

bool OTDGameUIManager::ResultShown() const {
  Ref<OTDGameManager> manager = OTDGameManager::Instance();
  return manager && manager->otdResultManager && manager->otdResultManager->isResult;
}

void OTDGameUIManager::OnUpdate() {
  isResult = ResultShown();
  // Runs in each frame, also while the clock stands, so it has to stay above the return below.
  clockEnd_.Note();
  if (isResult || !isStartTimer) return;
  timer -= Clock::DeltaTime();
  // As long as Holds() refuses, the timer goes on below zero, the text stays at 00:00 and the next
  // frame asks again.
  if (timer < 0 && clockEnd_.Holds()) {
    Log::Info("Oyun Bitti");
    // Cleared first so that the end of time is handled once; the unpaid way through PlayerTimesUp
    // does not call EndRace, which would clear it too.
    isStartTimer = false;
    PlayerTimesUp(OwnActor());
  }
  if (timerText) timerText->text = ClockText(std::max(timer, 0.0f));
}

void OTDGameUIManager::MatchIsStarting() {
  Show(waitingCloseButton, false);
  Show(waitingCanvas, false);
  Show(kvdCanvas, true);
  Show(countdownPanel, true);
  // Shows the full time, 02:00 for 120 seconds, during the countdown; the clock does not move
  // before MatchIsReady.
  if (timerText) timerText->text = ClockText(timer);
  ExpUICreate();
}

void OTDGameUIManager::MatchIsReady() {
  isStartTimer = true;
  // Kept so that tempTimer - timer gives the seconds raced: with 100 left of 120 it is 20.
  tempTimer = timer;
  isResult = ResultShown();
}

void OTDGameUIManager::PlayerFinishChanged(int playerID) {
  Ref<OTDPlayerManager> players = OTDPlayerManager::Instance();
  if (!players) return;
  if (OTD_PlayerInGameInfo* record = players->InGame_GetPlayerInfoByID(playerID)) {
    // Both fields are needed: the end rules count the status, while ExpChange and OwnScoreCounts
    // look at isFinishedGame to freeze the score.
    record->playerStatus = OTDPlayerStatus::Player_Finished;
    record->isFinishedGame = true;
  }
  FinishGameControl();
  // Comes after the end rules, which may have opened the result just now.
  FollowRaceOnResult();
}

void OTDGameUIManager::FollowRaceOnResult() {
  Ref<OTDGameManager> manager = OTDGameManager::Instance();
  if (manager && manager->otdResultManager) manager->otdResultManager->FollowRace();
}

void OTDGameUIManager::EndRace() {
  if (Ref<OTDGameManager> manager = OTDGameManager::Instance()) {
    manager->TrafficSystemStop();
    manager->MyCarControl();
  }
  isStartTimer = false;
}

void OTDGameUIManager::PayAndShow() {
  Ref<OTDGameManager> manager = OTDGameManager::Instance();
  if (!manager) return;
  // The reward is handled before the result screen is created.
  if (manager->otdRewardManager) manager->otdRewardManager->Reward(nullptr);
  if (manager->otdResultManager) manager->otdResultManager->CreateAndShowResultScreen(true, false);
}

void OTDGameUIManager::ShowUnpaid() {
  Ref<OTDGameManager> manager = OTDGameManager::Instance();
  if (manager && manager->otdResultManager) manager->otdResultManager->CreateAndShowResultScreen(false, false);
}

void OTDGameUIManager::FinishGameControl() {
  // This return keeps a late score or finish notice from paying again once the result is up.
  if (ResultShown() || !RaceStarted()) return;
  Ref<OTDPlayerManager> players = OTDPlayerManager::Instance();
  if (!players) return;
  // A finished player still counts as in the game, so equal numbers mean that nobody is left
  // driving. Of four players with one dropped out, three finished give 3 and 3 and end the race;
  // two finished give 3 and 2, and it goes on.
  int inGame = 0, finished = 0;
  for (const auto& [id, record] : players->otd_PlayerInGameInfos) {
    if (players->InGame_GetIsInGamePlayerByID(id)) ++inGame;
    if (players->InGame_GetStatusPlayerByID(id) == OTDPlayerStatus::Player_Finished) ++finished;
  }
  const int own = OwnActor();
  // Without an own record the lookups below would answer with fallbacks, such as -1 for the score,
  // which would pass for a player still in the race.
  if (!players->InGame_FindPlayer(own)) return;
  if (inGame == finished) {
    Log::Info("Oyun Bitti. Ödüller verilecek.");
    Show(resultPanel, true);
    PayAndShow();
    EndRace();
    return;
  }
  if (players->InGame_GetEXPPlayerByID(own) != 0) {
    // The own player is the last one in and has not finished, or the numbers above would have been
    // equal.
    if (inGame == 1 && players->InGame_GetIsInGamePlayerByID(own)) {
      Log::Info("Diğer Oyuncular Aktif Değil. Oyun Benim İçin Bitti.");
      Show(resultPanel, true);
      // With 104 seconds left, 120 - 104 = 16 is paid; with 105 left, 15 is not, as the limit
      // itself is excluded. Before MatchIsReady tempTimer is 0, so the difference is negative and
      // nothing is paid.
      if (tempTimer - timer > kShortestPaidRace) {
        Log::Info("İstenilen Zaman Geçti. Exp Verilecek.");
        PayAndShow();
      } else {
        Log::Info("Yeterli Süre Dolmadığından Kazanç Olmayacak.");
        ShowUnpaid();
      }
      EndRace();
    } else if (players->InGame_GetStatusPlayerByID(own) == OTDPlayerStatus::Player_Finished) {
      Show(otdWatchModePanel, true);
      Log::Info("İzleme Modu Başlatılıyor...");
      // EndRace is not used here, because it would stop the clock. The clock must go on for a
      // watching player, so that PlayerTimesUp can still pay when the others never finish.
      if (Ref<OTDGameManager> manager = OTDGameManager::Instance()) {
        manager->TrafficSystemStop();
        manager->MyCarControl();
      }
    }
    return;
  }
  // Reached with an own score of 0 while others are still driving: this client's race ends unpaid,
  // and the others go on.
  Log::Info("Benim İçin Oyun Bitti");
  Log::Info("Lose Screen İşlemleri");
  if (Ref<TrafficRuleEventController> display = TrafficRuleEventController::Instance()) display->SetEnabled(false);
  gameEnd = true;
  Show(resultPanel, true);
  ShowUnpaid();
  EndRace();
}

void OTDGameUIManager::PlayerTimesUp(int playerID) {
  Ref<OTDPlayerManager> players = OTDPlayerManager::Instance();
  Show(resultPanel, true);
  // The lookup is made only for a player the table holds, because its fallback is Player_Playing
  // and would pay an unknown player. Such a player gets Player_EXP here and so no reward.
  const OTDPlayerStatus status =
      players && players->InGame_FindPlayer(playerID) ? players->InGame_GetStatusPlayerByID(playerID)
                                                       : OTDPlayerStatus::Player_EXP;
  if (status == OTDPlayerStatus::Player_Playing || status == OTDPlayerStatus::Player_Finished) {
    PayAndShow();
    EndRace();
    return;
  }
  Log::Info("Zaman Bitti. Oyunda Aktif Olmadığımdan Ödül Verilmeyecek.");
  ShowUnpaid();
}

void OTDGameUIManager::ExpUICreate() {
  Show(expPanel, true);
  Show(expGridParent, true);
  Ref<OTDPlayerManager> players = OTDPlayerManager::Instance();
  const Asset<Template> row = Resources::Load<Template>(kRowTemplate);
  if (!players || !row || !expGridParent) return;
  const std::string ownName = RelayClient::PlayerName();
  rows_.clear();
  for (int rank = 1; rank <= static_cast<int>(players->otd_PlayerInGameInfos.size()); ++rank) {
    const OTD_PlayerInGameInfo* record = players->InGame_GetPlayerInGameByOrder(rank);
    if (!record) continue;
    SceneObject& made = row->Instantiate(*expGridParent);
    Ref<OTDPlayerInfoUI> ui = made.Get<OTDPlayerInfoUI>();
    if (!ui) continue;
    const bool mine = record->playerName == ownName;
    // The object's name serves as the label from now on: EXPUIUpdate writes rank and name from it,
    // so the star of the own row survives each redraw.
    made.SetName(mine ? "*" + record->playerName : record->playerName);
    ui->id = record->playerID;
    if (ui->expText) ui->expText->text = std::to_string(record->exp);
    if (ui->playerInfoText) {
      ui->playerInfoText->text = fmt::format("{}{}{}", rank, mine ? " -* " : " - ", record->playerName);
    }
    Show(ui->isMinePanel, mine);
    rows_.push_back(ui);
  }
  EXPUIUpdate();
}

void OTDGameUIManager::EXPUIUpdate() {
  Ref<OTDPlayerManager> players = OTDPlayerManager::Instance();
  if (!players) return;
  for (const Ref<OTDPlayerInfoUI>& row : rows_) {
    if (!row) continue;
    // A row whose player has no record keeps its last text instead of showing the -1 fallbacks.
    if (!players->InGame_FindPlayer(row->id)) continue;
    const int exp = players->InGame_GetEXPPlayerByID(row->id), order = players->InGame_GetOrderPlayerByID(row->id);
    if (!players->InGame_GetIsInGamePlayerByID(row->id) || exp == 0) Show(row->disconnectPanel, true);
    if (row->expText) row->expText->text = std::to_string(exp);
    if (row->playerInfoText) row->playerInfoText->text = fmt::format("{} - {}", order, row->Object().Name());
    Log::Info("ID : {} - {} - {} - {}", row->id, exp, order, row->Object().Name());
  }
  // Rank 1 on top: placing the rows from the first rank down leaves each where its rank says.
  std::vector<Ref<OTDPlayerInfoUI>> ranked = rows_;
  // Empty references must go before the sort, whose comparison reads the id of both rows. The copy
  // leaves rows_ itself in its order of creation.
  std::erase_if(ranked, [](const Ref<OTDPlayerInfoUI>& row) { return !row; });
  std::sort(ranked.begin(), ranked.end(), [&](const Ref<OTDPlayerInfoUI>& a, const Ref<OTDPlayerInfoUI>& b) {
    return players->InGame_GetOrderPlayerByID(a->id) < players->InGame_GetOrderPlayerByID(b->id);
  });
  for (const Ref<OTDPlayerInfoUI>& row : ranked) {
    const int order = players->InGame_GetOrderPlayerByID(row->id);
    // Ranks start at 1 and sibling places at 0. A player without a record has rank -1, sorts to
    // the front and is not moved.
    if (order > 0) row->Object().SetSiblingIndex(order - 1);
  }
  // The end rules come last, so the list already shows the scores that end the race.
  FinishGameControl();
  FollowRaceOnResult();
}

}  // namespace zt
