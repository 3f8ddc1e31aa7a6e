#include "content/driving/driving_hud.h"

#include "engine/base/clock.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/font.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/vehicle/kvd_camera.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_dashboard_inputs.h"
#include "game/vehicle/kvd_mobile_buttons.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/vehicle/kvd_ui_controller.h"
#include "game/vehicle/kvd_ui_steering_wheel_controller.h"
#include "game/vehicle/nos_controller.h"

namespace zt {
namespace {

constexpr Color kPanel = Color::Hex(0x15181d, 0.62f);
constexpr Color kAccent = Color::Hex(0xf2a516);
constexpr Color kKeyCap = Color::Hex(0xffffff, 0.55f);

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

/// A round translucent control with an icon or word in the middle and its key in the corner.
SceneObject& AddControl(SceneObject& parent, std::string name, Vec2 size, Vec2 anchor, Vec2 offset,
                        const std::string& face, bool icon, const std::string& key) {
  SceneObject& control = AddRectChild(parent, std::move(name), size, anchor);
  RectOf(control).SetAnchoredPosition(offset);
  Image& back = control.Add<Image>();
  back.color = kPanel;
  const float faceSize = std::min(size.x, size.y);
  Text& label = AddText(control, "Face", face, icon ? static_cast<int>(faceSize * 0.42f) : 30,
                        {size.x * 0.8f, faceSize * 0.55f}, {0.5f, 0.5f}, {0, faceSize * 0.1f});
  if (icon) label.font = Font::Icons();
  label.fontStyle = FontStyle::Bold;
  Text& cap = AddText(control, "Key", key, 19, {size.x - 12, 24}, {0.5f, 0}, {0, 15});
  cap.color = kKeyCap;
  return control;
}

KVD_UIController& AddPedal(SceneObject& parent, std::string name, Vec2 size, Vec2 anchor, Vec2 offset,
                           const std::string& face, bool icon, const std::string& keyName, Key key, Key altKey) {
  SceneObject& control = AddControl(parent, std::move(name), size, anchor, offset, face, icon, keyName);
  KVD_UIController& pedal = control.Add<KVD_UIController>();
  pedal.key = key;
  pedal.altKey = altKey;
  return pedal;
}

KVD_KeyButton& AddSwitch(SceneObject& parent, std::string name, Vec2 offset, Vec2 anchor, const std::string& icon,
                         const std::string& keyName, Key key) {
  SceneObject& control = AddControl(parent, std::move(name), {104, 104}, anchor, offset, icon, true, keyName);
  KVD_KeyButton& button = control.Add<KVD_KeyButton>();
  button.key = key;
  return button;
}

/// Actions of the switches on whatever car is the player's now.
class DrivingSwitches : public Component {
 public:
  Ref<KVD_MobileButtons> input;

  static Ref<KVD_CarControllerV3> Car() {
    Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
    return registry ? registry->activePlayerVehicle : Ref<KVD_CarControllerV3>();
  }
  void Lights() {
    if (Ref<KVD_CarControllerV3> car = Car()) car->lowBeamHeadLightsOn = !car->lowBeamHeadLightsOn;
  }
  void Signal(int state) {
    Ref<KVD_CarControllerV3> car = Car();
    if (!car) return;
    const auto wanted = static_cast<KVD_CarControllerV3::IndicatorsOn>(state);
    car->indicatorsOn = car->indicatorsOn == wanted ? KVD_CarControllerV3::IndicatorsOn::Off : wanted;
    car->direkSignal = state == 3 ? 0 : 1;
  }
  void Pause() { Clock::SetTimeScale(Clock::TimeScale() > 0 ? 0.0f : 1.0f); }
  void Belt() {
    if (Ref<KVD_CarControllerV3> car = Car()) car->isSeatBeltUsed = !car->isSeatBeltUsed;
  }
  void Gear(int gear) {
    if (Ref<KVD_CarControllerV3> car = Car()) car->ChangingGearControl(gear);
  }
  void Nitro() {
    Ref<KVD_CarControllerV3> car = Car();
    if (!car) return;
    if (car->nosController) {
      car->nosController->EnableDisableNos();
    } else {
      car->useNos = !car->useNos;
    }
  }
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

}  // namespace

SceneObject& AddDrivingHud(Scene& scene) {
  SceneObject& canvas = scene.Add("DrivingCanvas", [](SceneObject& root) {
    root.Add<Canvas>().sortingOrder = 5;
    RectOf(root);
  });
  KVD_MobileButtons& input = canvas.Add<KVD_MobileButtons>();
  KVD_DashboardInputs& dashboard = canvas.Add<KVD_DashboardInputs>();
  DrivingSwitches& switches = canvas.Add<DrivingSwitches>();
  switches.input = input;
  NosController& nitro = canvas.Add<NosController>();

  // Steering, bottom left.
  input.leftButton =
      AddPedal(canvas, "LeftButton", {170, 170}, {0, 0}, {130, 130}, "\ue5cb", true, "A / \u2190", Key::A, Key::Left);
  input.rightButton =
      AddPedal(canvas, "RightButton", {170, 170}, {0, 0}, {330, 130}, "\ue5cc", true, "D / \u2192", Key::D, Key::Right);
  // The steering wheel takes their place for players who choose it.
  SceneObject& wheel = AddRectChild(canvas, "SteeringWheel", {300, 300}, {0, 0});
  RectOf(wheel).SetAnchoredPosition({230, 200});
  wheel.Add<Image>().color = kPanel;
  Text& rim = AddText(wheel, "Rim", "\ue9e4", 240, {280, 280}, {0.5f, 0.5f});
  rim.font = Font::Icons();
  input.steeringWheel = wheel.Add<KVD_UISteeringWheelController>();
  wheel.SetActive(false);
  // Pedals, handbrake and nitro, bottom right.
  input.gasButton =
      AddPedal(canvas, "GasButton", {150, 250}, {1, 0}, {-115, 165}, "GAS", false, "W / \u2191", Key::W, Key::Up);
  input.brakeButton =
      AddPedal(canvas, "BrakeButton", {150, 190}, {1, 0}, {-290, 135}, "BRAKE", false, "S / \u2193", Key::S, Key::Down);
  input.handbrakeButton = AddPedal(canvas, "HandbrakeButton", {150, 110}, {1, 0}, {-290, 310}, "\ue8b8", true, "SPACE",
                                   Key::Space, Key::None);
  input.handbrakeButton->Object().Find("Face")->Require<Text>().text = "\ue14c";
  KVD_UIController& nos =
      AddPedal(canvas, "NOSButton", {150, 110}, {1, 0}, {-115, 370}, "\ue3e7", true, "SHIFT", Key::Shift, Key::None);
  nos.gradual = true;
  input.NOSButton = nos;
  SceneObject& nosBar = AddRectChild(nos.Object(), "NosFill", {130, 8}, {0.5f, 1});
  RectOf(nosBar).SetAnchoredPosition({0, -10});
  Image& nosFill = nosBar.Add<Image>();
  nosFill.color = Color::Hex(0x49b6ff);
  nosFill.type = ImageType::Filled;
  nosFill.raycastTarget = false;
  dashboard.nosFill = nosFill;
  KVD_KeyButton& nosToggle = nos.Object().Add<KVD_KeyButton>();
  nosToggle.key = Key::Shift;
  nosToggle.pressed.Bind(switches, &DrivingSwitches::Nitro);
  nosToggle.released.Bind(switches, &DrivingSwitches::NitroOff);

  // Speedometer, low in the middle and small, so that the road stays clear.
  SceneObject& gauge = AddRectChild(canvas, "Speedometer", {300, 120}, {0.5f, 0});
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
  dashboard.speedText = speed;
  dashboard.gearText = gear;
  dashboard.rpmFill = rpm;

  // Switches along the top: signals, hazard, gears and belt on the left; lights, horn and camera on the right.
  KVD_KeyButton& left = AddSwitch(canvas, "LeftSignal", {80, -80}, {0, 1}, "\ue5c4", "Q", Key::Q);
  left.pressed.Bind(switches, &DrivingSwitches::Signal, 2);
  KVD_KeyButton& hazard = AddSwitch(canvas, "Hazard", {200, -80}, {0, 1}, "\ue002", "Z", Key::Z);
  hazard.pressed.Bind(switches, &DrivingSwitches::Signal, 3);
  KVD_KeyButton& right = AddSwitch(canvas, "RightSignal", {320, -80}, {0, 1}, "\ue5c8", "E", Key::E);
  right.pressed.Bind(switches, &DrivingSwitches::Signal, 1);
  KVD_KeyButton& reverse = AddSwitch(canvas, "ReverseGear", {440, -80}, {0, 1}, "R", "R", Key::R);
  reverse.Object().Find("Face")->Require<Text>().font = {};
  reverse.pressed.Bind(switches, &DrivingSwitches::Gear, -1);
  KVD_KeyButton& drive = AddSwitch(canvas, "DriveGear", {560, -80}, {0, 1}, "D", "F", Key::F);
  drive.Object().Find("Face")->Require<Text>().font = {};
  drive.pressed.Bind(switches, &DrivingSwitches::Gear, 0);
  KVD_KeyButton& belt = AddSwitch(canvas, "Belt", {680, -80}, {0, 1}, "\ue536", "B", Key::B);
  belt.pressed.Bind(switches, &DrivingSwitches::Belt);
  KVD_KeyButton& pause = AddSwitch(canvas, "Pause", {-440, -80}, {1, 1}, "\ue034", "ESC", Key::Escape);
  pause.pressed.Bind(switches, &DrivingSwitches::Pause);
  KVD_KeyButton& lights = AddSwitch(canvas, "Lights", {-320, -80}, {1, 1}, "\ue0f0", "L", Key::L);
  lights.pressed.Bind(switches, &DrivingSwitches::Lights);
  KVD_KeyButton& horn = AddSwitch(canvas, "Horn", {-200, -80}, {1, 1}, "\ue7f4", "H", Key::H);
  horn.pressed.Bind(input, &KVD_MobileButtons::HornPlay);
  horn.released.Bind(input, &KVD_MobileButtons::HornStop);
  KVD_KeyButton& camera = AddSwitch(canvas, "Change Camera Button", {-80, -80}, {1, 1}, "\ue04b", "C", Key::C);
  camera.pressed.Bind(input, &KVD_MobileButtons::ChangeCamera);
  const auto face = [](KVD_KeyButton& button) { return Ref<Text>(&button.Object().Find("Face")->Require<Text>()); };
  dashboard.lightsLamp = face(lights);
  dashboard.leftSignal = face(left);
  dashboard.rightSignal = face(right);
  dashboard.beltLamp = face(belt);
  (void)nitro;
  return canvas;
}

}  // namespace zt
