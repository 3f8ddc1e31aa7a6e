/*
 * Builds a hidden modal with five tab pages and connects their controls to the game's own settings
 * components. AddRoomOptions makes the modal and its tabs, gives tab switching to
 * OnlineGameSettings, and then has one helper fill each page. The helpers add a component to the
 * page, hand it the widgets it drives, and bind clicks and changes to its methods. Those callbacks
 * run long after the build, so the lambdas hold a Ref or look up the level loader again, and test
 * it before use.
 */
#include "content/online/room_options.h"

#include <string>
#include <vector>

#include "content/driving/driving_hud.h"
#include "content/kit/kit_parts.h"
#include "content/menu/menu_parts.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "engine/widgets/toggle.h"
#include "game/data/database.h"
#include "game/levels/level_loader.h"
#include "game/online/freeroam/online_options.h"
#include "game/online/online_level_counter.h"
#include "game/ui/widgets/lang_text.h"
#include "game/ui/widgets/tab_switch.h"
#include "game/world/weather_settings.h"
#include "platform/weather/weather_system.h"

namespace zt {

namespace {

using kit::Flow;

/// The weathers as the city's weather system lists them.
constexpr const char* kWeathers[] = {"CLEAR", "CLOUDY", "RAIN", "STORM", "SNOW", "FOG"};

// The options argument is the root of the whole modal, not this page; the click passes it on to
// OpenDrivingOptions together with the driving screen.
void AddDrivingPage(SceneObject& page, SceneObject& hud, Ref<SceneObject> options) {
  kit::Heading(page, "DRIVING");
  kit::Label(page, "Steering, reversing, the cockpit view and the dashboard colour.", kit::metrics::kBodySize,
             kit::palette::kTextMuted)
      .Height(90);
  kit::Button(page, "DRIVING OPTIONS", kit::Primary, kit::icons::kGamepad)
      .OnClick([hud = Ref<SceneObject>(&hud), options] {
        if (hud) OpenDrivingOptions(*hud, options);
      });
}

/// The player's name and level, and what the next level still asks.
class RoomPlayerCard : public Component {
 public:
  Ref<OnlineLevelCounter> levels;
  Ref<Text> name;
  Ref<Text> level;
  Ref<Text> next;

 protected:
  // Refills the texts whenever the card is enabled, so XP earned since the last time shows when
  // the page opens again. The null checks also cover a run before AddGamePage has assigned the
  // fields.
  void OnEnable() override {
    Database& database = Database::Instance();
    if (name) name->text = database.Username();
    if (!levels) return;
    const int reached = levels->CalculateLevel(database.Xp());
    if (level) level->text = std::to_string(reached);
    // Below the top level, a requiredExp of 250 reads "250 XP"; from kTopLevel on there is no next
    // level, so a dash stands in.
    if (next) next->text = reached < OnlineLevelCounter::kTopLevel ? std::to_string(levels->requiredExp) + " XP" : "-";
  }
};

void AddGamePage(SceneObject& page) {
  kit::Heading(page, "PLAYER");
  RoomPlayerCard& card = page.Add<RoomPlayerCard>();
  card.levels = page.Add<OnlineLevelCounter>();
  // Builds one caption and value line and returns the value's Text, which stays empty until
  // RoomPlayerCard fills it.
  const auto row = [&page](std::string name, std::string_view label) -> Ref<Text> {
    SceneObject& line = kit::Group(page, name, Flow::Row).Height(kit::metrics::kButtonHeight).object;
    kit::Label(line, label, kit::metrics::kBodySize, kit::palette::kTextMuted).Width(420);
    kit::Node value = kit::Value(line, "Value", "", kit::metrics::kBodySize, kit::palette::kText);
    // Names and numbers, never translations.
    if (Ref<LangText> lang = value.object.Get<LangText>()) lang->ignore = true;
    return Ref<Text>(&value.object.Require<Text>());
  };
  card.name = row("Name", "NAME");
  card.level = row("Level", "LEVEL");
  card.next = row("NextLevel", "NEXT LEVEL IN");

  // The city around the own car: who walks it, and whether its speed traps call the police.
  const Database& database = Database::Instance();
  kit::ToggleNode people = kit::Switch(page, "Public", "PEDESTRIANS", database.IsOpenPublic());
  // The callback ignores the new value and hands the loader the switch's "On" object, before the
  // call that changes the state. The path must match the kit's switch hierarchy. Without a loader
  // the change does nothing.
  people.toggle.onValueChanged.Bind([tick = people.object.Find("Switch/Track/On")](bool) {
    if (Ref<LevelLoader> loader = LevelLoader::Instance()) {
      loader->PublicTick = tick;
      loader->ChangePublicState();
    }
  });
  kit::ToggleNode police = kit::Switch(page, "Police", "POLICE CHASES", database.IsPolice());
  police.toggle.onValueChanged.Bind([tick = police.object.Find("Switch/Track/On")](bool) {
    if (Ref<LevelLoader> loader = LevelLoader::Instance()) {
      loader->PoliceTick = tick;
      loader->ChangePoliceState();
    }
  });
}

void AddWeatherPage(SceneObject& page) {
  kit::Heading(page, "WEATHER");
  WeatherOptionsChange& weather = page.Add<WeatherOptionsChange>();
  SceneObject& grid = kit::Group(page, "Weathers", Flow::Row, 12).Height(kit::metrics::kButtonHeight + 12).object;
  // The index is both the argument of ChangeWeather and the position in weatherTicks, so RAIN is 2
  // in both. Reordering kWeathers would make a button choose another weather than its caption
  // says.
  for (int i = 0; i < static_cast<int>(std::size(kWeathers)); ++i) {
    kit::ButtonNode choice = kit::Button(grid, kWeathers[i], kit::Secondary);
    choice.Grow();
    SceneObject& tick = kit::SelectionFrame(choice.object).object;
    tick.SetActive(false);
    weather.weatherTicks.emplace_back(tick);
    choice.OnClick(weather, &WeatherOptionsChange::ChangeWeather, i);
  }
  kit::SliderNode time = kit::Slider(page, "TimeOfDay", "TIME OF DAY");
  time.value->Object().SetActive(false);
  weather.timeSlider = time.slider;

  WeatherGraphicSettings& graphics = page.Add<WeatherGraphicSettings>();
  kit::ToggleNode changing = kit::Switch(page, "WeatherGeneration", "CHANGING WEATHER", WeatherGraphicSettings::WeatherGenerationEnabled());
  changing.state->Object().SetActive(false);
  changing.toggle.onValueChanged.Bind([settings = Ref<WeatherGraphicSettings>(&graphics)](bool) {
    if (settings) settings->ChangeWeatherGeneration();
  });
  kit::StepperNode shadows = kit::Stepper(page, "SunShadows", "SUN SHADOWS");
  const char* levels[] = {"OFF", "LOW", "MEDIUM", "HIGH"};
  // These captions stay inactive and serve only as a source of texts for the settings component,
  // indexed from 0 for OFF to 3 for HIGH. The visible text is the stepper's value.
  SceneObject& captions = AddRectChild(page, "ShadowCaptions");
  for (int i = 0; i < 4; ++i) graphics.shadowQualityTexts[i] = &kit::Label(captions, levels[i]).object.Require<Text>();
  captions.SetActive(false);
  graphics.currentShadowText = shadows.value;
  shadows.previous.OnClick(graphics, &WeatherGraphicSettings::ChangeSunShadowQuality, -1);
  shadows.next.OnClick(graphics, &WeatherGraphicSettings::ChangeSunShadowQuality, 1);
  // Comes last, so that the caption texts and the current text are already assigned when it runs.
  graphics.StartControl();
}

}  // namespace

// The modal comes back inactive, so the caller has to activate its root to show it.
kit::ModalNode AddRoomOptions(SceneObject& canvas, SceneObject& hud) {
  kit::ModalNode modal = kit::Modal(canvas, "RoomOptions", "OPTIONS", {1400, 1000});
  kit::TabsNode tabs = kit::Tabs(modal, "Tabs", {"DRIVING", "SOUND", "GRAPHICS", "GAME", "WEATHER"});
  // The room's own tab switch: every tab closes, then the chosen one opens with its frame.
  OnlineGameSettings& settings = tabs.object.Add<OnlineGameSettings>();
  if (Ref<TabSwitch> plain = tabs.object.Get<TabSwitch>()) {
    // The kit's switch must let go of the clicks before it is destroyed; otherwise the tabs would
    // still carry its handlers beside those bound below.
    for (kit::ButtonNode& tab : tabs.tabs) tab.button.onClick.RemoveAll(plain);
    plain->Destroy();
  }
  // Follows the order of the tab captions and pages: index 2 joins the GRAPHICS tab, the Graphic
  // type and the third page.
  const OnlineOptionsType types[] = {OnlineOptionsType::Driving, OnlineOptionsType::Sound, OnlineOptionsType::Graphic,
                                     OnlineOptionsType::Game, OnlineOptionsType::Weather};
  for (int i = 0; i < 5; ++i) {
    SceneObject& tab = tabs.tabs[i].object;
    settings.options[types[i]] = {Ref<SceneObject>(&tab), tab.Find("Selected"), tabs.pages[i]};
    tabs.tabs[i].OnClick(settings, &OnlineGameSettings::ChangeOptions, types[i]);
    kit::Stack(*tabs.pages[i], Flow::Column);
  }
  AddDrivingPage(*tabs.pages[0], hud, Ref<SceneObject>(&modal.root));
  menu::AddSoundPanel(*tabs.pages[1], {});
  menu::AddGraphicsPanel(*tabs.pages[2]);
  AddGamePage(*tabs.pages[3]);
  AddWeatherPage(*tabs.pages[4]);
  // Needs the options entries from the loop above, and leaves DRIVING as the chosen tab for the
  // first opening.
  settings.ChangeOptions(OnlineOptionsType::Driving);
  modal.root.SetActive(false);
  return modal;
}

}  // namespace zt
