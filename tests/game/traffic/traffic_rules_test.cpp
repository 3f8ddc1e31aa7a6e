/*
 * Checks how driving is judged and how guidance finds its way. Rules put decisions into a queue,
 * which the manager applies to the score one at a time while the view shows a popup for each. Many
 * tests call a rule directly and read the queue before a frame runs; those about score and popups
 * let time pass. The graph and follower tests stand apart and use small hand-laid graphs whose
 * distances can be worked out on paper.
 */
#include <gtest/gtest.h>

#include "engine/base/math.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/traffic/crash_rule.h"
#include "game/traffic/light_rules.h"
#include "game/traffic/navigation/d_follower.h"
#include "game/traffic/navigation/d_graph.h"
#include "game/traffic/sign_rules.h"
#include "game/traffic/traffic_rule_system.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "tests/game/vehicle/car_fixture.h"

namespace zt {
namespace {

/// The rule manager, its queue and view, with light and stop rules scoring as a level's table says.
class RulesTest : public CarTest {
 protected:
  // Everything hangs under one inactive object that is switched on last, so the parts wake with
  // their references set.
  RulesTest() {
    SceneObject& rules = Scenes::Active().Add("TrafficRules");
    rules.SetActive(false);
    queue = rules.Add<TrafficRuleEventController>();
    queue->SeedTable();
    // Rows are replaced through the reference, after seeding. The last two numbers are the points
    // for a pass and for a failure: a light gives 2 or costs 20, a stop gives nothing or costs 50.
    for (TrafficRuleData& row : queue->TrafficRuleDatas) {
      if (row.RuleType == RuleType::LightRule) row = {RuleType::LightRule, true, 2, 20};
      if (row.RuleType == RuleType::StopRule) row = {RuleType::StopRule, true, 0, 50};
    }
    view = rules.Add<TrafficRulesView>();
    manager = rules.Add<TrafficRuleSystemGameManager>();
    for (int k = 0; k < 2; ++k) {
      // The order of the children matters: the tests read the text as child 1 and the amount as
      // child 2.
      SceneObject& slot = rules.AddChild("Popup" + std::to_string(k));
      slot.AddChild("Icon");
      slot.AddChild("Text").Add<Text>();
      slot.AddChild("Amount").Add<Text>();
      slot.SetActive(false);
      view->popup.push_back(slot);
    }
    SceneObject& texts = rules.AddChild("Texts");
    // The object's name is the key by which a popup finds its text. Only the failed light has an
    // entry here.
    texts.AddChild("Light Rule Failed").Add<Text>().text = "RED LIGHT!";
    view->trafficRuleTxtparent = texts;
    light = rules.AddChild("Light").Add<TrafficLightRule>();
    // Never turned, so its heading is 0 and a car's yaw is also its difference from the light.
    light->TrafficLight = rules.AddChild("Facing");
    trigger = light->Object().AddChild("Trigger").Add<LightTrigger>();
    stop = rules.AddChild("Stop").Add<StopRule>();
    rules.SetActive(true);
  }

  // Makes the car the active player vehicle, the one the light and speed rules judge.
  KVD_CarControllerV3& JudgedCar(float yaw) {
    KVD_CarControllerV3& car = AddCar("m1", {0, 0.05f, 0}, yaw);
    Scenes::Active().Add("Registry").Add<KVD_SceneManager>().activePlayerVehicle = car;
    return car;
  }

  std::string PopupText(int slot) { return view->popup[slot]->Children()[1]->Get<Text>()->text; }

  Ref<TrafficRuleEventController> queue;
  Ref<TrafficRulesView> view;
  Ref<TrafficRuleSystemGameManager> manager;
  Ref<TrafficLightRule> light;
  Ref<LightTrigger> trigger;
  Ref<StopRule> stop;
};

// Starting at 50, the first failure gives 30 within half a second and the second gives 10 a second
// later. The pass then waits for a free popup and brings 12.
TEST_F(RulesTest, DecisionsApplyOneASecondWithTheirPopup) {
  EXPECT_EQ(manager->PlayerScore(), 50);
  light->Failed();
  light->Failed();
  stop->Passed();  // A pass that earns nothing is dropped.
  // Two failures were queued; no frame has run yet, so nothing has been applied.
  EXPECT_EQ(queue->TrafficRulesHistory.size(), 2u);
  RunSeconds(0.5f);
  EXPECT_EQ(manager->PlayerScore(), 30);
  EXPECT_EQ(PopupText(0), "RED LIGHT!");
  EXPECT_EQ(view->popup[0]->Children()[2]->Get<Text>()->text, "- 20");
  RunSeconds(1);
  EXPECT_EQ(manager->PlayerScore(), 10);
  EXPECT_EQ(manager->failedRules[RuleType::LightRule], 2);
  EXPECT_EQ(view->popupCount, 2);
  // With two popups showing the queue waits; once one has gone the next shows.
  light->Passed();
  RunSeconds(2);
  EXPECT_EQ(manager->PlayerScore(), 10);
  view->PopupCountControl();
  view->popup[0]->SetActive(false);
  RunSeconds(1.1f);
  EXPECT_EQ(manager->PlayerScore(), 12);
  EXPECT_EQ(PopupText(0), "Light Rule Succeeded");  // No text of its own: the key itself.
}

TEST_F(RulesTest, OnlyTheCarThePlayerDrivesIsFittedWithTheRuleDetectors) {
  SceneObject& detectors = Scenes::Active().Add("RuleTriggers");
  detectors.SetActive(false);
  manager->ruleTriggerTemplate = detectors;
  KVD_CarControllerV3& player = AddCar("m1", {0, 0.05f, 0}, 0);
  KVD_CarControllerV3& rival = AddCar("rcz", {10, 0.05f, 0}, 0);
  rival.externalController = true;  // As the racing AI sets it.
  // This one count serves both cars, so the fixture has to build them with equally many children.
  // The player's car then has one more, the detectors.
  const size_t parts = rival.Object().Children().size();
  KVD_SceneManager::carSpawned.Raise(player);
  KVD_SceneManager::carSpawned.Raise(rival);
  EXPECT_TRUE(player.Get<CrashDetector>());
  EXPECT_EQ(player.Object().Children().size(), parts + 1);
  // A rival's crashes and lane changes would otherwise count against the player.
  EXPECT_FALSE(rival.Get<CrashDetector>());
  EXPECT_EQ(rival.Object().Children().size(), parts);
}

// One failed stop costs 50, the whole starting score.
TEST_F(RulesTest, AScoreBelowOneEndsAtZero) {
  stop->Failed();
  RunSeconds(0.5f);
  EXPECT_EQ(manager->PlayerScore(), 0);
}

// The repeated call in each colour adds nothing, so four calls leave two entries: the failure at
// red, then the pass, which yellow gives as well. No frame runs in between, so the queue still
// holds both.
TEST_F(RulesTest, ARedLightFailsOnceAndAGreenOnePassesOnceFacingIt) {
  JudgedCar(180);  // Facing the light's front.
  light->CurrentLight = LightType::Red;
  light->OnLightTrigger(trigger->Object());
  light->OnLightTrigger(trigger->Object());
  light->CurrentLight = LightType::Yellow;
  light->OnLightTrigger(trigger->Object());
  light->OnLightTrigger(trigger->Object());
  ASSERT_EQ(queue->TrafficRulesHistory.size(), 2u);
  EXPECT_FALSE(queue->TrafficRulesHistory[0].Passed);
  EXPECT_TRUE(queue->TrafficRulesHistory[1].Passed);
}

TEST_F(RulesTest, ALightAtTheCarsBackOrSideIsNotJudged) {
  // A yaw of 10 is a difference of only 10 from the light's heading, where a car facing the light
  // has 180. Even red is then ignored.
  JudgedCar(10);
  light->CurrentLight = LightType::Red;
  light->OnLightTrigger(trigger->Object());
  EXPECT_TRUE(queue->TrafficRulesHistory.empty());
}

// The result is car minus reference, with a full turn added when negative: 10 - 20 = -10 becomes
// 350. A small difference to one side therefore reads close to 360, not close to 0, which any
// threshold has to allow for.
TEST(RuleHeadingTest, DifferenceIsBroughtIntoAFullTurn) {
  struct Case {
    float car, reference, expected;
  } cases[] = {{180, 0, 180}, {10, 20, 350}, {-90, 0, 270}, {350, 10, 340}, {100, 0, 100}};
  for (const Case& c : cases) {
    EXPECT_NEAR(TrafficRule::HeadingDifference(c.car, c.reference), c.expected, 1e-3f) << c.car << " " << c.reference;
  }
}

// Standing for 1.0 s fails and 1.1 s passes, so the limit itself is not enough.
TEST_F(RulesTest, AStopNeedsMoreThanTheWaitLimitStandingStill) {
  int passes = 0, failures = 0;
  stop->OnPassed = [&] { ++passes; };
  stop->OnFailed = [&] { ++failures; };
  for (float seconds : {1.0f, 1.1f}) {
    // Set again for each round, because `Left` settles the stop and clears the demand.
    stop->needToStop = true;
    stop->currentWaitTime = 0;
    // Fixed steps of 0.02 make 50 and 55 calls. The small margin keeps float rounding from adding
    // one more step.
    for (float t = 0; t < seconds - 1e-4f; t += 0.02f) stop->Stayed(0.02f);
    stop->Left();
  }
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(passes, 1);
  stop->Left();  // Not addressed: nothing.
  EXPECT_EQ(passes + failures, 2);
}

// Despite its name, `hasPassedSpeedLimit` means that the car was too fast. 81 sets it in a zone
// with the default limit, while exactly 80 does not.
TEST_F(RulesTest, ASpeedZoneFailsOnceAndStaysCurrent) {
  KVD_CarControllerV3& car = JudgedCar(0);
  SpeedLimitRule& first = Scenes::Active().Add("Zone80").Add<SpeedLimitRule>();
  SpeedLimitRule& second = Scenes::Active().Add("Zone50").Add<SpeedLimitRule>();
  second.SpeedLimit = 50;
  for (SpeedLimitRule* zone : {&first, &first, &second}) {
    car.speed = 81;
    zone->CheckSpeedLimit();
  }
  EXPECT_TRUE(first.hasPassedSpeedLimit);
  EXPECT_TRUE(second.hasPassedSpeedLimit);
  car.speed = 80;
  // A fresh zone is needed, as the flag of the first is already set.
  SpeedLimitRule& third = Scenes::Active().Add("Zone80b").Add<SpeedLimitRule>();
  third.CheckSpeedLimit();
  EXPECT_FALSE(third.hasPassedSpeedLimit);
}

using GuideGraphTest = EngineTest;

TEST_F(GuideGraphTest, ShortestRoutesAndTies) {
  DGraph& graph = Scenes::Active().Add("DGraph").Add<DGraph>();
  // Connections are indices into this list. E has none and no node names it, so no route leads
  // there.
  graph.m_Nodes = {{"A", {0, 0, 0}, {1, 3}},
                   {"B", {10, 0, 0}, {0, 2}},
                   {"C", {10, 0, 10}, {1, 3}},
                   {"D", {0, 0, 10}, {2, 0}},
                   {"E", {50, 0, 50}, {}}};
  // A-B-C and A-D-C are both 20 long; the route through the earlier node B wins.
  DPath path = graph.GetShortestPath(0, 2);
  EXPECT_EQ(path.nodes, (std::vector<int>{0, 1, 2}));
  EXPECT_FLOAT_EQ(path.length, 20);
  EXPECT_EQ(graph.ToString(path), "Nodes: A, B, C\nLength: 20");
  DPath same = graph.GetShortestPath(2, 2);
  EXPECT_EQ(same.nodes, (std::vector<int>{2}));
  EXPECT_FLOAT_EQ(same.length, 0);
  EXPECT_EQ(graph.GetShortestPath(0, 4).nodes, (std::vector<int>{4}));  // Unreachable: the end alone.
  EXPECT_THROW(graph.GetShortestPath(-1, 2), std::invalid_argument);
  EXPECT_EQ(graph.GetClosestNodeToPosition({5, 0, 0}), 0);  // A tie goes to the earlier node.
  // Gives the two nodes nearest to the position: A at about 1.4, then B, which ties with D at
  // about 9.1 and stands earlier.
  EXPECT_EQ(graph.FindConnectionsOfNode({1, 0, 1}), (std::vector<int>{0, 1}));
  graph.SetNewEndNode({9, 0, 9});
  EXPECT_EQ(graph.endNode, 2);
  LineRenderer& line = graph.Object().Add<LineRenderer>();
  line.SetPoints({{0, 0, 0}, {10, 0, 0}});
  graph.lineRenderer = line;
  // An empty destination sets the end node to -1.
  graph.SetNewEndNode({});
  EXPECT_EQ(graph.endNode, -1);
  EXPECT_EQ(line.Points().size(), 2u) << "the line keeps its last points until the next destination";

  // Laid out afresh, each node links to its two nearest; for the far node B and D tie, and B stands earlier.
  graph.CalculateAllConnections();
  EXPECT_EQ(graph.m_Nodes[0].connections, (std::vector<int>{1, 3}));
  // From E, C is about 56.6 away and B and D about 64.0 each. Links need not be mutual: C's two
  // nearest are B and D, so it does not link back to E.
  EXPECT_EQ(graph.m_Nodes[4].connections, (std::vector<int>{2, 1}));
}

// The route is 20 m long and a frame covers 0.5 m, so 40 frames finish it; the 51 run up to the
// end check are more than enough.
TEST_F(GuideGraphTest, AFollowerMovesAlongTheShortestPathAndStopsAtItsEnd) {
  DGraph& graph = Scenes::Active().Add("DGraph").Add<DGraph>();
  graph.m_Nodes = {
      {"A", {0, 0, 0}, {1, 3}}, {"B", {10, 0, 0}, {0, 2}}, {"C", {10, 0, 10}, {1, 3}}, {"D", {0, 0, 10}, {2, 0}}};
  SceneObject& walker = Scenes::Active().Add("Walker");
  walker.SetPosition({40, 0, 40});
  DFollower& follower = walker.Add<DFollower>();
  follower.m_Graph = graph;
  follower.m_Start = 0;
  follower.m_End = 2;
  follower.m_Speed = 0.5f;
  RunFrames(1);
  EXPECT_EQ(follower.m_Path.nodes, (std::vector<int>{0, 1, 2}));
  EXPECT_LT(Distance(walker.Position(), Vec3(0, 0, 0)), 0.51f) << "starts on the first node";
  RunFrames(10);
  EXPECT_NEAR(walker.Position().x, 5.5f, 0.6f) << "half a metre a frame, along A to B";
  EXPECT_NEAR(walker.Position().z, 0, 1e-4f);
  RunFrames(40);
  EXPECT_LT(Distance(walker.Position(), Vec3(10, 0, 10)), 1e-4f);
  EXPECT_EQ(follower.m_Current, -1);
  RunFrames(10);
  EXPECT_LT(Distance(walker.Position(), Vec3(10, 0, 10)), 1e-4f) << "stays at the end";

  // A new path replaces the one under way; an empty one is refused.
  follower.Follow(graph.GetShortestPath(3, 1));
  // No frame has run since `Follow`, so it places the walker on the first node at once.
  EXPECT_LT(Distance(walker.Position(), Vec3(0, 0, 10)), 1e-4f);
  EXPECT_THROW(follower.Follow({}), std::invalid_argument);
}

}  // namespace
}  // namespace zt
