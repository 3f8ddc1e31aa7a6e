#include "game/online/net/rlobby_fr_panel_grid.h"

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "game/backend/api.h"
#include "game/backend/social_records.h"
#include "game/data/external_database.h"
#include "game/online/net/city_lobbies.h"
#include "game/online/net/realtime_lobby_handler.h"
#include "game/online/net/relay_client.h"
#include "game/quiz/duel_requests.h"
#include "game/social/friend_panel.h"
#include "game/ui/widgets/lang_text.h"

namespace zt {

namespace {

/// Writes the row's button caption, in the player's language.
void Caption(const Ref<PWFRPanel>& row, const char* english) {
  if (!row || !row->duelButton) return;
  const Ref<SceneObject> label = row->duelButton->Object().Find("Label");
  const Ref<Text> text = label ? label->Get<Text>() : Ref<Text>();
  if (!text) return;
  text->text = english;
  if (const Ref<LangText> language = label->Get<LangText>()) {
    language->checkForCache = false;
    language->Test();
  }
}

}  // namespace

void RLobbyFRPanelGrid::OnEnable() {
  OnReplyArrived.Add(this, &RLobbyFRPanelGrid::OnReply);
  CreateAndRefreshUI();
  // The relay tells who is online now; the list follows its answer.
  if (!RelayClient::IsConnected()) return;
  RelayClient::Client().friendList.Add(this, [this](const std::vector<realtime::RealtimeClient::FriendInfo>& friends) {
    RealtimeLobbyHandler::currentFriends = friends;
    CreateAndRefreshUI();
  });
  RelayClient::Client().FindFriends(ExternalDatabase::Instance().OVFriends());
}

void RLobbyFRPanelGrid::OnDisable() {
  OnReplyArrived.RemoveAll(this);
  if (RelayClient::Exists()) RelayClient::Client().friendList.RemoveAll(Ref<const Tracked>(this));
  GiveRowsBack();
}

void RLobbyFRPanelGrid::GiveRowsBack() {
  // The rows are the duel list's too: they go back to the pool without this list's invitation, and take up their
  // duel again when they are next enabled.
  for (const Ref<FriendPanelBase>& row : fps) {
    if (const Ref<PWFRPanel> panel = row ? row->Object().Get<PWFRPanel>() : Ref<PWFRPanel>()) {
      if (panel->duelButton) panel->duelButton->onClick.RemoveAll(this);
      Caption(panel, "DUEL");
    }
  }
  Reset();
}

void RLobbyFRPanelGrid::OnReply(const ReplyInfo& reply) {
  Log::Info("{} answered the room invitation: {}", reply.username, reply.reply ? "yes" : "no");
  // His row may invite him again.
  for (const Ref<FriendPanelBase>& row : fps) {
    const Ref<PWFRPanel> panel = row ? row->Object().Get<PWFRPanel>() : Ref<PWFRPanel>();
    if (panel && panel->PlayerData.username == reply.username && panel->duelButton) panel->duelButton->interactable = true;
  }
}

void RLobbyFRPanelGrid::CreateAndRefreshUI() {
  GiveRowsBack();
  const std::vector<realtime::RealtimeClient::FriendInfo>& friends = RealtimeLobbyHandler::currentFriends;
  if (emptyNote) emptyNote->SetActive(true);
  if (friends.empty()) {
    Log::Info("YOU ARE ALONE!!");
    return;
  }
  const std::vector<OVFriendPlayerData> cards = ExternalDatabase::Instance().FriendInfos();
  for (size_t i = 0; i < friends.size(); ++i) {
    try {
      // The relay's list and the backend's cards are matched by name: their orders need not agree.
      const auto card = std::ranges::find(cards, friends[i].userId, &OVFriendPlayerData::username);
      if (card == cards.end()) {
        Log::Error("No friend card for {}", friends[i].userId);
        continue;
      }
      // The invitation goes through the backend, so a friend online there, still in the menu, is reached too.
      if (!friends[i].online && !OVClientCallbacks::IsFriendReallyOnline(card->idnumber)) continue;
      const Ref<SceneObject> row = TakeRow();
      const Ref<PWFRPanel> panel = row ? row->Get<PWFRPanel>() : Ref<PWFRPanel>();
      if (!panel) continue;
      panel->Initialize(*card, static_cast<int>(i));
      // Here the row's button invites into the room, which is open already, not to a duel.
      if (panel->duelButton) {
        panel->duelButton->onClick.Remove(panel, &PWFRPanel::OnClick_DuelButton);
        panel->duelButton->onClick.RemoveAll(this);
        panel->duelButton->onClick.Add(this, [this, panel] { Invite(panel); });
        panel->duelButton->interactable = true;
      }
      Caption(panel, "INVITE");
      fps.push_back(Ref<FriendPanelBase>(panel.Get()));
      if (emptyNote) emptyNote->SetActive(false);
      Log::Info("The room's invite list shows {}", card->username);
    } catch (const std::exception& error) {
      Log::Error("A friend of the room's invite list was skipped: {}", error.what());
    }
  }
}

void RLobbyFRPanelGrid::Invite(const Ref<PWFRPanel>& row) {
  if (!row || !RelayClient::InRoom()) return;
  SendFreeRideInvitation(row->PlayerData.username, row->PlayerData.idnumber);
  if (row->duelButton) row->duelButton->interactable = false;
}

}  // namespace zt
