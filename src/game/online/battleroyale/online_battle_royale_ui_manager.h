#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "game/online/battleroyale/obr_status.h"

namespace zt {

class Image;
class Routine;
class Text;

/// The battle royale's shared screen parts: a notice row for every player whose state an out-report tells (and that
/// player's car hidden), and in the team match the players still in play on each side.
class OnlineBattleRoyaleUIManager : public Component {
 public:
  /// Every out-report of the solo match and of the team match, with the player it is about and his reported state.
  static inline OBRPlayerInfoEvent ObrPlayerInfoEvent;
  static inline OBRPlayerInfoEvent OBRTeamPlayerInfoEvent;

  std::vector<Ref<SceneObject>> playerInfoTexts;  ///< Notice rows, hidden until used; the text is on the first child.
  /// Where the notice rows come from: this many rows of the pool, placed under the parent when the scene starts.
  std::string noticePool;
  Ref<SceneObject> noticeParent;
  int noticeRows = 0;
  Ref<Text> myteamText, opponentTeamText;
  Ref<SceneObject> teamIDObject;
  bool isTeamMatch = false;

  void ShowPlayerInfo(const std::string& name, OBRGameStatus status);
  void ShowPlayerInfoTeamMatch(const std::string& name, OBRGameStatus status);
  void UpdateTeamPlayerInfo(const std::string& name);

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  Routine TakeNoticeRows();
  void Notice(const std::string& name, OBRGameStatus status);
};

/// One row of the spectator list: another player, whose car the camera follows when the row is chosen.
class OBRSpecUI : public Component {
 public:
  bool playing = true;
  std::string playerName;
  Ref<SceneObject> playerObject;
  Ref<Text> playerNameText;
  Ref<SceneObject> selectedImage;

  void LoadUI(const std::string& name);
  /// The row's button.
  void ChangeSpec();
};

/// One row of the result table.
class OBRResultUIInfo : public Component {
 public:
  int order = 0;
  Ref<Text> orderText, playerNameText, playerExpText;
  Ref<Image> playerIcon;
  std::vector<Ref<SceneObject>> backgrounds;
  Color orderColor, backgroundColor;

  /// Marks the local player's own row.
  void MyPanel();
  /// Gives a marked row back its colours: the table is redrawn as the order changes.
  void Unmark();

 private:
  std::vector<Image*> BackgroundImages() const;

  bool marked_ = false;
  std::vector<Color> plainColors_;  ///< The texts' colours, then the backgrounds', from before the mark.
};

}  // namespace zt
