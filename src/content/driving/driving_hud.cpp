/*
 * Builds the driving screen and wires its controls to the components that answer them.
 * AddDrivingHud creates the canvas and its shared components, bundles them in Hud and passes that
 * to one builder after another; the builders make widgets through a few helpers and store them in
 * the shared components' fields. At run time a touch or key goes through a control's binding to
 * those components, and DrivingSwitches looks up the player's car at that moment. The builders'
 * order matters, since some use what earlier ones made. Menus go on a separate overlay above the
 * controls.
 */
#include "content/driving/driving_hud.h"

#include "content/cars/car_effects.h"
#include "content/controls/layout_editor.h"
#include "content/driving/minimap_hud.h"
#include "content/kit/kit.h"
#include "content/kit/kit_parts.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/clock.h"
#include "engine/base/color.h"
#include "engine/input/keys.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/font.h"
#include "engine/widgets/image.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "engine/widgets/toggle.h"
#include "game/core/language_table.h"
#include "game/core/triggers.h"
#include "game/customization/car_customization.h"
#include "game/garage/generate_cost_of_item.h"
#include "game/garage/steering_wheel_manager.h"
#include "game/garage/trailer_button_controller.h"
#include "game/online/net/local_car.h"
#include "game/ui/controls/ui_properties_system.h"
#include "game/ui/settings/quality_aids.h"
#include "game/ui/widgets/back_key.h"
#include "game/ui/widgets/lang_text.h"
#include "game/vehicle/car_crash.h"
#include "game/vehicle/car_damage.h"
#include "game/vehicle/car_points.h"
#include "game/vehicle/cockpit_gauges.h"
#include "game/vehicle/control_options.h"
#include "game/vehicle/dashboard_colors.h"
#include "game/vehicle/door_controls.h"
#include "game/vehicle/drift_system.h"
#include "game/vehicle/fuel_panels.h"
#include "game/vehicle/fuel_station.h"
#include "game/vehicle/gearbox_controls.h"
#include "game/vehicle/kvd_camera.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_dashboard_inputs.h"
#include "game/vehicle/kvd_mirror.h"
#include "game/vehicle/kvd_mobile_buttons.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/vehicle/kvd_ui_controller.h"
#include "game/vehicle/kvd_ui_dashboard_button.h"
#include "game/vehicle/kvd_ui_dashboard_display.h"
#include "game/vehicle/kvd_ui_drag.h"
#include "game/vehicle/kvd_ui_steering_wheel_controller.h"
#include "game/vehicle/nos_controller.h"
#include "game/vehicle/ov_fuel.h"
#include "game/vehicle/position_screens.h"
#include "platform/engine_sound/engine_sound.h"

namespace zt {
namespace {

/// The order of the driving screen's overlay: its options, its layout editor and the empty tank's panel.
constexpr int kOverlayOrder = 20;
constexpr Color kPanel = Color::Hex(0x15181d, 0.62f);
constexpr Color kAccent = Color::Hex(0xf2a516);
constexpr Color kKeyCap = Color::Hex(0xffffff, 0.55f);

using Kind = KVD_UIDashboardButton::ButtonType;

// The text shrinks to fit its box, from the given size down to 10, and stays on one line. It takes
// no touches, so a press on a word reaches the control beneath it.
Text& AddText(SceneObject& parent, std::string name, std::string text, int size, Vec2 box, Vec2 anchor,
              Vec2 offset = {}) {
  SceneObject& holder = AddRectChild(parent, std::move(name), box, anchor);
  RectOf(holder).SetAnchoredPosition(offset);
  Text& label = holder.Add<Text>();
  label.text = std::move(text);
  label.fontSize = size;
  label.bestFit = true;
  label.maxSize = size;
  label.minSize = 10;
  label.wrap = false;
  label.raycastTarget = false;
  return label;
}

// Works for controls made by AddControl, which names the middle text "Face". The result of Find is
// used unchecked, so that child must exist under that name.
Text& FaceOf(Component& control) { return control.Object().Find("Face")->Require<Text>(); }

/// A round translucent control with an icon or word in the middle and its key in the corner.
SceneObject& AddControl(SceneObject& parent, std::string name, Vec2 size, Vec2 anchor, Vec2 offset,
                        const std::string& face, bool icon, const std::string& key) {
  SceneObject& control = AddRectChild(parent, std::move(name), size, anchor);
  RectOf(control).SetAnchoredPosition(offset);
  Image& back = control.Add<Image>();
  back.color = kPanel;
  // The face is scaled by the shorter side. The 150 by 110 handbrake gives 110, so its icon is 46
  // high in a box of 120 by 60.5, raised by 11 to leave room for the key below.
  const float faceSize = std::min(size.x, size.y);
  Text& label = AddText(control, "Face", face, icon ? static_cast<int>(faceSize * 0.42f) : 30,
                        {size.x * 0.8f, faceSize * 0.55f}, {0.5f, 0.5f}, {0, faceSize * 0.1f});
  if (icon) label.font = Font::Icons();
  // A word on a control is in the player's language; keys and letters stay as they are.
  if (!icon && LanguageTable::WorthTranslating(face)) label.Object().Add<LangText>();
  label.fontStyle = FontStyle::Bold;
  Text& cap = AddText(control, "Key", key, 19, {size.x - 12, 24}, {0.5f, 0}, {0, 15});
  cap.color = kKeyCap;
  return control;
}

// The returned controller is what KVD_MobileButtons holds as its pedal. The key and the
// alternative key are two ways to work the same control; Key::None fills the second where there is
// just one.
KVD_UIController& AddPedal(SceneObject& parent, std::string name, Vec2 size, Vec2 anchor, Vec2 offset,
                           const std::string& face, bool icon, const std::string& keyName, Key key, Key altKey) {
  SceneObject& control = AddControl(parent, std::move(name), size, anchor, offset, face, icon, keyName);
  KVD_UIController& pedal = control.Add<KVD_UIController>();
  pedal.key = key;
  pedal.altKey = altKey;
  return pedal;
}

// A square icon button whose pressed event is still unbound on return; the caller decides what it
// does.
KVD_KeyButton& AddSwitch(SceneObject& parent, std::string name, Vec2 offset, Vec2 anchor, const std::string& icon,
                         const std::string& keyName, Key key) {
  SceneObject& control = AddControl(parent, std::move(name), {104, 104}, anchor, offset, icon, true, keyName);
  KVD_KeyButton& button = control.Add<KVD_KeyButton>();
  button.key = key;
  return button;
}

/// A switch whose press is one of the dashboard's kinds.
KVD_UIDashboardButton& AddDashboardSwitch(SceneObject& parent, std::string name, Vec2 offset, Vec2 anchor,
                                          const std::string& icon, const std::string& keyName, Key key, Kind kind) {
  // The key button takes the touch or key, and its pressed event calls OnClicked on the dashboard
  // button beside it, where _buttonType tells which action is meant.
  KVD_KeyButton& button = AddSwitch(parent, std::move(name), offset, anchor, icon, keyName, key);
  KVD_UIDashboardButton& dashboard = button.Object().Add<KVD_UIDashboardButton>();
  dashboard._buttonType = kind;
  dashboard.face = Ref<Widget>(&FaceOf(button));
  button.pressed.Bind(dashboard, &KVD_UIDashboardButton::OnClicked);
  return dashboard;
}

/// Actions of the switches that are no dashboard kind, on whatever car is the player's now.
class DrivingSwitches : public Component {
 public:
  // Looked up anew at each call rather than stored, because the player's car can change while the
  // screen stays. Without a registry or a car the reference is empty, so callers test it first.
  static Ref<KVD_CarControllerV3> Car() {
    Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
    return registry ? registry->activePlayerVehicle : Ref<KVD_CarControllerV3>();
  }
  /// A room's city goes on for the others, so the clock never stops there; its scene opens the room's menu instead.
  void Pause() {
    if (local_car::InRoom()) return;
    // Toggles between stopped and normal speed: any scale above 0 becomes 0, and 0 becomes 1. A
    // scale of 0.5 before the pause therefore comes back as 1.
    Clock::SetTimeScale(Clock::TimeScale() > 0 ? 0.0f : 1.0f);
  }
  void Belt() {
    if (Ref<KVD_CarControllerV3> car = Car()) car->isSeatBeltUsed = !car->isSeatBeltUsed;
  }
  void Nitro() {
    Ref<KVD_CarControllerV3> car = Car();
    if (!car) return;
    // A car with its own nitro controller is switched through it; for one without, the useNos flag
    // is flipped directly.
    if (car->nosController) {
      car->nosController->EnableDisableNos();
    } else {
      car->useNos = !car->useNos;
    }
  }
  /// The light bar flashes or goes dark; the garage's choice stays as it was saved.
  void Siren() {
    Ref<KVD_CarControllerV3> car = Car();
    Ref<CarCustomization> customization = car ? car->Get<CarCustomization>() : Ref<CarCustomization>();
    if (!customization || !customization->cakar) return;
    // The new state comes from whether the bar is showing now, not from the old flag, so flag and
    // object agree afterwards even if they had drifted apart.
    customization->isCakarActive = !customization->cakar->ActiveSelf();
    customization->cakar->SetActive(customization->isCakarActive);
  }
  // Bound to the release of the nitro button, so the boost lasts as long as the button is held.
  // When useNos is already off, there is nothing to undo and the controller is left alone.
  void NitroOff() {
    Ref<KVD_CarControllerV3> car = Car();
    if (car && car->useNos) {
      if (car->nosController) {
        car->nosController->DisableNos();
      } else {
        car->useNos = false;
      }
    }
  }
};

// What the builders share while the screen is put together. It holds references only and lives on
// the stack of AddDrivingHud, so a handler that runs later must capture the component it needs,
// not the Hud.
struct Hud {
  SceneObject& canvas;
  KVD_MobileButtons& input;
  KVD_DashboardInputs& dashboard;
  DrivingSwitches& switches;
  UIPropertiesSystem& editor;
  NosController& nitro;
};

void AddSteering(Hud& hud) {
  // The stored pedals are what KVD_MobileButtons works with, and the next lines reach the arrows'
  // objects through the same fields. So both fields must be set before the controls are registered
  // with the layout editor.
  hud.input.leftButton = AddPedal(hud.canvas, "LeftButton", {170, 170}, {0, 0}, {130, 130}, "\ue5cb", true,
                                  "A / \u2190", Key::A, Key::Left);
  hud.input.rightButton = AddPedal(hud.canvas, "RightButton", {170, 170}, {0, 0}, {330, 130}, "\ue5cc", true,
                                   "D / \u2192", Key::D, Key::Right);
  AddMovableControl(hud.editor, hud.input.leftButton->Object(), "LeftButton");
  AddMovableControl(hud.editor, hud.input.rightButton->Object(), "RightButton");
  // The steering wheel takes their place for players who choose it.
  SceneObject& wheel = AddRectChild(hud.canvas, "SteeringWheel", {300, 300}, {0, 0});
  RectOf(wheel).SetAnchoredPosition({230, 150});
  wheel.Add<Image>().color = kPanel;
  Text& rim = AddText(wheel, "Rim", "\ue9e4", 240, {280, 280}, {0.5f, 0.5f});
  rim.font = Font::Icons();
  hud.input.steeringWheel = wheel.Add<KVD_UISteeringWheelController>();
  SteeringSkinView& skin = wheel.Add<SteeringSkinView>();
  skin.wheel = wheel.Get<Image>();
  skin.plainRim = rim.Object();
  AddMovableControl(hud.editor, wheel, "SteeringWheel");
  // Hidden last, once it is wired and registered with the editor. The wheel overlaps the arrows in
  // the same corner, so the two ways of steering are not meant to show together.
  wheel.SetActive(false);
}

void AddPedals(Hud& hud) {
  SceneObject& canvas = hud.canvas;
  KVD_MobileButtons& input = hud.input;
  input.gasButton =
      AddPedal(canvas, "GasButton", {150, 250}, {1, 0}, {-115, 165}, "GAS", false, "W / \u2191", Key::W, Key::Up);
  input.brakeButton =
      AddPedal(canvas, "BrakeButton", {150, 190}, {1, 0}, {-290, 135}, "BRAKE", false, "S / \u2193", Key::S, Key::Down);
  input.handbrakeButton = AddPedal(canvas, "HandbrakeButton", {150, 110}, {1, 0}, {-290, 310}, "\ue14c", true, "SPACE",
                                   Key::Space, Key::None);
  // Kept as a local reference as well, because the nitro bar, the gauge and a second key component
  // are all hung on this button below.
  KVD_UIController& nos =
      AddPedal(canvas, "NOSButton", {150, 110}, {1, 0}, {-115, 370}, "\ue3e7", true, "SHIFT", Key::Shift, Key::None);
  nos.gradual = true;
  input.NOSButton = nos;
  // The bar is a child of the button, so it goes along when the player moves the button in the
  // layout editor.
  SceneObject& nosBar = AddRectChild(nos.Object(), "NosFill", {130, 8}, {0.5f, 1});
  RectOf(nosBar).SetAnchoredPosition({0, -10});
  Image& nosFill = nosBar.Add<Image>();
  nosFill.color = Color::Hex(0x49b6ff);
  // A filled image is drawn up to a fraction of its size, which lets the nitro controller show the
  // tank without resizing the bar.
  nosFill.type = ImageType::Filled;
  nosFill.raycastTarget = false;
  hud.nitro.butt = nos.Object();
  hud.nitro.nosFillImage = nosFill;
  // The gauge beside the flame: its needle leans from empty, down on the left, one degree clockwise for each unit, so a
  // bigger tank reaches further round the dial.
  SceneObject& dial = AddRectChild(nos.Object(), "NosGauge", {40, 40}, {1, 0.5f});
  RectOf(dial).SetAnchoredPosition({-25, 8});
  kit::parts::AddImage(dial, kit::parts::Disc(), Color::Hex(0x0b0d10, 0.7f)).raycastTarget = false;
  SceneObject& empty = AddRectChild(dial, "Empty", {0, 0});
  // The lean sits on this parent, so the needle's own angle counts from zero. At 0 it points 125
  // degrees left of upright; after 100 units, turned 100 degrees clockwise, it stands 25 degrees
  // left of upright.
  empty.SetLocalEulerAngles({0, 0, 125});
  SceneObject& needle = AddRectChild(empty, "Needle", {4, 17});
  // The pivot is at the needle's foot, so it swings round the middle of the dial instead of
  // spinning about its own centre.
  RectOf(needle).SetPivot({0.5f, 0});
  Image& hand = needle.Add<Image>();
  hand.color = Color::Hex(0x49b6ff);
  hand.raycastTarget = false;
  hud.nitro.nosIbre = needle;
  // The button now carries two components on Shift: the pedal controller stored in NOSButton, and
  // this one, whose press and release events start and stop the nitro.
  KVD_KeyButton& nosToggle = nos.Object().Add<KVD_KeyButton>();
  nosToggle.key = Key::Shift;
  nosToggle.pressed.Bind(hud.switches, &DrivingSwitches::Nitro);
  nosToggle.released.Bind(hud.switches, &DrivingSwitches::NitroOff);
  // These four are registered under their objects' own names, so renaming a pedal where it is made
  // also changes the name the editor gets.
  for (KVD_UIController* pedal : {&*input.gasButton, &*input.brakeButton, &*input.handbrakeButton, &nos}) {
    AddMovableControl(hud.editor, pedal->Object(), pedal->Object().Name());
  }
}

/// The automatic lever (drive at the top, neutral, reverse at the bottom), the manual lever that takes its place,
/// and the switch between them above.
void AddGearLever(Hud& hud) {
  // The common parent of both levers and the mode switch. The editor gets this object, so
  // whichever lever is showing moves together with the switch.
  SceneObject& lever = AddRectChild(hud.canvas, "GearLever", {104, 390}, {1, 0});
  RectOf(lever).SetAnchoredPosition({-464, 135});
  TripGear& trip = lever.Add<TripGear>();

  // The face is left empty because two letters are laid over the same spot instead, M and A, with
  // one showing at a time.
  SceneObject& mode = AddControl(lever, "GearMode", {104, 104}, {0.5f, 1}, {0, 0}, "", false, "M");
  trip.toman = AddText(mode, "ToManual", "M", 34, {80, 50}, {0.5f, 0.5f}, {0, 10}).Object();
  Text& toAuto = AddText(mode, "ToAutomatic", "A", 34, {80, 50}, {0.5f, 0.5f}, {0, 10});
  toAuto.color = kAccent;
  trip.toto = toAuto.Object();
  toAuto.Object().SetActive(false);
  KVD_KeyButton& modeKey = mode.Add<KVD_KeyButton>();
  modeKey.key = Key::M;
  // The letter that shows tells the mode: M means the automatic lever is in use and a press goes
  // to manual, otherwise the press goes back. The handler holds a checked reference, so it does
  // nothing once the lever is gone.
  modeKey.pressed.Bind([trip = Ref<TripGear>(trip)] {
    if (!trip) return;
    if (trip->toman && trip->toman->ActiveSelf()) {
      trip->toMan();
    } else {
      trip->toOto();
    }
  });

  // Automatic: a scrollbar of three stops.
  SceneObject& automatic = AddRectChild(lever, "Automatic", {104, 270}, {0.5f, 0});
  automatic.Add<Image>().color = kPanel;
  Scrollbar& gears = automatic.Add<Scrollbar>();
  // Three steps give the values 0, 0.5 and 1 from top to bottom, which are drive, neutral and
  // reverse. The handle takes a third of the track, 90 of its 270.
  gears.direction = SlideDirection::TopToBottom;
  gears.numberOfSteps = 3;
  gears.SetSize(1.0f / 3);
  SceneObject& knob = AddRectChild(automatic, "Handle");
  RectOf(knob).SetSizeDelta({-10, -10});
  Image& knobImage = knob.Add<Image>();
  knobImage.color = Color::Hex(0xf2a516, 0.35f);
  // The knob takes no touches, so a drag that starts on it lands on the track, where the scrollbar
  // is.
  knobImage.raycastTarget = false;
  gears.handleRect = RectOf(knob);
  const char* stops[] = {"D", "N", "R"};
  // Drive has F as its key because D already steers right.
  const char* stopKeys[] = {"F", "N", "R"};
  for (int i = 0; i < 3; ++i) {
    // The letters step by 90, the height of one stop: offsets -15, -105 and -195. Changing the
    // lever's height means changing this step too.
    Text& stop = AddText(automatic, stops[i], stops[i], 34, {50, 60}, {0.5f, 1}, {-12, -15 - 90.0f * i});
    stop.fontStyle = FontStyle::Bold;
    Text& key = AddText(automatic, std::string("Key") + stopKeys[i], stopKeys[i], 17, {30, 22}, {0.5f, 1},
                        {28, -34 - 90.0f * i});
    key.color = kKeyCap;
  }
  KVD_UIDashboardButton& gearButton = automatic.Add<KVD_UIDashboardButton>();
  gearButton._buttonType = Kind::Gear;
  gearButton.gearSlider = gears;
  // The lever clunks as it drops into drive, neutral or reverse.
  GearShiftSound& clunk = automatic.Add<GearShiftSound>();
  clunk.source = automatic.Add<AudioSource>();
  clunk.source->loop = false;
  clunk.sound = EngineSound::Shift();
  // The values must match the stops of the scrollbar above: F sets 0 for drive, N sets 0.5 and R
  // sets 1.
  const std::pair<Key, float> gearKeys[] = {{Key::F, 0}, {Key::N, 0.5f}, {Key::R, 1}};
  for (const auto& [key, value] : gearKeys) {
    KVD_KeyButton& press = automatic.Add<KVD_KeyButton>();
    press.key = key;
    // The references and the value are captured by copy, since the loop's variables are gone by
    // the time a key is pressed.
    press.pressed.Bind([bar = Ref<Scrollbar>(gears), sound = Ref<GearShiftSound>(clunk), value] {
      // A locked lever takes no key either.
      if (!bar || !bar->IsInteractable()) return;
      // Compared before the value is set, as afterwards the two would be equal and no shift would
      // be heard. Pressing N while already in neutral stays silent.
      if (bar->Value() != value && sound) sound->SoundGear();
      bar->SetValue(value);
    });
  }
  trip.OtoHand = automatic;
  trip.otoGearScroll = gears;
  hud.input.gearButton = lever;

  // Manual: a knob that strokes up or down.
  SceneObject& manual = AddRectChild(lever, "Manual", {104, 270}, {0.5f, 0});
  manual.Add<Image>().color = kPanel;
  // The period here and the comma below are the keys' captions; they must agree with upKey and
  // downKey of the stick.
  Text& plus = AddText(manual, "Up", "+  .", 34, {90, 50}, {0.5f, 1}, {0, -20});
  plus.color = kKeyCap;
  Text& minus = AddText(manual, "Down", "\u2212  ,", 34, {90, 50}, {0.5f, 0}, {0, 20});
  minus.color = kKeyCap;
  SceneObject& stick = AddRectChild(manual, "Stick", {84, 84});
  RectOf(stick).SetAnchoredPosition({0, 0});
  Image& stickImage = stick.Add<Image>();
  stickImage.color = Color::Hex(0xf2a516, 0.55f);
  AddText(stick, "Gear", "\u2195", 40, {70, 60}, {0.5f, 0.5f}).color = colors::kWhite;
  ManuelGear& stroke = stick.Add<ManuelGear>();
  stroke.upKey = Key::Period;
  stroke.downKey = Key::Comma;
  trip.ManHand = manual;
  // Starts hidden, as the A letter above does, so the screen opens in automatic and the first
  // press of the mode switch finds M showing.
  manual.SetActive(false);
  AddMovableControl(hud.editor, lever, "GearLever");
}

void AddSpeedometer(Hud& hud) {
  // Low in the middle and small, so that the road stays clear.
  SceneObject& gauge = AddRectChild(hud.canvas, "Speedometer", {300, 120}, {0.5f, 0});
  RectOf(gauge).SetAnchoredPosition({0, 80});
  gauge.Add<Image>().color = kPanel;
  gauge.Require<Image>().raycastTarget = false;
  Text& speed = AddText(gauge, "Speed", "0", 64, {180, 70}, {0.5f, 0.5f}, {-30, 10});
  speed.fontStyle = FontStyle::Bold;
  speed.alignment = TextAnchor::MiddleRight;
  Text& unit = AddText(gauge, "Unit", "km/h", 22, {70, 30}, {0.5f, 0.5f}, {100, -6});
  unit.color = kKeyCap;
  unit.alignment = TextAnchor::MiddleLeft;
  Text& gear = AddText(gauge, "Gear", "1", 40, {60, 50}, {0.5f, 0.5f}, {100, 26});
  gear.color = kAccent;
  gear.fontStyle = FontStyle::Bold;
  SceneObject& rpmBar = AddRectChild(gauge, "Rpm", {272, 10}, {0.5f, 0});
  RectOf(rpmBar).SetAnchoredPosition({0, 14});
  Image& rpm = rpmBar.Add<Image>();
  rpm.color = kAccent;
  rpm.type = ImageType::Filled;
  rpm.raycastTarget = false;
  // Sits on the canvas and is given its labels and lamps one by one; the lines below fill in the
  // widgets it drives.
  KVD_UIDashboardDisplay& display = hud.canvas.Add<KVD_UIDashboardDisplay>();
  display.KMHLabel = speed;
  display.GearLabel = gear;
  // The warning lamps along its top: the indicators at the ends, the assists, handbrake, headlights, heat and revs
  // between them.
  SceneObject& lamps = AddRectChild(gauge, "Lamps", {380, 44}, {0.5f, 1});
  // With the pivot on its lower edge and the anchor on the gauge's upper edge, the strip stands on
  // top of the gauge, 4 units clear of it.
  RectOf(lamps).SetPivot({0.5f, 0});
  RectOf(lamps).SetAnchoredPosition({0, 4});
  lamps.Add<Image>().color = kPanel;
  lamps.Require<Image>().raycastTarget = false;
  // One row of the lamp table. The slot is a pointer to the display's field for that lamp, so one
  // loop can both build a lamp and hand it over.
  struct LampSpec {
    const char* name;
    const char* face;
    bool icon;
    Ref<Widget> KVD_UIDashboardDisplay::*slot;
  };
  const LampSpec kLamps[] = {
      {"LeftIndicator", "\ue5c4", true, &KVD_UIDashboardDisplay::leftIndicator},
      {"ABS", "ABS", false, &KVD_UIDashboardDisplay::ABS},
      {"ESP", "ESP", false, &KVD_UIDashboardDisplay::ESP},
      {"Park", "(P)", false, &KVD_UIDashboardDisplay::Park},
      {"Headlights", "\ue0f0", true, &KVD_UIDashboardDisplay::Headlights},
      {"Heat", "\ue1ff", true, &KVD_UIDashboardDisplay::heatIndicator},
      {"Revs", "\ue9e4", true, &KVD_UIDashboardDisplay::rpmIndicator},
      {"RightIndicator", "\ue5c8", true, &KVD_UIDashboardDisplay::rightIndicator},
  };
  // The strip is shared evenly: 380 over 8 lamps is 47.5 each, so the lamp at index 2 begins at
  // 95. A row added to the table narrows them all by itself.
  constexpr float kPitch = 380.0f / std::size(kLamps);
  for (size_t i = 0; i < std::size(kLamps); ++i) {
    const LampSpec& lamp = kLamps[i];
    Text& face = AddText(lamps, lamp.name, lamp.face, lamp.icon ? 32 : 21, {kPitch, 38}, {0, 0.5f},
                         {kPitch * static_cast<float>(i), 0});
    face.alignment = TextAnchor::MiddleCenter;
    face.fontStyle = FontStyle::Bold;
    if (lamp.icon) face.font = Font::Icons();
    // Writes the new text into whichever field of the display this row names.
    display.*lamp.slot = Ref<Widget>(&face);
  }
  // Over the speedometer while a drive is recorded or played back; hidden otherwise.
  Text& recording = AddText(gauge, "Recording", "", 22, {200, 30}, {0.5f, 1}, {0, 82});
  recording.fontStyle = FontStyle::Bold;
  recording.Object().SetActive(false);
  display.recordingLabel = recording;
  // The revolution bar goes to the dashboard inputs, not to the display. AddDrivingOptions later
  // takes it from there to colour it, so this builder has to run first.
  hud.dashboard.rpmFill = rpm;
  AddMovableControl(hud.editor, gauge, "Speedometer");

  // The car's damage beside it.
  SceneObject& damage = AddRectChild(hud.canvas, "Damage", {150, 64}, {0.5f, 0});
  RectOf(damage).SetAnchoredPosition({-240, 80});
  Image& back = damage.Add<Image>();
  back.color = kPanel;
  back.raycastTarget = false;
  Text& icon = AddText(damage, "Icon", "\ue869", 30, {40, 40}, {0, 0.5f}, {12, 0});
  icon.font = Font::Icons();
  icon.color = kKeyCap;
  Text& percent = AddText(damage, "Value", "0%", 30, {86, 44}, {1, 0.5f}, {-12, 0});
  percent.alignment = TextAnchor::MiddleRight;
  damage.Add<CarDamagePercentage>().myText = percent;
}

/// Signals, hazard, belt and cruise control on the left; pause, lights, horn and camera on the right.
void AddSwitches(Hud& hud) {
  SceneObject& canvas = hud.canvas;
  // The switches are 104 wide and placed 120 apart, which leaves 16 between neighbours. Their
  // place comes from the offset, not from the order in which they are added.
  KVD_UIDashboardButton& left =
      AddDashboardSwitch(canvas, "LeftSignal", {80, -80}, {0, 1}, "\ue5c4", "Q", Key::Q, Kind::LeftIndicator);
  KVD_UIDashboardButton& hazard =
      AddDashboardSwitch(canvas, "Hazard", {200, -80}, {0, 1}, "\ue002", "Z", Key::Z, Kind::HazardLights);
  KVD_UIDashboardButton& right =
      AddDashboardSwitch(canvas, "RightSignal", {320, -80}, {0, 1}, "\ue5c8", "E", Key::E, Kind::RightIndicator);
  // Every signal switch lights the arrows it owns; index 0 is the right arrow, 1 the left.
  for (KVD_UIDashboardButton* button : {&left, &hazard, &right}) {
    // The three switches get the same two arrows, so pressing hazard can light both and pressing
    // one signal can deal with the other. The second slot of the hazard list stays empty because
    // there is a single hazard face.
    button->SinyalOklari = {right.face, left.face};
    button->HazardLightsList = {hazard.face, {}};
  }
  KVD_KeyButton& belt = AddSwitch(canvas, "Belt", {440, -80}, {0, 1}, "\ue536", "B", Key::B);
  belt.pressed.Bind(hud.switches, &DrivingSwitches::Belt);
  // The engine switch; its first start reminds the driver of the belt.
  KVD_UIDashboardButton& engine =
      AddDashboardSwitch(canvas, "Engine", {680, -80}, {0, 1}, "\ue8ac", "I", Key::I, Kind::Start);
  // The belt switch must already exist here, since the engine switch points at its object and the
  // chime plays from it.
  engine.EmniyetKemeriButon = belt.Object();
  AudioSource& chime = belt.Object().Add<AudioSource>();
  chime.SetClip(Resources::Load<AudioClip>("Audios/SeatBeltChime"));
  chime.loop = false;
  engine.EmniyetSes = chime;
  KVD_KeyButton& cruise = AddSwitch(canvas, "Cruise", {560, -80}, {0, 1}, "\ue9e4", "V", Key::V);
  // The cruise controller stands on its own switch and gets that switch's face, so the icon can
  // show whether the speed is being held.
  CruiseController& holdSpeed = cruise.Object().Add<CruiseController>();
  holdSpeed.ccImage = Ref<Widget>(&FaceOf(cruise));
  cruise.pressed.Bind(holdSpeed, &CruiseController::OpenCloseCruiseController);

  // The roof of a convertible and the ambulance's rear door; each shows only in its cars.
  KVD_KeyButton& roof = AddSwitch(canvas, "Roof", {800, -80}, {0, 1}, "\ue3b7", "O", Key::O);
  // Cabrio is the switch itself, so the controller can show or hide it. The rear door below takes
  // the same place at 800, so the two must not show at once; their keys, O and J, still differ.
  CabrioController& folding = roof.Object().Add<CabrioController>();
  folding.Cabrio = roof.Object();
  roof.pressed.Bind(folding, &CabrioController::CabrioOP);
  KVD_KeyButton& door = AddSwitch(canvas, "RearDoor", {800, -80}, {0, 1}, "\ue8ad", "J", Key::J);
  AmbulanceDoorSystem& rearDoor = door.Object().Add<AmbulanceDoorSystem>();
  rearDoor.Door = door.Object();
  door.pressed.Bind(rearDoor, &AmbulanceDoorSystem::DoorOpenClose);

  KVD_KeyButton& pause = AddSwitch(canvas, "Pause", {-440, -80}, {1, 1}, "\ue034", "ESC", Key::Escape);
  pause.pressed.Bind(hud.switches, &DrivingSwitches::Pause);
  KVD_UIDashboardButton& lights =
      AddDashboardSwitch(canvas, "Lights", {-320, -80}, {1, 1}, "\ue0f0", "L", Key::L, Kind::Headlights);
  KVD_KeyButton& horn = AddSwitch(canvas, "Horn", {-200, -80}, {1, 1}, "\ue7f4", "H", Key::H);
  // The horn uses both ends of the press, so it sounds while held. Without the release binding
  // nothing here would stop it.
  horn.pressed.Bind(hud.input, &KVD_MobileButtons::HornPlay);
  horn.released.Bind(hud.input, &KVD_MobileButtons::HornStop);
  // AddHardModeNotice finds this switch by its exact name, so the name must not change in one
  // place alone.
  KVD_KeyButton& camera = AddSwitch(canvas, "Change Camera Button", {-80, -80}, {1, 1}, "\ue04b", "C", Key::C);
  camera.pressed.Bind(hud.input, &KVD_MobileButtons::ChangeCamera);
  // The dashboard gets the faces of the switches themselves as its lamps, so the same icons serve
  // as button and as indicator.
  hud.dashboard.lightsLamp = Ref<Text>(&FaceOf(lights));
  hud.dashboard.leftSignal = Ref<Text>(&FaceOf(left));
  hud.dashboard.rightSignal = Ref<Text>(&FaceOf(right));
  hud.dashboard.beltLamp = Ref<Text>(&FaceOf(belt));
}

/// The open screen behind every control: a drag there turns the camera around the car, or the head in the cockpit.
/// It is never drawn, only touched.
void AddDragPad(SceneObject& canvas) {
  SceneObject& pad = AddStretchedChild(canvas, "DragPad");
  // First among its siblings means behind them all, so the pad receives just the touches that no
  // control on top of it has taken.
  pad.SetSiblingIndex(0);
  pad.Add<CanvasGroup>().alpha = 0;
  // The image is there to be hit: it gives the pad an area that touches can land on, while the
  // group's zero alpha keeps it from being seen.
  pad.Add<Image>();
  pad.Add<KVD_UIDrag>();
}

/// The mirror switch beside pause, and the mirrors' pictures at the top, between the two rows of switches (the left
/// row ends at 784 with a roof or door switch, the mirror switch begins at 1256): the wing mirror on the left, the
/// rear view on the right. Each shows only while its mirror draws.
void AddMirrors(Hud& hud) {
  KVD_KeyButton& button = AddSwitch(hud.canvas, "Mirrors", {-560, -80}, {1, 1}, "\ue3e8", "X", Key::X);
  button.pressed.Bind(hud.input, &KVD_MobileButtons::Ayna);
  struct View {
    const char* name;
    Vec2 size;
    float x;  ///< Of the centre, from the screen's middle.
  };
  // The order matters: entry 0 is the rear view because the same index picks its texture from
  // cars::kMirrorPictures. The centres leave 10 between the pictures: the wing mirror spans -170
  // to -20 and the rear view -10 to 280.
  const View views[] = {{"RearMirror", {290, 110}, 135}, {"WingMirror", {150, 110}, -95}};
  for (int i = 0; i < 2; ++i) {
    const View& view = views[i];
    SceneObject& holder = AddRectChild(hud.canvas, view.name, view.size, {0.5f, 1});
    RectOf(holder).SetAnchoredPosition({view.x, -85});
    // The holder stays active and carries MirrorView, while the frame under it holds everything
    // visible. The picture can thus be hidden without switching off the component that shows it
    // again.
    SceneObject& frame = AddStretchedChild(holder, "Frame");
    Image& back = frame.Add<Image>();
    back.color = Color::Hex(0x0b0d10, 0.85f);
    back.raycastTarget = false;
    RawImage& picture = AddStretchedChild(frame, "Picture", {5, 5, 5, 5}).Add<RawImage>();
    picture.texture = Resources::Load<RenderTexture>(cars::kMirrorPictures[i]);
    picture.raycastTarget = false;
    MirrorView& shows = holder.Add<MirrorView>();
    shows.picture = picture;
    shows.frame = frame;
    frame.SetActive(false);
  }
  // The rear view is drawn finer at the higher quality levels chosen while driving.
  hud.canvas.FindDescendant("RearMirror")->Add<RenderTextureQualityManager>().renderTexture =
      Resources::Load<RenderTexture>(cars::kMirrorPictures[0]);
}

/// The car's pull in g, beside the speedometer on the other side from the damage.
void AddGForce(Hud& hud) {
  SceneObject& chip = AddRectChild(hud.canvas, "GForce", {150, 64}, {0.5f, 0});
  // The damage chip stands at -240 with the same size, so the two frame the speedometer evenly.
  RectOf(chip).SetAnchoredPosition({240, 80});
  Image& back = chip.Add<Image>();
  back.color = kPanel;
  back.raycastTarget = false;
  Text& value = AddText(chip, "Value", "0.00 g", 28, {128, 44}, {0.5f, 0.5f});
  value.alignment = TextAnchor::MiddleCenter;
  value.Object().Add<LongitudinalGForce>().myText = value;
}

/// Drift mode beside the camera switches, the siren of a car with a light bar, and the burnout, which a room only
/// allows at a standstill.
void AddDriftSwitches(Hud& hud) {
  driftsystem& drift = hud.canvas.Add<driftsystem>();
  // Makes a switch with a word on it instead of an icon, registers it with the layout editor under
  // its name and returns it for binding. It captures by reference, so it must not be kept beyond
  // this function.
  const auto add = [&](std::string name, Vec2 offset, const std::string& word, const std::string& keyName, Key key) {
    SceneObject& control = AddControl(hud.canvas, std::move(name), {104, 104}, {1, 1}, offset, word, false, keyName);
    // A group on the control lets its back, word and key caption be faded or blocked together.
    control.Add<CanvasGroup>();
    KVD_KeyButton& button = control.Add<KVD_KeyButton>();
    button.key = key;
    AddMovableControl(hud.editor, control, control.Name());
    return Ref<KVD_KeyButton>(&button);
  };
  // Continues the right-hand row leftwards in steps of 120: the mirror switch is at -560, drift at
  // -680, the siren at -800 and the burnout at -920.
  drift.driftButton = add("DriftButton", {-680, -80}, "DRIFT", "G", Key::G);
  drift.driftButton->pressed.Bind(drift, &driftsystem::driftOnOff);
  // The word itself is handed over, not the whole button, so the mode can be shown by the word
  // alone.
  drift.img = Ref<Widget>(&FaceOf(*drift.driftButton));
  drift.burnButton = add("BurnoutButton", {-920, -80}, "BURNOUT", "U", Key::U);
  drift.burnButton->pressed.Bind(drift, &driftsystem::BurnModOnOff);
  drift.bimg = Ref<Widget>(&FaceOf(*drift.burnButton));

  KVD_KeyButton& siren = AddSwitch(hud.canvas, "Siren", {-800, -80}, {1, 1}, "\uef56", "P", Key::P);
  siren.pressed.Bind(hud.switches, &DrivingSwitches::Siren);
  AddMovableControl(hud.editor, siren.Object(), "Siren");
  // The siren starts hidden and KVD_MobileButtons holds its object, so the button can be shown for
  // a car that has a light bar.
  hud.input.sirenObj = siren.Object();
  siren.Object().SetActive(false);
}

/// The running points' labels under the level's strip: a pool of two, the newest on top and larger, each with the
/// icon and the name of its kind; the scoring itself joins the player's car when it stands.
void AddPointLabels(Hud& hud) {
  SceneObject& parent = AddRectChild(hud.canvas, "PointLabels", {320, 160}, {0.5f, 1});
  RectOf(parent).SetPivot({0.5f, 1});
  // Hung from its upper edge, so the column grows downwards from 290 below the top however many
  // labels show.
  RectOf(parent).SetAnchoredPosition({0, -290});
  VerticalLayout& column = parent.Add<VerticalLayout>();
  column.spacing = 6;
  column.childAlignment = TextAnchor::UpperCenter;
  column.forceExpandWidth = false;
  column.forceExpandHeight = false;
  // The layout counts a label's scaled height. One enlarged to 1.25 takes 105 instead of 84, so
  // the label below is pushed down and not covered.
  column.useChildScaleHeight = true;
  // The logic lives on a separate object, apart from the labels it drives, because the labels
  // themselves are switched off and on.
  SceneObject& holder = hud.canvas.AddChild("Points");
  CarPointUIController& labels = holder.Add<CarPointUIController>();
  labels.uiParent = parent;
  // Gives each kind of points the icon and the word its label shows. A kind added to the scoring
  // needs an entry here as well.
  labels.carpPointTypeImage = {{CarPointType::Drift, {"\ue863", "DRIFT"}},
                               {CarPointType::Speed, {"\ue9e4", "SPEED"}},
                               {CarPointType::Fly, {"\ue539", "AIRTIME"}}};
  for (int i = 0; i < 2; ++i) {
    SceneObject& chip = AddRectChild(parent, "PointLabel" + std::to_string(i), {320, 84}, {0.5f, 1});
    RectOf(chip).SetPivot({0.5f, 1});
    Image& back = chip.Add<Image>();
    back.color = kPanel;
    back.raycastTarget = false;
    CarPointUI& label = chip.Add<CarPointUI>();
    label.pointImage = AddText(chip, "Icon", "", 44, {64, 64}, {0, 0.5f}, {16, 0});
    label.pointImage->font = Font::Icons();
    label.pointImage->color = kAccent;
    label.pointImage->alignment = TextAnchor::MiddleCenter;
    label.scoreText = AddText(chip, "Score", "0", 46, {210, 50}, {0, 1}, {92, -6});
    label.scoreText->fontStyle = FontStyle::Bold;
    label.scoreText->alignment = TextAnchor::MiddleLeft;
    label.pointDescriptionText = AddText(chip, "Description", "", 20, {210, 26}, {0, 0}, {92, 6});
    label.pointDescriptionText->color = kKeyCap;
    label.pointDescriptionText->alignment = TextAnchor::MiddleLeft;
    // The description is filled in while driving, so it gets its own translation component rather
    // than a fixed word.
    label.pointDescriptionText->Object().Add<LangText>();
    // The copy has the same box, size and place as the score above, so it covers it exactly when
    // an animation starts. Change both together.
    label.scoreAnimText = AddText(chip, "ScoreCopy", "0", 46, {210, 50}, {0, 1}, {92, -6});
    label.scoreAnimText->fontStyle = FontStyle::Bold;
    label.scoreAnimText->alignment = TextAnchor::MiddleLeft;
    label.scoreAnimText->Object().SetActive(false);
    labels.carPointUIList.push_back(label);
    // A label rests hidden in the pool until the controller needs it for running points.
    chip.SetActive(false);
  }
  // The three references match the three kinds in the table above: drift, speed and airtime.
  holder.AddChild("DriftPoints").Add<CarDriftPointReference>();
  holder.AddChild("SpeedPoints").Add<CarSpeedPointReference>();
  holder.AddChild("FlyPoints").Add<CarFlyPointReference>();
}

/// Three sliders in a modal over the options, with reset and save; closing puts back what was saved.
kit::SliderNode PositionSlider(SceneObject& modal, std::string name, std::string_view label) {
  // The range runs from -1 to 1 with 0 in the middle, so an untouched slider stands for no shift
  // either way.
  return kit::Slider(modal, std::move(name), label, -1, 1, 0);
}

// Builds the two modals behind the cockpit buttons. Each replaces the options while it is open and
// brings them back on closing, so one of them shows at a time.
void AddPositionScreens(SceneObject& overlay, SceneObject& options, kit::ButtonNode eye, kit::ButtonNode wheel,
                        DrivingOptionsScreen& screen) {
  kit::ModalNode hoodModal = kit::Modal(overlay, "EyePosition", "EYE POSITION", {1000, 640}, true);
  HoodPositionController& hood = hoodModal.root.Add<HoodPositionController>();
  hood.hSlider = PositionSlider(hoodModal, "Height", "HEIGHT").slider;
  hood.wSlider = PositionSlider(hoodModal, "Depth", "DEPTH").slider;
  hood.xSlider = PositionSlider(hoodModal, "Side", "SIDE").slider;
  // This screen is given both cockpit buttons, the steering screen further down just the wheel's.
  hood.HPB = eye.button;
  hood.SWB = wheel.button;
  hood.label = Ref<Widget>(&*eye.label);

  kit::ModalNode wheelModal = kit::Modal(overlay, "WheelPosition", "WHEEL POSITION", {1000, 640}, true);
  SwheelPositionController& steering = wheelModal.root.Add<SwheelPositionController>();
  // The slider names do not match the other screen's: here hSlider is the tilt and jSlider the
  // height, while in HoodPositionController hSlider is the height.
  steering.jSlider = PositionSlider(wheelModal, "Height", "HEIGHT").slider;
  steering.hSlider = PositionSlider(wheelModal, "Tilt", "TILT").slider;
  steering.wSlider = PositionSlider(wheelModal, "Depth", "DEPTH").slider;
  steering.SWB = wheel.button;
  steering.label = Ref<Widget>(&*wheel.label);

  const Ref<SceneObject> back = &options;
  // Serves both screens through a generic parameter, which works because the two classes share the
  // method names ResetHoodConfig, SaveHoodConfig and CloseHoodConfig. Renaming one in a single
  // class stops this from compiling.
  const auto actions = [&](kit::ModalNode& modal, auto& screen) {
    using Screen = std::remove_reference_t<decltype(screen)>;
    SceneObject& row = kit::Group(modal, "Actions", kit::Flow::Row).Height(kit::metrics::kButtonHeight).object;
    kit::Button(row, "RESET", kit::Secondary, kit::icons::kRefresh).OnClick(screen, &Screen::ResetHoodConfig).Grow();
    kit::Button(row, "SAVE", kit::Primary, kit::icons::kSave).OnClick(screen, &Screen::SaveHoodConfig).Grow();
    // Hides this modal and shows the options again. It keeps checked references of its own, since
    // it runs long after this function has returned.
    const auto leave = [root = Ref<SceneObject>(modal.root), back] {
      if (root) root->SetActive(false);
      if (back) back->SetActive(true);
    };
    // CloseHoodConfig is attached ahead of leave, which switches off the very object the screen
    // component stands on.
    modal.close.OnClick(screen, &Screen::CloseHoodConfig).OnClick(leave);
    modal.root.SetActive(false);
  };
  actions(hoodModal, hood);
  actions(wheelModal, steering);
  // Returns a handler that swaps the options for the given modal. The handler copies both
  // references, because the locals here are gone when the button is pressed.
  const auto open = [back](Ref<SceneObject> screen) {
    return [back, screen] {
      if (back) back->SetActive(false);
      if (screen) screen->SetActive(true);
    };
  };
  eye.OnClick(open(hoodModal.root));
  wheel.OnClick(open(wheelModal.root));
  screen.hood = hood;
  screen.wheel = steering;
}

/// The options over a paused race: steering control, the brake's reverse, and the layout editor.
void AddDrivingOptions(Hud& hud, SceneObject& overlay) {
  kit::ModalNode modal = kit::Modal(overlay, "DrivingOptions", "DRIVING", {1100, 880}, true);
  // Placed on the canvas and not on the modal, because OpenDrivingOptions looks for it on the
  // object that AddDrivingHud returns, and the modal is hidden until it opens.
  DrivingOptionsScreen& screen = hud.canvas.Add<DrivingOptionsScreen>();
  screen.screen = modal.root;
  screen.editor = hud.editor;
  screen.input = hud.input;
  modal.close.OnClick(screen, &DrivingOptionsScreen::Close);

  kit::Label(modal, "STEERING", kit::metrics::kSmallSize, kit::palette::kTextMuted);
  SceneObject& choices = kit::Group(modal, "Steering", kit::Flow::Row).Height(kit::metrics::kButtonHeight).object;
  ControlUIoptionGamePlay& option = modal.root.Add<ControlUIoptionGamePlay>();
  const std::pair<const char*, char32_t> kinds[] = {
      {"BUTTONS", kit::icons::kGamepad}, {"TILT", kit::icons::kPhone}, {"WHEEL", kit::icons::kCar}};
  // The index is the choice itself: 0 buttons, 1 tilt, 2 wheel. It goes to ChooseControl and is
  // also the label's place in option.controls, so reordering the table changes what a button
  // selects.
  for (int i = 0; i < 3; ++i) {
    kit::ButtonNode choice = kit::Button(choices, kinds[i].first, kit::Secondary, kinds[i].second);
    choice.Grow();
    choice.OnClick(screen, &DrivingOptionsScreen::ChooseControl, i);
    option.controls.push_back(Ref<Widget>(&*choice.label));
  }
  screen.option = option;

  kit::ToggleNode reverse = kit::Switch(modal, "AutoReverse", "HOLD BRAKE TO REVERSE");
  AutoReverseController& autoReverse = modal.root.Add<AutoReverseController>();
  autoReverse.enabled =
      kit::Label(modal, "Reverse with the gear lever.", kit::metrics::kSmallSize, kit::palette::kTextMuted).object;
  autoReverse.disabled =
      kit::Label(modal, "Hold the brake to stop and reverse.", kit::metrics::kSmallSize, kit::palette::kTextMuted)
          .object;
  // Bound to the screen's method rather than to the controller directly, so a change made by the
  // player passes through DrivingOptionsScreen, which holds the toggle, its state text and the
  // controller.
  reverse.toggle.onValueChanged.Bind(screen, &DrivingOptionsScreen::SetAutoReverse);
  screen.autoReverse = autoReverse;
  screen.autoReverseToggle = reverse.toggle;
  screen.autoReverseState = reverse.state;

  // The cockpit's eye point and steering wheel, offered in the cockpit view.
  SceneObject& cockpit = kit::Group(modal, "Cockpit", kit::Flow::Row).Height(kit::metrics::kButtonHeight).object;
  kit::ButtonNode eye = kit::Button(cockpit, "EYE POSITION", kit::Secondary, kit::icons::kVisibility);
  eye.Grow();
  kit::ButtonNode wheel = kit::Button(cockpit, "WHEEL POSITION", kit::Secondary, kit::icons::kTune);
  wheel.Grow();
  AddPositionScreens(overlay, modal.root, eye, wheel, screen);

  // The dashboard's colour, mixed from three sliders; the revolution bar shows it at once.
  kit::Label(modal, "DASHBOARD COLOUR", kit::metrics::kSmallSize, kit::palette::kTextMuted);
  SceneObject& mix = kit::Group(modal, "DashboardColour", kit::Flow::Row, 24).object;
  KVD_DashboardColors& colours = modal.root.Add<KVD_DashboardColors>();
  // Takes the bar that AddSpeedometer stored, so the speedometer has to be built before the
  // options.
  colours.huds = {hud.dashboard.rpmFill};
  colours.hudColor = kAccent;
  // Pointers to the three slider fields, in the same order as the names below, so that the loop
  // can fill red, green and blue in turn.
  Ref<Slider>* channels[] = {&colours.hudColor_R, &colours.hudColor_G, &colours.hudColor_B};
  const char* names[] = {"RED", "GREEN", "BLUE"};
  for (int i = 0; i < 3; ++i) {
    kit::SliderNode channel = kit::Slider(mix, names[i], names[i], 0, 1, 1);
    channel.Grow();
    *channels[i] = channel.slider;
    // Writes the slider's value into the text beside it, so the number follows the drag without
    // any code in the options screen.
    KVD_UISliderTextReader& reader = channel.object.Add<KVD_UISliderTextReader>();
    reader.slider = channel.slider;
    reader.text = channel.value;
  }

  kit::Spacer(modal);
  kit::Button(modal, "EDIT CONTROLS", kit::Primary, kit::icons::kTouch)
      .OnClick(screen, &DrivingOptionsScreen::EditControls);
  modal.root.SetActive(false);
}

/// The notice of a cockpit-only level, which the driving camera shows on its first visit, and the camera button
/// that such a level hides.
void AddHardModeNotice(Scene& scene, SceneObject& overlay) {
  // A scene without this camera gets no notice and keeps its camera button. The camera must
  // therefore be in the scene before the driving screen is added.
  Ref<KVD_Camera> rig = scene.Get<KVD_Camera>();
  if (!rig) return;
  kit::DialogNode notice =
      kit::Dialog(overlay, "HardcorePopup", "HARD MODE",
                  "This level is driven from the driver's seat only: the camera stays in the car.", "OK", "");
  // Lets the back key answer the notice in place of its one button.
  notice.yes->Object().Add<BackKey>();
  notice.yes->onClick.Bind(notice.object, [root = Ref<SceneObject>(&notice.object)] {
    if (root) root->SetActive(false);
  });
  rig->HardcorePopup = notice.object;
  // The overlay's parent is the driving canvas, and the button is the one AddSwitches made there,
  // so that builder must have run already.
  rig->CameraChangeButonu = overlay.Parent()->Find("Change Camera Button");
}

/// One offer of the empty-tank panel: its button and, beside it, what it costs.
kit::ButtonNode FuelOffer(SceneObject& panel, std::string name, std::string_view label, char32_t icon, long long price,
                          kit::Currency currency) {
  // The button grows to fill the row and the price keeps a fixed 240, so the priced offers line up
  // under one another.
  SceneObject& row = kit::Group(panel, std::move(name), kit::Flow::Row).Height(kit::metrics::kButtonHeight).object;
  kit::ButtonNode button = kit::Button(row, label, kit::Primary, icon);
  button.Grow();
  // A price of 0 means the offer costs no money, as with the video, and then its button has the
  // row to itself.
  if (price > 0) {
    kit::PriceNode tag = kit::PriceTag(row, "Price", price, currency);
    tag.Width(240);
    // The shops' shared cost label marks a gold price as gold each time the panel opens.
    if (currency == kit::Currency::Gold) {
      GenerateCostOfItem& cost = tag.object.Add<GenerateCostOfItem>();
      cost.Cost = tag.object;
      cost.goldIcon = &tag.icon->Object();
      cost.valueOfItem = tag.amount;
      cost.goldColor = kit::palette::kGold;
      tag.object.Add<TriggerOnEnable>().OnTriggered.Bind(cost, &GenerateCostOfItem::SHowCostForFuel);
    }
  }
  return button;
}

/// The tank: its gauge beside the damage, which opens the empty-tank panel when tapped, the panel with its three
/// offers, and the note of what a station visit cost. The gauge shows only while a tank runs.
void AddFuel(Hud& hud, SceneObject& overlay) {
  // On its own object: a second tank in a scene removes its object, and only that.
  OVFuel& tank = hud.canvas.AddChild("Fuel").Add<OVFuel>();
  tank.time = 600;  // Ten minutes of driving.

  // Built as a control, although it has neither face nor key, because its back must take touches:
  // the chip becomes a button further down. The damage chip's back, by contrast, lets them
  // through.
  SceneObject& chip = AddControl(hud.canvas, "FuelGauge", {150, 64}, {0.5f, 0}, {-400, 80}, "", false, "");
  chip.Find("Key")->SetActive(false);
  Text& icon = AddText(chip, "Icon", "\ue546", 30, {40, 40}, {0, 0.5f}, {12, 0});
  icon.font = Font::Icons();
  icon.color = kKeyCap;
  SceneObject& bar = AddRectChild(chip, "Level", {86, 16}, {1, 0.5f});
  RectOf(bar).SetPivot({1, 0.5f});
  RectOf(bar).SetAnchoredPosition({-12, 0});
  Image& track = bar.Add<Image>();
  track.color = Color::Hex(0xffffff, 0.15f);
  track.raycastTarget = false;
  // Cuts off whatever reaches past the track; the fill below is wider than it on both sides.
  bar.Add<RectMask>();
  // The gauge fills over 37% to 94% of its range: the filled picture is wider than the track by that much, and the
  // track shows only that part of it.
  constexpr float kTrack = 86, kWhole = kTrack / 0.57f;
  SceneObject& fillObject = AddRectChild(bar, "Fill", {kWhole, 16}, {0, 0.5f});
  RectOf(fillObject).SetPivot({0, 0.5f});
  // The fill is 86 / 0.57, about 150.9 wide, and starts 55.8 left of the track. At 0.37 its edge
  // is at 0, the track's left end; at 0.94 it is at 86, the right end; at 0.655 it is at 43, half
  // way.
  RectOf(fillObject).SetAnchoredPosition({-0.37f * kWhole, 0});
  Image& fill = fillObject.Add<Image>();
  fill.type = ImageType::Filled;
  fill.fillMethod = FillMethod::Horizontal;
  fill.raycastTarget = false;
  // The monitor gets both the picture it fills and the whole chip, so it can hide the gauge while
  // no tank runs.
  OVFuelMonitor& monitor = chip.Add<OVFuelMonitor>();
  monitor.fuelImage = fill;
  monitor.gauge = chip;
  monitor.normalColor = kit::palette::kGood;
  monitor.warningColor = kit::palette::kGold;
  tank.fuelMonitor = monitor;

  kit::ModalNode modal = kit::Modal(overlay, "FuelPanel", "OUT OF FUEL", {1000, 560}, true);
  // Stands on the canvas, outside the panel it opens, so it can be called while that panel is
  // switched off.
  OVFillFuelUI& ui = hud.canvas.Add<OVFillFuelUI>();
  ui.panel = modal.root;
  ui.noFuelPanel =
      kit::Label(modal, "The tank is empty. Pick a way to drive on.", kit::metrics::kBodySize, kit::palette::kTextMuted)
          .object;
  // The prices shown come from the same component that the buttons call, so tag and component
  // agree. They are read once, while the panel is built.
  FuelOffer(modal, "Tow", "TOW TO A STATION", kit::icons::kCar, ui.fillFuelCashAmount, kit::Currency::Cash)
      .OnClick(ui, &OVFillFuelUI::FillTheFuelCash);
  FuelOffer(modal, "Fill", "FILL THE TANK", kit::icons::kFuel, ui.fillFuelGoldAmount, kit::Currency::Gold)
      .OnClick(ui, &OVFillFuelUI::FillTheFuelGold);
  // With a price of 0 no tag is made, so the currency passed here has no effect.
  FuelOffer(modal, "Video", "WATCH A VIDEO", kit::icons::kVideo, 0, kit::Currency::Cash)
      .OnClick(ui, &OVFillFuelUI::FillTheFuelWithAds);
  // This message and the next start hidden; they are the component's two answers when an offer
  // cannot be carried out.
  ui.notEnoughMoneyPanel =
      kit::Label(modal, "NOT ENOUGH MONEY", kit::metrics::kBodySize, kit::palette::kDanger).Hidden().object;
  ui.noFreeSpotPanel =
      kit::Label(modal, "Every pump is taken. Nothing was charged.", kit::metrics::kBodySize, kit::palette::kDanger)
          .Hidden()
          .object;
  modal.close.OnClick(ui, &OVFillFuelUI::ClosePanel);
  modal.root.SetActive(false);
  chip.Add<Button>().onClick.Bind(ui, &OVFillFuelUI::GetTheFuelPanel);
  // Completes the links of the tank, which now knows its gauge through fuelMonitor and its panel
  // through fuelUI.
  tank.fuelUI = ui;

  // What a station visit cost, over the gauge for a second.
  SceneObject& cash = AddRectChild(hud.canvas, "FuelCash", {150, 50}, {0.5f, 0});
  // Shares the gauge's -400 across the screen and sits above it, so the two should be moved
  // together.
  RectOf(cash).SetAnchoredPosition({-400, 150});
  Image& back = cash.Add<Image>();
  back.color = kPanel;
  back.raycastTarget = false;
  Text& amount = AddText(cash, "Value", "", 30, {130, 40}, {0.5f, 0.5f});
  amount.color = kit::palette::kCash;
  amount.alignment = TextAnchor::MiddleCenter;
  ui.cashPanel = cash;
  ui.cashText = amount;
  cash.SetActive(false);
}

}  // namespace

/// The truck couples and uncouples its trailer, and the van shows or hides its extra part; each only in its car.
void AddTrailerSwitches(Hud& hud) {
  // The two pairs of switches take the same place and the same keys, T and Y, so at most one pair
  // may show at a time. That works out because a car is a truck, a van or neither.
  SceneObject& canvas = hud.canvas;
  TrailerButtonController& controller = canvas.Add<TrailerButtonController>();
  SceneObject& trucks = AddRectChild(canvas, "TruckButtons", {230, 104}, {0, 1});
  RectOf(trucks).SetAnchoredPosition({760, -80});
  KVD_KeyButton& couple = AddSwitch(trucks, "TrailerOn", {0, 0}, {0, 0.5f}, "\ue157", "T", Key::T);
  couple.pressed.Bind(controller, &TrailerButtonController::TrailerOn);
  KVD_KeyButton& uncouple = AddSwitch(trucks, "TrailerOff", {120, 0}, {0, 0.5f}, "\ue16f", "Y", Key::Y);
  uncouple.pressed.Bind(controller, &TrailerButtonController::TrailerOff);
  controller.trucks = trucks;
  controller.tN = trucks;
  SceneObject& vans = AddRectChild(canvas, "VanButtons", {230, 104}, {0, 1});
  RectOf(vans).SetAnchoredPosition({760, -80});
  KVD_KeyButton& show = AddSwitch(vans, "ExtraOn", {0, 0}, {0, 0.5f}, "\ue8f4", "T", Key::T);
  // Both van switches call the same method and differ in the argument: -1 from the one that shows
  // the part, 0 from the one that hides it.
  show.pressed.Bind(controller, &TrailerButtonController::Click, -1);
  KVD_KeyButton& hide = AddSwitch(vans, "ExtraOff", {120, 0}, {0, 0.5f}, "\ue8f5", "Y", Key::Y);
  hide.pressed.Bind(controller, &TrailerButtonController::Click, 0);
  controller.news = vans;
  controller.sL = {Ref<SceneObject>(&FaceOf(show).Object()), Ref<SceneObject>(&FaceOf(hide).Object())};
  // Both pairs start hidden, and the controller holds them to bring out the one that suits the
  // car.
  trucks.SetActive(false);
  vans.SetActive(false);
}

// Returns the canvas, which callers pass on to OpenDrivingOptions. The camera should already be in
// the scene, and the order below is part of the design: the speedometer comes before the options
// and the switches before the hard mode notice.
SceneObject& AddDrivingHud(Scene& scene) {
  SceneObject& canvas = scene.Add("DrivingCanvas", [](SceneObject& root) {
    root.Add<Canvas>().sortingOrder = 5;
    RectOf(root);
  });
  // The values follow the order of Hud's fields, and braces evaluate them from left to right, so
  // the components are also added to the canvas in this order.
  Hud hud{canvas,
          canvas.Add<KVD_MobileButtons>(),
          canvas.Add<KVD_DashboardInputs>(),
          canvas.Add<DrivingSwitches>(),
          AddLayoutEditor(canvas),
          canvas.Add<NosController>()};
  hud.editor.canvas = canvas.Get<Canvas>();
  AddDragPad(canvas);
  AddSteering(hud);
  AddPedals(hud);
  AddGearLever(hud);
  AddSpeedometer(hud);
  AddSwitches(hud);
  AddMirrors(hud);
  AddGForce(hud);
  AddTrailerSwitches(hud);
  AddDriftSwitches(hud);
  AddPointLabels(hud);
  // Screens over the race go above the level's own strip and buttons.
  SceneObject& overlay = AddStretchedChild(canvas, "Overlay");
  // The overlay gets a sorting order of its own, 20 against the canvas's 5. Without the override
  // it would be drawn in its parent's layer.
  Canvas& layer = overlay.Add<Canvas>();
  layer.overrideSorting = true;
  layer.sortingOrder = kOverlayOrder;
  AddMinimap(scene, canvas, overlay, hud.editor);
  AddDrivingOptions(hud, overlay);
  AddFuel(hud, overlay);
  AddHardModeNotice(scene, overlay);
  // The layout editor was made before the overlay existed, so its panel is moved here at the end.
  // Coming last, it also lies over the other panels of the overlay; Keep::Local holds its
  // placement relative to the new parent.
  canvas.Find("LayoutEditorPanel")->SetParent(overlay, Keep::Local);
  return canvas;
}

// Puts a panel one step above the overlay, at 21. A canvas the panel already has is reused, so
// calling this twice changes nothing more.
void KeepOverDrivingScreen(SceneObject& panel) {
  Canvas& layer = panel.GetOrAdd<Canvas>();
  layer.overrideSorting = true;
  layer.sortingOrder = kOverlayOrder + 1;
}

// Takes the object that AddDrivingHud returned. On one without the options screen the call does
// nothing, and then back is left as it was.
void OpenDrivingOptions(SceneObject& hud, Ref<SceneObject> back) {
  if (Ref<DrivingOptionsScreen> screen = hud.Get<DrivingOptionsScreen>()) screen->Open(back);
}

}  // namespace zt
