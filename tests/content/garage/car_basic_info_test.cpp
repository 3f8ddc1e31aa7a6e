#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "content/garage/garage.h"
#include "game/data/game_configs.h"
#include "game/garage/car_configs.h"

namespace zt {
namespace {

TEST(CarBasicInfo, EveryCarHasACategoryAndReadableFigures) {
  const CarBasicInfoTable table = BuildCarBasicInfo();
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

}  // namespace
}  // namespace zt
