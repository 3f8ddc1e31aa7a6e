#include <set>

#include "content/social/friends_screens.h"
#include "engine/application.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/scene/template.h"
#include "engine/widgets/button.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "engine/widgets/widget_query.h"
#include "game/core/language_handler.h"
#include "game/online/battleroyale/obr_menu_lobby_ui.h"
#include "game/online/net/menu_matchmaking_helper.h"
#include "game/social/friend_panel.h"
#include "game/social/friends_panel_grid.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class QueueScreenTest : public ContentTest {
 protected:
  /// Loads the menu at 1920 by 1080 and gives its screens; empty when it has none.
  Ref<SceneObject> MenuScreens() {
    Screen::SetSize(1920, 1080);
    Scenes::Load("0-ASIL MENU");
    RunFrames(3);
    return FindObject("/MenuCanvas/Screens");
  }
  /// Opens the menu's queue screen at 1920 by 1080 with the modes hidden, as the queue leaves them, and the team's
  /// panel up; empty, and the test failed, when the screen or the panel is missing.
  Ref<MenuMatchmakingHelper> OpenTeamPanel() {
    Ref<SceneObject> screens = MenuScreens();
    Ref<SceneObject> screen = screens ? screens->Find("QueueScreen") : Ref<SceneObject>{};
    Ref<MenuMatchmakingHelper> helper = screen ? screen->Get<MenuMatchmakingHelper>() : Ref<MenuMatchmakingHelper>{};
    if (!helper || !helper->obr2V2MainObject) {
      ADD_FAILURE() << "the menu has no queue screen with a team's panel";
      return {};
    }
    screen->SetActive(true);
    for (const Ref<SceneObject>& mode : helper->buttonObjects) mode->SetActive(false);
    helper->obr2V2MainObject->SetActive(true);
    return helper;
  }
};

// The team's list showed the friends' rows cut in half under the start button, each with the red button that removes
// the friend.
TEST_F(QueueScreenTest, TheTeamsFriendsShowWholeRowsToInviteFromAndNoWayToRemoveThem) {
  Ref<MenuMatchmakingHelper> helper = OpenTeamPanel();
  ASSERT_TRUE(helper);
  RunFrames(3);

  Ref<FriendsPanelGrid> grid = helper->obr2V2MainObject->GetInChildren<FriendsPanelGrid>();
  ASSERT_TRUE(grid);
  SceneObject& row = Resources::Load<Template>("Prefabs/UIElements/" + grid->poolNameFr)->Instantiate(*grid->gridRect);
  RunFrames(2);
  Ref<FriendPanel> friendRow = row.Get<FriendPanel>();
  ASSERT_TRUE(friendRow);
  EXPECT_FALSE(friendRow->deleteButton);
  EXPECT_FALSE(row.FindDescendant("Remove"));
  EXPECT_TRUE(friendRow->freeRoamInviteButton) << "the invitation stays";
  const float rowHeight = RectOf(row).Size().y;
  EXPECT_GT(rowHeight, 60);
  EXPECT_GE(RectOf(grid->Object()).Size().y, rowHeight) << "a whole row shows";

  // The friends screen's own rows keep the way to remove a friend.
  SceneObject& listed = Resources::Load<Template>("Prefabs/UIElements/FriendPanel")->Instantiate(*grid->gridRect);
  EXPECT_TRUE(listed.Get<FriendPanel>()->deleteButton);

  EXPECT_FALSE(helper->Object().Find("Panel/Body/StartAlone")->ActiveSelf()) << "a team does not start alone";
  helper->obr2V2MainObject->SetActive(false);
  RunFrames();
  EXPECT_TRUE(helper->Object().Find("Panel/Body/Modes")->ActiveSelf()) << "the modes come back with the queue";
  EXPECT_TRUE(helper->Object().Find("Panel/Body/StartAlone")->ActiveSelf());
}

// A team that searched showed its friends' list squeezed under the start button, the row cut by it.
TEST_F(QueueScreenTest, ATeamThatSearchesShowsItsClockInPlaceOfTheFriendsToInvite) {
  Ref<MenuMatchmakingHelper> helper = OpenTeamPanel();
  ASSERT_TRUE(helper && helper->searchingMatch && helper->startButt);
  Ref<FriendsPanelGrid> grid = helper->obr2V2MainObject->GetInChildren<FriendsPanelGrid>();
  ASSERT_TRUE(grid);
  Resources::Load<Template>("Prefabs/UIElements/" + grid->poolNameFr)->Instantiate(*grid->gridRect);
  RunFrames(2);
  EXPECT_TRUE(grid->Object().ActiveInHierarchy()) << "a team that forms invites";

  helper->searchingMatch->SetActive(true);
  RunFrames(3);
  EXPECT_FALSE(grid->Object().ActiveInHierarchy());
  const Rect clock = RectOf(*helper->searchingMatch).ScreenRect();
  const Rect start = RectOf(*helper->startButt).ScreenRect();
  EXPECT_LE(start.y + start.height, clock.y + 0.5f) << "the start button stands below the search, clear of it";
  // The search's last line, the count of the team, stood half under the start button.
  ASSERT_TRUE(helper->playerCount);
  const Rect count = RectOf(helper->playerCount->Object()).ScreenRect();
  EXPECT_GE(count.y, clock.y - 0.5f) << "the count stays inside the search's box";
  EXPECT_LE(start.y + start.height, count.y + 0.5f) << "the count stands clear of the start button";

  helper->searchingMatch->SetActive(false);
  RunFrames(2);
  EXPECT_TRUE(grid->Object().ActiveInHierarchy()) << "the list comes back once the search ends";
}

// A friend who accepted the party from his friends list found the list still over the party's queue, which opened
// beneath it, and found it again once he left the queue.
TEST_F(QueueScreenTest, APartyAcceptedFromTheFriendsListOpensItsQueueInPlaceOfTheList) {
  Ref<SceneObject> screens = MenuScreens();
  ASSERT_TRUE(screens);
  Ref<SceneObject> online = screens->Find("OnlineMenu");
  Ref<SceneObject> friends = screens->Find("FriendsScreen");
  Ref<SceneObject> queue = screens->Find("QueueScreen");
  ASSERT_TRUE(online && friends && queue);
  Ref<MenuMatchmakingHelper> helper = queue->Get<MenuMatchmakingHelper>();
  ASSERT_TRUE(helper);
  online->SetActive(true);
  friends->SetActive(true);
  RunFrames(2);
  helper->viewWanted.Raise();  // as the accepted invitation puts the player in the party's queue
  RunFrames(3);
  ASSERT_TRUE(queue->ActiveInHierarchy());
  EXPECT_FALSE(friends->ActiveSelf()) << "the list gave way to the queue";
  EXPECT_TRUE(WidgetQuery::HitsFirst(RectOf(*queue->Find("Panel")).ScreenRect().Center(), *queue->Find("Panel")))
      << "nothing is drawn over the queue";

  Ref<SceneObject> leave = queue->Find("Panel/Body/LeaveQueueButton");
  ASSERT_TRUE(leave && leave->Get<Button>());
  leave->Get<Button>()->Click();
  RunFrames(3);
  EXPECT_FALSE(queue->ActiveSelf());
  EXPECT_FALSE(friends->ActiveSelf()) << "leaving the queue does not bring the list back";
  EXPECT_TRUE(online->ActiveInHierarchy()) << "the online screen stands, where the queue is entered";
}

class QueueSearchTest : public QueueScreenTest {
 protected:
  /// The menu's queue screen, open with its modes offered; empty, and the test failed, when it is missing.
  Ref<MenuMatchmakingHelper> OpenQueue() {
    Ref<SceneObject> screens = MenuScreens();
    Ref<SceneObject> queue = screens ? screens->Find("QueueScreen") : Ref<SceneObject>{};
    Ref<MenuMatchmakingHelper> helper = queue ? queue->Get<MenuMatchmakingHelper>() : Ref<MenuMatchmakingHelper>{};
    if (!helper || !helper->lobbyClock || !helper->lobbyClock->searchObj || !helper->startAlone) {
      ADD_FAILURE() << "the menu has no queue screen with its lobby clock and START ALONE";
      return {};
    }
    queue->SetActive(true);
    RunFrames(2);
    return helper;
  }

  void Click(const MenuMatchmakingHelper& helper, const std::string& roomType) {
    Ref<SceneObject> mode = helper.Object().Find("Panel/Body/Modes/Mode_" + roomType);
    ASSERT_TRUE(mode && mode->Get<Button>()) << roomType;
    mode->Get<Button>()->Click();
    RunFrames(2);
  }
};

// START ALONE stayed on the screen through a solo battle royale's search, where pressing it changed nothing.
TEST_F(QueueSearchTest, StartAloneIsOfferedWithTheModesAndGoesWithThemOnceASearchBegins) {
  Ref<MenuMatchmakingHelper> helper = OpenQueue();
  ASSERT_TRUE(helper);
  EXPECT_TRUE(helper->startAlone->ActiveInHierarchy());
  Click(*helper, "OBR");
  EXPECT_FALSE(helper->startAlone->ActiveInHierarchy()) << "the search has begun";
  Ref<SceneObject> leave = helper->Object().Find("Panel/Body/LeaveQueueButton");
  ASSERT_TRUE(leave && leave->Get<Button>());
  leave->Get<Button>()->Click();
  RunFrames(2);
  ASSERT_FALSE(helper->Object().ActiveSelf());
  helper->Object().SetActive(true);
  RunFrames(2);
  EXPECT_TRUE(helper->startAlone->ActiveInHierarchy()) << "offered again with the modes";
}

// The party's leader saw "IN THE LOBBY" counting from the moment he chose the mode, before his START, while his mate
// saw no clock: the time in the lobby is the search's, which the party begins with START.
TEST_F(QueueSearchTest, APartysTimeInTheLobbyCountsFromItsStartAndASoloSearchsFromItsMode) {
  Ref<MenuMatchmakingHelper> helper = OpenQueue();
  ASSERT_TRUE(helper);
  const Ref<SceneObject> clock = helper->lobbyClock->searchObj;
  Click(*helper, "OBR_2V2");
  EXPECT_FALSE(clock->ActiveSelf()) << "the party forms; nobody searches yet";
  helper->ShowPartyWaiting(true);
  EXPECT_FALSE(clock->ActiveSelf()) << "ready, but not started";
  helper->ShowSearching();  // as START, or the heartbeat that tells the mate of it
  EXPECT_TRUE(clock->ActiveSelf());
  RunSeconds(1.2f);
  helper->ShowSearching();  // a later heartbeat keeps the clock running, from where it was
  RunSeconds(0.6f);
  ASSERT_TRUE(helper->lobbyClock->second);
  EXPECT_EQ(helper->lobbyClock->second->text, "01");

  helper->LeaveQueue();
  Scenes::Load("0-ASIL MENU");
  RunFrames(3);
  helper = OpenQueue();
  ASSERT_TRUE(helper);
  Click(*helper, "OBR");
  EXPECT_TRUE(helper->lobbyClock->searchObj->ActiveSelf()) << "a solo search begins with its mode";
}

// The German modes read in three sizes, each name shrunk by its own length: one size for all, each name whole, in
// the languages of the longest names too.
TEST_F(QueueScreenTest, TheModesNamesShareOneSizeAtWhichEachFits) {
  for (const Language language : {Language::English, Language::German, Language::Japanese, Language::Portuguese,
                                  Language::Russian, Language::Spanish}) {
    SCOPED_TRACE(kLanguageNames.at(static_cast<size_t>(language)));
    LanguageHandler::SetCurrentLanguage(language);
    Ref<SceneObject> screens = MenuScreens();
    ASSERT_TRUE(screens);
    Ref<SceneObject> queue = screens->Find("QueueScreen");
    ASSERT_TRUE(queue);
    queue->SetActive(true);
    RunFrames(3);
    const Ref<MenuMatchmakingHelper> helper = queue->Get<MenuMatchmakingHelper>();
    ASSERT_GE(helper->buttonObjects.size(), 4u);
    std::set<int> sizes;
    for (const Ref<SceneObject>& mode : helper->buttonObjects) {
      const Ref<Text> caption = mode->Find("Label")->Get<Text>();
      sizes.insert(caption->ShownFontSize());
      const Vec2 box = RectOf(caption->Object()).Size();
      EXPECT_LE(caption->TextSize().x, box.x + 0.5f) << caption->text << " runs past its button";
      EXPECT_LE(caption->TextSize().y, box.y + 0.5f) << caption->text << " runs past its button";
    }
    EXPECT_EQ(sizes.size(), 1u) << "sizes from " << *sizes.begin() << " to " << *sizes.rbegin();
    EXPECT_GE(*sizes.begin(), 20) << "readable";
    queue->SetActive(false);
  }
  LanguageHandler::SetCurrentLanguage(Language::English);
}

}  // namespace
}  // namespace zt
