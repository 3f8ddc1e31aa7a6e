#include "content/cars/car_parts.h"
#include "content/developer/developer_tools.h"
#include "engine/audio/audio_source.h"
#include "engine/base/math.h"
#include "engine/base/ordered_map.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/projector.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/scene/template.h"
#include "engine/widgets/button.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "game/core/cheat_system.h"
#include "game/core/game_event.h"
#include "game/customization/car_property.h"
#include "game/data/database.h"
#include "game/data/orvane_prefs.h"
#include "game/levels/level_loader.h"
#include "game/vehicle/billboards.h"
#include "game/vehicle/car_body_controller.h"
#include "game/vehicle/developer_car_tools.h"
#include "game/vehicle/kvd_camera.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_car_spawner.h"
#include "game/vehicle/kvd_res_camera.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/vehicle/kvd_ui_drag.h"
#include "game/vehicle/virtual_joystick.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class DrivingCameraTest : public ContentTest {
 protected:
  KVD_CarControllerV3& Start() {
    return StartTestStreet();
  }
};

// Physics steps at 50 a second and frames come at 60: the car is drawn between steps, so that where it shows in the
// camera's view moves evenly instead of jumping every few frames.
TEST_F(DrivingCameraTest, TheChaseCameraFollowsWithoutJudder) {
  KVD_CarControllerV3& car = Start();
  Input::FeedKey(Key::W, true);
  RunSeconds(5);
  Ref<Camera> camera = FindComponent<Camera>();
  ASSERT_TRUE(camera);
  // At a steady speed the camera moves about as far in every frame; judder is an uneven stride.
  float worst = 0;
  Vec3 last = camera->Object().Position();
  Vec3 stride{};
  for (int i = 0; i < 120; ++i) {
    RunFrames();
    const Vec3 now = camera->Object().Position();
    if (i > 0) worst = std::max(worst, Distance(now - last, stride));
    stride = now - last;
    last = now;
  }
  Input::FeedKey(Key::W, false);
  EXPECT_GT(car.speed, 50);
  EXPECT_LT(worst, 0.03f) << "the camera jumps";
  EXPECT_GT(camera->Object().InverseTransformPoint(car.Object().Position()).z, 3) << "the camera looks at the car";
}

TEST_F(DrivingCameraTest, TheCameraButtonCyclesTheViewsAndKeepsTheChoice) {
  Start();
  Ref<KVD_Camera> rig = FindComponent<KVD_Camera>();
  const int first = rig->cameraSwitchCount;
  std::set<KVD_Camera::CameraMode> seen;
  for (int i = 0; i < 6; ++i) {
    Input::FeedKey(Key::C, true);
    RunFrames();
    Input::FeedKey(Key::C, false);
    RunFrames();
    seen.insert(rig->cameraMode);
  }
  EXPECT_EQ(rig->cameraSwitchCount, first) << "six presses come round again";
  EXPECT_GE(seen.size(), 4u) << "chase, hood, wheel, front and fixed views";
  EXPECT_FALSE(seen.contains(KVD_Camera::CameraMode::TOP));
}

TEST_F(DrivingCameraTest, TheRoadsideCameraMovesAheadWhenTheCarIsFarAndWidensAsItComesNear) {
  KVD_CarControllerV3& car = Start();
  Ref<KVD_Camera> rig = FindComponent<KVD_Camera>();
  Ref<KVD_FixedCamera> fixed = KVD_FixedCamera::Instance();
  ASSERT_TRUE(fixed);
  rig->ChangeCamera(KVD_Camera::CameraMode::FIXED);
  const Vec3 carAt = car.Object().Position();
  struct Case {
    Vec3 offset;  ///< From the car, with a clear view of it.
    bool moves;
  };
  const Case cases[] = {{{0, 1.5f, 80}, true}, {{0, 1.5f, 4}, false}};
  for (const Case& c : cases) {
    fixed->Object().SetPosition(carAt + c.offset);
    fixed->distance = Length(c.offset);
    RunFrames(4);
    const float now = Distance(fixed->Object().Position(), carAt);
    if (c.moves) {
      EXPECT_LT(now, fixed->maxDistance) << "moved ahead of the car";
    } else {
      EXPECT_NEAR(now, Length(c.offset), 0.2f) << "stays while it sees the car";
      const float share = now * 1.5f / fixed->maxDistance;
      EXPECT_NEAR(rig->TargetFieldOfView, Lerp(70.0f, fixed->minimumFOV, share), 0.5f) << "close, it widens to 70";
    }
  }
}

// Wherever it moves to, to either side, the roadside lens stands above the road: the car's origin lies on the road.
TEST_F(DrivingCameraTest, TheRoadsideCameraMovesToAPlaceAboveTheRoad) {
  KVD_CarControllerV3& car = Start();
  Ref<KVD_FixedCamera> fixed = KVD_FixedCamera::Instance();
  ASSERT_TRUE(fixed);
  for (float angle : {-15.0f, -4.0f, 0.0f, 4.0f, 15.0f}) {
    fixed->Relocate(angle);
    EXPECT_GT(fixed->Object().Position().y - car.Object().Position().y, 0.8f) << angle << " degrees off the heading";
  }
}

// Once the finger lets go, the view stays turned for a moment and then swings back behind the car: a view left turned
// stayed so for minutes, also while the car drove on.
TEST_F(DrivingCameraTest, ADragOnTheOpenScreenTurnsTheChaseCameraAroundTheCarUntilTheFingerLetsGo) {
  KVD_CarControllerV3& car = Start();
  Ref<KVD_Camera> rig = FindComponent<KVD_Camera>();
  Ref<KVD_UIDrag> pad = FindComponent<KVD_UIDrag>();
  ASSERT_TRUE(pad) << "the driving screen has a drag pad";
  rig->ChangeCamera(KVD_Camera::CameraMode::TPS);
  PointerEvent drag{.delta = {50, 0}};
  pad->OnDrag(drag);
  EXPECT_TRUE(pad->isPressing);
  EXPECT_FLOAT_EQ(rig->OrbitX, rig->orbitXSpeed * 50 * 0.02f);
  RunSeconds(2);
  const Vec3 toCamera = rig->Object().Position() - rig->playerCar->Object().Position();
  const float side = Dot(Normalized(Vec3(toCamera.x, 0, toCamera.z)), rig->playerCar->Object().Right());
  EXPECT_LT(side, -0.1f) << "swung round to the car's left";
  pad->OnEndDrag(drag);
  EXPECT_FALSE(pad->isPressing);
  RunSeconds(KVD_Camera::kOrbitHoldSeconds / 2);
  EXPECT_FLOAT_EQ(rig->OrbitX, rig->orbitXSpeed * 50 * 0.02f) << "still turned just after the drag";
  Input::FeedKey(Key::W, true);
  RunSeconds(4);
  Input::FeedKey(Key::W, false);
  EXPECT_GT(car.speed, 20);
  EXPECT_EQ(rig->OrbitX, 0);
  const Vec3 behind = rig->Object().Position() - car.Object().Position();
  EXPECT_LT(Dot(Normalized(Vec3(behind.x, 0, behind.z)), car.Object().Forward()), -0.95f) << "back behind the car";
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

// From the in-car view the engine is heard through the cabin, muffled; from every other view from outside. The switch
// follows the view however it changed, and the cabin keeps time with the revs.
TEST_F(DrivingCameraTest, TheEngineNoteMovesIntoTheCabinWithTheInCarView) {
  KVD_CarControllerV3& car = Start();
  Ref<KVD_Camera> rig = FindComponent<KVD_Camera>();
  Ref<KVD_RES_camera> res = car.Get<KVD_RES_camera>();
  ASSERT_TRUE(res && res->state);
  AudioSource& outside =
      res->exteriorSounds->Find("All Audio Sources/Engine Sound High AudioSource")->Require<AudioSource>();
  const auto cabin = [&] { return res->interiorSounds->Find("Cabin Engine AudioSource")->Get<AudioSource>(); };
  const struct {
    KVD_Camera::CameraMode mode;
    bool inside;
  } views[] = {{KVD_Camera::CameraMode::TPS, false},
               {KVD_Camera::CameraMode::FPS, true},
               {KVD_Camera::CameraMode::FRONT, false},
               {KVD_Camera::CameraMode::FPS, true}};
  for (const auto& view : views) {
    rig->ChangeCamera(view.mode);
    Input::FeedKey(Key::W, true);
    RunSeconds(1);
    EXPECT_EQ(res->exteriorSounds->ActiveSelf(), !view.inside);
    EXPECT_EQ(res->interiorSounds->ActiveSelf(), view.inside);
    EXPECT_EQ(outside.IsPlaying(), !view.inside);
    if (view.inside) {
      ASSERT_TRUE(cabin());
      EXPECT_TRUE(cabin()->IsPlaying());
      EXPECT_GT(cabin()->Volume(), 0.3f) << "the throttle is heard in the cabin";
      EXPECT_LT(cabin()->lowPassHz, outside.lowPassHz) << "muffled by the body";
      EXPECT_NEAR(cabin()->pitch, outside.pitch * 0.94f, 0.05f);
    }
  }
  Input::FeedKey(Key::W, false);
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

// Each view tells the rest of the game, through the shared events, whether the driver's head shows and which
// graphics quality it wants: the in-car view hides the head and asks for the high quality.
TEST_F(DrivingCameraTest, TheViewsTellTheGameOfTheHeadAndTheQuality) {
  Start();
  Ref<KVD_Camera> rig = FindComponent<KVD_Camera>();
  std::map<std::string, int> told;
  for (const char* path : {KVD_Camera::kHighQualityEvent, KVD_Camera::kLowQualityEvent, KVD_Camera::kHideHeadEvent,
                           KVD_Camera::kShowHeadEvent}) {
    SceneObject& object = SceneObject::Create(path);
    object.SetActive(false);
    GameEventListener& listener = object.Add<GameEventListener>();
    listener.Event = Resources::Load<GameEvent>(path);
    listener.Response.Bind([&told, path] { ++told[path]; });
    object.SetActive(true);
  }
  const struct {
    int step;  ///< In the camera button's cycle, before the press.
    const char* head;
    const char* quality;
  } presses[] = {{5, KVD_Camera::kShowHeadEvent, KVD_Camera::kLowQualityEvent},
                 {1, KVD_Camera::kHideHeadEvent, KVD_Camera::kHighQualityEvent},
                 {3, KVD_Camera::kShowHeadEvent, KVD_Camera::kLowQualityEvent}};
  for (const auto& press : presses) {
    told.clear();
    rig->cameraSwitchCount = press.step;
    rig->ChangeCamera();
    EXPECT_EQ(told[press.head], 1) << press.step;
    EXPECT_EQ(told[press.quality], 1) << press.step;
    EXPECT_EQ(told.size(), 2u) << "no other event at step " << press.step;
  }
}

// A car that queues behind the player stands where the chase view has its lens, or one that a crash threw before the
// lens fills the near view: it is not drawn while there, and shows again, as it was, once the lens has left it.
TEST_F(DrivingCameraTest, ACarAtTheChaseLensIsNotDrawnUntilTheLensLeavesIt) {
  Start();
  Ref<Camera> camera = FindComponent<Camera>();
  ASSERT_TRUE(camera);
  SceneObject& behind = SceneObject::Create("Queued car");
  behind.Add<Rigidbody>(1200, true);
  behind.Add<BoxCollider>(Vec3(1.8f, 1.4f, 4.4f));
  behind.SetLayerOfTree(layer::kTrafficCars);
  MeshRenderer& body = behind.Add<MeshRenderer>(Mesh::Cube(), Material::Lit());
  MeshRenderer& brakeLights = behind.AddChild("Brake lights").Add<MeshRenderer>(Mesh::Cube(), Material::Lit());
  brakeLights.SetEnabled(false);
  behind.SetPosition(camera->Object().Position());
  RunFrames(3);
  EXPECT_FALSE(body.Enabled());
  EXPECT_FALSE(brakeLights.Enabled());
  behind.SetPosition(camera->Object().Position() + Vec3(30, 0, 30));
  RunFrames(3);
  EXPECT_TRUE(body.Enabled());
  EXPECT_FALSE(brakeLights.Enabled()) << "what the car had switched off stays off";
  // One that a crash threw just before the lens would fill the picture with its bonnet.
  const SceneObject& lens = camera->Object();
  behind.SetPose(lens.Position() + lens.Forward() * 2.5f, lens.Rotation());
  RunFrames(3);
  EXPECT_FALSE(body.Enabled()) << "a car filling the near view";
  behind.SetPosition(lens.Position() + Vec3(30, 0, 30));
  RunFrames(3);
  EXPECT_TRUE(body.Enabled());
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

// The cheat panel's camera debug hands the view to a free camera where the driving camera was, and back.
TEST_F(DrivingCameraTest, CameraDebugFliesAFreeCameraInPlaceOfTheDrivingOne) {
  Start();
  CheatSystem& cheats = SceneObject::Create("Cheats").Add<CheatSystem>();
  RunSeconds(1.1f);  // The camera finds a panel that came after it within a second.
  Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
  ASSERT_TRUE(registry && registry->mainCamera);
  Ref<Camera> driving = registry->mainCamera;
  Ref<SceneObject> holder = FindObject("DebugCameras");
  ASSERT_TRUE(holder);
  Ref<SceneObject> fly = holder->Find("FreeCamera");
  ASSERT_TRUE(fly);
  EXPECT_FALSE(fly->ActiveInHierarchy());

  const Vec3 seen = driving->Object().Position();
  cheats.CameraDebug();
  RunFrames(2);
  EXPECT_TRUE(fly->ActiveInHierarchy());
  EXPECT_FALSE(driving->Enabled()) << "one camera draws the world, not two";
  EXPECT_LT(Distance(fly->Position(), seen), 1);
  const Vec3 ahead = fly->Forward();
  Input::FeedKey(Key::W, true);
  RunFrames(30);
  Input::FeedKey(Key::W, false);
  EXPECT_NEAR(Dot(fly->Position() - seen, ahead), 3, 0.5f) << "W flies it forward a tenth of a metre a frame";

  // The on-screen stick, pushed right by a finger through the screen's own events, slides it along x; let go, it
  // stops and its knob comes back.
  Ref<VirtualJoystick> stick = fly->GetInChildren<VirtualJoystick>();
  ASSERT_TRUE(stick && stick->Object().ActiveInHierarchy());
  const Rect area = RectOf(stick->Object()).ScreenRect();
  Input::FeedFingerDown(0, area.Center());
  RunFrames();
  Input::FeedFingerMove(0, area.Center() + Vec2(area.width / 2, 0));
  RunFrames();
  const Vec3 pushed = fly->Position();
  RunFrames(10);
  EXPECT_GT(fly->Position().x - pushed.x, 5) << "a metre a frame at full tilt";
  EXPECT_NEAR(fly->Position().z, pushed.z, 1e-3f);
  Input::FeedFingerUp(0, area.Center() + Vec2(area.width / 2, 0));
  RunFrames(2);
  const Vec3 released = fly->Position();
  RunFrames(5);
  EXPECT_EQ(fly->Position(), released);
  EXPECT_EQ(RectOf(*stick->knob).AnchoredPosition(), Vec2{});

  cheats.CameraDebug();
  RunFrames(2);
  EXPECT_FALSE(fly->ActiveInHierarchy());
  EXPECT_TRUE(driving->Enabled());
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

TEST_F(DrivingCameraTest, ACockpitOnlyLevelLocksTheViewAndSaysSoOnTheFirstVisitOnly) {
  OrvanePrefs::SetString(LevelLoader::loadingLevel, "co1");
  Database::Instance().SetCurrentCamera(1);
  Start();
  Ref<KVD_Camera> rig = FindComponent<KVD_Camera>();
  ASSERT_TRUE(rig && rig->HardcorePopup && rig->CameraChangeButonu);
  EXPECT_EQ(rig->cameraMode, KVD_Camera::CameraMode::FPS);
  EXPECT_FALSE(rig->CameraChangeButonu->ActiveSelf());
  EXPECT_TRUE(rig->HardcorePopup->ActiveSelf());
  EXPECT_EQ(Database::Instance().CurrentCamera(), 1) << "the player's own choice stays for other levels";

  Start();
  rig = FindComponent<KVD_Camera>();
  EXPECT_EQ(rig->cameraMode, KVD_Camera::CameraMode::FPS);
  EXPECT_FALSE(rig->HardcorePopup->ActiveSelf()) << "said once";

  OrvanePrefs::SetString(LevelLoader::loadingLevel, "st1");
  Start();
  rig = FindComponent<KVD_Camera>();
  EXPECT_EQ(rig->cameraMode, KVD_Camera::CameraMode::TPS);
  EXPECT_TRUE(rig->CameraChangeButonu->ActiveSelf());
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

// The top view stands outside the button's cycle: a scene allows it, and then it looks down at the car from its
// angle, leads the car more the faster it goes, and gives way to the view chosen before.
TEST_F(DrivingCameraTest, TheTopViewLooksDownAtTheCarAndLeadsItWithSpeed) {
  struct Case {
    bool ortho;
  };
  for (const Case c : {Case{true}, Case{false}}) {
    KVD_CarControllerV3& car = Start();
    Ref<KVD_Camera> rig = FindComponent<KVD_Camera>();
    ASSERT_TRUE(rig && rig->cam && rig->pivot);
    const KVD_Camera::CameraMode chosen = rig->cameraMode;
    const int step = rig->cameraSwitchCount;
    rig->useTopCameraMode = false;
    rig->ToggleTopCamera();
    EXPECT_EQ(rig->cameraMode, chosen) << "a scene without the top view keeps its view";

    rig->useTopCameraMode = true;
    rig->useOrthoForTopCamera = c.ortho;
    rig->ToggleTopCamera();
    RunFrames(3);
    ASSERT_EQ(rig->cameraMode, KVD_Camera::CameraMode::TOP);
    EXPECT_EQ(rig->cam->orthographic, c.ortho);
    EXPECT_LT(Distance(EulerAngles(rig->Object().Rotation()), rig->topCameraAngle), 0.1f);
    EXPECT_NEAR(Distance(rig->cam->Object().Position(), rig->Object().Position()), rig->topCameraDistance, 0.5f);
    const Vec3 seen = rig->cam->Object().InverseTransformPoint(car.Object().Position());
    EXPECT_NEAR(seen.z, rig->topCameraDistance, 1) << "the lens looks at the car";
    EXPECT_LT(std::abs(seen.x) + std::abs(seen.y), 1);
    EXPECT_NEAR(c.ortho ? rig->cam->orthographicSize : rig->TargetFieldOfView, rig->minimumOrtSize, 0.5f);

    Input::FeedKey(Key::W, true);
    RunSeconds(6);
    const float ahead = Dot(rig->Object().Position() - car.Object().Position(), car.Object().Forward());
    Input::FeedKey(Key::W, false);
    EXPECT_GT(car.speed, 50);
    EXPECT_GT(ahead, 3) << "the view leads a fast car";
    EXPECT_GT(c.ortho ? rig->cam->orthographicSize : rig->cam->fieldOfView, rig->minimumOrtSize + 3)
        << "and shows more around it";

    rig->ToggleTopCamera();
    RunFrames(2);
    EXPECT_EQ(rig->cameraMode, chosen);
    EXPECT_EQ(rig->cameraSwitchCount, step) << "the choice stays where it was";
    EXPECT_FALSE(rig->cam->orthographic);
    EXPECT_LT(Length(rig->pivot->LocalPosition()), 0.01f);
  }
}

// The developer panel's car tools: the top view, the lens placed out in front and back, and the lamps' choices.
TEST_F(DrivingCameraTest, TheCarToolsSwitchTheTopViewPlaceTheLensAndStoreTheLampChoices) {
  Start();
  AddDeveloperTools(Scenes::Active());
  RunFrames(2);
  Ref<SceneObject> developer = FindObject("DeveloperTools");
  ASSERT_TRUE(developer);
  Ref<SceneObject> tools = developer->Find("CarTools");
  ASSERT_TRUE(tools);
  const auto press = [&](std::string_view path) {
    Ref<SceneObject> button = tools->Find(path);
    ASSERT_TRUE(button && button->Get<Button>()) << path;
    button->Get<Button>()->Click();
    RunFrames();
  };
  const auto said = [&] { return tools->Find("Result")->Get<Text>()->text; };
  tools->SetActive(true);
  RunFrames();
  for (const auto& [row, number] : {std::pair{"View", "1"}, {"Pivot", "2"}, {"Lamps", "3"}}) {
    EXPECT_EQ(tools->Find(std::string(row) + "/Number")->Get<Text>()->text, number);
  }

  Ref<KVD_Camera> rig = FindComponent<KVD_Camera>();
  press("View/TOP VIEW");
  EXPECT_EQ(rig->cameraMode, KVD_Camera::CameraMode::TOP);
  EXPECT_EQ(said(), "top view");
  press("View/TOP VIEW");
  EXPECT_NE(rig->cameraMode, KVD_Camera::CameraMode::TOP);

  ASSERT_TRUE(rig->pivotC);
  press("Pivot/LENS IN FRONT");
  EXPECT_LT(Distance(rig->pivotC->LocalPosition(), Vec3(0, 0.8f, 8.3f)), 0.01f);
  press("Pivot/LENS BACK");
  EXPECT_LT(Length(rig->pivotC->LocalPosition()), 0.01f);

  OrvanePrefs::SetInt("LightState", 0);
  press("Lamps/LAMP CHOICE");
  EXPECT_EQ(said(), "lamps not wanted");
  Prefs::DeleteKey("LightState");
  press("Lamps/LAMP CHOICE");
  EXPECT_EQ(said(), "lamps wanted") << "wanted until chosen otherwise";
  tools->Find("Lamps/Slider")->Get<Slider>()->SetValue(123.7f);
  EXPECT_EQ(OrvanePrefs::GetInt("LightDistance", 0), 123) << "whole metres";
  EXPECT_EQ(tools->Find("Lamps/Metres")->Get<Text>()->text, "123 m");
  // Opened again, it shows what is stored.
  OrvanePrefs::SetInt("LightDistance", 80);
  tools->SetActive(false);
  tools->SetActive(true);
  EXPECT_EQ(tools->Find("Lamps/Metres")->Get<Text>()->text, "80 m");
  EXPECT_EQ(tools->Find("Lamps/Slider")->Get<Slider>()->Value(), 80);
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

// The front view is a low lens at the nose that looks ahead down the road; reversing turns it round to the tail, and
// the roadside view after it in the cycle looks from where it stands.
TEST_F(DrivingCameraTest, TheFrontViewLooksAheadFromJustBeforeTheBumper) {
  KVD_CarControllerV3& car = Start();
  Ref<KVD_Camera> rig = FindComponent<KVD_Camera>();
  rig->cameraSwitchCount = 3;
  rig->ChangeCamera();
  ASSERT_EQ(rig->cameraMode, KVD_Camera::CameraMode::FRONT);
  // How far the body reaches ahead of the car's middle: the farthest corner of its drawn parts.
  float nose = 0;
  for (const Ref<Renderer>& part : car.Object().Find("Chassis")->GetAllInChildren<Renderer>()) {
    const Bounds box = part->WorldBounds();
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 p(corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                   corner & 4 ? box.max.z : box.min.z);
      nose = std::max(nose, car.Object().InverseTransformPoint(p).z);
    }
  }
  const auto lens = [&] { return car.Object().InverseTransformPoint(rig->cam->Object().Position()); };
  RunSeconds(2);
  EXPECT_GT(lens().z, nose) << "ahead of the bumper, with nothing of the car in view";
  EXPECT_LT(lens().z, nose + 1.5f);
  EXPECT_GT(lens().y, 0.15f);
  EXPECT_LT(lens().y, 1.2f);
  EXPECT_GT(Dot(rig->cam->Object().Forward(), car.Object().Forward()), 0.95f) << "looking down the road";

  Input::FeedKey(Key::S, true);
  RunSeconds(3);
  Input::FeedKey(Key::S, false);
  ASSERT_EQ(car.direction, -1);
  EXPECT_LT(lens().z, -nose) << "at the tail while reversing";
  EXPECT_LT(Dot(rig->cam->Object().Forward(), car.Object().Forward()), -0.9f);

  rig->ChangeCamera();
  ASSERT_EQ(rig->cameraMode, KVD_Camera::CameraMode::FIXED);
  EXPECT_LT(Length(rig->pivotC->LocalPosition()), 0.01f) << "the roadside lens stands at its camera";
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

// The in-car view leaves the car's stickers out and still draws everything that shows from the driver's seat, the
// shell over the cockpit too; the chase and front views bring the stickers back. A parked car keeps its body in
// that view.
TEST_F(DrivingCameraTest, TheInCarViewLeavesOutTheStickersButNotTheCar) {
  Decal sticker;
  sticker.decalName = "Goriller/29";
  sticker.decalPos = {0, 1, 0};
  sticker.decalSize = 0.4f;
  CarProperty record;
  record.carCurrentSticker = std::vector<Decal>{sticker};
  Database::Instance().SetCarCustomizationInfos({{Database::Instance().CurrentCar(), record}});
  KVD_CarControllerV3& car = Start();
  Ref<KVD_Camera> rig = FindComponent<KVD_Camera>();
  ASSERT_TRUE(rig && rig->cam);
  std::vector<Ref<Projector>> stickers;
  for (const Ref<Projector>& projector : car.Object().GetAllInChildren<Projector>()) {
    if (projector->Object().Layer() == layer::kDecal) stickers.push_back(projector);
  }
  ASSERT_EQ(stickers.size(), 1u) << "the sticker's projector is on the decal layer";
  const auto drawn = [&](const SceneObject& object) { return (rig->cam->cullingMask & MaskOf(object.Layer())) != 0; };
  Ref<SceneObject> cockpit = car.Get<CarBodyController>()->m_CarBodyInterior;
  const struct {
    int step;  ///< In the camera button's cycle, before the press.
    KVD_Camera::CameraMode view;
    bool stickers;
  } presses[] = {{5, KVD_Camera::CameraMode::TPS, true},
                 {1, KVD_Camera::CameraMode::FPS, false},
                 {3, KVD_Camera::CameraMode::FRONT, true},
                 {1, KVD_Camera::CameraMode::FPS, false},
                 {0, KVD_Camera::CameraMode::TPS, true}};
  for (const auto& press : presses) {
    rig->cameraSwitchCount = press.step;
    rig->ChangeCamera();
    RunFrames(2);
    ASSERT_EQ(rig->cameraMode, press.view) << press.step;
    EXPECT_EQ(drawn(stickers[0]->Object()), press.stickers) << press.step;
    if (press.view != KVD_Camera::CameraMode::FPS) continue;
    ASSERT_TRUE(cockpit->ActiveInHierarchy());
    for (const Ref<Renderer>& part : cockpit->GetAllInChildren<Renderer>()) {
      EXPECT_TRUE(drawn(part->Object())) << part->Object().Path();
    }
  }

  // Copied, as the levels park them, and made, as they start the rivals.
  const Asset<Template> golf = Resources::Load<Template>("Cars/golf");
  for (SceneObject* other : {&golf->Prototype().Copy(), &golf->Instantiate(Vec3(4, 0.05f, -560), Quat{})}) {
    cars::KeepOffDecalLayer(*other);
    RunFrames(2);
    for (const Ref<Renderer>& part : other->GetAllInChildren<Renderer>(Inactive::Include)) {
      EXPECT_NE(part->Object().Layer(), layer::kDecal) << part->Object().Path();
    }
  }
}

// Each reset of the in-car view switches the interpolation of a body on the eye's mount off for one physics step
// and back on; a mount without a body of its own leaves the car's body alone.
TEST_F(DrivingCameraTest, ResettingTheInCarViewSettlesABodyOnTheEyeMountForOneStep) {
  frameSeconds = 0.02;  // One physics step a frame.
  KVD_CarControllerV3& car = Start();
  Ref<KVD_Camera> rig = FindComponent<KVD_Camera>();
  Ref<KVD_HoodCamera> mount = car.Object().GetInChildren<KVD_HoodCamera>(Inactive::Include);
  ASSERT_TRUE(rig && mount);
  ASSERT_TRUE(car.Rigid && car.Rigid->interpolate);
  rig->ChangeCamera(KVD_Camera::CameraMode::FPS);
  for (int step = 0; step < 3; ++step) {
    RunFrames();
    EXPECT_TRUE(car.Rigid->interpolate) << "the car's own body is not the mount's, step " << step;
  }

  rig->ChangeCamera(KVD_Camera::CameraMode::TPS);
  Rigidbody& body = mount->Object().Add<Rigidbody>();
  body.SetKinematic(true);
  body.interpolate = true;
  rig->ChangeCamera(KVD_Camera::CameraMode::FPS);
  EXPECT_TRUE(body.interpolate) << "not before the next step";
  RunFrames();
  EXPECT_FALSE(body.interpolate);
  RunFrames();
  EXPECT_TRUE(body.interpolate);
  EXPECT_TRUE(car.Rigid->interpolate);
}

// The car tools' orbit view draws in place of the driving camera and circles the car with the mouse, sideways round
// it and up and down over it, while the car drives on; the driving view comes back with its button.
TEST_F(DrivingCameraTest, TheCarToolsOrbitTheCarWithTheMouseAndGoBackToTheDrivingView) {
  KVD_CarControllerV3& car = Start();
  AddDeveloperTools(Scenes::Active());
  RunFrames(2);
  Ref<SceneObject> tools = FindObject("DeveloperTools")->Find("CarTools");
  ASSERT_TRUE(tools);
  tools->SetActive(true);
  RunFrames();
  EXPECT_EQ(tools->Find("Orbit/Number")->Get<Text>()->text, "4");
  Ref<CarOrbitView> view = FindComponent<CarOrbitView>();
  ASSERT_TRUE(view && view->lens);
  Ref<Camera> driving = KVD_SceneManager::Instance()->mainCamera;
  tools->Find("Orbit/ORBIT VIEW")->Get<Button>()->Click();
  RunFrames(2);
  EXPECT_TRUE(view->IsOpen());
  EXPECT_FALSE(driving->Enabled()) << "one camera draws the world, not two";
  EXPECT_TRUE(view->lens->Object().ActiveInHierarchy());
  SceneObject& lens = view->lens->Object();
  const auto inCar = [&] { return car.Object().InverseTransformPoint(lens.Position()); };
  const Vec3 centre = car.Object().Position() + Vec3(0, 1.57f, 0);
  EXPECT_LT(inCar().z, -5) << "behind the car";
  EXPECT_GT(Dot(lens.Forward(), Normalized(centre - lens.Position())), 0.999f) << "looking at the point over it";

  // Sideways travel swings it round to the car's side.
  Vec2 pointer{640, 360};
  Input::FeedPointerMove(pointer);
  RunFrames();
  for (int i = 0; i < 60 && inCar().z < 0; ++i) {
    pointer.x += 20;
    Input::FeedPointerMove(pointer);
    RunFrames();
  }
  EXPECT_GT(std::abs(inCar().x), 5) << "beside the car";
  const float low = lens.Position().y;
  for (int i = 0; i < 20; ++i) {
    pointer.y -= 20;
    Input::FeedPointerMove(pointer);
    RunFrames();
  }
  EXPECT_GT(lens.Position().y, low + 0.5f) << "pulled down, it rises";

  Input::FeedKey(Key::W, true);
  RunSeconds(2);
  Input::FeedKey(Key::W, false);
  EXPECT_GT(car.speed, 10);
  EXPECT_LT(Distance(lens.Position(), car.Object().Position()), 10) << "it rides along";

  tools->Find("Orbit/DRIVING VIEW")->Get<Button>()->Click();
  RunFrames();
  EXPECT_FALSE(view->IsOpen());
  EXPECT_TRUE(driving->Enabled());
  EXPECT_FALSE(lens.ActiveInHierarchy());
}

// The test street's speed sign stands on the pavement of a street that runs along z, and turns its face to whichever
// end the driver watches it from.
TEST_F(DrivingCameraTest, TheTestStreetSignFacesTheDriverFromEitherEnd) {
  KVD_CarControllerV3& car = Start();
  Ref<SceneObject> sign = FindObject("TurningSign");
  ASSERT_TRUE(sign && sign->Get<LookAtCamera>());
  Ref<Camera> lens = KVD_SceneManager::Instance()->mainCamera;
  ASSERT_LT(lens->Object().Position().z, sign->Position().z);
  EXPECT_NEAR(sign->Forward().z, -1, 1e-5f) << "square to the street, toward the start";
  car.Object().SetPosition(sign->Position() + Vec3(-10, 0, 40));
  RunSeconds(1);
  ASSERT_GT(lens->Object().Position().z, sign->Position().z);
  EXPECT_NEAR(sign->Forward().z, 1, 1e-5f) << "passed, it shows its face to the mirror";
}

}  // namespace
}  // namespace zt
