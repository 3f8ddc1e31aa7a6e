/*
 * Tests the player's profile as a layer over the stored preferences: defaults on first reading,
 * setters that report changes, the JSON form and the way back through Apply. The fixture writes
 * the quest, cash and XP events into one list, so the order between them can be compared as well
 * as their content. Several tests put raw values straight into the preferences to pin down the
 * stored form, which can differ from what the getter returns. The last part deals with bad data:
 * refused copies, kept originals and the report of damaged members.
 */
#include "game/data/database.h"

#include "engine/base/date_time.h"
#include "engine/base/json_fields.h"
#include "engine/prefs/prefs.h"
#include "game/core/game_manager.h"
#include "game/customization/car_property.h"
#include "game/data/damaged_values.h"
#include "game/data/orvane_prefs.h"
#include "game/progression/dq_manager.h"
#include "game/progression/game_mission_save.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class DatabaseTest : public EngineTest {
 protected:
  // The event sources and AppStarted are static, so they outlive a single test. The flag is put
  // back to false here, and the handlers are registered with the fixture as their owner.
  DatabaseTest() {
    GameManager::AppStarted = false;
    DQManager::DaiyQuestSubEvent.Add(
        this, [this](const std::string& step, int count) { steps.push_back(fmt::format("{} {}", step, count)); });
    Database::CashChanged.Add(this, [this] { steps.push_back("CashChanged"); });
    Database::XpChanged.Add(this, [this] { steps.push_back("XpChanged"); });
  }

  Database& db = Database::Instance();
  std::vector<std::string> steps;
};

TEST_F(DatabaseTest, AFreshProfileReadsItsDefaults) {
  EXPECT_EQ(db.Cash(), 2000);
  EXPECT_EQ(db.Gold(), 50);
  EXPECT_EQ(db.RankPoint(), 1650);
  EXPECT_EQ(db.BanType(), -1);
  EXPECT_EQ(db.CurrentCar(), "m1");
  EXPECT_TRUE(db.UseDriver());
  EXPECT_EQ(db.Cars(), Database::Strings{"m1"});
  // Reading the cars has written the default list into the preferences. The same holds for the
  // icons, but not for the car records below, whose default is handed out without being stored.
  EXPECT_EQ(Prefs::GetString("Cars"), R"(["m1"])");
  EXPECT_EQ(db.Icons(), (Database::Strings{"0", "1"}));
  EXPECT_EQ(Prefs::GetString("Icons"), R"(["0","1"])");
  const auto infos = db.CarCustomizationInfos();
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_EQ(infos.at("m1").carCurrentFuel, 10);
  EXPECT_FALSE(Prefs::HasKey("CarCustomizationInfos"));
  EXPECT_EQ(db.ReklamSandigiVerilmeGunleri(), (std::vector<DateTime>{DateTime{}, DateTime{}}));
}

// The whole fresh profile, member by member, in the order and forms in which it is uploaded.
TEST_F(DatabaseTest, AFreshProfileWritesEveryMemberInOrder) {
  // Compared as exact text: a renamed member, a new default, another order or 0 in place of 0.0
  // all break it. A new member has to be added here and to the count of 103.
  const std::string expected =
      R"j({"Cash":2000,"Xp":0,"RankPoint":1650,"PlayerRankedMatches":0,"PlayerPlacementDone":0,"BanType":-1,)j"
      R"j("Gold":50,"TotalEarnedCash":0,"TotalEarnedGold":0,"QuizCorrectCount":0,"IsInvitedByFriend":false,)j"
      R"j("Banned":false,"IsPrivacyPolicyAccepted":false,"OpenCh":false,"CurrentCamera":1,"CurrentCar":"m1",)j"
      R"j("GarageStoreManager":"null","SocialRewards":[],"PrevLevel":0,"Sensor":true,"QualityLevel":5,)j"
      R"j("ResollutionLevel":0.0,"MostUsedCar":{},"CameraFilterInfo":{},"TestDriveInfos":{},"MultiplayerStats":{},)j"
      R"j("FrameRate":60,"Mute":false,"autoReverseEnabled":false,"MuteMusic":false,"Lang":0,"GasType":1,)j"
      R"j("BrakeType":1,"ShowOnlineHolder":true,"IsOpenPublic":true,"IsPolice":true,"UseSmokeEffect":true,)j"
      R"j("UseDriver":true,"ControllerType":0,"UserId":"","IdNumber":"","GooglePlayId":"","HuaweiID":"",)j"
      R"j("GameCenterId":"","OrvaneId":"","Username":"Tester","Email":"","CurrentIcon":"0",)j"
      R"j("CurrentSteeringPedalId":"0","CurrentBadge":"0","DailyRewardCounter":[],)j"
      R"j("HediyeSandigiSonVerilmeTarihi":"0001-01-01T00:00:00","RedeemedGifts":[],)j"
      R"j("ReklamSandigiVerilmeGunleri":["0001-01-01T00:00:00","0001-01-01T00:00:00"],"QuizWinLimit":0,)j"
      R"j("ParkingRaceWinLimit":0,"ParkingRaceWinLimitTime":"0001-01-01T00:00:00","OtdWinLimit":0,)j"
      R"j("OtdWinLimitTime":"0001-01-01T00:00:00","ObrWinLimit":0,"ObrWinLimitTime":"0001-01-01T00:00:00",)j"
      R"j("QuizWinLimitTime":"0001-01-01T00:00:00","LocalKayitVersiyon":0,"Cars":["m1"],"Levels":["FunMap1","cnst1"],)j"
      R"j("OpenLevels":[],"Icons":["0","1"],"Badges":[],"ControlButtonsSteeringPedal":[],"StoredCustomParams":[],)j"
      R"j("Subscription":false,"VibrationPermission":0,"CarCustomizationInfos":{"m1":{"carName":"m1",)j"
      R"j("carBodyCurrentMetallic":0.0,"carBodyCurrentSmoot":0.0,"carWindow":-1.0,"matIndex":0,"JantmatIndex":0,)j"
      R"j("SpomatIndex":0,"carFrontSuspension":-1.0,"carRearSuspension":-1.0,"carCamber":-1.0,)j"
      R"j("carSpacerFront":-1.0,"carSpacerRear":-1.0,"carJantSize":-1.0,"currentCarRearLightColor":-1,)j"
      R"j("carRearLightColor":[-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1],"carCurrentPlateType":0,)j"
      R"j("carCurrentPowerLvl":0,"carCurrentBrakeLvl":0,"carCurrentGripLvl":0,"carCurrentNitroLvl":0,)j"
      R"j("carCurrentFuel":10.0,"carCurrentFuelTimer":0.0,"carPoliceLight":-1,"currentCarPlateOff":-1,)j"
      R"j("currentExtOff":-1,"currentCarJant":-1,"carJant":[-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1],)j"
      R"j("currentCarRing":-1,"carRing":[-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1],"currentCarHorn":-1,)j"
      R"j("carHorn":[-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1],"currentCarSpoiler":-1,)j"
      R"j("carSpoiler":[-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1],"currentCarRoof":-1,)j"
      R"j("carRoof":[-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1],"carNeonIndex":-1,)j"
      R"j("currentLunarIndex":-1,"carSeatSettings":0.0,"carHoodHeight":-99.0,"carHoodWeight":-99.0,)j"
      R"j("carHoodXeight":-99.0,"carSWHeight":-99.0,"carSWWeight":-99.0,"carSWJeight":-99.0,)j"
      R"j("currentTruckTrailer":-1,"trucktrailer":[-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1],"currentExhaust":-1,)j"
      R"j("carExhaust":[-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1],"currentWrap":-1,"carBodyKit":-1}},)j"
      R"j("RedeemedUpdateRewardVersions":[],"PurchasedCarColors":[],"CarPowerParticle":0,"CarBrakeParticle":0,)j"
      R"j("CarGripParticle":0,"CarNitroParticle":0,"GameMissionInfos":{},"MutedPlayers":[],)j"
      R"j("ZtPassExclusiveSeasons":[],"ZtRedeemedNormalGifts":{},"ZtRedeemedGoldGifts":{},)j"
      R"j("WorkshopGiftedItems":{},"MatchGuidsToSend":[],"GamePlayUIProperty":{},"FindCarReward":[],)j"
      R"j("EarningMoneyInfo":{},"CharacterHouseInfo":[],"CarSaleHistory":{},)j"
      R"j("GarageCurrentWallpaperId":"beton_c","GarageCurrentLightColor":"RGBA(1.000, 1.000, 1.000, 1.000)",)j"
      R"j("GarageRedeemPassWallpapers":[],"GarageIsLightActive":true,"DailyQuestDBInfos":{},)j"
      R"j("FavoriteCarsInGarage":[],"DailyQuestErrorInfo":{},"ReputationPoint":0,"DragRaceWinCount":0,)j"
      R"j("DailyQuestLog":{},"NicknameChangeTrialUsed":false,"IsCarJeskoControled":false})j";
  // The expected text holds this name, so it is set before the profile is written out.
  db.SetUsername("Tester");
  EXPECT_EQ(db.ToJson(), expected);
  EXPECT_EQ(Database::MemberNames().size(), 103u);

  // Applying one's own profile changes nothing stored.
  const std::string before = db.ToJson();
  // The keys are taken after ToJson, since reading some members stores their defaults. Each of
  // them must have the same described value after the copy is applied.
  std::vector<std::string> keysBefore = Prefs::Keys();
  std::vector<std::string> valuesBefore;
  for (const auto& key : keysBefore) valuesBefore.push_back(Prefs::Describe(key));
  ASSERT_TRUE(db.Apply(Json::Parse(before)));
  EXPECT_EQ(db.ToJson(), before);
  for (size_t i = 0; i < keysBefore.size(); ++i) EXPECT_EQ(Prefs::Describe(keysBefore[i]), valuesBefore[i]);
}

TEST_F(DatabaseTest, CashXpAndGoldReportTheirChangesBeforeStoring) {
  db.SetCash(2500);
  // The lifetime total takes in the opening balance: 2000 + 500 = 2500. Gold does likewise at the
  // end, 50 + 30 = 80.
  EXPECT_EQ(db.TotalEarnedCash(), 2500);
  db.SetCash(2000);
  db.SetCash(2000);
  db.SetXp(100);
  db.SetXp(80);
  // For cash, ID16 carries the size of the change without its sign: 500 for the gain, 500 for the
  // loss and 0 for setting the same amount. ID18 comes with the gain only. XP works the other way
  // round: its change event comes before the quest step, and the step keeps its sign, so 100 to 80
  // gives -20.
  EXPECT_EQ(steps, (std::vector<std::string>{"DQSub_ID16 500", "DQSub_ID18 500", "CashChanged", "DQSub_ID16 500",
                                             "CashChanged", "DQSub_ID16 0", "CashChanged", "XpChanged",
                                             "DQSub_ID47 100", "XpChanged", "DQSub_ID47 -20"}))
      << "a gain counts for the lifetime earnings first, then as cash earned";
  db.SetGold(80);
  EXPECT_EQ(db.TotalEarnedGold(), 80);
}

TEST_F(DatabaseTest, StoredFormsOfTheFlagsAndCounters) {
  Prefs::SetInt("QuizWinLimit", -3);
  // A stored -1 reads as the flag's own default, which is false for the invitation and true for
  // the sensor.
  Prefs::SetInt("IsInvitedByFriend", -1);
  Prefs::SetInt("Sensor", -1);
  EXPECT_EQ(db.QuizWinLimit(), 0);
  EXPECT_FALSE(db.IsInvitedByFriend());
  EXPECT_TRUE(db.Sensor());
  db.SetUseDriver(false);
  // This flag is stored inverted: 1 means no driver. Code that reads the preference directly must
  // turn it round.
  EXPECT_EQ(Prefs::GetInt("UseDriver"), 1);
  db.SetIsPrivacyPolicyAccepted(true);
  // Kept as text, and under a shorter key than the member's name.
  EXPECT_EQ(Prefs::GetString("PrivacyPolicy"), "1");
  db.SetUserId("u1");
  // An empty id is ignored, so a known user id cannot be wiped through this setter.
  db.SetUserId("");
  EXPECT_EQ(db.UserId(), "u1");
  db.SetParkingRaceWinLimitTime(DateTime::FromDate(2026, 3, 1, 9, 5));
  EXPECT_EQ(Prefs::GetString("ParkingRaceWinLimitTime"), "2026-03-01T09:05:00");
  EXPECT_EQ(db.ParkingRaceWinLimitTime(), DateTime::FromDate(2026, 3, 1, 9, 5));
}

TEST_F(DatabaseTest, OwnedCarsKeepTheStarterAndRenameTheOldId) {
  EXPECT_FALSE(db.AddCar("m1"));
  auto infos = db.CarCustomizationInfos();
  // The golf has a customization record but is not in the list of cars. AddCar refuses it all the
  // same, so a record alone counts as having the car.
  infos["golf"] = CarProperty{};
  db.SetCarCustomizationInfos(infos);
  EXPECT_FALSE(db.AddCar("golf"));
  int changes = 0;
  Database::OwnedCarsChanged.Add(this, [&] { ++changes; });
  EXPECT_TRUE(db.AddCar("i20"));
  EXPECT_EQ(db.Cars(), (Database::Strings{"m1", "i20"}));
  EXPECT_EQ(changes, 1);

  // Reading repairs the list: the old id becomes "f488", the missing starter "m1" is appended, and
  // the result is written back to the preferences.
  Prefs::SetString("Cars", R"(["golf","vardoclub_f488"])");
  EXPECT_EQ(db.Cars(), (Database::Strings{"golf", "f488", "m1"}));
  EXPECT_EQ(Prefs::GetString("Cars"), R"(["golf","f488","m1"])");
  // Blank ids are dropped on writing.
  db.SetCars({"m1", "", "f488"});
  EXPECT_EQ(db.Cars(), (Database::Strings{"m1", "f488"}));
}

TEST_F(DatabaseTest, SavingNumbersAlwaysAndCommitsOnlyOnceStarted) {
  // The save number goes up even while AppStarted is false, so it counts calls and not commits.
  db.Save(true);
  EXPECT_EQ(db.LocalKayitVersiyon(), 1);
  GameManager::AppStarted = true;
  db.Save(true);
  EXPECT_EQ(db.LocalKayitVersiyon(), 2);
  // Static, so it is put back for whatever runs next.
  GameManager::AppStarted = false;
}

TEST_F(DatabaseTest, ApplyingWritesOnlyTheMembersGivenThroughTheirSetters) {
  db.SetMutedPlayers({"12", "34"});
  // Cash and Mute are written. The empty UserId, the unknown member and the null Xp pass without
  // an error and without effect.
  ASSERT_TRUE(db.Apply(Json::Parse(R"({"Cash":500,"UserId":"","Mute":true,"Unknown":3,"Xp":null})")));
  EXPECT_EQ(db.Cash(), 500);
  EXPECT_TRUE(db.Mute());
  EXPECT_EQ(db.MutedPlayers(), (Database::Strings{"12", "34"}));
  // 2000 to 500 gives the step of 1500, which shows that Apply goes through the setters. No XP
  // event appears, so the null did not reach its setter.
  EXPECT_EQ(steps, (std::vector<std::string>{"DQSub_ID16 1500", "CashChanged"}));
  // An empty list that is given clears the stored one, whereas a member left out, as in the copy
  // before, keeps its value.
  ASSERT_TRUE(db.Apply(Json::Parse(R"({"MutedPlayers":[]})")));
  EXPECT_TRUE(db.MutedPlayers().empty());
}

// A copy with one bad member is refused whole, so that no profile is left half written.
TEST_F(DatabaseTest, ACopyWithAMemberOfTheWrongTypeChangesNothing) {
  // Cash stands ahead of the bad member, so checking while writing would already have stored 700.
  // The empty event list below shows that no setter for cash or XP was reached.
  EXPECT_FALSE(db.Apply(Json::Parse(R"({"Cash":700,"Gold":"lots","Xp":5})")));
  EXPECT_FALSE(db.Apply(Json::Parse(R"({"Cash":700,"Cars":{"a":1}})")));
  EXPECT_FALSE(db.Apply(Json::Parse(R"([1,2])")));
  EXPECT_EQ(db.Cash(), 2000);
  EXPECT_EQ(db.Xp(), 0);
  EXPECT_TRUE(steps.empty());
}

// Unreadable stored text gives the default, and a copy of it is kept before anything can overwrite it.
TEST_F(DatabaseTest, UnreadableStoredTextGivesTheDefaultAndIsKept) {
  Prefs::SetString("MutedPlayers", "[\"12\",");
  // Valid JSON of the wrong shape, a list where a map belongs, is treated like text that cannot be
  // parsed.
  Prefs::SetString("GameMissionInfos", "[1,2]");
  Prefs::SetString("CarCustomizationInfos", "{\"m1\":");
  Prefs::SetString("Icons", "{oops");
  EXPECT_TRUE(db.MutedPlayers().empty());
  EXPECT_TRUE(db.GameMissionInfos().empty());
  // Damaged car records read as an empty map and not as the fresh profile's "m1" entry.
  EXPECT_TRUE(db.CarCustomizationInfos().empty());
  EXPECT_EQ(db.Icons(), (Database::Strings{"0", "1"}));
  // Overwrites the damaged list after it has been read; the copy under the aside key must still
  // hold the old text.
  db.SetMutedPlayers({"56"});
  EXPECT_EQ(Prefs::GetString(OrvanePrefs::AsideKey("MutedPlayers")), "[\"12\",");
  EXPECT_EQ(Prefs::GetString(OrvanePrefs::AsideKey("GameMissionInfos")), "[1,2]");
  EXPECT_EQ(Prefs::GetString(OrvanePrefs::AsideKey("CarCustomizationInfos")), "{\"m1\":");
  EXPECT_EQ(Prefs::GetString(OrvanePrefs::AsideKey("Icons")), "{oops");
}

TEST_F(DatabaseTest, DefaultsWriteTheStartingProfile) {
  db.SetXp(300);
  db.Reset("ResetDatabase");
  EXPECT_EQ(db.Levels(), (Database::Strings{"FunMap1", "cnst1"}));
  // Reset writes a starting profile that differs from the defaults read on a fresh one: the
  // controller type is 2 and not 0, the resolution level 1 and not 0, and there are open levels.
  // XP is left as it was.
  EXPECT_EQ(db.OpenLevels().size(), 5u);
  EXPECT_TRUE(db.CarCustomizationInfos().empty());
  EXPECT_EQ(db.ControllerType(), 2);
  EXPECT_FLOAT_EQ(db.ResollutionLevel(), 1.0f);
  EXPECT_EQ(db.Xp(), 300);
}

// A value that no longer reads as its kind, or breaks its bounds, is damage that the file's own check cannot see.
TEST_F(DatabaseTest, StoredValuesThatDoNotReadAsTheirKindAreDamage) {
  db.Reset("ResetDatabase");
  db.SetCars({"m1", "golf", "f488"});
  db.SetHediyeSandigiSonVerilmeTarihi(DateTime{});
  EXPECT_TRUE(profile::DamagedValues().empty()) << "a whole profile reads";

  // Each case damages one stored value, and the report must name just that member. The cases cover
  // broken text, a value of another type, such as "8000" as text for a number, and a number below
  // its bound.
  const struct {
    const char* member;
    std::function<void()> damage;
  } cases[] = {
      {"Cars", [] { Prefs::SetString("Cars", R"(["m1","golf"}"f488"])"); }},  // one byte changed
      {"Cars", [] { Prefs::SetInt("Cars", 5); }},
      {"Cash", [] { Prefs::SetString("Cash", "8000"); }},
      {"Cash", [] { Prefs::SetInt("Cash", -1); }},
      {"Gold", [] { Prefs::SetInt("Gold", -50); }},
      {"ResollutionLevel", [] { Prefs::SetString("ResollutionLevel", "1"); }},
      {"HediyeSandigiSonVerilmeTarihi", [] { Prefs::SetString("HediyeSandigiSonVerilmeTarihi", "2026-1x-01"); }},
      {"CarCustomizationInfos", [] { Prefs::SetString("CarCustomizationInfos", "[1,2]"); }},
      {"IsPrivacyPolicyAccepted", [] { Prefs::SetInt("PrivacyPolicy", 1); }},
  };
  for (const auto& c : cases) {
    c.damage();
    EXPECT_EQ(profile::DamagedValues(), std::vector<std::string_view>{c.member}) << c.member;
    db.Reset("ResetDatabase");
    // These three members are rewritten by hand after the Reset, so that damage to one of them
    // does not show up in the next case.
    db.SetIsPrivacyPolicyAccepted(false);
    db.SetHediyeSandigiSonVerilmeTarihi(DateTime{});
    db.SetCarCustomizationInfos({});
  }
  EXPECT_TRUE(profile::DamagedValues().empty());
  // Counters tolerate what they read as 0, and blank lists read as their default.
  Prefs::SetInt("QuizWinLimit", -3);
  Prefs::SetString("MutedPlayers", " ");
  Prefs::SetString("mostUsedCar", "null");
  EXPECT_TRUE(profile::DamagedValues().empty());
}

TEST_F(DatabaseTest, ACloudCopyWithANegativeBalanceChangesNothing) {
  // The negative cash also keeps the golf out, since the copy is refused as a whole. Zero is the
  // lowest balance that is taken, as the last copy shows.
  EXPECT_FALSE(db.Apply(Json::Parse(R"({"Cash":-1,"Cars":["m1","golf"]})")));
  EXPECT_FALSE(db.Apply(Json::Parse(R"({"Gold":-5})")));
  EXPECT_EQ(db.Cash(), 2000);
  EXPECT_EQ(db.Cars(), Database::Strings{"m1"});
  EXPECT_TRUE(db.Apply(Json::Parse(R"({"Cash":0})")));
  EXPECT_EQ(db.Cash(), 0);
}

}  // namespace
}  // namespace zt
