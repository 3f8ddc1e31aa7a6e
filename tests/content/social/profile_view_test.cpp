#include "game/social/profile_view.h"

#include <algorithm>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "content/social/profile_icons.h"
#include "content/social/profile_screens.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "engine/widgets/widget.h"
#include "game/core/game_event.h"
#include "game/core/language_handler.h"
#include "game/social/profile_icon_manager.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "engine/widgets/image.h"
#include "game/core/resource_handler.h"
#include "game/data/database.h"
#include "game/data/game_configs.h"
#include "game/social/profile_openers.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class ProfileViewTest : public ContentTest {
 protected:
  Ref<ProfileView> OpenOwn() {
    Scenes::Load("0-ASIL MENU");
    RunFrames(3);
    Ref<ProfileView> view = whoIsThis::NewScreen();
    if (view) MyProfileHandler::BuildProifle(*view);
    RunFrames(1);
    return view;
  }
};

// The box of the most used car stayed an empty grey square for a player who had not driven yet.
TEST_F(ProfileViewTest, TheOwnProfileShowsTheMostUsedCarOrElseTheCarAboutToBeDriven) {
  ASSERT_GE(GameConfigs::Cars.size(), 2u);
  const std::string current = GameConfigs::Cars.at(0), favourite = GameConfigs::Cars.at(1);
  const struct {
    const char* who;
    OrderedMap<std::string, int> used;
    std::string shown;
  } cases[] = {
      {"a new player", {}, current},
      {"a player who drove another car more", {{current, 1}, {favourite, 4}}, favourite},
  };
  for (const auto& c : cases) {
    Database::Instance().SetCurrentCar(current);
    Database::Instance().SetMostUsedCar(c.used);
    Ref<ProfileView> view = OpenOwn();
    ASSERT_TRUE(view && view->mostUsedCarImage) << c.who;
    EXPECT_TRUE(view->mostUsedCarImage->Enabled()) << c.who;
    EXPECT_EQ(view->mostUsedCarImage->sprite, ResourceHandler::Get<Sprite>(RT::CarSpr, c.shown)) << c.who;
    EXPECT_TRUE(view->mostUsedCarImage->sprite) << c.who;
    view->Object().Destroy();
  }
}

// A new icon redrew the open profile from what it held when it opened, and so under the name before a rename.
TEST_F(ProfileViewTest, TheOwnProfileKeepsTheNewNameThroughTheRedrawOfANewIcon) {
  Database::Instance().SetUsername("Player100200");
  Ref<ProfileView> view = OpenOwn();
  ASSERT_TRUE(view && view->nameText);
  Database::Instance().SetUsername("nightrider");
  Resources::Load<GameEvent>(kNicknameChangedEvent)->Raise();
  EXPECT_EQ(view->nameText->text, "nightrider");
  Ref<ProfileIconManager> shop = OpenProfileIconShop();
  ASSERT_TRUE(shop);
  shop->selectedIcon = "1";  // The second free icon, as a tap on it picks it.
  shop->SelectButton();
  ASSERT_EQ(Database::Instance().CurrentIcon(), "1");
  EXPECT_EQ(view->nameText->text, "nightrider");
}

/// The middle of a one-line text as drawn, across the screen.
float DrawnMiddle(const Text& text) {
  const Rect box = RectOf(text.Object()).ScreenRect();
  const float half = text.TextSize().x / 2 * box.width / RectOf(text.Object()).LocalRect().width;  // on the screen
  switch (text.alignment) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft:
      return box.x + half;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
      return box.x + box.width - half;
    default:
      return box.x + box.width / 2;
  }
}

// The captions stood at the left of their columns and the counts in their middles, so that each count stood off
// under its caption.
TEST_F(ProfileViewTest, EachStatisticsCountStandsCentredUnderItsCaption) {
  Ref<ProfileView> view = OpenOwn();
  ASSERT_TRUE(view);
  Ref<SceneObject> stats = view->Object().FindDescendant("Stats");
  ASSERT_TRUE(stats);
  ASSERT_EQ(stats->ChildCount(), 4);
  for (int i = 0; i < stats->ChildCount(); ++i) {
    SceneObject& cell = stats->Child(i);
    Ref<SceneObject> caption = cell.Find("Label"), count = cell.Find("Count");
    ASSERT_TRUE(caption && count) << cell.Name();
    EXPECT_NEAR(DrawnMiddle(*caption->Get<Text>()), DrawnMiddle(*count->Get<Text>()), 2) << cell.Name();
  }
}

// The own and a friend's profile left the lower third of their panel empty (36% and 46% of its height uncovered):
// the panel is as tall as what it shows, with the parts that only the owner sees and without them.
TEST_F(ProfileViewTest, ThePanelIsAsTallAsWhatItShows) {
  for (const bool own : {true, false}) {
    SCOPED_TRACE(own ? "own" : "a friend's");
    Ref<ProfileView> view = OpenOwn();
    ASSERT_TRUE(view);
    if (!own) {
      view->infos = ProfileInfosBuilder().AddUsername("nightrider").AddCarCount(3).BuildProfInfos();
      view->UpdateProfile();
    }
    RunFrames(2);
    Ref<SceneObject> panel = view->Object().FindDescendant("Panel");
    ASSERT_TRUE(panel);
    Ref<SceneObject> body = panel->Find("Body");
    ASSERT_TRUE(body);
    // The heights of the body that no visible part covers, top to bottom, and what lies below its last part.
    const ScreenBox box = BoxOf(*panel);
    std::vector<std::pair<float, float>> spans;  // top, bottom
    for (const Ref<Widget>& part : body->GetAllInChildren<Widget>()) {
      const ScreenBox at = BoxOf(part->Object());
      spans.emplace_back(at.top, at.bottom);
    }
    std::ranges::sort(spans, std::greater<>());
    float reached = BoxOf(*body).top, empty = 0;
    for (const auto& [top, bottom] : spans) {
      empty += std::max(0.0f, reached - top);
      reached = std::min(reached, bottom);
    }
    EXPECT_GE(reached, box.bottom - 0.5f) << "everything stands within the panel";
    empty += reached - box.bottom;
    EXPECT_LT(empty / (box.top - box.bottom), 0.2f) << "the share of the panel's height that nothing covers";
    view->Object().Destroy();
  }
}

// In German "SYMBOL ÄNDERN" read smaller than "NAMEN ÄNDERN" beside it, each shrunk by its own length: the two read
// in one size, as large as the row gives them, in the languages of the longest words too.
TEST_F(ProfileViewTest, TheOwnersTwoButtonsReadInOneSizeAsLargeAsFits) {
  for (const Language language : {Language::German, Language::Russian, Language::Turkish, Language::English}) {
    SCOPED_TRACE(kLanguageNames.at(static_cast<size_t>(language)));
    LanguageHandler::SetCurrentLanguage(language);
    Ref<ProfileView> view = OpenOwn();
    ASSERT_TRUE(view);
    RunFrames(3);
    std::set<int> sizes;
    for (const char* name : {"ChangeIconButton", "ChangeNameButton"}) {
      const Ref<SceneObject> label = view->Object().FindDescendant(name)->Find("Label");
      ASSERT_TRUE(label) << name;
      const Text& caption = label->Require<Text>();
      sizes.insert(caption.ShownFontSize());
      const Vec2 box = RectOf(*label).Size();
      EXPECT_LE(caption.TextSize().x, box.x + 0.5f) << caption.text << " runs past its button";
      EXPECT_LE(caption.TextSize().y, box.y + 0.5f) << caption.text << " runs past its button";
    }
    EXPECT_EQ(sizes.size(), 1u) << "from " << *sizes.begin() << " to " << *sizes.rbegin();
    EXPECT_GE(*sizes.begin(), 26) << "of 32, the buttons' own size";
    view->Object().Destroy();
  }
  LanguageHandler::SetCurrentLanguage(Language::English);
}

}  // namespace
}  // namespace zt
