// The friends' screens on their own: how a friend's presence reads and whether his room can be joined, the order of
// the friends list as friends come and go online, the request popup's queue, and the profile rows after a reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/backend/api.h"
#include "game/backend/social_records.h"
#include "game/core/language_handler.h"
#include "game/core/object_pooler.h"
#include "game/data/external_database.h"
#include "game/online/net/city_lobbies.h"
#include "game/online/net/relay_client.h"
#include "game/social/friend_panel.h"
#include "game/social/friend_profile_panel.h"
#include "game/social/friend_requests.h"
#include "game/social/friends_panel_grid.h"
#include "game/social/player_state_system.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

// Builds the presence of a friend in a Big City room. The defaults are this game's own version and
// region, so the tests that leave them out vary only the state and the head count.
PlayerStatus InRoom(int state, int people, int most, std::string version = std::string(Application::Version()),
                    std::string region = RelayClient::Region()) {
  PlayerStatus status;
  status.playerState = state;
  status.roomInfo = RoomInfoForFriends("ayla's Room", people, most, Weather::BigCity, std::move(region),
                                       std::move(version));
  status.username = "ayla";
  return status;
}

TEST(PresenceText, EachStateReadsAsItsTextAndOnlyAnOpenCityRoomCanBeJoined) {
  struct Case {
    PlayerStatus status;
    std::string text;
    bool joinable;
  };
  PlayerStatus none;
  PlayerStatus unknown;
  // A number that is no known state falls back to the main menu text, just like a presence that
  // was never filled.
  unknown.playerState = 9;
  PlayerStatus career;
  career.playerState = static_cast<int>(PlayerState::CareerMode);
  // Reads as "Parking 12": the letters in front choose the name and the first run of digits the
  // number, while the 3 after the underscore is left out.
  career.levelName = "pa12_b3";
  PlayerStatus noDigits = career;
  // A known kind of level without digits gets the number 0, so it reads "City Day 0".
  noDigits.levelName = "cdx";
  PlayerStatus oneLetter = career;
  // A single letter is too short to name a kind of level, so the main menu text is shown instead.
  oneLetter.levelName = "p";
  PlayerStatus roomless;
  // Online play without room info has no room to name or join, so it too reads as the main menu.
  roomless.playerState = static_cast<int>(PlayerState::OnlineGameplay);
  PlayerStatus quiz;
  quiz.playerState = static_cast<int>(PlayerState::Quiz);
  // The room rows differ in one thing at a time: 6 of 6 is full and refused, 5 of 6 has a place
  // left, and state 5 adds the lobby mark without closing the room.
  const Case cases[] = {
      {none, "In main menu.", false},
      {unknown, "In main menu.", false},
      {InRoom(1, 6, 6), "ayla's Room - 6/6", false},
      {InRoom(1, 5, 6), "ayla's Room - 5/6", true},
      {InRoom(5, 2, 6), "[LOBBY] ayla's Room - 2/6", true},
      {roomless, "In main menu.", false},
      {quiz, "Playing Quiz.", false},
      {career, "Parking 12", false},
      {noDigits, "City Day 0", false},
      {oneLetter, "In main menu.", false},
  };
  for (const Case& each : cases) {
    // A fresh string for each case, so that a text left by the one before cannot pass for this
    // one's.
    std::string text;
    EXPECT_EQ(PlayerStateSystem::ProcessState(each.status, text), each.joinable) << each.text;
    EXPECT_EQ(text, each.text);
  }
  // Letters that match no kind of level give an empty name, and the space and the number still
  // follow it.
  EXPECT_EQ(PlayerStateSystem::ProcessLevelTxt("zz7"), " 7");
}

// The mark of a room that waits in its lobby was English in every language; the room's name is the host's own.
TEST(PresenceText, ARoomInItsLobbyIsMarkedInTheReadersLanguage) {
  // The texts must be loaded before a language is chosen, since the marks compared below come from
  // this table.
  LanguageTable::Shared().Load(EmbeddedFile("languages.csv"));
  // German writes the mark as English does, so the Japanese row is the one that tells a translated
  // mark from a fixed one. The room's name stays the same in both.
  for (const auto& [language, shown] : {std::pair{Language::German, "[LOBBY] ayla's Room - 2/6"},
                                        {Language::Japanese, "[ロビー] ayla's Room - 2/6"}}) {
    LanguageHandler::SetCurrentLanguage(language);
    std::string text;
    EXPECT_TRUE(PlayerStateSystem::ProcessState(InRoom(5, 2, 6), text));
    EXPECT_EQ(text, shown);
  }
  // The language is shared by the whole process, so it is put back for the tests that follow.
  LanguageHandler::SetCurrentLanguage(Language::English);
}

// A limit of 0 means that none was set. Reported as it is, it would make a room with one player
// look overfull, so 6 takes its place.
TEST(PresenceText, ARoomWithoutALimitIsReportedAsOneOfSix) {
  EXPECT_EQ(RoomInfoForFriends("r", 1, 0, Weather::Day, "eu", "1").numberOfMaxPeople, 6);
}

// Five friends in the database and two grids, both closed, whose rows come from pooled templates.
// The tests fill the friends list by calling its methods and the profile list by opening it.
class FriendsListTest : public EngineTest {
 protected:
  FriendsListTest() {
    // The pooled row is built here by hand, with just the widgets that the tests read or the row
    // writes to.
    Resources::RegisterTemplate("Prefabs/UIElements/FriendPanel", [](SceneObject& root) {
      FriendPanel& row = root.Add<FriendPanel>();
      row.nameTxt = root.AddChild("Name").Add<Text>();
      row.onlineIcon = root.AddChild("Online").Add<Image>();
      row.statusTxt = root.AddChild("Status").Add<Text>();
      row.joinBut = root.AddChild("Join").Add<Button>();
    });
    Resources::RegisterTemplate("Prefabs/UIElements/FriendProfilePanel", [](SceneObject& root) {
      root.Add<FriendProfilePanel>().nameTxt = root.AddChild("Name").Add<Text>();
    });
    SceneObject::Create("Friends", [&](SceneObject& root) {
      SceneObject& idle = root.AddChild("Idle");
      ObjectPooler& pooler = root.Add<ObjectPooler>();
      // The 4 given to each pool is below the five friends listed by the tests, and all five must
      // still get a row.
      pooler.pools = {{"FriendPanel", 4, idle}, {"FriendProfilePanel", 4, idle}};
      SceneObject& rows = root.AddChild("Rows");
      grid = root.AddChild("List").Add<FriendsPanelGrid>();
      grid->gridRect = rows;
      grid->Object().SetActive(false);  // opened by the tests; without a backend it asks nothing
      SceneObject& profileRows = root.AddChild("ProfileRows");
      profiles = root.AddChild("Profiles").Add<FriendProfilePanelGrid>();
      profiles->gridRect = profileRows;
      profiles->Object().SetActive(false);
    });
    RunFrames(3);
    for (const char* name : {"ayla", "bora", "cem", "deniz", "ece"}) {
      // The id is always "id-" and the first name. The online map, the pushes and the row lookups
      // rebuild it in the same way, so the two must stay in step.
      friends.push_back(OVFriendPlayerData{name, std::string("id-") + name, "1", 100, false});
    }
    ExternalDatabase::Instance().SetFriendInfos(friends);
  }
  ~FriendsListTest() override {
    // Both collections are static and outlive the fixture: a friend left online or marked as
    // removed here would change the next test's list.
    OVClientCallbacks::onlineFriendsFromSocket.clear();
    FriendsPanelGrid::removeds.clear();
  }

  // Replaces the whole online set, so a name that is left out goes offline. Each name gets the
  // same room with 2 of 6 players, as JSON under the friend's id. The grid is not told; the caller
  // refreshes it.
  void Online(std::initializer_list<const char*> names) {
    OVClientCallbacks::onlineFriendsFromSocket.clear();
    for (const char* name : names) {
      OVClientCallbacks::onlineFriendsFromSocket[std::string("id-") + name] = ToJson(InRoom(1, 2, 6));
    }
  }
  // The names from top to bottom, as a copy: after the rows are reordered it has to be taken
  // again.
  std::vector<std::string> Shown() const {
    std::vector<std::string> names;
    for (const Ref<FriendPanel>& row : grid->ShownRows()) names.push_back(row->nameTxt->text);
    return names;
  }

  Ref<FriendsPanelGrid> grid;
  Ref<FriendProfilePanelGrid> profiles;
  std::vector<OVFriendPlayerData> friends;
};

// A friend who renamed himself stood twice in the list, under his old name and his new one, and kept his old icon.
TEST_F(FriendsListTest, ARenamedFriendKeepsHisOneRowWhichTakesHisNewNameAndIcon) {
  for (size_t i = 0; i < friends.size(); ++i) grid->CreatePanel(friends[i], static_cast<int>(i));
  RunFrames(2);
  // Only the name and the icon change. The id stays "id-bora", and by it the second CreatePanel
  // finds the row that is already there instead of adding a sixth.
  OVFriendPlayerData renamed = friends[1];
  renamed.username = "borabora";
  renamed.icon = "7";
  grid->CreatePanel(renamed, 1);
  RunFrames(2);
  const std::vector<std::string> shown = Shown();
  EXPECT_EQ(std::ranges::count(shown, "bora"), 0);
  EXPECT_EQ(std::ranges::count(shown, "borabora"), 1);
  EXPECT_EQ(shown.size(), friends.size());
  // Looked up by the id, which still carries the old name.
  Ref<FriendPanel> row = grid->RowOf("id-bora");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->PlayerData.icon, "7");
}

TEST_F(FriendsListTest, OnlineFriendsStandOnTopAfterEveryRefreshAndShowTheirPresence) {
  // The presences are in place before the rows are made, so that the rows can show them from the
  // start.
  Online({"cem", "ece", "ayla"});
  for (size_t i = 0; i < friends.size(); ++i) grid->CreatePanel(friends[i], static_cast<int>(i));
  grid->OrderPanels();
  std::vector<std::string> shown = Shown();
  ASSERT_EQ(shown.size(), 5u);
  // Only the split is checked, online friends above the others; the order among the three is left
  // open.
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(OVClientCallbacks::IsFriendReallyOnline("id-" + shown[i])) << shown[i];
  // The index found among the names also fits the rows, because both come from ShownRows and
  // nothing reorders it in between.
  const Ref<FriendPanel> ayla = grid->ShownRows()[std::ranges::find(shown, "ayla") - shown.begin()];
  EXPECT_EQ(ayla->statusTxt->text, "ayla's Room - 2/6");
  EXPECT_TRUE(ayla->joinBut->Object().ActiveSelf());

  // Cem leaves and bora comes: the order follows, and cem shows offline with no presence.
  Online({"ece", "ayla", "bora"});
  // Ordering comes last, once the rows have taken over the new online set and cem has lost his
  // place in it.
  grid->RefreshPanelByServer();
  grid->ClearOnlineFriends();
  grid->OrderPanels();
  shown = Shown();
  for (size_t i = 0; i < 3; ++i) EXPECT_NE(shown[i], "cem");
  // The search ends after the third row, so reaching that end means that bora is not among the
  // online ones.
  EXPECT_TRUE(std::ranges::find(shown.begin(), shown.begin() + 3, "bora") != shown.begin() + 3);
  const Ref<FriendPanel> cem = grid->ShownRows()[std::ranges::find(shown, "cem") - shown.begin()];
  EXPECT_EQ(cem->statusTxt->text, "");
  EXPECT_EQ(cem->onlineIcon->color, cem->offlineColor);
}

TEST_F(FriendsListTest, AFriendRemovedByThePushNeverComesBackWhileTheGameRuns) {
  Online({"bora"});
  for (size_t i = 0; i < friends.size(); ++i) grid->CreatePanel(friends[i], static_cast<int>(i));
  // The push names the friend by his username, not his id. Both the row and the database entry go,
  // which leaves four of five in each.
  grid->OnFriendRemoved("bora");
  EXPECT_EQ(Shown().size(), 4u);
  EXPECT_EQ(ExternalDatabase::Instance().OVFriends().size(), 4u);
  ExternalDatabase::Instance().SetFriendInfos(friends);  // a stale list that still holds him
  // Two ways back are tried, a refresh from the stale list and a direct request for his row, and
  // both must leave him out.
  grid->RefreshPanelByServer();
  grid->CreatePanel(friends[1], 1);
  EXPECT_EQ(Shown().size(), 4u);
}

TEST_F(FriendsListTest, TheProfileRowsComeBackAfterAReset) {
  profiles->Object().SetActive(true);
  // Opening the grid starts the listing, which may take several frames, so the full count is
  // waited for.
  ASSERT_TRUE(RunUntil([&] { return profiles->fps.size() == friends.size(); }));
  profiles->Reset();
  EXPECT_TRUE(profiles->fps.empty());
  // The reset empties the rows while the grid is open; it is closed and opened again because
  // opening is what lists them.
  profiles->Object().SetActive(false);
  profiles->Object().SetActive(true);
  EXPECT_TRUE(RunUntil([&] { return profiles->fps.size() == friends.size(); }))
      << "the list reopened with " << profiles->fps.size() << " rows";
}

// A popup fed by a static queue. It is cleared before the manager exists and again at the end, so
// that no request passes from one test to another.
class RequestPopupTest : public EngineTest {
 protected:
  RequestPopupTest() {
    FriendRequestsManager::frQue.clear();
    SceneObject::Create("Requests", [&](SceneObject& root) {
      manager = root.Add<FriendRequestsManager>();
      manager->nameTxt = root.AddChild("Name").Add<Text>();
      manager->panel = root.AddChild("Popup");
      manager->panel->SetActive(false);
    });
    // The manager gets its first frame before a test raises a push, so that it is already
    // listening.
    RunFrames();
  }
  ~RequestPopupTest() override { FriendRequestsManager::frQue.clear(); }

  // Raises the callback that a friendship push raises, so a request takes the whole way through
  // the manager's handler and the queue.
  void Pushed(const char* name) {
    FriendshipScktResponse push;
    push.data = FriendReqInfo(name, std::string("id-") + name, "1", 10, false);
    API::CbFriendshipRequest.Raise(push);
  }

  Ref<FriendRequestsManager> manager;
};

TEST_F(RequestPopupTest, ThreeRequestsAreAnsweredOneAfterAnotherAndThePopupClosesAfterTheLast) {
  // All three arrive before the first answer: one is shown and the others have to wait behind it.
  for (const char* name : {"ayla", "bora", "cem"}) Pushed(name);
  ASSERT_TRUE(manager->panel->ActiveSelf());
  // First come, first served: each reply brings up the next name, and the popup must still be open
  // before every one, the last included.
  for (const char* name : {"ayla", "bora", "cem"}) {
    EXPECT_EQ(manager->nameTxt->text, name);
    EXPECT_TRUE(manager->panel->ActiveSelf());
    manager->OnClick_Reply(true);
  }
  EXPECT_FALSE(manager->panel->ActiveSelf());
  EXPECT_TRUE(FriendRequestsManager::frQue.empty());
  manager->OnClick_Reply(true);  // a late press while nothing waits does nothing
}

}  // namespace
}  // namespace zt
