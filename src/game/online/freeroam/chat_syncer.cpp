/*
 * Turns room chat events into marks over the senders' cars. An event is resolved from the sender's
 * number to a name, from the name to a player entry and from there to the car, whose overlay
 * children are then switched. A chat line goes through `ShowChatText`, and typing events switch
 * their mark directly. The bubble's closing is timed apart from this, by the enabling and
 * disabling of the object that `ChatTextCloser` sits on.
 */
#include "game/online/freeroam/chat_syncer.h"

#include "engine/base/log.h"
#include "engine/render/world_text.h"
#include "engine/scene/scene_object.h"
#include "game/online/freeroam/players.h"
#include "game/online/net/message_sender.h"
#include "game/online/net/network_manager.h"
#include "game/online/net/ov_realtime_chat_manager.h"
#include "game/online/net/relay_client.h"
#include "game/online/net/room_properties.h"
#include "platform/realtime/network_views.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

namespace {

// The path is relative to the car, and the result is empty while the car has no overlay, so
// callers test it before use.
Ref<SceneObject> OverlayPiece(SceneObject& car, const char* piece) {
  return car.Find(std::string(ChatSyncer::kOverlay) + "/" + piece);
}

/// Who drives a car, by its view's owner: what a log tells of the car a mark went to.
std::string DriverOf(const realtime::RealtimeClient& client, SceneObject& car) {
  Ref<realtime::NetworkView> view = car.Get<realtime::NetworkView>();
  const realtime::Player* owner = view ? client.FindPlayer(view->Owner()) : nullptr;
  return owner ? owner->nickname : std::string("nobody");
}

}  // namespace

void ChatSyncer::OnWake() { ListenToEvents(true); }

void ChatSyncer::OnDisable() {
  RelayCallbacks::OnDisable();
  ListenToEvents(false);
}

void ChatSyncer::OnEvent(uint8_t code, const realtime::Value& content, int sender) {
  const auto kind = static_cast<EEventType>(code);
  if (kind != EEventType::SendMessage && kind != EEventType::R_StartTyping && kind != EEventType::R_StopTyping) return;
  if (!RelayClient::InRoom()) return;
  const realtime::RealtimeClient& client = RelayClient::Client();
  const std::optional<MessageSender> from = MessageSender::Of(client, sender);
  if (!from) return;
  const PlayerInfo* entry = Players::FindByName(from->name);
  // A player may be in the room before his car exists here; his events are then dropped, not kept
  // for later.
  if (!entry || !entry->playerObj) return;
  SceneObject& car = *entry->playerObj;
  if (kind == EEventType::SendMessage) {
    const std::optional<std::string> text = NetworkExtensions::DeserializeStringData(content, 0);
    if (!text) return;
    const auto& items = content.As<realtime::ValueArray>();
    const realtime::Player* player = client.FindPlayer(sender);
    // The second item is an optional flag: when it is absent or no bool it counts as false, so a
    // content with the text alone is still shown.
    ChatMessageInfo info(from->name, player ? room_properties::TextOf(player->properties, player_keys::IdNumber) : "",
                         *text, sender == client.ActorNumber(), sender,
                         items.size() > 1 && items[1].Is<bool>() && items[1].As<bool>());
    ShowChatText(info, car);
    if (Ref<SceneObject> bubble = OverlayPiece(car, "ChatText"); bubble && bubble->ActiveSelf()) {
      Log::Info("Chat bubble of {} over the car of {}: \"{}\"", from->name, DriverOf(client, car), *text);
    }
    return;
  }
  const bool typing = kind == EEventType::R_StartTyping;
  if (Ref<SceneObject> mark = OverlayPiece(car, "Writing")) {
    mark->SetActive(typing);
    Log::Info("Typing mark of {} {} over the car of {}", from->name, typing ? "shown" : "hidden",
              DriverOf(client, car));
  }
}

void ChatSyncer::ShowChatText(const ChatMessageInfo& info, SceneObject& car) {
  if (showChTxtRoutine) StopRoutine(showChTxtRoutine);
  // Hidden while muted, as the chat hides the line.
  if (!info.idnumber.empty() && OVRealtimeChatManager::IsMuted(info.idnumber)) return;
  Ref<SceneObject> bubble = OverlayPiece(car, "ChatText");
  if (!bubble) return;
  // Switching the bubble off and on again is what restarts its time. A line arriving 3 seconds
  // after another cancels the old closing call and stays until second 8, not 5. The words are
  // changed while it is hidden.
  bubble->SetActive(false);
  // A bubble shows the words as written: it reads no markup.
  if (Ref<WorldText> words = bubble->Get<WorldText>()) words->text = info.messageText;
  bubble->SetActive(true);
}

void ChatTextCloser::OnEnable() {
  CallAfter("CloseObject", kSeconds, [this] { CloseObject(); });
}

// Without this, a closing call from an earlier showing could hide a newer line too soon.
void ChatTextCloser::OnDisable() { CancelAllCalls(); }

void ChatTextCloser::CloseObject() { Object().SetActive(false); }

}  // namespace zt
