#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "game/social/ov_friend_player_data.h"

namespace zt {

class Routine;

namespace Orvane {
class DialogBox;
}
class FriendPanel;
class FriendPanelBase;
class GridLayoutSizeFitterComponent;
class Text;

/// A list of player rows taken from a named pool and put under `gridRect`.
class FriendsPanelGridBase : public Component {
 public:
  Ref<SceneObject> gridRect;
  std::string poolNameFr = "FriendPanel";
  Ref<GridLayoutSizeFitterComponent> grid;  ///< Taken from `gridRect` on waking; may be absent.
  std::vector<Ref<FriendPanelBase>> fps;

  /// Gives every row back to the pool.
  void Reset();

 protected:
  void OnWake() override;
  /// A row from the pool, under the list; none when the pool is not ready.
  Ref<SceneObject> TakeRow();
  void GiveBack(SceneObject& row);
};

/// The friends list: each friend's level, icon, online look and presence, kept fresh while it is open, online
/// friends on top. In a party's screen (`forMatchmakingSystem`) it shows online friends only, in alternating colours,
/// and invites into the party.
class FriendsPanelGrid : public FriendsPanelGridBase {
 public:
  static constexpr int kShownLimit = 100;  ///< Only shown beside the count; nothing refuses a friend at it.

  Ref<Orvane::DialogBox> dBoxRemoveFree;
  /// Friends removed in this run; they never come back as rows while it lasts.
  static inline std::vector<std::string> removeds;
  /// A row's remove button, with the friend's name: the open list asks for confirmation.
  static inline Event<const std::string&> RemoveFriend;
  /// The backend removed a friend, named.
  static inline Event<const std::string&> onFriendRemoved;
  /// The id number of the friend of the last remove press; the duel rows write it too.
  static inline std::string idNumberForInvite;
  Ref<Text> friendCountText;  ///< May be absent.
  bool forMatchmakingSystem = false;
  float UpdateTimer = 2;  ///< Seconds to the next refresh.
  bool updated = false;
  bool ready = false;
  Color oddBg = Color::Hex(0xFFFFFF, 0.04f);
  Color oddTxt = Color::Hex(0xA9B1BE);
  Color evenBg = Color::Hex(0xFFFFFF, 0.10f);
  Color evenTxt = Color::Hex(0xF4F6FA);

  void GetFriendsFromServer();
  void GetFriendsUpdateUI();
  void ClearOnlineFriends();
  void OrderPanels();
  void OnUpdatedFriendList();
  void RefreshPanelByServer();
  void CreateFriendPanels();
  void CreatePanel(const OVFriendPlayerData& data, int i);
  void WriteFriendCount();
  void Remove(const std::string& friendName);
  void OnFriendRemoved(const std::string& friendName);
  /// The rows, top to bottom, as the list shows them.
  /// The row of the friend with this id number, if one is listed.
  Ref<FriendPanel> RowOf(const std::string& idNumber) const;
  std::vector<Ref<FriendPanel>> ShownRows() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  Routine CreateSlowly(std::vector<OVFriendPlayerData> friends);
  void OnOnlineFriends();
  /// An answer to the player's own request: a friend who accepted is fetched at once, also into a list that is empty,
  /// which refreshes nothing by itself.
  void OnReplied(const std::string& username, bool accepted, const std::string& friendListId);

  std::vector<std::string> friendsOnGrid_;  ///< Names that have had a row; neither removal nor reset takes one out.
  int i_ = 0;                               ///< Refreshes since the last whole reload.
  std::string shownOrder_;                  ///< The names top to bottom, as last logged.
};

/// The friend count of the friends screen's header.
class FriendsTopPanelUI : public Component {
 public:
  Ref<Text> friendCount;

  void RefreshFriendsCount();

 protected:
  void OnEnable() override { RefreshFriendsCount(); }
};

}  // namespace zt
