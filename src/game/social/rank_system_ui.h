#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/backend/leaderboard_records.h"

namespace zt {

class Image;
class Routine;
struct Sprite;
class Text;

/// One row of the ranked profile's list of players near the player's rank points.
class RankLeaugeIteam : public Component {
 public:
  Ref<Image> profilIcon, clanIcon, trophyCup;
  Ref<Text> username, clanName, winCount, loseCount, rankScore;

  void Initialize(const RankLeaugeOtherPlayer& player);
};

/// The ranked profile: the player's name, icon, rank points and league (or the placement count before that), the
/// last ten ranked matches as won or lost, the win and loss figures, the current and next league with their ranges,
/// and the players of a rating near the player's.
class RankSystemUI : public Component {
 public:
  Ref<Image> profileIcon, leaugeIcon;
  Ref<Text> playerName, rankScore, rankLabel, unrankedCount;
  Asset<Sprite> winSp, loseSp;
  Ref<SceneObject> rankedLeaugeObj, unRankedLeaugeObj;
  std::vector<Ref<Image>> lastMatchImages;  ///< Ten, one per listed match.
  Ref<Text> winRate, winCount, loseCount, totalMatch;
  Ref<Image> currentLeauge, nextLeauge;
  Ref<Text> currentLeaugeScore, nextLeaugeScore;
  Ref<SceneObject> currentLeaugeInfoObj, nextLeaugeInfoObj;
  std::string rowTemplate;
  Ref<SceneObject> grid;  ///< The list's rows; the list itself, its parent, is hidden while nobody is near.
  Ref<SceneObject> nobodyNearNotice;  ///< Shown in the list's place when the backend knows nobody near the rating.
  Ref<SceneObject> loginPanel;
  Ref<SceneObject> canvas;   ///< Hidden when the screen opens.
  Ref<SceneObject> content;  ///< Shown when the screen opens.
  std::optional<std::vector<RankLeaugeOtherPlayer>> leagueRanking;  ///< The last list received.

  void Show();
  void SetProfile();
  void SetStatistics();
  void SetRankedLeauge();
  void InitializeRankingLeague();

  /// Wins x 100 / matches, rounded down; 0 without matches.
  static int WinRate(int wins, int losses);
  /// "1500-1999", or "3000+" where the range has one end.
  static std::string ScoreRange(int minScore, int maxScore);
  /// Shows the won or lost picture for each of the first ten matches.
  void ShowLastMatches(const std::vector<LastMatches>& matches);

 private:
  static Routine DrawRows(Ref<RankSystemUI> self);
};

}  // namespace zt
