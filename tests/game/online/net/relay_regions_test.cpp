/*
 * Clicks through a small region list and checks what is stored, what the label says and how the
 * entries are coloured. The selector finds its entries by key in regionObjectDict. A chosen region
 * goes to the preferences, while the automatic entry is stored as no preference at all.
 */
#include "game/online/net/relay_regions.h"

#include "engine/prefs/prefs.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class RelayRegionsTest : public EngineTest {
 protected:
  RelayRegionsTest() {
    SceneObject& root = SceneObject::Create("Regions");
    selector = &root.Add<RelayRegionSelector>();
    selector->selectedColor = colors::kRed;
    selector->selectedLabelColor = colors::kBlack;
    for (const auto& [key, name] : {std::pair{"bestRegion", "BEST"}, {"eu", "Europe"}, {"jp", "Japan"}}) {
      SceneObject& entry = root.AddChild(key);
      // Each entry starts in the nearly transparent kPlain. Restoring plain opaque white after a
      // deselection would therefore differ from it and fail the test.
      entry.Add<Image>().color = kPlain;
      entry.Add<Button>();
      entry.AddChild("Label").Add<Text>().text = name;
      // The key names the region in the dictionary and the label holds its display name, so
      // choosing "jp" stores "jp" but shows "Japan".
      selector->regionObjectDict[key] = Ref<SceneObject>(&entry);
    }
    selector->regionTxt = root.AddChild("Current").Add<Text>();
    selector->UpdateRegionTxt();  // As its enabling does in the menu, where the label is there first.
    RunFrames();
  }

  Color ImageOf(const std::string& key) { return selector->regionObjectDict.at(key)->Get<Image>()->color; }
  // Raises the button's event directly, without a pointer or a layout. An unknown key throws in
  // at().
  void Click(const std::string& key) { selector->regionObjectDict.at(key)->Get<Button>()->onClick.Raise(); }

  static constexpr Color kPlain = Color::Hex(0xFFFFFF, 0.08f);
  RelayRegionSelector* selector;
};

TEST_F(RelayRegionsTest, AChoiceIsStoredShownAndMarkedWhileTheOthersKeepTheirOwnLook) {
  // Opening the panel marks the current choice, so it has to come before the first colour check.
  selector->OnRegionPanelOpen();
  EXPECT_EQ(ImageOf("bestRegion"), colors::kRed) << "no choice stored: the automatic entry is the chosen one";
  EXPECT_EQ(selector->regionTxt->text, "BEST");

  Click("jp");
  EXPECT_EQ(Prefs::GetString("RelayCloudBestRegion"), "jp");
  EXPECT_EQ(selector->regionTxt->text, "Japan");
  EXPECT_EQ(ImageOf("jp"), colors::kRed);
  EXPECT_EQ(selector->regionObjectDict.at("jp")->GetInChildren<Text>()->color, colors::kBlack);
  EXPECT_EQ(ImageOf("bestRegion"), kPlain) << "an entry no longer chosen shows as it was built, not blank white";

  // Going back to the automatic entry has to delete the key. Storing "bestRegion" would leave a
  // region of that name behind.
  Click("bestRegion");
  EXPECT_FALSE(Prefs::HasKey("RelayCloudBestRegion")) << "the automatic choice is no stored region";
  EXPECT_EQ(selector->regionTxt->text, "BEST");
  EXPECT_EQ(ImageOf("jp"), kPlain);
}

}  // namespace
}  // namespace zt
