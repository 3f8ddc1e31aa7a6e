/*
 * Asks the relay once, on the first check inside a room, and lets later checks poll for its
 * answer.
 */
#include "game/online/net/clock_end_check.h"

#include "engine/base/log.h"
#include "game/online/net/relay_client.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

// Once set, the mark stays, so a race whose room is lost is not mistaken for one played alone.
void ClockEndCheck::Note() {
  playedInRoom_ = playedInRoom_ || (RelayClient::Exists() && RelayClient::Client().InRoom());
}

bool ClockEndCheck::Holds() {
  Note();
  if (!playedInRoom_) return true;
  if (!RelayClient::Exists() || !RelayClient::Client().InRoom()) return false;
  realtime::RealtimeClient& client = RelayClient::Client();
  if (asked_ < 0) {
    asked_ = client.AskWhetherHeld();
    Log::Info("[{}] the clock ended the race; asking the relay whether it still holds the game", mode_);
  }
  return client.HeardSince(asked_);
}

}  // namespace zt
