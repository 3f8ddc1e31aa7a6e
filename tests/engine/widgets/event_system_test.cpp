/*
 * Feeds fingers and pointer moves into the engine's input, runs frames, and checks which widgets
 * answer. The buttons made by the shared helper write their names into one list, so a test reads
 * from it both who was clicked and in what order. At the fixture's 1920 by 1080 the canvas scale
 * is 1, so panel rectangles and touch points share the same numbers, counted from the bottom left.
 * Input takes effect when a frame runs, which is why a feed is followed by frames before anything
 * is checked. Children added later lie on top, and many cases rest on that.
 */
#include "engine/widgets/event_system.h"
#include "engine/base/color.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/event_trigger.h"
#include "engine/widgets/text.h"
#include "engine/widgets/widget_query.h"
#include "tests/engine/widgets/widget_fixture.h"

namespace zt {
namespace {

class EventSystemTest : public WidgetTest {
 protected:
  // Reads the object's name when the click arrives, not when the button is made.
  Button& AddButton(SceneObject& parent, std::string name, Rect area) {
    SceneObject& object = AddPanel(parent, std::move(name), area);
    Button& button = object.Add<Button>();
    button.onClick.Add(this, [this, &object] { clicks.push_back(object.Name()); });
    return button;
  }

  // Names of clicked buttons, oldest first. Tests clear it between steps, so that each check
  // covers just the taps since then.
  std::vector<std::string> clicks;
};

// The run-time listener is added first on purpose: the bound one must still run before it, so the
// order can't come from registration. Clear() drops what Add() put in and keeps what Bind() did.
TEST_F(EventSystemTest, BoundListenersRunFirstAndSurviveRemoveAll) {
  SceneObject& object = AddPanel(*canvas, "Play", {100, 100, 200, 80});
  Button& button = object.Add<Button>();
  std::vector<std::string> calls;
  button.onClick.Add(this, [&] { calls.push_back("run-time"); });
  button.onClick.Bind(this, [&] { calls.push_back("bound"); });
  Tap({150, 130});
  EXPECT_EQ(calls, (std::vector<std::string>{"bound", "run-time"}));

  calls.clear();
  button.onClick.Clear();
  button.Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"bound"}));

  // Code clicks a hidden button; a finger cannot.
  calls.clear();
  object.SetActive(false);
  button.Click();
  Tap({150, 130});
  EXPECT_EQ(calls, (std::vector<std::string>{"bound"}));
}

TEST_F(EventSystemTest, TheTopmostTargetTakesTheTap) {
  AddButton(*canvas, "Under", {100, 100, 400, 400});
  SceneObject& cover = AddPanel(*canvas, "Cover", {200, 200, 100, 100});
  // (250, 250) lies in both rectangles, (150, 150) in the button alone. The cover has no click
  // handler, yet it ends the search instead of letting the tap fall through.
  Tap({250, 250});
  EXPECT_TRUE(clicks.empty()) << "a plain image above the button blocks it";
  Tap({150, 150});
  EXPECT_EQ(clicks, std::vector<std::string>{"Under"});

  // Nearly invisible still blocks; a disabled image does not.
  cover.Require<Image>().color = colors::kWhite.WithAlpha(0.001f);
  clicks.clear();
  Tap({250, 250});
  EXPECT_TRUE(clicks.empty());
  cover.Require<Image>().SetEnabled(false);
  Tap({250, 250});
  EXPECT_EQ(clicks, std::vector<std::string>{"Under"});

  // Sibling order decides what lies on top.
  cover.Require<Image>().SetEnabled(true);
  cover.MoveToFirstSibling();
  clicks.clear();
  Tap({250, 250});
  EXPECT_EQ(clicks, std::vector<std::string>{"Under"});
}

// The point (120, 120) lies inside all four panels. Canvas order ranks first (10, then the
// fixture's canvas, then -5), and within one canvas the later sibling comes first, hence Front
// before Back.
TEST_F(EventSystemTest, RaycastListsAllHitsTopFirstAcrossCanvases) {
  AddPanel(*canvas, "Back", {0, 0, 500, 500});
  AddPanel(*canvas, "Front", {0, 0, 300, 300});
  SceneObject& overlay = AddScreenCanvas("Overlay", 10);
  AddPanel(overlay, "Popup", {100, 100, 50, 50});
  SceneObject& below = AddScreenCanvas("Below", -5);
  AddPanel(below, "Ground", {0, 0, 1920, 1080});
  std::vector<std::string> names;
  for (const WidgetHit& hit : EventSystem::RaycastAll({120, 120})) names.push_back(hit.object->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Popup", "Front", "Back", "Ground"}));
}

TEST_F(EventSystemTest, CanvasGroupsBlockOrPassTouches) {
  AddButton(*canvas, "Under", {0, 0, 400, 400});
  SceneObject& dialog = AddPanel(*canvas, "Dialog", {0, 0, 400, 400});
  Button& inside = AddButton(dialog, "Inside", {50, 50, 100, 100});
  CanvasGroup& group = dialog.Add<CanvasGroup>();

  group.alpha = 0;
  Tap({10, 10});
  EXPECT_TRUE(clicks.empty()) << "a faded group still blocks";

  group.blocksRaycasts = false;
  // (10, 10) touches the dialog's own image and (60, 60) the button inside it. Both must reach the
  // button below, which shows that the flag covers the group's children as well.
  Tap({10, 10});
  Tap({60, 60});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Under", "Under"})) << "touches pass through to what lies below";

  clicks.clear();
  group.blocksRaycasts = true;
  group.alpha = 1;
  group.interactable = false;
  // A group that isn't interactable still blocks: the tap reaches neither the inner button nor the
  // one below.
  Tap({60, 60});
  EXPECT_TRUE(clicks.empty());
  EXPECT_FALSE(inside.IsInteractable());
  group.interactable = true;
  Tap({60, 60});
  EXPECT_EQ(clicks, std::vector<std::string>{"Inside"});
}

TEST_F(EventSystemTest, TwoFingersPressTwoButtonsAtOnce) {
  Button& left = AddButton(*canvas, "Left", {0, 0, 200, 200});
  Button& right = AddButton(*canvas, "Right", {1000, 0, 200, 200});
  // Both presses are fed before a frame runs, so they arrive together, and each finger must keep
  // its own pressed button.
  Input::FeedFingerDown(0, {100, 100});
  Input::FeedFingerDown(1, {1100, 100});
  RunFrames();
  EXPECT_TRUE(left.IsPressed());
  EXPECT_TRUE(right.IsPressed());
  EXPECT_TRUE(EventSystem::IsFingerOnWidget(1));
  // Lifted over the button it pressed, finger 1 makes a click, while finger 0 goes on holding the
  // left one.
  Input::FeedFingerUp(1, {1100, 100});
  RunFrames();
  EXPECT_TRUE(left.IsPressed());
  EXPECT_FALSE(right.IsPressed());
  // Lifted somewhere else, the press ends without a click.
  Input::FeedFingerUp(0, {600, 600});
  RunFrames();
  EXPECT_FALSE(left.IsPressed());
  EXPECT_EQ(clicks, std::vector<std::string>{"Right"});
}

TEST_F(EventSystemTest, QueryFindsVisibleLabelsAndTellsCoveredOnes) {
  Button& button = AddButton(*canvas, "Ok", {100, 100, 200, 80});
  std::optional<WidgetInfo> found = WidgetQuery::Find("/Canvas/Ok");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->kind, "Button");
  EXPECT_EQ(found->screenRect, (Rect{100, 100, 200, 80}));
  EXPECT_TRUE(WidgetQuery::HitsFirst(WidgetQuery::TapPoint(*found), button.Object()));
  // The curtain is a later sibling over the whole screen. The widget info found earlier is used
  // again, so its tap point is unchanged and just the answer to what lies there differs.
  AddPanel(*canvas, "Curtain", {0, 0, 1920, 1080});
  EXPECT_FALSE(WidgetQuery::HitsFirst(WidgetQuery::TapPoint(*found), button.Object()));
  button.Object().SetActive(false);
  EXPECT_FALSE(WidgetQuery::Find("/Canvas/Ok"));
}

TEST_F(EventSystemTest, AControlIsNamedByItsWordsRatherThanItsIcon) {
  Button& button = AddButton(*canvas, "Profile", {100, 100, 400, 80});
  // The icon is a Text too and comes before the label, so taking the first text found would name
  // the button by a private-use character. The search must also see through the bold tags and lead
  // from the label to the button that holds it.
  AddStretchedChild(button.Object(), "Icon").Add<Text>().text = "\ue7fd";
  AddStretchedChild(button.Object(), "Label").Add<Text>().text = "<b>PROFILE</b>";
  const std::optional<WidgetInfo> found = WidgetQuery::Find("PROFILE");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->control.Get(), &button.Object());
  EXPECT_EQ(found->kind, "Button");
  EXPECT_EQ(found->text, "PROFILE");
}

TEST_F(EventSystemTest, TriggersReportEveryStepOfADragInOrder) {
  SceneObject& pad = AddPanel(*canvas, "Pad", {0, 0, 800, 800});
  EventTrigger& trigger = pad.Add<EventTrigger>();
  std::vector<std::string> steps;
  Vec2 dragged{0};
  // The name is captured by value because the parameter is gone once the outer lambda returns; the
  // list outlives the listeners' use and is captured by reference.
  const auto note = [&](const char* name) { return [&steps, name](PointerEvent&) { steps.push_back(name); }; };
  trigger.onPointerDown.Bind(this, note("down"));
  trigger.onBeginDrag.Bind(this, note("begin"));
  trigger.onDrag.Bind(this, [&](PointerEvent& event) { dragged += event.delta; });
  trigger.onEndDrag.Bind(this, note("end"));
  trigger.onPointerUp.Bind(this, note("up"));
  trigger.onPointerClick.Bind(this, note("click"));
  trigger.onPointerExit.Bind(this, note("exit"));
  Input::FeedPointerMove({100, 100});
  // Five steps of (60, 40) add up to (300, 200), so the movement that starts the drag must be
  // counted in the deltas too. The finger lifts on the pad where it pressed, which is why a click
  // is reported despite the drag, between the up and the end.
  Drag({100, 100}, {400, 300}, 5);
  EXPECT_EQ(steps, (std::vector<std::string>{"down", "begin", "up", "click", "end"}));
  EXPECT_NEAR(dragged.x, 300, 0.01f);
  EXPECT_NEAR(dragged.y, 200, 0.01f);
  // (1500, 900) is outside the 800 by 800 pad. Until then no exit has been noted.
  Input::FeedPointerMove({1500, 900});
  RunFrames();
  EXPECT_EQ(steps.back(), "exit");
}

TEST_F(EventSystemTest, WorldCanvasesTakeTapsWhereTheCameraShowsThem) {
  SceneObject& eye = SceneObject::Create("Camera");
  eye.SetTag("MainCamera");
  eye.Add<Camera>();
  // A sign 4 m by 2 m, 10 m ahead, its rectangle in centimetres.
  SceneObject& sign = SceneObject::Create("Sign", [](SceneObject& object) {
    object.Add<RectTransform>().SetSizeDelta({400, 200});
    object.Add<Canvas>().mode = CanvasMode::World;
  });
  sign.SetPosition({0, 0, 10});
  // At 0.01 the 400 by 200 units become 4 by 2 metres, and the 200 by 100 button becomes 2 by 1.
  sign.SetLocalScale(Vec3{0.01f});
  SceneObject& button = AddRectChild(sign, "Open", {200, 100});
  button.Add<Image>();
  button.Add<Button>().onClick.Add(this, [this] { clicks.push_back("Open"); });
  const Rect shown = RectOf(button).ScreenRect();
  EXPECT_NEAR(shown.Center().x, 960, 0.5f);
  EXPECT_NEAR(shown.Center().y, 540, 0.5f);
  Tap({960, 540});
  // One full width from the centre is half a width past the button's right edge, so this tap must
  // miss and the list keeps a single entry.
  Tap({960 + shown.width, 540});
  EXPECT_EQ(clicks, std::vector<std::string>{"Open"});
}

}  // namespace
}  // namespace zt
