/*
 * Sells a timed drive of the car on show and runs it. TestDrive follows the store's car, prices
 * the next drive from the per-car count, takes the payment and calls AllCarsTestDrive, which reads
 * the car back from TestDrive. InitiateTestDrive stores the car's pose and moves it, the Drive
 * routine hands over control after a short wait, and OnUpdate counts down. FinishTestDrive then
 * undoes the setup, and OnUpdate holds the car at the stored pose for some frames. The flags
 * startedDriving and stoppingTheCar tell OnUpdate which phase it is in.
 */
#include "game/garage/test_drive.h"

#include <fmt/format.h>
#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/math.h"
#include "engine/base/ordered_map.h"
#include "engine/base/text.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/environment.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/text.h"
#include "game/core/game_event.h"
#include "game/data/database.h"
#include "game/data/db_manager.h"
#include "game/garage/garage_manager.h"
#include "game/garage/garage_store_manager.h"
#include "game/ui/sound/menu_muzik.h"
#include "game/ui/widgets/shown.h"
#include "game/vehicle/car_body_controller.h"
#include "game/vehicle/kvd_camera.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_create_audio_source.h"
#include "game/vehicle/kvd_scene_manager.h"

namespace zt {
namespace {

void SetMenuMusic(bool on) {
  if (Ref<MenuMuzik> music = FindComponent<MenuMuzik>()) music->SetEnabled(on);
}

}  // namespace

// The argument counts drives already taken, so the third drive passes 2 and costs 100 gold; from
// the fourth on it stays at 150. A negative count is priced like 0.
TestDrivePrice TestDrivePriceFor(int drivesTaken) {
  switch (std::max(drivesTaken, 0)) {
    case 0:
      return {7500, false};
    case 1:
      return {50, true};
    case 2:
      return {100, true};
    default:
      return {150, true};
  }
}

void TestDrive::OnEnable() {
  // Pricing works on this local copy, so whatever changes the counts in the database must renew it
  // too, as GoForTestDrive does.
  testDriveDict = Database::Instance().TestDriveInfos();
  garageStoreManager = Get<GarageStoreManager>();
  GarageManager::carSpawned.Add(this, &TestDrive::FillTheUI);
}

void TestDrive::OnDisable() { GarageManager::carSpawned.RemoveAll(this); }

void TestDrive::OnStart() {
  Show(priceTxt, false);
  Show(testBut, false);
  // Child(1) is the second child, hence the test for more than one. Without it textPrice stays
  // null and FillTheUI leaves the text out.
  if (priceTxt && priceTxt->ChildCount() > 1) textPrice = priceTxt->Child(1).GetInChildren<Text>();
  // The offer is filled once even if no spawn event arrives after this component was enabled.
  CallAfter("FillTheUI", 3, [this] { FillTheUI(); });
}

void TestDrive::UpdateInfos() {
  if (garageStoreManager) {
    carName = garageStoreManager->carName;
    car = garageStoreManager->car;
  }
  // The lookup is guarded because a car never driven has no entry.
  if (UsedForTestDrive()) usageAmount = testDriveDict.at(carName);
}

bool TestDrive::UsedForTestDrive() const { return testDriveDict.contains(carName); }

// A car without an entry counts as 0 drives, so its offer is the cash price.
bool TestDrive::GetPrice(int& price) const {
  const TestDrivePrice next = TestDrivePriceFor(UsedForTestDrive() ? testDriveDict.at(carName) : 0);
  price = next.amount;
  return next.isGold;
}

int TestDrive::GetPriceValue(bool& isGold) const {
  int price = 0;
  isGold = GetPrice(price);
  return price;
}

// Runs on a spawn, after the start delay and at the end of a drive. UpdateInfos must come first,
// since ownership and price both depend on carName.
void TestDrive::FillTheUI() {
  UpdateInfos();
  if (carName.empty() || Database::Instance().CarControl(carName)) {
    Show(priceTxt, false);
    Show(testBut, false);
    return;
  }
  Show(priceTxt, true);
  Show(testBut, true);
  int price = 0;
  const bool isGold = GetPrice(price);
  if (textPrice) {
    textPrice->color = isGold ? goldColor : cashColor;
    textPrice->text = std::to_string(price);
  }
  Show(goldImg, isGold);
  Show(cashImg, !isGold);
  Ref<GarageManager> garage = GarageManager::Instance();
  // Looked up again each time because the audio object belongs to the car on show; with no garage
  // or car the reference becomes null.
  carAudioSources =
      garage && garage->currentCar ? garage->currentCar->Find(KVD_CreateAudioSource::objName) : Ref<SceneObject>();
}

void TestDrive::GoForTestDrive() {
  UpdateInfos();
  // A drive already under way, or a car that is not on the showroom's stand, takes no payment.
  Ref<AllCarsTestDrive> drive = AllCarsTestDrive::Instance();
  if (!drive || drive->startedDriving || !car || carName.empty()) return;
  Database& database = Database::Instance();
  // GetPrice writes the amount into testDrivePrice and returns the currency. Both the balance test
  // and the payment below use this one result, so they cannot disagree.
  const bool isGold = GetPrice(testDrivePrice);
  const int balance = isGold ? database.Gold() : database.Cash();
  // Refused before anything is changed. A balance of exactly 7500 cash still pays for a first
  // drive.
  if (balance < testDrivePrice) {
    if (notEnoughMoneyEvent) notEnoughMoneyEvent->Raise();
    return;
  }
  if (isGold) {
    database.SetGold(balance - testDrivePrice);
  } else {
    database.SetCash(balance - testDrivePrice);
  }
  // The count is raised in a fresh copy of the profile's table and written back, then copied to
  // testDriveDict. Without that last copy the next offer would repeat the old price.
  OrderedMap<std::string, int> counts = database.TestDriveInfos();
  DBManager::ChangeDictionaryValue(counts, carName, 1);
  database.SetTestDriveInfos(counts);
  testDriveDict = counts;
  drive->InitiateTestDrive();
  // Saves the payment and the new count together.
  database.Save(true);
}

// The probe is created on first use and ends up enabled only when there is a cubemap.
void TestDrive::TestDriveReflectionSettings(const Asset<Texture>& cubemap) {
  Ref<ReflectionProbe> probe = Object().GetOrAdd<ReflectionProbe>();
  probe->panorama = cubemap;
  probe->SetEnabled(false);
  probe->SetEnabled(static_cast<bool>(cubemap));
}

void TestDrive::MainMenuReflectionSettings() {
  // Only looks the probe up: if no drive has created one, nothing is added here.
  if (Ref<ReflectionProbe> probe = Get<ReflectionProbe>()) {
    probe->resolution = 512;
    probe->SetEnabled(false);
  }
}

// The car is asked for anew at each stage instead of being stored, so callers must handle null,
// also after a wait in the routine.
Ref<SceneObject> AllCarsTestDrive::Car() const {
  Ref<TestDrive> offer = TestDrive::Instance();
  return offer ? offer->car : Ref<SceneObject>();
}

// Hides the garage objects for as long as this component is enabled; OnDisable shows the same list
// again.
void AllCarsTestDrive::OnEnable() {
  if (Ref<TestDrive> offer = TestDrive::Instance()) {
    for (const Ref<SceneObject>& object : offer->listOf3DObjectsToClose) Show(object, false);
  }
}

void AllCarsTestDrive::OnDisable() {
  if (Ref<TestDrive> offer = TestDrive::Instance()) {
    for (const Ref<SceneObject>& object : offer->listOf3DObjectsToClose) Show(object, true);
  }
}

// Both parts are rounded down: 125.9 seconds give 2 minutes and 5 seconds, shown as 2:05.
std::string AllCarsTestDrive::CountdownText(float secondsLeft) {
  const int minutes = static_cast<int>(std::floor(secondsLeft / 60));
  const int seconds = static_cast<int>(std::floor(secondsLeft - static_cast<float>(minutes) * 60));
  return fmt::format("{:d}:{:02d}", std::max(minutes, 0), std::max(seconds, 0));
}

void AllCarsTestDrive::InitiateTestDrive() {
  Ref<SceneObject> car = Car();
  Ref<TestDrive> offer = TestDrive::Instance();
  if (!car || !offer) return;
  Environment::Current().sky = Resources::Load<Material>("nights_new 1");
  Show(lightAllCar, false);
  Show(lightTestDrive, true);
  SetMenuMusic(false);
  Database::Instance().SetCurrentCamera(0);
  Database::Instance().Save(true);
  offer->TestDriveReflectionSettings(cubemap);
  Show(stopEngine, false);
  Show(startEngine, true);
  // With startedDriving false the countdown waits for the routine. Clearing stoppingTheCar ends a
  // hold left from an earlier drive, which would otherwise pull the car back to its stand.
  startedDriving = false;
  stoppingTheCar = false;
  counter = 0;
  rigidBodyOfCar = car->Get<Rigidbody>();
  // The pose must be taken before the car is moved below; FinishTestDrive and the hold in OnUpdate
  // both return the car to it.
  oldRotOfCar = car->Rotation();
  oldPosOfCar = car->Position();
  car->SetRotation(Euler(testDriveAngles));
  car->SetPosition(newPosOfTestDrive);
  for (const Ref<SceneObject>& object : offer->listOfObjectsToClose) Show(object, false);
  Show(showroomCamera, false);
  Ref<KVD_CarControllerV3> controller = car->Get<KVD_CarControllerV3>();
  if (driveCamera && controller) driveCamera->playerCar = controller;
  if (Ref<CarBodyController> body = car->Get<CarBodyController>()) body->SetEnabled(true);
  // Keeps physics from moving the car at the new place until Drive releases it.
  if (rigidBodyOfCar) rigidBodyOfCar->SetKinematic(true);
  StartRoutine(Drive(), "Drive");
}

// Hands over in stages: camera and controls at once, the car and the countdown after half a
// second, the car's sounds one second later. FinishTestDrive stops it by the name "Drive", so a
// stage still waiting does not run after the end.
Routine AllCarsTestDrive::Drive() {
  if (driveCamera) driveCamera->Object().SetActive(true);
  Show(KVDCanvas, true);
  co_await Seconds(0.5);
  testDuration = kDriveSeconds;
  Ref<KVD_Camera> firstCamera = FindComponent<KVD_Camera>();
  // A first-person camera raises hideHead; any other mode, or no camera at all, raises showHead.
  const Asset<GameEvent>& head =
      firstCamera && firstCamera->cameraMode == KVD_Camera::CameraMode::FPS ? hideHead : showHead;
  if (head) head->Raise();
  Ref<SceneObject> car = Car();
  Ref<KVD_CarControllerV3> controller = car ? car->Get<KVD_CarControllerV3>() : Ref<KVD_CarControllerV3>();
  if (controller) {
    // The player drives it now, also a car that the garage's stand had left idling on its own.
    controller->externalController = false;
    controller->SetEnabled(true);
    controller->brakeInput = 0;
    // The minute is short: the engine starts by itself.
    controller->StartEngine();
  }
  // From the next OnUpdate the time runs. It is set only after the wait, so the half second of
  // setup is not taken from the 60.
  startedDriving = true;
  if (countdownText) countdownText->Object().SetActive(true);
  if (rigidBodyOfCar) rigidBodyOfCar->SetKinematic(false);
  co_await Seconds(1);
  if (Ref<TestDrive> offer = TestDrive::Instance()) Show(offer->carAudioSources, true);
}

void AllCarsTestDrive::OnUpdate() {
  // The hold comes before the countdown and returns, so the two never run in the same frame.
  if (stoppingTheCar) {
    ++counter;
    Ref<SceneObject> car = Car();
    if (!rigidBodyOfCar || !car) {
      stoppingTheCar = false;
      return;
    }
    // The body is not kinematic during the hold, so its speeds are cleared and its pose rewritten
    // each frame, or it could drift off the stand.
    rigidBodyOfCar->SetVelocity({});
    rigidBodyOfCar->SetAngularVelocity({});
    car->SetPosition(oldPosOfCar);
    car->SetRotation(oldRotOfCar);
    // The counter is raised before this test, so starting from 0 the 51st held frame is the last.
    if (counter >= kPinnedFrames) {
      stoppingTheCar = false;
      // Back on show: the stand's car does not simulate.
      rigidBodyOfCar->SetKinematic(true);
    }
    return;
  }
  if (!startedDriving) return;
  // The text is made before the frame time is subtracted, so the first frame shows 1:00 and a time
  // below zero is never formatted.
  formattedTime = CountdownText(testDuration);
  if (countdownText) countdownText->text = formattedTime;
  testDuration -= Clock::DeltaTime();
  if (testDuration <= 0) {
    FinishTestDrive();
    startedDriving = false;
    stoppingTheCar = true;
  }
}

void AllCarsTestDrive::FinishTestDrive() {
  StopRoutine("Drive");
  Ref<SceneObject> car = Car();
  Ref<TestDrive> offer = TestDrive::Instance();
  Ref<KVD_CarControllerV3> controller = car ? car->Get<KVD_CarControllerV3>() : Ref<KVD_CarControllerV3>();
  // Kinematic while the car is put back; released again further down, after which OnUpdate holds
  // the pose and finally makes it kinematic for good.
  if (rigidBodyOfCar) rigidBodyOfCar->SetKinematic(true);
  Environment::Current().sky = nullptr;
  Show(lightAllCar, true);
  Show(lightTestDrive, false);
  SetMenuMusic(true);
  if (offer) offer->MainMenuReflectionSettings();
  if (countdownText) countdownText->Object().SetActive(false);
  if (controller) controller->speed = 0;
  if (rigidBodyOfCar) rigidBodyOfCar->SetVelocity({});
  if (car) {
    car->SetPosition(oldPosOfCar);
    car->SetRotation(oldRotOfCar);
  }
  Show(KVDCanvas, false);
  if (controller) {
    controller->KillEngine();
    controller->lowBeamHeadLightsOn = false;
    controller->highBeamHeadLightsOn = false;
  }
  if (driveCamera) driveCamera->Object().SetActive(false);
  Show(showroomCamera, true);
  if (offer) {
    for (const Ref<SceneObject>& object : offer->listOfObjectsToClose) Show(object, true);
  }
  if (controller) {
    controller->gasInput = 0;
    controller->SetEnabled(false);
  }
  // Comes after the hidden objects are shown again, so the offer's own rules decide last whether
  // price and button stay visible. The price is already that of the next drive: after a first one,
  // 50 gold.
  if (offer) offer->FillTheUI();
  // Drive sets the brake back to 0 when the next drive begins.
  if (controller) controller->brakeInput = 1000;
  stoppingTheCar = true;
  counter = 0;
  Database::Instance().SetCurrentCamera(0);
  Database::Instance().Save(true);
  if (car) {
    if (Ref<CarBodyController> body = car->Get<CarBodyController>()) {
      body->ExteriorON();
      body->SetEnabled(false);
    }
  }
  if (rigidBodyOfCar) rigidBodyOfCar->SetKinematic(false);
  // The garage's own player car, if there is one besides the car on show, drives again.
  if (Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
      registry && registry->activePlayerVehicle && registry->activePlayerVehicle != controller) {
    registry->activePlayerVehicle->SetEnabled(true);
  }
  if (rigidBodyOfCar) {
    rigidBodyOfCar->useGravity = false;
    rigidBodyOfCar->useGravity = true;
  }
  // FillTheUI above has just renewed this reference, so the sounds switched off belong to the
  // garage's current car.
  if (offer) Show(offer->carAudioSources, false);
  // Raised last, so that listeners find the showroom restored.
  if (menuBackEnable) menuBackEnable->Raise();
}

}  // namespace zt
