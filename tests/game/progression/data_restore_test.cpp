/*
 * Checks that a restore record is added on top of what the player already has, and that the
 * backend's answer to a redeemed code turns into the right text. The restore tests compare
 * balances before and after the call, so they hold for any starting profile.
 */
#include "game/progression/gifts/data_restore.h"

#include "engine/base/ordered_map.h"
#include "game/customization/car_property.h"
#include "game/data/database.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class DataRestoreTest : public EngineTest {};

TEST_F(DataRestoreTest, ARestoreAddsItsAmountsAndEachCarOnceWithItsRecord) {
  Database& db = Database::Instance();
  const int cash = db.Cash(), gold = db.Gold(), xp = db.Xp();
  DataToRestore record{.cars = {"f488", "vardoclub_f488", "m1"}, .gold = 30, .cash = 5000, .xp = 120};
  DataRestore::Restore(record);
  EXPECT_EQ(db.Cash(), cash + 5000);
  EXPECT_EQ(db.Gold(), gold + 30);
  EXPECT_EQ(db.Xp(), xp + 120);
  EXPECT_EQ(db.Cars(), (Database::Strings{"m1", "f488"})) << "the old id is the same car, and an owned car is skipped";
  // Restore also rewrites the record passed in: slot 1 came as vardoclub_f488 and now reads f488,
  // the same car as slot 0.
  EXPECT_EQ(record.cars.at(1), "f488");
  EXPECT_TRUE(db.CarCustomizationInfos().contains("f488")) << "a restored car can be driven and dressed";
}

TEST_F(DataRestoreTest, AnAmountBelowZeroTakesNothingAway) {
  Database& db = Database::Instance();
  db.SetCash(100);
  db.SetGold(5);
  DataToRestore record{.cars = {}, .gold = -50, .cash = -1000, .xp = 10};
  DataRestore::Restore(record);
  EXPECT_EQ(db.Cash(), 100);
  EXPECT_EQ(db.Gold(), 5);
}

TEST(RedeemCodeMessage, EveryAnswerSaysWhatBecameOfTheCode) {
  struct Case {
    int status, code;
    const char* message;
  };
  // Code 1 means success under status 1 alone; the last row sends the same code with status 0 and
  // gets the general error.
  for (const Case c : {Case{1, -1, "No such code"},
                       {1, 1, "Success!"},
                       {1, 0, "This code has already been used"},
                       {1, 7, "Unknown error!"},
                       {0, 1, "Unknown error!"}}) {
    Response reply;
    reply.status = c.status;
    reply.code = c.code;
    EXPECT_EQ(RedeemCodeSystem::Message(reply), c.message) << c.status << " " << c.code;
  }
}

}  // namespace
}  // namespace zt
