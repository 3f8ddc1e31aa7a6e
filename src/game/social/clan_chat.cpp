/*
 * Lists the clan's chat history, puts pushed lines above it, sends what the player types and keeps
 * one pinned line. `ShowMessages` asks for the history, and `HistoryListing` turns the answer into
 * rows through `AddRow`, which pushed lines use as well. `lines_` records the rows of both kinds
 * with their senders, so that clearing the chat or removing one member's lines can find them,
 * while `messagesDict` holds the history's rows alone. A sent line gets no row here; rows come
 * from the history and from `NewMessage`.
 */
#include "game/social/clan_chat.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/input/touch_keyboard.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/text.h"
#include "game/backend/api.h"
#include "game/data/database.h"
#include "game/data/external_database.h"

namespace zt {

namespace {

Ref<Text> TextUnder(SceneObject& holder, std::string_view name) {
  Ref<SceneObject> part = holder.Find(name);
  return part ? part->Get<Text>() : Ref<Text>();
}

}  // namespace

void FillClanLine(SceneObject& holder, const ClanMessage& message) {
  if (Ref<Text> line = TextUnder(holder, "Message")) {
    // The line carries bold and colour tags, which would appear as plain text without rich text.
    line->richText = true;
    line->text = ClanChat::LineText(message);
  }
}

std::string ClanChat::LineText(const ClanMessage& message) {
  // The name and the text are the sender's own: escaped, they are drawn as written and can carry no tags.
  return "<b><color=\"" + GetMessageColor(message.rank) + "\">" + EscapeRichText(message.playerName) +
         ":</color></b> " + EscapeRichText(message.message);
}

std::string ClanChat::GetMessageColor(int rank) {
  if (rank == clan_rank::kLeader) return "red";
  if (rank == clan_rank::kCoLeader) return "green";
  return "aqua";
}

std::string ClanChat::GenerateMessageID() {
  std::string id;
  for (const char c : Rng().Guid()) {
    // Dropping the four hyphens of a 36-character GUID leaves 32 digits. The cast is needed
    // because `std::tolower` is undefined for negative values, which a plain `char` can hold.
    if (c != '-') id += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return id;
}

std::string ClanChat::Shown(const ClanMessage& message) { return message.playerName + ": " + message.message; }

bool ClanChat::Banned() {
  // Other ban types leave the chat open. `ShowMessages` uses this to swap the panels, and
  // `SendMessage` checks it again before sending.
  const int ban = Database::Instance().BanType();
  return ban == 1 || ban == 2;
}

void ClanChat::OnWake() {
  if (actionPanel) {
    // Inactive children are included so that the button is found even while the panel is hidden.
    if (Ref<Button> send = actionPanel->GetInChildren<Button>(Inactive::Include)) {
      send->onClick.Add(this, &ClanChat::OnClick_ToSendMessage);
    }
  }
  if (messageInput) messageInput->onSubmit.Add(this, [this](const std::string&) { OnClick_ToSendMessage(); });
  // These events are static and shared, so this object's earlier handlers are taken off first; a
  // second registration would give two rows for each pushed line.
  API::NewClanMessage.RemoveAll(this);
  API::NewClanMessage.Add(this, &ClanChat::NewMessage);
  API::OnUpdatePinMessage.RemoveAll(this);
  API::OnUpdatePinMessage.Add(this, &ClanChat::UpdatePinMessage);
}

void ClanChat::ShowMessages() {
  if (Banned()) {
    if (actionPanel) actionPanel->SetActive(false);
    if (banPanel) banPanel->SetActive(true);
  }
  // Rows already present mean the history was listed or lines were pushed, so reopening the screen
  // does not fetch again. A banned player passes this point too and can still read the chat.
  if (grid && grid->ChildCount() > 0) return;
  API::EmitGetClanMessages(Request())
      .Then(this,
            [this](const GetClanMessagesResponse& answer) {
              if (!answer.Success()) return;
              // The grid stays empty until an answer is listed, so a second request can go out
              // meanwhile. Its answer stops the listing in progress, which keeps two listings from
              // interleaving.
              StopRoutine("HistoryListing");
              StartRoutine(HistoryListing(answer.clanMessages, answer.pinMessage), "HistoryListing");
            })
      .Catch([](const std::exception& error) { Log::Info("The clan chat was not fetched: {}", error.what()); });
}

// Takes its arguments by value because the routine goes on over many frames, long after the answer
// that held them is gone.
Routine ClanChat::HistoryListing(std::vector<ClanMessage> messages, std::optional<ClanMessage> pin) {
  messagesDict.clear();
  if (pin && !pin->message.empty()) ShowPin(*pin);
  // The last message of the answer goes on top: a, b, c becomes c, b, a, and each row is then
  // appended below the one before. Lines pushed during the listing go to the first place and so
  // stay above the history.
  std::reverse(messages.begin(), messages.end());
  for (ClanMessage& message : messages) {
    // One row per frame spreads the cost of building a long history.
    co_await EndOfFrame();
    // A message without an id gets one, since an empty key would make every later message without
    // an id look like a duplicate.
    if (message.messageId.empty()) message.messageId = GenerateMessageID();
    if (messagesDict.contains(message.messageId)) continue;
    Ref<SceneObject> row = AddRow(message);
    if (!row) continue;
    row->MoveToLastSibling();
    messagesDict[message.messageId] = row;
  }
}

Ref<SceneObject> ClanChat::AddRow(const ClanMessage& message) {
  if (!prefab || !grid) return {};
  SceneObject& row = prefab->Instantiate(*grid);
  row.SetLocalScale({1, 1, 1});
  // Named after what it shows, which a path can hold: "/" would part it.
  row.SetName(ReplaceAll("Line_" + message.playerName + ":" + message.message, "/", "_"));
  FillClanLine(row, message);
  if (Ref<SceneObject> pinObject = row.Find("Pin")) {
    // The rank is read when the row is made; a later change of rank does not alter rows already
    // listed.
    pinObject->SetActive(ExternalDatabase::Instance().clanRank() >= clan_rank::kCoLeader);
    if (Ref<Button> pin = pinObject->Get<Button>()) {
      // The message is captured by copy, as the reference passed to `AddRow` does not last until
      // the click.
      pin->onClick.Add(this, [message] {
        PinMessageRequest request;
        request.message = message;
        API::EmitPinMessage(request).Catch([](const std::exception&) {});
      });
    }
  }
  lines_.push_back({Ref<SceneObject>(&row), message.playerId, message.messageId});
  Log::Info("Clan chat line: {}", Shown(message));
  return Ref<SceneObject>(&row);
}

void ClanChat::NewMessage(const NewClanMessageResponse& pushed) {
  if (Ref<SceneObject> row = AddRow(pushed.line)) row->MoveToFirstSibling();
}

void ClanChat::ShowPin(const ClanMessage& message) {
  if (!pinMessage) return;
  FillClanLine(*pinMessage, message);
  // Kept so that `RemoveMessagesOf` can tell whether the pin belongs to the member who left.
  pinSender_ = message.playerId;
  // A clan's first pin is seen too: the pin shows whenever it has a text.
  pinMessage->SetActive(!message.message.empty());
  Log::Info("Clan chat pin: {}", Shown(message));
}

void ClanChat::UpdatePinMessage(const NewClanMessageResponse& pushed) { ShowPin(pushed.line); }

void ClanChat::OnClick_ToSendMessage() {
  SendMessage();
  FocusToInputfield();
}

void ClanChat::SendMessage() {
  const std::string typed = messageInput ? messageInput->GetText() : std::string();
  // Text of spaces alone counts as empty. Nothing is sent then, and the field is left for the
  // caller to clear.
  if (Trim(typed).empty() || Banned()) {
    Log::Info("Boş mesaj yada banlı birisin gönderemessin mesag");
    return;
  }
  SendClanMessageRequest request;
  request.message = std::string(Trim(typed));
  request.messageId = GenerateMessageID();
  API::EmitSendMessage(request).Catch([](const std::exception&) {});
  if (messageInput) messageInput->SetText("");
}

void ClanChat::FocusToInputfield() {
  if (!messageInput) return;
  messageInput->SetText("");
  messageInput->ActivateInputField();
  // A keyboard that is still up is kept, so sending several lines in a row does not reopen it.
  if (!touchKeyboard || !touchKeyboard->active()) touchKeyboard = TouchKeyboard::Open();
}

// The on-screen keyboard's done key sends like Return; when both report one press, the second finds the field empty.
void ClanChat::OnUpdate() {
  if (!touchKeyboard || touchKeyboard->status() != TouchKeyboard::Status::Done) return;
  // Dropped before sending so that one Done press is handled once; a new keyboard is then opened
  // by `FocusToInputfield`.
  touchKeyboard.reset();
  OnClick_ToSendMessage();
}

void ClanChat::OnDisable() {
  if (touchKeyboard) touchKeyboard->Close();
}

void ClanChat::DeleleAllMessages() {
  for (const Line& line : lines_) {
    // A row may already have been destroyed elsewhere, so the reference is checked first.
    if (line.row) line.row->Destroy();
  }
  lines_.clear();
  messagesDict.clear();
  // A listing still in progress would otherwise go on adding rows to the emptied chat.
  StopRoutine("HistoryListing");
  if (pinMessage) {
    // An empty message still produces an aqua ":" from `LineText`, so the pin is hidden as well as
    // overwritten.
    FillClanLine(*pinMessage, ClanMessage{});
    pinMessage->SetActive(false);
  }
  pinSender_.clear();
}

void ClanChat::RemoveMessagesOf(const std::string& playerId) {
  std::erase_if(lines_, [&](const Line& line) {
    if (line.sender != playerId) return false;
    if (line.row) line.row->Destroy();
    // Pushed lines have no entry of their own in the map, and erasing an absent id does nothing.
    messagesDict.erase(line.messageId);
    return true;
  });
  if (pinMessage && pinSender_ == playerId) {
    FillClanLine(*pinMessage, ClanMessage{});
    pinMessage->SetActive(false);
    pinSender_.clear();
  }
}

}  // namespace zt
