#include <algorithm>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <set>
#include <utility>
#include <vector>

#include "engine/application.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "engine/widgets/widget.h"
#include "game/backend/leaderboard_records.h"
#include "game/online/net/authentication_relay.h"
#include "game/online/net/lobby.h"
#include "game/online/net/relay_regions.h"
#include "game/social/rank_system_ui.h"
#include "server/relay/relay_server.h"
#include "tests/support/admission.h"
#include "tests/support/engine_test.h"
#include "tests/support/game_on_relay.h"

namespace zt {
namespace {

class OnlineMenuTest : public ContentTest {
 protected:
  void Open() {
    Scenes::Load("0-ASIL MENU");
    RunFrames(3);
    screens = FindObject("/MenuCanvas/Screens");
    ASSERT_TRUE(screens);
  }
  Ref<SceneObject> Screen(const char* name) { return screens->Find(name); }

  Ref<SceneObject> screens;
};

/// The share of a panel's height that no drawn part of its body covers, the band under its last part included. A clear
/// part, such as the catcher of an empty list, covers nothing.
float EmptyShare(SceneObject& panel) {
  const Ref<SceneObject> body = panel.Find("Body");
  if (!body) return 1;
  std::vector<std::pair<float, float>> spans;  // top, bottom
  for (const Ref<Widget>& part : body->GetAllInChildren<Widget>()) {
    if (part->ShownColor().a <= 0) continue;
    const ScreenBox at = BoxOf(part->Object());
    spans.emplace_back(at.top, at.bottom);
  }
  std::ranges::sort(spans, std::greater<>());
  const ScreenBox box = BoxOf(panel);
  float reached = BoxOf(*body).top, empty = 0;
  for (const auto& [top, bottom] : spans) {
    empty += std::max(0.0f, reached - top);
    reached = std::min(reached, bottom);
  }
  empty += std::max(0.0f, reached - box.bottom);
  return empty / (box.top - box.bottom);
}

constexpr const char* kNotices[] = {"RoomPanel",       "WaitingPanel", "ReconnectPanel",
                                    "LoginPanel",      "ServerFullPanel", "BannedWindow"};

TEST_F(OnlineMenuTest, HasALobbyForEveryTypeAndEveryRegionWithTheAutomaticChoiceFirst) {
  Open();
  Ref<OVLobbyHandler> handler = OVLobbyHandler::Instance();
  ASSERT_TRUE(handler);
  std::set<int> types;
  for (const auto& [type, lobby] : handler->lobbies) {
    ASSERT_TRUE(lobby) << LobbyTypeName(type);
    types.insert(static_cast<int>(type));
  }
  EXPECT_EQ(types, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(handler->lobbies.at(OVLobbyType::Realtime)->mode, PlayMode::Realtime);
  EXPECT_EQ(handler->lobbies.at(OVLobbyType::Singleplayer)->mode, PlayMode::Offline);

  Ref<RelayRegionSelector> regions = FindComponent<RelayRegionSelector>(Inactive::Include);
  ASSERT_TRUE(regions);
  ASSERT_EQ(regions->regionObjectDict.size(), 13u);
  EXPECT_EQ(regions->regionObjectDict.begin()->first, "bestRegion");
}

// A notice that the online screen covers is a notice nobody sees: a full relay looked like a silent button.
TEST_F(OnlineMenuTest, TheConnectionsNoticesComeOverTheOnlineScreen) {
  Open();
  Ref<SceneObject> online = Screen("OnlineMenu");
  ASSERT_TRUE(online);
  for (const char* name : kNotices) {
    Ref<SceneObject> notice = Screen(name);
    ASSERT_TRUE(notice) << name;
    EXPECT_GT(notice->SiblingIndex(), online->SiblingIndex()) << name;
    EXPECT_FALSE(notice->ActiveSelf()) << name << " is shown only when needed";
  }
  EXPECT_GT(Screen("RegionPanel")->SiblingIndex(), online->SiblingIndex());
}

// Every way out of a screen that the online screen opens leads back to it, and closing it to the main menu's buttons.
TEST_F(OnlineMenuTest, EveryWayOutOfAnOnlineModesScreenLeadsBackToTheMenu) {
  const struct {
    const char* way;
    std::vector<const char*> clicks;  ///< Under /MenuCanvas/Screens, after the online screen's RankedRaceButton etc.
  } cases[] = {
      {"the ranked panel's X", {"OnlineMenu/Panel/Body/Modes/RankedRaceButton", "RankedPanel/Panel/Header/CloseSlot/Close"}},
      {"the ranked profile's X, then the ranked panel's",
       {"OnlineMenu/Panel/Body/Modes/RankedRaceButton", "RankedPanel/Panel/Body/Buttons/RankedProfileButton",
        "RankedProfile/Panel/Header/CloseSlot/Close", "RankedPanel/Panel/Header/CloseSlot/Close"}},
      {"the queue's LEAVE QUEUE",
       {"OnlineMenu/Panel/Body/Modes/MatchmakingButton", "QueueScreen/Panel/Body/LeaveQueueButton"}},
      {"the queue's X", {"OnlineMenu/Panel/Body/Modes/MatchmakingButton", "QueueScreen/Panel/Header/CloseSlot/Close"}},
  };
  for (const auto& c : cases) {
    Open();
    const Ref<SceneObject> sideButtons = FindObject("/MenuCanvas/Home/SideButtons");
    ASSERT_TRUE(sideButtons);
    FindObject("/MenuCanvas/Home/SideButtons/OnlineButton")->Require<Button>().Click();
    RunFrames(2);
    ASSERT_TRUE(Screen("OnlineMenu")->ActiveSelf());
    EXPECT_FALSE(sideButtons->ActiveInHierarchy());
    for (const char* click : c.clicks) {
      const Ref<SceneObject> button = screens->Find(click);
      ASSERT_TRUE(button && button->ActiveInHierarchy()) << c.way << ": " << click;
      button->Require<Button>().Click();
      RunFrames(2);
    }
    EXPECT_TRUE(Screen("OnlineMenu")->ActiveInHierarchy()) << c.way;
    Screen("OnlineMenu")->Find("Panel/Header/CloseSlot/Close")->Require<Button>().Click();
    RunFrames(2);
    EXPECT_TRUE(sideButtons->ActiveInHierarchy()) << c.way << " leaves the menu with no buttons";
  }
}

// The ranked profile's list of players near the rating stood empty under its heading when the backend knew nobody
// placed near it: a line says so, and gives way to the rows once there are players.
TEST_F(OnlineMenuTest, TheRankedProfileSaysWhenNobodyIsNearTheRating) {
  Open();
  const Ref<SceneObject> profile = Screen("RankedProfile");
  ASSERT_TRUE(profile);
  profile->SetActive(true);
  const Ref<RankSystemUI> ui = profile->Get<RankSystemUI>();
  ASSERT_TRUE(ui && ui->nobodyNearNotice && ui->grid && ui->canvas && ui->content);
  EXPECT_FALSE(ui->nobodyNearNotice->ActiveSelf()) << "nothing is said before the backend answered";
  ui->leagueRanking.emplace();
  ui->InitializeRankingLeague();
  // As the backend's answer shows it, in place of the waiting line.
  ui->canvas->SetActive(false);
  ui->content->SetActive(true);
  RunFrames(2);
  EXPECT_TRUE(ui->nobodyNearNotice->ActiveSelf());
  EXPECT_EQ(ui->grid->ChildCount(), 0);
  // It stands just under its heading, not at the foot of the empty list.
  const ScreenBox line = BoxOf(*ui->nobodyNearNotice);
  const ScreenBox heading = BoxOf(ui->nobodyNearNotice->Parent()->Child(0));
  EXPECT_LT(heading.bottom - line.top, 24) << "the line's top stands " << heading.bottom - line.top << " below";
  EXPECT_GE(heading.bottom - line.top, 0);
  // The empty list under the line left the panel's lower third blank.
  const Ref<SceneObject> panel = profile->Find("Panel");
  ASSERT_TRUE(panel && ui->currentLeaugeScore);
  const ScreenBox box = BoxOf(*panel);
  const float lowest = std::min(line.bottom, BoxOf(ui->currentLeaugeScore->Object()).bottom);
  EXPECT_GE(lowest, box.bottom) << "within the panel";
  EXPECT_LT((lowest - box.bottom) / (box.top - box.bottom), 0.1f) << "the share of the panel left blank at its foot";
  RankLeaugeOtherPlayer near;
  near.username = "bora";
  near.profileIcon = "3";
  ui->leagueRanking = std::vector<RankLeaugeOtherPlayer>{near};
  ui->InitializeRankingLeague();
  RunFrames(3);
  EXPECT_FALSE(ui->nobodyNearNotice->ActiveSelf());
  EXPECT_EQ(ui->grid->ChildCount(), 1);
  // The row shows, within the panel.
  const ScreenBox row = BoxOf(ui->grid->Child(0));
  EXPECT_GT(row.top - row.bottom, 60);
  EXPECT_GE(row.bottom, BoxOf(*panel).bottom);
  EXPECT_LE(row.top, BoxOf(*panel).top);
}

// The ranked panel kept a large empty middle under the standing while no search ran: the panel is as tall as its rows
// and the search's line, which stands between the standing and the buttons, clear of both.
TEST_F(OnlineMenuTest, TheRankedPanelHoldsItsRowsWithoutAGap) {
  ::zt::Screen::SetSize(1920, 1080);
  Open();
  const Ref<SceneObject> panel = Screen("RankedPanel");
  ASSERT_TRUE(panel);
  panel->SetActive(true);
  RunFrames(3);
  const Ref<SceneObject> body = panel->Find("Panel/Body");
  const Ref<SceneObject> standing = body->Find("Standing"), buttons = body->Find("Buttons");
  const Ref<SceneObject> searching = body->Find("Searching"), found = body->Find("Found");
  ASSERT_TRUE(standing && buttons && searching && found);
  for (const Ref<SceneObject>& line : {searching, found}) {
    SCOPED_TRACE(line->Name());
    line->SetActive(true);
    RunFrames(2);
    const ScreenBox above = BoxOf(*standing), shown = BoxOf(*line), below = BoxOf(*buttons);
    EXPECT_LE(shown.top, above.bottom + 0.5f) << "under the standing";
    EXPECT_GE(shown.bottom, below.top - 0.5f) << "over the buttons";
    line->SetActive(false);
  }
  RunFrames(2);
  // With no search line, the standing and the buttons stand one gap apart, and nothing is left blank under them.
  EXPECT_LT(BoxOf(*standing).bottom - BoxOf(*buttons).top, 40);
  EXPECT_LT(EmptyShare(*panel->Find("Panel")), 0.2f) << "the share of the panel's height that nothing covers";
}

// The city's box "Connecting to the city..." stood over a race meeting and the quiz, which say on their own screens
// that they look for a rival, until the relay answered.
TEST_F(OnlineMenuTest, OnlyTheCityWaitsBehindTheConnectingBox) {
  Open();
  server::RelayServer relay{TestRelaySettings()};  // Never polled: a connection waits for its answer.
  PutTheGameOnRelay(relay.Port(), "Ann");
  Ref<AuthenticationRelay> connect = FindComponent<AuthenticationRelay>(Inactive::Include);
  const Ref<SceneObject> waiting = Screen("WaitingPanel");
  ASSERT_TRUE(connect && waiting);
  for (const auto& [mode, open] : {std::pair{"parking race", &AuthenticationRelay::ConnectToParkingRace},
                                   {"traffic race", &AuthenticationRelay::ConnectToOTDriving},
                                   {"quiz", &AuthenticationRelay::ConnectToQuiz}}) {
    RelayClient::Reset();
    (connect.Get()->*open)();
    RunFrames(3);
    EXPECT_FALSE(waiting->ActiveSelf()) << mode;
  }
  RelayClient::Reset();
  connect->ConnectToFreeRide();
  RunFrames(3);
  EXPECT_TRUE(waiting->ActiveSelf()) << "the city";
  TakeTheGameOffRelay();
}

TEST_F(OnlineMenuTest, Pictures) {
  const char* folder = std::getenv("ZENTARO_SHOTS");
  if (!folder) GTEST_SKIP() << "set ZENTARO_SHOTS to a folder to take the pictures";
  std::filesystem::create_directories(folder);
  Window window({.width = 1280, .height = 720, .offscreen = true});
  Open();
  Ref<SceneObject> online = Screen("OnlineMenu");
  online->SetActive(true);
  for (const char* name : kNotices) {
    Ref<SceneObject> notice = Screen(name);
    notice->SetActive(true);
    RunFrames(3);
    EXPECT_TRUE(window.Capture().SavePng(std::string(folder) + "/online_" + name + ".png"));
    notice->SetActive(false);
  }
  // The ranked panel during placement, and its profile with nobody near the rating.
  Ref<SceneObject> ranked = Screen("RankedPanel");
  ranked->SetActive(true);
  RunFrames(3);
  EXPECT_TRUE(window.Capture().SavePng(std::string(folder) + "/online_RankedPanel.png"));
  Ref<SceneObject> profile = Screen("RankedProfile");
  profile->SetActive(true);
  const Ref<RankSystemUI> ui = profile->Get<RankSystemUI>();
  ui->SetRankedLeauge();
  ui->leagueRanking.emplace();
  ui->InitializeRankingLeague();
  ui->canvas->SetActive(false);
  ui->content->SetActive(true);
  RunFrames(3);
  EXPECT_TRUE(window.Capture().SavePng(std::string(folder) + "/online_RankedProfile.png"));
}

}  // namespace
}  // namespace zt
