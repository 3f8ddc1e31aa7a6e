/*
 * Covers the key registry behind ScriptManager and a set of small helpers: one-time objects,
 * shuffling, the choice of a storage folder, and a few screen behaviours. The registry is reached
 * through static calls but lives on a scene object, so look-ups are tried before it exists, after
 * listings register and after a listing is destroyed. Frames are run where a behaviour acts on
 * starting; helpers that act at once are checked without one.
 */
#include <algorithm>
#include <numeric>

#include "engine/prefs/prefs.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "game/ui/widgets/script_manager.h"
#include "platform/device/device.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class RegistryTest : public EngineTest {
 protected:
  SceneObject& canvas = AddScreenCanvas("Canvas");
};

TEST_F(RegistryTest, TheFirstListingOfAKeyRegistersAndAnyListingThatGoesRemovesIt) {
  EXPECT_EQ(ScriptManager::GetObject<SceneObject>("BlurShader"), nullptr);
  EXPECT_FALSE(ScriptManager::Instance()) << "a look-up makes no registry";

  SceneObject& registry = SceneObject::Create("Services");
  ScriptManager& scripts = registry.Add<ScriptManager>();
  SceneObject& first = SceneObject::Create("First");
  SceneObject& second = SceneObject::Create("Second");
  // Makes the set-up callback for a holder, so the listing is filled in while the holder is being
  // created. It captures the listed object by reference, which must therefore outlive the
  // callback.
  auto listing = [](SceneObject& object) {
    return [&object](SceneObject& holder) {
      holder.Add<AddScriptManager>().addScript = {{"ModeButtonUI", Ref<Tracked>(&object)}};
    };
  };
  // A comes before B, so A's listing takes the key and B's is the duplicate.
  SceneObject::Create("A", listing(first));
  SceneObject& b = SceneObject::Create("B", listing(second));
  RunFrames();
  EXPECT_EQ(ScriptManager::GetObject<SceneObject>("ModeButtonUI"), &first);
  EXPECT_EQ(ScriptManager::GetObject<Text>("ModeButtonUI"), nullptr) << "another kind of object reads as none";
  // Adding a taken key directly throws, whereas B's duplicate listing went through the frame above
  // without an exception reaching the test.
  EXPECT_THROW(scripts.AddObject("ModeButtonUI", Ref<Tracked>(&second)), std::invalid_argument);
  EXPECT_EQ(ScriptManager::GetObject<SceneObject>("ModeButtonUI"), &first) << "the first entry stays";

  // B's listing never held the key, yet its going clears the entry that A's listing made. Removal
  // follows the key, not whoever registered it.
  b.Destroy();
  RunFrames();
  EXPECT_EQ(ScriptManager::GetObject<SceneObject>("ModeButtonUI"), nullptr);
}

TEST_F(RegistryTest, AOneTimeObjectShowsOnlyTheFirstTimeItsIdStarts) {
  SceneObject& first = SceneObject::Create("Hint");
  first.Add<ShowOneTime>().UniqueId = "garageHint";
  // The twin starts in the same RunFrames as the first, so the id has to be marked as seen at the
  // first start, not at some later point.
  SceneObject& twin = SceneObject::Create("HintAgain");
  twin.Add<ShowOneTime>().UniqueId = "garageHint";
  SceneObject& other = SceneObject::Create("Other");
  other.Add<ShowOneTime>().UniqueId = "shopHint";
  RunFrames();
  EXPECT_TRUE(first.ActiveSelf());
  EXPECT_FALSE(twin.ActiveSelf());
  EXPECT_TRUE(other.ActiveSelf());
  // The stored key is "1Time_Class_" followed by UniqueId. A change to that prefix would make
  // hints that players have already seen appear again.
  EXPECT_EQ(Prefs::GetInt("1Time_Class_garageHint", 0), 1);
  SceneObject& later = SceneObject::Create("HintLater");
  later.Add<ShowOneTime>().UniqueId = "garageHint";
  RunFrames();
  EXPECT_FALSE(later.ActiveSelf());
}

TEST_F(RegistryTest, AShuffleKeepsEveryItemAndLeavesShortListsAlone) {
  std::vector<int> empty;
  MyExtensions::MyShuffle(empty);
  EXPECT_TRUE(empty.empty());
  std::vector<int> one{7};
  MyExtensions::MyShuffle(one);
  EXPECT_EQ(one, std::vector<int>{7});

  std::vector<int> items(20);
  std::iota(items.begin(), items.end(), 0);
  std::vector<int> shuffled = items;
  bool moved = false;
  // A shuffle may by chance give back the same order, so one unchanged round is no failure. The
  // loop ends at the first change and fails only if five rounds running leave 0 to 19 in place.
  for (int round = 0; round < 5 && !moved; ++round) {
    MyExtensions::MyShuffle(shuffled);
    moved = shuffled != items;
  }
  EXPECT_TRUE(moved);
  // Sorting must give 0 to 19 again, which shows that no item was lost or doubled.
  std::vector<int> sorted = shuffled;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, items);
  MyExtensions::Swap(items, 0, 19);
  EXPECT_EQ(items.front(), 19);
  EXPECT_EQ(items.back(), 0);
}

TEST_F(RegistryTest, TheFilesFolderPrefersARemovableCardThenBuiltInStorage) {
  using Volume = DirectoryHelper::Volume;
  struct Case {
    std::vector<Volume> volumes;
    std::optional<std::string> expected;
  };
  // The first flag marks a removable card, the second built-in storage. A card wins over built-in
  // storage, and of two cards the later one wins, so BBBB is picked over AAAA. A volume with
  // neither flag counts for nothing, just like an empty list.
  const Case cases[] = {
      {{{"/storage/emulated/0/files", false, true}}, "/storage/emulated/0/files"},
      {{{"/storage/emulated/0/files", false, true}, {"/storage/1A2B/files", true, false}}, "/storage/1A2B/files"},
      {{{"/storage/AAAA/files", true, false}, {"/storage/BBBB/files", true, false}}, "/storage/BBBB/files"},
      {{{"/mnt/fixed/files", false, false}}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(DirectoryHelper::Pick(c.volumes), c.expected);
  // Where the tests run there is no such folder, and that reads as nullopt rather than as an empty
  // path.
  EXPECT_EQ(DirectoryHelper::GetAndroidExternalFilesDir(), std::nullopt);
}

TEST_F(RegistryTest, SmallScreenHelpersDoWhatTheirButtonsSay) {
  // A row of buttons gives way to a title, and the title can go again.
  SceneObject& first = AddRectChild(canvas, "First");
  SceneObject& second = AddRectChild(canvas, "Second");
  SceneObject& title = AddRectChild(canvas, "Title");
  title.SetActive(false);
  ShowElementsOnClick& show = canvas.Add<ShowElementsOnClick>();
  show.UIButtonList = {first, second};
  show.GraphicTitle = title;
  show.hideThem();
  EXPECT_FALSE(first.ActiveSelf());
  EXPECT_FALSE(second.ActiveSelf());
  EXPECT_TRUE(title.ActiveSelf());
  show.HideMe();
  EXPECT_FALSE(title.ActiveSelf());

  // A slider's value label reads the slider when it starts and follows it after.
  SceneObject& sliderObject = AddRectChild(canvas, "Volume", {400, 40});
  Slider& slider = sliderObject.Add<Slider>();
  // Set before the label is bound, so the first "0.25" can only come from the label reading the
  // slider as it starts.
  slider.SetValue(0.25f);
  SceneObject& label = AddRectChild(sliderObject, "Value");
  label.Add<Text>();
  ShowValue& value = label.Add<ShowValue>();
  slider.onValueChanged.Bind(value, &ShowValue::textUpdate);
  RunFrames();
  EXPECT_EQ(label.Require<Text>().text, "0.25");
  // No frame runs between this and the check: the bound textUpdate is called as part of the
  // change.
  slider.SetValue(0.5f);
  EXPECT_EQ(label.Require<Text>().text, "0.5");

  // The notch shift moves its panel only on screens that need it.
  for (bool notch : {false, true}) {
    // Each pass gets a panel of its own, so the shifted one cannot colour the other's result.
    SceneObject& panel = AddRectChild(canvas, "TopPanel");
    RectOf(panel).SetAnchoredPosition({0, -10});
    // The fields are filled in during creation, and the position is checked with no frame in
    // between. Values set after Create returned would come too late for the shift.
    SceneObject::Create("Shift", [&](SceneObject& holder) {
      iPhoneXKaydirici& shift = holder.Add<iPhoneXKaydirici>();
      shift.iphoneXMi = notch;
      shift.kaydirilacak = RectOf(panel);
      shift.hedef = {0, -60};
    });
    EXPECT_EQ(RectOf(panel).AnchoredPosition(), notch ? Vec2(0, -60) : Vec2(0, -10));
  }

  // Copy and paste go through the system clipboard.
  MobileTextCopyPaste& clipboard = canvas.Add<MobileTextCopyPaste>();
  Text& id = label.Require<Text>();
  id.text = "PLAYER-1234";
  clipboard.CopyClipboardFromTextObject(id);
  EXPECT_EQ(Device::Clipboard(), "PLAYER-1234");
  Device::SetClipboard("pasted");
  clipboard.PasteClipboard();
  EXPECT_EQ(clipboard._textToPaste, "pasted");
}

}  // namespace
}  // namespace zt
