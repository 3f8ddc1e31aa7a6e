/*
 * Tests buying goods for gold through two sellers, one for cash packs and one for car particles,
 * either directly or through the dialog that picks the seller by pack name. A sale takes some time
 * to finish, and presses during it are dropped, so the tests let a second pass between sales. Gold
 * is compared with the price first; too little raises a shared event and leaves the balances
 * alone.
 */
#include "game/progression/gold_shop.h"

#include "engine/scene/scene_object.h"
#include "game/data/database.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// Both sellers and the dialog, with the shop's three events counted.
class GoldShopTest : public EngineTest {
 protected:
  GoldShopTest() {
    SceneObject& root = SceneObject::Create("Shop");
    cash = root.Add<IAPCashProccess>();
    particles = root.Add<InAppParticleController>();
    SceneObject& dialogObject = root.AddChild("Dialog");
    dialog = dialogObject.Add<InAppDialogBox>();
    dialog->iappCashPro = cash;
    dialog->iappPariclePro = particles;
    // Both sellers raise the same event, so one listener hears a refusal from either of them.
    cash->notEnoughMoney = particles->notEnoughMoney = poor;
    RunFrames(1);
  }

  Ref<IAPCashProccess> cash;
  Ref<InAppParticleController> particles;
  Ref<InAppDialogBox> dialog;
  Asset<GameEvent> poor = MakeAsset<GameEvent>();
  int refusals = 0;
};

struct Counters {
  int gold, cash, brake, grip, power, nitro;
  bool operator==(const Counters&) const = default;
};

// Filled by position in the order of the Counters fields, which is also the order of the gains in
// the price table.
Counters Read() {
  Database& db = Database::Instance();
  return {
      db.Gold(), db.Cash(), db.CarBrakeParticle(), db.CarGripParticle(), db.CarPowerParticle(), db.CarNitroParticle()};
}

TEST_F(GoldShopTest, EachPackChargesItsGoldAndPaysItsGoods) {
  struct Case {
    const char* pack;
    int price;
    Counters gain;
  };
  const Case cases[] = {
      {"cash1", 500, {0, 150000, 0, 0, 0, 0}},  {"cash2", 1250, {0, 375000, 0, 0, 0, 0}},
      {"cash3", 2500, {0, 650000, 0, 0, 0, 0}}, {"cash4", 5000, {0, 1000000, 0, 0, 0, 0}},
      {"break", 250, {0, 0, 1, 0, 0, 0}},       {"grip", 280, {0, 0, 0, 1, 0, 0}},
      {"power", 300, {0, 0, 0, 0, 1, 0}},       {"nitro", 280, {0, 0, 0, 0, 0, 1}},
      {"all", 700, {0, 0, 1, 1, 1, 1}},
  };
  Database& db = Database::Instance();
  for (const Case& c : cases) {
    // Exactly the price is enough, and leaves nothing.
    db.SetGold(c.price);
    const Counters before = Read();
    // SetDatas chooses the pack and Buy starts the sale, so the order matters.
    dialog->SetDatas(c.pack);
    dialog->Buy();
    // Without this wait the next pack in the loop would be pressed during a running sale and
    // ignored.
    RunSeconds(1);
    const Counters after = Read();
    EXPECT_EQ(after.gold, 0) << c.pack;
    // Gold is checked on its own above, so it is put in as 0 here to match the table.
    EXPECT_EQ((Counters{0, after.cash - before.cash, after.brake - before.brake, after.grip - before.grip,
                        after.power - before.power, after.nitro - before.nitro}),
              c.gain)
        << c.pack;
  }
}

TEST_F(GoldShopTest, TooLittleGoldIsRefusedAndChargesNothing) {
  SceneObject& holder = SceneObject::Create("Listener");
  // The listener is wired while its object is off, so it becomes active with both the event and
  // the response in place.
  holder.SetActive(false);
  GameEventListener& listener = holder.Add<GameEventListener>();
  listener.Event = poor;
  listener.Response.Bind([this] { ++refusals; });
  holder.SetActive(true);
  Database& db = Database::Instance();
  // One gold short of the 700 that the full particle set costs, and also below the 1250 for cash2.
  db.SetGold(699);
  const Counters before = Read();
  particles->BuyAllParticle();
  cash->CashPack("cash2");
  RunSeconds(1);
  EXPECT_EQ(Read(), before);
  EXPECT_EQ(refusals, 2);
}

TEST_F(GoldShopTest, APressWhileASaleRunsIsIgnored) {
  Database& db = Database::Instance();
  // Enough for two packs at 500, so it is the running sale and not a lack of gold that stops the
  // second press.
  db.SetGold(1000);
  const int cashBefore = db.Cash();
  cash->CashPack("cash1");
  cash->CashPack("cash1");
  RunSeconds(1);
  EXPECT_EQ(db.Gold(), 500);
  EXPECT_EQ(db.Cash(), cashBefore + 150000);
  particles->BuyBrakeParticle();
  particles->BuyBrakeParticle();
  RunSeconds(1);
  EXPECT_EQ(db.Gold(), 250);
  EXPECT_EQ(db.CarBrakeParticle(), 1);
  // 250 gold cannot pay for a pack of 500, so this press is refused on price, though no sale is
  // running any more.
  cash->CashPack("cash1");
  RunSeconds(1);
  EXPECT_EQ(db.Gold(), 250) << "the sale after is judged on its own";
}

TEST(InAppSlider, TheSectionOfAPosition) {
  InAppSliderController strip;
  strip.sliderEps = {0, 0.4f, 0.7f};
  struct Case {
    float position;
    int section;
  };
  // A position counts for the last edge it has passed: 0.5 lies beyond 0.4 and gives section 1,
  // and 0.75 gives 2. Standing exactly on an edge, as 0 and 0.4 do, gives -1.
  for (const Case c : {Case{0, -1}, {0.2f, 0}, {0.4f, -1}, {0.5f, 1}, {0.75f, 2}, {1, 2}}) {
    EXPECT_EQ(strip.SectionAt(c.position), c.section) << c.position;
  }
}

}  // namespace
}  // namespace zt
