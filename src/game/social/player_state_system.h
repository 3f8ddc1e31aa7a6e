#pragma once

#include <string>

#include "game/core/singleton.h"
#include "game/social/player_status.h"

namespace zt {

class Button;
class InputField;
class OpenLevel;
class Routine;
class Text;

/// The presence: what the local player is doing, as the keep-alive tells the backend, and what a friend's presence
/// reads as on his row. It also carries the player into a friend's city room, refusing one of another version or
/// region, a full one, or one with a password until the password is given.
///
/// Whether a friend is online is the backend's word alone: the friend stands in its last online-friends map.
class PlayerStateSystem : public SingletonBehaviour<PlayerStateSystem> {
 public:
  static constexpr const char* kPlayerName = "*PLAYERNAME*";
  static constexpr const char* kRegionName = "*BESTRELAYREGION_1*";
  static constexpr const char* kInMainMenu = "In main menu.";

  Ref<OpenLevel> openLevel;
  Ref<SceneObject> differentGameVersionPopup;
  Ref<SceneObject> differentRegionPopup;
  Ref<SceneObject> MaxPlayerLimitPopup;
  Ref<SceneObject> RoomWithPasswordPopup;
  /// In English with "*PLAYERNAME*"; not translated by itself, since the popup fills it each time it opens.
  Ref<Text> differentGameVersionText;
  Ref<Text> differentRegionText;  ///< The same, with "*BESTRELAYREGION_1*" too.
  Ref<Button> joinWithPassword;
  Ref<InputField> passwordInput;
  Ref<SceneObject> wrongPasswordText;  ///< Shown while the relay refuses the typed password.
  Ref<SceneObject> rankedRacingObject;

  /// Works the presence out anew and gives its record.
  PlayerStatus GetPlayerStatus();
  void UpdateInfos();

  /// The text of a friend's presence; true when his room can be joined.
  static bool ProcessState(const PlayerStatus& status, std::string& text);
  static std::string ProcessLevelTxt(const std::string& levelName);

  /// Players in the listed room, or -1 when it is not listed.
  int GetRoomMaxLimit(const std::string& roomName) const;
  /// Whether the listed room has a password; the relay keeps the password itself.
  bool CheckRoomPasssword(const std::string& roomName) const;

  /// The join button of a friend's row, with his latest presence.
  void JoinFriendRoomChecks(const PlayerStatus& status);
  void DifferentGameVersion(const std::string& playerName);
  void DifferentRegion(const std::string& playerName, const std::string& region);
  void MaxPlayerLimit();
  void EnterRoomWithPassWord(const PlayerStatus& status);
  void JoinRoomWithPassword(const PlayerStatus& status);
  /// Connects when needed and joins the room; `password` is what the player typed, checked by the relay.
  Routine JoinFriendsRoom(RoomInfoForFriends roomInfo, bool withPwd, std::string password);

 protected:
  void OnWake() override;
  void OnStart() override { UpdateInfos(); }
  void OnDestroy() override;

 private:
  void OnJoinFailed(int code, const std::string& message);
  static std::string Filled(const Ref<Text>& text, std::string& english);

  PlayerState state_ = PlayerState::MainMenu;
  std::optional<RoomInfoForFriends> roomInfoForFriends_;
  std::optional<std::string> currLevel_;
  bool waitingForPassword_ = false;
  std::string versionEnglish_, regionEnglish_;  ///< The popups' texts as built, placeholders and all.
};

}  // namespace zt
