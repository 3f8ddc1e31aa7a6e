/*
 * Ends the team match on this client: it settles whether the local player has won, turns a player
 * who is out into a spectator, and builds the final table with its reward. ShowResultCanvas
 * announces a win, while ShowResultForTeamMatch records the winning team and opens the table.
 * Player states are read from the running match's carInfoList, but the spectator rows are bound to
 * their players once. Showing the table clears isShow, after which ShowResultCanvas does no more
 * than refresh the spectator view.
 */
#include "game/online/battleroyale/obr_team_match_result_manager.h"

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas_group.h"
#include "game/online/battleroyale/obr_car_info_manager.h"
#include "game/online/battleroyale/obr_car_relay.h"
#include "game/online/battleroyale/online_battle_royale_ui_manager.h"
#include "game/online/net/relay_client.h"
#include "game/vehicle/kvd_camera.h"
#include "game/vehicle/kvd_car_controller_v3.h"

namespace zt {

namespace {

using S = OBRGameStatus;
constexpr const char* kPrefix = "[OBRResultManager]";

// A null object is skipped, so callers need no check for canvases or images that the scene leaves
// unset.
void Show(const Ref<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

Ref<OBRTeamMatchResultManager> OBRTeamMatchResultManager::Instance() { return instance_; }

void OBRTeamMatchResultManager::OnWake() { instance_ = Ref<OBRTeamMatchResultManager>(this); }

void OBRTeamMatchResultManager::OnDestroy() {
  // The slot is cleared only while it still holds this object; a manager that woke later and took
  // the slot keeps it.
  if (instance_.Get() == this) instance_ = {};
}

void OBRTeamMatchResultManager::ShowResultCanvas(bool lastRound, S status) {
  // Runs before the isShow check, so the followed car and the row marks are refreshed even when
  // the table is already up.
  SpecMode();
  if (!isShow) return;
  Ref<OBRCarInfoManager> match = OBRCarInfoManager::Running();
  if (!match) return;
  for (const OBRPlayerInfo& info : match->carInfoList) {
    if (!info.playerCar) continue;
    if (Ref<OBRCarRelay> car = info.playerCar->Get<OBRCarRelay>()) car->distanceControl = false;
  }
  const OBRPlayerInfo* mine = match->MyPlayerInfo();
  // A client without a record of its own has playing false and so cannot win.
  const bool playing = mine && mine->playerGameStatus == S::Playing;
  // The other team is out: the player still in play wins for his team. The end of the last zone is no such report;
  // the match decides it from the players' reported distances (OnLastZoneDecided).
  bool won = false;
  if (status == S::Finish || status == S::Disconnect || status == S::TimeOut) {
    // Finish or Disconnect makes a winner of a local player still in play. TimeOut also needs
    // isStayArea: a player in play but outside the zone when time runs out gets won = false.
    won = playing && (status != S::TimeOut || match->isStayArea);
    if (!won) Log::Info("{} alan dışında kaldım. {} {}", kPrefix, StatusName(status), match->isStayArea);
  }
  Log::Info("{} last round {}", kPrefix, lastRound);
  if (won) {
    isWinnerPlayer = RelayClient::PlayerName();
    Log::Info("Oyunu ben kazandım.");
  }
  Log::Info("{} winnerPlayer {}", kPrefix, isWinnerPlayer);
  // This block only sends the claim. Recording winnerTeamID and paying the reward belong to
  // ShowResultForTeamMatch.
  if (won && mine) {
    Log::Info("{} oyunu ben kazandım. İsmim ve takımID'm diğer oyunculara gönderiliyor... {}", kPrefix, mine->teamID);
    match->SendFinishTeamMatchGame(RelayClient::PlayerName(), mine->teamID);
  }
  // The spectator view.
  Show(match->waitingObject, true);
  if (match->waitingText) {
    match->waitingText->SetActive(false);
    if (Ref<CanvasGroup> group = match->waitingText->Get<CanvasGroup>()) group->alpha = 0;
  }
  Show(match->gameCountText, false);
  for (const Ref<SceneObject>& image : match->countDownImageList) Show(image, false);
  Show(watchingCanvas, true);
  Show(match->kvdCanvas, false);
  // With records reading Finish, Disconnect, Finish and TimeOut, anyPlaying stays false and the
  // no-winner table (-1) opens at once. A single record in Playing keeps the spectator view up
  // instead.
  bool anyPlaying = false;
  for (const OBRPlayerInfo& info : match->carInfoList) anyPlaying |= info.playerGameStatus == S::Playing;
  if (!anyPlaying && !match->LastZoneReached()) ShowResultForTeamMatch(-1);
}

namespace {

/// Once the followed car is hidden and nobody in play is watched, the view looks down on where that car stood.
void OverlookIfNobodyIsFollowed(OBRCarInfoManager& match) {
  const Ref<KVD_Camera>& camera = match.kvdCamera;
  if (!camera) return;
  const Ref<KVD_CarControllerV3>& followed = camera->playerCar;
  // A followed car that is still active keeps the camera. A hidden one still has its position,
  // which is what the view looks down on; the local car's position serves only when no car is
  // followed.
  if (followed && followed->Object().ActiveInHierarchy()) return;
  if (followed) {
    camera->Overlook(followed->Object().Position());
  } else if (match.myCar) {
    camera->Overlook(match.myCar->Position());
  }
}

}  // namespace

// Two passes keep the list order within each group. Players A, B, C, D with teams 1, 2, 1, 2 and
// teamId 2 come out as B, D, A, C. For -1 the first pass finds no one, as long as no record
// carries that id, and the order stays as it was.
std::vector<OBRPlayerInfo> OBRTeamMatchResultManager::OrderListForTeamMatch(const std::vector<OBRPlayerInfo>& list,
                                                                            int teamId) {
  std::vector<OBRPlayerInfo> ordered;
  for (const OBRPlayerInfo& info : list) {
    if (info.teamID == teamId) ordered.push_back(info);
  }
  for (const OBRPlayerInfo& info : list) {
    if (info.teamID != teamId) ordered.push_back(info);
  }
  return ordered;
}

// A no-winner result does not lock the outcome: after -1, team 2 is still accepted and the table
// is built again. After team 2, both team 1 and -1 are refused, while a repeat of team 2 passes.
void OBRTeamMatchResultManager::ShowResultForTeamMatch(int teamId) {
  Ref<OBRCarInfoManager> match = OBRCarInfoManager::Running();
  if (!match) return;
  // The first winning team is the room's: every client heard the same claims in the same order.
  if (winnerTeamID >= 0 && teamId != winnerTeamID) {
    Log::Info("{} team {} has won already; team {} is not shown", kPrefix, winnerTeamID, teamId);
    return;
  }
  // Has to be set before the rows and the reward, because IsWinner and WinControl compare against
  // it.
  winnerTeamID = teamId;
  Log::Info("[OBR] the winning team is {}", teamId);
  if (teamId >= 0) {
    // Both members of the team are its winners.
    std::string names;
    for (const OBRPlayerInfo& info : match->carInfoList) {
      if (info.teamID == teamId) names += (names.empty() ? "" : ", ") + info.playerName;
    }
    AnnounceWinner(names);
  }
  ShowRows(OrderListForTeamMatch(match->carInfoList, teamId));
  Show(watchingCanvas, false);
  OverlookIfNobodyIsFollowed(*match);
  WinControl();
  // Besides closing ShowResultCanvas, this freezes the team counters, which UpdateTeamPlayerInfo
  // stops writing once isShow is false.
  isShow = false;
}

// May be called for each result shown, since isReward ends it early once set. A player of team 2
// gets nothing on a -1 result and is paid if team 2 is announced later.
void OBRTeamMatchResultManager::WinControl() {
  if (isReward) return;
  Ref<OBRCarInfoManager> match = OBRCarInfoManager::Running();
  const OBRPlayerInfo* mine = match ? match->MyPlayerInfo() : nullptr;
  // Losers and the no-winner result pay nothing, and a later result may still pay the winners.
  if (!mine || winnerTeamID < 0 || winnerTeamID != mine->teamID) return;
  PayReward();
}

// A name that is no longer in the list gives None, which SpecMode treats like any other state but
// Playing: the player can't be watched.
S OBRTeamMatchResultManager::GetPlayerStatus(const std::string& playerName) const {
  Ref<OBRCarInfoManager> match = OBRCarInfoManager::Running();
  if (!match) return S::None;
  for (const OBRPlayerInfo& info : match->carInfoList) {
    if (info.playerName == playerName) return info.playerGameStatus;
  }
  return S::None;
}

// Marks the new row without unmarking the previous one; both callers clear the marks of the other
// rows in their own loops.
void OBRTeamMatchResultManager::Watch(OBRSpecUI& row) {
  Ref<OBRCarInfoManager> match = OBRCarInfoManager::Running();
  if (match && match->kvdCamera && row.playerObject) match->kvdCamera->SetTarget(*row.playerObject);
  Show(row.selectedImage, true);
  currentSpec = Ref<OBRSpecUI>(&row);
}

// Does nothing until the local player's own game is over. The first call binds the rows to
// players, and each call then refreshes who still plays and picks a car to watch.
void OBRTeamMatchResultManager::SpecMode() {
  Ref<OBRCarInfoManager> match = OBRCarInfoManager::Running();
  if (!match || !match->isMyGameFinish) return;
  const std::string own = RelayClient::PlayerName();
  if (!isFillSpec) {
    // Set once, so a player added to the list later gets no row. Players beyond the number of rows
    // are left out, and a null row still uses up the player it was meant for.
    isFillSpec = true;
    size_t i = 0;
    for (const OBRPlayerInfo& info : match->carInfoList) {
      if (info.playerName == own || i >= specPlayerList.size()) continue;
      const Ref<OBRSpecUI>& row = specPlayerList[i++];
      if (!row) continue;
      row->playing = info.playerGameStatus == S::Playing;
      row->playerName = info.playerName;
      row->playerObject = info.playerCar;
      row->LoadUI(info.playerName);
      row->Object().SetActive(true);
    }
  }
  bool chosen = false;
  for (const Ref<OBRSpecUI>& row : specPlayerList) {
    if (!row || row->playerName.empty()) continue;
    row->playing = GetPlayerStatus(row->playerName) == S::Playing;
    const bool followed = match->kvdCamera && match->kvdCamera->playerCar && row->playerObject &&
                          &match->kvdCamera->playerCar->Object() == row->playerObject.Get();
    // The car already followed is passed over, so a call moves the view on to the first other car
    // in play. If B is followed and C and D still play, C is chosen.
    if (!chosen && row->playing && row->playerObject && !followed) {
      Log::Info("İzleniyor... {}", row->playerName);
      Watch(*row);
      chosen = true;
    } else {
      Show(row->selectedImage, false);
    }
  }
  // The loop has cleared every named row's mark, including that of the row being watched, so it is
  // put back when there is no other car to move to.
  if (!chosen && currentSpec && currentSpec->playing) Show(currentSpec->selectedImage, true);
  if (!chosen) OverlookIfNobodyIsFollowed(*match);
}

// Reached from a spectator row's ChangeSpec. Choosing a player who is out or has no car leaves the
// camera alone: the marks are cleared, and the last line restores the one for currentSpec.
void OBRTeamMatchResultManager::ChangeSpecPlayer(const std::string& playerName) {
  for (const Ref<OBRSpecUI>& row : specPlayerList) {
    if (!row) continue;
    if (row->playerName == playerName && row->playerObject && row->playing) {
      Watch(*row);
    } else {
      Show(row->selectedImage, false);
    }
  }
  if (currentSpec) Show(currentSpec->selectedImage, true);
}

}  // namespace zt
