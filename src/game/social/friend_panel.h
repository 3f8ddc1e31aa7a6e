#pragma once

#include <optional>
#include <string>

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "game/social/ov_friend_player_data.h"
#include "game/social/player_status.h"

namespace zt {

class Button;
class CanvasGroup;
class Image;
class Routine;
struct Sprite;
class Text;
class WaitingAnim;

/// The profile-icon picture of an icon id; none when the id names no picture.
Asset<Sprite> ProfileIcon(const std::string& icon);

/// A row that shows one player: level, name and icon, with a clan invitation where the row has the button. The base
/// of the friend rows, the request rows, the profile rows and the duel rows.
/// Invites a friend into the player's current city room: the backend hands him the room's name with the player's
/// picture and experience.
void SendFreeRideInvitation(const std::string& username, const std::string& idnumber);

class FriendPanelBase : public Component {
 public:
  Ref<Text> levelTxt;  ///< May be absent.
  Ref<Text> nameTxt;
  Ref<Image> playerIcon;
  Ref<SceneObject> rightSection;
  Ref<Button> clan;  ///< May be absent.
  OVFriendPlayerData PlayerData;
  std::string cachedIdNumber;

  int Index() const { return index_; }
  virtual void Initialize(const OVFriendPlayerData& data, int index);
  void OpenCloseRightSection();

 protected:
  /// A row without a disable step of its own lets its icon go.
  void OnDisable() override;

 private:
  void InviteToClan();
  int index_ = 0;
};

/// A row of the friends list: the friend's online look and presence, and what the player can do with him: view his
/// profile, remove him, join his city room, or invite him into a free ride (in a party's list: into the party).
class FriendPanel : public FriendPanelBase {
 public:
  Ref<Image> onlineIcon;
  Ref<Button> viewProfileButton;
  Ref<Button> deleteButton;
  Ref<Button> freeRoamInviteButton;
  Ref<CanvasGroup> cg;
  Ref<Text> statusTxt;
  Ref<Button> joinBut;  ///< May be absent.
  Ref<WaitingAnim> _waitingAnim;
  Color onlineColor = Color::Hex(0x46D36B);
  Color offlineColor = Color::Hex(0x6B7280);
  float onlineCanvasAlpha = 1;
  float offlineCanvasAlpha = 0.6f;
  bool forMatchmakingSystem = false;
  Ref<Image> bg;

  void OnClick_ViewProfile();
  void OnClick_DeleteFriend();
  void OnClick_InviteFreeroam();
  void SendMatchmakingInvite();
  /// The free-ride invitation: into the player's own city room, made first when he is in none.
  Routine SendDuelByCheck();
  /// The party's answer was a refusal: the invitation can be sent again.
  void OnInviteAnswerCameBack();
  virtual void RefreshRelayInfo(bool isOnline, bool isInRoom);
  void UpdateOnlinePartsOfUI(float alpha, Color colour);
  virtual void setOnlineStatus(bool status);
  void SetOnline();
  void SetOffline();
  void UpdatePlayerState(const PlayerStatus& status);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowWaiting(bool waiting);
};

}  // namespace zt
