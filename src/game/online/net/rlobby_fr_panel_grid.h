#pragma once

#include "engine/base/event.h"
#include "game/social/friends_panel_grid.h"

namespace zt {

struct ReplyInfo;
class PWFRPanel;

/// The room lobby's invite list: one row for each friend whom the relay or the backend reports online, whose button
/// invites him into the room. Rebuilt each time it opens and when the relay answers.
class RLobbyFRPanelGrid : public FriendsPanelGridBase {
 public:
  RLobbyFRPanelGrid() { poolNameFr = "PWFRPanel"; }

  /// Raised by the backend client with a friend's answer to an invitation into the free ride.
  static inline Event<const ReplyInfo&> OnReplyArrived;

  /// Shown while no friend is online.
  Ref<SceneObject> emptyNote;

  void CreateAndRefreshUI();
  /// A friend's answer to an invitation into the room.
  void OnReply(const ReplyInfo& reply);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Invite(const Ref<PWFRPanel>& row);
  void GiveRowsBack();
};

}  // namespace zt
