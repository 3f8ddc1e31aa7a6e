// The parking deck's dressing: the parked cars' paint, the rows' swap of cars and markers, the deck's reflections.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/levels/level_templates.h"
#include "engine/application.h"
#include "engine/render/environment.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/rect_transform.h"
#include "game/levels/level_loader.h"
#include "game/online/parking/parkin_race_game_datas.h"
#include "game/online/parking/parking_race_scenery.h"
#include "game/world/spawn_points.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

const Color kRed = Color::Hex(0xC02020), kBlue = Color::Hex(0x2040C0);

// The LevelLoader is there so that a test can raise its QualityChanged event by hand. ParkedCar
// and Paint are the two ends of a check: one sets up a car with two possible colours, the other
// reads the colour its renderer holds.
class ParkingSceneryTest : public ContentTest {
 protected:
  ParkingSceneryTest() { loader = SceneObject::Create("LevelLoader").Add<LevelLoader>(); }

  /// A parked car wearing one of red and blue.
  SceneObject& ParkedCar(SceneObject& row, Vec3 at) {
    SceneObject& car = *AddParkedCar(row, "golf", at, Quat(1, 0, 0, 0), 1);
    car.Add<CarColor>().carColors = {kRed, kBlue};
    return car;
  }
  // Reads the renderer's material and not carColors, so it tells what is really shown. It follows
  // _carRenderer unchecked, so a car must have run long enough to have found its renderer; the
  // tests run 0.3 s first.
  static Color Paint(const SceneObject& car) {
    return car.Get<CarColor>()->_carRenderer->SharedMaterial(0)->GetColor();
  }

  Ref<LevelLoader> loader;
};

TEST_F(ParkingSceneryTest, AParkedCarKeepsItsDrawnPaintAndGetsItBackAfterAQualityChange) {
  SceneObject& row = SceneObject::Create("Row");
  SceneObject& car = ParkedCar(row, {});
  RunSeconds(0.3f);
  const Ref<CarColor> paint = car.Get<CarColor>();
  ASSERT_TRUE(paint->_carRenderer);
  // The draw may fall on red or blue, so the outcome is remembered here and compared with later
  // instead of naming a colour.
  const Color drawn = paint->carColors.at(paint->_index);
  EXPECT_EQ(Paint(car), drawn);

  // A quality change, as new materials would, while the car is away: it is painted again when it comes back.
  car.SetActive(false);
  // White is not among carColors, so a later match with the drawn colour can only come from
  // painting again.
  paint->_carRenderer->OwnMaterial(0)->SetColor(colors::kWhite);
  loader->QualityChanged.Raise();
  RunSeconds(0.3f);
  EXPECT_EQ(Paint(car), colors::kWhite);
  car.SetActive(true);
  RunSeconds(0.3f);
  EXPECT_EQ(Paint(car), drawn);

  // This time the car stays active, so the event alone has to bring the colour back. A second draw
  // could give the other colour, so only the remembered one passes.
  paint->_carRenderer->OwnMaterial(0)->SetColor(colors::kWhite);
  loader->QualityChanged.Raise();
  RunSeconds(0.3f);
  EXPECT_EQ(Paint(car), drawn) << "the colour drawn on creation stays";
}

TEST_F(ParkingSceneryTest, ResettingARowKeepsItsPlacesAndGivesEveryPlaceAPaintedCar) {
  SceneObject& models = SceneObject::Create("ParkedModels");
  SpawnPointController& controller = models.Add<SpawnPointController>();
  for (const char* id : {"civic", "fiat"}) {
    SceneObject& model = *AddParkedCar(models, id, {}, Quat(1, 0, 0, 0), 9);
    model.Add<CarColor>().carColors = {kRed, kBlue};
    // The models are inactive and hang under ParkedModels, so the checks below for an active car
    // whose parent is the row would fail on a model left as it is.
    model.SetActive(false);
    controller.ParkedCars.emplace_back(&model);
  }
  SceneObject& row = SceneObject::Create("Row");
  ParkingCarSpawnPointCreator& creator = row.Add<ParkingCarSpawnPointCreator>();
  const std::vector<Vec3> places = {{-6, 0, 10}, {0, 0, 10}, {6, 0, 10}};
  for (const Vec3& at : places) ParkedCar(row, at);
  RunFrames(2);

  creator.ResetCars();
  RunFrames(2);
  ASSERT_EQ(creator.Cars.size(), places.size());
  std::vector<Vec3> after;
  for (const Ref<SceneObject>& car : creator.Cars) {
    ASSERT_TRUE(car);
    EXPECT_TRUE(car->ActiveSelf());
    EXPECT_EQ(car->Parent().Get(), &row);
    after.push_back(car->Position());
  }
  // Cars may list the places in another order, so each place is searched for among them all. With
  // as many cars as places, this also means that no two cars share a place.
  for (const Vec3& at : places) EXPECT_NE(std::find(after.begin(), after.end(), at), after.end()) << at.x;
  EXPECT_EQ(row.GetAllInChildren<CarColor>().size(), places.size()) << "no car left twice, no marker left";
  // Inactive::Include makes the search see switched-off markers too, so hiding a marker is not
  // enough.
  EXPECT_TRUE(row.GetAllInChildren<SpawnPoint>(Inactive::Include).empty());
  RunSeconds(0.3f);
  for (const Ref<SceneObject>& car : creator.Cars) {
    const Color paint = Paint(*car);
    EXPECT_TRUE(paint == kRed || paint == kBlue);
  }
}

TEST_F(ParkingSceneryTest, TheDeckReflectsItsPanoramaOnlyWhileItIsThere) {
  SceneObject& deck = SceneObject::Create("ParkingRace");
  deck.Add<ParkingRaceReflection>();
  RunFrames(1);
  const ReflectionProbe* probe = ReflectionProbe::Current();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(&probe->Object(), &deck);
  EXPECT_TRUE(probe->panorama);
  // Switching the deck off must take the probe component away and clear RProbe, while
  // ParkingRaceReflection itself stays on the deck. The raw probe pointer from above is not used
  // from here on, as its component is gone.
  deck.SetActive(false);
  RunFrames(1);
  EXPECT_FALSE(deck.Get<ReflectionProbe>());
  EXPECT_FALSE(deck.Get<ParkingRaceReflection>()->RProbe);
}

TEST_F(ParkingSceneryTest, TheParkingRaceParksPaintedCarsOnItsRowsUnderItsReflections) {
  Scenes::Load("PARKINGRACE");
  RunFrames(2);
  const std::vector<Ref<ParkingCarSpawnPointCreator>> rows = FindComponents<ParkingCarSpawnPointCreator>();
  ASSERT_EQ(rows.size(), 2u) << "one row tool for each course";
  for (const Ref<ParkingCarSpawnPointCreator>& row : rows) {
    EXPECT_FALSE(row->Cars.empty());
    for (const Ref<SceneObject>& car : row->Cars) EXPECT_TRUE(car && car->Get<CarColor>());
  }
  EXPECT_TRUE(FindComponent<ParkingRaceReflection>());
}

// The rematch offer and the own waiting request stood out below the result screen, half over the road.
TEST_F(ParkingSceneryTest, TheRematchPanelsStandInsideTheResultAndClearOfItsReward) {
  // Three shapes of screen, 16:9, 4:3 and 21:9, so a layout that fits only one of them fails.
  for (const Vec2& screen : {Vec2{1280, 720}, Vec2{1024, 768}, Vec2{2520, 1080}}) {
    Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    Scenes::Load("PARKINGRACE");
    RunFrames(2);
    const Ref<ParkinRaceGameDatas> board = FindComponent<ParkinRaceGameDatas>();
    ASSERT_TRUE(board && board->ResultScreen && board->RematchRequest && board->SendRequestWaitPanel);
    board->ResultScreen->SetActive(true);
    Ref<SceneObject> panel = board->ResultScreen->Find("Panel");
    Ref<SceneObject> reward = board->ResultScreen->FindDescendant("Reward");
    ASSERT_TRUE(panel && reward);
    for (const Ref<SceneObject>& sheet : {board->RematchRequest, board->SendRequestWaitPanel}) {
      sheet->SetActive(true);
      RunFrames(2);
      const ScreenBox outer = BoxOf(*panel);
      const ScreenBox inner = BoxOf(*sheet);
      const std::string where = sheet->Name() + " at " + std::to_string(static_cast<int>(screen.x)) + "x" +
                                std::to_string(static_cast<int>(screen.y));
      // The boxes' y grows upwards, so bottom is the smaller value: the sheet may not reach below
      // the panel, and its top has to end under the reward's bottom edge, give or take half a
      // unit.
      EXPECT_GE(inner.bottom, outer.bottom) << where;
      EXPECT_GE(inner.left, outer.left) << where;
      EXPECT_LE(inner.right, outer.right) << where;
      EXPECT_LE(inner.top, BoxOf(*reward).bottom + 0.5f) << where << ": the reward stays in view";
      sheet->SetActive(false);
    }
  }
}

}  // namespace
}  // namespace zt
