// The battle royale's arena screens as the scene places them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/math.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/button.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/backend/safe_date_time.h"
#include "game/data/database.h"
#include "game/data/orvane_prefs.h"
#include "game/online/battleroyale/obr_result_manager.h"
#include "game/online/battleroyale/obr_team_match_result_manager.h"
#include "game/online/battleroyale/obr_team_match_system.h"
#include "game/online/battleroyale/online_battle_royale_system.h"
#include "game/online/battleroyale/online_battle_royale_ui_manager.h"
#include "game/online/freeroam/ingame_player_list.h"
#include "game/online/net/relay_client.h"
#include "game/vehicle/kvd_camera.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "tests/support/game_test.h"

namespace zt {
namespace {

using S = OBRGameStatus;

class BattleRoyaleScreens : public GameTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(RunUntil([] { return Scenes::Active().Name() == "0-ASIL MENU"; }, 60));
  }

  /// Opens the arena in the variant that the mode's name selects.
  void Enter(const char* mode = "OBR") {
    OrvanePrefs::SetString("OBR_MODE", mode);
    Scenes::Load("OnlineBattleRoyale");
    ASSERT_TRUE(RunUntil([] { return Scenes::Active().Name() == "OnlineBattleRoyale"; }, 30));
    RunSeconds(1);
  }

  /// The solo arena's match, begun and past its countdown, with the test's registry.
  OnlineBattleRoyaleSystem& SoloMatch(std::vector<OBRPlayerInfo> registry) {
    Enter();
    const Ref<OnlineBattleRoyaleSystem> match = OnlineBattleRoyaleSystem::Instance();
    EXPECT_TRUE(match);
    EXPECT_TRUE(RunUntil([&] { return match->currentLevelInfo.levelObject.size() == OBRCarInfoManager::kZones; }, 10));
    match->StartGame();
    match->StopAllRoutines();
    match->isWaiting = false;
    match->carInfoList = std::move(registry);
    return *match;
  }
};

/// What the result screen shows: the winner's line, each filled row's name and state, and the reward figures.
struct ResultScreen {
  bool shown = false;
  std::optional<std::string> winner;  ///< Nothing while the winner's line is hidden.
  std::vector<std::pair<std::string, std::string>> rows;
  std::optional<std::vector<std::string>> reward;  ///< Cash, gold and experience, when the reward row shows.
  std::vector<std::string> marked;                 ///< The names on the rows marked as the local player's.
};

ResultScreen Read(const OBRResults& results) {
  ResultScreen screen;
  screen.shown = results.resultCanvas->ActiveInHierarchy();
  if (results.winnerRow->ActiveInHierarchy()) screen.winner = results.winnerText->text;
  for (const Ref<OBRResultUIInfo>& row : results.resultUIInfo) {
    if (!row->Object().ActiveSelf()) continue;
    screen.rows.emplace_back(row->playerNameText->text, row->playerExpText->text);
    if (row->playerNameText->color == row->orderColor) screen.marked.push_back(row->playerNameText->text);
  }
  if (results.rewardPanel->ActiveSelf()) {
    screen.reward = {results.rewardCashText->text, results.rewardGoldText->text, results.rewardExpText->text};
  }
  return screen;
}

using Rows = std::vector<std::pair<std::string, std::string>>;

TEST_F(BattleRoyaleScreens, ANoticeIsTheCitysPlayerListRowWithWhatBefellThePlayerAndNoActions) {
  Enter();
  const std::vector<Ref<OnlineBattleRoyaleUIManager>> screens = FindComponents<OnlineBattleRoyaleUIManager>();
  ASSERT_EQ(screens.size(), 1u);
  const Ref<OnlineBattleRoyaleUIManager> ui = screens.front();
  EXPECT_EQ(ui->noticePool, IngamePlayerList::kPanelPoolName);
  ASSERT_FALSE(ui->playerInfoTexts.empty());
  OnlineBattleRoyaleUIManager::ObrPlayerInfoEvent.Raise("Bob", OBRGameStatus::Finish);
  OnlineBattleRoyaleUIManager::ObrPlayerInfoEvent.Raise("Carl", OBRGameStatus::TimeOut);
  RunFrames(2);
  const struct {
    const char* name;
    const char* line;
  } shown[] = {{"Bob", "FELL OFF"}, {"Carl", "OUT OF THE ZONE"}};
  for (size_t i = 0; i < std::size(shown); ++i) {
    const Ref<SceneObject>& row = ui->playerInfoTexts.at(i);
    ASSERT_TRUE(row->ActiveInHierarchy()) << shown[i].name;
    const Ref<IngamePlayerListInfo> info = row->Get<IngamePlayerListInfo>();
    ASSERT_TRUE(info) << "a row of the city's player list";
    EXPECT_EQ(info->nicknameText->text, shown[i].name);
    EXPECT_EQ(info->levelText->text, shown[i].line);
    for (const Ref<Button>& action : {info->inviteBut, info->inviteClan, info->muteChat, info->reportPlayer}) {
      if (action) {
        EXPECT_FALSE(action->Object().ActiveInHierarchy()) << action->Object().Name();
      }
    }
  }
  EXPECT_FALSE(ui->playerInfoTexts.at(2)->ActiveSelf());
}

TEST_F(BattleRoyaleScreens, AnEliminatedPlayerSeesTheOthersInPlayAndNoWinnerUntilOneIsLeft) {
  const std::string me = RelayClient::PlayerName();
  OnlineBattleRoyaleSystem& match = SoloMatch(
      {{me, 1, "", {}, S::Finish, -1}, {"Bob", 2, "", {}, S::Playing, -1}, {"Carl", 3, "", {}, S::Playing, -1}});
  match.isMyGameFinish = true;
  const int cash = Database::Instance().Cash();
  OBRResultManager& results = *match.obrResultManager;
  // The own fall while two others still drive.
  results.ShowResultCanvas(false, S::None, false, false);
  ResultScreen screen = Read(results);
  EXPECT_TRUE(screen.shown);
  EXPECT_FALSE(screen.winner) << "no winner yet, and no heading without a name";
  EXPECT_EQ(screen.rows, (Rows{{"Bob", "IN PLAY"}, {"Carl", "IN PLAY"}, {me, "FELL OFF"}}));
  EXPECT_EQ(screen.marked, std::vector<std::string>{me});
  EXPECT_FALSE(screen.reward);
  // Carl is left outside the zone: Bob is the last one in play, and the screen that is up names him.
  match.Find("Carl")->playerGameStatus = S::TimeOut;
  results.ShowResultCanvas(false, S::TimeOut, true, false);
  screen = Read(results);
  EXPECT_EQ(screen.winner, "Bob");
  EXPECT_EQ(screen.rows, (Rows{{"Bob", "WINNER"}, {me, "FELL OFF"}, {"Carl", "OUT OF THE ZONE"}}));
  EXPECT_EQ(screen.marked, std::vector<std::string>{me}) << "the own row moved up, and only it is marked";
  EXPECT_FALSE(screen.reward);
  EXPECT_EQ(Database::Instance().Cash(), cash);
}

TEST_F(BattleRoyaleScreens, TheLastPlayerInPlayWinsAndThePrizeRowShowsTheGoldTheDailyCapLetsThrough) {
  const std::string me = RelayClient::PlayerName();
  OnlineBattleRoyaleSystem& match = SoloMatch(
      {{"Bob", 2, "", {}, S::Finish, -1}, {me, 1, "", {}, S::Playing, -1}, {"Carl", 3, "", {}, S::Disconnect, -1}});
  Database& db = Database::Instance();
  // 140 of the day's 150 gold paid already, in a window that is still open.
  db.SetObrWinLimit(140);
  db.SetObrWinLimitTime(SafeDateTime::UtcNow());
  const int cash = db.Cash();
  const int gold = db.Gold();
  OBRResultManager& results = *match.obrResultManager;
  results.ShowResultCanvas(false, S::Finish, true, false);
  results.ShowResultCanvas(false, S::Disconnect, true, false);  // a later report pays nothing more
  const ResultScreen screen = Read(results);
  EXPECT_TRUE(screen.shown);
  EXPECT_EQ(screen.winner, me);
  EXPECT_EQ(screen.rows, (Rows{{me, "WINNER"}, {"Bob", "FELL OFF"}, {"Carl", "LEFT THE MATCH"}}));
  EXPECT_EQ(screen.marked, std::vector<std::string>{me});
  EXPECT_EQ(screen.reward, (std::vector<std::string>{"10,000", "10", "1,500"}));
  EXPECT_EQ(db.Cash(), cash + 10000);
  EXPECT_EQ(db.Gold(), gold + 10);
  EXPECT_EQ(db.ObrWinLimit(), 150);
}

// The countdown of both arenas stood over the waiting screen's panel, its title, tip and exit still drawn under the
// big numbers, until the rounds began.
TEST_F(BattleRoyaleScreens, TheCountdownHidesTheWaitingPanel) {
  for (const char* mode : {"OBR", "OBR_2V2"}) {
    SCOPED_TRACE(mode);
    Enter(mode);
    OBRCarInfoManager* match = nullptr;
    if (std::string(mode) == "OBR_2V2") {
      if (const Ref<OBRTeamMatchSystem> team = OBRTeamMatchSystem::Instance()) match = &*team;
    } else if (const Ref<OnlineBattleRoyaleSystem> solo = OnlineBattleRoyaleSystem::Instance()) {
      match = &*solo;
    }
    ASSERT_TRUE(match && match->waitingCanvas && !match->countDownImageList.empty());
    Ref<SceneObject> panel = match->waitingCanvas->Find("Panel");
    ASSERT_TRUE(panel);
    ASSERT_TRUE(RunUntil([&] { return match->currentLevelInfo.levelObject.size() == OBRCarInfoManager::kZones; }, 10));
    match->waitingCanvas->SetActive(true);
    match->StartGame();
    RunFrames(3);
    ASSERT_TRUE(match->countDownImageList.front()->ActiveInHierarchy()) << "the countdown runs";
    EXPECT_FALSE(panel->ActiveInHierarchy()) << "with nothing of the waiting screen under it";
    match->StopAllRoutines();
  }
}

// An out player with nobody left in play to watch kept the view where it last chased his own, now hidden, car: low
// by the deck's edge, with the deck's side as a dark band across the picture. The view rises and looks down.
TEST_F(BattleRoyaleScreens, AnOutPlayerWithNobodyInPlayLooksDownOnWhereHisCarStood) {
  Enter("OBR_2V2");
  const Ref<OBRTeamMatchSystem> match = OBRTeamMatchSystem::Instance();
  ASSERT_TRUE(match && match->kvdCamera);
  KVD_Camera& camera = *match->kvdCamera;
  ASSERT_FALSE(camera.playerCar && camera.playerCar->Object().ActiveInHierarchy());
  // Where the own car stopped; the lens stands low beside it, as the chase left it.
  SceneObject& stand = Scenes::Active().Add("OwnCar");
  const Vec3 car{12, 2, -30};
  stand.SetPosition(car);
  match->myCar = Ref<SceneObject>(&stand);
  camera.Object().SetPosition(car + Vec3{0, 0.4f, -5});
  const std::string me = RelayClient::PlayerName();
  match->carInfoList = {{me, 1, "", match->myCar, S::TimeOut, 1}, {"Bob", 2, "", {}, S::Finish, 2}};
  match->myCar->SetActive(false);  // as the notice of his end hides it
  match->isMyGameFinish = true;
  match->obrResultManager->SpecMode();
  RunFrames(3);
  const Vec3 lens = camera.Object().Position();
  EXPECT_GT(lens.y, car.y + 20) << "the view stands above the deck";
  const Vec3 toCar = Normalized(car - lens);
  EXPECT_GT(Dot(camera.Object().Forward(), toCar), 0.99f) << "and looks at where the car stood";
}

// In a match the result is shown before the news of the last player's end hides his car, and the result had just set
// the out player's view on that car: at its origin, low on the deck, where it stayed once the car was hidden. As that
// car goes, the view rises over where it stood and looks down.
TEST_F(BattleRoyaleScreens, TheViewOnTheLastCarInPlayLooksDownOnTheDeckOnceThatCarIsOut) {
  Enter("OBR_2V2");
  const Ref<OBRTeamMatchSystem> match = OBRTeamMatchSystem::Instance();
  ASSERT_TRUE(match && match->kvdCamera);
  KVD_Camera& camera = *match->kvdCamera;
  SceneObject& own = Scenes::Active().Add("OwnCar");
  own.SetPosition({-8, 2, 10});
  own.SetActive(false);  // out already
  SceneObject& rival = Scenes::Active().Add("RivalCar");
  const Vec3 car{12, 2, -30};
  rival.SetPosition(car);
  rival.Add<Rigidbody>().SetKinematic(true);
  rival.Add<KVD_CarControllerV3>();
  match->myCar = Ref<SceneObject>(&own);
  const std::string me = RelayClient::PlayerName();
  match->carInfoList = {{me, 1, "", match->myCar, S::TimeOut, 1}, {"Bob", 2, "", Ref<SceneObject>(&rival), S::Playing, 2}};
  match->isMyGameFinish = true;
  match->obrResultManager->SpecMode();
  ASSERT_TRUE(camera.playerCar && &camera.playerCar->Object() == &rival) << "the out player watches Bob";
  // Bob is out: the registry hears it, the result shows, then the notice hides his car.
  match->carInfoList[1].playerGameStatus = S::TimeOut;
  match->obrResultManager->ShowResultCanvas(false, S::TimeOut);
  OnlineBattleRoyaleUIManager::OBRTeamPlayerInfoEvent.Raise("Bob", S::TimeOut);
  ASSERT_FALSE(rival.ActiveInHierarchy());
  RunFrames(3);
  const Vec3 lens = camera.Object().Position();
  EXPECT_GT(lens.y, car.y + 20) << "the view stands above the deck";
  EXPECT_GT(Dot(camera.Object().Forward(), Normalized(car - lens)), 0.99f) << "and looks at where the car stood";
  EXPECT_LT(camera.Object().Forward().y, -0.5f) << "down, with no horizon across the picture";
}

// The solo view picks at random only among two or more cars in play. When the car it watched went out with one other
// still driving, the view stayed inside that hidden car; once the last one went too, it stayed low on the deck.
TEST_F(BattleRoyaleScreens, AnOutSoloPlayerWatchesTheLastCarInPlayAndThenLooksDownOnTheDeck) {
  OnlineBattleRoyaleSystem& match = SoloMatch({});
  ASSERT_TRUE(match.kvdCamera);
  KVD_Camera& camera = *match.kvdCamera;
  SceneObject& own = Scenes::Active().Add("OwnCar");
  own.SetPosition({-8, 2, 10});
  own.SetActive(false);  // out already
  const auto rival = [](const char* name, Vec3 at) -> SceneObject& {
    SceneObject& car = Scenes::Active().Add(name);
    car.SetPosition(at);
    car.Add<Rigidbody>().SetKinematic(true);
    car.Add<KVD_CarControllerV3>();
    return car;
  };
  SceneObject& bob = rival("BobCar", {12, 2, -30});
  SceneObject& carl = rival("CarlCar", {-20, 2, 40});
  const std::string me = RelayClient::PlayerName();
  match.myCar = Ref<SceneObject>(&own);
  match.carInfoList = {{me, 1, "", match.myCar, S::TimeOut, -1},
                       {"Bob", 2, "", Ref<SceneObject>(&bob), S::Playing, -1},
                       {"Carl", 3, "", Ref<SceneObject>(&carl), S::Playing, -1}};
  match.isMyGameFinish = true;
  match.obrResultManager->ShowResultCanvas(false, S::None, false, false);
  ASSERT_TRUE(camera.playerCar);
  SceneObject& first = camera.playerCar->Object();
  ASSERT_TRUE(&first == &bob || &first == &carl) << "the out player watches one of the two in play";
  SceneObject& second = &first == &bob ? carl : bob;
  const auto nameOf = [&](const SceneObject& car) { return std::string(&car == &bob ? "Bob" : "Carl"); };
  // The watched car goes out as the registry hears it: the notice hides it, then the result is told.
  match.UpdateFinishPlayerInfo(nameOf(first), false, S::TimeOut);
  ASSERT_FALSE(first.ActiveInHierarchy());
  ASSERT_TRUE(camera.playerCar);
  EXPECT_EQ(&camera.playerCar->Object(), &second) << "the view moves to the one car left in play";
  match.UpdateFinishPlayerInfo(nameOf(second), false, S::TimeOut);
  ASSERT_FALSE(second.ActiveInHierarchy());
  RunFrames(3);
  const Vec3 stood = second.Position();
  const Vec3 lens = camera.Object().Position();
  EXPECT_GT(lens.y, stood.y + 20) << "the view stands above the deck";
  EXPECT_GT(Dot(camera.Object().Forward(), Normalized(stood - lens)), 0.99f) << "and looks at where the car stood";
}

TEST_F(BattleRoyaleScreens, TheTeamResultListsTheWinningTeamFirstAndPaysOnlyItsMembers) {
  const struct Case {
    int winner;  ///< The team shown as winner; -1 for none.
    int ownTeam;
    std::optional<std::string> line;
    Rows rows;
    bool paid;
  } cases[] = {
      {1, 1, "me, Carl", {{"me", "WINNER"}, {"Carl", "WINNER"}, {"Bob", "FELL OFF"}, {"Dan", "OUT OF THE ZONE"}}, true},
      {1,
       2,
       "Bob, Carl",
       {{"Bob", "WINNER"}, {"Carl", "WINNER"}, {"me", "IN PLAY"}, {"Dan", "OUT OF THE ZONE"}},
       false},
      {-1,
       1,
       std::nullopt,
       {{"me", "FELL OFF"}, {"Bob", "FELL OFF"}, {"Carl", "OUT OF THE ZONE"}, {"Dan", "LEFT THE MATCH"}},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "team " << c.winner << " wins, I play for team " << c.ownTeam);
    Enter("OBR_2V2");
    const Ref<OBRTeamMatchSystem> match = OBRTeamMatchSystem::Instance();
    ASSERT_TRUE(match);
    // "me" in the table stands for the local player.
    const std::string me = RelayClient::PlayerName();
    const auto named = [&](const std::string& name) { return name == "me" ? me : name; };
    Rows rows;
    for (const auto& [name, state] : c.rows) rows.emplace_back(named(name), state);
    std::optional<std::string> line = c.line;
    if (line) line = c.ownTeam == 1 ? me + ", Carl" : *line;
    const int other = c.ownTeam == 1 ? 2 : 1;
    // In the first two cases the winners still play; in the last nobody does.
    const S alive = c.winner < 0 ? S::TimeOut : S::Playing;
    match->carInfoList = {{me, 1, "", {}, c.winner < 0 ? S::Finish : S::Playing, c.ownTeam},
                          {"Bob", 2, "", {}, S::Finish, other},
                          {"Carl", 3, "", {}, alive, 1},
                          {"Dan", 4, "", {}, c.winner < 0 ? S::Disconnect : S::TimeOut, 2}};
    const int cash = Database::Instance().Cash();
    match->obrResultManager->ShowResultForTeamMatch(c.winner);
    const ResultScreen screen = Read(*match->obrResultManager);
    EXPECT_TRUE(screen.shown);
    EXPECT_EQ(screen.winner, line);
    EXPECT_EQ(screen.rows, rows);
    EXPECT_EQ(screen.marked, std::vector<std::string>{me});
    EXPECT_EQ(screen.reward, c.paid ? std::optional(std::vector<std::string>{"10,000", "35", "1,500"}) : std::nullopt);
    EXPECT_EQ(Database::Instance().Cash(), cash + (c.paid ? 10000 : 0));
  }
}

// The names stood centred in their column, so that a short one began further right than a long one under it, and a
// long one pushed the row's other parts aside.
TEST_F(BattleRoyaleScreens, TheResultsNamesStartAtOneEdgeWhateverTheirLength) {
  Enter("OBR_2V2");
  const Ref<OBRTeamMatchSystem> match = OBRTeamMatchSystem::Instance();
  ASSERT_TRUE(match);
  const std::string me = RelayClient::PlayerName();
  match->carInfoList = {{me, 1, "", {}, S::Playing, 1},
                        {"Bo", 2, "", {}, S::Finish, 2},
                        {"Carl Longername", 3, "", {}, S::Playing, 1},
                        {"Dan", 4, "", {}, S::TimeOut, 2}};
  match->obrResultManager->ShowResultForTeamMatch(1);
  RunFrames(2);
  std::vector<float> starts;
  for (const Ref<OBRResultUIInfo>& row : match->obrResultManager->resultUIInfo) {
    if (!row->Object().ActiveSelf()) continue;
    const Text& name = *row->playerNameText;
    // The box on the screen, and the room that the text leaves in it, in the text's own units and then on the screen.
    const Rect box = RectOf(name.Object()).ScreenRect();
    const float width = RectOf(name.Object()).LocalRect().width;
    const float free = (width - name.TextSize().x) * box.width / width;
    EXPECT_GE(free, -1) << name.text << " fits its row";
    const float start = name.alignment == TextAnchor::MiddleLeft     ? box.x
                        : name.alignment == TextAnchor::MiddleCenter ? box.x + free / 2
                                                                     : box.x + free;
    starts.push_back(start);
  }
  ASSERT_EQ(starts.size(), 4u);
  for (size_t i = 0; i < starts.size(); ++i) EXPECT_NEAR(starts[i], starts.front(), 1) << "row " << i;
}

}  // namespace
}  // namespace zt
