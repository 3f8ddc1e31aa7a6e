/*
 * Drives photo mode through the buttons a player presses, in a small scene with a car, its driving
 * screen and the phone. The fixture loads that scene for each test and keeps references to the
 * controller, the system and the car camera's rig. The tests enter through the phone or by
 * toggling the controller, change the camera with the tools and read the rig; several then leave
 * and check that the former state is back. The room test adds its own relay and client, and the
 * last test is arithmetic alone.
 */
#include "content/photo/photo_mode.h"

#include <chrono>
#include <thread>

#include "content/cars/player_car.h"
#include "content/photo/phone.h"
#include "engine/application.h"
#include "engine/base/math.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/slider.h"
#include "game/data/database.h"
#include "game/missions/shops/earning_money_ui_manager.h"
#include "game/online/net/network_manager.h"
#include "game/ui/photo/camera_filter_system.h"
#include "game/ui/photo/phone_controller.h"
#include "game/ui/photo/photo_camera_controls.h"
#include "game/ui/photo/photo_mode.h"
#include "game/vehicle/camera_color_grading.h"
#include "game/vehicle/drone_camera_controls.h"
#include "game/vehicle/kvd_camera.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_mobile_buttons.h"
#include "platform/joystick/on_screen_joystick.h"
#include "platform/realtime/network_views.h"
#include "platform/realtime/realtime_client.h"
#include "server/relay/relay_server.h"
#include "tests/support/admission.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// A flat yard with the player's car, its driving screen, the phone and photo mode, as a city scene has them.
class PhotoModeTest : public ContentTest {
 protected:
  PhotoModeTest() {
    Scenes::Register("PhotoModeYard", [](Scene& scene) {
      SceneObject& ground = scene.Add("Ground");
      ground.SetLayer(layer::kRoad);
      // The box is 1 thick and centred at -0.5, so its top lies at height 0, just below the car's
      // starting height of 0.05.
      ground.Add<BoxCollider>(Vec3(400, 1, 400), Vec3(0, -0.5f, 0));
      // The car comes first: the driving screen and the camera looked up below are found in the
      // scene only once it has been added.
      AddPlayerCar(scene, {{0, 0.05f, 0}, {}});
      SceneObject& hud = scene.Get<KVD_MobileButtons>()->Object();
      PhoneController& phone = AddPhone(hud, AddCarRadio(scene));
      AddPhotoMode(scene, scene.Get<KVD_Camera>()->Object(), phone, {Ref<SceneObject>(hud)});
    });
    Scenes::Load("PhotoModeYard");
    RunSeconds(2);
    controller = FindComponent<PhotoModeController>(Inactive::Include);
    system = PhotoModeSystem::Instance();
    rig = FindComponent<KVD_Camera>();
  }

  /// The phone's PHOTO MODE button, as the player presses it.
  void Enter() {
    // The phone is found even while it is closed, so a test can enter without opening it first.
    FindComponent<PhoneController>(Inactive::Include)->carPhotoMode->Click();
    RunFrames();
  }
  void Press(std::string_view path) {
    Ref<SceneObject> object = FindObject(path);
    // A failed assertion ends only this helper; the calling test goes on after it.
    ASSERT_TRUE(object) << path;
    object->Require<Button>().Click();
    RunFrames();
  }

  Ref<PhotoModeController> controller;
  Ref<PhotoModeSystem> system;
  Ref<KVD_Camera> rig;
};

/// The path of a button in the photo interface's tool column.
std::string Tool(std::string_view name) {
  std::string path = "/PhotoModeCanvas/PhotoInterface/Controls/Tools/";
  path += name;
  return path;
}

TEST_F(PhotoModeTest, ThePhoneEntersAndLeavingGivesBackTheDrivingScreenAndTheCarCamera) {
  ASSERT_TRUE(controller && system && rig);
  // Taken before entering, as the values that leaving must bring back.
  const float distance = rig->TPSDistance, height = rig->TPSHeight, farthest = rig->maximumZDistanceOffset;
  const float widest = rig->TPSMaximumFOV;
  Ref<SceneObject> hud = FindObject("/DrivingCanvas");
  Ref<SceneObject> phone = &FindComponent<PhoneController>(Inactive::Include)->Object();
  phone->SetActive(true);
  // Entering with the gas held: the put-away pedals let go, so the car does not drive off on its own.
  Input::FeedKey(Key::W, true);
  RunFrames(5);
  Ref<KVD_CarControllerV3> car = PhotoModeSystem::LocalCar();
  EXPECT_GT(car->gasInput, 0);
  Enter();
  RunFrames(3);
  // W is still held here, so the zero comes from the pedals being put away and not from the key's
  // release.
  EXPECT_EQ(car->gasInput, 0);
  Input::FeedKey(Key::W, false);
  EXPECT_TRUE(controller->IsOn());
  EXPECT_FALSE(hud->ActiveSelf()) << "the driving screen is put away";
  Ref<SceneObject> photo = FindObject("/PhotoModeCanvas/PhotoInterface");
  ASSERT_TRUE(photo) << "the photo interface shows";
  EXPECT_FALSE(phone->ActiveSelf()) << "the phone closes";
  EXPECT_EQ(rig->maximumZDistanceOffset, farthest + system->tpsDistance);
  EXPECT_TRUE(rig->isPhotoModeFov) << "the zoom owns the field of view";
  // Moves the camera while photo mode is on, so that leaving has a changed distance to undo.
  system->KVDCameraChangedDistance(3);
  EXPECT_EQ(rig->TPSDistance, distance + 3);

  Press("/PhotoModeCanvas/PhotoInterface/Controls/ExitPhotoMode");
  EXPECT_FALSE(controller->IsOn());
  EXPECT_TRUE(hud->ActiveSelf());
  EXPECT_FALSE(photo->ActiveSelf());
  EXPECT_EQ(rig->TPSDistance, distance);
  EXPECT_EQ(rig->TPSHeight, height);
  EXPECT_EQ(rig->maximumZDistanceOffset, farthest);
  EXPECT_EQ(rig->TPSMaximumFOV, widest);
  EXPECT_FALSE(rig->isPhotoModeFov);
}

TEST_F(PhotoModeTest, TheTwoNarrowViewsComeBackWithANarrowerWidestAngle) {
  // 90 and 45 are replaced on entry, so leaving keeps the replacement; any other angle returns as it was.
  const std::pair<float, float> cases[] = {{90, 50}, {45, 27}, {60, 60}, {90.5f, 50}};
  for (const auto& [before, after] : cases) {
    rig->TPSMaximumFOV = before;
    // ChangeMode is a toggle: the first call enters and the second leaves, so each case starts
    // outside photo mode. The case 90.5 ends at 50 just as 90 does, so a fraction does not save an
    // angle from being replaced.
    controller->ChangeMode();
    controller->ChangeMode();
    EXPECT_EQ(rig->TPSMaximumFOV, after) << before;
  }
}

TEST_F(PhotoModeTest, LeavingFreesACameraThatWasDetachedFixedToTheCarAndFlying) {
  Enter();
  Press(Tool("DetachSlot/Detach"));
  EXPECT_FALSE(system->isConnectCar);
  // The rig is read only after 0.6 seconds, here and after leaving, to give the change of camera
  // time to finish.
  RunSeconds(0.6f);
  EXPECT_FALSE(rig->Enabled()) << "a detached camera stands where it is";
  EXPECT_TRUE(system->photoModeCameraController->Enabled()) << "and turns by dragging";
  ASSERT_TRUE(system->droneSpeedButton->ActiveInHierarchy());
  const float cruising = system->cameraMovement->speed;
  Press(Tool("DroneSpeedSlot/DroneSpeed"));
  // The button toggles: one press doubles the speed and the next brings back the cruising value.
  EXPECT_EQ(system->cameraMovement->speed, 2 * cruising);
  Press(Tool("DroneSpeedSlot/DroneSpeed"));
  EXPECT_EQ(system->cameraMovement->speed, cruising);

  // The drone flies along the stick.
  const Vec3 start = rig->Object().Position();
  // The push lands 120 units straight above the stick's centre and holds until Release, so the
  // drone has half a second to fly.
  PointerEvent push{.position = Vec2(system->joystick->Object().Position()) + Vec2(0, 120)};
  system->joystick->OnPointerDown(push);
  RunSeconds(0.5f);
  system->joystick->Release();
  EXPECT_GT(Distance(rig->Object().Position(), start), 1) << "the drone moved";

  Press(Tool("LockCamera/Lock"));
  EXPECT_TRUE(system->isCameraLock);
  EXPECT_TRUE(system->camLock->isLock);
  // Locking fixes the camera by making it a child of the car, which is why leaving has to clear
  // the parent again.
  EXPECT_EQ(rig->Object().Parent(), Ref<SceneObject>(&PhotoModeSystem::LocalCar()->Object()));
  EXPECT_TRUE(FindObject(Tool("LockCamera"))->Child(1).ActiveSelf()) << "the lock's tick";
  Press(Tool("DroneSlot/Drone"));
  EXPECT_TRUE(system->isDroneMode);

  // The camera is now detached, locked to the car and in drone mode all at once, and this single
  // call has to undo all three.
  controller->ChangeMode();
  RunSeconds(0.6f);
  EXPECT_TRUE(rig->Enabled()) << "the car camera follows the car again";
  EXPECT_FALSE(rig->Object().Parent()) << "no longer a child of the car";
  EXPECT_FALSE(system->isDroneMode);
  EXPECT_FALSE(system->camLock->isLock);
  EXPECT_TRUE(system->isConnectCar);
}

TEST_F(PhotoModeTest, AttachingAgainFreesACameraFixedToTheCar) {
  Enter();
  Press(Tool("DetachSlot/Detach"));
  Press(Tool("LockCamera/Lock"));
  ASSERT_TRUE(rig->Object().Parent());
  // The same button attaches again. The lock is still on and nobody presses it, so attaching has
  // to release it and take the camera off the car.
  Press(Tool("DetachSlot/Detach"));
  RunSeconds(0.6f);
  EXPECT_FALSE(rig->Object().Parent());
  EXPECT_FALSE(system->camLock->isLock);
  EXPECT_TRUE(rig->Enabled());
}

TEST_F(PhotoModeTest, HidingLeavesTheInterfaceTouchableButPracticallyInvisible) {
  Enter();
  ASSERT_FALSE(system->photoModeColor.empty());
  // One image stands for the whole list. Its alpha is read before hiding, because showing must
  // return to that value and not simply to 1.
  const Ref<Image> knob = system->photoModeColor.back().first->Get<Image>();
  const float shown = knob->color.a;
  Press(Tool("HideSlot/Hide"));
  EXPECT_FLOAT_EQ(knob->color.a, 0.001f);
  // The canvas groups go fully to 0, while the image above keeps a trace of alpha and its object
  // stays active.
  EXPECT_EQ(system->canvasGroupList[0]->alpha, 0);
  EXPECT_TRUE(knob->Object().ActiveInHierarchy());
  EXPECT_TRUE(system->hideBackButton->ActiveSelf());
  Press("/PhotoModeCanvas/PhotoInterface/ShowInterface");
  EXPECT_FLOAT_EQ(knob->color.a, shown);
  EXPECT_EQ(system->canvasGroupList[0]->alpha, 1);
  EXPECT_FALSE(system->hideBackButton->ActiveSelf());
}

TEST_F(PhotoModeTest, TheZoomKnobZoomsWhileHeldAndSpringsBackWithinItsLimits) {
  Enter();
  PhotoModeCameraSliderController& zoom = *system->photoModeCameraSliderController;
  Camera& camera = *rig->cam;
  camera.fieldOfView = 50;
  // 500 above the knob's rest is further than its travel, so the knob has to stop at maxPosY while
  // the finger is beyond it.
  PointerEvent event{.position = Vec2(zoom.Object().Position()) + Vec2(0, 500)};
  zoom.OnBeginDrag(event);
  zoom.OnDrag(event);
  EXPECT_EQ(zoom.currentState, 1) << "held above its rest: zoom in";
  EXPECT_NEAR(RectOf(zoom.Object()).AnchoredPosition().y, zoom.maxPosY, 0.01f) << "the knob stops at its travel";
  RunSeconds(0.5f);
  EXPECT_LT(camera.fieldOfView, 50);
  // The knob is still held. Ten seconds are enough to run from 50 down into minFov, where the zoom
  // must stop and not overshoot.
  RunSeconds(10);
  EXPECT_FLOAT_EQ(camera.fieldOfView, zoom.minFov);
  zoom.OnEndDrag(event);
  EXPECT_EQ(zoom.Object().LocalPosition(), Vec3{});
  const float released = camera.fieldOfView;
  RunSeconds(0.5f);
  EXPECT_EQ(camera.fieldOfView, released) << "released, the zoom stops at once";
}

TEST_F(PhotoModeTest, TheFilterPanelGradesTheCarCamera) {
  CameraFilterSystem::Instance()->currMap = "BigCityMeshCombine";  // The yard stands in for the city.
  Enter();
  Press(Tool("FiltersSlot/Filters"));
  Ref<CameraColorGrading> grading = rig->cam->Object().Get<CameraColorGrading>();
  ASSERT_TRUE(grading);
  EXPECT_FALSE(grading->Enabled()) << "no filter at first";
  // One step leads from the empty choice to the first real filter, and that is what switches the
  // grading on.
  Press("/PhotoModeCanvas/PhotoInterface/Controls/FilterPanel/Filter/Stepper/Next");
  EXPECT_TRUE(grading->Enabled()) << "the first choice comes at full strength";
}

TEST_F(PhotoModeTest, ADroneTurnGoesOnFromWhereTheCameraPoints) {
  Enter();
  Press(Tool("DetachSlot/Detach"));
  Press(Tool("DroneSlot/Drone"));
  // Set directly on the camera's object, so the turn has to start from this pose and not from an
  // angle remembered earlier.
  rig->Object().SetRotation(Euler(10, 90, 0));
  CameraRotation& turning = *system->cameraRotation;
  // The pointer is already at the place of the press, so the press itself brings no movement to
  // turn by.
  Input::FeedPointerMove({400, 300});
  PointerEvent press{.position = {400, 300}};
  turning.OnPointerDown(press);
  RunFrames(2);
  EXPECT_NEAR(rig->Object().EulerAngles().y, 90, 0.1f) << "a touch alone does not turn the camera";
  EXPECT_NEAR(rig->Object().EulerAngles().x, 10, 0.1f);
  // A quarter of the width to the right adds 45 degrees to the heading of 90, which makes 135; the
  // full width would be 180.
  Input::FeedPointerMove({400 + Screen::Width() / 4.0f, 300});
  RunFrames(2);
  EXPECT_NEAR(rig->Object().EulerAngles().y, 135, 0.1f) << "a quarter of the screen turns it by 45 degrees";
  turning.OnPointerUp(press);
}

TEST_F(PhotoModeTest, TheArrowsStepThroughTheAxesAndEachSliderTurnsTheCameraItsOwnWay) {
  Enter();
  const std::string axes = "/PhotoModeCanvas/PhotoInterface/Controls/Rotation/";
  struct Case {
    const char* slider;
    Quat quarter;  ///< The camera's rotation at a quarter of the slider.
    // True where the rotation is read relative to the camera's parent, false where it is read in
    // the world.
    bool local;
  };
  // Listed in the order in which NextAxis reaches them, since the loop below presses it once per
  // case.
  const Case cases[] = {
      {"RollSlider", Euler(0, 0, 90), true},      {"PitchSlider", Euler(90, 0, 0), false},
      {"HeadingSlider", Euler(0, 90, 90), false}, {"BankSlider", Euler(0, 0, 90), false},
      {"TurnOverSlider", Euler(0, 0, 90), false},
  };
  SceneObject& camera = rig->cam->Object();
  Ref<SceneObject> pages = FindObject(axes + "Axes");
  ASSERT_TRUE(pages);
  auto shown = [&](const char* slider) { return pages->Find(slider)->ActiveSelf(); };
  for (const Case& c : cases) {
    Ref<SceneObject> slider = pages->Find(c.slider);
    ASSERT_TRUE(slider) << c.slider;
    EXPECT_TRUE(slider->ActiveSelf()) << c.slider << " shows once the arrows reach it";
    for (const Case& other : cases) {
      if (&other != &c) {
        EXPECT_FALSE(shown(other.slider)) << other.slider;
      }
    }
    slider->GetInChildren<Slider>()->SetValue(0.25f);
    const Quat turned = c.local ? camera.LocalRotation() : camera.Rotation();
    // A quaternion and its negative are the same rotation, hence the absolute value. Equal
    // rotations give 1, and 0.9999 allows a difference of about 1.6 degrees.
    EXPECT_GT(std::abs(glm::dot(turned, c.quarter)), 0.9999f) << c.slider;
    Press(axes + "NextAxis");
  }
  EXPECT_TRUE(shown("RollSlider")) << "past the last axis comes the first";
  // The five presses in the loop have come round to the first axis, so one step back must wrap to
  // the last.
  Press(axes + "PreviousAxis");
  EXPECT_TRUE(shown("TurnOverSlider"));
}

/// Photo mode in a one-player room of the online city: the local car is the room's own networked car, not the
/// scene's, and the city's income panel gives way to the photo interface.
TEST_F(PhotoModeTest, InAOnePlayerRoomItFramesTheRoomsOwnCarAndPutsTheIncomePanelAway) {
  // Locals are destroyed in reverse order: the session goes before the client it was built on, and
  // the client before the relay it talks to.
  server::RelayServer relay(TestRelaySettings());
  realtime::RealtimeClient client(realtime::RealtimeClient::Settings{.port = relay.Port()});
  realtime::NetworkSession session(client);
  // Game and relay share this thread, so the relay answers only when it is polled here. The limit
  // of five seconds is real time, not game time, and the condition is asked once more at the end,
  // so one met in the last round still counts.
  auto pump = [&](const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < end) {
      RunFrames();
      relay.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  };
  client.Connect("v0.0.5", "eu", TicketFor("solo"));
  ASSERT_TRUE(pump([&] { return client.IsConnected(); }));
  RunFrames(3);
  ASSERT_TRUE(client.CreateRoom("city", {}));
  ASSERT_TRUE(pump([&] { return client.InRoom(); }));

  // Registered before Instantiate asks for it by this name. The view makes the car a networked
  // object, and its controller stays disabled.
  Resources::RegisterTemplate("Cars/RoomCar", [](SceneObject& root) {
    root.Add<realtime::NetworkView>();
    root.Add<KVD_CarControllerV3>().SetEnabled(false);
  });
  SceneObject* roomCar = session.Instantiate("Cars/RoomCar", Vec3(20, 0.05f, 0), Quat());
  ASSERT_TRUE(roomCar);
  ASSERT_TRUE(roomCar->Require<realtime::NetworkView>().IsMine());
  SceneObject& city = SceneObject::Create("OnlineCity");
  // The yard's own car is still in the scene. Naming the room's car as the local one is what must
  // make photo mode choose it.
  city.Add<NetworkManager>().SetLocalCar(roomCar);
  SceneObject& income = city.AddChild("TotalEarningMoney");
  city.Add<EarningMoneyUIManager>().totalEarningMoneyPanel = income;

  Enter();
  EXPECT_FALSE(income.ActiveSelf()) << "the income panel goes while photo mode frames the view";
  EXPECT_EQ(system->kvdcar, roomCar->Get<KVD_CarControllerV3>());
  Press(Tool("DetachSlot/Detach"));
  Press(Tool("LockCamera/Lock"));
  EXPECT_EQ(rig->Object().Parent(), Ref<SceneObject>(roomCar)) << "fixed to the room's car";

  // Shown again by hand, so that finding it hidden below proves that leaving refreshed it and not
  // that it stayed hidden from entering.
  income.SetActive(true);
  controller->ChangeMode();
  RunSeconds(0.6f);
  EXPECT_FALSE(rig->Object().Parent());
  EXPECT_FALSE(income.ActiveSelf()) << "refreshed on leaving: no shop counts yet";
  client.LeaveRoom();
}

TEST(PhotoModeCameraLockTest, KeptLengthsAreShortenedAndRoundedUpToHundredths) {
  // The measured distance is kept 2.57 % shorter, the height a hair longer, each rounded to thousandths first.
  const std::pair<double, double> distances[] = {{10.0, 9.75}, {4.0, 3.9}};
  // 10 less 2.57 % is 9.7426, to thousandths 9.743, and up to 9.75. Likewise 4 gives 3.8970, then
  // 3.897, then 3.9.
  for (const auto& [measured, kept] : distances) {
    EXPECT_DOUBLE_EQ(PhotoModeCameraLock::KeptLength(measured + measured * -2.5738807 / 100), kept) << measured;
  }
  const std::pair<double, double> heights[] = {{10.0, 10.01}, {2.0, 2.0}};
  // 10 becomes 10.00105, then 10.001, and up to 10.01. 2 becomes 2.0002, which the thousandths
  // bring back to 2.000, so it stays 2; without that first rounding it would go up to 2.01.
  for (const auto& [measured, kept] : heights) {
    EXPECT_DOUBLE_EQ(PhotoModeCameraLock::KeptLength(measured + measured * 0.010457517 / 100), kept) << measured;
  }
}

}  // namespace
}  // namespace zt
