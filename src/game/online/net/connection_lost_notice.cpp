/*
 * Carries a lost connection from the scene that noticed it to the next menu by a static flag.
 */
#include "game/online/net/connection_lost_notice.h"

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

void ConnectionLostNotice::Report(std::string_view cause) {
  if (cause != realtime::RealtimeClient::kConnectionLost) return;
  Log::Info("Told the player: {}", kText);
  pending_ = true;
}

void ConnectionLostNotice::OnStart() {
  // Without a panel the flag stays set for a later menu.
  if (!pending_ || !panel) return;
  pending_ = false;
  panel->SetActive(true);
}

}  // namespace zt
