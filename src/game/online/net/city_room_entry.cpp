#include "game/online/net/city_room_entry.h"

#include "engine/base/log.h"
#include "game/online/net/authentication_relay.h"
#include "game/online/net/city_lobbies.h"
#include "game/online/net/mode_switcher.h"
#include "game/online/net/relay_client.h"

namespace zt {

void CityRoomEntry::Play() {
  if (entering_ || !authRelay || !randomLobby || !realtimeLobby) return;
  Ref<ModeSwitcher> switcher = ModeSwitcher::Instance();
  if (switcher) {
    switcher->SwitchMode(PlayMode::Realtime);
    // A banned player stays where he is; the switch showed why.
    if (switcher->CurrentPlayMode != PlayMode::Realtime) return;
  }
  entering_ = true;
  StartRoutine(Enter(), "Enter");
}

Routine CityRoomEntry::Enter() {
  if (!RelayClient::IsConnected() || !authRelay->connectedToLobby) authRelay->ConnectToFreeRide();
  co_await Until([this] {
    return !entering_ || (authRelay && authRelay->connectedToLobby && RelayClient::IsConnectedAndReady());
  });
  if (!entering_) co_return;
  Log::Info("Looking for a running city room");
  randomLobby->JoinRandomRoom();
}

void CityRoomEntry::OnJoinRandomFailed(int, const std::string&) {
  if (!entering_) return;
  entering_ = false;
  Log::Info("No city room runs; the player's own room is made");
  realtimeLobby->startWhenCreated = true;
  realtimeLobby->CreateRoom();
}

void CityRoomEntry::OnDisconnected(const std::string&) {
  entering_ = false;
  StopRoutine("Enter");
}

void CityRoomEntry::OnConnectionFailed(const std::string&) {
  entering_ = false;
  StopRoutine("Enter");
}

}  // namespace zt
