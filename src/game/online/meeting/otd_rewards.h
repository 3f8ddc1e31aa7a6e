#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "game/online/meeting/otd_player_manager.h"

namespace zt {

class Image;
class Text;
struct Sprite;

/// What one rank of the traffic-driving race pays.
struct OTDReward {
  int order = 0;
  int exp = 0;  ///< Extra experience of the rank, paid on top of the race's score.
  int gold = 0;
  int cash = 0;
};

/// Pays the own player by rank under the daily gold cap and reports the race to the backend.
class OTDRewardManager : public Component {
 public:
  static constexpr int kDailyGold = 60;  ///< Gold a rolling 24 hours may pay.

  std::map<int, OTDReward> otdReward;  ///< By rank.

  /// Pays `info`, or the own record when none; a record of another player is ignored.
  void Reward(const OTD_PlayerInGameInfo* info);
  /// The share of `amount` that the day's window still allows, counted into the window.
  static int WinLimitChecker(int amount);
  /// The row of a rank with its gold as paid, once `Reward` ran.
  const OTDReward* PaidRow() const { return paid_ ? &paidRow_ : nullptr; }

 private:
  bool paid_ = false;
  OTDReward paidRow_;
};

/// One row of the result list.
class OTDResultPanelInfo : public Component {
 public:
  int order = 0;
  int playerID = 0;  ///< The actor whose record the row shows.
  Ref<Text> orderText;
  Ref<Image> playerIcon;  ///< Its first child is the club badge.
  Ref<Text> playerNameText;
  Ref<Text> playerExpText;
  std::vector<Ref<Image>> backgrounds;
  Color orderColor;
  Color backgroundColor;

  /// The own row's colours.
  void MyPanel();
};

/// The race's result list, shown once: every player by rank, and the own reward when it was paid.
class OTDResultManager : public Component {
 public:
  static constexpr const char* kRowTemplate = "OTDMode/OTDPlayerRewardInfo";

  Ref<Text> myRewardExpText, myRewardGoldText, myRewardCashText;
  Ref<SceneObject> myWinText;
  Ref<OTDPlayerManager> playerInfo;  ///< The race table, from the first showing.
  OTD_PlayerInGameInfo myPlayerInfo;
  OTDReward myRewardInfo;
  Asset<Sprite> defaultPlayerSprite;
  Ref<Text> mainClaimButton;  ///< The main button's label.
  std::string mainMenuText = "MAIN MENU";
  std::string claimText = "CLAIM";
  Ref<SceneObject> expPanel;  ///< Shown when the own experience is 0.
  Ref<SceneObject> resultGrid;
  Ref<SceneObject> watchPanel;
  bool isResult = false;

  void CreateAndShowResultScreen(bool isFinished, bool isTimeUp);
  /// Once an unpaid result shows, as to a player whose score fell to 0, the others' rows follow the race table: a
  /// racer who still drives shows his score as it changes, then his final one, in the order of their ranks, as his
  /// own screen will show them. A paid result keeps the ranks it was paid by.
  void FollowRace();

 private:
  void FillRow(OTDResultPanelInfo& row, const OTD_PlayerInGameInfo& record, bool iconOnly);
  std::vector<Ref<OTDResultPanelInfo>> rows_;
  bool paidResult_ = false;
};

}  // namespace zt
