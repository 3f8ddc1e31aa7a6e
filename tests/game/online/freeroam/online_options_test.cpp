/*
 * Covers two parts of the online menus: the tabs, where choosing a type opens its page and frame
 * and closes the rest, and the lobby card, which shows the stored user name. Both tests build
 * their widgets under the fixture's canvas. The tab test calls the settings directly, while the
 * card test works only by switching the card off and on.
 */
#include "game/online/freeroam/online_options.h"

#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class OnlineOptionsTest : public EngineTest {
 protected:
  SceneObject& canvas = AddScreenCanvas("Canvas");
};

TEST_F(OnlineOptionsTest, ATabShowsItsPageAndFrameAndClosesTheOthers) {
  OnlineGameSettings& settings = canvas.Add<OnlineGameSettings>();
  for (OnlineOptionsType type : {OnlineOptionsType::Driving, OnlineOptionsType::Sound, OnlineOptionsType::Weather}) {
    SceneObject& tab = AddRectChild(canvas, "Tab");
    settings.options[type] = {Ref<SceneObject>(&tab), &AddRectChild(tab, "Frame"), &AddRectChild(canvas, "Page")};
  }
  // Besides returning the page's state, this checks on each call that the frame agrees with it.
  const auto shown = [&](OnlineOptionsType type) {
    const OnlineOptionFields& fields = settings.options.at(type);
    EXPECT_EQ(fields.MainPanel->ActiveSelf(), fields.SelectBorder->ActiveSelf());
    return fields.MainPanel->ActiveSelf();
  };
  settings.ChangeOptions(OnlineOptionsType::Sound);
  EXPECT_TRUE(shown(OnlineOptionsType::Sound));
  EXPECT_FALSE(shown(OnlineOptionsType::Driving));
  EXPECT_FALSE(shown(OnlineOptionsType::Weather));
  settings.ChangeOptions(OnlineOptionsType::Sound);
  EXPECT_TRUE(shown(OnlineOptionsType::Sound)) << "the open tab again stays open";
  // A type without a tab closes them all.
  settings.ChangeOptions(OnlineOptionsType::Game);
  for (const auto& [type, fields] : settings.options) EXPECT_FALSE(shown(type));
}

TEST_F(OnlineOptionsTest, TheLobbyCardReadsTheNameEachTimeItShows) {
  SceneObject& card = AddRectChild(canvas, "Card");
  // The card is off while it is wired, so its first showing already finds the text and the name.
  card.SetActive(false);
  MultiplayerLobbyUi& lobby = card.Add<MultiplayerLobbyUi>();
  lobby.usernameText = &AddRectChild(card, "Name").Add<Text>();
  Database::Instance().SetUsername("Ann");
  card.SetActive(true);
  EXPECT_EQ(lobby.usernameText->text, "Ann");
  card.SetActive(false);
  Database::Instance().SetUsername("Anna");
  card.SetActive(true);
  EXPECT_EQ(lobby.usernameText->text, "Anna");
}

}  // namespace
}  // namespace zt
