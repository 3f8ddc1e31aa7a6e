#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/ordered_map.h"
#include "game/core/singleton.h"
#include "game/online/net/relay_callbacks.h"

namespace zt {

class Button;
class Camera;
class Image;
class MenuGarageInviteCanvas;
class RStartGame;
class RealtimeLobby;
struct ReplyInfo;
class Routine;
struct Sprite;
class Template;
class Text;
class UiTween;

/// The avatar that a room player's published summary ("data") names, or nothing when the summary does not read.
std::optional<std::string> IconOf(const realtime::Player& player);

/// A member's card in the room lobby: picture, name, and the master's kick button.
class RLobbyPlayerInRoom : public Component {
 public:
  Ref<Image> icon;
  Ref<Text> playerName;
  Ref<Button> remove;

  void CreateCard(const std::string& name, const std::string& iconName, bool isMaster);
  /// Removes the card and, on the master, sends the player out of the room.
  void OnClick_Kick(const std::string& kickName);
  void ChangeMaster(bool isMaster);
};

/// A member's slot: his picture, name, level and club mark, the friend request that the others can send him and the
/// master's kick.
class RLobbySlot : public Component {
 public:
  Ref<SceneObject> medalRect;
  Ref<Text> expTxt;  ///< The member's level.
  Ref<Text> nameTxt;
  Ref<Image> playerIcon;
  Ref<SceneObject> vardclub;  ///< The club mark.
  Asset<Sprite> defaultIcon;
  Ref<Button> inviteButton;  ///< Asks the member to be friends.
  Ref<Button> kickButton;
  std::string playerData;  ///< The member's published summary, as published.
  std::string idnumber;

  void Initialize(const realtime::Player& player);
  void InitializeButton(bool isFriended);
  void SendInvite();
  void OnClick_Kick();
};

/// The lobby of a player-made city room while its members wait in the menu: a card for each other member, kept as
/// they come and go, the master's kick, the invite-friends panel, and the room's end when its master breaks it up or
/// leaves it. In the menu's garage each other member's car stands at a place beside the own one, under his name plate,
/// and an invite button stands at the next free place.
class RealtimeLobbyHandler : public RelayCallbacks {
 public:
  /// The room lobby's car and material changes.
  enum class CarChanged : uint8_t { Material = 0, Car = 1 };

  Ref<SceneObject> dialogBox;  ///< Asks whether to break the room up.
  Ref<RStartGame> starter;
  Ref<RealtimeLobby> lobby;
  Ref<SceneObject> friendsPanel;
  Ref<UiTween> friendTw;  ///< Brings the friends panel in.
  Ref<SceneObject> chatPanel, roomsPanel, LobbyPanel;
  /// Places of the members' cars: the own car's first, then one for each other member.
  std::vector<Pose> spawnTransforms;
  Ref<Camera> mainCamera;
  Ref<SceneObject> carsHolder;
  Ref<SceneObject> playersHolder;
  Ref<MenuGarageInviteCanvas> inviteFriendButton;
  Ref<SceneObject> openFrPanelButton, closeFrPanelButton;
  Asset<Template> playercanvasPrefab;
  /// The template of the name plate over a member's car.
  Asset<Template> plateTemplate;
  OrderedMap<std::string, Ref<SceneObject>> activePlayers;  ///< Player name to card.
  OrderedMap<std::string, Ref<SceneObject>> activeCars;     ///< Player name to the car shown for him.
  std::vector<Ref<RLobbySlot>> slots;                       ///< The slots of the shown cards.

  static constexpr const char* kCardTemplate = "playerInRoomPrefab";
  static constexpr const char* kPlateTemplate = "Prefabs/UIElements/MenuGaragePlayerCanvas";
  static constexpr const char* current = "current";
  static constexpr const char* max = "max";
  /// The relay's friends with their online flags, as the last look-up found them.
  static inline std::vector<realtime::RealtimeClient::FriendInfo> currentFriends;

  static Ref<RealtimeLobbyHandler> Instance() { return instance_; }

  Routine CreateRoomUI();
  void CreateSlots();
  void CreatePlayerCard(const std::string& playerName, const std::string& icon);
  void HandleLeftRoom();
  /// Redraws the menu's mode buttons, when the scene has them, for the play mode now chosen.
  void OnModeSwitch();
  /// A developer aid: a card for a made-up member.
  void EditorPlayerJoined();
  void OpenRoomByFriends();
  void CloseFriends();
  void OnClick_YesBreakRoom();
  void OnClick_BreakRoom();
  void OnClick_NoBreakRoom();
  /// Rewrites the room's count texts "current" and "max" under `buttonInv`.
  void UpdateButtonTexts(SceneObject& buttonInv) const;
  /// Tells the room about the own car's new material or car.
  void ChangeMaterial(int index);
  void ChangedCar(int index, int currentMatIndex);
  void ChangedMaterial(const std::string& playerName, int matIndex);
  /// Shows the car of catalogue index `currentIndex` for the member, where his car stood.
  void Car(const std::string& playerName, int currentIndex, int currentMatIndex);
  /// Shows the member's car `carName` at `trans`, with his name plate; it neither drives nor takes part in the room.
  void CreatePlayerCar(const std::string& playerName, const Pose& trans, const std::string& carName, int matInd);
  /// A friend request's answer: an accepted one hides that member's invite button, a refused one frees it.
  void OnReply(const ReplyInfo& reply);
  /// A member who comes while the room waits gets his card and his car; one who goes takes both with him.
  Routine OnPlayerJoined(realtime::Player player);
  Routine OnPlayerLeft(realtime::Player player);
  /// Where the car of the member at `index` among the room's players stands.
  Pose PlaceOf(size_t index) const;

 protected:
  void OnWake() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnJoinedRoom() override;
  void OnLeftRoom() override { HandleLeftRoom(); }
  void OnPlayerEnteredRoom(const realtime::Player& player) override;
  void OnPlayerLeftRoom(const realtime::Player& player) override;
  void OnMasterClientSwitched(int actor) override;
  void OnFriendListUpdate(const std::vector<realtime::RealtimeClient::FriendInfo>& friends) override;
  void OnEvent(uint8_t code, const realtime::Value& content, int sender) override;

 private:
  Routine OpenRoomAndCheckRelay();
  void RemoveCard(const std::string& playerName);
  void RemoveCar(const std::string& playerName);
  /// Puts every member's car on its place and the invite button on the next free one.
  void PlaceCars();
  void OnGarageCarChanged(const std::string& what, int index);
  static inline Ref<RealtimeLobbyHandler> instance_;
};

}  // namespace zt
