/*
 * Plays the search for a parking rival through short routines. Open resets the tweens and starts
 * two of them: one brings in the cards and the spinner, the other changes the rival's picture
 * until readyToStart is set or OnPlayerFound stops it. Names and icons come from the static
 * records of QuizPlayerDataSo, so these must be filled before ParseRelayPlayer reads them. Back
 * leaves the room at once but hides the panel about a second later.
 */
#include "game/online/meeting/parking_race_match_panel.h"

#include "engine/base/log.h"
#include "engine/render/sprite.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/online/meeting/meeting_screen.h"
#include "game/online/net/lobby.h"
#include "game/online/net/relay_client.h"
#include "game/quiz/quiz_player_data.h"
#include "platform/realtime/realtime_client.h"
#include "platform/tween/ui_tween.h"

namespace zt {

void ParkMatchPanel::ParseUI(const QPlayerData& data) {
  if (myNameText) myNameText->text = data.nickName;
  // A record without an icon leaves the card's picture as it is; on the rival's card that can be
  // the last searching picture.
  if (playerIcon && data.icon) {
    playerIcon->sprite = data.icon;
    playerIcon->SetEnabled(true);
  }
}

void ParkingRaceMatchPanelHandler::OnWake() {
  if (RelayClient::Exists()) RelayClient::Client().SetDisconnectTimeout(10);
  tweens = {mainTween, playerTween, oppTween, tweenWaitingTurner, matchStarting};
}

void ParkingRaceMatchPanelHandler::OnEnable() {
  if (opponent && opponent->myNameText) opponent->myNameText->text.clear();
}

void ParkingRaceMatchPanelHandler::Open() {
  // A second call while the panel is already open must not restart the search.
  if (Object().ActiveSelf() && mainTween && mainTween->IsOpen()) return;
  Object().SetActive(true);
  // Must be false before SwapIcons, whose loop ends at once when it finds the flag true.
  readyToStart = false;
  if (loadingPanel) loadingPanel->SetActive(false);
  // Comes before SwapIcons, because ResetTweens calls StopRoutines and would end a swapping
  // routine started earlier.
  ResetTweens();
  StartSearchMatching();
  SwapIcons();
}

void ParkingRaceMatchPanelHandler::ParseRelayPlayer(bool localPlayer) {
  if (localPlayer) {
    if (player) player->ParseUI(QuizPlayerDataSo::playerData);
    return;
  }
  // The swapping loop tests this flag before each picture, so once the real icon is on the card no
  // random one replaces it.
  readyToStart = true;
  if (opponent) opponent->ParseUI(QuizPlayerDataSo::opponentsData);
}

void ParkingRaceMatchPanelHandler::ParsePlayers() {
  ParseRelayPlayer(true);
  ParseRelayPlayer(false);
}

void ParkingRaceMatchPanelHandler::StopRoutines() {
  startingCountdownRoutine.Stop();
  startingCountdownRoutine = {};
  swappingRoutine.Stop();
  swappingRoutine = {};
}

void ParkingRaceMatchPanelHandler::ResetTweens() {
  MeetingScreen::RaiseIfSet(backStartParkingRace);
  StopRoutines();
  if (timerText) timerText->text.clear();
  MeetingScreen::ToggleTween(mainTween);
  for (const Ref<UiTween>& inner : {playerTween, tweenWaitingTurner, oppTween, matchStarting}) {
    MeetingScreen::ResetTween(inner);
  }
}

void ParkingRaceMatchPanelHandler::StartSearchMatching() {
  StartRoutine(SearchMatchingRoutine(this), "SearchMatching");
}

// Staggers the entrance: both cards move 0.5 s after the start and the spinner 0.1 s later, at
// about 0.6 s.
Routine ParkingRaceMatchPanelHandler::SearchMatchingRoutine(Ref<ParkingRaceMatchPanelHandler> self) {
  if (self->backButton) self->backButton->interactable = true;
  co_await Seconds(0.5);
  MeetingScreen::ToggleTween(self->playerTween);
  MeetingScreen::ToggleTween(self->oppTween);
  co_await Seconds(0.1);
  MeetingScreen::ToggleTween(self->tweenWaitingTurner);
}

void ParkingRaceMatchPanelHandler::SwapIcons() {
  swappingRoutine.Stop();
  swappingRoutine = StartRoutine(StartSwappingIcons(this), "SwapIcons");
}

Routine ParkingRaceMatchPanelHandler::StartSwappingIcons(Ref<ParkingRaceMatchPanelHandler> self) {
  while (self && !self->readyToStart) {
    if (self->opponent && self->opponent->playerIcon) {
      if (Asset<Sprite> icon = RandomMeetingIcon(self->tempItems, kIconCount)) {
        self->opponent->playerIcon->sprite = icon;
        self->opponent->playerIcon->SetEnabled(true);
      }
    }
    co_await Seconds(0.1);
  }
}

void ParkingRaceMatchPanelHandler::OnPlayerFound(bool) {
  // Stopped here as well as by readyToStart, since the rival may be found before
  // ParseRelayPlayer(false) has filled the card.
  swappingRoutine.Stop();
  swappingRoutine = {};
  startingCountdownRoutine = StartRoutine(StartingRoutine(this), "Starting");
}

Routine ParkingRaceMatchPanelHandler::StartingRoutine(Ref<ParkingRaceMatchPanelHandler> self) {
  if (self->loadingPanel) self->loadingPanel->SetActive(true);
  // The search is over: the starting notice takes the spinner's place.
  if (self->tweenWaitingTurner && self->tweenWaitingTurner->IsOpen()) self->tweenWaitingTurner->SetOpenNow(false);
  MeetingScreen::ToggleTween(self->matchStarting);
  co_await EndOfFrame();
}

void ParkingRaceMatchPanelHandler::Back() {
  if (OVLobbyHandler::CurrentLobby != OVLobbyType::ParkingRace) return;
  StartRoutine(BackRoutine(this), "BackRoutine");
}

Routine ParkingRaceMatchPanelHandler::BackRoutine(Ref<ParkingRaceMatchPanelHandler> self) {
  // Refuses further presses during the closing second; SearchMatchingRoutine enables the button
  // again at the next Open.
  if (self->backButton) self->backButton->interactable = false;
  MeetingScreen::RaiseIfSet(self->backStartParkingRace);
  self->StopRoutines();
  if (RelayClient::InRoom()) {
    RelayClient::Client().LeaveRoom();
    Log::Info("Park race meeting routine stopped");
  }
  if (self->timerText) self->timerText->text.clear();
  MeetingScreen::ToggleTween(self->mainTween);
  // Gives the main tween a second to play before the inner tweens are reset and the object is
  // hidden.
  co_await Seconds(1);
  for (const Ref<UiTween>& inner : {self->playerTween, self->tweenWaitingTurner, self->oppTween, self->matchStarting}) {
    MeetingScreen::ResetTween(inner);
  }
  if (self->loadingPanel) self->loadingPanel->SetActive(false);
  self->Object().SetActive(false);
}

void ParkingRaceMatchPanelHandler::StopAllAudio() { MeetingView::StopAllAudio(); }

}  // namespace zt
