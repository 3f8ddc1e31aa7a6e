/*
 * Sends typed lines to the backend and draws the room's lines as they arrive. The button, the
 * field's submit and the on-screen keyboard's done key all end in OnClick_ToSendMessage, which
 * sends and then readies the field for the next line. Nothing is drawn at sending: the player's
 * own line appears when the backend returns it through NewMessage, like anyone else's.
 */
#include "game/online/battleroyale/obr_menu_chat.h"

#include <algorithm>
#include <cctype>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/input/touch_keyboard.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/text.h"
#include "game/backend/api.h"
#include "game/backend/room_records.h"
#include "game/data/database.h"
#include "game/online/net/matchmaking_system.h"

namespace zt {

namespace {

// The reverse search's base() is one past the last non-blank, so " hi " gives the range 1 to 3. In
// a text of blanks alone, first is the end and last the beginning, which the final comparison
// turns into an empty string. The unsigned char matters: std::isspace is undefined for negative
// values, which bytes of non-ASCII text can be.
std::string Trimmed(const std::string& text) {
  const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  const auto first = std::find_if_not(text.begin(), text.end(), blank);
  const auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
  return first < last ? std::string(first, last) : std::string();
}

void SetText(SceneObject& line, const char* child, const std::string& text, Color colour) {
  Ref<SceneObject> part = line.Find(child);
  Ref<Text> label = part ? part->Get<Text>() : Ref<Text>();
  if (!label) return;
  // Markup goes off before the text goes in, so tags typed by another player show as plain
  // characters.
  label->richText = false;
  label->text = text;
  label->color = colour;
}

}  // namespace

void OBRMenuChat::OnEnable() {
  if (actionPanel) {
    if (Ref<Button> send = actionPanel->GetInChildren<Button>(Inactive::Include)) {
      // Removing first keeps one subscription however often the panel is enabled; a second one
      // would run the handler twice for a tap.
      send->onClick.Remove(this, &OBRMenuChat::OnClick_ToSendMessage);
      send->onClick.Add(this, &OBRMenuChat::OnClick_ToSendMessage);
    }
  }
  // The chat is the one receiver of the room's lines, also while it is hidden.
  API::OnRoomMsg.Clear();
  API::OnRoomMsg.Add(this, &OBRMenuChat::NewMessage);
  if (messageInput) {
    messageInput->onSubmit.Remove(this, &OBRMenuChat::OnClick_ToSendMessage);
    messageInput->onSubmit.Add(this, &OBRMenuChat::OnClick_ToSendMessage);
  }
}

// The keyboard goes with the panel: a hidden chat has nothing to type into.
void OBRMenuChat::OnDisable() {
  if (touchKeyboard) touchKeyboard->Close();
}

void OBRMenuChat::OnUpdate() {
  // A tap into the field brings the keyboard up.
  const bool focused = messageInput && messageInput->IsFocused();
  // Only the frame in which the field gains the focus opens a keyboard, so one the player closes
  // does not spring back while the focus stays.
  if (focused && !inputFocused_ && (!touchKeyboard || !touchKeyboard->active())) touchKeyboard = TouchKeyboard::Open();
  inputFocused_ = focused;
  // The keyboard's done key sends as Return does; while the field has the focus, its own submit sends the line.
  if (!touchKeyboard || touchKeyboard->status() != TouchKeyboard::Status::Done) return;
  // Dropped before sending, so that one Done status is handled once and FocusToInputfield can open
  // a new keyboard.
  touchKeyboard.reset();
  if (!focused) OnClick_ToSendMessage();
}

void OBRMenuChat::OnClick_ToSendMessage() {
  SendMessage();
  FocusToInputfield();
}

void OBRMenuChat::SendMessage() {
  const std::string typed = messageInput ? messageInput->GetText() : std::string();
  const int ban = Database::Instance().BanType();
  const std::string message = Trimmed(typed);
  // Tested after trimming, so a line of spaces counts as empty. Ban types 1 and 2 stop the
  // sending.
  if (message.empty() || ban == 1 || ban == 2) {
    Log::Error("Boş mesaj yada banlı birisin gönderemessin mesag");
    return;
  }
  SendRoomMsgRequest request;
  request.roomName = machSystem ? machSystem->roomName : -1;
  request.message = message;
  request.messageId = GenerateMessageID();
  API::Emit("OBR_SEND_MESSAGE", request.ToJson());
  if (messageInput) messageInput->SetText({});
}

std::string OBRMenuChat::GenerateMessageID() {
  std::string id = Rng().Guid();
  std::erase(id, '-');
  return id;
}

void OBRMenuChat::FocusToInputfield() {
  if (!messageInput) return;
  messageInput->SetText({});
  messageInput->ActivateInputField();
  if (!touchKeyboard || !touchKeyboard->active()) touchKeyboard = TouchKeyboard::Open();
}

Color OBRMenuChat::GetMessageColor(const std::string& idNumber) {
  // An empty id never counts as the player's own, even if the local id number is empty too.
  return !idNumber.empty() && idNumber == Database::Instance().IdNumber() ? kOwnColor : kOtherColor;
}

void OBRMenuChat::NewMessage(const OnRoomMsg& record) {
  if (!grid || lineTemplate.empty()) return;
  Asset<Template> made = Resources::Load<Template>(lineTemplate);
  if (!made) return;
  SceneObject& line = made->Instantiate({.parent = grid});
  SetText(line, "Sender", record.senderUsername + ":", GetMessageColor(record.senderId));
  SetText(line, "Message", record.message, Color::Hex(0xF4F6FA));
  // First place among the grid's children keeps the newest line ahead of the older ones.
  line.SetSiblingIndex(0);
  line.SetLocalScale({1, 1, 1});
}

}  // namespace zt
