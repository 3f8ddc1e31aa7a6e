#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "game/backend/social_records.h"
#include "game/core/singleton.h"
#include "game/online/net/lobby.h"
#include "game/social/friend_panel.h"
#include "game/social/friends_panel_grid.h"

namespace zt {

class Button;
class Image;
class Routine;
class StringVariable;
class Text;

/// The lobby of a duel with a friend: the inviter's room, which the friend joins by its name. The inviter, as its
/// master, closes the room once the friend is in and tells both to start.
class DuelLobby : public Lobby {
 public:
  static constexpr uint8_t kMaxPlayers = 2;

  Asset<StringVariable> expectedFriend;  ///< The challenged friend's user name.
  Ref<SceneObject> requestPanel;         ///< Shown while the room waits for the friend.
  Ref<Text> friendNameText;
  Ref<Text> refusalText;  ///< Tells the inviter that the friend said no.
  Event<> startQuizDuel;

  void OnRequestDuel();
  void CreateRoom() override;
  void HandleRoomCreated() override;
  void HandleEnabled() override { SetPlayerProperties(); }
  void OnPlayerEnteredRoom(const realtime::Player& player) override;
  void StartDuelProcess();
  void OnEvent(uint8_t code, const realtime::Value& content, int sender) override;
  void CloseDuel();
  virtual void OnRelayCreateRoomFailed();
  void HandleCreateRoomFailed() override { OnRelayCreateRoomFailed(); }
  /// The backend's word that the friend declined.
  void OnDuelReply(const Json& push);
  /// The room's name for a duel asked now.
  static std::string DuelRoomName();

 protected:
  void OnWake() override;
  void OnDestroy() override;

 private:
  bool duelStarted_ = false;
};

/// The popup of duel invitations: one at a time, the others waiting in arrival order.
class DuelRequestsManager : public SingletonBehaviour<DuelRequestsManager> {
 public:
  Ref<SceneObject> medalRect;
  Ref<Text> expTxt, nameTxt, titleTxt;
  Ref<Image> playerIcon, vardclub;
  Ref<SceneObject> panel;
  Ref<SceneObject> waiting;
  /// The invitations not answered yet, oldest first; lives for the process.
  static inline std::deque<GameRequestInfo> frQue;

  void PopUpDuelRequest(const GameRequestInfo& inf);
  void Parse(const GameRequestInfo& fr);
  void OnClick_Reply(bool accept);
  Routine CheckRelay(bool accept, std::string roomName, std::string username);
  void AcceptDuel(bool accept, const std::string& roomName, const std::string& username);
  void InitializeMedals(const std::vector<std::string>& medals);

 protected:
  void OnWake() override;
  void OnDestroy() override;

 private:
  void OnPush(const QuizDuelScktResponse& push);
};

/// A friend of the duel list, with the button that challenges him.
class PWFRPanel : public FriendPanelBase {
 public:
  Ref<Button> duelButton;
  Asset<StringVariable> expectedFriend;
  Event<> requestDuel;

  void OnClick_DuelButton();
  Routine CheckRelay();
  void DuelSend();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

/// The duel list: the friends who are online and in no room, each with a duel button.
class PWFRPanelGrid : public FriendsPanelGridBase {
 public:
  std::optional<realtime::RealtimeClient::FriendInfo> fi;
  /// Where the rows' duel buttons go.
  Ref<DuelLobby> duelLobby;

  PWFRPanelGrid() { poolNameFr = "PWFRPanel"; }
  void OnUpdatedFriendList();
  void CheckAndCreatePanels();
  void CreateAndRefreshUI();
  void RefreshRows();
  /// Whether a friend gets a row: online by the backend's presence or by the relay, and in no room.
  static bool Shows(const std::optional<realtime::RealtimeClient::FriendInfo>& relay, bool backendOnline);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void FriendStates(const std::vector<realtime::RealtimeClient::FriendInfo>& friends);
  std::optional<realtime::RealtimeClient::FriendInfo> RelayRecord(const std::string& username) const;
  std::vector<realtime::RealtimeClient::FriendInfo> relayFriends_;
};

}  // namespace zt
