/*
 * Covers a gift package from its sources to the profile: built in code, parsed from JSON,
 * converted from a leaderboard notice, or picked by day from the backend's list. Granting adds the
 * amounts each time but a car once. The giver keeps its own copy of the list, refreshed by
 * ControlGifts, and an index into it may point at nothing.
 */
#include "game/progression/hediye.h"

#include "engine/base/json_fields.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/scene_object.h"
#include "game/core/json_utils.h"
#include "game/customization/car_property.h"
#include "game/data/database.h"
#include "game/data/external_database.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class GiftTest : public EngineTest {};

struct Balances {
  int cash, gold, power, grip, brake, nitro;
  bool operator==(const Balances&) const = default;
};

// The values are filled in by position, so their order must match the fields of Balances.
Balances Read() {
  Database& db = Database::Instance();
  return {
      db.Cash(), db.Gold(), db.CarPowerParticle(), db.CarGripParticle(), db.CarBrakeParticle(), db.CarNitroParticle()};
}

TEST_F(GiftTest, AGrantAddsEveryAmountWhateverItsKind) {
  const Balances start = Read();
  // The kind labels the package for displays only: a "gold" package carrying cash pays cash.
  Hediye gift{.type = GiftTypee::gold, .Money = 100, .Gold = 0, .Power = 1, .Grip = 2, .Brake = 3, .Nitro = -1};
  gift.Give();
  // Passing true changes nothing about the payment. Two grants double each amount, and the
  // negative nitro is really subtracted: -1 twice gives -2.
  gift.Give(true);
  EXPECT_EQ(Read(), (Balances{start.cash + 200, start.gold, start.power + 2, start.grip + 4, start.brake + 6,
                              start.nitro - 2}));
  EXPECT_EQ(Database::Instance().Cars(), Database::Strings{"m1"});
}

TEST_F(GiftTest, ACarIsGivenOnceWithItsDefaultRecord) {
  int changes = 0;
  // Counts the notices about owned cars; the second grant adds no car and so must raise none.
  Database::OwnedCarsChanged.Add(this, [&](auto&&...) { ++changes; });
  Hediye gift{.type = GiftTypee::car, .Money = 10, .CarId = "i20"};
  gift.Give();
  gift.Give();
  Database& db = Database::Instance();
  EXPECT_EQ(db.Cars(), (Database::Strings{"m1", "i20"}));
  ASSERT_EQ(db.CarCustomizationInfos().count("i20"), 1u);
  EXPECT_EQ(db.CarCustomizationInfos().at("i20").carName, "i20");
  EXPECT_EQ(changes, 1);
  // The profile starts with 2000 cash, and two grants of 10 make 2020.
  EXPECT_EQ(db.Cash(), 2020) << "the amounts are paid on every grant";
}

TEST_F(GiftTest, TheJsonFormAndTheLeaderboardNotice) {
  // Fields left out of the JSON keep their defaults, so a package needs to name just what it pays.
  auto read = Utils::FromJson<Hediye>(R"({"type":8,"Nitro":3})");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->type, GiftTypee::nitro);
  EXPECT_EQ(read->Nitro, 3);
  EXPECT_EQ(read->Money, 0);
  EXPECT_TRUE(read->CarId.empty());

  struct Case {
    Gift notice;
    GiftTypee type;
    int money, gold;
    std::string car;
  };
  // A notice carries its value as text, and its type decides the meaning: "750" becomes a number
  // for Money, while "golf" stays a car id.
  for (const Case& c :
       {Case{{"Money", "750", 1}, GiftTypee::money, 750, 0, ""}, Case{{"Gold", "20", 2}, GiftTypee::gold, 0, 20, ""},
        Case{{"Car", "golf", 3}, GiftTypee::car, 0, 0, "golf"}}) {
    const Hediye gift = c.notice.ToHediye();
    EXPECT_EQ(gift.type, c.type) << c.notice.type;
    EXPECT_EQ(gift.Money, c.money) << c.notice.type;
    EXPECT_EQ(gift.Gold, c.gold) << c.notice.type;
    EXPECT_EQ(gift.CarId, c.car) << c.notice.type;
  }
}

TEST_F(GiftTest, TheGiverReadsTheBackendListAndGivesByIndex) {
  ExternalDatabase::Infos infos;
  // The null in the middle must keep its place in the list, or day 2 would move to index 1.
  infos["daily_rewards_with_nitro"] = R"([{"type":0,"Money":500},null,{"type":1,"Gold":7}])";
  ExternalDatabase::Instance().SetInfosFromServer(infos);
  HediyeVerici& giver = SceneObject::Create("Giver").Add<HediyeVerici>();
  giver.Sadece1KereVer = true;
  const int cash = Database::Instance().Cash();
  const int gold = Database::Instance().Gold();
  giver.Ver(0);
  giver.Ver(1);  // an empty day pays nothing
  giver.Ver(9);  // past the end
  giver.Ver(2);
  EXPECT_FALSE(giver.OlasiHediyeler[2]) << "a one-time entry is emptied";
  giver.Ver(2);  // ...and back at the next reload
  EXPECT_EQ(Database::Instance().Cash(), cash + 500);
  // Index 2 pays 7 twice, before and after the reload, which makes 14; the empty day and the index
  // past the end add nothing.
  EXPECT_EQ(Database::Instance().Gold(), gold + 14);

  // An unreadable list keeps the last one.
  infos["daily_rewards_with_nitro"] = "{broken";
  ExternalDatabase::Instance().SetInfosFromServer(infos);
  giver.ControlGifts();
  // The three entries, the null one included, are still those of the last list that could be read.
  EXPECT_EQ(giver.OlasiHediyeler.size(), 3u);
}

// A day without any amount or car would be an empty reward, so each default day must set at least
// one of them.
TEST_F(GiftTest, WithoutABackendListTheGameHasThirtyDaysThatGrantSomething) {
  const auto days = HediyeVerici::DefaultDailyGifts();
  ASSERT_EQ(days.size(), 30u);
  for (const auto& day : days) {
    ASSERT_TRUE(day);
    const bool pays =
        day->Money || day->Gold || day->Power || day->Grip || day->Brake || day->Nitro || !day->CarId.empty();
    EXPECT_TRUE(pays);
  }
}

}  // namespace
}  // namespace zt
