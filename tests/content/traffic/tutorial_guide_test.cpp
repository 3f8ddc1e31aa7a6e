#include <gtest/gtest.h>

#include <optional>

#include "engine/base/math.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/render/camera.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/scene/template.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"
#include "game/data/orvane_prefs.h"
#include "game/traffic/navigation/d_graph.h"
#include "game/traffic/tutorial/tutorial_audio_manager.h"
#include "game/traffic/tutorial/tutorial_drawing.h"
#include "game/traffic/tutorial/tutorial_manager.h"
#include "game/traffic/tutorial/tutorial_prompts.h"
#include "game/vehicle/kvd_camera.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "platform/device/device.h"
#include "platform/traffic/traffic_car.h"
#include "platform/traffic/traffic_spawner.h"
#include "platform/traffic/traffic_system.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// The driving lesson over the big city, without town cars, waiting at its first step.
class TutorialGuide : public ContentTest {
 protected:
  void SetUp() override {
    tutorial = StartTutorial();
    ASSERT_TRUE(tutorial);
  }

  void AwaitNarration() { ASSERT_TRUE(ContentTest::AwaitNarration(*tutorial)); }

  Ref<TutorialManager> tutorial;
};

/// Left open through the narration, the belt is asked for on the driving screen, where its switch can be tapped; the
/// prompt goes with its step, and the belted car starts its engine for the drive.
TEST_F(TutorialGuide, AnOpenBeltIsAskedForOnceTheDrivingScreenIsBack) {
  Ref<TutorialControl> prompt = FindComponent<TutorialControl>(Inactive::Include);
  ASSERT_TRUE(prompt);
  ASSERT_TRUE(tutorial->tutorialCanvas->ActiveSelf());
  EXPECT_FALSE(prompt->Object().ActiveInHierarchy()) << "no prompt while the narration hides the driving buttons";
  AwaitNarration();
  RunFrames(2);
  EXPECT_TRUE(prompt->Object().ActiveInHierarchy());
  EXPECT_TRUE(prompt->EmniyetOku->ActiveSelf());
  EXPECT_TRUE(tutorial->isSeatBelt);
  EXPECT_EQ(tutorial->tutorialLevel, 0);

  tutorial->carControl->isSeatBeltUsed = true;
  ASSERT_TRUE(RunUntil([&] { return tutorial->tutorialLevel == 1; }, 5));
  EXPECT_TRUE(tutorial->carControl->engineRunning);
  RunSeconds(1.5f);
  EXPECT_FALSE(prompt->Object().ActiveInHierarchy()) << "the prompt belongs to the belt step";
}

/// B pressed while the instructor speaks fastens the belt: the step passes as the narration ends, with no prompt.
TEST_F(TutorialGuide, ABeltFastenedDuringTheNarrationPassesTheStepAsItEnds) {
  RunSeconds(1);
  ASSERT_TRUE(tutorial->tutorialCanvas->ActiveSelf());
  Input::FeedKey(Key::B, true);
  RunFrames(2);
  Input::FeedKey(Key::B, false);
  RunFrames(2);
  EXPECT_TRUE(tutorial->carControl->isSeatBeltUsed);
  EXPECT_EQ(tutorial->tutorialLevel, 0) << "the step waits for its narration";
  AwaitNarration();
  ASSERT_TRUE(RunUntil([&] { return tutorial->tutorialLevel == 1; }, 2));
  EXPECT_FALSE(tutorial->isSeatBelt) << "the driving screen never asked for the belt";
}

TEST_F(TutorialGuide, ANarrationTypesItsWholeTextBeforeItClosesEvenAtFewFramesASecond) {
  Ref<TutorialAudioManager> narrator = FindComponent<TutorialAudioManager>();
  ASSERT_TRUE(narrator && narrator->ruleText);
  frameSeconds = 0.2;
  std::string longest;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (narrator->ruleText->text.size() > longest.size()) longest = narrator->ruleText->text;
        return !tutorial->tutorialCanvas->ActiveSelf();
      },
      60));
  EXPECT_EQ(longest, "Before you drive off, fasten your seat belt: press B or tap the belt button below.");
}

TEST_F(TutorialGuide, AFingerDrawsFadingStrokesOverTheStreetWhileTheNarrationPlays) {
  ASSERT_TRUE(tutorial->tutorialCanvas->ActiveSelf()) << "the first narration plays";
  RunFrames(2);
  Ref<TutorialDrawLine> board = FindComponent<TutorialDrawLine>();
  ASSERT_TRUE(board) << "a board stands before the camera";
  Ref<Camera> camera = Camera::Main();
  ASSERT_TRUE(camera);
  // The chase camera holds still, so that the screen can be compared with the world.
  for (const Ref<KVD_Camera>& rig : FindComponents<KVD_Camera>()) rig->SetEnabled(false);

  // A stroke from the left to the right of the screen's middle.
  const Vec2 from{500, 400}, to{800, 400};
  Input::FeedFingerDown(0, from);
  RunFrames(1);
  ASSERT_TRUE(board->theTrail);
  Ref<TrailRenderer> trail = board->theTrail->Get<TrailRenderer>();
  ASSERT_TRUE(trail);
  for (int k = 1; k <= 10; ++k) {
    Input::FeedFingerMove(0, Lerp(from, to, k / 10.0f));
    RunFrames(1);
  }
  Input::FeedFingerUp(0, to);
  RunFrames(1);
  ASSERT_GE(trail->Points().size(), 8u);
  for (auto [point, screen] : {std::pair{trail->Points().front(), from}, std::pair{trail->Points().back(), to}}) {
    const Vec3 seen = camera->WorldToScreen(point);
    EXPECT_NEAR(seen.x, screen.x, 2) << "the stroke lies under the finger, from its first point";
    EXPECT_NEAR(seen.y, screen.y, 2);
    EXPECT_NEAR(seen.z, 1, 0.01f);
  }
  Ref<TutorialDrawCamera> tip = FindComponent<TutorialDrawCamera>();
  ASSERT_TRUE(tip);
  EXPECT_NEAR(camera->WorldToScreen(tip->Object().Position()).x, to.x, 2) << "the fingertip follows";

  RunSeconds(5);
  EXPECT_LE(trail->Points().size(), 1u) << "chalk fades";
  // A second touch makes a second stroke; the board goes with the narration, and its strokes with it.
  Input::FeedFingerDown(0, from);
  RunFrames(1);
  Input::FeedFingerUp(0, from);
  RunFrames(1);
  Ref<SceneObject> strokes = board->trailParent;
  ASSERT_TRUE(strokes);
  EXPECT_EQ(strokes->ChildCount(), 2);
  AwaitNarration();
  RunFrames(2);
  EXPECT_FALSE(board) << "gone with the narration";
  EXPECT_FALSE(FindComponent<TutorialDrawLine>());
  EXPECT_EQ(strokes->ChildCount(), 0);
}

/// The lesson opened on a computer or on a touch screen, in a language.
struct PointerCase {
  bool touch;
  int language;
  const char* hint;
};

class TutorialHint : public ContentTest, public testing::WithParamInterface<PointerCase> {
 protected:
  ~TutorialHint() override { Device::ForceTouchScreen({}); }
};

// The hint over the speech box names what the player draws with, in his language: the mouse on a computer, a finger
// on a touch screen.
TEST_P(TutorialHint, TheDrawingHintNamesWhatThePlayerPointsWith) {
  Device::ForceTouchScreen(GetParam().touch);
  Database::Instance().SetLang(GetParam().language);
  ASSERT_TRUE(StartTutorial());
  Ref<SceneObject> hint = FindObject("/TutorialCanvas/Label");
  ASSERT_TRUE(hint);
  EXPECT_EQ(hint->Require<Text>().text, GetParam().hint);
}

INSTANTIATE_TEST_SUITE_P(Pointers, TutorialHint,
                         testing::Values(PointerCase{false, 0, "Draw on the street with the mouse while you listen."},
                                         PointerCase{true, 0, "Draw on the street with your finger while you listen."},
                                         PointerCase{false, 3, "Zeichne beim Zuhören mit der Maus auf die Straße."}));

TEST_F(TutorialGuide, ACarQueuingBehindTheWaitingCarStopsBeyondTheChaseCamera) {
  AwaitNarration();
  Ref<TrafficSystem> traffic = TrafficSystem::Instance();
  Ref<TrafficSpawner> spawner = FindComponent<TrafficSpawner>();
  ASSERT_TRUE(traffic && spawner && !spawner->cars.empty());
  SceneObject& car = *tutorial->carObj;
  std::optional<LanePosition> lane = traffic->NearestLane(car.Position(), 3);
  ASSERT_TRUE(lane);
  TrafficCar& queuing = *spawner->cars.front()->Instantiate({}).Get<TrafficCar>();
  queuing.system = traffic;
  queuing.Place(lane->lane, lane->distance - 45, 8);
  RunSeconds(15);
  Ref<Camera> camera = Camera::Main();
  ASSERT_TRUE(camera);
  const Vec3 back = -car.Forward();
  const float cameraBehind = Dot(camera->Object().Position() - car.Position(), back);
  const float queueBehind = Dot(queuing.Object().Position() - car.Position(), back) - queuing.settings.length / 2;
  EXPECT_GT(cameraBehind, 3.0f) << "the chase view";
  EXPECT_GT(queueBehind, cameraBehind + 1) << "the queuing car's front stands clear behind the camera";
  EXPECT_LT(queueBehind, cameraBehind + 8) << "and it did queue";
}

TEST_F(TutorialGuide, TheGuideLineLeadsToEachStepsGoalOnceItsNarrationEnds) {
  Ref<DGraph> graph = DGraph::Instance();
  ASSERT_TRUE(graph);
  AwaitNarration();
  tutorial->carControl->isSeatBeltUsed = true;
  ASSERT_TRUE(RunUntil([&] { return tutorial->tutorialLevel == 1; }, 5));
  ASSERT_TRUE(RunUntil([&] { return tutorial->tutorialCanvas->ActiveSelf(); }, 5));
  EXPECT_FALSE(graph->Object().ActiveSelf()) << "hidden while the narration speaks";
  AwaitNarration();
  EXPECT_TRUE(graph->Object().ActiveSelf());
  EXPECT_EQ(graph->endNode, graph->GetClosestNodeToPosition(tutorial->tutorialEndPoint[1]->Position()));
  RunFrames(6);
  const std::vector<Vec3>& line = graph->lineRenderer->Points();
  ASSERT_GE(line.size(), 2u);
  EXPECT_LT(Distance(line.front(), tutorial->carObj->Position()), 1.0f) << "the line starts at the car";
  const Vec3 goal = tutorial->tutorialEndPoint[1]->Position();
  EXPECT_GT(Dot(line[1] - line[0], goal - line[0]), 0) << "it leads off towards the goal";
  EXPECT_LT(Distance(Vec2(line.back().x, line.back().z), Vec2(goal.x, goal.z)), 0.1f) << "and ends at it";

  // Past the goal's nearest road node the line still leads on to the goal, with no hook back to that node.
  const Vec3 past = Lerp(line.front(), goal, 0.9f);
  tutorial->carObj->SetPosition({past.x, tutorial->carObj->Position().y, past.z});
  graph->UpdateLine();
  ASSERT_GE(graph->lineRenderer->Points().size(), 2u);
  EXPECT_GT(Dot(graph->lineRenderer->Points()[1] - graph->lineRenderer->Points()[0], goal - past), 0);
}

}  // namespace
}  // namespace zt
