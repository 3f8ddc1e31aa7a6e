/*
 * Loads the big city scene for a level id such as td3 or cd2 and plays the drive in simulated
 * time, checking its win, loss, popups, guide line, pacer and stop markers. The fixture's Start
 * passes the id on through preferences, waits for the level script and its bus, then keeps
 * references that the tests steer directly by setting the car's position and velocity. Start has
 * to run first in a test that uses them, since level, car and finish are empty until then. Only
 * the last test, on the weekly events, needs no scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/levels/traffic_driving_levels.h"
#include "engine/base/date_time.h"
#include "engine/base/math.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/scene/template.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"
#include "game/data/orvane_prefs.h"
#include "game/levels/lose_screen.h"
#include "game/levels/start_point_script.h"
#include "game/levels/win_screen.h"
#include "game/missions/scheduler/target_indicator.h"
#include "game/traffic/navigation/d_follower.h"
#include "game/traffic/navigation/d_graph.h"
#include "game/traffic/navigation/traffic_driving_finish_control.h"
#include "game/traffic/traffic_rule_system.h"
#include "game/ui/widgets/ui_animations.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "platform/traffic/traffic_spawner.h"
#include "platform/tween/ui_tween.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// A traffic-driving drive from the level menu's keys, with no town cars.
class TrafficDrivingTest : public ContentTest {
 protected:
  // The same scene is loaded for every id, so the preferences alone say which level to open and
  // must be written before the load. ASSERT_TRUE returns from the function it stands in, which is
  // why this helper returns void.
  void Start(const std::string& id) {
    OrvanePrefs::SetString("currentMode", "offlineGameplay");
    OrvanePrefs::SetString("loadingLevel", id);
    // The first two characters are the header and the rest is the number: "td3" gives "td" and
    // "3", and "td12" would give "td" and "12".
    OrvanePrefs::SetString("levelHeader", id.substr(0, 2));
    OrvanePrefs::SetString("levelCount", id.substr(2));
    // The active script is static and outlives a scene, so it is cleared first; otherwise the wait
    // below could be met by the script of an earlier drive.
    StartPointScript::activeScript = {};
    frameSeconds = 0.02;
    Scenes::Load("BigCityMeshCombine");
    ASSERT_TRUE(RunUntil([] { return StartPointScript::activeScript && StartPointScript::activeScript->bus; }, 15));
    // The spawner is looked up once the level is up, and a scene without one is accepted.
    if (Ref<TrafficSpawner> spawner = FindComponent<TrafficSpawner>()) spawner->amount = 0;
    level = StartPointScript::activeScript;
    car = level->bus->Get<KVD_CarControllerV3>();
    // Counts from here on, so a test can tell one win from a repeated one.
    StartPointScript::winAction.Add(this, [this] { ++wins; });
    RunSeconds(1.5f);
    // Looked up after the level has had 1.5 seconds to set itself up. It may stay empty, so tests
    // that need a finish assert it themselves.
    finish = FindComponent<TrafficDrivingFinishControl>();
  }

  // Sets the car down 6 units behind the place and 0.6 above it, facing the same way, at 8 units a
  // second. If that speed held, 1.5 seconds would carry it 12 units, which is 6 beyond the place,
  // so it passes through rather than stopping short.
  void DriveInto(const SceneObject& place) {
    car->Object().SetPosition(place.Position() + Vec3(0, 0.6f, 0) - place.Forward() * 6.0f);
    car->Object().SetRotation(place.Rotation());
    car->Rigid->SetVelocity(place.Forward() * 8.0f);
    RunSeconds(1.5f);
  }

  Ref<StartPointScript> level;
  Ref<KVD_CarControllerV3> car;
  Ref<TrafficDrivingFinishControl> finish;
  int wins = 0;
};

TEST_F(TrafficDrivingTest, TheGuideLineLeadsToTheFinishWhichWinsTheDriveOnce) {
  Start("td3");
  ASSERT_TRUE(level->isTrafficDrivingMode);
  ASSERT_TRUE(finish) << "the stop's area hands the level its finish";
  EXPECT_FALSE(TrafficRuleSystemGameManager::Instance()->IsBonusEnabled);
  Ref<DGraph> graph = DGraph::Instance();
  ASSERT_TRUE(graph);
  // endNode is an index into the graph's nodes, so the finish's position is first turned into its
  // closest node before the two are compared.
  EXPECT_EQ(graph->endNode, graph->GetClosestNodeToPosition(finish->Object().Position()));
  EXPECT_GT(Distance(level->Object().Position(), finish->Object().Position()), 400);

  // The balance is compared as a difference, so the test does not depend on what the player starts
  // with.
  const long long cashBefore = Database::Instance().Cash();
  DriveInto(finish->Object());
  EXPECT_EQ(wins, 1);
  EXPECT_EQ(Database::Instance().Cash() - cashBefore, 3300) << "pays what the city drive of its number pays";
  EXPECT_FALSE(level->PlayerLost);
  EXPECT_TRUE(level->winScreen && level->winScreen->ActiveSelf()) << "the finish's win button opens the win screen";
  for (const Ref<SceneObject>& child : finish->Object().Children()) EXPECT_FALSE(child->ActiveSelf());
  EXPECT_LT(car->speed, 1) << "braked to a stop half a second after the finish";

  // Coming back through the finish, or the level skip reaching it, wins nothing more.
  DriveInto(finish->Object());
  // Calls the finish directly, without the car touching it, so both ways of reaching it are shown
  // to leave the win count and the cash alone.
  finish->Finish();
  EXPECT_EQ(wins, 1);
  EXPECT_EQ(Database::Instance().Cash() - cashBefore, 3300);

  // The win sequence brings the level's gain into place.
  Ref<WinScreenController> steps = level->winScreen->Get<WinScreenController>();
  ASSERT_TRUE(steps && steps->LevelGain && steps->LevelGain->Get<FadeInOut>());
  RunSeconds(5);
  EXPECT_TRUE(steps->LevelGain->Get<UiTween>()->IsOpen());
  EXPECT_NEAR(steps->LevelGain->LocalScale().x, 1, 1e-3f);
}

TEST_F(TrafficDrivingTest, RunningOutOfTimeShowsTheLoseScreenWithItsReason) {
  Start("td3");
  ASSERT_TRUE(level->loseScreenExp) << "the drive's lose screen is the scene's";
  EXPECT_FALSE(level->loseScreenExp->ActiveSelf());
  // Two seconds beyond the level's own time limit, with the car left undriven, so that the loss
  // can only come from the clock.
  RunSeconds(level->time + 2);
  EXPECT_TRUE(level->PlayerLost);
  EXPECT_TRUE(level->loseScreenExp->ActiveSelf());
  Ref<LoseScreen> screen = level->loseScreenExp->Get<LoseScreen>();
  ASSERT_TRUE(screen && screen->LoseReasonText);
  EXPECT_EQ(screen->LoseReasonText->text, "Time's up!");
}

TEST_F(TrafficDrivingTest, RulePopupsStayOverTheOwnCarAndUnderTheLoseScreen) {
  Start("td3");
  Ref<TrafficRulesView> view = TrafficRulesView::Instance();
  ASSERT_TRUE(view && view->popup.size() == 3);
  // Three popups for three slots: the loops below assert that each slot is showing.
  for (int k = 0; k < 3; ++k) view->RulePopup(RuleType::SpeedLimitRule, "Speed Limit Rule Failed", 10, "-");
  RunSeconds(0.8f);
  const Ref<SceneObject> canvas = view->popup[0]->Parent();
  const Rect screen = canvas->Get<RectTransform>()->ScreenRect();
  // The top of the own car as the chase view shows it: above it lies the road ahead.
  const Ref<Camera> camera = Camera::Main();
  ASSERT_TRUE(camera);
  // Starts below any real screen height, so the first projected corner replaces it. Screen y grows
  // upwards here, hence the largest value is the top of the car.
  float roof = -1e9f;
  for (const Ref<MeshRenderer>& body : car->Object().GetAllInChildren<MeshRenderer>()) {
    if (body->Object().Name() != "Exterior") continue;  // the body, not its map icon high above
    const Bounds& box = body->WorldBounds();
    // The four corners of the box's top face are enough: the highest point of a flat face in the
    // view lies at one of its corners.
    for (const float x : {box.min.x, box.max.x}) {
      for (const float z : {box.min.z, box.max.z}) roof = std::max(roof, camera->WorldToScreen({x, box.max.y, z}).y);
    }
  }
  // Were the roof at or above the top of the canvas, the check that popups stay below it would
  // hold for any popup on the screen and prove nothing.
  ASSERT_LT(roof, screen.Max().y);
  for (const Ref<SceneObject>& slot : view->popup) {
    ASSERT_TRUE(slot->ActiveSelf());
    const Rect shown = slot->Get<RectTransform>()->ScreenRect();
    EXPECT_LE(shown.Max().y, roof) << slot->Name() << " reaches into the road ahead";
    // The lowest fifth of the canvas is kept free: on one 720 high starting at 0, a popup's lower
    // edge must be at 144 or more.
    EXPECT_GE(shown.Min().y, screen.Min().y + screen.height * 0.2f) << slot->Name() << " covers the dashboard";
    EXPECT_LT(slot->SiblingIndex(), level->loseScreenExp->SiblingIndex()) << "drawn over the lose screen";
  }
  // Sibling indices can only be compared under one parent, so this backs the drawing order checked
  // in the loop.
  EXPECT_EQ(level->loseScreenExp->Parent(), canvas);
}

// The popups stood across the own car's rear plate in the chase view ("SEAT BELT! -10" over the player's plate in the
// traffic race): all three stand clear of it, and of one another.
TEST_F(TrafficDrivingTest, RulePopupsStandClearOfTheOwnCarsPlate) {
  Start("td3");
  Ref<TrafficRulesView> view = TrafficRulesView::Instance();
  ASSERT_TRUE(view && view->popup.size() == 3);
  Ref<SceneObject> plate = car->Object().FindDescendant("Plate");
  const Ref<Camera> camera = Camera::Main();
  ASSERT_TRUE(plate && camera);
  for (int k = 0; k < 3; ++k) view->RulePopup(RuleType::SeatBeltRule, "Seat Belt Rule Failed", 10, "-");
  RunSeconds(0.8f);
  // The bounds start inside out, low at the huge value and high at the negative one, so the first
  // corner sets both.
  Vec2 low{1e9f}, high{-1e9f};
  // Corners in the plate's own space, 0.54 wide and 0.13 high about its centre; TransformPoint
  // carries them into the world with the car's pose.
  for (const Vec3 corner : {Vec3{-0.27f, -0.065f, 0}, Vec3{0.27f, -0.065f, 0}, Vec3{-0.27f, 0.065f, 0},
                            Vec3{0.27f, 0.065f, 0}}) {
    const Vec3 seen = camera->WorldToScreen(plate->TransformPoint(corner));
    // A point behind the camera still projects to some screen position, so its depth is checked
    // before its x and y are used.
    ASSERT_GT(seen.z, 0) << "the plate is in front of the lens";
    low = glm::min(low, Vec2(seen));
    high = glm::max(high, Vec2(seen));
  }
  const Rect shown = Rect::FromCorners(low, high);
  std::vector<Rect> slots;
  for (const Ref<SceneObject>& slot : view->popup) {
    ASSERT_TRUE(slot->ActiveSelf());
    slots.push_back(slot->Get<RectTransform>()->ScreenRect());
    EXPECT_TRUE(Apart(slots.back(), shown)) << slot->Name() << " over the plate " << shown.y << ".." << shown.Max().y
                                            << " at " << slots.back().y << ".." << slots.back().Max().y;
  }
  EXPECT_TRUE(Apart(slots[0], slots[1]) && Apart(slots[1], slots[2]));
}

// The screen plays its rewards strip a second after it opens; a paid continue puts the strip back for the next loss.
TEST_F(TrafficDrivingTest, TheLoseScreenPlaysItsRewardsAfterASecondAndAContinueResetsThem) {
  Start("td3");
  Ref<LoseScreenWithEXP> panels = level->loseScreenExp->Get<LoseScreenWithEXP>();
  Ref<LevelResumer> resumer = level->loseScreenExp->Get<LevelResumer>();
  ASSERT_TRUE(panels && panels->YouWinRewards && panels->TotalRewardCash && resumer);
  EXPECT_EQ(resumer->resetTwins, panels);
  Ref<UiTween> cash = panels->TotalRewardCash->Get<UiTween>();
  ASSERT_TRUE(cash);
  // Looks at 0.5 and at 1.5 seconds after the call, one on either side of the one-second delay. It
  // must therefore be called right as the screen opens.
  auto playsInASecond = [&] {
    RunSeconds(0.5f);
    EXPECT_FALSE(panels->YouWinRewards->ActiveSelf()) << "not before the second is up";
    RunSeconds(1.0f);
    EXPECT_TRUE(panels->YouWinRewards->ActiveSelf());
    EXPECT_TRUE(cash->IsOpen());
  };
  // Stops on the frame of the loss instead of running a fixed time, so the delay is measured from
  // the opening. A timeout shows up in the assertion that follows.
  RunUntil([&] { return level->PlayerLost; }, level->time + 5);
  ASSERT_TRUE(level->loseScreenExp->ActiveSelf());
  playsInASecond();

  // Exactly the price of one continue, so a balance of 0 afterwards shows that it was charged in
  // full.
  Database::Instance().SetGold(resumer->Pearl);
  resumer->Click();
  EXPECT_FALSE(level->loseScreenExp->ActiveSelf());
  EXPECT_FALSE(level->PlayerLost) << "the drive goes on";
  EXPECT_FALSE(panels->YouWinRewards->ActiveSelf());
  EXPECT_FALSE(cash->IsOpen());
  EXPECT_EQ(Database::Instance().Gold(), 0);

  // Opened again, as the next loss does.
  level->loseScreenExp->SetActive(true);
  playsInASecond();
}

// The line is the shortest way from wherever the car is: off the route, it starts again from the car's new place.
TEST_F(TrafficDrivingTest, TheGuideLineTakesANewWayAfterAWrongTurn) {
  Start("td3");
  Ref<DGraph> graph = DGraph::Instance();
  ASSERT_TRUE(graph && graph->lineRenderer && finish);
  RunFrames(10);
  // Kept as a copy, because the renderer's points are replaced when the line is drawn anew.
  const std::vector<Vec3> before = graph->lineRenderer->Points();
  ASSERT_GT(before.size(), 2u);
  // A node well off the first route, as a wrong turn would reach.
  int off = -1;
  // Ends at the first node that fits: at least 30 units from every point of the drawn line, yet
  // less than 250 from the car. If none does, off stays -1 and the assertion below stops the test.
  for (int i = 0; i < static_cast<int>(graph->m_Nodes.size()) && off < 0; ++i) {
    const Vec3 at = graph->m_Nodes[i].position;
    bool onRoute = false;
    for (const Vec3& point : before) onRoute = onRoute || Distance(point, at) < 30;
    if (!onRoute && Distance(at, car->Object().Position()) < 250) off = i;
  }
  ASSERT_GE(off, 0);
  car->Object().SetPosition(graph->m_Nodes[off].position + Vec3(0, 0.6f, 0));
  // Without this the car could roll away from the node, and the new line would no longer start
  // within 1 unit of it.
  car->Rigid->SetVelocity({});
  RunFrames(10);
  const std::vector<Vec3> after = graph->lineRenderer->Points();
  ASSERT_GT(after.size(), 1u);
  EXPECT_LT(Distance(after.front(), graph->m_Nodes[off].position), 1) << "the new line starts at the car";
  EXPECT_EQ(graph->GetClosestNodeToPosition(after.back()), graph->endNode) << "and still ends at the finish";
  EXPECT_NE(after, before);
}

TEST_F(TrafficDrivingTest, AnOrbRunsTheRouteToTheFinishAheadOfTheCar) {
  Start("td3");
  Ref<DFollower> pacer = FindComponent<DFollower>();
  ASSERT_TRUE(pacer && finish);
  Ref<DGraph> graph = DGraph::Instance();
  EXPECT_EQ(pacer->m_Path.nodes.back(), graph->GetClosestNodeToPosition(finish->Object().Position()));
  EXPECT_GT(pacer->m_Path.nodes.size(), 3u);
  // Straight-line distance from the first node of the path, taken after the 1.5 seconds that Start
  // lets pass: over 5 shows that the orb has moved, under 60 that it has not run far off.
  const float along = Distance(pacer->Object().Position(), graph->m_Nodes.at(pacer->m_Path.nodes.front()).position);
  EXPECT_GT(along, 5) << "under way";
  EXPECT_LT(along, 60);
}

TEST_F(TrafficDrivingTest, TheNextStopsMapSpotLeadsTheGuideLine) {
  Start("cd2");
  Ref<DGraph> graph = DGraph::Instance();
  ASSERT_TRUE(graph);
  Ref<SceneObject> current;
  for (const Ref<SceneObject>& stop : level->busStops) {
    if (stop->ActiveInHierarchy()) current = stop;
  }
  ASSERT_TRUE(current) << "the first stop is on";
  Ref<SceneObject> spot = current->Find("NavigationMarker");
  ASSERT_TRUE(spot && spot->ActiveInHierarchy());
  const int wanted = graph->GetClosestNodeToPosition(spot->Position());
  EXPECT_EQ(graph->endNode, wanted);
  // Points the line elsewhere first; the assertion after it makes sure the node really differs, so
  // that only switching the spot off and on can bring the wanted one back.
  graph->SetNewEndNode(level->Object().Position() + Vec3(200, 0, 200));
  ASSERT_NE(graph->endNode, wanted);
  spot->SetActive(false);
  spot->SetActive(true);
  EXPECT_EQ(graph->endNode, wanted);
}

/// Near the open stop its marker stands the higher the farther the car is, and an arrow at the screen's edge points
/// to the stop while the car faces away from it; driving off frees the arrow.
TEST_F(TrafficDrivingTest, NearTheOpenStopItsMarkerRisesAndAnArrowPointsToItWhileItIsOutOfSight) {
  Start("cd2");
  Ref<SceneObject> current;
  for (const Ref<SceneObject>& stop : level->busStops) {
    if (stop->ActiveInHierarchy()) current = stop;
  }
  ASSERT_TRUE(current);
  const Ref<SceneObject> marker = current->FindDescendant("BusStopMarker");
  const Ref<TargetIndicatorManager> arrows = TargetIndicatorManager::Instance();
  ASSERT_TRUE(marker && arrows && !arrows->indicators.empty());
  // Reads the target anew at each call, since it changes as the car is moved between the checks.
  const auto followed = [&] { return arrows->indicators.front().Target; };

  // From far off to 60 m up the road from the stop, facing away from it.
  const Vec3 away = current->Forward();
  // Places the car on a straight line out from the stop, facing away and at rest, then lets half a
  // second pass for the zone, camera and arrow to react.
  const auto setDown = [&](float metres) {
    car->Object().SetPosition(current->Position() + away * metres + Vec3(0, 0.6f, 0));
    car->Object().SetRotation(LookRotation(away));
    car->Rigid->Halt();
    RunSeconds(0.5f);
  };
  setDown(300);
  EXPECT_FALSE(followed());
  setDown(85);  // Just outside the zone: the camera, which follows the car, comes along.
  EXPECT_FALSE(followed());
  setDown(60);
  ASSERT_TRUE(followed());
  EXPECT_EQ(followed()->Name(), "NavigationZone");
  const TargetIndicator& arrow = *arrows->indicators.front().indicator;
  EXPECT_TRUE(arrow.rectTransform->Object().ActiveSelf()) << "the stop is behind the camera";
  // stoi reads the leading digits and ignores what follows them, so a unit after the number does
  // no harm; a text that does not begin with a number would throw.
  const int metres = std::stoi(arrow.distanceText->text);
  // The car stands 60 from the stop, and the range leaves room for the distance being measured
  // from or to a slightly different point.
  EXPECT_GT(metres, 50);
  EXPECT_LT(metres, 80);
  EXPECT_GT(marker->Parent()->Position().y - current->Position().y, 3) << "risen over the traffic";

  setDown(300);
  EXPECT_FALSE(followed()) << "out of the zone";
}

TEST_F(TrafficDrivingTest, EachWeeksEventHasItsOwnDrive) {
  const long long week = TimeSpan::FromDays(7).ticks;
  const long long end = DateTime::FromDate(2027, 1, 3, 23).ticks;
  EXPECT_NE(TrafficDrivingLevelOfEvent(end), TrafficDrivingLevelOfEvent(end + week));
  // The choice repeats after ten weeks, so the loop over k from 0 to 9 covers one full round and
  // checks that each id has a level prefab.
  EXPECT_EQ(TrafficDrivingLevelOfEvent(end), TrafficDrivingLevelOfEvent(end + 10 * week));
  for (int k = 0; k < 10; ++k) {
    const std::string id = TrafficDrivingLevelOfEvent(end + k * week);
    EXPECT_TRUE(Resources::Exists<Template>("Prefabs/LevelPrefabs/" + id)) << id;
  }
}

}  // namespace
}  // namespace zt
