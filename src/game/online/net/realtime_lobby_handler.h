#pragma once

#include <string>
#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/scene/template.h"
#include "game/core/singleton.h"
#include "game/online/net/relay_callbacks.h"

namespace zt {

class Button;
class Camera;
class Image;
class RStartGame;
class RealtimeLobby;
class Text;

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

/// The lobby of a player-made city room while its members wait in the menu: a card for each other member, kept as
/// they come and go, the master's kick, the invite-friends panel, and the room's end when its master breaks it up or
/// leaves it.
class RealtimeLobbyHandler : public RelayCallbacks {
 public:
  Ref<SceneObject> dialogBox;  ///< Asks whether to break the room up.
  Ref<RStartGame> starter;
  Ref<RealtimeLobby> lobby;
  Ref<SceneObject> friendsPanel;
  Ref<SceneObject> chatPanel, roomsPanel, LobbyPanel;
  std::vector<Vec3> spawnTransforms;  ///< Places of the members' cars beside the own one.
  Ref<Camera> mainCamera;
  Ref<SceneObject> playersHolder;
  Ref<SceneObject> inviteFriendButton;
  Ref<SceneObject> openFrPanelButton, closeFrPanelButton;
  Asset<Template> playercanvasPrefab;
  OrderedMap<std::string, Ref<SceneObject>> activePlayers;  ///< Player name to card.

  static constexpr const char* kCardTemplate = "playerInRoomPrefab";
  static constexpr const char* current = "current";
  static constexpr const char* max = "max";
  /// The relay's friends with their online flags, as the last look-up found them.
  static inline std::vector<realtime::RealtimeClient::FriendInfo> currentFriends;

  static Ref<RealtimeLobbyHandler> Instance() { return instance_; }

  Routine CreateRoomUI();
  void CreateSlots();
  void CreatePlayerCard(const std::string& playerName, const std::string& icon);
  void HandleLeftRoom();
  void OpenRoomByFriends();
  void CloseFriends();
  void OnClick_YesBreakRoom();
  void OnClick_BreakRoom();
  void OnClick_NoBreakRoom();
  /// Rewrites the room's count texts "current" and "max" under `buttonInv`.
  void UpdateButtonTexts(SceneObject& buttonInv) const;

 protected:
  void OnWake() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnJoinedRoom() override;
  void OnLeftRoom() override { HandleLeftRoom(); }
  void OnPlayerEnteredRoom(const realtime::Player& player) override;
  void OnPlayerLeftRoom(const realtime::Player& player) override;
  void OnMasterClientSwitched(int actor) override;
  void OnFriendListUpdate(const std::vector<realtime::RealtimeClient::FriendInfo>& friends) override;

 private:
  Routine OpenRoomAndCheckRelay();
  void RemoveCard(const std::string& playerName);
  static inline Ref<RealtimeLobbyHandler> instance_;
};

}  // namespace zt
