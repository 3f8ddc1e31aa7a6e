/*
 * Checks the car figures that the garage shows and the CarConfigs tables behind them. The first
 * test holds the built table to fixed text patterns, the second drives FillCategories and FindCar
 * on a small table made by hand, and the last compares the shared CarConfigs instance with the
 * built table. GameConfigs::Cars supplies the ids for the first and the last, so a car added there
 * is held to the same rules.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "content/garage/garage.h"
#include "engine/base/ref.h"
#include "game/data/game_configs.h"
#include "game/garage/car_configs.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

TEST(CarBasicInfo, EveryCarHasACategoryAndReadableFigures) {
  const CarBasicInfoTable table = BuildCarBasicInfo();
  // regex_match needs the whole text to fit: "95 BHP" and "1000 BHP" pass, while "95 km/h" fails
  // for want of a third digit. Years run from 1940 to 2029.
  const std::regex power(R"(\d{2,4} BHP)"), speed(R"(\d{3} km/h)"), brake(R"(\d+)"), year(R"((19[4-9]\d|20[0-2]\d))");
  for (const std::string& id : GameConfigs::Cars) {
    ASSERT_TRUE(table.count(id)) << id;
    const auto& figures = table.at(id);
    const auto& categories = CarCategories();
    EXPECT_NE(std::find(categories.begin(), categories.end(), figures.at("Category")), categories.end()) << id;
    EXPECT_TRUE(std::regex_match(figures.at("Power"), power)) << id << ": " << figures.at("Power");
    EXPECT_TRUE(std::regex_match(figures.at("Top Speed"), speed)) << id << ": " << figures.at("Top Speed");
    EXPECT_TRUE(std::regex_match(figures.at("Brake"), brake)) << id;
    EXPECT_TRUE(std::regex_match(figures.at("Year"), year)) << id;
  }
  // Every category has cars to show.
  for (const std::string& category : CarCategories()) {
    EXPECT_TRUE(std::any_of(table.begin(), table.end(), [&](const auto& car) {
      return car.second.at("Category") == category;
    })) << category;
  }
}

TEST(CarConfigsTools, FillingAddsOnlyWhatIsMissingAndTheLookUpCopiesAnEntry) {
  CarConfigs configs;
  configs.positions["SUV"] = {0.7f, {1, 2, 3}};
  configs.carList["golf"] = {"HATCHBACK", "90", "120 BHP", "180 km/h", "2004", {0, 1.9f, 0}, 0.4f};
  configs.carList["q7"] = {"SUV"};
  configs.carList["m4"] = {"SPORT"};
  configs.FillCategories();
  // SUV was there already; HATCHBACK and SPORT come from the cars' own categories, which makes
  // three.
  ASSERT_EQ(configs.positions.size(), 3u);
  EXPECT_FLOAT_EQ(configs.positions.at("SUV").scale, 0.7f) << "a holder there stays as it was";
  EXPECT_FLOAT_EQ(configs.positions.at("SPORT").scale, 0.4f);
  EXPECT_FLOAT_EQ(configs.positions.at("SPORT").position.y, 1.2f);

  configs.searchText = "golf";
  configs.FindCar();
  EXPECT_EQ(configs.Category, "HATCHBACK");
  EXPECT_EQ(configs.Top_Speed, "180 km/h");
  EXPECT_FLOAT_EQ(configs.newPos.y, 1.9f);
  configs.searchText = "nothing";
  // This look-up must follow the one for "golf", whose results are what has to survive.
  configs.FindCar();
  EXPECT_EQ(configs.Category, "HATCHBACK") << "an unknown id changes nothing";
}

class CarConfigsAsset : public ContentTest {};

TEST_F(CarConfigsAsset, EveryCarHasItsDescriptionAndAPlateAboveItsRoof) {
  const Asset<CarConfigs> configs = CarConfigs::Instance();
  ASSERT_TRUE(configs);
  const CarBasicInfoTable table = BuildCarBasicInfo();
  for (const std::string& id : GameConfigs::Cars) {
    ASSERT_TRUE(configs->carList.contains(id)) << id;
    EXPECT_EQ(configs->carList.at(id).category, table.at(id).at("Category")) << id;
    EXPECT_GT(configs->carList.at(id).position.y, 1.0f) << id;
  }
  EXPECT_EQ(configs->carList.at("truck").category, "CARRIER");
  // A category without a position entry would leave its cars with no place to be shown.
  for (const auto& [id, car] : configs->carList) EXPECT_TRUE(configs->positions.contains(car.category)) << id;
}

}  // namespace
}  // namespace zt
