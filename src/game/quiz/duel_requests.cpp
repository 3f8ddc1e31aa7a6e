/*
 * Carries a quiz duel between two friends from the list of rows to the start signal. A row of
 * PWFRPanelGrid connects to the relay and raises requestDuel; DuelLobby then opens a hidden room
 * and, once that room exists, sends its name to the friend through the backend. On the friend's
 * side DuelRequestsManager queues the invitation, and accepting it joins the room by that name.
 * The join makes the master close the room and raise DuelStart, which starts the quiz on both
 * sides. The order matters: relay ready, then room, then invitation.
 */
#include "game/quiz/duel_requests.h"

#include <fmt/format.h>

#include "engine/base/clock.h"
#include "engine/base/date_time.h"
#include "engine/base/json_fields.h"
#include "engine/base/log.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/backend/api.h"
#include "game/core/global_variable.h"
#include "game/core/language_handler.h"
#include "game/core/object_pooler.h"
#include "game/data/database.h"
#include "game/data/external_database.h"
#include "game/online/net/authentication_relay.h"
#include "game/online/net/city_lobbies.h"
#include "game/online/net/message_sender.h"
#include "game/online/net/network_manager.h"
#include "game/online/net/relay_client.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

namespace {

void Show(const Ref<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

std::string FriendName(const Asset<StringVariable>& variable) { return variable ? variable->Value() : std::string(); }

}  // namespace

// ---- DuelLobby

void DuelLobby::OnWake() {
  ListenToEvents(true);
  API::CbDuelReply.Add(this, &DuelLobby::OnDuelReply);
}

// The callback list is static in API and outlives this lobby, so the subscription made in OnWake
// has to be taken back here.
void DuelLobby::OnDestroy() { API::CbDuelReply.RemoveAll(Ref<const Tracked>(this)); }

// The UTC second keeps one player's successive rooms apart: a request by "ana" at second 1000
// gives "Duel ana 1000", the next one a later number. Two requests within the same second would
// get the same name.
std::string DuelLobby::DuelRoomName() {
  return fmt::format("Duel {} {}", RelayClient::PlayerName(), static_cast<int64_t>(Clock::UtcNow().UnixSeconds()));
}

void DuelLobby::OnRequestDuel() {
  Log::Info("ONREQUESTDUEL");
  OVLobbyHandler::Select(OVLobbyType::QuizDuel);
  // OnEvent drops a start signal while this flag is set, so a new challenge has to clear what the
  // last duel left.
  duelStarted_ = false;
  if (friendNameText) friendNameText->text = "\"" + FriendName(expectedFriend) + "\"";
  if (refusalText) refusalText->Object().SetActive(false);
  CreateRoom();
}

void DuelLobby::CreateRoom() {
  Lobby::CreateRoom();
  Log::Info("QuizRoomCreated");
  // Without a ready relay no room is asked for, and so no invitation goes out either: that is sent
  // from HandleRoomCreated alone.
  if (!RelayClient::IsConnectedAndReady()) return;
  // A room of two that only the challenged friend may enter, listed to nobody.
  realtime::RoomOptions options = DefaultRoomOpts(kMaxPlayers, true);
  options.isVisible = false;
  options.expectedUsers = {FriendName(expectedFriend)};
  RelayClient::Client().CreateRoom(DuelRoomName(), options);
}

// The invitation waits for this callback because it carries the room's name, and the friend joins
// by that name: sent earlier, it could point to a room that does not exist yet. The friend's id
// comes from the static idNumberForInvite, which PWFRPanel::DuelSend fills before it raises
// requestDuel.
void DuelLobby::HandleRoomCreated() {
  Log::Info("Quiz Duel Room Created");
  Lobby::HandleRoomCreated();
  Show(requestPanel, true);
  const Database& database = Database::Instance();
  GameRequestInfo invitation(RelayClient::Client().RoomName(), FriendName(expectedFriend),
                             FriendsPanelGrid::idNumberForInvite, database.CurrentIcon(), database.Xp(),
                             database.Subscription());
  API::Emit("QUIZ_DUEL", ToJson(invitation));
}

void DuelLobby::OnPlayerEnteredRoom(const realtime::Player& player) {
  Log::Info("{} CONENCTED", player.userId);
  // Only the master goes on, so the room is closed and the start raised by one side.
  if (!RelayClient::Client().IsMaster()) return;
  Show(requestPanel, false);
  RelayClient::Client().SetRoomFlags(false, false, kMaxPlayers);
  StartDuelProcess();
}

void DuelLobby::StartDuelProcess() {
  realtime::EventOptions options;
  // The sender is among the targets, so the inviter starts through OnEvent just as the friend
  // does; nothing here raises startQuizDuel directly.
  options.target = realtime::Target::All;
  RelayClient::Client().RaiseEvent(static_cast<uint8_t>(EEventType::DuelStart), realtime::Value(), options);
}

void DuelLobby::OnEvent(uint8_t code, const realtime::Value&, int sender) {
  if (code != static_cast<uint8_t>(EEventType::DuelStart)) return;
  // The duel starts only on the word of the room's master, the inviter.
  const std::optional<MessageSender> from = MessageSender::Of(RelayClient::Client(), sender);
  if (!from || !from->isMaster) {
    Log::Warning("A duel start from a player who is not the master was ignored");
    return;
  }
  // A repeated start signal is dropped, so startQuizDuel is raised once until OnRequestDuel clears
  // the flag.
  if (duelStarted_) return;
  duelStarted_ = true;
  startQuizDuel.Raise();
}

void DuelLobby::CloseDuel() {
  LeaveRoom();
  Show(requestPanel, false);
}

void DuelLobby::OnRelayCreateRoomFailed() {
  Log::Info("The duel room may exist already: another room name should be tried");
}

// Handles refusals only; an acceptance shows itself when the friend enters the room. The refusal
// must name the friend now challenged and find the request panel open: with "ana" challenged, a
// late no from "ben" changes nothing.
void DuelLobby::OnDuelReply(const Json& push) {
  const Json& data = push["data"];
  if (!data.IsObject() || !data["username"].IsString()) return;
  // A missing or non-boolean reply counts as a refusal.
  const bool accepted = data["reply"].IsBool() && data["reply"].AsBool();
  const std::string name = data["username"].AsString();
  if (accepted || name != FriendName(expectedFriend) || !requestPanel || !requestPanel->ActiveSelf()) return;
  Log::Info("{} declined the duel", name);
  CloseDuel();
  if (refusalText) {
    refusalText->text = name + " " + LanguageHandler::GetString("declined your duel.");
    refusalText->Object().SetActive(true);
  }
}

// ---- DuelRequestsManager

void DuelRequestsManager::OnWake() {
  SingletonBehaviour::OnWake();
  API::CbQuizDuelRequest.Add(this, &DuelRequestsManager::OnPush);
}

void DuelRequestsManager::OnDestroy() {
  API::CbQuizDuelRequest.RemoveAll(Ref<const Tracked>(this));
  SingletonBehaviour::OnDestroy();
}

void DuelRequestsManager::OnPush(const QuizDuelScktResponse& push) {
  const std::optional<GameRequestInfo> invitation = API::Parse<GameRequestInfo>(push.data);
  if (!invitation) {
    Log::Warning("A duel invitation that does not read was dropped");
    return;
  }
  PopUpDuelRequest(*invitation);
}

// Puts the invitation at the end of the queue and opens the popup if it is closed. While the
// player is in a room the invitation is dropped without an answer to the inviter.
void DuelRequestsManager::PopUpDuelRequest(const GameRequestInfo& inf) {
  if (RelayClient::InRoom()) {
    Log::Info("A duel invitation was dropped: the player is in a room");
    return;
  }
  Log::Info("Duel invitation: {}", ToJson(inf).Dump());
  frQue.push_back(inf);
  // An open popup already shows the head of the queue, and OnClick_Reply answers the head, so a
  // newcomer must not replace what is on screen.
  if (panel && panel->ActiveSelf()) return;
  Show(panel, true);
  // Shows the head and not the new invitation: the queue is static and may still hold an older
  // one.
  Parse(frQue.front());
}

void DuelRequestsManager::Parse(const GameRequestInfo& fr) {
  if (expTxt) expTxt->text = std::to_string(fr.Xp);
  if (nameTxt) nameTxt->text = fr.username;
  if (vardclub) vardclub->Object().SetActive(fr.issub);
  if (playerIcon) {
    // Without a picture the frame's figure shows through.
    playerIcon->sprite = ProfileIcon(fr.icon);
    playerIcon->SetEnabled(static_cast<bool>(playerIcon->sprite));
  }
}

// Answers the invitation at the head of the queue, the one on screen. A refusal removes it and
// moves on to the next; an acceptance leaves the queue alone until AcceptDuel runs, after the
// relay is ready.
void DuelRequestsManager::OnClick_Reply(bool accept) {
  if (frQue.empty()) {
    Show(panel, false);
    return;
  }
  const GameRequestInfo head = frQue.front();
  if (accept) {
    Log::Info("accepted");
    if (RelayClient::InRoom()) RelayClient::Client().LeaveRoom();
    StartRoutine(CheckRelay(true, head.room, head.username), "CheckRelay");
    return;
  }
  // The inviter's room waits for an answer: a refusal tells him, where a silent one would leave him waiting.
  API::Emit("REPLY_DUEL_ROOM", Json::Object{{"reply", false}, {"sender", head.username}});
  frQue.pop_front();
  if (!frQue.empty()) {
    Parse(frQue.front());
  } else {
    frQue.clear();
    Show(panel, false);
  }
}

// The strings are taken by value because the routine runs on after OnClick_Reply has returned and
// its local copy of the invitation is gone.
Routine DuelRequestsManager::CheckRelay(bool accept, std::string roomName, std::string username) {
  Show(waiting, true);
  if (!RelayClient::IsConnected()) {
    if (!RelayClient::Connect(std::string(AuthenticationRelay::VERSION))) co_return;
  }
  // Being connected is not yet being ready to join a room, so an old connection waits here as well
  // as a new one.
  co_await Until([] { return RelayClient::IsConnectedAndReady(); });
  Show(waiting, false);
  AcceptDuel(accept, roomName, username);
}

void DuelRequestsManager::AcceptDuel(bool accept, const std::string& roomName, const std::string& username) {
  API::Emit("REPLY_DUEL_ROOM", Json::Object{{"reply", accept}, {"sender", username}});
  Show(waiting, false);
  // Accepting one duel discards the other invitations too. The room name still holds for the join
  // below, as it refers to the routine's own copy and not to a queue entry.
  frQue.clear();
  OVLobbyHandler::Select(OVLobbyType::QuizDuel);
  RelayClient::Client().JoinRoom(roomName, "", {RelayClient::PlayerName()});
  Show(panel, false);
}

void DuelRequestsManager::InitializeMedals(const std::vector<std::string>& medals) {
  Ref<ObjectPooler> pooler = ObjectPooler::Instance();
  if (!pooler) return;
  for (size_t i = 0; i < medals.size(); ++i) pooler->Instantiate("SearchedMedal", medalRect);
}

// ---- PWFRPanel

void PWFRPanel::OnEnable() {
  if (duelButton) duelButton->onClick.Add(this, &PWFRPanel::OnClick_DuelButton);
}

void PWFRPanel::OnDisable() {
  // Balances OnEnable, so that a row taken from the pool again does not gather a second click
  // handler.
  if (duelButton) duelButton->onClick.Remove(this, &PWFRPanel::OnClick_DuelButton);
  FriendPanelBase::OnDisable();
}

void PWFRPanel::OnClick_DuelButton() { StartRoutine(CheckRelay(), "CheckRelay"); }

Routine PWFRPanel::CheckRelay() {
  if (!RelayClient::IsConnected()) {
    if (!RelayClient::Connect(std::string(AuthenticationRelay::VERSION))) co_return;
  }
  co_await Until([] { return RelayClient::IsConnectedAndReady(); });
  DuelSend();
}

void PWFRPanel::DuelSend() {
  // The friend's name and id have to be in place before requestDuel is raised, because the lobby
  // reads them while it handles the event and creates the room.
  if (expectedFriend) expectedFriend->SetValue(PlayerData.username);
  FriendsPanelGrid::idNumberForInvite = cachedIdNumber.empty() ? PlayerData.idnumber : cachedIdNumber;
  requestDuel.Raise();
  Log::Info("DUEL");
}

// ---- PWFRPanelGrid

void PWFRPanelGrid::OnEnable() {
  // Subscribed before FindFriends is called, so the answer cannot arrive with nobody listening.
  // Without a connection the list is built at once from the backend's presence.
  RelayClient::Client().friendList.Add(this, &PWFRPanelGrid::FriendStates);
  if (RelayClient::IsConnected()) {
    RelayClient::Client().FindFriends(ExternalDatabase::Instance().OVFriends());
  } else {
    OnUpdatedFriendList();
  }
}

void PWFRPanelGrid::OnDisable() {
  RelayClient::Client().friendList.RemoveAll(Ref<const Tracked>(this));
  fi.reset();
}

void PWFRPanelGrid::FriendStates(const std::vector<realtime::RealtimeClient::FriendInfo>& friends) {
  relayFriends_ = friends;
  OnUpdatedFriendList();
}

void PWFRPanelGrid::OnUpdatedFriendList() {
  if (RelayClient::IsConnected() && relayFriends_.empty() && !ExternalDatabase::Instance().FriendInfos().empty()) {
    return;  // the relay's answer is still to come
  }
  if (RelayClient::IsConnected()) Log::Info("The relay knows {} friends", relayFriends_.size());
  CheckAndCreatePanels();
}

// Existing rows are only filtered; the list is built anew when there are none, which includes the
// update after a refresh that removed the last row.
void PWFRPanelGrid::CheckAndCreatePanels() {
  if (!fps.empty()) {
    RefreshRows();
  } else {
    CreateAndRefreshUI();
  }
}

std::optional<realtime::RealtimeClient::FriendInfo> PWFRPanelGrid::RelayRecord(const std::string& username) const {
  // After a lost connection the records kept from the last answer are out of date, so they count
  // as unknown.
  if (!RelayClient::IsConnected()) return std::nullopt;
  for (const auto& record : relayFriends_) {
    if (record.userId == username) return record;
  }
  return std::nullopt;
}

// A room on the relay overrules both signs of presence. Online at the backend but in a room gives
// no row; online at the backend with no relay record gives one, and so does online at the relay
// alone.
bool PWFRPanelGrid::Shows(const std::optional<realtime::RealtimeClient::FriendInfo>& relay, bool backendOnline) {
  if (relay && !relay->room.empty()) return false;
  return backendOnline || (relay && relay->online);
}

void PWFRPanelGrid::CreateAndRefreshUI() {
  Reset();
  const std::vector<OVFriendPlayerData> friends = ExternalDatabase::Instance().FriendInfos();
  if (friends.empty()) {
    Log::Info("YOU ARE ALONE!!");
    return;
  }
  for (size_t i = 0; i < friends.size(); ++i) {
    // The try stands inside the loop, so a friend whose data throws costs one row and not the rest
    // of the list.
    try {
      const OVFriendPlayerData& buddy = friends[i];
      fi = RelayRecord(buddy.username);
      if (!Shows(fi, OVClientCallbacks::IsFriendReallyOnline(buddy.idnumber))) continue;
      Ref<SceneObject> row = TakeRow();
      if (!row) continue;
      Ref<PWFRPanel> panel = row->Get<PWFRPanel>();
      if (!panel) continue;
      // The index is the place in the full friend list, not among the rows: if friends 0 and 2 are
      // shown, their rows get 0 and 2.
      panel->Initialize(buddy, static_cast<int>(i));
      // A reused row can still hold this subscription, and a second one would run OnRequestDuel
      // twice for one click.
      if (duelLobby && !panel->requestDuel.Has(duelLobby, &DuelLobby::OnRequestDuel)) {
        panel->requestDuel.Add(duelLobby, &DuelLobby::OnRequestDuel);
      }
      fps.push_back(Ref<FriendPanelBase>(panel.Get()));
      Log::Info("The duel list shows {}", buddy.username);
    } catch (const std::exception& error) {
      Log::Error("A friend of the duel list was skipped: {}", error.what());
    }
  }
}

void PWFRPanelGrid::RefreshRows() {
  // A row stays or goes by the friend's presence; the refresh never adds one.
  std::vector<Ref<FriendPanelBase>> kept;
  for (const Ref<FriendPanelBase>& row : fps) {
    if (!row) continue;
    fi = RelayRecord(row->PlayerData.username);
    if (Shows(fi, OVClientCallbacks::IsFriendReallyOnline(row->cachedIdNumber.empty() ? row->PlayerData.idnumber
                                                                                        : row->cachedIdNumber))) {
      kept.push_back(row);
    } else {
      GiveBack(row->Object());
    }
  }
  // The kept rows are collected apart and swapped in at the end, since removing from fps inside
  // the loop would upset its iteration.
  fps = std::move(kept);
}

}  // namespace zt
