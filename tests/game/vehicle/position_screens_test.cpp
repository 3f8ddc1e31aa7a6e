/*
 * Checks the screens that let a player shift the cockpit eye point and the steering wheel, and the
 * tinting of gauge faces. The fixture builds a car with known factory positions and limits, and a
 * screen that stays inactive until its sliders are wired. Slider values then travel through the
 * screen to the car body, and on saving into the database record of car m1. The database is a
 * shared singleton, so the car id used by the fixture, the records and the checks has to be the
 * same.
 */
#include "game/vehicle/position_screens.h"
#include "engine/base/color.h"
#include "engine/base/ordered_map.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/slider.h"
#include "game/customization/car_customization.h"
#include "game/customization/car_property.h"
#include "game/data/database.h"
#include "game/vehicle/car_body_controller.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "tests/game/vehicle/car_fixture.h"

namespace zt {
namespace {

/// The player's car with its eye point at (−0.3, 1.1, −0.05) and a cockpit wheel, and the two screens with sliders.
class PositionScreensTest : public CarTest {
 protected:
  PositionScreensTest() {
    SceneObject::Create("Registry").Add<KVD_SceneManager>();
    AddGround();
    Database::Instance().SetCurrentCar("m1");
  }

  CarBodyController& Car(const std::string& id = "m1") {
    KVD_CarControllerV3& car = AddCar(id);
    CarBodyController& body = car.Object().Require<CarBodyController>();
    body.Object().Add<CarCustomization>().currentCarName = id;
    body.hoodCam = car.Object().AddChild("Eye", Vec3(-0.3f, 1.1f, -0.05f));
    body.m_SwheelHIGH = car.Object().AddChild("Wheel", Vec3(-0.3f, 0.9f, 0.4f));
    body.RealBaseHood = body.hoodCam->LocalPosition();
    body.yMin = 1.0f;
    body.yMax = 1.2f;
    // The names run against the numbers: zMax is the lower end of the depth range and zMin the
    // upper, so the depth slider has to start at -0.3.
    body.zMax = -0.3f;
    body.zMin = 0.1f;
    body.BaseSWPos = body.m_SwheelHIGH->LocalPosition();
    // Called last, since it works from the eye point, the limits and the customization component
    // set up above.
    body.InteriorON();
    return body;
  }

  // Builds a screen of the given type with one slider for each entry, written back through the
  // pointers so that the caller can assign them to the screen's own fields. The root is switched
  // off before the screen is added, which keeps the screen from being enabled while those fields
  // are still empty; the caller activates it afterwards.
  template <class Screen>
  Screen& AddScreen(std::initializer_list<Ref<Slider>*> sliders) {
    SceneObject& root = SceneObject::Create("Screen");
    RectOf(root);
    root.SetActive(false);
    for (Ref<Slider>* slider : sliders) *slider = AddRectChild(root, "Slider").Add<Slider>();
    return root.Add<Screen>();
  }
};

TEST_F(PositionScreensTest, TheEyePointMovesSavesAndResetsToTheFactoryPoint) {
  CarBodyController& body = Car();
  HoodPositionController* hood = nullptr;
  Ref<Slider> h, w, x;
  hood = &AddScreen<HoodPositionController>({&h, &w, &x});
  hood->hSlider = h;
  hood->wSlider = w;
  hood->xSlider = x;
  hood->Object().SetActive(true);
  EXPECT_FLOAT_EQ(h->MinValue(), 1.0f);
  EXPECT_FLOAT_EQ(w->MinValue(), -0.3f) << "depth runs from zMax to zMin";
  // The side range ends 0.09 to the right of the eye's factory x: -0.3 + 0.09 = -0.21.
  EXPECT_NEAR(x->MaxValue(), -0.21f, 1e-5f);
  h->SetValue(1.18f);
  EXPECT_TRUE(body.OnUpdateCam);
  EXPECT_FLOAT_EQ(body.hoodCam->LocalPosition().y, 1.18f);
  hood->CloseHoodConfig();
  EXPECT_FLOAT_EQ(body.hoodCam->LocalPosition().y, 1.1f) << "closing puts back the saved point";
  EXPECT_FALSE(body.OnUpdateCam);

  // Unlike the 1.18 that closing threw away, this value is saved, so the reset that follows has a
  // stored 1.15 to replace with the factory 1.1.
  h->SetValue(1.15f);
  hood->SaveHoodConfig();
  EXPECT_FLOAT_EQ(Database::Instance().CarCustomizationInfos().at("m1").carHoodHeight, 1.15f);
  hood->ResetHoodConfig();
  const CarProperty stored = Database::Instance().CarCustomizationInfos().at("m1");
  EXPECT_FLOAT_EQ(stored.carHoodHeight, 1.1f) << "the factory point, not -99, for the next spawn";
  EXPECT_FLOAT_EQ(stored.carHoodWeight, -0.05f);
  EXPECT_FLOAT_EQ(body.Get<CarCustomization>()->currentCarProperty.carHoodXeight, -0.3f);
}

TEST_F(PositionScreensTest, ASavedEyePointIsTakenAtTheNextSpawnAndNotSetValuesAreLeft) {
  CarProperty record;
  // Only the height is filled in; the depth keeps the record's default of -99, which stands for
  // not set.
  record.carHoodHeight = 1.17f;
  Database::Instance().SetCarCustomizationInfos({{"m1", record}});
  CarBodyController& body = Car();
  // The fixture has already run InteriorON with an untouched customization, so the record is put
  // on the component and the view entered again, as a spawn with saved values would do.
  body.Get<CarCustomization>()->currentCarProperty = record;
  body.InteriorON();
  EXPECT_FLOAT_EQ(body.hoodCam->LocalPosition().y, 1.17f);
  EXPECT_FLOAT_EQ(body.hoodCam->LocalPosition().z, -0.05f) << "-99 leaves the factory depth";
}

TEST_F(PositionScreensTest, TheWheelRangesFollowTheCarsPresets) {
  CarBodyController& body = Car();
  Ref<Slider> j, h, w;
  SwheelPositionController& wheel = AddScreen<SwheelPositionController>({&j, &h, &w});
  wheel.jSlider = j;
  wheel.hSlider = h;
  wheel.wSlider = w;
  struct Case {
    int scale;
    float heightLow, depthLow, depthHigh;
  };
  // Expected ranges for a wheel whose base is at height 0.9 and depth 0.4. Scale 0 reaches 7 below
  // the base height, to -6.1, while scales 2 and 4 allow only 0.5 and 0.02 below it, with a depth
  // that ends at the base.
  const Case cases[] = {{0, 0.9f - 7, -20, 0}, {2, 0.4f, 0.34f, 0.4f}, {4, 0.88f, 0.36f, 0.4f}};
  for (const Case& c : cases) {
    body.SwScale = c.scale;
    // Clearing the flag makes each preset start from the same state, whatever the previous
    // GetSValues call left behind.
    wheel.createSWD = false;
    wheel.GetSValues();
    EXPECT_NEAR(j->MinValue(), c.heightLow, 1e-4f) << c.scale;
    EXPECT_NEAR(w->MinValue(), c.depthLow, 1e-4f) << c.scale;
    EXPECT_NEAR(w->MaxValue(), c.depthHigh, 1e-4f) << c.scale;
  }
  // The loop leaves the car at scale 4, so the lowest height is 0.88 and the wheel comes down by
  // 0.02 from its base.
  wheel.Object().SetActive(true);
  j->SetValue(j->MinValue());
  EXPECT_NEAR(body.m_SwheelHIGH->LocalPosition().y, j->MinValue(), 1e-5f);
  wheel.SaveHoodConfig();
  EXPECT_NEAR(Database::Instance().CarCustomizationInfos().at("m1").carSWJeight, j->MinValue(), 1e-5f);
}

TEST_F(PositionScreensTest, TheGaugeFacesLightUpWithTheHeadlights) {
  CarBodyController& body = Car();
  Asset<Material> face = Material::Unlit(colors::kWhite);
  // Both meshes start out white and differ in this material name and in their object names, so the
  // seat shows that the tint is selective.
  face->name = "guage";
  MeshRenderer& dial = AddMesh(body.Object(), "Dial", {}, face);
  MeshRenderer& other = AddMesh(body.Object(), "Seat", {}, Material::Unlit(colors::kWhite));
  KVD_CarControllerV3& car = body.Require<KVD_CarControllerV3>();
  car.lowBeamHeadLightsOn = true;
  RunFrames();
  EXPECT_EQ(dial.OwnMaterials().front()->values.color, colors::kWhite);
  car.lowBeamHeadLightsOn = false;
  RunFrames();
  // The dial is read through its own materials, because the tint goes to the renderer's copy; the
  // shared face asset must stay white for other cars.
  EXPECT_EQ(dial.OwnMaterials().front()->values.color, (Color{0.23f, 0.23f, 0.23f, 1}));
  EXPECT_EQ(other.SharedMaterial()->values.color, colors::kWhite) << "only gauge faces are tinted";
  EXPECT_EQ(face->values.color, colors::kWhite) << "each car tints its own copy";
}

}  // namespace
}  // namespace zt
