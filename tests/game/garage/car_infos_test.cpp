/*
 * Puts cars on the stand of the real menu scene and reads their components once physics has
 * settled. The fixture loads the scene, gives it a second and then takes the GarageManager
 * instance; the tests spawn a car by id and look at garage->currentCar. Whether the id was in the
 * profile at the spawn decides the engine: an owned car idles, one for sale stays off, and neither
 * is kinematic.
 */
#include "game/garage/car_infos.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/data/database.h"
#include "game/garage/garage_manager.h"
#include "game/vehicle/car_body_controller.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_res_camera.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// The main menu, whose garage shows its cars on the room's stand.
class CarInfosTest : public ContentTest {
 protected:
  CarInfosTest() {
    Scenes::Load("0-ASIL MENU");
    RunSeconds(1);
    garage = GarageManager::Instance();
  }

  Ref<GarageManager> garage;
};

TEST_F(CarInfosTest, AnOwnedShowCarIdlesOnItsWheelsAndIsNobodysDrivingCar) {
  // Ownership is recorded before the spawn; the sale test leaves this step out and expects a
  // silent engine.
  Database::Instance().AddCar("golf");
  garage->SpawnCarId("golf");
  RunSeconds(3);
  ASSERT_TRUE(garage->currentCar);
  SceneObject& car = *garage->currentCar;
  Ref<KVD_CarControllerV3> controller = car.Get<KVD_CarControllerV3>();
  EXPECT_FALSE(car.Get<Rigidbody>()->IsKinematic());
  EXPECT_TRUE(controller->Enabled());
  EXPECT_TRUE(controller->engineRunning) << "an owned car idles";
  EXPECT_TRUE(controller->NGear);
  // The floor is the height of the car's parent, so the check holds wherever the room stands in
  // the world.
  const float floor = car.Parent()->Position().y;
  EXPECT_NEAR(car.Position().y, floor, 0.1f) << "it stands on the plinth";
  EXPECT_LT(car.Get<Rigidbody>()->Velocity().y, 0.05f);
  Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
  // Having no scene manager at all passes too; what fails is one that names this controller as its
  // active vehicle.
  EXPECT_FALSE(registry && registry->activePlayerVehicle.Get() == controller.Get()) << "nobody drives it";
  EXPECT_FALSE(car.Get<CarBodyController>()->Enabled());
  Ref<KVD_RES_camera> res = car.Get<KVD_RES_camera>();
  ASSERT_TRUE(res);
  EXPECT_FALSE(res->state) << "no driving camera in the menu";
  EXPECT_TRUE(res->exteriorSounds->ActiveSelf()) << "the stand is heard from outside";
  EXPECT_FALSE(res->interiorSounds->ActiveSelf());
  EXPECT_TRUE(
      res->exteriorSounds->Find("All Audio Sources/Engine Sound Idle AudioSource")->Get<AudioSource>()->IsPlaying());
}

TEST_F(CarInfosTest, ACarForSaleStandsWithItsEngineOff) {
  garage->SpawnCarId("mustang");
  RunSeconds(2);
  ASSERT_TRUE(garage->currentCar);
  EXPECT_FALSE(garage->currentCar->Get<KVD_CarControllerV3>()->engineRunning);
  EXPECT_FALSE(garage->currentCar->Get<Rigidbody>()->IsKinematic());
}

}  // namespace
}  // namespace zt
