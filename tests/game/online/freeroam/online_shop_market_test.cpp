/*
 * Checks the online shop's switch, read from the server's infos, and the removal of the current
 * car from the player's data. Both tests work on one market component made by the fixture, and
 * pass their input through the shared database singletons. Deleting acts on whichever car is
 * current, so the second test's two deletions depend on each other.
 */
#include "game/online/freeroam/online_shop_market_system.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/base/ordered_map.h"
#include "engine/scene/scene_object.h"
#include "game/customization/car_property.h"
#include "game/data/database.h"
#include "game/data/external_database.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class OnlineShopMarketTest : public EngineTest {
 protected:
  OnlineShopMarketTest() { market = SceneObject::Create("Market").Add<OnlineShopMarketSystem>(); }

  Ref<OnlineShopMarketSystem> market;
};

TEST_F(OnlineShopMarketTest, TheSwitchIsOnUnlessItReadsZeroAndAMissingOneChangesNothing) {
  struct Case {
    std::optional<std::string> value;
    bool before, after;
  };
  // An empty value turns the switch on just as "1" does. The missing key is tried from both
  // states, since one alone couldn't tell "unchanged" from a fixed default.
  for (const Case& c : {Case{"0", true, false}, Case{"1", false, true}, Case{"", false, true},
                        Case{std::nullopt, true, true}, Case{std::nullopt, false, false}}) {
    ExternalDatabase::Infos infos;
    if (c.value) infos["isOnlineShop"] = *c.value;
    ExternalDatabase::Instance().SetInfosFromServer(infos);
    market->isOnlineShop = c.before;
    market->OnlineShopMarketControl();
    EXPECT_EQ(market->isOnlineShop, c.after) << (c.value ? "\"" + *c.value + "\"" : "no key");
  }
}

TEST_F(OnlineShopMarketTest, TheCurrentCarGoesWithItsRecordAndTheStarterCarStays) {
  Database& database = Database::Instance();
  database.SetCars({"m1", "golf", "civic"});
  // This is a copy, so the edited records count only once they are set back below.
  Database::CarProperties records = database.CarCustomizationInfos();
  for (const char* car : {"m1", "golf", "civic"}) records[car].carName = car;
  database.SetCarCustomizationInfos(records);
  database.SetCurrentCar("golf");
  market->CurrentCustomizationInfo();
  EXPECT_EQ(market->currentCarProperty.carName, "golf");

  market->DeleteCarForDatabase();
  EXPECT_EQ(database.Cars(), (Database::Strings{"m1", "civic"}));
  EXPECT_FALSE(database.CarCustomizationInfos().contains("golf"));
  EXPECT_EQ(database.CurrentCar(), "m1");
  // The market still holds the removed car's name although the database's current car has moved on
  // to m1.
  EXPECT_EQ(market->tempCurrentCarName, "golf");

  // The starter car, now current, keeps its place and its record.
  market->DeleteCarForDatabase();
  EXPECT_EQ(database.Cars(), (Database::Strings{"m1", "civic"}));
  EXPECT_TRUE(database.CarCustomizationInfos().contains("m1"));
}

}  // namespace
}  // namespace zt
