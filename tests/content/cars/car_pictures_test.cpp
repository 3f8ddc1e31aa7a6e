// Pictures of the cars and of driving, for looking at: run with --gtest_also_run_disabled_tests and ZENTARO_SHOTS=dir.
#include <cstdlib>

#include "content/cars/car_catalogue.h"
#include "content/cars/car_rig.h"
#include "engine/base/color.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/scene/template.h"
#include "game/vehicle/kvd_camera.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_car_spawner.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

// With ZENTARO_SHOTS=shots the name "street_start" becomes shots/street_start.png; with the
// variable unset getenv gives null and /tmp is used.
std::string ShotPath(const std::string& name) {
  const char* folder = std::getenv("ZENTARO_SHOTS");
  return std::string(folder ? folder : "/tmp") + "/" + name + ".png";
}

class CarPictures : public ContentTest {
 protected:
  // A member, so that the window exists before a test loads its scene and lasts until the test
  // ends.
  Window window{{.title = "shots", .width = 1280, .height = 720, .offscreen = true}};

  void Shoot(const std::string& name) { window.Capture().SavePng(ShotPath(name)); }
  void ShootCars(bool oneOfEachStyle);
};

TEST_F(CarPictures, DISABLED_DrivingOnTheTestStreet) {
  Scenes::Load("TestStreet");
  RunSeconds(3);
  Ref<KVD_CarSpawner> spawner = FindComponent<KVD_CarSpawner>();
  // Both are checked before the car is dereferenced: the street may have no spawner, or one that
  // has no car yet.
  ASSERT_TRUE(spawner && spawner->car);
  KVD_CarControllerV3& car = *spawner->car;
  Shoot("street_start");
  for (int i = 0; i < 240; ++i) {
    Input::FeedKey(Key::W, true);
    RunFrames();
  }
  Shoot("street_driving");
  Input::FeedKey(Key::D, true);
  RunSeconds(0.6f);
  // W and D are still down, so the car goes into the slide under throttle while turning.
  Input::FeedKey(Key::Space, true);
  RunSeconds(0.7f);
  Shoot("street_slide");
  Input::FeedKey(Key::Space, false);
  Input::FeedKey(Key::D, false);
  RunSeconds(0.3f);
  Shoot("street_marks_smoke");
  Input::FeedKey(Key::W, false);
  RunSeconds(1);
  // Puts the car back at x = -3.5, pointing straight along the street, and keeps its z so that it
  // goes on from where it had got to. Halt keeps the speed of the last scene out of the next one,
  // and the second after it lets the car settle.
  const auto backOnTheRoad = [&] {
    car.Object().SetPose({-3.5f, 0.05f, car.Object().Position().z}, {});
    car.Rigid->Halt();
    RunSeconds(1);
  };
  backOnTheRoad();
  // Nitro: throttle and the nitro key together.
  Input::FeedKey(Key::W, true);
  RunSeconds(1.5f);
  Input::FeedKey(Key::Shift, true);
  RunSeconds(0.8f);
  Shoot("street_nitro");
  Input::FeedKey(Key::Shift, false);
  Input::FeedKey(Key::W, false);
  RunSeconds(1.5f);
  backOnTheRoad();
  // Night, with the headlights on.
  for (Light* light : Light::Active()) {
    // Only the directional lights are dimmed, so the car's own lamps keep their strength and stand
    // out in the dark.
    if (light->kind == LightKind::Directional) light->intensity = 0.04f;
  }
  Ref<Environment> environment = FindComponent<Environment>();
  environment->sky = Material::Sky(Color::Hex(0x070b18), Color::Hex(0x1a2238), Color::Hex(0x0b0c10));
  environment->ambientIntensity = 0.18f;
  // The same value as the sky's second colour, so that what lies far off fades into the sky.
  environment->fogColor = Color::Hex(0x1a2238);
  Input::FeedKey(Key::L, true);
  // Held for two frames and then released, so that it counts as one press of the headlight key.
  RunFrames(2);
  Input::FeedKey(Key::L, false);
  Input::FeedKey(Key::S, true);
  RunSeconds(1);
  Shoot("street_night");
  Input::FeedKey(Key::S, false);
  RunSeconds(1);
  environment->ambientIntensity = 1;
  environment->sky = Material::Sky(Color::Hex(0x4f86c6), Color::Hex(0xcfe0ee), Color::Hex(0x8c8a84));
  for (Light* light : Light::Active()) {
    if (light->kind == LightKind::Directional) light->intensity = 1.15f;
  }
  Ref<KVD_Camera> rig = FindComponent<KVD_Camera>();
  // Six changes go once round the cycle. The file is named after the rig's own count and not the
  // loop's: starting from 0, the first picture is camera_1 and the last camera_0.
  for (int view = 0; view < 6; ++view) {
    rig->ChangeCamera();
    RunSeconds(0.5f);
    Shoot("camera_" + std::to_string(rig->cameraSwitchCount));
  }
  (void)car;
}

TEST_F(CarPictures, DISABLED_EveryBodyStyle) { ShootCars(true); }

TEST_F(CarPictures, DISABLED_EveryCar) { ShootCars(false); }

void CarPictures::ShootCars(bool oneOfEachStyle) {
  Scenes::Load("TestStreet");
  RunFrames(2);
  for (const Ref<SceneObject>& root : Scenes::Active().Roots()) {
    // The driving screen would lie over the pictures, so its canvas is switched off together with
    // the spawner.
    if (root->Name() == "DrivingCanvas" || root->Name() == "PlayerCarSpawner") root->SetActive(false);
  }
  const cars::BodyStyle styles[] = {cars::BodyStyle::Hatchback,   cars::BodyStyle::Saloon,  cars::BodyStyle::Estate,
                                    cars::BodyStyle::Coupe,       cars::BodyStyle::Muscle,  cars::BodyStyle::Supercar,
                                    cars::BodyStyle::Convertible, cars::BodyStyle::Classic, cars::BodyStyle::Suv,
                                    cars::BodyStyle::Pickup,      cars::BodyStyle::Van};
  Ref<Camera> camera = FindComponent<Camera>();
  // Taken off its parent, with the rig disabled below, so that nothing moves the lens away from
  // where the loop puts it.
  camera->Object().SetParent({});
  FindComponent<KVD_Camera>()->SetEnabled(false);
  // Holds pointers to the catalogue's own entries, which therefore have to outlive the loop that
  // takes the pictures.
  std::vector<const cars::CarSpec*> chosen;
  for (const cars::CarSpec& candidate : cars::AllCarSpecs()) {
    // True while no chosen car has this style yet, so the first of each style in catalogue order
    // wins: hatchback, saloon, hatchback keeps the first two. For the full run the answer is
    // ignored and each car is taken.
    const bool first = std::none_of(chosen.begin(), chosen.end(), [&](auto* c) { return c->style == candidate.style; });
    if (!oneOfEachStyle || first) chosen.push_back(&candidate);
  }
  (void)styles;
  int index = 0;
  for (const cars::CarSpec* spec : chosen) {
    SceneObject& car = Resources::Load<Template>("Cars/" + spec->id)->Instantiate(Vec3(0, 0.05f, -500), Quat{});
    car.Require<KVD_CarControllerV3>().SetEnabled(true);
    RunSeconds(1.5f);
    camera->fieldOfView = 32;
    // In front of the car and to one side, about 12 away, measured from where the car has settled.
    // The aim is 0.7 above its origin, since the origin lies on the road and would put the car too
    // high in the picture.
    camera->Object().SetPosition(car.Position() + Vec3(7.5f, 2.6f, 9.5f));
    camera->Object().LookAt(car.Position() + Vec3(0, 0.7f, 0));
    RunFrames();
    char number[8];
    // Three digits with leading zeros keep the files in catalogue order when sorted by name:
    // car_002 comes before car_010.
    std::snprintf(number, sizeof number, "%03d", index++);
    Shoot(oneOfEachStyle ? "style_" + std::string(cars::BodyStyleName(spec->style)) + "_" + spec->id
                         : std::string("car_") + number);
    // Each car is made at the same spot, so this one is removed, and a frame run, before the next
    // appears.
    car.Destroy();
    RunFrames();
  }
}

}  // namespace
}  // namespace zt
