#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "game/social/ov_friend_player_data.h"

namespace zt {

class Button;
class GridLayoutSizeFitterComponent;
class Image;
class InputField;
class Text;

/// The "request sent" notice of the add-friend screen.
class SearchAddSent : public Component {
 public:
  Ref<Text> invitedText;

  void SentCallback(const std::string& name);
};

/// The add-friend screen: finds players by name and asks them to be friends. It keeps the run's list of names asked,
/// which the other screens read to grey their own request buttons.
class SearchAddPlayer : public Component {
 public:
  static constexpr const char* searchPoolName = "SearchedPlayer";
  /// Names asked in this run; a declined answer takes one out.
  static inline std::vector<std::string> sendeds;
  /// A result row sent its request, with the name.
  static inline Event<const std::string&> inviteSent;

  /// Asks the player to be friends, with the own picture, experience and club flag; an id number of "-1" names him
  /// by his name alone.
  static void SendFriendRequest(const std::string& username, const std::string& idnumber);

  Ref<SceneObject> infoTxtGO;
  Ref<SceneObject> waitingGO;
  Ref<SceneObject> gridRect;
  Ref<InputField> pName;
  Ref<SearchAddSent> searchAddSent;
  Ref<GridLayoutSizeFitterComponent> gridSizeFitter;

  void SearchPlayers();
  void InitializePanels(const std::vector<OVFriendPlayerData>& datas);
  void EnableUiObjects(bool hint, bool waiting);
  void Reset();
  void InviteSent(const std::string& name);

 protected:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<Ref<SceneObject>> rows_;
};

/// One search result: the player's level, name and icon, a friend request and, for clan leaders, a clan invitation.
class SearchedPlayerPanel : public Component {
 public:
  Ref<Text> lvlTxt;
  Ref<Text> nameTxt;
  Ref<Image> playerIcon;
  Ref<Image> mainImage;
  Ref<Button> inviteBut;
  Ref<Button> clan;
  Color color1 = Color::Hex(0xFFFFFF, 0.10f);
  Color color2 = Color::Hex(0xFFFFFF, 0.04f);
  std::string idnumber;

  void Initialize(const OVFriendPlayerData& data, int ind);
  void InitializeButton(bool isFriended);
  void SetButtonProps(bool interactable, float alpha);
  void SendInvite();

 protected:
  void OnDisable() override;

 private:
  void InviteToClan();
};

}  // namespace zt
