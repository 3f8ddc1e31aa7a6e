/*
 * Spawns catalogue cars from customization records and checks the paint, wheels, spoiler and
 * performance that result. A record reaches a car in one of two ways: through the Database before
 * the car is created, or through LoadOnline on a car that already stands. The Database is a single
 * shared instance, so records, the current car and the camera view have to be set before the spawn
 * that reads them. After the spawn the tests read renderers, the controller, the car's live record
 * and sometimes the store, since loading can write back to it.
 */
#include "game/customization/car_customization.h"
#include "engine/base/ordered_map.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/material.h"
#include "engine/scene/scene_object.h"

#include <cmath>
#include <limits>

#include "engine/base/json_fields.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/template.h"
#include "game/customization/car_customization_material.h"
#include "game/customization/car_customization_performance.h"
#include "game/customization/car_customization_tools.h"
#include "game/customization/car_paint_cube_map.h"
#include "game/customization/car_property.h"
#include "game/data/database.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/vehicle/kvd_wheel_collider.h"
#include "platform/weather/weather_system.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class CarCustomizationTest : public ContentTest {
 protected:
  // Copies the whole record map, sets one entry and writes the map back, so the other cars'
  // records survive. A second call with the same id replaces the first record, which is how the
  // loops below reuse "m1". It has to run before Spawn if the new car is to start from the record.
  void Store(const std::string& id, const CarProperty& record) {
    Database::CarProperties records = Database::Instance().CarCustomizationInfos();
    records[id] = record;
    Database::Instance().SetCarCustomizationInfos(records);
  }
  // Runs two frames after creating the car, so that its start-up work, the loading of its record
  // included, is done before a test looks. The scene owns the car: the returned reference is good
  // only until the car is destroyed. The id must name a template that carries CarCustomization,
  // because the result of Get is dereferenced unchecked.
  CarCustomization& Spawn(const std::string& id) {
    SceneObject& car = Resources::Load<Template>("Cars/" + id)->Instantiate();
    RunFrames(2);
    return *car.Get<CarCustomization>();
  }
  // Reads the shared material, the very object the renderer holds, so tests can compare identity
  // as well as colour. Call it again after a change of finish, because the slot may then hold
  // another material.
  static Asset<Material> Paint(CarCustomization& car) { return car.carBodyColor->SharedMaterial(0); }
};

TEST_F(CarCustomizationTest, EachFinishPutsItsOwnLookOnTheBody) {
  struct Case {
    int finish;
    // A negative metallic means that neither surface value is checked for that finish.
    float metallic, gloss;
    Color shown;
  };
  const Case cases[] = {
      {0, -1, -1, {0.5f, 0.5f, 0.5f, 1}},  // Normal keeps the paint's own values, brightness clamped
      {1, 0.218f, 0.32f, {0.5f, 0.5f, 0.5f, 1}},
      {2, 1, 1, {1, 1, 1, 1}},  // chrome is not clamped
  };
  for (const Case& c : cases) {
    CarProperty record;
    // The first four elements are the colour and the fifth is the finish: {1, 1, 1, 1, 2} must
    // load as matIndex 2. White shows the clamp best, as it comes out at 0.5 under finishes 0 and
    // 1 and stays 1 under 2.
    record.carBodyColor = std::vector<float>{1, 1, 1, 1, static_cast<float>(c.finish)};
    Store("m1", record);
    CarCustomization& car = Spawn("m1");
    Asset<Material> paint = Paint(car);
    EXPECT_EQ(car.carMaterial->matIndex, c.finish);
    EXPECT_NEAR(paint->GetColor().r, c.shown.r, 1e-3f) << "finish " << c.finish;
    if (c.metallic >= 0) {
      EXPECT_NEAR(paint->GetFloat("_Metallic"), c.metallic, 1e-4f);
      EXPECT_NEAR(paint->GetFloat("_Glossiness"), c.gloss, 1e-4f);
    }
    car.Object().Destroy();
  }
  // Candy and carbon swap in their own materials, and the car's paint is never the shared one.
  std::vector<Material*> seen;
  // These cars are left standing on purpose of the comparison: seen holds raw pointers, and a
  // material freed with its car could have its address used again, so that two different materials
  // would look like one.
  for (int finish : {0, 3, 4}) {
    CarProperty record;
    record.carBodyColor = std::vector<float>{0.2f, 0.3f, 0.8f, 1, static_cast<float>(finish)};
    Store("m1", record);
    CarCustomization& car = Spawn("m1");
    Material* shown = Paint(car).get();
    EXPECT_NE(shown, Resources::Load<Material>("Cars/m1/Normal renkler/0").get());
    for (Material* other : seen) EXPECT_NE(shown, other);
    seen.push_back(shown);
    if (finish == 3) {
      // The test gives no carBodyCandyColor, so a tint must appear even when the record brings
      // none.
      EXPECT_NE(shown->GetColor("_FresnelColor"), Color(0, 0, 0, 0)) << "candy has its tint";
    }
    if (finish == 4) {
      EXPECT_TRUE(shown->GetTexture()) << "carbon has its weave";
    }
  }
}

TEST_F(CarCustomizationTest, RimsAndSpoilerWearTheCandyAndCarbonCoats) {
  // The rim is slot 1 of the front left wheel's renderer, the spoiler slot 0 of the first renderer
  // below its object. The spoiler lookup dereferences currentSpoilerObject, so it may run only
  // after the assertion that one is fitted.
  const auto rimOf = [](CarCustomization& car) { return car.FL->Get<Renderer>()->SharedMaterial(1); };
  const auto spoilerOf = [](CarCustomization& car) {
    return car.carTools->currentSpoilerObject->GetInChildren<Renderer>()->SharedMaterial(0);
  };
  struct Case {
    int finish;
    bool ownMaterial, tinted, woven;
  };
  // Finishes 0 and 2 restyle the part's own material, while 3 and 4 put another material in its
  // place. Only 3 is tinted and only 4 is woven.
  const Case cases[] = {
      {0, true, false, false}, {2, true, false, false}, {3, false, true, false}, {4, false, false, true}};
  for (const Case& c : cases) {
    CarProperty record;
    // Dark enough that Normal leaves it as it is.
    record.carJantColor = std::vector<float>{0.05f, 0.1f, 0.45f, 1};
    record.carJantCandyColor = std::vector<float>{0.9f, 0.1f, 0.6f, 1};
    // Rims and spoiler keep their finish in an index field of its own, whereas the body's finish
    // travels as the fifth colour element.
    record.JantmatIndex = c.finish;
    record.currentCarSpoiler = 1;
    record.carSpoilerColor = std::vector<float>{0.8f, 0.1f, 0.1f, 1};
    record.carSpoilerCandyColor = std::vector<float>{0.1f, 0.9f, 0.2f, 1};
    record.SpomatIndex = c.finish;
    Store("m1", record);
    CarCustomization& car = Spawn("m1");
    CarCustomizationMaterial& paint = *car.carMaterial;
    ASSERT_TRUE(car.carTools->currentSpoilerObject) << "finish " << c.finish;
    const Asset<Material> rim = rimOf(car);
    const Asset<Material> spoiler = spoilerOf(car);
    // Comparing the result with the flag checks both directions: under 3 and 4 the renderer must
    // not hold the part's own material.
    EXPECT_EQ(rim == paint._material0Jant, c.ownMaterial) << "finish " << c.finish;
    EXPECT_EQ(spoiler == paint.material0Spoiler, c.ownMaterial) << "finish " << c.finish;
    // Every coat carries the part's colour; under Candy its edges take the candy tint.
    EXPECT_NEAR(rim->GetColor().b, 0.45f, 1e-4f);
    EXPECT_NEAR(spoiler->GetColor().r, 0.8f, 1e-4f);
    if (c.tinted) {
      // The two tints differ in the channel tested. The rim's is 0.9 in red and 0.1 in green, the
      // spoiler's the reverse, so tints that reached the wrong part would fail both lines.
      EXPECT_NEAR(rim->GetColor("_FresnelColor").r, 0.9f, 1e-4f);
      EXPECT_NEAR(spoiler->GetColor("_FresnelColor").g, 0.9f, 1e-4f);
      EXPECT_NE(rim, spoiler) << "rims and spoiler have coats of their own";
    }
    EXPECT_EQ(static_cast<bool>(rim->GetTexture()), c.woven);
    EXPECT_EQ(static_cast<bool>(spoiler->GetTexture()), c.woven);
    car.Object().Destroy();
    RunFrames(1);
  }
}

TEST_F(CarCustomizationTest, CandyRimsTakeATintAndGiveItBackOnRevert) {
  CarProperty record;
  record.carJantColor = std::vector<float>{0.1f, 0.2f, 0.9f, 1};
  record.JantmatIndex = 3;
  Store("m1", record);
  CarCustomization& car = Spawn("m1");
  CarCustomizationMaterial& paint = *car.carMaterial;
  // A candy record without a tint takes the coat's own, and keeps it.
  ASSERT_EQ(paint.JantCandycolor.size(), 4u);
  ASSERT_TRUE(car.currentCarProperty.carJantCandyColor);
  // Taken before the pick, so a pick that overwrote the base tint would show: the revert would
  // then leave green at 1 instead of the coat's own value.
  const Color own = paint.baseJantCandyColor;
  paint.ChangedJantCandyColor(Color(0.2f, 1, 0.3f, 1));
  EXPECT_NEAR(paint.JantcandyMat->GetColor("_FresnelColor").g, 1, 1e-4f);
  // The finish is still 3 here, so the revert concerns the tint of the candy coat and not the
  // choice of material.
  paint.Default_JantColor();
  EXPECT_NEAR(paint.JantcandyMat->GetColor("_FresnelColor").g, own.g, 1e-4f);
  // Back to Normal, the rims wear their own material again.
  paint.ChangeJantMaterial(0);
  EXPECT_EQ(car.FL->Get<Renderer>()->SharedMaterial(1), paint._material0Jant);
}

TEST_F(CarCustomizationTest, TheHoodViewHoldsBackWhatOnlyShowsFromOutside) {
  CarProperty record;
  record.carJantColor = std::vector<float>{0.9f, 0.1f, 0.1f, 1};
  record.JantmatIndex = 2;
  record.carWindowColor = std::vector<float>{0.1f, 0.8f, 0.1f, 1};
  Store("m1", record);
  // The view has to be set before the spawn, because loading looks at it to decide whether rims
  // and windows are painted now or later.
  Database::Instance().SetCurrentCamera(CarCustomizationMaterial::kHoodView);
  CarCustomization& car = Spawn("m1");
  const Asset<Material> rim = car.FL->Get<Renderer>()->SharedMaterial(1);
  EXPECT_FALSE(car.carMaterial->isCamera);
  EXPECT_FALSE(car.carMaterial->isLoadJant);
  // The record's green is 0.1, so a green above 0.2 proves that the stored rim colour has not been
  // applied yet.
  EXPECT_GT(rim->GetColor().g, 0.2f) << "the rims keep their own colour in the hood view";
  // The first view from outside loads them, and a later change loads nothing again.
  Database::Instance().SetCurrentCamera(0);
  // No frame runs between the change of camera and this check, so the held-back parts must load
  // within the SetCurrentCamera call itself.
  EXPECT_TRUE(car.carMaterial->isLoadJant);
  EXPECT_TRUE(car.carMaterial->isLoadWindows);
  EXPECT_NEAR(car.FL->Get<Renderer>()->SharedMaterial(1)->GetColor().r, 0.9f, 1e-4f);
  EXPECT_NEAR(car.carMaterial->material0Windows->GetColor().g, 0.8f, 1e-4f);
  // Changes the stored value without applying it. If the next change of view loaded the rims
  // again, their red would fall from 0.9 to 0.
  car.carMaterial->jantColor = {0, 0, 1, 1};
  Database::Instance().SetCurrentCamera(1);
  EXPECT_NEAR(car.FL->Get<Renderer>()->SharedMaterial(1)->GetColor().r, 0.9f, 1e-4f);
}

TEST_F(CarCustomizationTest, ThePaintReflectsTheCityByDayAndByNightAndNothingElsewhere) {
  CarCustomization& car = Spawn("m1");
  CarPaintCubeMap& reflection = *car.carBodyColor->Object().Get<CarPaintCubeMap>();
  // Both cube maps must exist, or the comparisons below could pass by finding an empty texture
  // equal to an empty cube.
  ASSERT_TRUE(reflection.Cube1 && reflection.Cube2);
  EXPECT_FALSE(Paint(car)->GetTexture("_Cube")) << "away from a city the room's own probe stays";
  WeatherSystem& weather = SceneObject::Create("Weather").Add<WeatherSystem>();
  weather.dayLengthSeconds = 0;
  // Time of day is a fraction of the day: 0.5 must give Cube2 and 0.02 must give Cube1. Two frames
  // pass after each change so the reflection can follow.
  weather.SetTimeOfDay(0.5f);
  RunFrames(2);
  EXPECT_EQ(Paint(car)->GetTexture("_Cube"), reflection.Cube2);
  weather.SetTimeOfDay(0.02f);
  RunFrames(2);
  EXPECT_EQ(Paint(car)->GetTexture("_Cube"), reflection.Cube1);
  // A finish that swaps the paint's material keeps the reflection.
  car.carMaterial->ChangeMaterialProp(static_cast<int>(Spesifications::Candy));
  RunFrames(1);
  EXPECT_EQ(Paint(car)->GetTexture("_Cube"), reflection.Cube1);
}

TEST_F(CarCustomizationTest, RimTwentyFourIsEightyFivePerCentOfTheWheelAndSharedRimsTakeTheirFit) {
  Store("m1", CarProperty{});
  Database::Instance().SetCurrentCar("m1");
  CarCustomization& car = Spawn("m1");
  CarCustomizationTools& tools = *car.carTools;
  // Read once, before the loop, because each scale is measured from the recorded wheel. Rim 24
  // comes first: if scales were applied on top of each other, rim 2 would still carry the 0.85 and
  // miss the expected 1.0.
  const float recorded = tools.FLD.x;
  struct Case {
    int rim;
    float scale;  ///< Of the recorded wheel.
  };
  for (const Case& c : {Case{24, 0.85f}, Case{12, tools.sharedRimScale}, Case{2, 1.0f}, Case{-1, 1.0f}}) {
    tools.currentCarJant = c.rim;
    tools.UpdateCarJant(true);
    EXPECT_NEAR(car.FL->LocalScale().x, recorded * c.scale, 1e-4f) << "rim " << c.rim;
    // The flag has to drop again as soon as another rim follows 24.
    EXPECT_EQ(tools.yirmiD, c.rim == 24) << "rim " << c.rim;
  }
}

TEST_F(CarCustomizationTest, AFactorySpoilerIsOwnedAndFittedOnTheFirstLoad) {
  // Covers a car whose owned list is empty and one with the list a fresh CarProperty starts with.
  // Both must end up owning -1 and 2, with 2 as the current spoiler.
  for (const std::vector<int>& owned : {std::vector<int>{}, CarProperty{}.carSpoiler}) {
    CarProperty record;
    record.carSpoiler = owned;
    Store("supra", record);
    Database::Instance().SetCurrentCar("supra");
    CarCustomization& car = Spawn("supra");
    // Read after the spawn, because it is the load that writes the owned and fitted spoiler to the
    // store. It is a copy, so the lambda below looks at one fixed state.
    const CarProperty stored = Database::Instance().CarCustomizationInfos().at("supra");
    const auto holds = [&](int spoiler) {
      return std::find(stored.carSpoiler.begin(), stored.carSpoiler.end(), spoiler) != stored.carSpoiler.end();
    };
    EXPECT_TRUE(holds(-1)) << owned.size() << " owned at first";
    EXPECT_TRUE(holds(2)) << owned.size() << " owned at first";
    EXPECT_EQ(stored.currentCarSpoiler, 2);
    EXPECT_TRUE(car.carTools->currentSpoilerObject) << "the factory spoiler stands on the car";
    car.Object().Destroy();
    RunFrames(1);
  }
}

TEST_F(CarCustomizationTest, ABrightRimColourIsCappedInTheLiveRecordUnderPlainFinishes) {
  struct Case {
    int finish;
    float red;  ///< Stored red after loading.
  };
  // Full red is stored as 0.5 under finishes 0 and 1 and stays 1 under 2, the same cap the body
  // paint gets.
  for (const Case& c : {Case{0, 0.5f}, Case{1, 0.5f}, Case{2, 1.0f}}) {
    CarProperty record;
    record.carJantColor = std::vector<float>{1, 0, 0, 1};
    record.JantmatIndex = c.finish;
    Store("m1", record);
    Database::Instance().SetCurrentCar("m1");
    CarCustomization& car = Spawn("m1");
    ASSERT_TRUE(car.currentCarProperty.carJantColor) << "finish " << c.finish;
    EXPECT_NEAR(car.currentCarProperty.carJantColor->at(0), c.red, 1e-3f) << "finish " << c.finish;
    // The material component keeps its own colour vector, which has to agree with the live record,
    // or the two would disagree about the colour on the car.
    EXPECT_NEAR(car.carMaterial->jantColor.at(0), c.red, 1e-3f) << "finish " << c.finish;
    car.Object().Destroy();
    RunFrames(1);
  }
}

TEST_F(CarCustomizationTest, ColourPicksKeepTheirAlphaWhereOnlyLightsNeonAndSmokeFixIt) {
  Store("m1", CarProperty{});
  Database::Instance().SetCurrentCar("m1");
  CarCustomizationMaterial& paint = *Spawn("m1").carMaterial;
  // An alpha of 0.6 differs from both fixed values, 0.5 for smoke and 1 for lights, so a kept
  // alpha cannot be mistaken for a fixed one.
  const Color picked(0.2f, 0.3f, 0.4f, 0.6f);
  struct Case {
    const char* part;
    // Pointers to members let one loop call each part's pick method and then read the vector which
    // that method fills.
    void (CarCustomizationMaterial::*pick)(Color);
    std::vector<float> CarCustomizationMaterial::*stored;
    float alpha;
  };
  using M = CarCustomizationMaterial;
  for (const Case& c : {Case{"rim", &M::ChangeJantColor, &M::jantColor, 0.6f},
                        Case{"spoiler", &M::ChangeSpoilerColor, &M::spoilerColor, 0.6f},
                        Case{"ring", &M::ChangeRingColor, &M::ringColor, 0.6f},
                        Case{"caliper", &M::ChangedCaliberColor, &M::caliperColor, 0.6f},
                        Case{"tyre smoke", &M::ChangedTireColor, &M::tireColor, 0.5f},
                        Case{"headlight", &M::ChangedLightColor, &M::lightColor, 1.0f}}) {
    (paint.*c.pick)(picked);
    EXPECT_FLOAT_EQ((paint.*c.stored).at(3), c.alpha) << c.part;
  }
}

TEST_F(CarCustomizationTest, ASpecialPaintModelStartsWithItAndStoresItUnderItsOwnId) {
  Store("m1", CarProperty{});
  Store("supraff", CarProperty{});
  // The current car differs from the one spawned, so a write under the current car's id would land
  // on "m1" and change its -1.
  Database::Instance().SetCurrentCar("m1");
  CarCustomization& car = Spawn("supraff");
  const auto stored = [](const std::string& id) {
    return Database::Instance().CarCustomizationInfos().at(id).currentLunarIndex;
  };
  EXPECT_EQ(stored("supraff"), 1) << "the shown car's own record, not the current car's";
  EXPECT_EQ(stored("m1"), -1);
  EXPECT_EQ(Paint(car), car.carMaterial->lunar);
  EXPECT_NE(Paint(car)->GetColor("_FresnelColor"), Color(0, 0, 0, 0)) << "the special paint's pearl";
  // Off, or under another finish, the model wears its plain paint.
  car.carMaterial->SetLunar(0);
  // SetLunar records the choice, and this call then puts it on the body. With 0 the model wears
  // sLunar, and the store must hold 0 as well.
  car.carMaterial->UpdateMaterialProperty(false);
  EXPECT_EQ(Paint(car), car.carMaterial->sLunar);
  EXPECT_EQ(stored("supraff"), 0);
  car.carMaterial->SetLunar(1);
  // The special paint is switched on again just before, so this shows that the finish decides:
  // under Mat the body does not wear it even while it is chosen.
  car.carMaterial->ChangeMaterialProp(static_cast<int>(Spesifications::Mat));
  EXPECT_NE(Paint(car), car.carMaterial->lunar);
}

// The car is announced once its record is applied; a car with none keeps its factory look and is not announced.
TEST_F(CarCustomizationTest, OnlyACarWithAStoredRecordIsAnnounced) {
  for (const bool stored : {false, true}) {
    Database::CarProperties records = Database::Instance().CarCustomizationInfos();
    records.erase("m1");
    Database::Instance().SetCarCustomizationInfos(records);
    if (stored) Store("m1", CarProperty{});
    int announced = 0;
    SceneObject& listener = SceneObject::Create("Listener");
    // Added before the spawn, because the announcement comes while the car starts up. The handler
    // captures the counter by reference, and the counter ends with this pass of the loop, so the
    // listener is destroyed before that.
    KVD_SceneManager::carSpawned.Add(listener, [&](KVD_CarControllerV3&) { ++announced; });
    CarCustomization& car = Spawn("m1");
    // Loading counts as finished either way, so isLoad alone does not tell whether a record was
    // found.
    EXPECT_TRUE(car.isLoad);
    EXPECT_EQ(announced, stored ? 1 : 0) << (stored ? "with a record" : "without a record");
    car.Object().Destroy();
    listener.Destroy();
    RunFrames();
  }
}

TEST_F(CarCustomizationTest, ADamagedRecordGivesTheStockLookAndLeavesTheStoreAlone) {
  CarProperty damaged;
  // Each field breaks in its own way: a colour with two elements, an empty tint, a finish beyond
  // the known ones, and levels above or below their ranges.
  damaged.carBodyColor = std::vector<float>{1, 0};
  damaged.carBodyCandyColor = std::vector<float>{};
  damaged.matIndex = 99;
  damaged.carCurrentPowerLvl = 77;
  damaged.carCurrentBrakeLvl = -4;
  damaged.carCurrentNitroLvl = 9;
  Store("m1", damaged);
  // Taken after Store, so the comparison at the end catches any repair that the load might write
  // back.
  const std::string before = Database::Instance().ToJson();
  CarCustomization& car = Spawn("m1");
  KVD_CarControllerV3& controller = *car.Object().Get<KVD_CarControllerV3>();
  EXPECT_EQ(car.carMaterial->matIndex, 0);
  // The car shows Normal, which caps brightness, so the factory colour has to pass through the
  // same clamp before the two can be compared.
  const Color factory = ClampValue(Resources::Load<Material>("Cars/m1/Normal renkler/0")->GetColor());
  EXPECT_NEAR(Paint(car)->GetColor().g, factory.g, 1e-4f);
  EXPECT_EQ(car.carPerformance->carCurrentPowerLvl, 0);
  EXPECT_EQ(car.carPerformance->carCurrentNitroLvl, 0);
  EXPECT_FLOAT_EQ(controller.maxNosSize, 0);
  EXPECT_EQ(Database::Instance().ToJson(), before);

  // A finish element beyond the known ones is Normal too.
  CarProperty hostile;
  hostile.carBodyColor = std::vector<float>{0.1f, 0.9f, 0.1f, 1, 1e9f};
  // Applies the record straight to the standing car, without going through the store.
  car.LoadOnline(hostile);
  EXPECT_EQ(car.carMaterial->matIndex, 0);
}

TEST_F(CarCustomizationTest, ARivalsTuningBeyondTheWorkshopsRangesLeavesTheCarStock) {
  CarCustomization& stock = Spawn("m1");
  const KVD_CarControllerV3& stockCar = *stock.Object().Get<KVD_CarControllerV3>();
  // A separate stock car supplies the reference values, copied here before the rival exists.
  const float stockCamber = stockCar.FrontLeftWheelCollider->camber;
  const Vec3 stockWheel = stockCar.FrontLeftWheelCollider->Object().LocalScale();
  const float stockTrack = stockCar.FrontLeftWheelCollider->Object().LocalPosition().x;

  CarProperty hostile;
  // The values fail in different ways: too large, not a number, and infinite. A plain comparison
  // with a limit is false for NaN, so a range check written as "below the minimum or above the
  // maximum" would let it through.
  hostile.carJantSize = 40;
  hostile.carCamber = std::numeric_limits<float>::quiet_NaN();
  hostile.carSpacerFront = 3;
  hostile.carFrontSuspension = -std::numeric_limits<float>::infinity();
  hostile.carBodyColor = std::vector<float>{std::numeric_limits<float>::quiet_NaN(), 0, 0, 1, 0};
  hostile.carCurrentSticker = std::vector<Decal>(500);
  CarCustomization& rival = Spawn("m1");
  rival.LoadOnline(hostile);
  const KVD_CarControllerV3& car = *rival.Object().Get<KVD_CarControllerV3>();
  // A NaN equals nothing, not even itself, so this also fails if the bad camber reached the wheel.
  EXPECT_FLOAT_EQ(car.FrontLeftWheelCollider->camber, stockCamber);
  EXPECT_EQ(car.FrontLeftWheelCollider->Object().LocalScale(), stockWheel);
  EXPECT_FLOAT_EQ(car.FrontLeftWheelCollider->Object().LocalPosition().x, stockTrack);
  EXPECT_TRUE(std::isfinite(car.FrontLeftWheelCollider->wheelCollider().suspensionSpring.targetPosition));
  EXPECT_TRUE(std::isfinite(Paint(rival)->GetColor().r)) << "a colour that is not a number is no colour";
  ASSERT_TRUE(rival.currentCarProperty.carCurrentSticker);
  // Of the 500 stickers sent at most six may stay in the live record.
  EXPECT_LE(rival.currentCarProperty.carCurrentSticker->size(), 6u);

  // Within the ranges the rival's own tuning shows.
  CarProperty tuned;
  tuned.carCamber = 4;
  tuned.carJantSize = 1.05f;
  // Loaded on the same car, so the refused record must not keep a later valid one from taking
  // effect.
  rival.LoadOnline(tuned);
  EXPECT_FLOAT_EQ(car.FrontLeftWheelCollider->camber, 4);
  EXPECT_FLOAT_EQ(car.FrontLeftWheelCollider->Object().LocalScale().x, 1.05f);
}

TEST_F(CarCustomizationTest, TwoCarsOfOneModelKeepTheirOwnPaint) {
  CarProperty red;
  red.carBodyColor = std::vector<float>{0.5f, 0, 0, 1, 0};
  Store("m1", red);
  CarCustomization& first = Spawn("m1");
  CarCustomization& second = Spawn("m1");
  // Recolours only the second car after both have loaded the same red. If they shared a material,
  // the first car's red would drop from 0.5 to 0.
  second.carMaterial->ChangeColor(Color(0, 0, 0.5f, 1));
  EXPECT_NEAR(Paint(first)->GetColor().r, 0.5f, 1e-4f);
  EXPECT_NEAR(Paint(second)->GetColor().b, 0.5f, 1e-4f);
}

TEST_F(CarCustomizationTest, UpgradeLevelsRaiseWhatTheyName) {
  CarCustomization& car = Spawn("m1");
  CarCustomizationPerformance& performance = *car.carPerformance;
  KVD_CarControllerV3& controller = *car.Object().Get<KVD_CarControllerV3>();
  const float stockTorque = controller.engineTorque;
  const float stockSpeed = controller.maxspeed;
  const float stockBrake = controller.brakeTorque;
  // These hold the previous level's values, starting from stock, so level 1 must beat the
  // untouched car and each later level the one before it.
  float torque = stockTorque, speed = stockSpeed, brake = stockBrake;
  for (int level = 1; level <= 5; ++level) {
    car.currentCarProperty.carCurrentPowerLvl = level;
    car.currentCarProperty.carCurrentBrakeLvl = level;
    car.currentCarProperty.carCurrentGripLvl = level;
    // Nitro ends at level 3, so passes 4 and 5 repeat it and the tank size checked after the loop
    // belongs to level 3.
    car.currentCarProperty.carCurrentNitroLvl = std::min(level, 3);
    performance.LoadPerformance();
    EXPECT_GT(controller.engineTorque, torque) << level;
    EXPECT_GT(controller.maxspeed, speed) << level;
    EXPECT_GT(controller.brakeTorque, brake) << "a bought brake is never weaker, level " << level;
    torque = controller.engineTorque;
    speed = controller.maxspeed;
    brake = controller.brakeTorque;
  }
  EXPECT_FLOAT_EQ(controller.maxNosSize, 250);
  EXPECT_FLOAT_EQ(controller.steerHelperLinearVelStrength, 0.78f);
}

// Needs no catalogue car: a bare object with a controller is enough, and its stock values are set
// by hand.
class UpgradeTables : public EngineTest {};

TEST_F(UpgradeTables, FollowTheStepsFromStock) {
  SceneObject& root = SceneObject::Create("car");
  KVD_CarControllerV3& controller = root.Add<KVD_CarControllerV3>();
  controller.maxspeed = 200;
  controller.brakeTorque = 2000;
  controller.engineTorque = 300;
  CarCustomizationPerformance& performance = root.Add<CarCustomizationPerformance>();
  performance.kvd = controller;
  // The tables start from the controller's stock values, so those and the kvd link must be set
  // first.
  performance.BuildTables();
  // Entries are full values, not gains, and the gains grow with the level. Speed rises from 200 by
  // 4, 8, 14, 19 and 24 to 269, and brake from 2000 by 60, 113, 169, 234 and 309 to 2885.
  EXPECT_EQ(performance.TopSpeedUpgrade, (std::map<int, int>{{1, 204}, {2, 212}, {3, 226}, {4, 245}, {5, 269}}));
  EXPECT_EQ(performance.BrakeUpgrade, (std::map<int, int>{{1, 2060}, {2, 2173}, {3, 2342}, {4, 2576}, {5, 2885}}));
  EXPECT_NEAR(performance.PowerUpgrade[5], 460.023f, 1e-3f);
}

}  // namespace
}  // namespace zt
