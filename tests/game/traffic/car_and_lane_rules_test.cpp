#include <gtest/gtest.h>

#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/traffic/car_rules.h"
#include "game/traffic/lane_rules.h"
#include "game/traffic/rule_system.h"
#include "game/traffic/turn_rules.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "platform/security/hashids.h"
#include "tests/game/vehicle/car_fixture.h"

namespace zt {
namespace {

using Indicators = KVD_CarControllerV3::IndicatorsOn;

/// A judged car whose speed and switches the test sets by hand, and a tally of a rule's decisions.
class CarRulesTest : public CarTest {
 protected:
  CarRulesTest() {
    car = AddCar("m1", {0, 0.05f, 0}, 0);
    car->SetEnabled(false);  // Holds the speed the test sets.
    Scenes::Active().Add("Registry").Add<KVD_SceneManager>().activePlayerVehicle = car;
  }

  template <class Rule>
  Rule& Watch(Rule& rule) {
    rule.OnPassed = [this] { ++passes; };
    rule.OnFailed = [this] { ++failures; };
    return rule;
  }

  Ref<KVD_CarControllerV3> car;
  int passes = 0;
  int failures = 0;
};

TEST_F(CarRulesTest, AnUnbeltedDriverFailsEveryIntervalAndABeltInTimePassesOnce) {
  car->speed = 11;
  SeatBeltRule& rule = Watch(Scenes::Active().Add("Belt").Add<SeatBeltRule>());
  RunSeconds(2.9f);
  EXPECT_EQ(failures, 0);
  RunSeconds(0.2f);
  EXPECT_EQ(failures, 1);  // At 3 s.
  RunSeconds(5);
  EXPECT_EQ(failures, 2);  // And every 5 s after.
  car->isSeatBeltUsed = true;
  RunSeconds(10);
  EXPECT_EQ(failures, 2);
  EXPECT_EQ(passes, 0);  // After a failure, fastening only ends the failures.
  EXPECT_FALSE(rule.isPassed);

  car->isSeatBeltUsed = false;
  passes = failures = 0;
  SeatBeltRule& early = Watch(Scenes::Active().Add("Belt2").Add<SeatBeltRule>());
  RunSeconds(2);
  car->isSeatBeltUsed = true;
  RunSeconds(20);
  EXPECT_EQ(passes, 1);
  EXPECT_EQ(failures, 0);
  EXPECT_TRUE(early.isPassed);
}

TEST_F(CarRulesTest, DrivingUnlitFailsEveryCheckAndHeadlightsPassOnce) {
  car->speed = 11;
  Watch(Scenes::Active().Add("Night").Add<NightLightRule>());
  RunSeconds(11.1f);  // Checks at 1, 6 and 11 s.
  EXPECT_EQ(failures, 3);
  car->lowBeamHeadLightsOn = true;
  RunSeconds(15);
  EXPECT_EQ(passes, 1);
  EXPECT_EQ(failures, 3);
  car->speed = 5;  // Standing unlit is no failure.
  car->lowBeamHeadLightsOn = false;
  RunSeconds(10);
  EXPECT_EQ(failures, 3);
}

TEST_F(CarRulesTest, WrongWayFailsAfterTheFirstDelayThenEveryInterval) {
  WrongWayRule& rule = Watch(Scenes::Active().Add("WrongWay").Add<WrongWayRule>());
  rule.InitialInterval = 3;
  rule.ErrorInterval = 10;
  rule.OnWrongWay();
  RunSeconds(2.9f);
  EXPECT_EQ(failures, 0);
  RunSeconds(0.2f);
  EXPECT_EQ(failures, 1);
  RunSeconds(9.8f);
  EXPECT_EQ(failures, 1);
  RunSeconds(0.3f);
  EXPECT_EQ(failures, 2);
  // Off the road the timer stops but the failure is kept: back on the wrong side it counts the whole interval.
  rule.HoldTimer();
  RunSeconds(20);
  rule.OnWrongWay();
  RunSeconds(9.8f);
  EXPECT_EQ(failures, 2);
  RunSeconds(0.3f);
  EXPECT_EQ(failures, 3);
  // Back on the right side all is forgotten: the next wrong way waits the first delay again.
  rule.OffWrongWay();
  rule.OnWrongWay();
  RunSeconds(3.1f);
  EXPECT_EQ(failures, 4);
}

TEST_F(CarRulesTest, TheRaysReadTheDirectionMarkersUnderTheCar) {
  // A marker that rises by 2% along +z, like every lane's, with the rays 3 m apart under a car heading +z or -z.
  SceneObject& marker = Scenes::Active().Add("Marker");
  marker.SetLayer(layer::kRoadDirection);
  marker.SetPosition({0, -30, 0});
  marker.SetRotation(LookRotation(Normalized(Vec3(0, 0.02f, 1))));
  marker.Add<BoxCollider>(Vec3(3, 0.1f, 20));
  WrongWayRule& rule = Scenes::Active().Add("WrongWay").Add<WrongWayRule>();
  SceneObject& holder = Scenes::Active().Add("Detector");
  WrongWayDetector& detector = holder.Add<WrongWayDetector>();
  SceneObject& points = holder.AddChild("Points");
  detector.BackPoint = points.AddChild("Back", Vec3(0, 0, -1.5f));
  detector.FrontPoint = points.AddChild("Front", Vec3(0, 0, 1.5f));
  RunFrames(2);
  for (float yaw : {0.0f, 180.0f, 0.0f}) {
    holder.SetRotation(Euler(0, yaw, 0));
    detector.CheckIfWrongWay();
    EXPECT_EQ(detector.IsOnWrongWay, yaw == 180) << yaw;
    EXPECT_EQ(rule.StartTimer, yaw == 180) << yaw;
  }
  holder.SetPosition({10, 0, 0});  // Beside the lane: no marker, the timer stops.
  holder.SetRotation(Euler(0, 180, 0));
  detector.CheckIfWrongWay();
  EXPECT_FALSE(rule.StartTimer);
}

TEST_F(CarRulesTest, ALaneChangeMustShowItsSide) {
  DoubleLaneRule& rule = Watch(Scenes::Active().Add("Lanes").Add<DoubleLaneRule>());
  RunFrames(1);
  struct Case {
    int from, to;
    Indicators shown;
    int passes, failures;
  } cases[] = {
      {1, 2, Indicators::Left, 1, 0}, {2, 1, Indicators::Right, 1, 0}, {1, 2, Indicators::Right, 0, 1},
      {1, 2, Indicators::Off, 0, 1},  {2, 1, Indicators::All, 0, 1},   {1, 1, Indicators::Off, 0, 0},
  };
  for (const Case& c : cases) {
    RunSeconds(5.1f);  // Past the time in which a repeated judgement is ignored.
    passes = failures = 0;
    rule.lastPassSeconds = -kInfinity;
    car->indicatorsOn = c.shown;
    rule.LaneEntered(c.to);
    rule.LaneLeft(c.from);
    EXPECT_EQ(passes, c.passes) << c.from << ">" << c.to << " " << static_cast<int>(c.shown);
    EXPECT_EQ(failures, c.failures) << c.from << ">" << c.to << " " << static_cast<int>(c.shown);
  }
  // The same change seen twice at once, as at the end of a lane trigger, fails once.
  failures = 0;
  car->indicatorsOn = Indicators::Off;
  for (int k = 0; k < 2; ++k) {
    rule.LaneEntered(1);
    rule.LaneLeft(2);
  }
  EXPECT_EQ(failures, 1);
  // A second correct change within five seconds is ignored.
  passes = 0;
  rule.lastPassSeconds = -kInfinity;
  car->indicatorsOn = Indicators::Left;
  rule.LaneEntered(2);
  rule.LaneLeft(1);
  RunSeconds(2);
  rule.LaneEntered(3);
  rule.LaneLeft(2);
  EXPECT_EQ(passes, 1);
  RunSeconds(3.5f);
  rule.LaneEntered(4);
  rule.LaneLeft(3);
  EXPECT_EQ(passes, 2);
}

TEST_F(CarRulesTest, AStayInTheOncomingLaneFailsOnlyWhenOvertakingTooLong) {
  SceneObject& zone = Scenes::Active().Add("Zone");
  zone.Add<WrongWayTrigger>();
  OvertakingRule& rule = Watch(zone.Add<OvertakingRule>());
  rule.OvertakingTimeLimit = 4;
  RunFrames(1);
  EXPECT_FALSE(zone.Get<WrongWayTrigger>()->Enabled());  // The zone takes over from the wrong-way check.
  for (float yaw : {0.0f, 180.0f}) {
    car->Object().SetRotation(Euler(0, yaw, 0));
    rule.currentOvertakingTime = 0;
    rule.CheckIfOverTaking();
    for (int step = 0; step < 400; ++step) rule.Stayed(0.02f);  // 8 s inside.
  }
  EXPECT_EQ(failures, 1);  // Only against the zone's direction, and once per entry.
}

TEST_F(CarRulesTest, ATurnPassesOnlyWithItsIndicatorShownOnTheWay) {
  TurnTriggerSystem& system = Watch(Scenes::Active().Add("Turns").Add<TurnTriggerSystem>());
  RunFrames(1);
  SceneObject& from = Scenes::Active().Add("From");
  struct Case {
    TurnTriggerInfo kind;
    Indicators shown;
    int passes, failures;
  } cases[] = {
      {TurnTriggerInfo::Left, Indicators::Left, 1, 0},    {TurnTriggerInfo::Left, Indicators::All, 0, 1},
      {TurnTriggerInfo::Right, Indicators::Left, 0, 1},   {TurnTriggerInfo::Right, Indicators::Right, 1, 0},
      {TurnTriggerInfo::Straight, Indicators::Off, 0, 0},
  };
  for (const Case& c : cases) {
    passes = failures = 0;
    car->indicatorsOn = c.shown;
    system.ExitRecorded(from);
    system.TurnTriggerControl(c.kind);
    EXPECT_EQ(passes, c.passes) << static_cast<int>(c.kind) << " " << static_cast<int>(c.shown);
    EXPECT_EQ(failures, c.failures) << static_cast<int>(c.kind) << " " << static_cast<int>(c.shown);
  }
  // An indicator that cancels itself as the wheel straightens still counts for the turn it announced.
  passes = failures = 0;
  car->indicatorsOn = Indicators::Off;
  system.ExitRecorded(from);
  car->indicatorsOn = Indicators::Right;
  RunFrames(2);
  car->indicatorsOn = Indicators::Off;
  system.TurnTriggerControl(TurnTriggerInfo::Right);
  EXPECT_EQ(passes, 1);
}

TEST(RuleSystemTest, CountsTravelAsShortIdsTheBackendReadsBack) {
  std::map<RuleType, std::string> hashed =
      RuleSystem::HashTheDictionary({{RuleType::LightRule, 2}, {RuleType::StopRule, 1}});
  ASSERT_EQ(hashed.size(), 2u);
  EXPECT_EQ(RuleSystem::Encoder().Decode(hashed[RuleType::LightRule]), (std::vector<int64_t>{2}));
  EXPECT_EQ(RuleSystem::Encoder().Decode(hashed[RuleType::StopRule]), (std::vector<int64_t>{1}));
  struct Case {
    const char* name;
    int number;
  } names[] = {{"Level12", 12}, {"st3-night", 3}, {"Level", 0}, {"", 0}, {"a99999999999b", 0}};
  for (const Case& c : names) EXPECT_EQ(RuleSystem::LevelNumber(c.name), c.number) << c.name;
}

TEST(RuleSystemTest, TheTurnRewardRoundsHalvesToEven) {
  float base = 50, share = 0;
  EXPECT_EQ(RuleSystem::TurnReward(4, 3, 1, base, share), 38);  // 37.5
  EXPECT_FLOAT_EQ(share, 0.75f);
  base = 50;
  EXPECT_EQ(RuleSystem::TurnReward(0, 0, 0, base, share), 50);
}

}  // namespace
}  // namespace zt
