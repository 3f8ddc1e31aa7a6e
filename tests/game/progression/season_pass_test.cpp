/*
 * Follows the season pass from record to reward: the level worked out from points, the merge of a
 * backend record with what the device stored, the grant and record of a claim, the cell that
 * offers a gift, and the countdown. The fixture only fills a season record, which reaches the pass
 * when a test hands it over through SetZtPassInfos or ApplyBackendRecord. Cells take their state
 * from that pass, and claims end up in the Database singleton, where the tests look for them,
 * mostly as a change against a value read beforehand.
 */
#include "engine/base/date_time.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "game/backend/safe_date_time.h"
#include "game/core/language_handler.h"
#include "game/customization/car_property.h"
#include "game/data/database.h"
#include "game/data/player_manager.h"
#include "game/progression/dq_manager.h"
#include "game/progression/gifts/workshop_item_gifter.h"
#include "game/progression/pass/pass_base_infos.h"
#include "game/progression/pass/pass_gift.h"
#include "game/progression/pass/pass_system_controller.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

// The counter is static, so each gift made in the process gets an id of its own, gift1, gift2 and
// so on, even where number and name repeat. Claims are recorded by this id, so the many gifts of
// number 1 stay distinct.
PassGiftBaseInfo Gift(int no, PassGiftType type, std::string name = {}, int amount = 0) {
  static int made = 0;
  PassGiftBaseInfo gift;
  gift.no = no;
  gift.giftId = "gift" + std::to_string(++made);
  gift.title = "gift";
  gift.giftName = std::move(name);
  gift.goldcashCount = amount;
  gift.GiftType = type;
  return gift;
}

/// A season of three levels, with a pass and a gift manager in the scene.
class SeasonPassTest : public EngineTest {
 protected:
  SeasonPassTest() {
    PlayerManager::ResetRunState();  // no season from an earlier game of this process
    SceneObject& root = SceneObject::Create("Pass");
    pass = root.Add<PassBaseInfos>();
    manager = root.Add<PassGiftManager>();
    RunFrames(1);
    season.currSeasonName = "Season 2026-03";
    season.expireDate = DateTime::FromDate(2026, 4, 1);
    // Thresholds are running totals, not steps: 250 points reach level 2, since 100 and 200 both
    // lie within them.
    season.passLevelPoints = {100, 200, 300};
    season.passSkipLevelPrices = {40, 50, 60};
  }

  Ref<PassBaseInfos> pass;
  Ref<PassGiftManager> manager;
  ZTPassInfos season;
};

TEST_F(SeasonPassTest, TheLevelCountsTheThresholdsReached) {
  struct Case {
    std::vector<int> thresholds;
    int points;
    int level, previous, next;
  };
  // Previous and next are the thresholds around the points, and a threshold counts as reached when
  // the points equal it. Past the last one there is no next, so the pair stays at the last two:
  // 300 and 999 points both give level 3 between 200 and 300.
  const Case cases[] = {
      {{100, 200, 300}, 0, 0, 0, 100},
      {{100, 200, 300}, 99, 0, 0, 100},
      {{100, 200, 300}, 100, 1, 100, 200},
      {{100, 200, 300}, 250, 2, 200, 300},
      {{100, 200, 300}, 300, 3, 200, 300},
      {{100, 200, 300}, 999, 3, 200, 300},
      // One threshold, reached: there is none before it.
      {{100}, 150, 1, 0, 100},
  };
  for (const Case& c : cases) {
    // One pass serves all cases, so the 200 left by the three-threshold cases is cleared before
    // the single-threshold case expects 0.
    pass->prevLevelPoint = 0;
    pass->passpointLevels = c.thresholds;
    pass->passPoint = c.points;
    pass->GetLevelOtherPoint();
    EXPECT_EQ(pass->level, c.level) << c.points;
    EXPECT_EQ(pass->prevLevelPoint, c.previous) << c.points;
    EXPECT_EQ(pass->nextLevelPoint, c.next) << c.points;
  }
  pass->passpointLevels = {};
  // The 7 is a marker found in no list, so finding it afterwards shows the field was not written.
  // The level is written all the same: it goes from the last case's 1 to 0.
  pass->nextLevelPoint = 7;
  pass->GetLevelOtherPoint();
  EXPECT_EQ(pass->level, 0);
  EXPECT_EQ(pass->nextLevelPoint, 7) << "an empty list leaves the thresholds alone";
}

TEST_F(SeasonPassTest, GiftsAreLookedUpInTheCopyOfTheRecordLastApplied) {
  season.normalGifts = {Gift(1, PassGiftType::cash, "a", 10), Gift(1, PassGiftType::cash, "b", 20)};
  pass->SetZtPassInfos(season);
  // The lookup can come back empty, so it is asserted before the result is dereferenced.
  ASSERT_TRUE(pass->RefreshGifts(1, false));
  EXPECT_EQ(pass->RefreshGifts(1, false)->goldcashCount, 20) << "the later of two gifts of one number";
  EXPECT_FALSE(pass->RefreshGifts(2, false));
  // The flag selects the gold track, which has no gifts in this season.
  EXPECT_FALSE(pass->RefreshGifts(1, true));

  // Changing the test's own record does nothing until it is applied again. The new list then
  // replaces the old one whole, leaving one gift and not three.
  season.normalGifts = {Gift(1, PassGiftType::gold, "c", 5)};
  season.playerPassInfos.currentPoints = 120;
  pass->SetZtPassInfos(season);
  EXPECT_EQ(pass->RefreshGifts(1, false)->goldcashCount, 5);
  // Applying the record also works out the level: 120 points pass the threshold of 100 but not
  // that of 200.
  EXPECT_EQ(pass->level, 1);
  EXPECT_EQ(pass->normalGifts().size(), 1u);
}

TEST_F(SeasonPassTest, ABackendRecordKeepsTheClaimsAndGoldPassOfItsSeasonStoredOnTheDevice) {
  Database& db = Database::Instance();
  // The stored claims are keyed by season name, so "old" must stay out of the March result.
  db.SetZtRedeemedNormalGifts({{"Season 2026-03", {"n1", "n2"}}, {"Season 2026-02", {"old"}}});
  db.SetZtRedeemedGoldGifts({{"Season 2026-03", {"g1"}}});
  db.SetZtPassExclusiveSeasons({"Season 2026-03"});
  season.playerPassInfos.redeemedNormalGifts = {"n2", "n3"};
  pass->ApplyBackendRecord(season);
  const PlayerZTPassInfos& player = pass->playerInfos();
  // The backend's claims come first in their own order, then those only the device knows. The
  // backend's n2, n3 and the device's n1, n2 give n2, n3, n1, with n2 listed once.
  EXPECT_EQ(player.redeemedNormalGifts, (std::vector<std::string>{"n2", "n3", "n1"}));
  EXPECT_EQ(player.redeemedGoldGifts, std::vector<std::string>{"g1"});
  EXPECT_TRUE(player.isExclusive);
  ASSERT_TRUE(PassBaseInfos::latest);
  // The static record holds the merged claims, not the two that the backend sent.
  EXPECT_EQ(PassBaseInfos::latest->playerPassInfos.redeemedNormalGifts.size(), 3u);

  // An answer that left before a paid skip landed does not take the points back.
  pass->passPoint = pass->playerInfos().currentPoints = 201;
  season.playerPassInfos.currentPoints = 0;
  pass->ApplyBackendRecord(season);
  EXPECT_EQ(pass->passPoint, 201);
  // The 201 points kept over the answer's 0 pass both 100 and 200.
  EXPECT_EQ(pass->level, 2);

  // The next season starts afresh.
  ZTPassInfos next = season;
  // A different season name is what ends the carrying over of claims, gold pass and points. The
  // device has nothing stored under this name.
  next.currSeasonName = "Season 2026-04";
  next.playerPassInfos = {};
  pass->ApplyBackendRecord(next);
  EXPECT_TRUE(pass->playerInfos().redeemedNormalGifts.empty());
  EXPECT_FALSE(pass->playerInfos().isExclusive);
  EXPECT_EQ(pass->passPoint, 0);
  // The record is static and would outlive this test, so it is cleared for those that follow.
  PassBaseInfos::latest.reset();
}

TEST_F(SeasonPassTest, EveryKindOfGiftGrantsWhatItNames) {
  Database& db = Database::Instance();
  const auto gifted = [](WorkshopItemType type, const char* name) {
    return WorkshopItemGifter::CheckIfExists(type, name);
  };
  // The predicate runs after its gift is claimed and reads the database afresh, so each case
  // checks its own effect.
  struct Case {
    PassGiftBaseInfo gift;
    std::function<bool()> granted;
  };
  // Gold and cash are compared with the balances from before the claims, so the starting amounts
  // do not matter.
  const int gold = db.Gold(), cash = db.Cash();
  const Case cases[] = {
      {Gift(1, PassGiftType::gold, "gold", 15), [&] { return db.Gold() == gold + 15; }},
      {Gift(1, PassGiftType::cash, "cash", 1000), [&] { return db.Cash() == cash + 1000; }},
      {Gift(1, PassGiftType::jant, "4"), [&] { return gifted(WorkshopItemType::Jant, "4"); }},
      {Gift(1, PassGiftType::spoiler, "3"), [&] { return gifted(WorkshopItemType::Spoiler, "3"); }},
      {Gift(1, PassGiftType::roof, "2"), [&] { return gifted(WorkshopItemType::Roof, "2"); }},
      {Gift(1, PassGiftType::horn, "3"), [&] { return gifted(WorkshopItemType::Horn, "3"); }},
      {Gift(1, PassGiftType::ring, "2"), [&] { return gifted(WorkshopItemType::Ring, "2"); }},
      {Gift(1, PassGiftType::carwrap, "5"), [&] { return gifted(WorkshopItemType::Wrap, "5"); }},
      {Gift(1, PassGiftType::sticker, "7"), [&] { return gifted(WorkshopItemType::Decal, "7"); }},
      {Gift(1, PassGiftType::profIcon, "12"), [&] { return db.CheckIcon("12"); }},
      {Gift(1, PassGiftType::badge, "3"), [&] { return db.CheckBadge("3"); }},
      {Gift(1, PassGiftType::wheelUI, "5"), [&] { return db.CheckControlButtonsSteeringPedal("5"); }},
      {Gift(1, PassGiftType::particle, "allx2"),
       [&] {
         // One name sets all four particle kinds: "allx2" puts brake, grip, power and nitro at 2.
         return db.CarBrakeParticle() == 2 && db.CarGripParticle() == 2 && db.CarPowerParticle() == 2 &&
                db.CarNitroParticle() == 2;
       }},
      {Gift(1, PassGiftType::garagewallpaper, "w1"),
       [&] { return db.GarageRedeemPassWallpapers() == std::vector<std::string>{"w1"}; }},
      {Gift(1, PassGiftType::car, "camaro"),
       [&] {
         // A car gift has three effects: the car is owned, becomes the current one and gets a
         // customization record.
         return db.CarControl("camaro") && db.CurrentCar() == "camaro" && db.CarCustomizationInfos().contains("camaro");
       }},
  };
  int wraps = 0;
  PassGiftManager::WrapGiftClaimed.Add(this, [&] { ++wraps; });
  int steps = 0;
  // The comparison adds 1 for the claim quest's id and 0 for other quest events, so the total can
  // be held against the number of claims.
  DQManager::DaiyQuestSubEvent.Add(this, [&](const std::string& id, int) { steps += id == "DQSub_ID49"; });
  for (const Case& c : cases) {
    ASSERT_TRUE(manager->ClaimGift(c.gift, false)) << c.gift.giftId;
    EXPECT_TRUE(c.granted()) << c.gift.giftId;
  }
  // Of all the kinds claimed, just the car wrap raises this event.
  EXPECT_EQ(wraps, 1);
  EXPECT_EQ(steps, static_cast<int>(std::size(cases)));

  // A wallpaper already held is not added twice, but the claim still counts.
  ASSERT_TRUE(manager->ClaimGift(Gift(2, PassGiftType::garagewallpaper, "w1"), false));
  EXPECT_EQ(db.GarageRedeemPassWallpapers().size(), 1u);
  // An emote grants nothing and, without its two parts, is no gift: nothing is recorded.
  const PassGiftBaseInfo emote = Gift(3, PassGiftType::characteremote, "dance/1");
  EXPECT_TRUE(manager->ClaimGift(emote, false));
  EXPECT_FALSE(manager->ClaimGift(Gift(4, PassGiftType::charactertshirt, "shirt"), false));
  const auto claimed = db.ZtRedeemedNormalGifts();
  ASSERT_TRUE(claimed.contains(""));
  // The 15 cases, the repeated wallpaper and the emote make 17 claims. The refused shirt adds
  // none, which is also why the emote is the last entry.
  EXPECT_EQ(claimed.at("").size(), std::size(cases) + 2) << "claims are kept in claim order, per season";
  EXPECT_EQ(claimed.at("").back(), emote.giftId);
}

TEST_F(SeasonPassTest, ABodyKitForAnOwnedCarWithoutARecordGetsTheRecordFirst) {
  Database& db = Database::Instance();
  db.SetCars({"m1", "f488"});  // as a restore leaves it
  // The starting point matters: the car is owned, yet there is no record in which a body kit could
  // be stored.
  ASSERT_FALSE(db.CarCustomizationInfos().contains("f488"));
  ASSERT_TRUE(manager->ClaimGift(Gift(20, PassGiftType::carbodykit, "f488"), true));
  ASSERT_TRUE(db.CarCustomizationInfos().contains("f488"));
  EXPECT_EQ(db.CarCustomizationInfos().at("f488").carBodyKit, 1);
  EXPECT_EQ(db.CurrentCar(), "f488");
  // The car was owned already, so the claim selects it without listing it a second time.
  EXPECT_EQ(db.Cars(), (Database::Strings{"m1", "f488"}));
  EXPECT_TRUE(WorkshopItemGifter::CheckIfExists(WorkshopItemType::CarBodyKit, "f488"));
  // Claimed with the gold flag, the gift is recorded among the gold claims, as one id under one
  // season.
  ASSERT_EQ(db.ZtRedeemedGoldGifts().size(), 1u);
  EXPECT_EQ(db.ZtRedeemedGoldGifts().begin()->second.size(), 1u);
}

TEST_F(SeasonPassTest, ACellOffersItsGiftOnceAndOnlyOnAnOpenTrack) {
  season.normalGifts = {Gift(1, PassGiftType::gold, "gold", 15)};
  season.goldGifts = {Gift(1, PassGiftType::gold, "gold", 50)};
  // With 100 points level 1 is reached, which is enough for gift 1 on both tracks. The gold cell
  // is therefore closed for want of the gold pass alone.
  season.playerPassInfos.currentPoints = 100;
  pass->SetZtPassInfos(season);
  SceneObject& holder = SceneObject::Create("Cells");
  const auto cell = [&](bool gold) {
    SceneObject& object = holder.AddChild(gold ? "Gold" : "Free");
    PassGift& gift = object.Add<PassGift>();
    gift.claimButton = object.AddChild("Claim").Add<Button>();
    gift.SetDatas(gold ? season.goldGifts[0] : season.normalGifts[0], gold);
    return Ref<PassGift>(gift);
  };
  const Ref<PassGift> free = cell(false), gold = cell(true);
  RunFrames(1);
  EXPECT_TRUE(free->claimButton->interactable) << "level 1 reaches gift 1";
  EXPECT_FALSE(gold->claimButton->interactable) << "the gold track is locked without the gold pass";

  const int start = Database::Instance().Gold();
  free->claimButton->Click();
  free->claimButton->Click();
  // The direct call goes past the button, so the cell itself has to refuse a second claim, not
  // just the disabled button.
  free->ClaimGift();
  EXPECT_EQ(Database::Instance().Gold(), start + 15) << "a gift pays once however often it is pressed";
  EXPECT_FALSE(free->claimButton->interactable);
  EXPECT_TRUE(free->claimButton->Object().ActiveSelf() == false);

  gold->ClaimGift();
  EXPECT_EQ(Database::Instance().Gold(), start + 15) << "a locked gift cannot be claimed";
  pass->playerInfos().isExclusive = true;
  // Setting the flag on the pass does not by itself reopen a cell's button; the cell has to be
  // refreshed before the click can count.
  gold->RefreshGiftState();
  gold->claimButton->Click();
  // The free gift's 15 and the gold gift's 50 make 65.
  EXPECT_EQ(Database::Instance().Gold(), start + 65);
}

TEST_F(SeasonPassTest, TheCountdownCountsDaysAndHoursInTheLanguageShown) {
  SceneObject& panel = SceneObject::Create("Panel");
  PassSystemController& controller = panel.Add<PassSystemController>();
  controller.info = pass;
  controller.ztfinishTime = panel.AddChild("Finish").Add<Text>();
  struct Case {
    int days, hours;
    Language language;
    const char* shown;
  };
  // Singular is used for exactly 1, so zero days reads "0 days". Each unit chooses its form
  // separately, as "27 Tage" beside "1 Stunde" shows.
  const Case cases[] = {{27, 5, Language::English, "27 days\n5 hours"},
                        {1, 1, Language::English, "1 day\n1 hour"},
                        {0, 23, Language::English, "0 days\n23 hours"},
                        {27, 5, Language::Turkish, "27 gün\n5 saat"},
                        {27, 1, Language::German, "27 Tage\n1 Stunde"}};
  for (const Case& c : cases) {
    LanguageHandler::SetCurrentLanguage(c.language);
    // The spare half hour absorbs the time that passes before the text is made. Without it, 5
    // hours would already be 4 hours and some minutes, and the display drops the minutes.
    season.expireDate =
        SafeDateTime::UtcNow() + TimeSpan::FromDays(c.days) + TimeSpan::FromHours(c.hours) + TimeSpan::FromMinutes(30);
    pass->SetZtPassInfos(season);
    controller.ShowPassInfos();
    EXPECT_EQ(controller.ztfinishTime->text, c.shown);
  }
  // The language is shared by the whole process, so English is put back for later tests.
  LanguageHandler::SetCurrentLanguage(Language::English);
}

TEST(PassGiftLayout, NumbersAndBackgrounds) {
  struct Case {
    int number, background;
  };
  // Four backgrounds repeat in turn, (number - 1) % 4, so 12 gives 11 % 4 = 3. Number 30 breaks
  // the pattern: the formula would give 1, but it takes background 3.
  for (const Case c : {Case{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 0}, {12, 3}, {29, 0}, {30, 3}}) {
    EXPECT_EQ(PassGift::BackgroundIndex(c.number), c.background) << c.number;
  }
  // The arguments are the level, the gift's number, whether it is on the gold track and whether
  // the player has the gold pass. Level 6 misses gift 7 even with the pass, and level 30 does not
  // open gold gift 1 without it.
  EXPECT_TRUE(PassGift::Reached(7, 7, false, false));
  EXPECT_FALSE(PassGift::Reached(6, 7, false, true));
  EXPECT_FALSE(PassGift::Reached(30, 1, true, false));
  EXPECT_TRUE(PassGift::Reached(30, 1, true, true));
}

}  // namespace
}  // namespace zt
