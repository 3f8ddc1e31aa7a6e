/*
 * Loads the real menu scene, drives its clan screens as a player would and checks the colours,
 * country names and button captions they then show. The fixtures load the scene and run a few
 * frames before a test looks for its objects, many of which start hidden and must be switched on
 * first. The language is set through static calls and so outlasts a test; fixtures that change it
 * put English back when they are destroyed. The row test gathers its captions through a helper
 * that also checks that each fits its button.
 */
#include <set>
#include <utility>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/application.h"
#include "engine/widgets/button.h"
#include "engine/scene/template.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/dropdown.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/core/language_handler.h"
#include "game/customization/color_pick_util.h"
#include "game/data/external_database.h"
#include "game/social/clan.h"
#include "game/social/clan_color_picker.h"
#include "game/social/clan_forms.h"
#include "game/social/clan_profile.h"
#include "game/social/clan_system_controller.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class ClanEmblemPanelTest : public ContentTest {
 protected:
  // A constructor cannot hold a fatal assertion, so what is not found stays an empty reference for
  // the test to assert on.
  ClanEmblemPanelTest() {
    Scenes::Load("0-ASIL MENU");
    RunFrames(3);
    panel = FindObject("/MenuCanvas")->FindDescendant("ClanEmblem");
    if (!panel) return;
    panel->SetActive(true);
    RunFrames(2);
    for (const char* name : {"Hue", "Saturation", "Value"}) {
      Ref<SceneObject> row = panel->FindDescendant("Side")->Find(name);
      // A missing row still takes its place as an empty reference, so index 0 stays hue, 1
      // saturation and 2 value.
      sliders.push_back(row ? row->Get<ClanColorPickSlider>()->slider : Ref<Slider>());
    }
    hues = panel->FindDescendant("Side")->Find("Hue")->Get<ClanColorPicker>();
  }

  // Hue in degrees: a hue slider at 0.5 gives 0.5 * 360 = 180.
  static float HueOf(Color color) { return static_cast<float>(ColorPickUtil::ConvertRgbToHsv(color).H); }

  Ref<SceneObject> panel;
  std::vector<Ref<Slider>> sliders;
  Ref<ClanColorPicker> hues;
};

// The hue's own picker and the model paint the swatch alike, whichever slider the player moves last.
TEST_F(ClanEmblemPanelTest, EverySliderPaintsTheSwatchWithThePickedColour) {
  // The panel comes first: without it the slider list is empty, and the short circuit keeps it
  // from being indexed.
  ASSERT_TRUE(panel && hues && sliders[0] && sliders[1] && sliders[2]);
  // Ties the picker to the very sliders moved below; with others, the moves would not show whether
  // it follows saturation and value.
  ASSERT_EQ(hues->satSlider, sliders[1]);
  ASSERT_EQ(hues->valSlider, sliders[2]);
  sliders[1]->SetNormalizedValue(1);
  sliders[2]->SetNormalizedValue(1);
  // Hue 180 at full saturation and value is cyan (0, 1, 1), so green reads 1.
  sliders[0]->SetNormalizedValue(0.5f);
  const Ref<Image> swatch = hues->test;
  ASSERT_TRUE(swatch && hues->tempImage);
  EXPECT_FALSE(swatch->sprite) << "the patch is plain";
  EXPECT_NEAR(HueOf(swatch->color), 180, 1);
  EXPECT_NEAR(swatch->color.g, 1, 0.01f);
  EXPECT_EQ(hues->tempImage->color, swatch->color) << "the emblem shows the colour at once";
  EXPECT_EQ(ClanColorPickMain::tempColor, swatch->color) << "what is bought is what is shown";
  EXPECT_FLOAT_EQ(sliders[1]->NormalizedValue(), 1) << "following the colour moves no other slider";

  sliders[2]->SetNormalizedValue(0.5f);
  // At hue 90 and full saturation green is the largest channel and equals the value: 0.5 gives
  // (0.25, 0.5, 0). Green back at 1 would mean that the hue's move had reset the brightness.
  sliders[0]->SetNormalizedValue(0.25f);
  EXPECT_NEAR(HueOf(swatch->color), 90, 1);
  EXPECT_NEAR(swatch->color.g, 0.5f, 0.01f) << "the hue keeps the brightness picked before it";
  EXPECT_EQ(ClanColorPickMain::tempColor, swatch->color);
  EXPECT_FLOAT_EQ(sliders[2]->NormalizedValue(), 0.5f);
}

class ClanCountryTest : public ContentTest {
 protected:
  // In the destructor, so that it also runs when an assertion leaves the test early.
  ~ClanCountryTest() override { LanguageHandler::SetCurrentLanguage(Language::English); }
};

// "International", the country of a new clan, stood in English on the clan page of every language.
TEST_F(ClanCountryTest, TheGamesOwnCountryNameReadsInThePlayersLanguageAndAPeersTextAsWritten) {
  struct Case {
    Language language;
    const char* stored;
    const char* shown;
  };
  const Case cases[] = {
      {Language::Japanese, "International", "国際"}, {Language::German, "International", "International"},
      {Language::Turkish, "International", "Uluslararası"}, {Language::Japanese, "Japan", "Japan"},
      {Language::Japanese, "MAIN MENU", "MAIN MENU"},  // a table's text, but no country: a peer's word
  };
  for (const Case& c : cases) {
    LanguageHandler::SetCurrentLanguage(c.language);
    EXPECT_EQ(CountryInLanguage(c.stored), c.shown) << c.stored;
  }
}

class ClanCountryScreensTest : public ContentTest {
 protected:
  ClanCountryScreensTest() {
    // Set ahead of the load, so that the menu is built in Japanese from the start.
    LanguageHandler::SetCurrentLanguage(Language::Japanese);
    Scenes::Load("0-ASIL MENU");
    RunFrames(3);
  }
  ~ClanCountryScreensTest() override { LanguageHandler::SetCurrentLanguage(Language::English); }
};

TEST_F(ClanCountryScreensTest, TheClanPageAndTheSettingsShowTheCountryTranslatedAndStoreItsName) {
  Ref<ClanProfile> page = FindComponent<ClanProfile>(Inactive::Include);
  ASSERT_TRUE(page && page->location);
  Clan clan;
  clan.clanName = "night owls";
  // Only the name was filled in, so the country shown is the one a new Clan starts with.
  page->UpdateClanUI(clan, 0);
  EXPECT_EQ(page->location->text, "国際");

  Ref<ClanSettings> settings = FindComponent<ClanSettings>(Inactive::Include);
  ASSERT_TRUE(settings && settings->countries);
  ExternalDatabase::Instance().SetClanCountry("International");
  settings->Object().SetActive(true);
  RunFrames(1);
  ASSERT_EQ(settings->countries->Value(), 0);
  EXPECT_EQ(settings->countries->Options().at(0).text, "国際");
  EXPECT_EQ(settings->SelectedCountry(), "International") << "the backend keeps the name, not the player's word";
  // Moves the choice without its callback, so the selected country has to come from the dropdown's
  // value itself.
  settings->countries->SetValueWithoutNotify(2);
  EXPECT_EQ(settings->SelectedCountry(), "Albania");
}

/// The captions of the buttons of a row that show, and the sizes they read in.
struct RowCaptions {
  // Equal sizes fall together: three captions at 30 give {30} with a count of 3, so the count is
  // kept apart.
  std::set<int> sizes;
  int count = 0;
};

RowCaptions CaptionsOf(SceneObject& row) {
  RowCaptions shown;
  for (int i = 0; i < row.ChildCount(); ++i) {
    const Ref<SceneObject> label = row.Child(i).Find("Label");
    // Hidden controls have no say in the row's size, and labels of children without a Button are
    // passed over.
    if (!label || !label->ActiveInHierarchy() || !row.Child(i).Get<Button>()) continue;
    const Ref<Text> caption = label->Get<Text>();
    shown.sizes.insert(caption->ShownFontSize());
    ++shown.count;
    const Vec2 box = RectOf(*label).Size();
    // Half a unit of slack absorbs rounding in the measured text.
    EXPECT_LE(caption->TextSize().x, box.x + 0.5f) << caption->text << " runs past its button";
    EXPECT_LE(caption->TextSize().y, box.y + 0.5f) << caption->text << " runs past its button";
  }
  return shown;
}

// In German the leader's controls read in five sizes, each shrunk by its own length, and then in the one small size
// that the longest needed; "ANSICHT" on the clan list's rows read small beside the row's empty room. Each button now
// takes the room its words need, and a row's buttons read in one size, as large as the row's room gives them.
TEST_F(ClanCountryTest, TheButtonsOfEachClanRowReadInOneSizeAsLargeAsFits) {
  for (const Language language : {Language::German, Language::Russian, Language::Turkish, Language::Portuguese,
                                  Language::Japanese, Language::English}) {
    LanguageHandler::SetCurrentLanguage(language);
    Scenes::Load("0-ASIL MENU");
    RunFrames(3);
    Ref<ClanProfile> page = FindComponent<ClanProfile>(Inactive::Include);
    ASSERT_TRUE(page);
    // The clan screen open on the leader's own clan, every control shown.
    for (Ref<SceneObject> up(&page->Object()); up; up = Ref<SceneObject>(up->Parent())) up->SetActive(true);
    const Ref<SceneObject> controls = page->Object().Find("Controls");
    ASSERT_TRUE(controls);
    // Shows all the controls at once, the most crowded the row can be.
    for (int i = 0; i < controls->ChildCount(); ++i) controls->Child(i).SetActive(true);
    // A row of each list, in its list.
    std::vector<std::pair<const char*, Ref<SceneObject>>> rows = {{"the leader's controls", controls}};
    // Each pair is a list's path below the screens and the prefab of its row.
    for (const auto& [list, row] : {std::pair{"ClanBrowse/Panel/Body/Clans", "Prefabs/UIElements/ShowClanItem"},
                                    {"ClanScreen/Panel/Body/Pages/ClanTabPage/Create/Find/Clans",
                                     "Prefabs/UIElements/FindClanItem"},
                                    {"ClanScreen/Panel/Body/Pages/ClanTabPage/Create/Create/Invitations",
                                     "Prefabs/UIElements/ClanRequestItem"}}) {
      const Ref<SceneObject> content = FindObject("/MenuCanvas/Screens")->Find(std::string(list) + "/Content");
      ASSERT_TRUE(content) << list;
      // Captions count only when active in the hierarchy, so every ancestor has to be on.
      for (Ref<SceneObject> up = content; up; up = Ref<SceneObject>(up->Parent())) up->SetActive(true);
      rows.emplace_back(row, Ref<SceneObject>(&Resources::Load<Template>(row)->Instantiate(*content)));
    }
    // A wide 16:9 screen and a narrower 4:3 one, which may leave the rows less room.
    for (const auto& [width, height] : {std::pair{1920, 1080}, {1440, 1080}}) {
      Screen::SetSize(width, height);
      // Lets the layout settle at the new size before anything is measured.
      RunFrames(3);
      for (const auto& [name, row] : rows) {
        SCOPED_TRACE(testing::Message() << kLanguageNames.at(static_cast<size_t>(language)) << ", " << name << " at "
                                        << width << "x" << height);
        const RowCaptions shown = CaptionsOf(*row);
        // Fatal, because the lines below dereference the first and last size, which an empty set
        // does not have.
        ASSERT_GE(shown.count, 1);
        EXPECT_EQ(shown.sizes.size(), 1u) << "from " << *shown.sizes.begin() << " to " << *shown.sizes.rbegin();
        EXPECT_GE(*shown.sizes.begin(), 26) << "of 32, the buttons' own size";
      }
    }
  }
}

}  // namespace
}  // namespace zt
