#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/event.h"
#include "engine/base/ordered_map.h"
#include "game/core/singleton.h"

namespace zt::realtime {
struct Player;
}

namespace zt {

class Button;
struct ReplyInfo;
struct Sprite;
class Image;
class OVRealtimeChatManager;
class Text;

/// One row of the in-game player list: the player's icon, name and level, and what the local player can do with him:
/// ask him as a friend or into the clan, mute his chat, report him, ghost his car and challenge him to a drag race.
class IngamePlayerListInfo : public Component {
 public:
  Ref<Image> iconImg;
  Ref<Text> nicknameText;
  Ref<Text> levelText;
  Asset<Sprite> defaultIcon;
  Ref<Button> inviteBut;
  Ref<Button> inviteClan;
  Ref<Button> muteChat;
  Ref<Button> reportPlayer;
  Ref<Image> ignoredImg;
  Ref<SceneObject> muteLine;
  Ref<SceneObject> dragRaceButton;
  Ref<SceneObject> vipUIs;
  Color muteColor = Color::Hex(0xE5484D);
  Color UnMuteColor = colors::kWhite;
  Color noticeColor = Color::Hex(0x1B1F27, 0.94f);  ///< The row's background as a notice, over the world.

  std::string playerName;
  std::string playerIdnumber;
  int playeractorNumber = 0;
  bool thisIsMe = false;
  /// (name, id number, muted): the chat's mute operation while the row exists.
  Event<const std::string&, const std::string&, bool> muteAction;
  std::vector<std::string> DragRaceSceneReferences{"ocean_city_dusk", "BigCityMeshCombine"};

  void Initialize(const realtime::Player& player);
  /// The row as a notice about a player rather than an entry of the list: his picture and name, `line` under them,
  /// and none of the actions. A player who has left the room shows with his name and the default picture.
  void ShowAsNotice(const std::string& name, const std::string& line);
  void InviteFriend();
  void MutePlayer();
  /// Mutes unless muted already, as a report does.
  void Mute();
  void MutePlayerUI(bool muted);
  void IgnoreCollider();
  bool AlreadyIgnored() const;
  void UpdateIgnoreButton();
  void InitializeButton(bool isFriended);
  void DragRace();
  static void OpenClose(const Ref<SceneObject>& object, bool open);
  bool IsMute() const { return isMute_; }

 protected:
  void OnStart() override;

 private:
  void Fill(const realtime::Player& player);
  void InviteToClan();
  bool isMute_ = false;
};

/// The list of the room's players, opened from the city's screen: one row per player, with the room's name and
/// counts. Opening it makes every row anew; while it is closed, arrivals and departures leave it alone.
class IngamePlayerList : public SingletonBehaviour<IngamePlayerList> {
 public:
  static constexpr const char* kPanelPoolName = "IngamePlayerPanel";

  Ref<OVRealtimeChatManager> GSChatM;
  Ref<SceneObject> grid;  ///< Where the rows stand.
  OrderedMap<std::string, Ref<IngamePlayerListInfo>> players;
  std::string panelPoolName = kPanelPoolName;
  Ref<Text> maxPlayerText;
  Ref<Text> currentPlayersText;
  Ref<Text> roomNameText;

  /// Raised by the backend client when a friend request is answered.
  static inline Event<const ReplyInfo&> OnReplyArrivedInCity;
  /// (name, id number): a row asked that player for a drag race; the own car's drag race sends the request.
  static inline Event<const std::string&, const std::string&> OnDragRaceAsked;

  void PlayerConnected(const realtime::Player& player);
  void PlayerDisconnected(const std::string& playerName);
  void CreatePlayers();
  void OnReply(const ReplyInfo& reply);
  Ref<IngamePlayerListInfo> RowOf(const std::string& playerName) const;

  /// A report mutes the reported player: through his row when the list has one, so that it shows, else in the chat.
  static void MuteReported(const std::string& playerName, const std::string& idnumber);

 protected:
  void OnWake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void AddRow(const realtime::Player& player);
  void RemoveRow(const std::string& playerName);
  void CountPlayers();
};

}  // namespace zt
