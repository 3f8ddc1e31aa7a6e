/*
 * Builds photo mode for a driving scene: a canvas of touch layers and tools, a second camera that
 * circles the car, and the components that run them. AddPhotoMode is the way in, and the helpers
 * above it each build one part. PhotoModeSystem is the state they share: most buttons call its
 * methods, and the objects it has to show, hide or recolour are written into its fields as they
 * are made, so it has to exist before the widgets. Parts that belong to one mode are built
 * switched off, and so is the whole interface until PhotoModeController::ChangeMode is called.
 */
#include "content/photo/photo_mode.h"

#include "engine/scene/scene_object.h"
#include "game/ui/widgets/tab_switch.h"

#include "content/kit/kit.h"
#include "content/kit/kit_parts.h"
#include "engine/audio/audio_source.h"
#include "engine/base/color.h"
#include "engine/render/camera.h"
#include "engine/scene/animator.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/search.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/dropdown.h"
#include "engine/widgets/image.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "game/ui/photo/camera_filter_system.h"
#include "game/ui/photo/phone_controller.h"
#include "game/ui/photo/photo_camera_controls.h"
#include "game/ui/photo/photo_mode.h"
#include "game/ui/widgets/back_key.h"
#include "game/ui/widgets/tab_switch.h"
#include "game/ui/widgets/ui_animations.h"
#include "game/vehicle/camera_color_grading.h"
#include "game/vehicle/drone_camera_controls.h"
#include "game/vehicle/kvd_camera.h"
#include "game/vehicle/kvd_mobile_buttons.h"
#include "platform/joystick/on_screen_joystick.h"

namespace zt {
namespace {

using kit::parts::AddImage;

/// A full-screen layer that takes touches but draws nothing.
SceneObject& TouchArea(SceneObject& parent, std::string name) {
  // The clear image is there to be hit: it gives the layer a raycast target while leaving the
  // picture behind it visible.
  SceneObject& area = AddStretchedChild(parent, std::move(name));
  AddImage(area, nullptr, colors::kClear).raycastTarget = true;
  return area;
}

/// A square tool button with its caption under the icon.
kit::ButtonNode Tool(SceneObject& column, std::string name, char32_t icon, std::string_view caption) {
  // The slot is 220 wide: the button takes 96 at the left and the caption 100 at the right, which
  // leaves 24 between them. The returned button's parent is this slot, and callers use that parent
  // when caption and button have to be hidden together.
  SceneObject& slot = kit::Group(column, name + "Slot", kit::Flow::Free).Size({220, 96}).object;
  kit::ButtonNode button = kit::IconButton(slot, std::move(name), icon, kit::Secondary, 96);
  button.Place({0, 0.5f});
  button.object.Add<ButtonScaleAnimation>().endScale = {0.85f, 0.85f, 1};
  kit::Node label = kit::Label(slot, caption, kit::metrics::kSmallSize);
  label.Size({100, 40}).Place({1, 0.5f});
  return button;
}

/// The cinematic camera of photo mode: it circles the car slowly.
SceneObject& AddCinematicCamera(Scene& scene) {
  SceneObject& root = scene.Add("PhotoCinematicCamera");
  KVD_CinematicCamera& circling = root.Add<KVD_CinematicCamera>();
  SceneObject& pivot = root.AddChild("Pivot");
  circling.pivot = pivot;
  circling.degreesPerSecond = 9;
  // It stands in for the car camera, which is off meanwhile: the main camera, and the ear.
  pivot.SetTag("MainCamera");
  Camera& camera = pivot.Add<Camera>();
  camera.fieldOfView = 35;
  camera.farClip = 900;
  // All layers except the two map ones, so that what is drawn just for the maps stays out of the
  // picture.
  camera.cullingMask = kAllLayers & ~MaskOf(layer::kMiniMap, layer::kMainMap);
  pivot.Add<AudioListener>();
  pivot.Add<CameraColorGrading>();
  // A slow push in and out while it circles.
  SceneObject& lens = root.AddChild("FOV");
  KVD_FOVForCinematicCamera& fov = lens.Add<KVD_FOVForCinematicCamera>();
  Animator& zoom = lens.Add<Animator>();
  // The field of view follows a cosine: 40 degrees at t = 0, 30 at t = 0.5 and 40 again at t = 1,
  // so the end of the loop meets its start without a jump.
  zoom.states = {
      {.name = "Zoom", .seconds = 16, .loops = true, .pose = [driver = Ref<KVD_FOVForCinematicCamera>(&fov)](float t) {
         if (driver) driver->FOV = 35 + 5 * std::cos(t * 2 * kPi);
       }}};
  // Built switched off: its camera is tagged as the main one and carries a listener, which must
  // not compete with the car camera's while that one is in use.
  root.SetActive(false);
  return root;
}

/// The zoom knob on its track: held up it zooms in, held down out; it springs back when let go.
PhotoModeCameraSliderController& AddZoomKnob(SceneObject& parent, PhotoModeSystem& system) {
  // The track, both icons and the knob share one holder, which is what the system gets as
  // `cameraSlider`, so that the control can be handled as a whole. The controller sits on the
  // knob, the part that takes the touch; the track behind it ignores touches.
  kit::Node holder = kit::Group(parent, "CameraSlider", kit::Flow::Free);
  holder.Size({120, 320}).Place({1, 0.5f}, {-75, 150});
  SceneObject& track = AddRectChild(holder, "Track", {20, 240});
  Image& line = AddImage(track, kit::parts::Rounded(10), kit::palette::kRaisedHover);
  line.raycastTarget = false;
  kit::Node in = kit::Icon(holder, 0xE145, 44, kit::palette::kText);  // add
  in.Size({60, 60}).Place({0.5f, 1});
  kit::Node out = kit::Icon(holder, 0xE15B, 44, kit::palette::kText);  // remove
  out.Size({60, 60}).Place({0.5f, 0});
  SceneObject& knob = AddRectChild(holder, "Knob", {96, 96});
  Image& disc = AddImage(knob, kit::parts::Disc(), kit::palette::kAccent);
  disc.raycastTarget = true;
  kit::Icon(knob, 0xE8FF, 48, kit::palette::kAccentText);  // zoom
  PhotoModeCameraSliderController& zoom = knob.Add<PhotoModeCameraSliderController>();
  zoom.zoomMultiple = 0.6f;  // Held at the end of its travel: about 30 degrees a second.
  zoom.minFov = 15;
  zoom.maxFov = 90;
  system.cameraSlider = holder.object;
  system.photoModeCameraSliderController = zoom;
  // Each entry pairs an object with the colour its image was given above, so these lines have to
  // come after the images are made.
  system.photoModeColor.push_back({Ref<SceneObject>(track), line.color});
  system.photoModeColor.push_back({Ref<SceneObject>(knob), disc.color});
  return zoom;
}

/// The drone's stick, bottom left.
OnScreenJoystick& AddJoystick(SceneObject& parent, PhotoModeSystem& system) {
  SceneObject& base = AddRectChild(parent, "DroneJoystick", {280, 280}, {0, 0});
  RectOf(base).SetAnchoredPosition({490, 230});
  // The base takes the touches and the handle does not, because the stick component sits on the
  // base. A finger put down on the handle therefore still reaches the stick.
  AddImage(base, kit::parts::Disc(), Color::Hex(0x0F131A, 0.6f)).raycastTarget = true;
  SceneObject& handle = AddRectChild(base, "Handle", {120, 120});
  AddImage(handle, kit::parts::Disc(), kit::palette::kText).raycastTarget = false;
  OnScreenJoystick& stick = base.Add<OnScreenJoystick>();
  stick.handle = handle;
  system.droneJoystick = base;
  system.joystick = stick;
  base.SetActive(false);
  return stick;
}

/// The colour filter and its strength, for the city the car drives in.
SceneObject& AddFilterPanel(SceneObject& parent) {
  kit::Node panel = kit::Panel(parent, "FilterPanel", kit::Flow::Column, {900, 250});
  panel.Place({0.5f, 0}, {160, 150});
  kit::StepperNode choice = kit::Stepper(panel, "Filter", "FILTER");
  // The dropdown shares an object with the stepper's value text and uses it as its caption. It
  // holds the chosen index: the arrows only change its value, and the filter system hears of it
  // through onValueChanged.
  Dropdown& names = choice.value->Object().Add<Dropdown>();
  names.captionText = choice.value;
  const Ref<Dropdown> list = names;
  // At index 0 the press does nothing, so this list does not wrap round backwards as the axis
  // arrows do.
  choice.previous.OnClick([list] {
    if (list && list->Value() > 0) list->SetValue(list->Value() - 1);
  });
  choice.next.OnClick([list] {
    if (list) list->SetValue(list->Value() + 1);
  });
  kit::SliderNode intensity = kit::Slider(panel, "Intensity", "INTENSITY", 0, 1, 0);
  FilterSelectionSystem& selection = panel.object.Add<FilterSelectionSystem>();
  selection.filterDropdown = names;
  selection.intensitySlider = intensity.slider;
  names.onValueChanged.Bind(selection, &FilterSelectionSystem::OnFilterDropdownChanged);
  intensity.slider.onValueChanged.Bind(selection, &FilterSelectionSystem::OnIntensitySliderChanged);
  const Ref<Text> percent = intensity.value;
  // A second listener beside the filter's, just for the label. The cast cuts off the fraction, so
  // 0.5 is added first to round: 0.375 gives 37.5, then 38, and shows "38%". This works because
  // the slider never goes below 0.
  intensity.slider.onValueChanged.Bind([percent](float value) {
    if (percent) percent->text = std::to_string(static_cast<int>(value * 100 + 0.5f)) + "%";
  });
  panel.object.SetActive(false);
  return panel.object;
}

/// The camera's turn about one axis at a time: the arrows beside the slider step through the axes, each with its own
/// slider, so that a turn set on one axis stays while another is set.
void AddRotationSliders(SceneObject& controls, PhotoModeSystem& system) {
  using Turn = void (PhotoModeSystem::*)(float);
  struct Axis {
    const char* name;
    const char* caption;
    Turn turn;
  };
  // One row for each axis: object name, caption and the method its slider drives. The page count
  // is taken from this table, so a new axis needs just a new row.
  const Axis axes[] = {
      {"RollSlider", "ROLL", &PhotoModeSystem::DroneRotateCameraSliderZ1},
      {"PitchSlider", "PITCH", &PhotoModeSystem::DroneRotateCameraSliderX},
      {"HeadingSlider", "HEADING", &PhotoModeSystem::DroneRotateCameraSliderY},
      {"BankSlider", "BANK", &PhotoModeSystem::DroneRotateCameraSliderZ},
      {"TurnOverSlider", "TURN OVER", &PhotoModeSystem::DroneRotateCameraSlider},
  };
  kit::Node panel = kit::Panel(controls, "Rotation", kit::Flow::Row, {900, 140});
  panel.Place({0.5f, 0}, {160, 0});
  kit::ButtonNode previous = kit::IconButton(panel, "PreviousAxis", kit::icons::kChevronLeft, kit::Secondary, 72);
  SceneObject& pages = kit::Group(panel, "Axes", kit::Flow::Free).Grow().object;
  kit::ButtonNode next = kit::IconButton(panel, "NextAxis", kit::icons::kChevronRight, kit::Secondary, 72);
  TabSwitch& axisSwitch = pages.Add<TabSwitch>();
  // The sliders are all stretched over the same area and handed to the TabSwitch as pages, in
  // table order. Page index and table index therefore agree, which the arrows below rely on.
  for (const Axis& axis : axes) {
    kit::SliderNode slider = kit::Slider(pages, axis.name, axis.caption, 0, 1, 0);
    RectOf(slider.object).Stretch();
    slider.slider.onValueChanged.Bind(system, axis.turn);
    const Ref<Text> degrees = slider.value;
    // The slider runs from 0 to 1 and the label shows it as a share of a full turn: 0.25 gives 90
    // degrees, 0.5 gives 180.
    slider.slider.onValueChanged.Bind([degrees](float value) {
      if (degrees) degrees->text = std::to_string(static_cast<int>(value * 360 + 0.5f)) + "\u00b0";
    });
    // The listener above writes the label only when the value changes, so the starting text is set
    // by hand.
    slider.value->text = "0\u00b0";
    axisSwitch.pages.push_back(slider.object);
  }
  const Ref<TabSwitch> choose = axisSwitch;
  const int count = static_cast<int>(std::size(axes));
  previous.OnClick([choose, count] {
    // Adding `count` keeps the left side from going negative, since % keeps the sign in C++. With
    // five axes, going back from 0 gives (0 + 5 - 1) % 5 = 4, the last page; without it the result
    // would be -1.
    if (choose) choose->Select((choose->selected + count - 1) % count);
  });
  next.OnClick([choose, count] {
    if (choose) choose->Select((choose->selected + 1) % count);
  });
}

}  // namespace

// The rig has to carry a KVD_Camera, and the phone's `carPhotoMode` button has to be set before
// this call, because it is bound here once and not looked for again.
PhotoModeController& AddPhotoMode(Scene& scene, SceneObject& rig, PhoneController& phone,
                                  const std::vector<Ref<SceneObject>>& hidden) {
  // One filter system serves the scene, so it is added only when none is found. The car camera
  // gets its colour grading in the same way, once; the cinematic camera brings its own.
  if (!scene.Get<CameraFilterSystem>()) scene.Add("CameraFilterSystem").Add<CameraFilterSystem>();
  KVD_Camera& carCamera = rig.Require<KVD_Camera>();
  if (carCamera.cam && !carCamera.cam->Object().Get<CameraColorGrading>()) {
    carCamera.cam->Object().Add<CameraColorGrading>();
  }
  PhotoModeCameraLock& lock = rig.GetOrAdd<PhotoModeCameraLock>();
  if (carCamera.cam) lock.camera = &carCamera.cam->Object();

  kit::Node canvas = kit::Canvas("PhotoModeCanvas", 15);
  // The services sit beside the screen and not inside it. The screen is switched off at the end of
  // this function, and the controller that has to bring it back must not go off with it.
  SceneObject& services = canvas.object.AddChild("PhotoModeServices");
  PhotoModeController& controller = services.Add<PhotoModeController>();
  PhotoModeSystem& system = services.Add<PhotoModeSystem>();
  PhotoModeReferenceController& reference = services.Add<PhotoModeReferenceController>();
  reference.kvdCamReference = rig;
  reference.kvdCinematicObject = AddCinematicCamera(scene);
  // The search happens once, here, so the driving buttons have to be in place already; inactive
  // ones are found too.
  controller.kvdM = FindComponent<KVD_MobileButtons>(Inactive::Include);
  // A photo mode: the car camera may go further out and wider.
  system.tpsDistance = 14;
  system.tpsHeight = 2;
  system.tpsMinimumFOV = 0;
  system.tpsMaximumFOV = 10;

  kit::Node screen = kit::Screen(canvas, "PhotoInterface");
  // This layer and the drone's are added ahead of the controls, so that the buttons lie over them
  // and get their touches first.
  SceneObject& drag = TouchArea(screen, "MobileDrag");
  PhotoModeCameraController& turning = drag.Add<PhotoModeCameraController>();
  turning.rotSpeed = 8;  // About a tenth of a degree per pixel at sixty frames a second.
  // Here just the component is off and the layer stays active, while the drone's layer below is
  // switched off as a whole object.
  turning.SetEnabled(false);
  system.mobileDrag = drag;
  system.photoModeCameraController = turning;
  SceneObject& drone = TouchArea(screen, "DronePanel");
  CameraRotation& droneTurning = drone.Add<CameraRotation>();
  drone.SetActive(false);
  system.dronePanel = drone;
  system.cameraRotation = droneTurning;
  CameraMovement& flying = screen.object.Add<CameraMovement>();
  flying.isType = false;  // Flies where the camera looks.
  flying.speed = 8;
  system.cameraMovement = flying;

  SceneObject& controls = AddStretchedChild(screen, "Controls");
  // Everything under Controls fades through this one group. What must stay visible in a clean view
  // has to be a child of the screen instead.
  system.canvasGroupList.push_back(controls.Add<CanvasGroup>());

  kit::Node title = kit::Panel(controls, "PhotoModeTick", kit::Flow::Row, {420, 84});
  title.Place({0.5f, 1}, {0, -30});
  kit::Icon(title, kit::icons::kCamera, 40, kit::palette::kAccent).Width(56);
  kit::Label(title, "PHOTO MODE", kit::metrics::kBodySize).Grow();
  controller.PhotoModeTick = title.object;

  kit::ButtonNode exit = kit::IconButton(controls, "ExitPhotoMode", kit::icons::kClose, kit::Primary, 96);
  exit.Place({1, 1}, {-40, -30});
  exit.object.Add<BackKey>();
  // The same method is bound to the phone's button, so ChangeMode serves both for entering and for
  // leaving.
  exit.OnClick(controller, &PhotoModeController::ChangeMode);

  kit::Node tools = kit::Panel(controls, "Tools", kit::Flow::Column, {300, -1});
  tools.Place({0, 0.5f}, {30, 40});
  // As tall as the tools shown: detaching brings three more.
  tools.object.Add<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
  kit::ButtonNode detach = Tool(tools, "Detach", 0xE1B0, "DETACH");  // flight
  detach.OnClick(system, &PhotoModeSystem::DiscconectCameraByCar);
  // A dot on the corner of the button, dark until the system lights it. It ignores touches, so a
  // press on that corner still reaches the button beneath.
  SceneObject& detached = AddRectChild(detach.object, "Detached", {28, 28}, {1, 1});
  AddImage(detached, kit::parts::Disc(), kit::palette::kAccent).raycastTarget = false;
  detached.SetActive(false);
  system.connectCarChildImage = detached;
  Tool(tools, "Drone", 0xE539, "DRONE").OnClick(system, &PhotoModeSystem::DroneMode);  // flight takeoff

  // The fast drone's tool: its frame lights green while the drone flies at double speed.
  kit::ButtonNode speed = Tool(tools, "DroneSpeed", 0xE9E4, "FAST");
  speed.OnClick(system, &PhotoModeSystem::DroneSpeed);
  SceneObject& speedSlot = *speed.object.Parent();
  AddImage(speedSlot, kit::parts::RoundedOutline(30, 3), colors::kWhite).raycastTarget = false;
  speedSlot.SetActive(false);
  system.droneSpeedButton = speedSlot;
  // The lock button's holder: its second child is the tick shown while the camera is fixed to the car.
  SceneObject& lockSlot = kit::Group(tools, "LockCamera", kit::Flow::Free).Size({220, 96}).object;
  // Built by hand because Tool adds the caption straight after the button, which would make the
  // tick the third child. The order here has to stay button, tick, caption.
  kit::ButtonNode lockButton = kit::IconButton(lockSlot, "Lock", kit::icons::kLock, kit::Secondary, 96);
  lockButton.Place({0, 0.5f});
  lockButton.object.Add<ButtonScaleAnimation>().endScale = {0.85f, 0.85f, 1};
  kit::Node tick = kit::Icon(lockSlot, kit::icons::kCheck, 40, kit::palette::kAccent);
  tick.Size({44, 44}).Place({0, 1}, {68, 0});
  tick.object.SetActive(false);
  kit::Label(lockSlot, "FIX", kit::metrics::kSmallSize).Size({100, 40}).Place({1, 0.5f});
  // The order matters: the flag is read after LockCameraPosRotOn has run, so FindDistance gets the
  // state that the press leaves behind and not the one before it.
  lockButton.OnClick([system = Ref<PhotoModeSystem>(system)] {
    if (!system) return;
    system->LockCameraPosRotOn();
    if (system->camLock) system->camLock->FindDistance(system->isCameraLock);
  });
  lockSlot.SetActive(false);
  system.lockCameraObject = lockSlot;

  Tool(tools, "Cinematic", 0xE04B, "CINEMA").OnClick(system, &PhotoModeSystem::CinematicCamera);
  kit::ButtonNode view = Tool(tools, "ChangeView", 0xE41E, "VIEW");  // switch camera
  const Ref<KVD_Camera> carRig = carCamera;
  view.OnClick([carRig] {
    if (carRig) carRig->ChangeCamera();
  });
  system.cameraButton = view.object.Parent();
  SceneObject& filters = AddFilterPanel(controls);
  // The panel is built before its tool because the handler keeps a reference to it. It starts off,
  // so the first press opens it and the next one closes it.
  Tool(tools, "Filters", kit::icons::kPalette, "FILTER").OnClick([panel = Ref<SceneObject>(filters)] {
    if (panel) panel->SetActive(!panel->ActiveSelf());
  });
  kit::ButtonNode hide = Tool(tools, "Hide", kit::icons::kVisibilityOff, "HIDE");
  hide.OnClick(system, &PhotoModeSystem::UIController);
  system.hideButton = hide.object.Parent();

  AddZoomKnob(controls, system);
  // Nearer or further, while the camera follows the car.
  kit::Node distance = kit::Panel(controls, "Distance", kit::Flow::Column, {150, 330});
  distance.Place({1, 0}, {-30, 120});
  // Both arrows call one method and differ only in the bound argument: 1 for further, -1 for
  // nearer.
  kit::IconButton(distance, "Further", 0xE5D8, kit::Secondary, 96)  // arrow up
      .OnClick(system, &PhotoModeSystem::KVDCameraChangedDistance, 1.0f);
  kit::Label(distance, "DISTANCE", kit::metrics::kSmallSize).Height(40);
  kit::IconButton(distance, "Nearer", 0xE5DB, kit::Secondary, 96)  // arrow down
      .OnClick(system, &PhotoModeSystem::KVDCameraChangedDistance, -1.0f);
  system.mobileController = distance.object;

  AddRotationSliders(controls, system);
  AddJoystick(controls, system);

  // A child of the screen and not of Controls, so the fading group does not take it along. It
  // calls the same UIController as the HIDE tool, and is the way back once the tools are gone.
  kit::ButtonNode show = kit::IconButton(screen, "ShowInterface", kit::icons::kVisibility, kit::Secondary, 96);
  show.Place({0, 1}, {40, -30});
  show.OnClick(system, &PhotoModeSystem::UIController);
  show.object.SetActive(false);
  system.hideBackButton = show.object;

  // The flag beside each object is the state it takes in photo mode: false for the screens put
  // away, true for the photo interface added after the loop. Two hidden screens thus give three
  // entries: false, false, true. Empty references are skipped.
  for (const Ref<SceneObject>& object : hidden) {
    if (!object) continue;
    controller.photoModeObject.push_back({object, false});
    controller.photoModeCarControllerUI.push_back({object, {}});
  }
  controller.photoModeObject.push_back({screen.object, true});
  screen.object.SetActive(false);

  // The button gets two listeners: the first closes the phone, so that it does not stay open over
  // the picture, and the second enters the mode. If the phone has no such button, nothing is bound
  // and the caller has to enter the mode through the returned controller.
  if (phone.carPhotoMode) {
    const Ref<SceneObject> body = &phone.Object();
    phone.carPhotoMode->onClick.Bind([body] {
      if (body) body->SetActive(false);
    });
    phone.carPhotoMode->onClick.Bind(controller, &PhotoModeController::ChangeMode);
  }
  return controller;
}

}  // namespace zt
