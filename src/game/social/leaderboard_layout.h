#pragma once

#include <vector>

#include "engine/base/color.h"
#include "engine/scene/component.h"

namespace zt {

class Text;

/// The tabs of the boards' gift panel, in their order.
enum class LeaderboardPanelSelection { leaderboard = 0, freegift = 1, rateus = 2 };

/// One tab of the gift panel: its caption, the marker shown while it is chosen, and the page it shows.
struct LeaderboardPanelTextGameObject {
  Ref<Text> txt;
  Ref<SceneObject> selected;
  Ref<SceneObject> Panel;
};

/// Switches the gift panel's tabs (the weekly board, the free gifts, rating the game). Opening the panel always
/// brings the board to the front.
class LeaderPanelHandler : public Component {
 public:
  Ref<SceneObject> bg;
  /// By `LeaderboardPanelSelection`: a tab's number is its place here.
  std::vector<LeaderboardPanelTextGameObject> panels;
  Color normalTextColor = colors::kWhite;
  Color selectedTextColor = colors::kWhite;
  int currentType = 1;

  void ChagePanel(int typeNum);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

/// Nudges a board 30 units to the left while the device is held landscape-right, where the screen's cut-out sits on
/// that side, and back when it is turned landscape-left again.
class LeaderboardSlider : public Component {
 public:
  static constexpr float kShift = 30;  ///< World units, which are screen pixels on a screen canvas.
  bool Fixed = false;  ///< The board is shifted.

 protected:
  void OnUpdate() override;
};

/// Keeps a user-info block to the right of a rank text whose length varies ("#7", "#1204"): 7 units further for
/// each character of the rank, from where the block stood in its row on its first frame.
class localRank : public Component {
 public:
  static constexpr float kPerCharacter = 7;  ///< Units of the block's parent: canvas units in a row.
  Ref<Text> rank;
  Ref<SceneObject> userInf;
  float startX = 0;

 protected:
  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace zt
