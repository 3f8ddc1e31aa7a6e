/*
 * Checks DBManager's gift cars, currency gifts, counter helper and support link. The fixture adds
 * a new manager to a scene object for each test. Gift and currency calls act on the shared
 * Database and are read back from there, while the counter and link helpers are static and work on
 * their arguments alone.
 */
#include "game/data/db_manager.h"

#include "engine/base/ordered_map.h"
#include "engine/scene/scene_object.h"
#include "game/customization/car_property.h"
#include "game/data/database.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class DBManagerTest : public EngineTest {
 protected:
  DBManagerTest() { manager = SceneObject::Create("DB").Add<DBManager>(); }
  Ref<DBManager> manager;
};

TEST_F(DBManagerTest, GiftCarsAreGrantedOnceAndTakenBack) {
  std::vector<std::string> granted;
  // Records each announced grant: two FreeGiftCar(true) calls must leave one "sonata" here, so a
  // repeat is silent.
  DBManager::giftCarGranted.Add(this, [&](const std::string& id) { granted.push_back(id); });
  manager->FreeGiftCar(true);
  manager->FreeGiftCar(true);
  EXPECT_EQ(Database::Instance().Cars(), (Database::Strings{"m1", "sonata"}));
  EXPECT_EQ(granted, std::vector<std::string>{"sonata"});
  manager->FreeGiftCar(false);
  EXPECT_EQ(Database::Instance().Cars(), Database::Strings{"m1"});

  auto infos = Database::Instance().CarCustomizationInfos();
  infos["xtrail"] = CarProperty{};
  Database::Instance().SetCarCustomizationInfos(infos);
  manager->FreeGiftCar2021(true);
  EXPECT_EQ(Database::Instance().Cars(), Database::Strings{"m1"}) << "a customization record counts as owned";
}

TEST_F(DBManagerTest, CountersCurrenciesAndTheSupportLink) {
  OrderedMap<std::string, int> stats{{"quiz", 4}};
  DBManager::ChangeDictionaryValue(stats, "quiz", 1);
  DBManager::ChangeDictionaryValue(stats, "parkingRace", 1);
  EXPECT_EQ(stats.at("quiz"), 5);
  EXPECT_EQ(stats.at("parkingRace"), 1);

  // The argument reaches cash one for one, but gold moves by less: the reverse call of 25 takes it
  // from 52 to 50.
  manager->GiveGold(25);
  EXPECT_EQ(Database::Instance().Cash(), 2025);
  EXPECT_EQ(Database::Instance().Gold(), 52);
  manager->GiveGold(-25);
  EXPECT_EQ(Database::Instance().Gold(), 50);

  EXPECT_EQ(DBManager::MyEscapeURL("a b+c"), "a%20b%2Bc");
  EXPECT_EQ(DBManager::SupportLink({{"CurrentEmail", "help@example.org"}}),
            "mailto:help@example.org?subject=Zentaro%20support&body=");
  EXPECT_EQ(DBManager::SupportLink({{"FreshDeskLink", "https://desk.example.org"}}), "https://desk.example.org");
  // With no entries at all, the link still falls back to a mail address.
  EXPECT_TRUE(DBManager::SupportLink({}).starts_with("mailto:"));
}

}  // namespace
}  // namespace zt
