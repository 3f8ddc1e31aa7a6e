#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/online/battleroyale/obr_status.h"

namespace zt {

class OBRCarInfoManager;
class OBRResultUIInfo;
class Sprite;
class Text;

/// What the solo and the team result have in common: the winner's reward under the daily gold cap, paid at most once
/// a match, the result rows, and the winner that this client shows.
class OBRResults : public Component {
 public:
  static constexpr int kDailyGoldCap = 150;  ///< Gold that battle royale wins may pay in 24 hours, both variants.

  int rewardExp = 1500;
  int rewardCash = 10000;
  int rewardGold = 50;
  bool isReward = false;
  bool isShow = true;  ///< The result screen has not been shown yet.
  std::string isWinnerPlayer;
  std::vector<OBRPlayerInfo> tempResultPlayerInfo;
  std::vector<Ref<OBRResultUIInfo>> resultUIInfo;
  Ref<SceneObject> resultCanvas;
  Ref<Text> rewardExpText, rewardCashText, rewardGoldText;
  Ref<Text> winnerText;          ///< The winner's name, once this client knows it.
  Ref<SceneObject> winnerRow;    ///< The line of the winner's name: hidden while the match still runs for others.
  Ref<SceneObject> rewardPanel;  ///< Shown to the winner only.
  Ref<Text> noWinnerText;        ///< Why a match that is over has no winner; hidden otherwise.
  Asset<Sprite> defaultIcon;     ///< For a player whose profile icon has no picture.

  /// The daily gold cap: the share of `amount` that may still be paid in the current 24-hour window, counted in.
  static int WinLimitChecker(int amount);

 protected:
  /// Pays the reward once: cash and capped gold here, the experience through the backend.
  void PayReward();
  /// Fills the rows in this order and shows the result screen over the driving screen.
  void ShowRows(const std::vector<OBRPlayerInfo>& ordered);
  virtual bool IsWinner(const OBRPlayerInfo& info) const { return info.playerName == isWinnerPlayer; }
  /// What a result row says of the player: the winner, or the state he ended the match in.
  std::string StateOf(const OBRPlayerInfo& info, const OBRCarInfoManager* match) const;
  /// Shows `name` as the winner, and tells the log once.
  void AnnounceWinner(const std::string& name);
  /// Takes back a winner named from the others' reports, once his own report says that he was out as well.
  void RetractWinner();

 private:
  std::string announced_;
};

namespace obr {

/// What a player's state says on the screens, in the player's language: the end of the rounds reached in the zone,
/// in play, fallen off, out of the zone, gone, or waiting.
std::string StateText(OBRGameStatus status);

/// Why the match has no winner for the player `own`, in the player's language, once none can come any more: nobody
/// else was there, every player is out, or the others left before the start. Empty while the others still play.
std::string NoWinnerReason(const std::vector<OBRPlayerInfo>& records, const std::string& own);

}  // namespace obr

}  // namespace zt
