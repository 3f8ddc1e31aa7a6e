/*
 * Shows incoming friend requests in two ways, a popup that works through a queue and a list with
 * one row per request, and sends the player's answers through one shared message. The popup
 * managers show the front of their queue, and a press answers that entry before moving to the next
 * or closing. In the list a row only raises an event; the grid sends the reply and removes the
 * row. A separate event brings in answers by name and makes the managers refresh the friends.
 */
#include "game/social/friend_requests.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/backend/api.h"
#include "game/core/game_event.h"
#include "game/core/object_pooler.h"
#include "game/data/database.h"
#include "game/data/external_database.h"
#include "game/data/player_level.h"
#include "game/data/player_manager.h"
#include "game/backend/social_records.h"
#include "game/online/net/city_lobbies.h"
#include "game/online/net/lobby.h"
#include "game/social/search_add_player.h"
#include "game/ui/widgets/shown.h"
#include "game/core/language_handler.h"
#include "platform/tween/ui_tween.h"

namespace zt {

namespace {

// The one place that builds the reply, used by both the popups and the list, so the two send the
// same fields.
void EmitReply(bool accept, const std::string& askerId, const std::string& askerName) {
  API::Emit("REPLY_FRE", Json::Object{{"reply", accept}, {"senderer", askerId}, {"username", askerName}});
}

// Only a refusal takes the name off the sent list; an acceptance leaves it there. A name that
// isn't listed changes nothing.
void ForgetSent(const std::string& username, bool reply) {
  if (!reply) std::erase(SearchAddPlayer::sendeds, username);
}


}  // namespace

// ---- FriendRequestsManager

Ref<FriendRequestsManager> FriendRequestsManager::Menu() {
  for (const Ref<FriendRequestsManager>& manager : FindComponents<FriendRequestsManager>(Inactive::Include)) {
    // The search for the base type also finds the in-game manager derived from it, so the cast
    // filters that one out.
    if (!dynamic_cast<IngameFriendRequestsManager*>(manager.Get())) return manager;
  }
  return {};
}

void FriendRequestsManager::OnWake() {
  // Registered from wake to destroy rather than while enabled, so requests are queued even when
  // the manager is switched off. Each of these needs its removal in OnDestroy.
  PlayerManager::UserDataReceived.Add(this, &FriendRequestsManager::GetFriendRequestsFromServer);
  FriendRequestGrid::onRepliedFreq.Add(this, &FriendRequestsManager::OnReplied);
  API::CbFriendshipRequest.Add(this, &FriendRequestsManager::FriendshipRequestCB);
  Log::Info("<color=green>FriendshipRequestCB registered </color>");
}

void FriendRequestsManager::OnDestroy() {
  PlayerManager::UserDataReceived.RemoveAll(this);
  FriendRequestGrid::onRepliedFreq.RemoveAll(this);
  API::CbFriendshipRequest.RemoveAll(this);
}

void FriendRequestsManager::GetFriendRequestsFromServer() {
  // A list already held is shown as it is and the backend isn't asked.
  if (senderInfos) {
    ShowRequests(*senderInfos);
    return;
  }
  API::EmitGetFriendRequests(GetFriendsRequest(Database::Instance().IdNumber()))
      .Then(this,
            [this](const GetFriendRequestsResponse& answer) {
              if (answer.Success()) ShowRequests(answer.senderInfos);
            })
      .Catch([](const std::exception&) {});
}

void FriendRequestsManager::ShowRequests(const std::vector<OVFriendPlayerData>& requests) {
  // With three requests, the first opens the popup and the other two only lengthen the queue, each
  // waiting for the answer to the one before.
  for (const OVFriendPlayerData& request : requests) {
    InitilizeRequest(FriendReqInfo(request.username, request.idnumber, request.icon, request.Xp, request.issub));
  }
}

void FriendRequestsManager::InitilizeRequest(const FriendReqInfo& request) {
  frQue.push_back(request);
  PopUpFriendRequest();
}

void FriendRequestsManager::FriendshipRequestCB(const FriendshipScktResponse& e) {
  InitilizeRequest(e.data);
  Log::Info("[SocketIO] Message received:  {} asks to be friends", e.data.username);
}

void FriendRequestsManager::ShowPopup(bool shown) { Show(panel, shown); }

void FriendRequestsManager::PopUpFriendRequest() {
  // An open panel already shows the front of the queue, so a new request just waits behind it.
  if (frQue.empty() || (panel && panel->ActiveSelf())) return;
  ShowPopup(true);
  Parse(frQue.front());
}

// Only displays the request and leaves the queue alone. Callers pass the front entry, because that
// is the one AnswerHead will answer.
void FriendRequestsManager::Parse(const FriendReqInfo& fr) {
  if (lvlTxt) lvlTxt->text = LanguageHandler::LevelText(PlayerLevel().CalculateLevel(fr.Xp));
  if (nameTxt) {
    nameTxt->richText = false;
    nameTxt->text = fr.username;
  }
  if (playerIcon) {
    playerIcon->sprite = ProfileIcon(fr.icon);
    playerIcon->SetEnabled(static_cast<bool>(playerIcon->sprite));
  }
}

// Sends the answer for the front request and removes it, handing it back so that the caller can
// still use its name. With an empty queue it returns false and sends nothing.
bool FriendRequestsManager::AnswerHead(bool accept, FriendReqInfo& answered) {
  if (frQue.empty()) return false;
  // Copied before pop_front, which destroys the entry that front() refers to.
  answered = frQue.front();
  EmitReply(accept, answered.idnumber, answered.username);
  frQue.pop_front();
  return true;
}

void FriendRequestsManager::OnClick_Reply(bool accept) {
  FriendReqInfo answered;
  if (!AnswerHead(accept, answered)) return;
  // A room lobby in the menu drops its friend request to the asker once he is a friend.
  LobbyHandler::OnReplyArrived.Raise(ReplyInfo{answered.username, accept});
  if (accept) IngameFriendRequestsManager::RefreshFriends();
  // The front is now the next request. With A and B queued, answering A leaves the popup open on
  // B, and answering B closes it.
  if (!frQue.empty()) {
    Parse(frQue.front());
  } else {
    ShowPopup(false);
  }
}

// Runs when an answer is announced through onRepliedFreq, not on this popup's own buttons.
void FriendRequestsManager::OnReplied(const std::string& username, bool reply, const std::string&) {
  ForgetSent(username, reply);
  Log::Info("Onreplied = {}", username);
  if (refreshFriends) refreshFriends->Raise();
}

// ---- IngameFriendRequestsManager

void IngameFriendRequestsManager::OnWake() {
  // This wake step replaces the base one without calling it, so the shared events are registered
  // again here. It doesn't listen for UserDataReceived, so that event doesn't load stored requests
  // into this queue.
  if (accept) accept->onClick.Bind(this, [this] { OnClick_Reply(true); });
  if (decline) decline->onClick.Bind(this, [this] { OnClick_Reply(false); });
  FriendRequestGrid::onRepliedFreq.Add(this, &IngameFriendRequestsManager::OnReplied);
  API::CbFriendshipRequest.Add(this, &IngameFriendRequestsManager::FriendshipRequestCB);
  PlayerManager::SaveUserData();
}

void IngameFriendRequestsManager::OnDestroy() {
  FriendRequestGrid::onRepliedFreq.RemoveAll(this);
  API::CbFriendshipRequest.RemoveAll(this);
}

void IngameFriendRequestsManager::FriendshipRequestCB(const FriendshipScktResponse& e) {
  Log::Info("INITY INGAME FREQ");
  FriendRequestsManager::FriendshipRequestCB(e);
}

void IngameFriendRequestsManager::InitilizeRequest(const FriendReqInfo& request) {
  frQue.push_back(request);
  PopUpFriendRequest();
}

void IngameFriendRequestsManager::ShowPopup(bool shown) {
  if (tw) {
    // Toggle only flips the state, so it is called just when the popup isn't yet as asked; a
    // second ShowPopup(true) would otherwise close it.
    if (tw->IsOpen() != shown) tw->Toggle();
  } else {
    Show(panel, shown);
  }
}

void IngameFriendRequestsManager::PopUpFriendRequest() {
  if (frQue.empty()) return;
  if (!tw || !tw->IsOpen()) {
    // OnReplied hides this button after an acceptance, so it is brought back before a new request
    // is shown.
    if (decline) decline->Object().SetActive(true);
    ShowPopup(true);
  }
  // Also runs while the popup is open. New requests join at the back, so this redraws the same
  // front entry.
  Parse(frQue.front());
}

// Unlike the menu's version, this raises no lobby event and doesn't fetch the friends again.
void IngameFriendRequestsManager::OnClick_Reply(bool acceptIt) {
  FriendReqInfo answered;
  if (!AnswerHead(acceptIt, answered)) return;
  if (!frQue.empty()) {
    Parse(frQue.front());
  } else {
    ShowPopup(false);
  }
}

void IngameFriendRequestsManager::OnReplied(const std::string& username, bool reply, const std::string&) {
  ForgetSent(username, reply);
  Log::Info("Onreplied = {}", username);
  RefreshFriends();
  // The notice is set both ways on each answer, since the last one may have been the opposite: an
  // acceptance shows the accepted parts and hides the declined text and the decline button.
  Show(accepted, reply);
  Show(acceptedText, reply);
  Show(declinedText, !reply);
  if (decline) decline->Object().SetActive(!reply);
  // Started last, so the notice already has the right content when it opens.
  StartRoutine(Anim(), "Anim");
}

// Static and without captured state, so the menu's manager can use it too. A failed or refused
// fetch leaves the earlier friends in place.
void IngameFriendRequestsManager::RefreshFriends() {
  API::EmitGetFriends(GetFriendsRequest(Database::Instance().IdNumber()))
      .Then([](const GetFriendResponse& answer) {
        if (!answer.Success()) return;
        // Both copies are set from the same answer, so that readers of either see the same
        // friends.
        ExternalDatabase::Instance().SetFriendInfos(answer.friendInfos);
        OVClientCallbacks::friendInfos = answer.friendInfos;
      })
      .Catch([](const std::exception&) {});
}

Routine IngameFriendRequestsManager::Anim() {
  if (replyInfoTween) replyInfoTween->Toggle();
  co_await RealSeconds(3);
  // The second toggle undoes the first, so the notice ends in the state it started from after 3
  // seconds.
  if (replyInfoTween) replyInfoTween->Toggle();
}

// ---- FriendRequestPanel

void FriendRequestPanel::OnEnable() {
  // Paired with the removal in OnDisable, so a row that goes through the pool several times still
  // answers once per press.
  if (acceptButton) acceptButton->onClick.Add(this, &FriendRequestPanel::OnClick_Accept);
  if (declineButton) declineButton->onClick.Add(this, &FriendRequestPanel::OnClick_Decline);
}

void FriendRequestPanel::OnDisable() {
  if (acceptButton) acceptButton->onClick.RemoveAll(this);
  if (declineButton) declineButton->onClick.RemoveAll(this);
}

void FriendRequestPanel::OnClick_Accept() {
  // The row sends nothing itself. It passes on the shown name because SendReply finds the row to
  // remove by that same label.
  FriendRequestGrid::sendReplyFreq.Raise(nameTxt ? nameTxt->text : PlayerData.username, true, cachedIdNumber);
  Log::Info("accept");
}

void FriendRequestPanel::OnClick_Decline() {
  FriendRequestGrid::sendReplyFreq.Raise(nameTxt ? nameTxt->text : PlayerData.username, false, cachedIdNumber);
  Log::Info("decline");
}

// ---- FriendRequestGrid

void FriendRequestGrid::OnEnable() {
  // The grid listens only while enabled, so a row's press reaches the backend only through an open
  // list.
  sendReplyFreq.Add(this, &FriendRequestGrid::SendReply);
  GetFriendRequestsFromServer();
}

void FriendRequestGrid::OnDisable() { sendReplyFreq.RemoveAll(this); }

void FriendRequestGrid::GetFriendRequestsFromServer() {
  API::EmitGetFriendRequests(GetFriendsRequest(Database::Instance().IdNumber()))
      .Then(this,
            [this](const GetFriendRequestsResponse& answer) {
              Log::Info("friend req count {}", answer.senderInfos.size());
              CreateFriendRequestPanels(answer.senderInfos);
            })
      .Catch([](const std::exception&) {});
}

void FriendRequestGrid::CreateFriendRequestPanels(const std::vector<OVFriendPlayerData>& senders) {
  // The rows of the previous answer go first, so each fetch replaces the list instead of adding to
  // it.
  Reset();
  Log::Info("GETTING FRIEND REQUESTS");
  for (size_t index = 0; index < senders.size(); ++index) {
    // The try sits inside the loop, so a record that can't be shown costs its own row and the rest
    // still appear.
    try {
      Ref<SceneObject> object = TakeRow();
      Ref<FriendRequestPanel> row = object ? object->Get<FriendRequestPanel>() : Ref<FriendRequestPanel>();
      if (!row) continue;
      row->Initialize(senders[index], static_cast<int>(index));
      fps.emplace_back(row.Get());
    } catch (const std::exception& error) {
      Log::Error("A request row was not made: {}", error.what());
    }
  }
}

void FriendRequestGrid::SendReply(const std::string& username, bool reply, const std::string& idnumber) {
  // Sent before the row is looked up, so the answer goes out even when no row matches.
  EmitReply(reply, idnumber, username);
  // Matches by label text and takes the first hit; rows without a label are passed over.
  const auto row = std::ranges::find_if(fps, [&](const Ref<FriendPanelBase>& panel) {
    return panel && panel->nameTxt && panel->nameTxt->text == username;
  });
  if (row == fps.end()) return;
  // Given back before the erase, which would leave the iterator pointing at nothing usable.
  GiveBack((*row)->Object());
  fps.erase(row);
}

}  // namespace zt
