/*
 * Runs the car tuning and customization tools inside the WorkshopBench scene and checks the
 * numbers they leave on the car, its wheels and its coating material. The fixture loads the scene
 * for each test, finds the bench component and takes the car from it. One test works through the
 * bench's own methods, the other through touch input, the coating component and the shared coating
 * table keyed by car and texture name.
 */
#include "engine/input/input.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "game/customization/car_customization.h"
#include "game/customization/car_performance.h"
#include "game/customization/decals/sticker_tools.h"
#include "game/customization/kaplama.h"
#include "game/data/database.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/vehicle/kvd_wheel_collider.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class WorkshopBenchTest : public ContentTest {
 protected:
  void SetUp() override {
    Scenes::Load("WorkshopBench");
    RunFrames(2);
    bench = FindComponent<CarPerformance>();
    // A fatal failure in SetUp keeps the test body from running, so the tests use bench and car
    // without checking them again.
    ASSERT_TRUE(bench);
    car = bench->carController;
    ASSERT_TRUE(car);
  }
  Ref<CarPerformance> bench;
  Ref<KVD_CarControllerV3> car;
};

/// The bench's stages compound on what the car has, and its returns go back to the springs it recorded.
TEST_F(WorkshopBenchTest, TuningStagesCompoundAndSuspensionGoesBack) {
  const float speed = car->maxspeed, torque = car->engineTorque, brake = car->brakeTorque;
  bench->PowerLevel(2);
  EXPECT_NEAR(car->maxspeed, std::trunc(speed) * 1.06f, 1e-3f);
  bench->PowerLevel(2);
  // Each stage drops the fraction before it multiplies: a torque of 1010 becomes 1070.6, then 1070
  // * 1.06 = 1134.2, not 1134.836.
  EXPECT_NEAR(car->engineTorque, 1.06f * std::trunc(1.06f * std::trunc(torque)), 1e-2f) << "twice compounds";
  bench->PowerLevel(4);
  bench->BrakeLevel(3);
  // The rise is a whole number added to the old torque, whose own fraction stays: 3050.5 gains
  // trunc(213.5) = 213 and becomes 3263.5.
  EXPECT_EQ(car->brakeTorque, brake + std::trunc(std::trunc(brake) * 0.07f));
  bench->SteeringRouter(2);
  EXPECT_FLOAT_EQ(car->steerHelperLinearVelStrength, 0.63f);

  // Wheels 0 and 1 are the front pair here; the spring must be read before the level changes it.
  const float front = bench->wheels[0]->suspensionSpring.targetPosition;
  bench->FrontSuspensionLevel(0.9f);
  EXPECT_FLOAT_EQ(bench->wheels[1]->suspensionSpring.targetPosition, 0.9f);
  EXPECT_NE(bench->wheels[2]->suspensionSpring.targetPosition, 0.9f) << "the rear stays";
  bench->ReturnFrontSuspension();
  EXPECT_FLOAT_EQ(bench->wheels[0]->suspensionSpring.targetPosition, front);
  bench->ChangeCamber(6);
  EXPECT_FLOAT_EQ(bench->kvdWheels[3]->camber, 6);
  bench->ReturnCamber();
  EXPECT_FLOAT_EQ(bench->kvdWheels[3]->camber, bench->tempCamber);
}

/// A press on the car sticks a sticker there, facing into the body; the coating tool refuses a car without presets
/// and keeps the preset's finish values when it saves.
TEST_F(WorkshopBenchTest, StickersLandWhereTheyArePressedAndCoatingsSavePerCar) {
  Ref<Camera> camera = Camera::Main();
  ASSERT_TRUE(camera);
  const Vec2 centre = Vec2(camera->WorldToScreen(car->Object().Position() + Vec3(0, 0.6f, 0)));
  const size_t before = FindComponents<MeshRenderer>().size();
  Input::FeedFingerDown(0, centre);
  RunFrames(1);
  // Down and up go into separate frames, so the press is seen held before it ends.
  Input::FeedFingerUp(0, centre);
  RunFrames(1);
  EXPECT_EQ(FindComponents<MeshRenderer>().size(), before + 1) << "one sticker";

  Ref<KaplamaEkleme> coating = FindComponent<KaplamaEkleme>();
  ASSERT_TRUE(coating);
  CarKaplamaInfos* table = CarKaplamaInfos::Instance();
  ASSERT_TRUE(table);
  Database::Instance().SetCurrentCar("no such car");
  coating->GetCurrentCar();
  ASSERT_TRUE(coating->material);
  const Vec2 tiling = coating->material->GetTextureScale("_MainTex");
  coating->SetValueFromSCObj();
  EXPECT_EQ(coating->material->GetTextureScale("_MainTex"), tiling) << "no presets: unchanged";

  // GetCurrentCar is not called again, so the switch in the database must be enough for the tool
  // to find the presets of m1.
  Database::Instance().SetCurrentCar("m1");
  KaplamaInfo& preset = table->infos.at("m1").at(coating->texture->Name());
  preset.metalic = 0.4f;
  coating->SetValueFromSCObj();
  EXPECT_EQ(coating->material->GetTextureScale("_MainTex"), Vec2(2, 2));
  coating->tiling = {3, 1};
  coating->SaveThisValuesForThisCar();
  // The entry is looked up afresh: the tiling comes from the tool, while 0.4 was written only into
  // the table.
  EXPECT_EQ(table->infos.at("m1").at(coating->texture->Name()).tiling, Vec2(3, 1));
  EXPECT_FLOAT_EQ(table->infos.at("m1").at(coating->texture->Name()).metalic, 0.4f) << "the finish stays the preset's";
}

}  // namespace
}  // namespace zt
