/*
 * Pins lookups and sizes in the static tables of GameConfigs and Constants. Most GameConfigs
 * tables are parallel lists: a text id is turned into an index, and that index reads the price
 * lists. The Constants test follows a scene name to its weather and from there to its map type.
 */
#include "game/data/game_configs.h"

#include <set>

#include "engine/base/ordered_map.h"
#include "game/data/constants.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

TEST(GameConfigsTest, CatalogueLookups) {
  // One index from GetCarID serves all three lists, so their lengths must agree.
  EXPECT_EQ(GameConfigs::Cars.size(), 167u);
  EXPECT_EQ(GameConfigs::CarPrices.size(), 167u);
  EXPECT_EQ(GameConfigs::CarPearlPrices.size(), 167u);
  EXPECT_EQ(GameConfigs::GetCarID("golf"), 0);
  EXPECT_EQ(GameConfigs::GetCarID("911newrs"), 166);
  // Ids match by exact case, and an unknown id gives -1, which must not be used as an index.
  EXPECT_EQ(GameConfigs::GetCarID("911NEWRS"), -1);
  EXPECT_EQ(GameConfigs::GetCarOrderID("m1"), 0);
  EXPECT_EQ(GameConfigs::GetCarOrderID("meganegt"), -1);
  EXPECT_EQ(GameConfigs::GetCarID("meganegt"), 150);
  const int cla = GameConfigs::GetCarID("cla");
  EXPECT_EQ(GameConfigs::CarPrices.at(cla), 10);
  EXPECT_EQ(GameConfigs::CarPearlPrices.at(cla), 4500);
  EXPECT_TRUE(GameConfigs::CheckZtElec("ztclub_cybertruck"));
  EXPECT_FALSE(GameConfigs::CheckZtClub("m1"));
}

TEST(GameConfigsTest, EveryCarButOneHasExactlyOnePriceAndADisplayPlace) {
  // The set drops duplicates, so 166 means that many distinct ids.
  std::set<std::string> ordered(GameConfigs::carOrders.begin(), GameConfigs::carOrders.end());
  EXPECT_EQ(ordered.size(), 166u);
  for (size_t i = 0; i < GameConfigs::Cars.size(); ++i) {
    const std::string& id = GameConfigs::Cars[i];
    // Zero stands for no price in that currency; just cla and m36 may have both.
    const bool both = GameConfigs::CarPrices[i] != 0 && GameConfigs::CarPearlPrices[i] != 0;
    EXPECT_EQ(both, id == "cla" || id == "m36") << id;
    EXPECT_EQ(ordered.contains(id), id != "meganegt") << id;
  }
}

TEST(GameConfigsTest, LevelsIconsAndSkins) {
  ASSERT_EQ(GameConfigs::Levels.size(), 144u);
  EXPECT_EQ(GameConfigs::Levels[0], "st1");
  // Positions count here: a level inserted before index 24 would shift ti1.
  EXPECT_EQ(GameConfigs::Levels[24], "ti1");
  EXPECT_EQ(GameConfigs::Levels[143], "ta10");
  EXPECT_EQ(GameConfigs::ProfilePrices.at(GameConfigs::GetIconID("1")), 0);
  EXPECT_EQ(GameConfigs::ProfilePearlsPrices.at(GameConfigs::GetIconID("25")), 150);
  EXPECT_EQ(GameConfigs::SteeringWheelGoldPrices.at(GameConfigs::GetSteeringID("10")), 500);
}

TEST(ConstantsTest, MapsRegionsAndCountries) {
  EXPECT_EQ(Constants::RelayRegionNames.at("usw"), "USA, West");
  EXPECT_EQ(Constants::RelayRegionNames.size(), 12u);
  EXPECT_FALSE(Constants::weatherStringCouple.contains(Weather::Night));
  EXPECT_EQ(Constants::WeatherOfScene("BigCityMeshCombine"), Weather::BigCity);
  EXPECT_EQ(Constants::weatherMapCouple.at(*Constants::WeatherOfScene("ocean_city_dusk")), MapType::OceanCity);
  // A scene without weather gives nullopt, so a result may be dereferenced only for scenes known
  // to have one.
  EXPECT_EQ(Constants::WeatherOfScene("0-ASIL MENU"), std::nullopt);
  EXPECT_EQ(Constants::CountryNames.front(), "International");
  EXPECT_EQ(Constants::CountryNames.back(), "Zimbabwe");
  EXPECT_EQ(std::set<std::string_view>(Constants::CountryNames.begin(), Constants::CountryNames.end()).size(), 240u);
}

}  // namespace
}  // namespace zt
