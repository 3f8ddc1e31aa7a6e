/*
 * Moves the player out of an online room, either into another city room or back to the main menu.
 * `BackToCity` leaves the current room, swaps the lobbies and starts a routine that joins a random
 * room after a delay. In `ReturnToLobby`, the exit button and a dropped connection both end in
 * `GoToMainMenu`, which stops the sound, disconnects and loads the menu through the loading
 * screen.
 */
#include "game/online/net/return_to_lobby.h"

#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "game/core/scene_loader.h"
#include "game/online/net/connection_lost_notice.h"
#include "game/online/net/relay_client.h"

namespace zt {

namespace {

constexpr float kLateConnect = 3;  ///< Seconds of game time before the random join.
constexpr uint8_t kCityRoomPlayers = 6;

}  // namespace

void BackToCitySystem::BackToCity() {
  try {
    if (ParkLobby) ParkLobby->SetActive(false);
    if (RelayClient::InRoom()) RelayClient::Client().LeaveRoom();
    StartRoutine(LateConnect(), "LateConnect");
    if (FreerideLobby) FreerideLobby->SetActive(true);
  } catch (const std::exception& error) {
    Log::Error("BACK TO CITY FAILED! {}", error.what());
  }
}

Routine BackToCitySystem::LateConnect() {
  co_await Seconds(kLateConnect);
  // The delay gives the leave begun in `BackToCity` time to finish before a new room is asked for.
  const realtime::RoomOptions options = GetRoomOptions(PlayMode::Realtime, kCityRoomPlayers, "", GameStatus::Ingame);
  RelayClient::Client().JoinRandomRoom(options.properties, kCityRoomPlayers);
}

void BackToCitySystem::SetPlayerProperties() {
  RelayClient::Client().SetPlayerProperties(room_properties::CityPlayerProperties(true));
}

void ReturnToLobby::OnWake() {
  // The existence check matters, because `Client()` would otherwise create a connection object
  // just to set its timeout.
  if (RelayClient::Exists()) RelayClient::Client().SetDisconnectTimeout(kBackgroundTimeout);
}

void ReturnToLobby::GoToMainMenu() {
  for (const Ref<AudioSource>& source : FindComponents<AudioSource>()) {
    if (source && source->IsPlaying()) source->Stop();
  }
  if (RelayClient::Exists()) RelayClient::Client().Disconnect();
  if (Ref<SceneLoader> loader = SceneLoaderUtils::GetLoader()) {
    loader->LoadLevel("LoadingScreen", false, "0-ASIL MENU", false, true);
  }
}

void ReturnToLobby::ChangeScene(const std::string& name) { Scenes::Load(name); }

void ReturnToLobby::OnApplicationPause(bool paused) {
  // Only the return to the foreground needs work. The timeout is set again, which also reaches a
  // client made after `OnWake`, and waiting messages are flushed at once.
  if (paused) return;
  Log::Info("The online game is back in front");
  if (!RelayClient::Exists()) return;
  RelayClient::Client().SetDisconnectTimeout(kBackgroundTimeout);
  RelayClient::Client().FlushNow();
}

void ReturnToLobby::OnDisconnected(const std::string& cause) {
  Log::Info("The relay connection dropped ({}); back to the menu", cause);
  // The cause is handed to the notice before the scene change begins.
  ConnectionLostNotice::Report(cause);
  GoToMainMenu();
}

void ReturnToLobby::OnPlayerLeftRoom(const realtime::Player& player) { Log::Info("{} left the room", player.nickname); }

void ReturnToLobby::OnMasterClientSwitched(int actor) {
  if (const realtime::Player* master = RelayClient::Client().FindPlayer(actor)) {
    Log::Info("{} is the room's master", master->nickname);
  }
}

void ReturnToLobby::OnLeftRoom() { Log::Info("Left the room"); }

}  // namespace zt
