/*
 * Switches the game between offline and realtime play, paints the panel that offers the modes and
 * restores the last choice. A choice on the panel repaints it, leaves a joined room and then goes
 * to ModeSwitcher, which selects the lobby and notifies it. CurrentPlayMode is the shared state:
 * the panel is drawn from it on opening, and a repeated choice is recognised by it. The preference
 * "CurrentMode" carries the choice to LastPlayedMode, which reads it after waking.
 */
#include "game/online/net/mode_switcher.h"

#include "engine/prefs/prefs.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"
#include "game/data/external_database.h"
#include "game/online/net/authentication_relay.h"
#include "game/online/net/relay_client.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

// ---- ModeSwitcher

void ModeSwitcher::OnWake() {
  // The base class runs first because the duplicate check relies on it; a duplicate must not reset
  // the lobby.
  SingletonBehaviour::OnWake();
  if (IsDuplicate()) return;
  if (Ref<OVLobbyHandler> handler = OVLobbyHandler::Instance()) handler->SetDefaultLobby();
}

void ModeSwitcher::SwitchMode(PlayMode playMode) {
  if (playMode == PlayMode::Offline) {
    OVLobbyHandler::Select(OVLobbyType::Singleplayer);
    CurrentPlayMode = PlayMode::Offline;
  } else if (playMode == PlayMode::Realtime) {
    Prefs::SetInt("IsOTD", 0);
    // A banned player gets the window, if there is one, and keeps the previous lobby and
    // CurrentPlayMode.
    if (Database::Instance().Banned()) {
      if (BannedWindow) BannedWindow->SetActive(true);
      return;
    }
    OVLobbyHandler::Select(OVLobbyType::Realtime);
    CurrentPlayMode = PlayMode::Realtime;
  } else {
    return;
  }
  // Reached only after a lobby was selected, so the one notified is the current choice. Play modes
  // other than the two above return earlier and notify nobody.
  if (Ref<OVLobbyHandler> handler = OVLobbyHandler::Instance()) {
    if (Ref<Lobby> lobby = handler->GetCurrent()) lobby->OnModeSwitched();
  }
}

// Opens the notice only when the server's "event_status" is "1" and the stored flag is not "true".
// A missing status counts as "0" and keeps it closed.
void ModeSwitcher::OpenModeNotification() {
  if (!modeNotification) return;
  const bool seen = Prefs::GetString("eventModeActive", "false") == "true";
  std::string status = "0";
  const ExternalDatabase::Infos infos = ExternalDatabase::Instance().infosFromServer();
  if (const auto found = infos.find("event_status"); found != infos.end()) status = found->second;
  if (status == "1" && !seen) modeNotification->SetActive(true);
}

void ModeSwitcher::CloseModeNotification() {
  if (modeNotification && modeNotification->ActiveSelf()) modeNotification->SetActive(false);
}

// ---- ModeButtonUI

namespace {

void Paint(SceneObject& button, Color image, Color label) {
  if (Ref<Image> face = button.Get<Image>()) face->color = image;
  if (Ref<Text> text = button.GetInChildren<Text>(Inactive::Include)) text->color = label;
}

}  // namespace

void ModeButtonUI::OnEnable() {
  // Opening shows the current mode; only choosing the shown mode again closes the panel.
  if (Ref<ModeSwitcher> switcher = ModeSwitcher::Instance()) Redraw(switcher->CurrentPlayMode);
}

void ModeButtonUI::ChangeModeUI(PlayMode playMode) {
  const auto chosen = modeButtons.find(playMode);
  if (chosen != modeButtons.end() && chosen->second) {
    Ref<Image> face = chosen->second->Get<Image>();
    // The highlight colour doubles as the record of which mode is shown, so Redraw must go on
    // painting the chosen button in exactly this pink.
    if (face && face->color == Pink) {
      // Choosing the mode already shown closes the panel.
      Object().SetActive(false);
      return;
    }
  }
  Redraw(playMode);
}

// Every button is first reset to its unchosen colours and the chosen one is painted last, which
// leaves a single highlight. SingleMan runs the other way round: white for offline, pink for any
// other mode.
void ModeButtonUI::Redraw(PlayMode playMode) {
  const auto chosen = modeButtons.find(playMode);
  if (SingleMan) {
    if (Ref<Image> face = SingleMan->Get<Image>()) face->color = playMode == PlayMode::Offline ? White : Pink;
  }
  for (const auto& [mode, button] : modeButtons) {
    if (!button) continue;
    if (button->Name() == "MultiplayerTraffic") {
      Paint(*button, colors::kBlack, White);
    } else {
      Paint(*button, White, Pink);
    }
    if (Ref<Button> control = button->Get<Button>()) control->interactable = true;
  }
  if (chosen != modeButtons.end() && chosen->second) Paint(*chosen->second, Pink, White);
}

void ModeButtonUI::ChangeMode(PlayMode playMode) {
  ChangeModeUI(playMode);
  // The mode already chosen only closes the panel: no room is left for it.
  const Ref<ModeSwitcher> switcher = ModeSwitcher::Instance();
  // Compared before SwitchMode changes the value; after it the two would match and a new choice
  // would look like a repeat.
  if (switcher && switcher->CurrentPlayMode == playMode) return;
  if (RelayClient::InRoom()) {
    // No room survives a change of mode; the master's room goes with it, as nobody can start it any more.
    RelayClient::Client().LeaveRoom();
  }
  if (switcher) switcher->SwitchMode(playMode);
}

void ModeButtonUI::ChangeMode(int mode) {
  ChangeMode(static_cast<PlayMode>(mode));
  // Stored on each call, even when the mode did not change.
  Prefs::SetInt("CurrentMode", mode);
}

void ModeButtonUI::HideFreeRideElements() {
  for (const Ref<SceneObject>& element : FreeRideUIElements) {
    if (element) element->SetActive(true);
  }
}

// ---- LastPlayedMode

void LastPlayedMode::OnWake() {
  CallAfter("Restore", 1, [this] { Restore(); });
}

// Repeats the stored choice through the matching connect call and label. With nothing stored, the
// default 4 gives "SINGLEPLAYER" and connects nothing; a number without a case returns and leaves
// the switcher's mode untouched.
void LastPlayedMode::Restore() {
  CurrentMode = Prefs::GetInt("CurrentMode", 4);
  Ref<ModeSwitcher> switcher = ModeSwitcher::Instance();
  const auto label = [&](std::string_view text) {
    if (ModeText) ModeText->text = std::string(text);
  };
  switch (CurrentMode) {
    case 0:
      if (AuthRelay) AuthRelay->ConnectToFreeRide();
      label("MULTIPLAYER");
      break;
    case 1:
      if (AuthRelay) AuthRelay->ConnectToQuiz();
      label("TEST CHALLENGE");
      break;
    case 3:
      if (AuthRelay) AuthRelay->ConnectToParkingRace();
      label("PARKING RACE");
      break;
    case 4:
      label("SINGLEPLAYER");
      break;
    default:
      return;
  }
  // Writes the mode directly instead of calling SwitchMode, so this step selects no lobby,
  // notifies none and skips the ban check.
  if (switcher) switcher->CurrentPlayMode = static_cast<PlayMode>(CurrentMode == 1 ? 1 : CurrentMode);
}

}  // namespace zt
