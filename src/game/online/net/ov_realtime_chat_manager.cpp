/*
 * Carries chat lines between room members and shows them as rows, a last-message popup and an
 * unseen counter. A typed line is raised to the whole room and drawn only when it comes back as an
 * event, so own and foreign lines take the same path. Received lines are checked against the mute
 * list, then either become rows at once, if the panel is open, or wait in the unseen list until it
 * opens. Rows and unseen lines last until the component is disabled; the mute list is stored in
 * the player's profile.
 */
#include "game/online/net/ov_realtime_chat_manager.h"

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/input/touch_keyboard.h"
#include "engine/resources/resources.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"
#include "game/data/player_manager.h"
#include "game/online/net/message_sender.h"
#include "game/online/net/network_manager.h"
#include "game/online/net/player_reports.h"
#include "game/online/net/relay_client.h"
#include "game/online/net/room_properties.h"
#include "game/ui/widgets/shown.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

namespace {

constexpr auto kSendMessage = static_cast<uint8_t>(EEventType::SendMessage);

// A name missing from the table, including an empty one from a player without that property, gives
// white.
Color ColourOf(const std::string& name) {
  const auto found = PlayerManager::pColors.find(name);
  return found == PlayerManager::pColors.end() ? colors::kWhite : found->second;
}

std::string EraseAll(std::string text, std::string_view what) {
  // After each removal the search goes on from the same position, where the following text has
  // moved up: "a</color>b</color>" becomes "ab".
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
  return text;
}

}  // namespace

ChatMessageInfo::ChatMessageInfo(std::string senderName, std::string idnumber, std::string messageText, bool isLocal,
                                 int id, bool isSubs)
    : senderName(std::move(senderName)),
      idnumber(std::move(idnumber)),
      messageText(std::move(messageText)),
      isLocal(isLocal),
      isSubs(isSubs),
      id(id) {}

ChatMessageInfo::ChatMessageInfo(std::string senderName, std::string idnumber, std::string messageText, bool isLocal,
                                 int id, bool isSubs, std::string color)
    : ChatMessageInfo(std::move(senderName), std::move(idnumber), std::move(messageText), isLocal, id, isSubs) {
  // The parameter hides the field of the same name, and the delegated constructor has already set
  // everything else.
  this->color = std::move(color);
}

void OnlineChatMessage::IsSubscription() {
  Show(vipicon, true);
  if (nickname) {
    nickname->Object().SetLocalPosition(vipNicknamePosition);
    nickname->color = vipNicknameColor;
  }
  if (message) message->color = vipMessageColor;
  if (messageBg) messageBg->color = vipBgColor;
}

realtime::Value OVRealtimeChatManager::Content(const std::string& text, bool clubMember) {
  // The order is the wire format: `OnEvent` reads the text at index 0 and the club flag at index
  // 1, so both ends must change together.
  return realtime::Value(realtime::ValueArray{realtime::Value(text), realtime::Value(clubMember)});
}

// Used on sending and again when a row is built, since a received line may come from a client that
// did not strip it.
std::string OVRealtimeChatManager::Clean(std::string text) {
  return EraseAll(EraseAll(std::move(text), "<color="), "</color>");
}

void OVRealtimeChatManager::OnWake() {
  // Listening lasts from waking to `OnDestroy`, not from enable to disable.
  ListenToEvents(true);
  messageTemplate = Resources::Load<Template>(kRowTemplate);
  if (input) {
    // Return ends the edit and sends.
    input->onSubmit.Add(this, [this](const std::string&) { OnClick_ToSendMessage(); });
  }
  // Types 1 and 2 replace the input area with the ban notice; `SendMessage` makes the same test
  // again at the moment of sending.
  const int ban = Database::Instance().BanType();
  if (ban == 1 || ban == 2) {
    Show(actionPanel, false);
    Show(banPanel, true);
  }
}

void OVRealtimeChatManager::OnEnable() {
  RelayCallbacks::OnEnable();
  // Seconds the last-message popup stays up; enabling sets it back to 8 whatever it was before.
  closeLastPopuptime = 8;
}

void OVRealtimeChatManager::OnDisable() {
  RelayCallbacks::OnDisable();
  unseenMessageInfos.clear();
  for (ChatMessage& row : messages) {
    // The list only refers to the row objects, so they are destroyed before it is cleared;
    // otherwise they would stay in the panel with nothing left to remove them.
    if (row.messagePnl) row.messagePnl->Destroy();
  }
  messages.clear();
  Show(chatInfoText, false);
  CloseChatPanel();
}

void OVRealtimeChatManager::OnDestroy() { ListenToEvents(false); }

bool OVRealtimeChatManager::ChatOpen() const { return chatMainPanel && chatMainPanel->ActiveSelf(); }

void OVRealtimeChatManager::OpenTouchKeyboard() {
  if (!touchKeyboard || !touchKeyboard->active()) touchKeyboard = TouchKeyboard::Open();
}

// The keyboard goes with the panel: a closed chat has nothing to type into.
void OVRealtimeChatManager::CloseChatPanel() {
  Show(chatMainPanel, false);
  if (touchKeyboard) touchKeyboard->Close();
}

void OVRealtimeChatManager::SendMessage() {
  if (!input || !RelayClient::InRoom()) return;
  const std::string text = Clean(input->GetText());
  const int ban = Database::Instance().BanType();
  // The test runs on the stripped text, so a line made only of colour tags counts as empty.
  // Trimming serves the test alone: the line that goes out keeps its outer spaces.
  if (Trim(text).empty() || ban == 1 || ban == 2) return;
  RelayClient::Client().RaiseEvent(kSendMessage, Content(text, Database::Instance().Subscription()),
                                   {.target = realtime::Target::All});
}

void OVRealtimeChatManager::OnClick_ToSendMessage() {
  // Sending must come first because the next call empties the field. The field is emptied even
  // when the line was refused, for example during a ban.
  SendMessage();
  FocusToInputfield();
}

void OVRealtimeChatManager::FocusToInputfield() {
  if (!input) return;
  input->SetText("");
  if (!input->IsFocused()) input->ActivateInputField();
  OpenTouchKeyboard();
}

void OVRealtimeChatManager::OnEvent(uint8_t eventCode, const realtime::Value& content, int senderId) {
  if (eventCode != kSendMessage || !RelayClient::InRoom()) return;
  const realtime::RealtimeClient& client = RelayClient::Client();
  // Everything about the sender comes from the relay's stamp, never from the message.
  const std::optional<MessageSender> from = MessageSender::Of(client, senderId);
  const realtime::Player* player = client.FindPlayer(senderId);
  const std::optional<std::string> text = NetworkExtensions::DeserializeStringData(content, 0);
  if (!from || !player || !text) return;
  const auto& items = content.As<realtime::ValueArray>();
  // A missing flag, or one that is not a boolean, counts as no membership and does not drop the
  // line.
  const bool club = items.size() > 1 && items[1].Is<bool>() && items[1].As<bool>();
  Receive(ChatMessageInfo(from->name, room_properties::TextOf(player->properties, player_keys::IdNumber), *text,
                          senderId == client.ActorNumber(), senderId, club,
                          room_properties::TextOf(player->properties, player_keys::ColorInfo)));
}

void OVRealtimeChatManager::Receive(const ChatMessageInfo& info) {
  // Muting goes by id number, so a sender without one cannot be matched and is shown. A muted line
  // leaves here, before it can touch the rows, the unseen count or the popup.
  if (!info.idnumber.empty() && IsMuted(info.idnumber)) {
    Log::Info("A chat line of the muted player {} was hidden", info.senderName);
    return;
  }
  if (ChatOpen()) {
    // Room is made before adding: with a limit of 3 and rows A, B, C, a new D removes A and leaves
    // B, C, D.
    if (static_cast<int>(messages.size()) >= messageLimit) RemoveOldest();
    Append(info);
    Show(chatInfoText, false);
  } else {
    unseenMessageInfos.push_back(info);
    ShowUnseenCount(true, static_cast<int>(unseenMessageInfos.size()));
    // The earlier flash is stopped first, or its end would hide the outline too soon for the newer
    // line.
    StopRoutine("FlashOutline");
    StartRoutine(FlashOutline(this), "FlashOutline");
  }
  LastMessageUpdate(info.messageText, info.senderName);
  Log::Info("Chat line of {}: \"{}\"", info.senderName, info.messageText);
}

Routine OVRealtimeChatManager::FlashOutline(Ref<OVRealtimeChatManager> self) {
  Show(self->unseenOutline, true);
  co_await RealSeconds(kOutlineSeconds);
  Show(self->unseenOutline, false);
}

void OVRealtimeChatManager::Append(const ChatMessageInfo& info) { messages.push_back(CreateMessage(info)); }

void OVRealtimeChatManager::RemoveOldest() {
  if (messages.empty()) return;
  if (messages.front().messagePnl) messages.front().messagePnl->Destroy();
  messages.erase(messages.begin());
}

ChatMessage OVRealtimeChatManager::CreateMessage(const ChatMessageInfo& info) {
  // An empty entry is returned when there is nothing to build from or nowhere to put it, which is
  // why the code that destroys rows tests `messagePnl` first.
  if (!messageTemplate || !gridPanel) return {};
  SceneObject& row = messageTemplate->Instantiate(*gridPanel);
  messagePanel = row;
  const Color colour = ColourOf(info.color);
  // Inactive children are searched as well, since the report control may be switched off in the
  // template. It is then shown on other players' rows and hidden on the player's own, compared by
  // id number.
  if (Ref<BanReportPopup> report = row.GetInChildren<BanReportPopup>(Inactive::Include)) {
    report->SetDatas(info.senderName, info.idnumber, info.messageText, colour);
    report->Object().SetActive(info.idnumber != Database::Instance().IdNumber());
  }
  if (Ref<OnlineChatMessage> line = row.Get<OnlineChatMessage>()) {
    if (line->message) {
      // With rich text off, any markup a player types appears as plain characters instead of
      // styling the row.
      line->message->richText = false;
      line->message->text = Clean(info.messageText);
    }
    if (info.isSubs) line->IsSubscription();
    if (line->nickname) {
      line->nickname->richText = false;
      // A sender Ann with the id number 1234 is shown as "Ann#1234", which tells apart players who
      // share a name.
      line->nickname->text = info.senderName + "#" + info.idnumber;
      line->nickname->color = colour;
    }
  }
  return ChatMessage{.messagePnl = row, .type = ChatMessageType::Chat};
}

void OVRealtimeChatManager::LastMessageUpdate(const std::string& message, const std::string& sender) {
  if (LastMessage) {
    LastMessage->richText = false;
    LastMessage->text = message;
  }
  if (LastMessageOwner) {
    LastMessageOwner->richText = false;
    LastMessageOwner->text = sender;
  }
  Show(LastMessagePopup, true);
  // Every new line restarts the popup's time, so it closes only after a quiet spell.
  lastMessageTime = Clock::UtcNow();
}

void OVRealtimeChatManager::OnUpdate() {
  // With the usual 8 seconds, a line stamped at 12:00:00 closes the popup on the first update at
  // or after 12:00:08.
  if (LastMessagePopup && LastMessagePopup->ActiveSelf() &&
      (Clock::UtcNow() - lastMessageTime).TotalSeconds() >= closeLastPopuptime) {
    LastMessagePopup->SetActive(false);
  }
  // The on-screen keyboard's done key sends like Return; on a physical keyboard both report one press, and the
  // second finds the field already emptied.
  if (touchKeyboard && touchKeyboard->status() == TouchKeyboard::Status::Done) {
    // The finished keyboard is let go before sending, so its done state is handled once and the
    // refocus that follows can open a new one. If the chat is closed, the key sends nothing.
    touchKeyboard.reset();
    if (ChatOpen()) OnClick_ToSendMessage();
  }
  // While the field has focus, Escape is left to it and the panel stays open.
  if (ChatOpen() && Input::KeyDown(Key::Escape) && !(input && input->IsFocused())) CloseChatPanel();
}

void OVRealtimeChatManager::ShowUnseenCount(bool open, int count) {
  Show(unseenCountPopUp, open);
  if (unseenCountText) unseenCountText->text = std::to_string(count);
}

void OVRealtimeChatManager::OnClick_ToOpenChatPanel() {
  Show(unseenCountPopUp, false);
  if (!chatMainPanel) return;
  if (ChatOpen()) {
    CloseChatPanel();
    return;
  }
  Show(playersPanel, false);
  // The panel is made active before the rows are filled in and the field is focused, so both work
  // on a visible panel.
  chatMainPanel->SetActive(true);
  InitializeMessages();
  FocusToInputfield();
}

void OVRealtimeChatManager::InitializeMessages() {
  if (unseenMessageInfos.empty()) {
    // The hint for an empty chat appears only when there are neither waiting lines nor rows from
    // earlier.
    if (messages.empty()) Show(chatInfoText, true);
    return;
  }
  Show(chatInfoText, false);
  const bool room = static_cast<int>(messages.size()) < messageLimit;
  for (const ChatMessageInfo& info : unseenMessageInfos) {
    if (!room) RemoveOldest();
    Append(info);
  }
  // The waiting lines are now rows; keeping them would add them again at the next opening.
  unseenMessageInfos.clear();
  ShowUnseenCount(false, 0);
}

void OVRealtimeChatManager::OnClick_ToPlayersPanel() {
  if (playersPanel) OpenClose(*playersPanel);
  CloseChatPanel();
}

void OVRealtimeChatManager::OpenClose(SceneObject& panel) { panel.SetActive(!panel.ActiveSelf()); }

bool OVRealtimeChatManager::IsMuted(const std::string& idnumber) {
  const std::vector<std::string> muted = Database::Instance().MutedPlayers();
  return std::find(muted.begin(), muted.end(), idnumber) != muted.end();
}

void OVRealtimeChatManager::MutePlayer(const std::string& playerName, const std::string& playerIdnumber, bool isMute) {
  Database& profile = Database::Instance();
  if (playerIdnumber.empty() || playerIdnumber == profile.IdNumber()) return;
  std::vector<std::string> muted = profile.MutedPlayers();
  const auto at = std::find(muted.begin(), muted.end(), playerIdnumber);
  // Nothing is saved when the player is already in the wanted state. This also guarantees that
  // `at` points to a real entry when the erase below is reached.
  if (isMute == (at != muted.end())) return;
  if (isMute) {
    muted.push_back(playerIdnumber);
  } else {
    muted.erase(at);
  }
  profile.SetMutedPlayers(muted);
  profile.Save(true);
  Log::Info("{} {} in the chat", playerName, isMute ? "is muted" : "is no longer muted");
}

void OVRealtimeChatManager::CheckForWrongfulBlock() {
  Database& profile = Database::Instance();
  std::vector<std::string> muted = profile.MutedPlayers();
  // The player's own id number is taken out of the mute list, which would otherwise hide his own
  // lines from him. If none was found, the profile is not written.
  if (std::erase(muted, profile.IdNumber()) == 0) return;
  profile.SetMutedPlayers(muted);
  profile.Save(true);
}

}  // namespace zt
