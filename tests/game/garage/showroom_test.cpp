/*
 * Checks the showroom side of the garage: what a test drive costs and how it runs, the car fade,
 * the camera's approach to a shown car, the category watcher and the quality switch. Two tests
 * call plain functions directly; the others build small scenes by hand, wire components through
 * their fields, act through calls or raised events, and then advance engine time to see the
 * result. Cash, unlock counts and the quality level pass through the shared Database, and some
 * events are statics, so the tests set the values they depend on before acting.
 */
#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/core/game_event.h"
#include "game/data/database.h"
#include "game/garage/car_ui.h"
#include "game/garage/garage_manager.h"
#include "game/garage/garage_quality.h"
#include "game/garage/garage_store_manager.h"
#include "game/garage/showroom_presentation.h"
#include "game/garage/test_drive.h"
#include "game/garage/watcher.h"
#include "game/ui/menu/menu_camera.h"
#include "game/ui/settings/menu_options_graphics.h"
#include "game/vehicle/car_body_controller.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

// ---------------------------------------------------------------------------------------------------------------
// Test drives

TEST(TestDrivePrices, TheFirstDriveCostsCashAndLaterOnesMoreGold) {
  struct Case {
    int taken;
    int amount;
    bool gold;
  };
  // The argument is the number of drives already taken. Gold rises by 50 a drive, 50, 100, 150,
  // and then stays there: 9 drives cost the same 150 as 3.
  for (const Case& c :
       {Case{0, 7500, false}, Case{1, 50, true}, Case{2, 100, true}, Case{3, 150, true}, Case{9, 150, true}}) {
    const TestDrivePrice price = TestDrivePriceFor(c.taken);
    EXPECT_EQ(price.amount, c.amount) << c.taken;
    EXPECT_EQ(price.isGold, c.gold) << c.taken;
  }
}

TEST(TestDriveCountdown, MinutesWithOneDigitAndSecondsWithTwo) {
  // Fractions are cut off, not rounded: 59.5 shows 0:59 and 0.4 shows 0:00. 61.2 shows that the
  // seconds are padded, 1:01 and not 1:1.
  for (const auto& [left, shown] : std::vector<std::pair<float, const char*>>{
           {60, "1:00"}, {59.5f, "0:59"}, {10, "0:10"}, {0.4f, "0:00"}, {61.2f, "1:01"}}) {
    EXPECT_EQ(AllCarsTestDrive::CountdownText(left), shown) << left;
  }
}

/// The offer beside the car store, and the showroom's drive with a bare car on its stand.
class TestDriveTest : public EngineTest {
 protected:
  // The garage object stays inactive while its components are added and wired, so the offer is
  // first enabled with its event, button and panels in place.
  TestDriveTest() {
    SceneObject& garageObject = SceneObject::Create("Garage");
    garageObject.SetActive(false);
    store = garageObject.Add<GarageStoreManager>();
    offer = garageObject.Add<TestDrive>();
    offer->notEnoughMoneyEvent = MakeAsset<GameEvent>();
    offer->testBut = garageObject.AddChild("Button");
    offer->priceTxt = garageObject.AddChild("Price");
    offer->priceTxt->AddChild("Icon");
    offer->priceTxt->AddChild("Amount").Add<Text>();
    hidden = garageObject.AddChild("Panels");
    offer->listOfObjectsToClose = {hidden};
    garageObject.SetActive(true);

    car = &SceneObject::Create("golf");
    // This is the stand. Both drive tests compare against exactly this position, so a change here
    // must be repeated in them.
    car->SetPosition({0, 0.24f, -300});
    body = car->Add<Rigidbody>(1200.0f);
    // On the stand the body is kinematic; the drive has to release it and the return has to make
    // it kinematic again.
    body->SetKinematic(true);
    store->car = *car;
    store->carName = "golf";
    SceneObject& showroom = SceneObject::Create("AllCarsTestDrive");
    drive = showroom.Add<AllCarsTestDrive>();
    drive->countdownText = showroom.AddChild("Countdown").Add<Text>();
    RunFrames();
  }

  Ref<GarageStoreManager> store;
  Ref<TestDrive> offer;
  Ref<SceneObject> hidden;
  SceneObject* car = nullptr;
  Ref<Rigidbody> body;
  Ref<AllCarsTestDrive> drive;
};

TEST_F(TestDriveTest, TooLittleCashIsRefusedAndNothingIsCountedOrStarted) {
  Database& database = Database::Instance();
  // One short of the 7500 that a first drive costs, so the refusal is tested right at its limit.
  database.SetCash(7499);
  int told = 0;
  SceneObject& listenerObject = SceneObject::Create("Listener");
  // The listener is enabled only after it has its event, because it subscribes as it is enabled.
  listenerObject.SetActive(false);
  GameEventListener& listener = listenerObject.Add<GameEventListener>();
  listener.Event = offer->notEnoughMoneyEvent;
  listener.Response.Bind([&told] { ++told; });
  listenerObject.SetActive(true);

  offer->GoForTestDrive();
  EXPECT_EQ(told, 1);
  EXPECT_EQ(database.Cash(), 7499);
  // A refused drive must leave no count behind, or the next offer would already ask for gold.
  EXPECT_FALSE(database.TestDriveInfos().contains("golf"));
  EXPECT_FALSE(drive->startedDriving);
  EXPECT_EQ(car->Position(), Vec3(0, 0.24f, -300));
}

TEST_F(TestDriveTest, AMinuteOnTheTestRoadThenBackOnTheStandWithTheNextPrice) {
  Database& database = Database::Instance();
  // Exactly the first price: the purchase has to accept an equal amount and leave 0.
  database.SetCash(7500);
  // A stored count of 0 is a first drive.
  database.SetTestDriveInfos({{"golf", 0}});
  // The offer reads the counts as it is enabled.
  offer->Object().SetActive(false);
  offer->Object().SetActive(true);
  offer->FillTheUI();
  // The fixture does not assign textPrice itself. A null one is compared as empty text, which
  // fails the check instead of crashing the run.
  EXPECT_EQ(offer->textPrice ? offer->textPrice->text : "", "7500") << "the drive's price is written as plain digits";
  offer->GoForTestDrive();
  EXPECT_EQ(database.Cash(), 0);
  EXPECT_EQ(database.TestDriveInfos().at("golf"), 1);
  EXPECT_EQ(car->Position(), drive->newPosOfTestDrive);
  EXPECT_FALSE(hidden->ActiveSelf());

  // The car is moved at once, but the drive may take until 1.5 s after the purchase to start: 0.5
  // s here and up to 1 s in the wait.
  RunSeconds(0.5f);
  ASSERT_TRUE(RunUntil([&] { return drive->startedDriving; }, 1));
  RunFrames();
  EXPECT_EQ(drive->countdownText->text, "1:00");
  EXPECT_FALSE(body->IsKinematic());

  // A cockpit view during the drive: the end brings the outside view back.
  SceneObject& exterior = car->AddChild("Exterior");
  // The view is added while the drive is already running, so the ending cannot depend on a
  // reference taken at its start.
  CarBodyController& view = car->Add<CarBodyController>();
  view.m_CarBodyExterior = exterior;
  view.m_CarBodyInterior = car->AddChild("Cockpit");
  exterior.SetActive(false);
  // The minute of the drive plus one second of slack.
  ASSERT_TRUE(RunUntil([&] { return !drive->startedDriving; }, 61));
  EXPECT_TRUE(exterior.ActiveSelf());
  EXPECT_FALSE(view.m_CarBodyInterior->ActiveSelf());
  EXPECT_FALSE(view.Enabled());
  EXPECT_TRUE(drive->stoppingTheCar);
  EXPECT_TRUE(hidden->ActiveSelf());
  // One drive is counted by now, so the offer has gone from 7500 in cash to 50 in gold.
  EXPECT_EQ(offer->textPrice ? offer->textPrice->text : "", "50");
  // Whatever pushes the car while it is held, it ends where it stood.
  car->SetPosition({3, 1, -290});
  ASSERT_TRUE(RunUntil([&] { return !drive->stoppingTheCar; }, 2));
  EXPECT_EQ(car->Position(), Vec3(0, 0.24f, -300));
  EXPECT_TRUE(body->IsKinematic());
}

// ---------------------------------------------------------------------------------------------------------------
// Showroom presentation

class ShowroomTest : public EngineTest {};

TEST_F(ShowroomTest, AFadeReachesItsColourOnTheFirstFrameAfterItsLength) {
  SceneObject& object = SceneObject::Create("Fade");
  CarFadeInOut& fade = object.Add<CarFadeInOut>();
  fade.image = object.AddChild("Overlay").Add<Image>();
  // Starting from the start colour makes the loop below measure the whole fade.
  fade.image->color = fade.startColor;
  RoutineHandle running = fade.StartRoutine(fade.FadeIn());
  int frames = 0;
  // The exact comparison needs the fade to finish on endColor itself, not merely near it. The
  // limit of 100 frames keeps a fade that never arrives from hanging the test.
  while (fade.image->color != fade.endColor && frames < 100) {
    RunFrames();
    ++frames;
  }
  // 0.3 s at 60 frames a second (give or take the rounding of the clock), and the routine ends one frame later.
  EXPECT_NEAR(frames, 18, 1);
  EXPECT_TRUE(running.IsRunning());
  RunFrames();
  EXPECT_FALSE(running.IsRunning());
}

/// A garage with the orbit camera, the lists and a shown car.
class CameraPreviewTest : public EngineTest {
 protected:
  CameraPreviewTest() {
    SceneObject& root = SceneObject::Create("Garage");
    garage = root.Add<GarageManager>();
    lists = root.Add<CarUI>();
    garage->carUIManager = lists;
    garage->currentCar = SceneObject::Create("golf");
    SceneObject& camera = SceneObject::Create("Main Camera");
    orbit = camera.Add<MenuCamera>();
    orbit->zAxis = 7.5f;
    preview = root.Add<CarCameraPrev>();
    preview->camGarage = camera;
    // The key must equal the name of the current car's object, "golf". Distance is the value that
    // zAxis approaches.
    preview->carPrevValues["golf"] = {{"Distance", 9}, {"MinClamp", 15}, {"MaxClamp", 25}};
    RunFrames();
  }

  Ref<GarageManager> garage;
  Ref<CarUI> lists;
  Ref<MenuCamera> orbit;
  Ref<CarCameraPrev> preview;
};

TEST_F(CameraPreviewTest, TheGarageCameraApproachesByAShareOfTheGapEachFrame) {
  lists->carType = CarPlatformType::Garage;
  GarageManager::carSpawned.Raise();
  // No frame has run since the event, so the first step is taken inside Raise: 5% of the gap from
  // 7.5 to 9 is 0.075, giving 7.575.
  EXPECT_NEAR(orbit->zAxis, 7.575f, 1e-4f);
  EXPECT_FALSE(orbit->isZoomActive);
  // Zoom stays off during the approach and its return marks the end. At 5% a step, a gap of 1.5
  // needs 143 steps to fall below 0.001, well within the ten seconds.
  ASSERT_TRUE(RunUntil([&] { return orbit->isZoomActive; }, 10));
  EXPECT_NEAR(orbit->zAxis, 9, 0.001f);
}

TEST_F(CameraPreviewTest, TheShowroomLeavesTheGarageCameraWhereItWas) {
  lists->carType = CarPlatformType::AllCar;
  GarageManager::carSpawned.Raise();
  // Several frames pass so that an approach wrongly begun by the event would show in zAxis.
  RunFrames(5);
  EXPECT_EQ(orbit->zAxis, 7.5f);
  EXPECT_EQ(preview->newDist, CarCameraPrev::kShowroomDistance);
  // Back in the garage, the approach starts from the last distance reached.
  lists->carType = CarPlatformType::Garage;
  GarageManager::carSpawned.Raise();
  EXPECT_NEAR(orbit->zAxis, 7.575f, 1e-4f);
}

TEST_F(ShowroomTest, TheWatcherCountsPressesAndWatchTimeOfKnownCategoriesOnly) {
  SceneObject& object = SceneObject::Create("Watcher");
  Watcher& watcher = object.Add<Watcher>();
  // "SPORT" is a key that WatcherCategoryName turns into "Sports"; passed unconverted it matches
  // no record, so no count may change.
  watcher.CategoryClicked("SPORT");
  for (const Watcher::CarCategory& record : watcher.Categories) EXPECT_EQ(record.ClickTime, 0);
  watcher.CategoryClicked("SUV");
  EXPECT_EQ(watcher.SUV().ClickTime, 1);
  EXPECT_TRUE(watcher.SUV().PlayerWatching);
  RunSeconds(1);
  EXPECT_NEAR(watcher.SUV().WatchTime, 1, 0.05f);
  watcher.StoppedWatching();
  // A second second passes after watching has stopped, and the total must stay at about 1.
  RunSeconds(1);
  EXPECT_NEAR(watcher.SUV().WatchTime, 1, 0.05f);
  EXPECT_EQ(WatcherCategoryName("SPORT"), "Sports");
  // A key without a category gives an empty name.
  EXPECT_EQ(WatcherCategoryName("OWNED"), "");
}

TEST_F(ShowroomTest, TheShowroomFollowsTheQualityOptionAtOnce) {
  SceneObject& object = SceneObject::Create("AllCars");
  object.SetActive(false);
  GarageAllCarsManager& manager = object.Add<GarageAllCarsManager>();
  manager.videoObject = object.AddChild("Video");
  manager.spriteObject = {object.AddChild("Poster")};
  manager.allCarsPlane = object.AddChild("Floor").Add<MeshRenderer>();
  // Three separate instances, so that comparing the assets tells which path was loaded although
  // the materials are alike.
  const Asset<Material> low = Material::Lit(), normal = Material::Lit(), high = Material::Lit();
  Resources::Register<Material>("Test/Low", [low] { return low; });
  Resources::Register<Material>("Test/Normal", [normal] { return normal; });
  Resources::Register<Material>("Test/High", [high] { return high; });
  manager.lowMaterialPath = "Test/Low";
  manager.normalMaterialPath = "Test/Normal";
  manager.highMaterialPath = "Test/High";
  Database::Instance().SetQualityLevel(5);
  object.SetActive(true);
  struct Case {
    int level;
    bool video;
    Asset<Material> floor;
  };
  // Video and floor are chosen separately: level 6 plays the video over the low floor, while -1
  // takes the poster and the low floor, as 0 does.
  for (const Case& c :
       {Case{5, true, high}, Case{0, false, low}, Case{3, true, normal}, Case{6, true, low}, Case{-1, false, low}}) {
    Database::Instance().SetQualityLevel(c.level);
    // The manager is told of the new level through this event; the object is not enabled again
    // between cases.
    MenuOptionsGraphics::QualityChanged.Raise();
    EXPECT_EQ(manager.videoObject->ActiveSelf(), c.video) << c.level;
    EXPECT_EQ(manager.spriteObject[0]->ActiveSelf(), !c.video) << c.level;
    EXPECT_EQ(manager.allCarsPlane->SharedMaterial(), c.floor) << c.level;
  }
}

}  // namespace
}  // namespace zt
