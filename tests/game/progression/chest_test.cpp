/*
 * Tests when the free chest and the video chest may be opened, and what an opening pays and
 * stores. The chests go by trusted time from SafeDateTime, so the tests move that time, press a
 * chest and compare the balance in Database before and after.
 */
#include "engine/base/clock.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_object.h"
#include "game/backend/safe_date_time.h"
#include "game/data/database.h"
#include "game/progression/gifts/chest_timer.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// Both chests, each with one package, on trusted time that the test sets.
class ChestTest : public EngineTest {
 protected:
  ChestTest() {
    SceneObject& root = SceneObject::Create("Chests");
    // Kept inactive while the gift lists and the trusted time are filled in, so the timer first
    // wakes with both in place.
    root.SetActive(false);
    chests = root.Add<ChestTimer>();
    chests->hediyeler = {Hediye{.Money = 100}};
    chests->reklamHediyeler = {Hediye{.Gold = 5}};
    Trust(DateTime::FromDate(2026, 3, 4, 10));
    root.SetActive(true);
    RunFrames(1);
  }
  ~ChestTest() override { SafeDateTime::Reset(); }

  // Moves the device clock and the trusted time together; a test that needs them to differ calls
  // Clock::Simulate alone afterwards.
  void Trust(DateTime now) {
    Clock::Simulate(now);
    SafeDateTime::Trust(now.ToString());
  }

  Ref<ChestTimer> chests;
};

TEST_F(ChestTest, TheFreeChestOpensOnceEveryEightHours) {
  Database& db = Database::Instance();
  const int cash = db.Cash();
  chests->FreePackKullan();
  EXPECT_EQ(db.Cash(), cash + 100) << "a first run has both chests open";
  EXPECT_EQ(db.HediyeSandigiSonVerilmeTarihi(), DateTime::FromDate(2026, 3, 4, 10));
  chests->FreePackKullan();
  EXPECT_EQ(db.Cash(), cash + 100) << "a second press pays nothing";
  // Opened at 10:00, the chest is next due at 18:00; one second after opening, 7:59:59 remain.
  EXPECT_EQ(ChestTimer::Countdown(chests->_sonrakiTarih - DateTime::FromDate(2026, 3, 4, 10, 0, 1)), "07:59:59");

  Trust(DateTime::FromDate(2026, 3, 4, 17, 59, 59));
  chests->FreePackKullan();
  EXPECT_EQ(db.Cash(), cash + 100);
  Trust(DateTime::FromDate(2026, 3, 4, 18));
  chests->FreePackKullan();
  EXPECT_EQ(db.Cash(), cash + 200);
}

TEST_F(ChestTest, TheVideoChestOpensTwiceInAnyFourHours) {
  Database& db = Database::Instance();
  const int gold = db.Gold();
  // Returns the gold gained since the start, 5 for each opening. The 10:00 and 10:05 openings fill
  // both slots, so 13:59 is refused; at 14:00 the older one has aged four hours and gives up its
  // slot, and at 14:05 the same happens to the 10:05 one.
  const auto openAt = [&](int hour, int minute) {
    Trust(DateTime::FromDate(2026, 3, 4, hour, minute));
    chests->ReklamPackKullan();
    return db.Gold() - gold;
  };
  EXPECT_EQ(openAt(10, 0), 5);
  EXPECT_EQ(openAt(10, 5), 10) << "two slots: two openings in a row";
  EXPECT_EQ(openAt(13, 59), 10);
  EXPECT_EQ(openAt(14, 0), 15) << "four hours after the older opening";
  EXPECT_EQ(openAt(14, 4), 15);
  EXPECT_EQ(openAt(14, 5), 20);
  EXPECT_EQ(db.ReklamSandigiVerilmeGunleri().size(), 2u);
}

TEST_F(ChestTest, NoTrustedTimeNoChestAndAnEmptyListStillUsesTheChest) {
  Database& db = Database::Instance();
  const int cash = db.Cash();
  SafeDateTime::SetSuccess(false);
  chests->FreePackKullan();
  EXPECT_EQ(db.Cash(), cash);
  EXPECT_EQ(db.HediyeSandigiSonVerilmeTarihi(), DateTime{});

  Trust(DateTime::FromDate(2026, 3, 4, 10));
  chests->hediyeler.clear();
  chests->FreePackKullan();
  EXPECT_EQ(db.Cash(), cash);
  EXPECT_EQ(db.HediyeSandigiSonVerilmeTarihi(), DateTime::FromDate(2026, 3, 4, 10)) << "the cool-down starts anyway";
}

TEST_F(ChestTest, TheDeviceClockOpensNothingAndAnUnreadableTimeIsTheMinimum) {
  Database& db = Database::Instance();
  // Last opened at 09:00 means next due at 17:00: the device's 20:00 is past that, the trusted
  // 10:00 is not. Control takes up the newly stored time.
  db.SetHediyeSandigiSonVerilmeTarihi(DateTime::FromDate(2026, 3, 4, 9));
  chests->Control();
  // The device says it is 20:00; trusted time is still 10:00.
  Clock::Simulate(DateTime::FromDate(2026, 3, 4, 20));
  const int cash = db.Cash();
  chests->FreePackKullan();
  EXPECT_EQ(db.Cash(), cash);
  // A stored time that cannot be read back is the minimum date: open.
  Prefs::SetString("HediyeSandigiSonVerilmeTarihi", "not a date");
  chests->Control();
  chests->FreePackKullan();
  EXPECT_EQ(db.Cash(), cash + 100);
}

}  // namespace
}  // namespace zt
