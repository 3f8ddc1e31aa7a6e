/*
 * Checks three small layout helpers of the leaderboard by switching objects on and off, running
 * frames and reading where things end up. One keeps a single tab's page open, one shifts the user
 * info by the length of the rank text, and one moves the board with the screen's orientation. The
 * tab handler reacts to calls and activation at once, while the other two need a frame after each
 * change.
 */
#include "game/social/leaderboard_layout.h"

#include <gtest/gtest.h>

#include "engine/application.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class LeaderboardLayoutTest : public EngineTest {
 protected:
  // The orientation is global, so the one forced by a test is withdrawn before the next test runs.
  ~LeaderboardLayoutTest() override { Screen::SetOrientation(std::nullopt); }
};

TEST_F(LeaderboardLayoutTest, OpeningTheGiftPanelBringsTheBoardBackOnlyWhenAnotherTabWasChosen) {
  SceneObject& root = SceneObject::Create("GiftPanel");
  // Kept inactive while the tabs are added, so that the first opening finds all of them.
  root.SetActive(false);
  LeaderPanelHandler& tabs = root.Add<LeaderPanelHandler>();
  tabs.normalTextColor = colors::kWhite;
  tabs.selectedTextColor = colors::kBlack;
  tabs.bg = &SceneObject::Create("Background");
  for (const char* name : {"Board", "Gifts", "Rate"}) {
    SceneObject& tab = root.AddChild(name);
    tabs.panels.push_back({Ref<Text>(&tab.Add<Text>()), &tab.AddChild("Selected"), &tab.AddChild("Page")});
  }
  // Returns which pages are open and checks on the way that each tab's marker and text colour
  // agree with its page.
  const auto shown = [&] {
    std::vector<bool> pages;
    for (const auto& tab : tabs.panels) {
      EXPECT_EQ(tab.selected->ActiveSelf(), tab.Panel->ActiveSelf());
      EXPECT_EQ(tab.txt->color == colors::kBlack, tab.Panel->ActiveSelf());
      pages.push_back(tab.Panel->ActiveSelf());
    }
    return pages;
  };
  root.SetActive(true);
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
  EXPECT_TRUE(tabs.bg->ActiveSelf());
  tabs.ChagePanel(2);
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
  root.SetActive(false);
  // The background is an object of its own outside the panel, so closing the panel hides it only
  // because the handler does so.
  EXPECT_FALSE(tabs.bg->ActiveSelf());
  root.SetActive(true);
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false})) << "back on the board";
}

TEST_F(LeaderboardLayoutTest, TheUserInfoFollowsTheRankTextSevenUnitsACharacter) {
  SceneObject& row = SceneObject::Create("Row");
  localRank& follow = row.Add<localRank>();
  follow.rank = &row.AddChild("rank").Add<Text>();
  follow.userInf = &row.AddChild("User", {40, 5, 0});
  // The place is 40 + 7 × characters: "#12" gives 40 + 21 = 61 and "#1204" gives 40 + 35 = 75. The
  // empty text returns to 40, which shows that the shift is counted from the starting place and
  // does not add up.
  for (const auto& [rank, x] : {std::pair{"#12", 61.0f}, {"#1204", 75.0f}, {"", 40.0f}}) {
    follow.rank->text = rank;
    RunFrames(1);
    EXPECT_FLOAT_EQ(follow.userInf->Position().x, x) << rank;
    EXPECT_FLOAT_EQ(follow.userInf->Position().y, 5);
  }
}

TEST_F(LeaderboardLayoutTest, TheBoardMovesLeftWhileHeldLandscapeRightAndBackOnce) {
  SceneObject& board = SceneObject::Create("Board");
  board.SetPosition({500, 300, 0});
  LeaderboardSlider& slider = board.Add<LeaderboardSlider>();
  const ScreenOrientation turns[] = {ScreenOrientation::LandscapeLeft, ScreenOrientation::LandscapeRight,
                                     ScreenOrientation::LandscapeRight, ScreenOrientation::Portrait,
                                     ScreenOrientation::LandscapeLeft, ScreenOrientation::LandscapeLeft};
  // Landscape right takes 30 off once, 500 to 470, and a second frame in it takes no more.
  // Portrait leaves the board there, and landscape left gives the 30 back, also just once.
  const float expected[] = {500, 470, 470, 470, 500, 500};
  for (size_t i = 0; i < std::size(turns); ++i) {
    Screen::SetOrientation(turns[i]);
    RunFrames(1);
    EXPECT_FLOAT_EQ(board.Position().x, expected[i]) << i;
  }
  EXPECT_FALSE(slider.Fixed);
}

}  // namespace
}  // namespace zt
