/*
 * Runs both menu entries through one routine: switch the play mode, connect if needed, wait, then
 * make a room or look for a running one. `entering_` marks an entry under way, which keeps a
 * second press out and lets OnJoinRandomFailed ignore failures that belong to no entry. A lost or
 * failed connection clears it and stops the routine.
 */
#include "game/online/net/city_room_entry.h"

#include "engine/base/log.h"
#include "engine/scene/routine.h"
#include "game/online/net/authentication_relay.h"
#include "game/online/net/city_lobbies.h"
#include "game/online/net/mode_switcher.h"
#include "game/online/net/relay_client.h"

namespace zt {

bool CityRoomEntry::SwitchToRealtime() {
  Ref<ModeSwitcher> switcher = ModeSwitcher::Instance();
  if (!switcher) return true;
  switcher->SwitchMode(PlayMode::Realtime);
  // A banned player stays where he is; the switch showed why.
  return switcher->CurrentPlayMode == PlayMode::Realtime;
}

void CityRoomEntry::Play() {
  // The mode switch is tested last because it has an effect, and must not happen when a reference
  // is missing or an entry already runs.
  if (entering_ || !authRelay || !randomLobby || !realtimeLobby || !SwitchToRealtime()) return;
  entering_ = true;
  makesRoom_ = false;
  StartRoutine(Enter(), "Enter");
}

void CityRoomEntry::Create() {
  if (entering_ || !authRelay || !realtimeLobby || !SwitchToRealtime()) return;
  entering_ = true;
  makesRoom_ = true;
  StartRoutine(Enter(), "Enter");
}

Routine CityRoomEntry::Enter() {
  if (!RelayClient::IsConnected() || !authRelay->connectedToLobby) authRelay->ConnectToFreeRide();
  co_await Until([this] {
    return !entering_ || (authRelay && authRelay->connectedToLobby && RelayClient::IsConnectedAndReady());
  });
  if (!entering_) co_return;
  if (makesRoom_) {
    entering_ = false;
    realtimeLobby->startWhenCreated = false;
    realtimeLobby->CreateRoom();
    co_return;
  }
  Log::Info("Looking for a running city room");
  // `entering_` stays set here, so that a failed join is recognised as this entry's own and leads
  // to a room of one.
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
