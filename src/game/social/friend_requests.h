#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "game/backend/social_records.h"
#include "game/social/friend_panel.h"
#include "game/social/friends_panel_grid.h"

namespace zt {

class Button;
class GameEvent;
class Image;
class Routine;
class Text;
class UiTween;

/// The menu's popup of incoming friend requests: one request at a time, oldest first, answered with accept or decline.
/// The queue is shared by the menu's and the city's popups and lasts the whole run.
class FriendRequestsManager : public Component {
 public:
  Ref<Text> lvlTxt;
  Ref<Text> nameTxt;
  Ref<Image> playerIcon;
  Ref<SceneObject> panel;
  /// The requests that stood when the profile was loaded; set by the profile load.
  std::optional<std::vector<OVFriendPlayerData>> senderInfos;
  Asset<GameEvent> refreshFriends;  ///< Raised after an answer to the player's own request.
  static inline std::deque<FriendReqInfo> frQue;
  /// The menu's manager, for the profile load.
  static Ref<FriendRequestsManager> Menu();

  virtual void OnReplied(const std::string& username, bool reply, const std::string& friendListFullId);
  virtual void PopUpFriendRequest();
  virtual void FriendshipRequestCB(const FriendshipScktResponse& e);
  virtual void InitilizeRequest(const FriendReqInfo& request);
  virtual void Parse(const FriendReqInfo& fr);
  virtual void OnClick_Reply(bool accept);
  void GetFriendRequestsFromServer();
  void ShowRequests(const std::vector<OVFriendPlayerData>& requests);

 protected:
  void OnWake() override;
  void OnDestroy() override;
  /// Shows or hides the popup.
  virtual void ShowPopup(bool shown);
  /// Emits the answer to the oldest request and takes it out of the queue; false when none waits.
  bool AnswerHead(bool accept, FriendReqInfo& answered);
};

/// The same popup while driving, opened and closed by its tween, with a small popup that tells the answer to the
/// player's own requests for three seconds.
class IngameFriendRequestsManager : public FriendRequestsManager {
 public:
  Ref<UiTween> tw;
  Ref<UiTween> replyInfoTween;
  Ref<Button> accept;
  Ref<Button> decline;
  Ref<SceneObject> accepted;
  Ref<SceneObject> declined;
  Ref<SceneObject> acceptedText;
  Ref<SceneObject> declinedText;

  void OnReplied(const std::string& username, bool reply, const std::string& friendListFullId) override;
  void PopUpFriendRequest() override;
  void FriendshipRequestCB(const FriendshipScktResponse& e) override;
  void InitilizeRequest(const FriendReqInfo& request) override;
  void OnClick_Reply(bool accept) override;
  /// Reloads the friends into the device's list.
  static void RefreshFriends();
  Routine Anim();

 protected:
  void OnWake() override;
  void OnDestroy() override;
  void ShowPopup(bool shown) override;
};

/// A pending request on the friends screen, answered from its row.
class FriendRequestPanel : public FriendPanelBase {
 public:
  Ref<Button> acceptButton;
  Ref<Button> declineButton;

  void OnClick_Accept();
  void OnClick_Decline();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

/// The friends screen's list of pending requests, fetched each time it opens.
class FriendRequestGrid : public FriendsPanelGridBase {
 public:
  /// The backend told of an answer to one of the player's requests: (name, accepted, full list's id).
  static inline Event<const std::string&, bool, const std::string&> onRepliedFreq;
  /// A row's answer: (name, accepted, id number).
  static inline Event<const std::string&, bool, const std::string&> sendReplyFreq;

  void GetFriendRequestsFromServer();
  void CreateFriendRequestPanels(const std::vector<OVFriendPlayerData>& senders);
  void SendReply(const std::string& username, bool reply, const std::string& idnumber);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace zt
