#pragma once

#include <string>
#include <vector>

#include "game/core/singleton.h"
#include "game/social/rank_leauge_infos.h"

namespace zt {

class Button;
class Image;
class Routine;
class Scrollbar;
struct Sprite;
class Text;

/// The screens of a ranked race: waiting, the versus panel, the intro, the 3-2-1-GO countdown with the own car held
/// in neutral, the in-race panel and the three result screens (a racer finished, the race time ran out, the
/// opponent left). A real result is reported to the backend ("MATCH_RESULT"), whose answer moves the rank points.
class OnlineRankedRaceUIController : public SingletonBehaviour<OnlineRankedRaceUIController> {
 public:
  Ref<SceneObject> waitingCanvas;
  Ref<SceneObject> kvdCanvas;
  Ref<SceneObject> vsPanel;
  Ref<SceneObject> anim;
  Ref<SceneObject> timerPanel;
  Ref<SceneObject> rankedPanel;
  Ref<SceneObject> finishPanel;
  Ref<Text> firstPlayerNameText, firstPlayerRankText;
  Ref<Image> firstPlayerNameImage, firstPlayerRankImage, firstPlayerTrophyImage;
  Ref<Text> secondPlayerNameText, secondPlayerRankText;
  Ref<Image> secondPlayerNameImage, secondPlayerRankImage, secondPlayerTrophyImage;
  Ref<Image> countDownImage;
  std::vector<Asset<Sprite>> countDownListImage;  ///< 3, 2 and 1.
  Ref<Image> goImageImage;
  Ref<Text> rank1PlayerNameText, rank1TimeText;
  Ref<Image> resultFirstPlayerNameImage;
  Ref<Text> rank2PlayerNameText, rank2TimeText;
  Ref<Image> resultSecondPlayerNameImage;
  /// The result rows' backgrounds: the first is tinted as the winner's, unless the time ran out with no winner.
  Ref<Image> rank1RowImage, rank2RowImage;
  Ref<Image> leagueImage;
  Ref<Text> pointText;
  Ref<SceneObject> timeUpNotice;  ///< On the result: nobody reached the finish in the race's time.
  Ref<SceneObject> wrongWayPanel;
  Ref<Button> recoveryButton;
  Ref<Scrollbar> gearScroll;
  LeaugeTypeData leagueInfoList;
  /// Real seconds after which the intro ends if its own end has not come: the map's flight ends it sooner.
  float introSeconds = 10;

  bool isResultShow = false;  ///< A result screen has been shown; every later one does nothing.

  void StartAnimation();
  void EndAnimation();
  void StartRace();
  void FinishRace();
  void FinishRaceTimeOut();
  void FinishRaceDisconnect(bool finished);
  void RewardControl(bool state, bool win, bool save);
  /// The change of the rank points as the backend made it, and the league of `totalPoints`.
  void ShowLeague(int change, int totalPoints);
  /// The backend's answer to a report: the change it made to the points held `before` (none while the player is
  /// still in his placement matches, answered as -1), and the points held after.
  struct PointChange {
    int change = 0;
    int total = 0;
  };
  static PointChange ChangeOf(int before, int answered);
  /// The result says that the race's time ran out.
  void ShowTimeUp();
  static Leauge GetLeauge(int points) { return zt::GetLeauge(points); }
  bool AddNewInfo();
  void WrongWayPanel(bool shown);

  /// The result row's time: "m:ss,mmm", the milliseconds right-aligned in three places.
  static std::string FormatRaceTime(float seconds);

 private:
  /// Steps 1 to 4 shared by the result screens; false when a result was already shown.
  bool BeginResult();
  void ShowResultPanels();
  static Routine WaiterVsPanel(Ref<OnlineRankedRaceUIController> self);
  static Routine StartRaceWaiter(Ref<OnlineRankedRaceUIController> self);
  static Routine IntroWaiter(Ref<OnlineRankedRaceUIController> self);
  bool introEnded_ = false;
};

}  // namespace zt
