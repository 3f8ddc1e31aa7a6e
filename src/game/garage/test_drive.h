#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ordered_map.h"
#include "engine/base/ref.h"
#include "game/core/singleton.h"

namespace zt {

class Camera;
class GameEvent;
class GarageStoreManager;
class Image;
class KVD_Camera;
class Rigidbody;
class Routine;
class SceneObject;
class Text;
class Texture;

/// The price of a test drive, by the drives the car already had: the first costs cash, later ones gold.
struct TestDrivePrice {
  int amount = 0;
  bool isGold = false;
};
TestDrivePrice TestDrivePriceFor(int drivesTaken);

/// Offers a minute's drive of the shown car when the player does not own it, prices it, takes the payment and counts
/// the drives per car in the profile. It sits with the car store.
class TestDrive : public SingletonBehaviour<TestDrive> {
 public:
  int testDrivePrice = 50;
  Ref<SceneObject> car;
  std::string carName;
  int usageAmount = 0;
  OrderedMap<std::string, int> testDriveDict;
  /// The price display: its second child holds the price text.
  Ref<SceneObject> priceTxt;
  Ref<SceneObject> testBut;
  Ref<Text> textPrice;
  Ref<SceneObject> goldImg;
  Ref<SceneObject> cashImg;
  Color goldColor = Color::Hex(0xF7C948);
  Color cashColor = Color::Hex(0x46D36B);
  Asset<GameEvent> notEnoughMoneyEvent;
  /// Hidden during a drive.
  std::vector<Ref<SceneObject>> listOfObjectsToClose;
  /// Garage objects hidden while the showroom is open.
  std::vector<Ref<SceneObject>> listOf3DObjectsToClose;
  Ref<GarageStoreManager> garageStoreManager;
  /// The shown car's child "All Audio Sources".
  Ref<SceneObject> carAudioSources;

  /// Refreshes the offer for the shown car.
  void FillTheUI();
  /// The test-drive button: pays and starts the drive.
  void GoForTestDrive();
  void UpdateInfos();
  bool UsedForTestDrive() const;
  /// The price of the next drive of `carName`; true for gold.
  bool GetPrice(int& price) const;
  int GetPriceValue(bool& isGold) const;
  /// The scene's reflection comes from `cubemap` during a drive, and from the sky again after it.
  void TestDriveReflectionSettings(const Asset<Texture>& cubemap);
  void MainMenuReflectionSettings();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;

 private:
  Asset<Texture> reflectionBefore_;
};

/// Runs a test drive in the showroom: the shown car goes to the test road at night, the driving camera and controls
/// take over, a countdown runs for a minute, and then the car goes back on its stand, held there for 51 frames.
class AllCarsTestDrive : public SingletonBehaviour<AllCarsTestDrive> {
 public:
  Vec3 newPosOfTestDrive{50.3f, 5.57f, -824.8f};
  Vec3 testDriveAngles{0, 270, 0};
  float testDuration = 60;  ///< Seconds left.
  static constexpr float kDriveSeconds = 60;
  static constexpr int kPinnedFrames = 51;
  int min = 0;
  int sec = 0;
  std::string formattedTime;
  Ref<Text> countdownText;
  Vec3 oldPosOfCar{};
  Quat oldRotOfCar{};
  Ref<Rigidbody> rigidBodyOfCar;
  bool startedDriving = false;
  bool stoppingTheCar = false;
  int counter = 0;
  Asset<Texture> cubemap;
  /// The on-screen driving controls.
  Ref<SceneObject> KVDCanvas;
  Ref<SceneObject> stopEngine;
  Ref<SceneObject> startEngine;
  /// The driving camera's rig.
  Ref<KVD_Camera> driveCamera;
  Ref<SceneObject> lightAllCar;
  Ref<SceneObject> lightTestDrive;
  /// The showroom's own view, hidden while the driving camera looks.
  Ref<SceneObject> showroomCamera;
  Asset<GameEvent> hideHead;
  Asset<GameEvent> showHead;
  Asset<GameEvent> menuBackEnable;

  void InitiateTestDrive();
  void FinishTestDrive();
  /// "m:ss" of the time left: 60 seconds show as 1:00, 59.5 as 0:59.
  static std::string CountdownText(float secondsLeft);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  Routine Drive();
  Ref<SceneObject> Car() const;
};

}  // namespace zt
