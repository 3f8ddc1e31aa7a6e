/*
 * Shows the chat of a room and sends the player's own lines into it. A typed line is turned into
 * JSON and raised as an event to everyone in the room, the sender included, so it is drawn when it
 * comes back through OnEvent and not when it is sent. Chat lines and the join and leave notices
 * meet in AddNewMessageOnUI, which takes a row from the pool and stores it with the line. The
 * number of stored lines decides how far the grid is shifted, and enabling the chat gives old rows
 * back before it starts listening.
 */
#include "game/online/net/rlobby_chat.h"

#include "engine/base/json.h"
#include "engine/base/json_fields.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/core/object_pooler.h"
#include "game/data/database.h"
#include "game/online/net/chat_grid_offset.h"
#include "game/online/net/message_sender.h"
#include "game/online/net/network_manager.h"
#include "game/online/net/ov_realtime_chat_manager.h"
#include "game/online/net/relay_client.h"

namespace zt {

void LobbyChatMessage::Fields(JsonFields& f) {
  f("message", message);
  f("sender", sender);
  f("isSubs", isSubs);
}

// Ban types 1 and 2 close the chat for writing; other values leave it open. OnEvent does not ask,
// so a banned player still sees the lines of others.
bool RLobbyChat::Banned() {
  const int ban = Database::Instance().BanType();
  return ban == 1 || ban == 2;
}

void RLobbyChat::OnWake() {
  if (grid) {
    // Reset writes this offset back, so it must be read before any row has shifted the grid.
    if (Ref<RectTransform> rect = grid->Get<RectTransform>()) gridOffsetBaseValues = rect->OffsetMax();
  }
  if (!Banned()) return;
  if (actionPanel) actionPanel->SetActive(false);
  if (banPanel) banPanel->SetActive(true);
}

void RLobbyChat::OnEnable() {
  RelayCallbacks::OnEnable();
  if (joinedStText) joinedSt = " " + joinedStText->text;
  if (leftStText) leftSt = " " + leftStText->text;
  // Rows of the last opening are still stored, since OnDisable keeps them. They are cleared before
  // listening starts and before the greeting below, which would otherwise vanish with them.
  Reset();
  ListenToEvents(true);
  // Opened inside a room, the lobby greets the player as joining would.
  if (RelayClient::InRoom()) OnJoinedRoom();
}

void RLobbyChat::OnDisable() {
  ListenToEvents(false);
  RelayCallbacks::OnDisable();
}

void RLobbyChat::Reset() {
  if (grid) {
    if (Ref<RectTransform> rect = grid->Get<RectTransform>()) rect->SetOffsetMax(gridOffsetBaseValues);
  }
  for (LobbyChatMessage& line : messages) {
    if (!line.go) continue;
    if (Ref<ObjectPooler> pooler = ObjectPooler::Instance()) {
      pooler->RemoveToPool(poolName, *line.go);
    } else {
      line.go->Destroy();
    }
  }
  messages.clear();
}

void RLobbyChat::RemoveOldest() {
  if (messages.empty()) return;
  if (Ref<SceneObject> row = messages.front().go) {
    if (Ref<ObjectPooler> pooler = ObjectPooler::Instance()) {
      pooler->RemoveToPool(poolName, *row);
    } else {
      row->Destroy();
    }
  }
  messages.erase(messages.begin());
}

void RLobbyChat::SendChatMessage() {
  // Trim serves only the test for blanks; the line is sent with its spaces as typed.
  if (!inputText || Trim(inputText->GetText()).empty() || Banned() || !RelayClient::InRoom()) return;
  const LobbyChatMessage line(inputText->GetText(), RelayClient::PlayerName(), Database::Instance().Subscription());
  RelayClient::Client().RaiseEvent(static_cast<uint8_t>(EEventType::R_ChatMessage),
                                   realtime::Value(realtime::ValueArray{realtime::Value(ToJson(line).Dump())}),
                                   {.target = realtime::Target::All});
  ClearFocusInput();
}

void RLobbyChat::ClearFocusInput() {
  if (inputText) inputText->SetTextWithoutNotify("");
}

void RLobbyChat::OnEvent(uint8_t code, const realtime::Value& content, int sender) {
  if (code != static_cast<uint8_t>(EEventType::R_ChatMessage) || !content.Is<realtime::ValueArray>()) return;
  const realtime::ValueArray& parts = content.As<realtime::ValueArray>();
  if (parts.empty() || !parts.front().Is<std::string>()) return;
  const std::optional<Json> parsed = Json::TryParse(parts.front().As<std::string>());
  LobbyChatMessage line;
  try {
    // A failed parse and a non-object are thrown as well, so they end in the same log line and
    // return as an error from FromJson.
    if (!parsed || !parsed->IsObject()) throw JsonError("no object");
    line = FromJson<LobbyChatMessage>(*parsed);
  } catch (const JsonError& error) {
    Log::Warning("A lobby chat line that does not read was dropped: {}", error.what());
    return;
  }
  // The line is the player's whom the relay names, whatever it says of itself.
  const std::optional<MessageSender> from = MessageSender::Of(RelayClient::Client(), sender);
  if (!from) return;
  line.sender = from->name;
  // Room is made before the new line is added: with a limit of 10 and ten lines stored, the front
  // one goes and the new one makes ten again.
  if (static_cast<int>(messages.size()) >= maxMessageLimit) RemoveOldest();
  AddNewMessageOnUI(std::move(line), ChatMessageType::Chat);
}

// Runs as the relay's callback and also from OnEnable. A master who opens the chat with one other
// member present counts two players and is greeted.
void RLobbyChat::OnJoinedRoom() {
  // A room that this client made greets nobody.
  if (RelayClient::IsMasterClient() && RelayClient::Client().Players().size() <= 1) return;
  AddNewMessageOnUI(LobbyChatMessage(joinedSt, RelayClient::PlayerName(), false), ChatMessageType::Info);
}

void RLobbyChat::OnPlayerEnteredRoom(const realtime::Player& player) {
  AddNewMessageOnUI(LobbyChatMessage(joinedSt, player.userId, false), ChatMessageType::Info);
}

void RLobbyChat::OnPlayerLeftRoom(const realtime::Player& player) {
  AddNewMessageOnUI(LobbyChatMessage(leftSt, player.userId, false), ChatMessageType::Info);
}

void RLobbyChat::AddNewMessageOnUI(LobbyChatMessage message, ChatMessageType type) {
  Ref<ObjectPooler> pooler = ObjectPooler::Instance();
  Ref<SceneObject> row = pooler ? pooler->Instantiate(poolName, grid) : Ref<SceneObject>();
  // Without a pooler or a row nothing is stored, so an entry of messages is added only together
  // with its row.
  if (!row) return;
  // Names and lines are shown as written; colour tags are cut out of what a player wrote.
  const std::string text = OVRealtimeChatManager::Clean(message.message);
  if (Ref<SceneObject> name = row->Find("Sender")) {
    if (Ref<Text> label = name->Get<Text>()) {
      label->text = type == ChatMessageType::Info ? message.sender : message.sender + twoDot;
      label->color = type == ChatMessageType::Info ? infoColor : playernameColor;
    }
  }
  if (Ref<SceneObject> body = row->Find("Message")) {
    if (Ref<Text> label = body->Get<Text>()) {
      // A join or leave line was written to follow the name; in its own column it stands without the space between.
      label->text = type == ChatMessageType::Info ? std::string(Trim(text)) : text;
      label->color = type == ChatMessageType::Info ? infoColor : message.isSubs ? subscriptionColor : messageColor;
    }
  }
  // The list grows at its end while the newest row goes to the top, so messages and the rows on
  // screen run in opposite order.
  row->MoveToFirstSibling();
  row->SetLocalScale({1, 1, 1});
  Log::Info("Lobby chat: {}{}{}", message.sender, type == ChatMessageType::Info ? "" : twoDot, text);
  message.go = row;
  messages.push_back(std::move(message));
  // Has to follow push_back, because the shift is worked out from messages.size().
  ChangeGridOffset();
}

void RLobbyChat::ChangeGridOffset() {
  if (!grid) return;
  if (Ref<RectTransform> rect = grid->Get<RectTransform>()) {
    // The zt:: is needed: inside the class the plain name finds this member and hides the free
    // function.
    zt::ChangeGridOffset(*rect, static_cast<int>(messages.size()), 4, maxMessageLimit, gridOffset);
  }
}

}  // namespace zt
