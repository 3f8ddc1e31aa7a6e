/*
 * Exercises the slider, dropdown, toggle group and input field both through their setters and
 * through simulated taps, drags and keys. Each test builds its control on the fixture's canvas and
 * wires up the child parts by hand. Listeners record events in local vectors, so the expectations
 * cover which calls raise an event and which stay silent, as well as the final state. Fed text and
 * keys are followed by a run of frames before their effect is checked.
 */
#include "engine/input/keys.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/dropdown.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "engine/widgets/toggle.h"
#include "tests/engine/widgets/widget_fixture.h"

namespace zt {
namespace {

class ControlsTest : public WidgetTest {
 protected:
  /// A slider 1000 wide at the bottom left, with a fill and a handle.
  Slider& AddSlider() {
    // The slider starts at x = 0 and is 1000 wide, so a screen x divided by 1000 is its normalized
    // value.
    SceneObject& object = AddPanel(*canvas, "Slider", {0, 0, 1000, 40});
    Slider& slider = object.Add<Slider>();
    SceneObject& fillArea = AddStretchedChild(object, "Fill Area");
    slider.fillRect = RectOf(AddStretchedChild(fillArea, "Fill"));
    SceneObject& handleArea = AddStretchedChild(object, "Handle Area");
    SceneObject& handle = AddStretchedChild(handleArea, "Handle");
    // The handle needs a width of its own, because the slider moves it along the area by its
    // value.
    RectOf(handle).SetSizeDelta({20, 0});
    slider.handleRect = RectOf(handle);
    return slider;
  }
};

TEST_F(ControlsTest, SliderRaisesItsEventOnlyOnARealChange) {
  Slider& slider = AddSlider();
  std::vector<float> changes;
  slider.onValueChanged.Add(this, [&](float value) { changes.push_back(value); });
  slider.SetRange(0, 10);
  slider.SetValue(4);
  slider.SetValue(4);
  slider.SetValueWithoutNotify(6);
  slider.SetValue(6);
  // Only the first call counts: the second 4 changes nothing, the 6 is set silently, and setting 6
  // again finds it already there.
  EXPECT_EQ(changes, std::vector<float>{4});

  // A narrower range clamps the value and tells of it; whole numbers round halves to even.
  slider.SetMaxValue(5);
  // The value was 6, so the new maximum pulls it down to 5.
  EXPECT_EQ(slider.Value(), 5);
  slider.SetWholeNumbers(true);
  slider.SetValue(2.5f);
  EXPECT_EQ(slider.Value(), 2);
  // 2 in the range 0 to 5 is 0.4, which also puts the handle's centre at 400 of the 1000 units
  // below.
  EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.4f);
  EXPECT_EQ(changes, (std::vector<float>{4, 5, 2}));

  // The fill and handle follow the value.
  EXPECT_FLOAT_EQ(slider.fillRect->AnchorMax().x, 0.4f);
  EXPECT_NEAR(slider.handleRect->ScreenRect().Center().x, 400, 0.01f);
}

TEST_F(ControlsTest, SliderFollowsTheFingerAndTellsWhenTheDragEnds) {
  Slider& slider = AddSlider();
  std::vector<float> ends;
  slider.onDragEnd.Add(this, [&](float value) { ends.push_back(value); });
  Drag({100, 20}, {750, 20});
  // The drag ends at x = 750, and 750 / 1000 is 0.75 in the default range.
  EXPECT_NEAR(slider.Value(), 0.75f, 0.001f);
  EXPECT_EQ(ends.size(), 1u);
  slider.interactable = false;
  // With interaction off the same gesture must leave the value alone; otherwise it would end near
  // 0.2.
  Drag({750, 20}, {200, 20});
  EXPECT_NEAR(slider.Value(), 0.75f, 0.001f);
}

TEST_F(ControlsTest, DropdownClampsItsValueAndPicksFromItsList) {
  SceneObject& object = AddPanel(*canvas, "Quality", {100, 500, 400, 60});
  Dropdown& dropdown = object.Add<Dropdown>();
  SceneObject& caption = AddStretchedChild(object, "Label");
  dropdown.captionText = caption.Add<Text>();
  SceneObject& list = AddRectChild(object, "Template", {400, 300}, {0, 0});
  // A pivot at the top left, anchored to the control's bottom left corner, makes the list hang
  // down from y = 500.
  RectOf(list).SetPivot({0, 1});
  list.Add<Image>();
  SceneObject& item = AddRectChild(list, "Item", {400, 60}, {0, 1});
  RectOf(item).SetPivot({0, 1});
  item.Add<Image>();
  item.Add<Toggle>();
  dropdown.itemText = AddStretchedChild(item, "Item Label").Add<Text>();
  dropdown.listTemplate = RectOf(list);
  list.SetActive(false);

  std::vector<int> changes;
  dropdown.onValueChanged.Add(this, [&](int value) { changes.push_back(value); });
  dropdown.AddOptions({"Low", "Medium", "High"});
  EXPECT_TRUE(changes.empty()) << "adding options leaves the value where it is";
  dropdown.SetValue(2);
  dropdown.SetValue(2);
  dropdown.SetValue(7);
  // The second 2 is no change, and 7 is clamped to the last index, 2, so these three calls raise
  // one event.
  EXPECT_EQ(dropdown.Value(), 2);
  EXPECT_EQ(dropdown.captionText->text, "High");
  dropdown.SetOptions({{"Off"}});
  // With one option left, index 2 no longer exists; the value falls to 0 and this is told as a
  // change.
  EXPECT_EQ(dropdown.Value(), 0);
  EXPECT_EQ(dropdown.captionText->text, "Off");
  EXPECT_EQ(changes, (std::vector<int>{2, 0}));

  // Tapping opens the list above everything; tapping the second row picks it.
  dropdown.SetOptions({{"Low"}, {"Medium"}, {"High"}});
  // Cleared after the options are replaced, so that only what the taps cause is recorded.
  changes.clear();
  Tap({300, 530});
  ASSERT_TRUE(dropdown.IsExpanded());
  RunFrames();
  // The control's bottom edge is at 500 and rows are 60 tall: skipping the first row and half of
  // the second gives 410, the middle of Medium.
  Tap({300, 500 - 60 - 30});
  EXPECT_FALSE(dropdown.IsExpanded());
  EXPECT_EQ(changes, std::vector<int>{1});
  EXPECT_EQ(dropdown.captionText->text, "Medium");

  // A tap outside closes it without a change.
  Tap({300, 530});
  ASSERT_TRUE(dropdown.IsExpanded());
  Tap({1500, 900});
  EXPECT_FALSE(dropdown.IsExpanded());
  EXPECT_EQ(changes, std::vector<int>{1});
}

TEST_F(ControlsTest, TogglesInAGroupExcludeEachOther) {
  SceneObject& groupObject = AddRectChild(*canvas, "Tabs");
  ToggleGroup& group = groupObject.Add<ToggleGroup>();
  std::vector<Toggle*> toggles;
  for (int i = 0; i < 3; ++i) {
    Toggle& toggle = AddPanel(groupObject, fmt::format("Tab{}", i), {i * 200.0f, 0, 180, 80}).Add<Toggle>();
    // Each toggle gets its state before it joins the group, so just the first one is on as the
    // group fills.
    toggle.SetIsOnWithoutNotify(i == 0);
    toggle.SetGroup(group);
    toggles.push_back(&toggle);
  }
  std::vector<bool> second;
  toggles[1]->onValueChanged.Add(this, [&](bool on) { second.push_back(on); });
  Tap(RectOf(toggles[1]->Object()).ScreenRect().Center());
  EXPECT_FALSE(toggles[0]->IsOn());
  EXPECT_TRUE(toggles[1]->IsOn());
  // Without switching off allowed, tapping the one that is on keeps it on.
  Tap(RectOf(toggles[1]->Object()).ScreenRect().Center());
  EXPECT_TRUE(toggles[1]->IsOn());
  toggles[2]->SetIsOn(true);
  // True comes from the first tap and false from the third toggle being switched on in code. The
  // repeated tap adds nothing, since the toggle stayed on.
  EXPECT_EQ(second, (std::vector<bool>{true, false}));
  EXPECT_EQ(group.ActiveToggles().size(), 1u);
}

TEST_F(ControlsTest, InputFieldTypesWithinItsLimitAndEndsItsEdit) {
  SceneObject& object = AddPanel(*canvas, "Name", {100, 100, 600, 80});
  InputField& field = object.Add<InputField>();
  field.textComponent = AddStretchedChild(object, "Text").Add<Text>();
  field.characterLimit = 5;
  std::vector<std::string> changes, ends, submits;
  field.onValueChanged.Add(this, [&](const std::string& text) { changes.push_back(text); });
  field.onEndEdit.Add(this, [&](const std::string& text) { ends.push_back(text); });
  field.onSubmit.Add(this, [&](const std::string& text) { submits.push_back(text); });

  field.SetText("Ali");
  EXPECT_EQ(changes, std::vector<std::string>{"Ali"});
  Tap({200, 140});
  ASSERT_TRUE(field.IsFocused());
  EXPECT_TRUE(Input::IsTyping());
  Input::FeedText("şenol");
  RunFrames();
  // Three letters are there already, so two of the five typed fit. The ş takes two bytes in UTF-8,
  // so a limit of five bytes would have stopped at "Aliş".
  EXPECT_EQ(field.GetText(), "Alişe") << "the limit counts characters, not bytes";
  // The Escape that ends the edit still counts as typing in its frame, so it closes no screen.
  bool escapeReachedScreen = false;
  struct ScreenKeys : Component {
    bool* reached = nullptr;
    // The result is gathered with |=, so a hit in one frame is not wiped by later frames.
    void OnUpdate() override { *reached |= Input::KeyDown(Key::Escape) && !Input::IsTyping(); }
  };
  AddRectChild(*canvas, "Screen").Add<ScreenKeys>().reached = &escapeReachedScreen;
  Input::FeedKey(Key::Escape, true);
  RunFrames();
  Input::FeedKey(Key::Escape, false);
  EXPECT_EQ(field.GetText(), "Ali") << "Escape puts back what was there";
  EXPECT_FALSE(escapeReachedScreen);
  // The typing state outlasts the edit by the frame that handled Escape, so it is checked again
  // only after another one.
  RunFrames();
  EXPECT_FALSE(Input::IsTyping());

  Tap({200, 140});
  Input::FeedText("!");
  RunFrames();
  Input::FeedKey(Key::Return, true);
  RunFrames();
  Input::FeedKey(Key::Return, false);
  EXPECT_FALSE(field.IsFocused());
  // Return both submits and ends the edit, while the earlier Escape only ended it; so "Ali" shows
  // up among the ends but not among the submits.
  EXPECT_EQ(submits, std::vector<std::string>{"Ali!"});
  EXPECT_EQ(ends, (std::vector<std::string>{"Ali", "Ali!"}));

  // Tapping elsewhere ends the edit too.
  Tap({200, 140});
  Tap({1500, 900});
  EXPECT_FALSE(field.IsFocused());
  // Two ends came from Escape and Return; the tap outside the field adds the third.
  EXPECT_EQ(ends.size(), 3u);
}

}  // namespace
}  // namespace zt
