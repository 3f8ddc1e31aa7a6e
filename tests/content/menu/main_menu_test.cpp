#include "content/menu/main_menu.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/application.h"
#include "engine/base/math.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "engine/widgets/widget_query.h"
#include "game/backend/network_connection_status.h"
#include "game/data/database.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class MainMenuTest : public ContentTest {
 protected:
  void Open() {
    Scenes::Load("0-ASIL MENU");
    RunFrames(3);
  }
};

TEST_F(MainMenuTest, TheOrbitCameraLooksAtTheStandFromWithinItsLimits) {
  Open();
  Ref<Camera> camera = Camera::Main();
  ASSERT_TRUE(camera);
  const Vec3 position = camera->Object().Position();
  const Vec3 stand = FindObject("/Showroom/Stand")->Position();
  EXPECT_GT(Distance(position, stand), 5);
  EXPECT_GT(camera->WorldToViewport(stand).z, 0) << "the stand lies ahead";
  const float pitch = camera->Object().EulerAngles().x;
  EXPECT_GE(pitch, 3 - 0.01f);
  EXPECT_LE(pitch, 40 + 0.01f);
}

// The showroom's two spots aim through their marker at the car on the stand, and follow the marker when it moves.
TEST_F(MainMenuTest, TheShowroomSpotsKeepToTheirMarkOnTheStand) {
  Open();
  Ref<SceneObject> mark = FindObject("/Showroom/SpotTarget");
  ASSERT_TRUE(mark);
  const auto aimsAt = [](const SceneObject& spot, Vec3 point) {
    return Dot(spot.Forward(), Normalized(point - spot.Position())) > 0.9999f;
  };
  for (const char* name : {"/Showroom/SpotLeft", "/Showroom/SpotRight"}) {
    Ref<SceneObject> spot = FindObject(name);
    ASSERT_TRUE(spot && spot->Get<Light>()) << name;
    EXPECT_TRUE(aimsAt(*spot, FindObject("/Showroom/Stand")->Position() + Vec3(0, 0.5f, 0))) << name;
  }
  mark->SetLocalPosition({1, 1.2f, -2});
  RunFrames();
  EXPECT_TRUE(aimsAt(*FindObject("/Showroom/SpotLeft"), {1, 1.2f, -2}));
}

TEST_F(MainMenuTest, OpeningTheSettingsHidesTheStandingButtonsUntilItCloses) {
  Open();
  Ref<SceneObject> buttons = FindObject("/MenuCanvas/Home/TopBar/Right/Extra");
  Ref<SceneObject> options = FindObject("/MenuCanvas/Screens").Get()->Find("OptionsWindow");
  ASSERT_TRUE(buttons && options);
  EXPECT_FALSE(options->ActiveSelf());
  buttons->Find("SettingsButton")->Require<Button>().Click();
  RunFrames();
  EXPECT_TRUE(options->ActiveSelf());
  EXPECT_FALSE(buttons->ActiveSelf());
  options->Find("Panel/Header/CloseSlot/Close")->Require<Button>().Click();
  RunFrames();
  EXPECT_FALSE(options->ActiveSelf());
  EXPECT_TRUE(buttons->ActiveSelf());
}

TEST_F(MainMenuTest, TheLevelRidesOnItsSlotAsTheBarsButtonsGoAndComeBack) {
  Open();
  Ref<SceneObject> right = FindObject("/MenuCanvas/Home/TopBar/Right");
  ASSERT_TRUE(right);
  Ref<SceneObject> level = right->Find("Level");
  Ref<SceneObject> slot = right->Find("LevelSlot");
  ASSERT_TRUE(level && slot);
  auto onSlot = [&] { return Distance(level->Position(), slot->Position()) < 0.5f; };
  RunSeconds(0.1f);
  EXPECT_TRUE(onSlot()) << "placed once the row was laid out";

  const float before = level->Position().x;
  right->Find("Extra/SettingsButton")->Require<Button>().Click();
  RunSeconds(0.2f);
  EXPECT_GT(std::abs(level->Position().x - before), 5) << "the row closed up without the extra buttons";
  EXPECT_TRUE(onSlot());
  FindObject("/MenuCanvas/Screens").Get()->Find("OptionsWindow/Panel/Header/CloseSlot/Close")->Require<Button>().Click();
  RunSeconds(0.2f);
  EXPECT_NEAR(level->Position().x, before, 0.5f);
  EXPECT_TRUE(FindObject("/MenuCanvas/Home/TopBar/Left/ProfileSlot")) << "the profile rides on one too";
}

/// The notice that the servers are away, on its own canvas, shown whatever the connection does.
Ref<SceneObject> ShownOfflineNotice() {
  const Ref<ConnectionNotice> watch = FindComponent<ConnectionNotice>(Inactive::Include);
  if (!watch || !watch->notice) return {};
  watch->SetEnabled(false);
  watch->notice->SetActive(true);
  return watch->notice;
}

// The notice of a lost connection lay in the bar's left row, under its buttons, where nothing of it could be read.
TEST_F(MainMenuTest, TheOfflineNoticeStandsClearOfEveryButtonOfTheMenuAtEveryWidth) {
  Open();
  Ref<SceneObject> notice = ShownOfflineNotice();
  ASSERT_TRUE(notice);
  for (const auto& [width, height] : {std::pair{1920, 1080}, {1440, 1080}, {2560, 1080}}) {
    SCOPED_TRACE(testing::Message() << width << "x" << height);
    Screen::SetSize(width, height);
    RunFrames(3);
    const ScreenBox box = BoxOf(*notice);
    EXPECT_GE(box.bottom, 0);
    EXPECT_LE(box.top, static_cast<float>(height));
    for (const Ref<Button>& button : FindObject("/MenuCanvas/Home").Get()->GetAllInChildren<Button>()) {
      if (!button->Object().ActiveInHierarchy()) continue;
      EXPECT_TRUE(Apart(box, BoxOf(button->Object()))) << button->Object().Path();
    }
    EXPECT_TRUE(Apart(box, BoxOf(*FindObject("/MenuCanvas/Home/TopBar/Left/Profile")))) << "the player's name";
  }
}

// The notice lay on the menu's own canvas, under the screens that open over the menu: a player on the online, friends
// or clan screen, or in a room's lobby, whose backend went away was told nothing. It is drawn after each of them.
TEST_F(MainMenuTest, TheOfflineNoticeShowsOverTheOnlineFriendsClanAndRoomScreens) {
  Open();
  Ref<SceneObject> notice = ShownOfflineNotice();
  ASSERT_TRUE(notice);
  for (const char* name : {"OnlineMenu", "FriendsScreen", "ClanScreen", "RoomPanel"}) {
    SCOPED_TRACE(name);
    Ref<SceneObject> screen = FindObject("/MenuCanvas/Screens").Get()->Find(name);
    ASSERT_TRUE(screen);
    screen->SetActive(true);
    RunFrames(3);
    const std::vector<WidgetInfo> shown = WidgetQuery::Visible();
    const auto label = std::ranges::find_if(shown, [](const WidgetInfo& widget) {
      return widget.text == "OFFLINE - RECONNECTING";
    });
    ASSERT_NE(label, shown.end()) << "the notice is on the screen";
    // Drawn after the whole screen, its dimmed backdrop included, and so over every part of it.
    int parts = 0;
    for (auto widget = shown.begin(); widget != shown.end(); ++widget) {
      if (!widget->object || !widget->object->IsWithin(*screen)) continue;
      ++parts;
      EXPECT_LT(widget, label) << widget->path << " is drawn over the notice";
    }
    EXPECT_GT(parts, 0) << "the screen shows";
    screen->SetActive(false);
  }
}

// Over the clan screen the notice covered the edge of its header, and over the room panel its top corner: over a
// screen that is open, it stands in the strip above the screen's panel, clear of all of it, at every size.
TEST_F(MainMenuTest, TheOfflineNoticeStandsClearOfThePanelOfEachScreenThatIsOpen) {
  const char* shots = std::getenv("ZENTARO_SHOTS");
  std::optional<Window> window;
  if (shots) window.emplace(WindowOptions{.width = 1280, .height = 720, .offscreen = true});
  Open();
  Ref<SceneObject> notice = ShownOfflineNotice();
  ASSERT_TRUE(notice);
  for (const auto& [width, height] : {std::pair{1280, 720}, {1920, 1080}, {2560, 1080}, {1440, 1080}}) {
    Screen::SetSize(width, height);
    for (const char* name : {"OnlineMenu", "FriendsScreen", "ClanScreen", "RoomPanel"}) {
      SCOPED_TRACE(testing::Message() << name << " at " << width << "x" << height);
      Ref<SceneObject> screen = FindObject("/MenuCanvas/Screens").Get()->Find(name);
      ASSERT_TRUE(screen);
      screen->SetActive(true);
      RunFrames(3);
      const ScreenBox box = BoxOf(*notice);
      EXPECT_GE(box.bottom, 0);
      EXPECT_LE(box.top, static_cast<float>(height) + 0.5f);
      EXPECT_TRUE(Apart(box, BoxOf(*screen->Find("Panel"))));
      if (window && width == 1280) {
        std::filesystem::create_directories(shots);
        EXPECT_TRUE(window->Capture().SavePng(std::string(shots) + "/offline_notice_" + name + ".png"));
      }
      screen->SetActive(false);
    }
  }
}

// A new player's level families show nothing done: the first level of each is open, none is won.
TEST_F(MainMenuTest, ANewPlayersLevelFamiliesShowNoProgress) {
  Open();
  FindObject("/MenuCanvas/Home/MainButtons/PlayButton")->Require<Button>().Click();
  RunFrames(2);
  Ref<SceneObject> families = FindObject("/MenuCanvas/Screens/LevelMenu/Panel/Body/Families");
  ASSERT_TRUE(families);
  int tiles = 0;
  for (const Ref<SceneObject>& tile : families->Children()) {
    if (Ref<SceneObject> done = tile->Find("Completed")) {
      EXPECT_EQ(done->Require<Text>().text, "0%") << tile->Name();
      ++tiles;
    }
  }
  EXPECT_EQ(tiles, 5);
}

// The eight classic modes stand side by side within the list, none cut off at its edge, and each title keeps clear
// of its tile's sides at a readable size.
TEST_F(MainMenuTest, TheClassicModeTilesAllFitAndTheirTitlesKeepClearOfTheEdges) {
  Open();
  FindObject("/MenuCanvas/Home/SideButtons/OlderLevelsButton")->Require<Button>().Click();
  RunFrames(3);
  Ref<SceneObject> list = FindObject("/MenuCanvas/Screens/OlderLevelMenu/Panel/Body/Modes");
  ASSERT_TRUE(list);
  const ScreenBox shown = BoxOf(*list);
  int tiles = 0;
  for (const char* name : {"StarterMode", "TimeMode", "HardMode", "HardcoreMode", "CityDay", "CityNight", "TimeAttack",
                           "TrafficDriving"}) {
    Ref<SceneObject> tile = list->FindDescendant(name);
    ASSERT_TRUE(tile) << name;
    const ScreenBox box = BoxOf(*tile);
    EXPECT_GE(box.left, shown.left - 0.5f) << name;
    EXPECT_LE(box.right, shown.right + 0.5f) << name << " is cut off at the right";
    for (const Ref<Text>& text : tile->GetAllInChildren<Text>()) {
      if (text->font || text->text.empty()) continue;  // The icon is drawn in the icon font.
      const ScreenBox title = BoxOf(text->Object());
      const float margin = 0.05f * (box.right - box.left);
      EXPECT_GE(title.left - box.left, margin) << name;
      EXPECT_GE(box.right - title.right, margin) << name;
      EXPECT_GE(text->ShownFontSize(), 24) << name << " shrank too far";
      ++tiles;
    }
  }
  EXPECT_EQ(tiles, 8);
}

// The play-mode popup opens where the tutorial's callout stands: the callout steps aside, and takes no tap, until
// the popup closes.
TEST_F(MainMenuTest, TheTutorialCalloutStepsAsideWhileThePlayModePopupIsOpen) {
  Open();
  Ref<SceneObject> hint = FindObject("/MenuCanvas/Home/SideButtons/TutorialButton").Get()->Find("TutorialHint");
  Ref<SceneObject> popup = FindObject("/MenuCanvas/Home").Get()->Find("ModePanel");
  ASSERT_TRUE(hint && popup);
  hint->SetActive(true);
  RunFrames();
  const CanvasGroup& group = hint->Require<CanvasGroup>();
  EXPECT_EQ(group.alpha, 1.0f);
  Button& mode = FindObject("/MenuCanvas/Home/MainButtons/ModeButton")->Require<Button>();
  mode.Click();
  RunFrames();
  ASSERT_TRUE(popup->ActiveSelf());
  EXPECT_EQ(group.alpha, 0.0f);
  EXPECT_FALSE(group.blocksRaycasts);
  mode.Click();
  RunFrames();
  EXPECT_EQ(group.alpha, 1.0f);
}

// The standing buttons lie over the showroom, whose walls and lamps may be as bright as white: each caption stays
// readable against its button's face laid over white.
TEST_F(MainMenuTest, TheStandingButtonsStayReadableOverTheBrightestWall) {
  Open();
  const auto luminance = [](Color c) {
    const auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
  };
  const auto overWhite = [](Color face) {
    return Color(face.r * face.a + 1 - face.a, face.g * face.a + 1 - face.a, face.b * face.a + 1 - face.a, 1);
  };
  int checked = 0;
  for (const char* path : {"/MenuCanvas/Home/SideButtons", "/MenuCanvas/Home/TopBar/Right/Extra",
                           "/MenuCanvas/Home/MainButtons"}) {
    Ref<SceneObject> group = FindObject(path);
    ASSERT_TRUE(group) << path;
    for (const Ref<SceneObject>& child : group->Children()) {
      if (!child->Get<Button>() || !child->Get<Image>()) continue;
      std::vector<Ref<Text>> captions = child->GetAllInChildren<Text>(Inactive::Include);
      if (captions.empty()) continue;
      const float face = luminance(overWhite(child->Get<Image>()->color));
      const float caption = luminance(captions.front()->color);
      const float contrast = (std::max(face, caption) + 0.05f) / (std::min(face, caption) + 0.05f);
      EXPECT_GE(contrast, 4.5f) << child->Path();
      ++checked;
    }
  }
  EXPECT_GE(checked, 10) << "the side column, the bar's buttons and the big entries";
}

// The play screen's tiles keep their captions clear of their edges in every language, shrinking a long one a little.
TEST_F(MainMenuTest, ThePlayScreensTilesKeepTheirCaptionsClearOfTheirEdges) {
  for (const int language : {0, 3, 8}) {
    Database::Instance().SetLang(language);
    Open();
    FindObject("/MenuCanvas/Home/MainButtons/PlayButton")->Require<Button>().Click();
    RunFrames(3);
    Ref<SceneObject> families = FindObject("/MenuCanvas/Screens/LevelMenu/Panel/Body/Families");
    ASSERT_TRUE(families);
    int captions = 0;
    for (const Ref<SceneObject>& tile : families->Children()) {
      const ScreenBox box = BoxOf(*tile);
      for (const Ref<Text>& text : tile->GetAllInChildren<Text>()) {
        if (text->text.empty()) continue;
        const ScreenBox caption = BoxOf(text->Object());
        const float margin = 0.05f * (box.right - box.left);
        EXPECT_GE(caption.left - box.left, margin) << tile->Name() << " " << text->text;
        EXPECT_GE(box.right - caption.right, margin) << tile->Name() << " " << text->text;
        EXPECT_GE(text->ShownFontSize(), 18) << text->text << " shrank too far";
        ++captions;
      }
    }
    EXPECT_GE(captions, 12) << "a title and a line under it on each of six tiles";
  }
}

// The play-mode popup closes on Escape and on a tap beside it, which opens nothing else: left open, it stood over the
// workshop that the next tap opened.
TEST_F(MainMenuTest, ThePlayModePopupClosesOnEscapeOrATapBesideIt) {
  Open();
  Ref<SceneObject> popup = FindObject("/MenuCanvas/Home").Get()->Find("ModePanel");
  ASSERT_TRUE(popup);
  Button& mode = FindObject("/MenuCanvas/Home/MainButtons/ModeButton")->Require<Button>();
  const auto press = [&](auto feed) {
    feed(true);
    RunFrames();
    feed(false);
    RunFrames(2);
  };
  mode.Click();
  RunFrames();
  ASSERT_TRUE(popup->ActiveSelf());
  press([](bool down) { Input::FeedKey(Key::Escape, down); });
  EXPECT_FALSE(popup->ActiveSelf()) << "Escape";

  // A tap on the workshop's button, beside the popup.
  mode.Click();
  RunFrames();
  ASSERT_TRUE(popup->ActiveSelf());
  Ref<SceneObject> workshop = FindObject("/MenuCanvas/Home/SideButtons/WorkshopButton");
  ASSERT_TRUE(workshop);
  const ScreenBox side = BoxOf(*workshop);
  const Vec2 at{(side.left + side.right) / 2, (side.bottom + side.top) / 2};
  press([&](bool down) { down ? Input::FeedFingerDown(0, at) : Input::FeedFingerUp(0, at); });
  EXPECT_FALSE(popup->ActiveSelf()) << "a tap beside it";
  Ref<SceneObject> screen = FindObject("/MenuCanvas/Screens/Workshop");
  EXPECT_FALSE(screen && screen->ActiveInHierarchy()) << "the tap only closed the popup";
}

}  // namespace
}  // namespace zt
