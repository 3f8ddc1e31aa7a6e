#pragma once

#include <string>
#include <vector>

#include "game/social/friend_panel.h"

namespace zt {

class GridLayoutSizeFitterComponent;
class Routine;

/// A row of the profile list of friends; also the way any friend row opens a friend's profile.
class FriendProfilePanel : public FriendPanelBase {
 public:
  /// Where profile screens are made: the first profile handler's object, found on first use.
  static inline Ref<SceneObject> profileParent;
  static constexpr const char* kProfileView = "Prefabs/ProfileView";

  /// Asks the backend for the player's public profile and shows it in a new profile screen.
  static void ShowProfile(const std::string& idnum);

 protected:
  void OnStart() override;
};

/// The friends as profile rows, built from the device's list without asking the backend: one row per name for the
/// life of the list.
class FriendProfilePanelGrid : public Component {
 public:
  Ref<SceneObject> gridRect;
  std::string poolNameFr = "FriendProfilePanel";
  Ref<GridLayoutSizeFitterComponent> grid;
  std::vector<Ref<FriendPanelBase>> fps;
  std::vector<std::string> friendsOnGrid;

  void CreateAndRefreshUI();
  void CreatePanel(int i);
  /// Gives the rows back to the pool and forgets their names, so that the next opening shows them again.
  void Reset();

 protected:
  void OnWake() override;
  void OnEnable() override { CreateAndRefreshUI(); }

 private:
  Routine CreateSlowly();
};

}  // namespace zt
