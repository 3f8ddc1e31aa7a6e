/*
 * Looks an actor number up among the room's players, giving name and master status, or nothing
 * outside a room or for an unknown actor.
 */
#include "game/online/net/message_sender.h"

#include "platform/realtime/realtime_client.h"

namespace zt {

std::optional<MessageSender> MessageSender::Of(const realtime::RealtimeClient& client, int actor) {
  if (!client.InRoom()) return std::nullopt;
  const realtime::Player* player = client.FindPlayer(actor);
  if (!player) return std::nullopt;
  return MessageSender{.actor = actor, .name = player->nickname, .isMaster = actor == client.MasterActor()};
}

}  // namespace zt
