/*
 * Checks the kit's widgets without a window: their layout at several screen shapes, the Escape
 * key's order among open modals, clicks and switch states, and the text of prices. Each test
 * builds its widgets on a fresh canvas and runs frames before it reads anything that layout or an
 * update has to settle. The layout checks share the rectangle helpers of the fixture.
 */
#include "content/kit/kit.h"

#include "engine/application.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "engine/widgets/toggle.h"
#include "game/ui/widgets/back_key.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

// Holds a fixed starting screen size and the geometry helpers; tests that need another shape set
// it themselves.
class KitTest : public EngineTest {
 protected:
  void SetUp() override { Screen::SetSize(1920, 1080); }

  // RectOf takes an object it may change, so the const is cast away here just to read the
  // rectangle.
  static Rect Area(const SceneObject& object) { return RectOf(const_cast<SceneObject&>(object)).ScreenRect(); }

  // The slack of half a pixel absorbs rounding: an inner left edge at 99.6 still counts as inside
  // an outer one at 100.
  static bool Inside(const Rect& inner, const Rect& outer, float slack = 0.5f) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
  }

  /// Every child of `parent` that is shown lies inside it and clear of its siblings.
  static void ExpectTidy(const SceneObject& parent) {
    std::vector<Ref<SceneObject>> shown;
    for (const Ref<SceneObject>& child : parent.Children()) {
      // Hidden children are left out, since they may share a place with a shown one.
      if (child->ActiveSelf()) shown.push_back(child);
    }
    for (size_t i = 0; i < shown.size(); ++i) {
      EXPECT_TRUE(Inside(Area(*shown[i]), Area(parent))) << shown[i]->Path();
      // Starting at i + 1 compares each pair once and no widget with itself.
      for (size_t j = i + 1; j < shown.size(); ++j) {
        EXPECT_TRUE(Apart(Area(*shown[i]), Area(*shown[j]))) << shown[i]->Path() << " / " << shown[j]->Path();
      }
    }
  }
};

TEST_F(KitTest, AModalOfEveryPieceFitsAndNothingOverlapsFromFourThirdsToUltraWide) {
  kit::Node canvas = kit::Canvas("Canvas");
  kit::TopBarNode bar = kit::TopBar(canvas);
  kit::IconButton(bar.right, "SettingsButton", kit::icons::kSettings);
  kit::ModalNode modal = kit::Modal(canvas, "Options", "SETTINGS", {1500, 900});
  kit::Heading(modal, "GRAPHICS");
  kit::Stepper(modal, "Quality", "QUALITY", "ULTRA");
  kit::Slider(modal, "Music", "MUSIC VOLUME", 0, 1, 0.4f);
  // Deliberately longer than its row, to force the caption to shrink in the checks below.
  kit::Switch(modal, "Vibration",
              "A CAPTION FAR TOO LONG TO FIT BESIDE ITS SWITCH IN ANY LANGUAGE, HOWEVER WIDE THE SCREEN MAY BE", true);
  SceneObject& row = kit::Group(modal, "Answers", kit::Flow::Row).Height(kit::metrics::kButtonHeight).object;
  kit::Button(row, "CANCEL").Grow();
  kit::Button(row, "SAVE", kit::Primary).Grow();

  // The ratios are 16:9, 4:3 and about 2.37:1. The same widgets are resized, so this also covers a
  // screen that changes while a modal is open.
  for (const auto& [width, height] : {std::pair{1920, 1080}, {1280, 960}, {2560, 1080}}) {
    SCOPED_TRACE(testing::Message() << width << "x" << height);
    Screen::SetSize(width, height);
    // The new size reaches the widgets only as frames run; rectangles read before that could be
    // those of the last shape.
    RunFrames(2);
    const Rect screen{0, 0, static_cast<float>(width), static_cast<float>(height)};
    EXPECT_TRUE(Inside(Area(modal.root.Child(0)), screen));
    ExpectTidy(modal.object);
    ExpectTidy(row);
    ExpectTidy(*bar.object.Find("Right"));
    EXPECT_TRUE(Inside(Area(*bar.object.Find("Right")), screen));
    // The long caption shrinks instead of running into the switch.
    const Text& caption = modal.object.Find("Vibration/Label")->Require<Text>();
    // Both checks are needed: a smaller font alone could still be too wide, and the width alone
    // would not show that shrinking did the work. One pixel is allowed for rounding.
    EXPECT_LT(caption.ShownFontSize(), kit::metrics::kBodySize);
    EXPECT_LE(caption.TextSize().x, RectOf(*modal.object.Find("Vibration/Label")).Size().x + 1);
  }
}

TEST_F(KitTest, EscapeClosesOnlyTheScreenShownLast) {
  kit::Node canvas = kit::Canvas("Canvas");
  kit::ModalNode first = kit::Modal(canvas, "First", "FIRST");
  kit::ModalNode second = kit::Modal(canvas, "Second", "SECOND");
  // Hidden and shown again with a frame between, so the second modal is the last one shown and has
  // to take Escape first.
  second.root.SetActive(false);
  RunFrames();
  second.root.SetActive(true);
  RunFrames();

  // Press and release each get their own frame, so the key counts as one fresh press and the next
  // round can press it again.
  Input::FeedKey(Key::Escape, true);
  RunFrames();
  Input::FeedKey(Key::Escape, false);
  RunFrames();
  EXPECT_FALSE(second.root.ActiveSelf());
  // One press must not pass through to the modal underneath.
  EXPECT_TRUE(first.root.ActiveSelf());

  Input::FeedKey(Key::Escape, true);
  RunFrames();
  Input::FeedKey(Key::Escape, false);
  RunFrames();
  EXPECT_FALSE(first.root.ActiveSelf());
  // With both modals closed nothing may be left waiting for the key, or a later Escape would go to
  // a hidden screen.
  EXPECT_FALSE(BackKey::Current());
}

TEST_F(KitTest, BoundButtonsCallTheirOwnerAndSwitchesShowTheirState) {
  kit::Node canvas = kit::Canvas("Canvas");
  kit::Node panel = kit::Panel(canvas, "Panel");
  int clicks = 0;
  kit::ButtonNode button = kit::Button(panel, "PLAY", kit::Primary);
  button.OnClick([&] { ++clicks; });
  kit::ToggleNode toggle = kit::Switch(panel, "Sound", "SOUND", false);
  RunFrames();
  // Click() is called on the button itself, so this checks the bound handler and not the pointer's
  // path to it.
  button.button.Click();
  EXPECT_EQ(clicks, 1);
  // The object's name is built from the caption: "PLAY" becomes "PlayButton", the form by which
  // other code can find it.
  EXPECT_EQ(button.object.Name(), "PlayButton");

  const SceneObject& onFace = *toggle.object.Find("Switch/Track/On");
  EXPECT_FALSE(onFace.ActiveSelf());
  // No change event is sent here, so the switch's face has to read the state itself and cannot
  // rely on a notification.
  toggle.toggle.SetIsOnWithoutNotify(true);
  RunFrames();
  EXPECT_TRUE(onFace.ActiveSelf()) << "a silent change shows too";
}

TEST_F(KitTest, PriceTagsShowTheirAmountAsAPrice) {
  const struct {
    long long amount;
    const char* shown;
  } cases[] = {{0, "0"}, {5, "5"}, {999, "999"}, {12500, "12,500"}, {1234567, "1,234,567"}};
  kit::Node canvas = kit::Canvas("Canvas");
  for (const auto& c : cases) {
    kit::PriceNode tag = kit::PriceTag(canvas, "Tag", c.amount, kit::Currency::Cash);
    // Read without running a frame, so the text must be set when the tag is built.
    EXPECT_EQ(tag.amount->text, c.shown);
  }
}

}  // namespace
}  // namespace zt
