#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/input/keys.h"
#include "engine/render/camera.h"
#include "engine/render/quality.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "engine/widgets/widget.h"
#include "game/customization/car_customization.h"
#include "game/customization/car_customization_performance.h"
#include "game/data/database.h"
#include "game/vehicle/car_crash.h"
#include "game/vehicle/car_points.h"
#include "game/vehicle/drift_system.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_car_spawner.h"
#include "game/vehicle/kvd_mobile_buttons.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/vehicle/kvd_ui_controller.h"
#include "game/vehicle/kvd_ui_dashboard_display.h"
#include "game/vehicle/minimap.h"
#include "game/vehicle/navigation_tilter.h"
#include "game/vehicle/nos_controller.h"
#include "platform/weather/weather_system.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class DrivingScreenTest : public ContentTest {
 protected:
  KVD_CarControllerV3& Start() {
    return StartTestStreet();
  }
  // Set ZENTARO_SHOTS to a folder to look at the screen at the moments that matter.
  void Shoot(const std::string& name) {
    if (const char* folder = std::getenv("ZENTARO_SHOTS")) {
      if (!window_) window_.emplace(WindowOptions{.title = "shots", .width = 1280, .height = 720, .offscreen = true});
      RunFrames();
      window_->Capture().SavePng(std::string(folder) + "/" + name + ".png");
    }
  }

 private:
  std::optional<Window> window_;
};

// Above 100 km/h the speed label shows its icon, name and a growing score; slower, it floats away and is free again.
TEST_F(DrivingScreenTest, SpeedPointsShowWhileFastAndFloatAwayAfter) {
  KVD_CarControllerV3& car = Start();
  Ref<CarPointUIController> labels = CarPointUIController::Instance();
  ASSERT_TRUE(labels);
  Input::FeedKey(Key::W, true);
  for (int i = 0; i < 60 * 20 && car.speed < 115; ++i) RunFrames();
  ASSERT_GT(car.speed, 100);
  RunSeconds(0.5f);
  ASSERT_TRUE(labels->usagePointUI.contains(CarPointType::Speed));
  CarPointUI& label = *labels->usagePointUI.at(CarPointType::Speed);
  EXPECT_TRUE(label.Object().ActiveInHierarchy());
  EXPECT_EQ(label.pointDescriptionText->text, "SPEED");
  EXPECT_FALSE(label.pointImage->text.empty());
  const int early = std::stoi(label.scoreText->text);
  RunSeconds(0.5f);
  EXPECT_GT(std::stoi(label.scoreText->text), early);
  EXPECT_EQ(label.Object().LocalScale().x, 1);
  EXPECT_FALSE(labels->usagePointUI.contains(CarPointType::Fly)) << "a car on the road is not flying";
  Shoot("points_speed");

  Input::FeedKey(Key::W, false);
  Input::FeedKey(Key::S, true);
  for (int i = 0; i < 60 * 5 && car.speed >= 100; ++i) RunFrames();
  RunSeconds(0.3f);
  EXPECT_TRUE(label.isAnim);
  EXPECT_TRUE(label.scoreAnimText->Object().ActiveInHierarchy()) << "the score floats away";
  Shoot("points_float");
  RunSeconds(1.2f);
  Input::FeedKey(Key::S, false);
  EXPECT_FALSE(labels->usagePointUI.contains(CarPointType::Speed));
  EXPECT_FALSE(label.isUsing);
  EXPECT_FALSE(label.Object().ActiveInHierarchy());
}

// The drift switch retunes the car and lights up; pressed again it gives the car back its grip.
TEST_F(DrivingScreenTest, TheDriftSwitchTogglesDriftMode) {
  KVD_CarControllerV3& car = Start();
  Ref<driftsystem> drift = FindComponent<driftsystem>();
  ASSERT_TRUE(drift && drift->driftButton && drift->img);
  ASSERT_TRUE(drift->burnButton);
  EXPECT_FALSE(drift->burnButton->Object().ActiveInHierarchy()) << "burnout needs a room";
  const Vec3 com = car.COM->LocalPosition();
  Input::FeedKey(Key::G, true);
  RunFrames();
  Input::FeedKey(Key::G, false);
  RunFrames();
  EXPECT_TRUE(drift->driftMod);
  EXPECT_FALSE(car.ESP);
  EXPECT_EQ(drift->img->color, drift->onColor);
  EXPECT_NEAR(car.COM->LocalPosition().z, com.z + 0.45f, 1e-4f);
  // A slide in drift mode shows its points.
  Input::FeedKey(Key::W, true);
  RunSeconds(9);
  Input::FeedKey(Key::D, true);
  Input::FeedKey(Key::Space, true);
  RunSeconds(0.4f);
  Input::FeedKey(Key::Space, false);
  Input::FeedKey(Key::D, false);
  Ref<CarPointUIController> labels = CarPointUIController::Instance();
  bool shown = false;
  for (int i = 0; i < 90 && !shown; ++i) {
    RunFrames();
    shown = labels->usagePointUI.contains(CarPointType::Drift);
  }
  ASSERT_TRUE(shown) << "no drift points";
  EXPECT_EQ(labels->usagePointUI.at(CarPointType::Drift)->pointDescriptionText->text, "DRIFT");
  Shoot("drift_points");
  Input::FeedKey(Key::W, false);
  Input::FeedKey(Key::S, true);
  RunSeconds(3);
  Input::FeedKey(Key::S, false);
  Input::FeedKey(Key::G, true);
  RunFrames();
  Input::FeedKey(Key::G, false);
  RunFrames();
  EXPECT_FALSE(drift->driftMod);
  EXPECT_TRUE(car.ESP);
  EXPECT_EQ(drift->img->color, drift->offColor);
  EXPECT_NEAR(car.COM->LocalPosition().z, com.z, 1e-4f);
}

// The nitro button and bar follow the car's bought level: none at 0, and a full tank fills the bar further the higher
// the level; the bar empties as the nitro burns.
TEST_F(DrivingScreenTest, TheNitroButtonAndBarFollowTheNitroLevel) {
  KVD_CarControllerV3& car = Start();
  Ref<NosController> nitro = FindComponent<NosController>();
  ASSERT_TRUE(nitro && nitro->butt && nitro->nosFillImage);
  EXPECT_FALSE(nitro->butt->ActiveInHierarchy()) << "a new car has no nitro";
  const float fullBar[] = {0, 0.3888f, 0.5833f, 0.7778f};
  for (int level = 3; level >= 0; --level) {
    car.Get<CarCustomization>()->currentCarProperty.carCurrentNitroLvl = level;
    car.Get<CarCustomizationPerformance>()->LoadPerformance();
    KVD_SceneManager::carSpawned.Raise(car);
    RunFrames();
    SCOPED_TRACE(level);
    EXPECT_EQ(nitro->butt->ActiveInHierarchy(), level > 0);
    if (level > 0) {
      EXPECT_NEAR(nitro->nosFillImage->fillAmount, fullBar[level], 1e-4f);
      EXPECT_LT(Angle(nitro->nosIbre->LocalRotation(), Euler(0, 0, -car.maxNosSize)), 0.01f)
          << "a degree clockwise for each unit of a full tank";
    }
  }
  car.Get<CarCustomization>()->currentCarProperty.carCurrentNitroLvl = 3;
  car.Get<CarCustomizationPerformance>()->LoadPerformance();
  KVD_SceneManager::carSpawned.Raise(car);
  Input::FeedKey(Key::W, true);
  RunSeconds(2);
  Input::FeedKey(Key::Shift, true);
  RunSeconds(1);
  EXPECT_TRUE(car.nosIsActive);
  Shoot("nitro_burning");
  EXPECT_LT(nitro->nosFillImage->fillAmount, fullBar[3] - 0.01f);
  EXPECT_LT(Angle(nitro->nosIbre->LocalRotation(), Euler(0, 0, -car.nosAmount)), 0.01f) << "the needle falls back";
  EXPECT_LT(car.nosAmount, car.maxNosSize - 1);
  Input::FeedKey(Key::Shift, false);
  Input::FeedKey(Key::W, false);
}

// The lamps over the speedometer light with the indicator, the handbrake and the headlights, and go out again.
TEST_F(DrivingScreenTest, TheLampsFollowTheIndicatorHandbrakeAndHeadlights) {
  Start();
  Ref<KVD_UIDashboardDisplay> display = FindComponent<KVD_UIDashboardDisplay>();
  ASSERT_TRUE(display && display->leftIndicator && display->Park && display->Headlights);
  const auto press = [&](Key key, bool down) {
    Input::FeedKey(key, down);
    RunFrames();
  };
  const Color unlit = display->leftIndicator->color;
  press(Key::Q, true);
  press(Key::Q, false);
  press(Key::L, true);
  press(Key::L, false);
  press(Key::Space, true);
  RunSeconds(0.2f);
  EXPECT_EQ(display->leftIndicator->color, display->NoColor);
  EXPECT_EQ(display->rightIndicator->color, display->FullColor);
  EXPECT_NE(display->Park->color, colors::kWhite);
  EXPECT_NE(display->Headlights->color, colors::kWhite);
  Shoot("lamps");
  press(Key::Q, true);
  press(Key::Q, false);
  press(Key::L, true);
  press(Key::L, false);
  press(Key::Space, false);
  RunSeconds(0.2f);
  EXPECT_EQ(display->leftIndicator->color, unlit);
  EXPECT_EQ(display->Park->color, colors::kWhite);
}

// The siren switch shows only for a car that has a light bar, and switches the bar on and off.
TEST_F(DrivingScreenTest, TheSirenSwitchShowsForACarWithALightBar) {
  const auto siren = [] {
    Ref<KVD_MobileButtons> input = FindComponent<KVD_MobileButtons>();
    return input ? input->sirenObj : Ref<SceneObject>();
  };
  Start();
  ASSERT_TRUE(siren());
  EXPECT_FALSE(siren()->ActiveSelf()) << "a car without a light bar";
  Database& db = Database::Instance();
  Database::CarProperties records = db.CarCustomizationInfos();
  records[db.CurrentCar()].carPoliceLight = 1;
  db.SetCarCustomizationInfos(records);
  KVD_CarControllerV3& car = Start();
  ASSERT_TRUE(siren());
  EXPECT_TRUE(siren()->ActiveSelf());
  Ref<CarCustomization> customization = car.Get<CarCustomization>();
  ASSERT_TRUE(customization && customization->cakar);
  const bool lit = customization->cakar->ActiveSelf();
  Shoot("siren");
  Input::FeedKey(Key::P, true);
  RunFrames();
  Input::FeedKey(Key::P, false);
  RunFrames();
  EXPECT_NE(customization->cakar->ActiveSelf(), lit);
}

// Above 60 km/h the minimap draws back and looks further ahead, with the car still in sight; the main map beside it
// keeps looking down on the car.
TEST_F(DrivingScreenTest, TheMinimapDrawsBackAtSpeedAndKeepsTheCarInSight) {
  KVD_CarControllerV3& car = Start();
  Ref<NavigationTilter> tilter = NavigationTilter::Instance();
  ASSERT_TRUE(tilter);
  // The test street is no level, so its car takes the map as a level's car does when it starts.
  MiniMapCamera::Instance()->CreateMinimapIcon(car.Object());
  RunFrames();
  SceneObject& lens = tilter->Object();
  Ref<SceneObject> mainMap = FindObject("MainMapCamera");
  ASSERT_TRUE(mainMap);
  auto inSight = [&] {
    const Vec3 at = lens.Get<Camera>()->WorldToViewport(car.Object().Position());
    return at.z > 0 && at.x > 0.05f && at.x < 0.95f && at.y > 0.05f && at.y < 0.95f;
  };
  auto mainMapCentred = [&] {
    const Vec3 at = mainMap->Get<Camera>()->WorldToViewport(car.Object().Position());
    return std::abs(at.x - 0.5f) < 0.02f && std::abs(at.y - 0.5f) < 0.02f;
  };
  const float slowZ = lens.LocalPosition().z;
  const float slowPitch = tilter->Pitch();
  EXPECT_TRUE(inSight());
  EXPECT_TRUE(mainMapCentred());
  Shoot("minimap_slow");
  Input::FeedKey(Key::W, true);
  for (int i = 0; i < 60 * 20 && car.speed < 80; ++i) RunFrames();
  ASSERT_GT(car.speed, 60);
  RunSeconds(1);
  Input::FeedKey(Key::W, false);
  EXPECT_LT(lens.LocalPosition().z, slowZ - 15) << "drawn back";
  EXPECT_LT(tilter->Pitch(), slowPitch - 5) << "looking further ahead";
  EXPECT_NEAR(EulerAngles(lens.Rotation()).x, tilter->Pitch(), 0.1f) << "the car's bumps do not rock it";
  EXPECT_TRUE(inSight());
  EXPECT_TRUE(mainMapCentred());
  Shoot("minimap_fast");
  // Flattened, the lens looks up to the horizon: its far streets fade into a backdrop of the fog's colour, so that no
  // sky and no far plane show, and the car stays clear of the fade at the widest zoom.
  const Camera& picture = *lens.Get<Camera>();
  ASSERT_TRUE(picture.ownFog);
  EXPECT_EQ(picture.backdrop, Backdrop::Color);
  EXPECT_EQ(picture.backgroundColor, picture.ownFog->color);
  EXPECT_LE(picture.ownFog->end, picture.farClip);
  Ref<MinimapZoom> zoom = FindComponent<MinimapZoom>();
  ASSERT_TRUE(zoom);
  const float height = MiniMapCamera::Instance()->Height();
  for (int i = 0; i < 5; ++i) zoom->ZoomOut();
  EXPECT_GT(MiniMapCamera::Instance()->Height(), height);
  EXPECT_LT(Distance(lens.Position(), car.Object().Position()), picture.ownFog->start);
  while (MiniMapCamera::Instance()->Height() > height) zoom->ZoomIn();
  Input::FeedKey(Key::S, true);
  for (int i = 0; i < 60 * 10 && car.speed > 20; ++i) RunFrames();
  Input::FeedKey(Key::S, false);
  RunSeconds(1);
  EXPECT_FALSE(NavigationTilter::isOnUp);
  EXPECT_TRUE(inSight());
  RunSeconds(4);  // the turn back in has run its course
  const float before = tilter->Pitch();
  Input::FeedKey(Key::PageUp, true);
  RunFrames(60);
  Input::FeedKey(Key::PageUp, false);
  EXPECT_NEAR(tilter->Pitch(), before - 0.6f, 0.05f) << "the held tilt button looks further ahead, a little a frame";
}

// From high above, the minimap draws the cars and the car's marker but leaves out what it could show only as a
// speck, such as their wheels.
TEST_F(DrivingScreenTest, TheMinimapDrawsTheCarsAndTheirMarkersButNotTheirWheels) {
  std::optional<Window> window;
  try {
    window.emplace(WindowOptions{.width = 320, .height = 180, .offscreen = true});
  } catch (const std::runtime_error& error) {
    GTEST_SKIP() << error.what();
  }
  KVD_CarControllerV3& car = Start();
  MiniMapCamera::Instance()->CreateMinimapIcon(car.Object());
  RunFrames();
  // Only the minimap's camera draws, so that what is seen is what it saw.
  for (Camera* camera : std::vector<Camera*>(Camera::Active())) {
    if (!camera->target) camera->SetEnabled(false);
  }
  Ref<SceneObject> body = car.chassis->Find("ModelFar/Exterior");
  Ref<SceneObject> wheel = car.FrontLeftWheelTransform->Find("Far/Wheel");
  Ref<NavigationTilter> tilter = NavigationTilter::Instance();
  ASSERT_TRUE(tilter && tilter->carSprite);
  Ref<SceneObject> marker = tilter->carSprite->Find("MiniMap/Shape");
  ASSERT_TRUE(body);
  ASSERT_TRUE(wheel);
  ASSERT_TRUE(marker);
  bool bodySeen = false, wheelSeen = false, markerSeen = false;
  // The minimap draws a share of its renderers in each frame of its interval.
  for (int frame = 0; frame < 2 * MiniMapCamera::FrameInterval(Quality::Level()); ++frame) {
    window->DrawAndFinish();
    bodySeen |= body->Get<Renderer>()->IsVisible();
    wheelSeen |= wheel->Get<Renderer>()->IsVisible();
    markerSeen |= marker->Get<Renderer>()->IsVisible();
  }
  EXPECT_TRUE(bodySeen);
  EXPECT_FALSE(wheelSeen);
  // The own car's marker is drawn over the picture where the camera sees the car now, not into the picture.
  EXPECT_FALSE(markerSeen);
  Ref<MapMarkerOverlay> overlay = MiniMapCamera::Instance()->markerOverlay;
  ASSERT_TRUE(overlay);
  EXPECT_EQ(overlay->marker.Get(), marker->Get<Renderer>().Get());
  EXPECT_TRUE(overlay->IsShown());
}

// The minimap's frame is drawn only round its picture, which covers its middle with opaque pixels: the screen is the
// one that the whole panel gave, to the pixel, by day and by night, at the lowest and the highest quality.
TEST_F(DrivingScreenTest, TheMinimapsFrameShowsTheSameAsAWholePanelUnderItsPicture) {
  std::optional<Window> window;
  try {
    window.emplace(WindowOptions{.width = 1280, .height = 720, .offscreen = true});
  } catch (const std::runtime_error& error) {
    GTEST_SKIP() << error.what();
  }
  // A level of the city, whose weather turns the day to night.
  ASSERT_TRUE(StartOfflineLevel("cd1"));
  ASSERT_TRUE(WeatherSystem::Instance());
  RunFrames(10);
  Ref<Image> frame;
  for (const Ref<Image>& image : FindComponents<Image>()) {
    if (image->Object().Name() == "MiniMap") frame = image;
  }
  ASSERT_TRUE(frame);
  ASSERT_TRUE(frame->Object().ActiveInHierarchy());
  ASSERT_FALSE(frame->fillCenter);
  const int level = Quality::Level();
  for (const int quality : {0, 5}) {
    for (const float time : {0.5f, 0.0f}) {
      SCOPED_TRACE(testing::Message() << "quality " << quality << " at " << time);
      Quality::SetLevel(quality);
      WeatherSystem::Instance()->SetTimeOfDay(time);
      RunFrames(4);
      const Bitmap edge = window->Capture();
      frame->fillCenter = true;
      const Bitmap whole = window->Capture();
      frame->SetEnabled(false);
      const Bitmap none = window->Capture();
      frame->SetEnabled(true);
      frame->fillCenter = false;
      ASSERT_EQ(edge.pixels.size(), whole.pixels.size());
      int differ = 0, shown = 0;
      for (size_t i = 0; i < edge.pixels.size(); ++i) {
        differ += edge.pixels[i] != whole.pixels[i];
        shown += edge.pixels[i] != none.pixels[i];
      }
      EXPECT_EQ(differ, 0);
      EXPECT_GT(shown, 2000) << "the frame's edge still shows round the picture";
    }
  }
  Quality::SetLevel(level);
}

// The gear lever clunks once for each move of the lever, and not for a key that asks for the gear it is in.
TEST_F(DrivingScreenTest, TheGearLeverClunksWhenItMoves) {
  Start();
  Ref<GearShiftSound> clunk = FindComponent<GearShiftSound>();
  ASSERT_TRUE(clunk && clunk->source && clunk->sound);
  const auto press = [&](Key key) {
    clunk->source->Stop();
    Input::FeedKey(key, true);
    RunFrames();
    Input::FeedKey(key, false);
    RunFrames();
    return clunk->source->IsPlaying();
  };
  EXPECT_FALSE(press(Key::F)) << "the lever already stands in drive";
  EXPECT_TRUE(press(Key::N));
  EXPECT_TRUE(press(Key::R));
  EXPECT_TRUE(press(Key::F));
}

}  // namespace
}  // namespace zt
