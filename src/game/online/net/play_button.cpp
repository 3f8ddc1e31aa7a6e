/*
 * Turns a press of the play button into one of three paths, chosen by the current play mode and by
 * whether the player is in a room.
 */
#include "game/online/net/play_button.h"

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "game/online/mode_manager.h"
#include "game/online/net/city_lobbies.h"
#include "game/online/net/city_room_entry.h"
#include "game/online/net/mode_switcher.h"
#include "game/online/net/relay_client.h"

namespace zt {

void PlayButton::Play() {
  const Ref<ModeSwitcher> switcher = ModeSwitcher::Instance();
  // A scene without a switcher counts as offline.
  const PlayMode mode = switcher ? switcher->CurrentPlayMode : PlayMode::Offline;
  if (mode == PlayMode::Realtime) {
    Log::Info("Play button, mode realtime.");
    // Out of any room the realtime mode has nothing to start, so the button takes the player into the city.
    if (!RelayClient::InRoom() && freeRoam) {
      ModeManager::type = ModeType::Online;
      freeRoam->Play();
    } else {
      // Reached inside a room, and also outside one when `freeRoam` is not set.
      StartOnlineDriving();
    }
  } else if (mode == PlayMode::Offline) {
    if (Level) Level->SetActive(true);
    ModeManager::type = ModeType::Offline;
    HideSettingsButton();
  }
}

void PlayButton::StartOnlineDriving() {
  // A missing starter skips only the countdown; the mode still becomes online.
  if (const Ref<RStartGame> starter = GameStarter ? GameStarter->Get<RStartGame>() : nullptr) {
    starter->StartCountdownForEveryone();
  }
  ModeManager::type = ModeType::Online;
}

void PlayButton::HideSettingsButton() {
  if (SettingsButton) SettingsButton->SetActive(false);
}

}  // namespace zt
