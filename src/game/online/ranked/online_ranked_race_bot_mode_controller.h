#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ordered_map.h"
#include "engine/base/ref.h"
#include "game/core/singleton.h"
#include "game/online/ranked/online_ranked_race_player_info_controller.h"
#include "game/social/rank_leauge_infos.h"

namespace zt {

class Button;
class Image;
class KVD_AICarController;
class KVD_AIWaypointsContainer;
class KVD_DashboardInputs;
class OnlineRankedRaceAICar;
class Routine;
class SceneObject;
class Scrollbar;
struct Sprite;
class Template;
class Text;

/// The ranked race against a computer-driven car, played when the matching found nobody ("RacingBotMode" 1). It
/// builds the whole race locally: the player's car, a bot car of the player's league with a drawn nickname, icon
/// and colours, the versus panel, a match id that stays pending until the backend confirms the result, the intro,
/// the 3-2-1-GO countdown, the race clock and the live order. The first car to its finish, or the clock, ends the
/// race; a finished race is reported with the bot sentinel as the opponent.
class OnlineRankedRaceBotModeController : public SingletonBehaviour<OnlineRankedRaceBotModeController> {
 public:
  static constexpr float kRaceSeconds = 300;
  static constexpr int kIcons = 25;  ///< The bot's profile icon is one of "1" to "25".

  bool isBotMode = false;
  Ref<SceneObject> myCar;
  Pose mineSpawnPoint, botSpawnPoint;
  Ref<SceneObject> endPoint;     ///< The player's finish.
  Ref<SceneObject> endPointBot;  ///< The bot's finish.
  OrderedMap<std::string, OnlineRankedRacePlayerInGameInfo> inGamePlayerInfo;  ///< The two racers, by name.
  Ref<KVD_AIWaypointsContainer> waypointController;
  std::string botCarPrefabName;
  Ref<SceneObject> botCar;
  std::string botName;
  std::string botIconName = "1";
  Ref<OnlineRankedRaceAICar> kvdBotCar;
  Ref<KVD_AICarController> kvdAICarController;
  Ref<OnlineRankedRaceUI> firstOrderUI, secondOrderUI;  ///< The standings rows of the player and of the bot.
  Ref<SceneObject> waitingCanvas, kvdCanvas, vsPanel, anim, timerPanel, rankedPanel;
  Ref<Text> firstPlayerNameText, secondPlayerNameText, firstPlayerRankText, secondPlayerRankText;
  Ref<Image> firstPlayerImage, secondPlayerImage, firstPlayerRankImage, secondPlayerRankImage;
  Ref<Image> firstPlayerTrophyImage, secondPlayerTrophyImage;
  Ref<Image> countDownImage, goImage;
  std::vector<Asset<Sprite>> countDownListImage;  ///< 3, 2 and 1.
  Ref<SceneObject> finishPanel;
  Ref<Text> rank1PlayerNameText, rank1TimeText, rank2PlayerNameText, rank2TimeText;
  Ref<Image> resultFirstPlayerNameImage, resultSecondPlayerNameImage;
  Ref<KVD_DashboardInputs> kvdDashboard;
  Ref<Button> recoveryButton;
  std::string guidID;  ///< This race's match id, pending from the versus panel until the backend confirms it.
  Ref<Text> timerText;
  bool isDatabase = true;  ///< The ranked-match count is still to be raised in this scene.
  bool isRaceStart = false;
  bool isShowResult = false;
  float raceTimer = kRaceSeconds;  ///< Seconds left.
  float tempTimer = kRaceSeconds;  ///< The race's length.
  Asset<Template> carSprite;
  Ref<SceneObject> goCarSprite;
  std::string MainMap = "MainMap";  ///< The name of the marker's sprite for the big map.
  Ref<Scrollbar> gearScroll;
  LeaugeTypeData leagueInfoList;

  OrderedMap<Leauge, std::vector<std::string>> botCarList;
  OrderedMap<Leauge, std::string> botCarPath;
  std::vector<std::string> botNamesList;

  OnlineRankedRaceBotModeController();

  void StartUI();
  void EndCinematicAnimation();
  void RaceStart();
  void CarColliderControl();
  void UpdatePlayerInfo(OnlineRankedRacePlayerState state);
  void UpdatePlayerInfoOrder(int myOrder, int botOrder);
  void ShowFinishObject();
  void RaceTimeOut();
  void RaceFinish(bool isWin);
  void GenerateBotColor();

  /// The result screen: the rows by order, the time, the report. The first call wins; later ones only freeze cars.
  void ShowResult(bool state, bool save);
  void Reward(bool state, bool winLose, bool save);
  /// The change of the rank points and the league of `totalPoint`, on the race screens' result panel.
  void ShowLeague(int change, int totalPoint);

  /// The bot car templates of each league, and the resource folder of each league's templates.
  static const OrderedMap<Leauge, std::vector<std::string>>& BotCars();
  static const OrderedMap<Leauge, std::string>& BotCarFolders();
  /// The bot's nicknames, in their fixed order.
  static std::vector<std::string> BotNames();

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  Routine StartWaiter();
  Routine CreateBotCar();
  Routine GenerateBotColorWaiter();
  Routine AddMyPlayerInfo();
  Routine WaiterVSPanel();
  Routine StartRaceWaiter();
  Routine WaiterKinematic();
  void CreateMyCar();
  void CreateMinimap(SceneObject& car);
  void AddRecord(const std::string& name, int viewId, int order, const std::string& icon,
                 Ref<OnlineRankedRaceUI> row);
  const OnlineRankedRacePlayerInGameInfo* Mine() const;
  Leauge PlayersLeague() const;
  void ReportResult(bool win);
};

}  // namespace zt
