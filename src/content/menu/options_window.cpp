/*
 * Builds the settings window and the quick settings panel out of kit rows. Each builder puts a
 * settings component beside its rows, hands it the buttons and texts it works with, and binds the
 * clicks to it. In the window, AddEntry makes a button on the left and an empty panel on the right
 * for a topic, and the topic's own function then fills that panel. The graphics and sound builders
 * ask for a bare panel and not for the menu, so other screens can use them. Both window builders
 * return their modal without binding a button that opens it.
 */
#include "content/kit/kit_parts.h"
#include "content/menu/menu_parts.h"
#include "engine/base/color.h"
#include "engine/base/event.h"
#include "engine/render/painter.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "engine/widgets/toggle.h"
#include "game/core/language_table.h"
#include "game/traffic/navigation/navigation_road_loader.h"
#include "game/ui/menu/menu_controller.h"
#include "game/ui/settings/menu_options_controller.h"
#include "game/ui/settings/menu_options_graphics.h"
#include "game/ui/settings/menu_options_manager.h"
#include "game/ui/settings/menu_options_sound.h"
#include "game/ui/settings/mode_changer_ui.h"
#include "game/ui/settings/options_language_controller.h"
#include "game/ui/settings/quality_aids.h"
#include "game/ui/widgets/lang_text.h"

namespace zt::menu {
namespace {

using kit::Flow;

/// Hidden texts that hold a stepper's captions, so that each is translated like any label.
std::vector<Ref<Text>> Captions(SceneObject& parent, std::string name, const std::vector<std::string>& texts) {
  SceneObject& holder = AddRectChild(parent, std::move(name));
  // The texts come back in the order they were given, so callers can pair them with values by
  // index.
  std::vector<Ref<Text>> captions;
  for (const std::string& text : texts) captions.push_back(kit::Label(holder, text).object.Require<Text>());
  // Switching off the holder hides all its labels at once, while the returned references still
  // point at them.
  holder.SetActive(false);
  return captions;
}

/// The column of entries on the left, each opening its sub-panel on the right.
struct Entries {
  // These references serve only while the window is built; clicks later go to the handler, which
  // has its own list of borders and panels.
  MenuOptionsPanelHandler& handler;
  SceneObject& column;
  SceneObject& panels;
};

// The id ties an entry together: "sound" names the panel "soundPanel", is the key in the handler's
// list, and is what the click passes to OpenPanel. It must be unique within the window.
SceneObject& AddEntry(Entries& entries, const std::string& id, std::string_view label, char32_t icon) {
  kit::ButtonNode button = kit::Button(entries.column, label, kit::Secondary, icon);
  SceneObject& border = kit::SelectionFrame(button.object).object;
  SceneObject& panel = AddStretchedChild(entries.panels, id + "Panel");
  kit::Stack(panel, Flow::Column);
  // One entry starts marked and open, so the window is not blank before the first click. If no
  // entry had the id "profile", all the panels would start hidden.
  border.SetActive(id == "profile");
  panel.SetActive(id == "profile");
  entries.handler.optionPanelDict.push_back({id, {border, panel}});
  button.OnClick(entries.handler, &MenuOptionsPanelHandler::OpenPanel, id);
  return panel;
}

void AddProfilePanel(SceneObject& panel) {
  kit::Heading(panel, "PROFILE");
  kit::Label(panel, "Your progress is saved on this device and in your account.", kit::metrics::kBodySize,
             kit::palette::kTextMuted);
  // The value is left empty here; ShowVersion goes on the same object as the text.
  kit::Node version = kit::Value(panel, "Version", "", kit::metrics::kSmallSize, kit::palette::kTextMuted);
  version.object.Add<ShowVersion>();
}

/// Stepping the quality up reminds the player what it costs, over the graphics rows; the close button comes after a
/// moment.
void AddQualityWarning(SceneObject& panel, const kit::StepperNode& quality) {
  SceneObject& holder = AddStretchedChild(panel, "QualityWarningPane");
  // The panel stacks its children in a column, so without this the holder would be laid out as one
  // more row and could not cover the others.
  holder.Add<LayoutElement>().ignoreLayout = true;
  // The pane sits on the holder, which stays active, and not on the warning, so closing the
  // warning does not switch off the component that opens it.
  QualityWarningPane& pane = holder.Add<QualityWarningPane>();
  pane.OptionsPanel = Ref<SceneObject>(&panel);
  // The warning dims the rows under it and takes their taps until it is closed.
  SceneObject& warning = AddStretchedChild(holder, "Warning");
  warning.Add<Image>().color = kit::palette::kDim;
  kit::Node box = kit::Panel(warning, "Box", kit::Flow::Column, {760, 320});
  RectOf(box.object).SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  // Full alpha, so that the rows under the box do not show through its text.
  box.object.Get<Image>()->color = kit::palette::kPanel.WithAlpha(1);
  box.object.Require<VerticalLayout>().childAlignment = TextAnchor::MiddleCenter;
  kit::Icon(box, kit::icons::kInfo, 56, kit::palette::kAccent);
  kit::Label(box, "Higher graphics levels draw more and can slow the game down on this computer.",
             kit::metrics::kBodySize)
      .Height(90);
  kit::ButtonNode close = kit::Button(box, "OK", kit::Primary);
  // The button is inside the warning, so it can be clicked only while the warning exists.
  close.OnClick([shown = Ref<SceneObject>(&warning)] { shown->SetActive(false); });
  pane.closeButton = Ref<SceneObject>(&close.object);
  warning.SetActive(false);
  // Only the step up is bound to the warning; a step down never calls Open. The same button
  // already carries the quality change from AddGraphicsPanel.
  quality.next.OnClick(pane, &QualityWarningPane::Open);
}

/// One labelled row of choices; each choice's button sits in a frame whose tint marks the chosen one.
std::vector<Ref<Button>> Choices(SceneObject& panel, std::string name, std::string_view label,
                                 const std::vector<std::pair<std::string, char32_t>>& choices) {
  kit::Label(panel, label, kit::metrics::kBodySize, kit::palette::kTextMuted);
  SceneObject& row = kit::Group(panel, std::move(name), Flow::Row, 16).object;
  // The extra 12 is the frame's margin: the button is inset by 6 at the top and 6 at the bottom,
  // which leaves it exactly kButtonHeight.
  kit::parts::AskSize(row, {-1, kit::metrics::kButtonHeight + 12});
  std::vector<Ref<Button>> buttons;
  for (const auto& [text, icon] : choices) {
    SceneObject& frame = AddRectChild(row, "Choice");
    // Each frame asks for the same flexible share of the width, so a row of two choices and a row
    // of three both fill the line evenly.
    kit::parts::AskSize(frame, {-1, -1}, {1, -1});
    // This is the same faint white that AddControlsPanel sets as notSelectedColor, so no choice
    // looks chosen until the controller tints its frame.
    Image& outline = kit::parts::AddImage(frame, kit::parts::RoundedOutline(30, 4), colors::kWhite.WithAlpha(0.12f));
    // The outline is only decoration and must not take taps meant for the button.
    outline.raycastTarget = false;
    kit::ButtonNode button = kit::Button(frame, text, kit::Secondary, icon);
    RectOf(button.object).Stretch({6, 6, 6, 6});
    // A picture button: its tint dims the whole tile, as the choosers expect.
    Image& tile = button.object.Require<Image>();
    tile.sprite = kit::parts::Tile(28);
    tile.color = colors::kWhite;
    // Kept in the order of the choices, since a button's place in this list is the number its
    // click passes on.
    buttons.emplace_back(button.button);
  }
  return buttons;
}

// The controller gets the buttons of all three rows, while steering and throttle each have a
// second component that receives their setting. Clicks pass the choice's index, so reordering a
// row changes what its buttons mean: in the steering row BUTTONS is 0, TILT is 1 and WHEEL is 2.
void AddControlsPanel(SceneObject& panel) {
  kit::Heading(panel, "CONTROLS");
  MenuOptionsController& controller = panel.Add<MenuOptionsController>();
  controller.selectedColor = kit::palette::kAccent;
  controller.notSelectedColor = colors::kWhite.WithAlpha(0.12f);
  controller.controllerButtons =
      Choices(panel, "Steering", "STEERING",
              {{"BUTTONS", kit::icons::kTouch}, {"TILT", kit::icons::kPhone}, {"WHEEL", kit::icons::kCar}});
  controller.gasButtons =
      Choices(panel, "Throttle", "THROTTLE", {{"SLIDER", kit::icons::kTune}, {"BUTTONS", kit::icons::kTouch}});
  controller.brakeButtons =
      Choices(panel, "Brake", "BRAKE", {{"SLIDER", kit::icons::kTune}, {"BUTTONS", kit::icons::kTouch}});

  SettingsModeChangeWithSprite& steering = panel.Add<SettingsModeChangeWithSprite>();
  steering.type = SettingsType::Direksiyon;
  // Must be set before the loop below, which takes its count from this list; with an empty list no
  // click would be bound.
  steering.buttons = controller.controllerButtons;
  SettingsModeChangeWithSprite& throttle = panel.Add<SettingsModeChangeWithSprite>();
  throttle.type = SettingsType::GasPedal;
  throttle.buttons = controller.gasButtons;
  for (int i = 0; i < static_cast<int>(steering.buttons.size()); ++i) {
    Event<>& click = steering.buttons[i]->onClick;
    click.Bind(controller, &MenuOptionsController::UpdateUIController, i);
    // CloseAllButtons gets the clicked button itself, where the calls before and after it get the
    // index.
    click.Bind(steering, &SettingsModeChangeWithSprite::CloseAllButtons, steering.buttons[i]);
    click.Bind(steering, &SettingsModeChangeWithSprite::setDireksiyon, i);
  }
  for (int i = 0; i < static_cast<int>(throttle.buttons.size()); ++i) {
    Event<>& click = throttle.buttons[i]->onClick;
    click.Bind(controller, &MenuOptionsController::UpdateUIGasController, i);
    click.Bind(throttle, &SettingsModeChangeWithSprite::CloseAllButtons, throttle.buttons[i]);
    click.Bind(throttle, &SettingsModeChangeWithSprite::setGasPedal, i);
  }
  // The brake row has no settings component of its own, so its clicks reach only the controller.
  for (int i = 0; i < static_cast<int>(controller.brakeButtons.size()); ++i) {
    controller.brakeButtons[i]->onClick.Bind(controller, &MenuOptionsController::UpdateUIBrakeController, i);
  }
}

/// A flag-like badge with the language's code, since the game ships no pictures.
Asset<Sprite> Badge(std::string code, Color color) {
  // The code and the colour are captured by value, so the painting does not depend on this call's
  // arguments still being alive.
  return Sprite::Painted(160, 110, [code, color](Painter& painter) {
    // The rectangle leaves an even margin of 4 in the 160 by 110 picture: 4 + 152 + 4 across and 4
    // + 102 + 4 down. The text is placed at the middle, (80, 55).
    painter.Rectangle({4, 4, 152, 102}, 18)
        .Fill(Brush::Linear({0, 0}, {0, 110}, color.Scaled(1.15f), color.Scaled(0.8f)));
    painter.Text(code, {80, 55}, {.size = 52, .weight = Lettering::Weight::Black}).Fill(colors::kWhite);
  });
}

// A language is known by its index throughout: the click passes it, and the controller's lists of
// buttons and badges are keyed by it. The confirmation dialog goes on the whole window rather than
// on this panel, so it is not confined to the right-hand side.
void AddLanguagePanel(SceneObject& panel, SceneObject& window) {
  kit::Heading(panel, "LANGUAGE");
  OptionsLanguageController& languages = panel.Add<OptionsLanguageController>();
  languages.OptionsOpened = true;
  SceneObject& grid = AddRectChild(panel, "Languages", {900, 420});
  kit::parts::AskSize(grid, {-1, 420});
  GridLayout& layout = grid.Add<GridLayout>();
  // Twelve languages in three columns make four rows, which need 4 * 84 + 3 * 16 = 384 of the 420
  // asked for above. A thirteenth would start a fifth row and need 484.
  layout.cellSize = {330, 84};
  layout.spacing = {16, 16};
  layout.constraint = GridConstraint::FixedColumnCount;
  layout.constraintCount = 3;
  // Each language by its own name, so that a player can always find their own.
  static constexpr std::array<std::string_view, 12> kEndonyms = {"English", "Türkçe",           "Français", "Deutsch",
                                                                 "Español", "Русский",          "中文",     "Português",
                                                                 "日本語",  "Bahasa Indonesia", "한국어",   "Italiano"};
  // The three tables run in parallel, so index 3 is "Deutsch", "DE" and 0x3A3A3A. Move an entry in
  // all of them or in none, and remember that its index is also the id the controller gets.
  static constexpr std::array<std::string_view, 12> kCodes = {"EN", "TR", "FR", "DE", "ES", "RU",
                                                              "ZH", "PT", "JA", "ID", "KO", "IT"};
  static constexpr std::array<uint32_t, 12> kColors = {0x2F5DA8, 0xC8102E, 0x1F4FA8, 0x3A3A3A, 0xC60B1E, 0x1C57A5,
                                                       0xDE2910, 0x046A38, 0xBC002D, 0xCE1126, 0x0F64CD, 0x008C45};
  for (int i = 0; i < 12; ++i) {
    const std::string name(kEndonyms[i]);
    kit::ButtonNode button = kit::Button(grid, name);
    // Keeps the label out of translation, so the language's own name stays as written whatever
    // language the menu is in.
    button.label->Require<LangText>().ignore = true;
    SceneObject& marker = kit::SelectionFrame(button.object).object;
    marker.SetSiblingIndex(0);  // The language controller marks a language through its button's first child.
    button.OnClick(languages, &OptionsLanguageController::OnClick_LanguageButton, i);
    languages.langsDict.push_back({i, button.object});
    languages.sps.push_back({i, Badge(std::string(kCodes[i]), Color::Hex(kColors[i]))});
  }

  kit::DialogNode confirm = kit::Dialog(window, "LanguageConfirm", "CHANGE LANGUAGE",
                                        "The menu reloads in the chosen language.", "CHANGE", "CANCEL");
  // Relies on kit::Dialog naming its inner panel "Box", here and for the name and the size below.
  SceneObject& flag = AddRectChild(*confirm.object.Find("Box"), "Flag", {160, 110});
  // Index 1 puts the flag right after the box's first child, and the name then goes in at 2,
  // directly below the flag. Set in the other order, the flag would push the name down by one
  // place.
  flag.SetSiblingIndex(1);
  kit::parts::AskSize(flag, {-1, 110});
  Image& flagImage = flag.Add<Image>();
  flagImage.preserveAspect = true;
  // The picture and the name start empty; the controller gets both, next to its list of badges by
  // language.
  languages.img = flagImage;
  SceneObject& name = AddRectChild(*confirm.object.Find("Box"), "LanguageName", {600, 60});
  name.SetSiblingIndex(2);
  kit::parts::AskSize(name, {-1, 60});
  languages.langText = kit::parts::AddText(name, "", kit::metrics::kHeadingSize, kit::palette::kAccent, true,
                                           TextAnchor::MiddleCenter, false);
  RectOf(*confirm.object.Find("Box")).SetSizeDelta({980, 720});  // Room for the flag and the name.
  languages.panel = confirm.object;
  confirm.yes->onClick.Bind(languages, &OptionsLanguageController::OnClick_Yes);
  Ref<SceneObject> dialog = confirm.object;
  // Cancelling only hides the dialog and tells the language controller nothing. The reference is
  // checked because the dialog may be gone by then.
  confirm.no->onClick.Bind([dialog] {
    if (dialog) dialog->SetActive(false);
  });
}

void AddGameInfoPage(MainMenu& menu, SceneObject& page) {
  kit::Heading(page, "ZENTARO");
  kit::Label(page, "Drive the city by day and by night, obey the rules, and make every car your own.",
             kit::metrics::kBodySize, kit::palette::kTextMuted)
      .Height(90);
  // Both screens are made before their buttons, because OpensScreen needs the finished screen to
  // bind its close button and to hide it.
  kit::ModalNode news = AddWhatsNew(menu);
  kit::ModalNode credits = AddCredits(menu);
  // With no state given, this screen and the credits both report to the panel stack as
  // MenuPanelState::settings.
  OpensScreen(menu, kit::Button(page, "WHAT'S NEW", kit::Secondary, kit::icons::kNew), news);
  OpensScreen(menu, kit::Button(page, "CREDITS", kit::Secondary, kit::icons::kPeople), credits);
}

}  // namespace

void AddGraphicsPanel(SceneObject& panel) {
  MenuOptionsGraphics& graphics = panel.Add<MenuOptionsGraphics>();
  kit::Heading(panel, "GRAPHICS");
  // These captions are paired by index with the steps below, so each list needs as many entries as
  // its array and its loop count.
  const auto resolution = Captions(panel, "ResolutionCaptions", {"50%", "75%", "100%"});
  const auto quality = Captions(panel, "QualityCaptions", {"LOW", "MEDIUM", "HIGH", "ULTRA"});
  const auto rate = Captions(panel, "FrameRateCaptions", {"30 FPS", "60 FPS"});
  const float resolutionSteps[] = {0.5f, 0.75f, 1.0f};
  // The quality values are not the row numbers: place 2, "HIGH", stands for 4, and place 3,
  // "ULTRA", for 5. Code that needs the value must go through graphicsInfo and not use the index.
  const float qualitySteps[] = {0, 2, 4, 5};
  const float rateSteps[] = {30, 60};
  for (int i = 0; i < 3; ++i) graphics.resolutionInfo.push_back({i, {resolutionSteps[i], resolution[i]}});
  for (int i = 0; i < 4; ++i) graphics.graphicsInfo.push_back({i, {qualitySteps[i], quality[i]}});
  for (int i = 0; i < 2; ++i) graphics.fpsInfo.push_back({i, {rateSteps[i], rate[i]}});

  kit::StepperNode r = kit::Stepper(panel, "Resolution", "RESOLUTION");
  // The buttons pass a direction, -1 or 1, and not a place in the table.
  r.previous.OnClick(graphics, &MenuOptionsGraphics::ChangeResolutionButton, -1);
  r.next.OnClick(graphics, &MenuOptionsGraphics::ChangeResolutionButton, 1);
  graphics.currentResolutionLevelText = r.value;
  kit::StepperNode q = kit::Stepper(panel, "Quality", "QUALITY");
  q.previous.OnClick(graphics, &MenuOptionsGraphics::ChangeQualityButton, -1);
  q.next.OnClick(graphics, &MenuOptionsGraphics::ChangeQualityButton, 1);
  graphics.currentQualityLevelText = q.value;
  kit::StepperNode f = kit::Stepper(panel, "FrameRate", "FRAME RATE");
  f.previous.OnClick(graphics, &MenuOptionsGraphics::ChangeFPSButton, -1);
  f.next.OnClick(graphics, &MenuOptionsGraphics::ChangeFPSButton, 1);
  graphics.currentFPSText = f.value;

  // The ocean city's roads drawn bright on its maps, from its next load.
  kit::ToggleNode roads = kit::Switch(panel, "OceanMapRoads", "OCEAN CITY ROAD MAP", false);
  NavigationRoadSwitch& roadSwitch = roads.object.Add<NavigationRoadSwitch>();
  roadSwitch.toggle = roads.toggle;
  roadSwitch.state = roads.state;
  const auto words = Captions(panel, "RoadMapOnOff", {"ON", "OFF"});
  roadSwitch.onText = words[0];
  roadSwitch.offText = words[1];
  // Bound after the toggle, the state text and both words are set, so that a change finds them all
  // in place.
  roads.toggle.onValueChanged.Bind(roadSwitch, &NavigationRoadSwitch::Changed);
  // Comes last, so that the warning's holder follows the rows in the child order and can lie over
  // them.
  AddQualityWarning(panel, q);
}

// The music reference may be empty, as on a panel shown outside the menu; it is only passed on to
// the component here.
void AddSoundPanel(SceneObject& panel, Ref<MenuMuzik> music) {
  MenuOptionsSound& sound = panel.Add<MenuOptionsSound>();
  sound.menuMusic = music;
  kit::Heading(panel, "SOUND");
  const auto words = Captions(panel, "OnOff", {"ON", "OFF"});
  // One hidden pair of words is all the component gets for its switches, with ON first and OFF
  // second.
  sound.hideTextOn = words[0];
  sound.hideTextOff = words[1];

  // What the component calls voice is the effects volume on the screen.
  kit::SliderNode effects = kit::Slider(panel, "EffectsVolume", "EFFECTS VOLUME");
  effects.slider.onValueChanged.Bind(sound, &MenuOptionsSound::ChangeVoiceVolumeSlider);
  sound.voiceSlider = effects.slider;
  sound.currentVoiceLevelText = effects.value;
  kit::SliderNode musicVolume = kit::Slider(panel, "MusicVolume", "MUSIC VOLUME");
  musicVolume.slider.onValueChanged.Bind(sound, &MenuOptionsSound::ChangeMusicLevelSlider);
  sound.musicSlider = musicVolume.slider;
  sound.currentMusicLevelText = musicVolume.value;

  // What the component calls the music effect is the switch for the whole game sound, apart from
  // the two volume sliders above.
  kit::ToggleNode all = kit::Switch(panel, "GameSound", "GAME SOUND", true);
  all.toggle.onValueChanged.Bind(sound, &MenuOptionsSound::ChangeMusicEffectButton);
  sound.musicEffectToggle = all.toggle;
  sound.currentMusicEffectText = all.state;
  kit::ToggleNode sensor = kit::Switch(panel, "ParkingSensor", "PARKING SENSOR", true);
  sensor.toggle.onValueChanged.Bind(sound, &MenuOptionsSound::ChangeParkSensorEffectButton);
  sound.parkSensorToggle = sensor.toggle;
  sound.currentParkSensorEffectText = sensor.state;
  kit::ToggleNode vibration = kit::Switch(panel, "Vibration", "VIBRATION", false);
  vibration.toggle.onValueChanged.Bind(sound, &MenuOptionsSound::ChangeVibrationButton);
  sound.vibrationToggle = vibration.toggle;
  sound.currentVibrationText = vibration.state;
}

kit::ModalNode AddOptionsWindow(MainMenu& menu) {
  kit::ModalNode window = kit::Modal(menu.screens, "OptionsWindow", "SETTINGS", {1560, 940});
  MenuOptionsManager& manager = window.root.Add<MenuOptionsManager>();
  manager.menuMusic = menu.music;
  manager.activeStateColor = kit::palette::kAccentText;
  manager.disableStateColor = kit::palette::kText;

  kit::TabsNode tabs = kit::Tabs(window, "Tabs", {"OPTIONS", "GAME INFO"});
  manager.optionsObject = tabs.tabs[0].object;
  manager.gameInformationObject = tabs.tabs[1].object;
  manager.optionText = tabs.tabs[0].label;
  manager.gameInfoText = tabs.tabs[1].label;
  // The keys are the tab numbers that the clicks below pass to MainPanelChange: 0 for the options
  // page and 1 for the game information.
  manager.mainPanelChange = {{0, {tabs.pages[0]}}, {1, {tabs.pages[1]}}};
  for (int i = 0; i < 2; ++i) tabs.tabs[i].OnClick(manager, &MenuOptionsManager::MainPanelChange, i);

  SceneObject& options = *tabs.pages[0];
  kit::Stack(options, Flow::Row, 32);
  SceneObject& column = kit::Group(options, "Entries", Flow::Column, 14).Width(380).object;
  SceneObject& panels = AddRectChild(options, "SubPanels");
  // The sub-panels take the width left over beside the 380 wide column. All the topic panels are
  // stretched over this same area, so only one may be active at a time.
  kit::parts::AskSize(panels, {-1, -1}, {1, 1});
  // Must exist before the first AddEntry, which adds to its list and binds the button to it.
  MenuOptionsPanelHandler& handler = options.Add<MenuOptionsPanelHandler>();
  Entries entries{handler, column, panels};
  // The order of these calls is the order of the buttons in the column.
  AddProfilePanel(AddEntry(entries, "profile", "PROFILE", kit::icons::kPerson));
  AddGraphicsPanel(AddEntry(entries, "graphics", "GRAPHICS", kit::icons::kQuality));
  AddSoundPanel(AddEntry(entries, "sound", "SOUND", kit::icons::kVolume), menu.music);
  AddControlsPanel(AddEntry(entries, "controls", "CONTROLS", kit::icons::kGamepad));
  // The root is passed along so that the language confirmation can be placed on the whole window.
  AddLanguagePanel(AddEntry(entries, "language", "LANGUAGE", kit::icons::kLanguage), window.root);

  kit::Stack(*tabs.pages[1], Flow::Column);
  AddGameInfoPage(menu, *tabs.pages[1]);
  return window;
}

// Each row gets its own ModeChangerUI, so a new setting needs only another entry in the table with
// its type and its captions.
kit::ModalNode AddQuickSettings(MainMenu& menu) {
  kit::ModalNode panel = kit::Modal(menu.screens, "QuickSettings", "QUICK SETTINGS", {1100, 900});
  struct Row {
    const char* name;
    const char* label;
    SettingsType type;
    std::vector<std::string> captions;
  };
  const Row rows[] = {
      {"Quality", "QUALITY", SettingsType::Graphic, {"LOW", "MEDIUM", "HIGH", "ULTRA"}},
      {"Resolution", "RESOLUTION", SettingsType::Resollution, {"50%", "75%", "100%"}},
      {"FrameRate", "FRAME RATE", SettingsType::FPS, {"30 FPS", "60 FPS"}},
      {"Sound", "SOUND", SettingsType::Mute, {"ON", "OFF"}},
      {"Vibration", "VIBRATION", SettingsType::Vibrate, {"ON", "OFF"}},
      {"ParkingSensor", "PARKING SENSOR", SettingsType::Sensor, {"ON", "OFF"}},
  };
  for (const Row& row : rows) {
    // The first caption stands in the stepper from the start, such as "LOW" for the quality.
    kit::StepperNode stepper = kit::Stepper(panel, row.name, row.label, row.captions.front());
    // The value changes with the steps, so its translation must not stick to that first caption.
    stepper.value->Require<LangText>().checkForCache = false;
    ModeChangerUI& changer = stepper.object.Add<ModeChangerUI>();
    changer.type = row.type;
    changer.modeText = stepper.value;
    // A caption's place in the list is its mode: for the sound row, whose type is Mute, ON is 0
    // and OFF is 1.
    changer.modes = Captions(stepper.object, "Captions", row.captions);
    stepper.previous.OnClick(changer, &ModeChangerUI::ChangeModePrew);
    // Bound after the step, so that Apply works on the new mode; each click takes effect without a
    // separate confirmation.
    stepper.previous.OnClick(changer, &ModeChangerUI::Apply);
    stepper.next.OnClick(changer, &ModeChangerUI::ChangeModeNext);
    stepper.next.OnClick(changer, &ModeChangerUI::Apply);
    // Added inside the loop, so the note follows the frame rate row directly, before the sound
    // row. The other rows leave WarningMessage unset.
    if (row.type == SettingsType::FPS) {
      kit::Node warning = kit::Label(panel, "60 FPS uses more battery and may warm the device.",
                                     kit::metrics::kSmallSize, kit::palette::kGold);
      changer.WarningMessage = warning.object.Require<Text>();
    }
  }
  return panel;
}

}  // namespace zt::menu
