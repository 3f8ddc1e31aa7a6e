#include <gmock/gmock.h>

#include <cstdlib>
#include <set>

#include "content/online/ranked_courses.h"
#include "content/online/ranked_tracks.h"
#include "engine/base/clock.h"
#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"
#include "engine/resources/resources.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "game/data/database.h"
#include "game/data/orvane_prefs.h"
#include "game/online/ranked/online_ranked_race_ai_car.h"
#include "game/online/ranked/online_ranked_race_bot_mode_controller.h"
#include "game/social/rank_leauge_infos.h"
#include "game/vehicle/kvd_ai_car_controller.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "platform/navigation/navigation.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

constexpr float kRaceSeconds = 300;

/// One ranked map loaded as a race would load it, with its race objects beside it.
class RankedTrackTest : public ContentTest, public testing::WithParamInterface<std::string> {
 protected:
  void Open() {
    OrvanePrefs::SetString("currentMode", "offlineGameplay");
    Scenes::Load(GetParam());
    RunFrames(2);
    ASSERT_EQ(Scenes::Active().Name(), GetParam());
    tracks = AddRankedTrackObjects(Scenes::Active().Add("Tracks"));
    for (const RankedTrackObjects& track : tracks) {
      if (track.map == GetParam()) info = track.info;
    }
    ASSERT_TRUE(info.mapParentObject);
    info.mapParentObject->SetActive(true);
    RunFrames(2);
  }

  const RankedCourse& Course() const { return RankedCourseOf(GetParam()); }

  std::vector<RankedTrackObjects> tracks;
  OnlineRankedRaceMapInfo info;
};

TEST_P(RankedTrackTest, HoldsTheRaceObjectsThatTheRaceLooksFor) {
  Open();
  EXPECT_EQ(tracks.size(), RankedMapNames().size());
  for (const RankedTrackObjects& track : tracks) {
    EXPECT_TRUE(track.info.firstSpawnObject && track.info.secondSpawnObject && track.info.checkpointObject &&
                track.info.route)
        << track.map;
    if (track.map != GetParam()) {
      EXPECT_FALSE(track.info.mapParentObject->ActiveSelf()) << track.map;
    }
  }
  EXPECT_FALSE(info.endObject->ActiveSelf());
  EXPECT_FALSE(info.botEndObject->ActiveSelf());
  EXPECT_TRUE(info.endObject->HasTag("OnlineRankedRacingEndObject"));
  EXPECT_TRUE(info.botEndObject->HasTag("OnlineRankedRacingBotEndObject"));
  std::set<std::string> names;
  for (const Ref<SceneObject>& checkpoint : info.checkpointObject->Children()) {
    EXPECT_TRUE(checkpoint->HasTag("OnlineRankedRacingCheckpoint"));
    names.insert(checkpoint->Name());
  }
  EXPECT_GE(names.size(), 2u);
  EXPECT_GT(Distance(info.firstSpawnObject->Position(), info.secondSpawnObject->Position()), 5);
}

TEST_P(RankedTrackTest, ItsRouteRunsRoundTheCourseInShortStepsFacingTheWayAhead) {
  Open();
  const std::vector<Ref<SceneObject>>& points = info.route->waypoints;
  ASSERT_GT(points.size(), 10u);
  for (size_t i = 0; i < points.size(); ++i) {
    const Vec3 here = points[i]->Position(), next = points[(i + 1) % points.size()]->Position();
    EXPECT_LT(Distance(here, next), 100) << "waypoint " << i;
    EXPECT_GT(Dot(points[i]->Forward(), Normalized(next - here)), 0.8f) << "waypoint " << i;
    EXPECT_LT(Course().DistanceFrom(here), 0.5f) << "waypoint " << i;
  }
  // The road graph that the drivers steer by leads round the same way.
  Ref<NavigationGraph> graph = NavigationGraph::Instance();
  ASSERT_TRUE(graph);
  const std::vector<int> way = graph->graph.ShortestPath(graph->graph.Nearest(points[0]->Position()),
                                                         graph->graph.Nearest(points[3]->Position()));
  EXPECT_GT(way.size(), 1u);
  EXPECT_LT(way.size(), 12u);
}

/// Along the whole course, and across its road: the safe ground under both side probes, and surfaces that tell
/// which way the course runs.
TEST_P(RankedTrackTest, TellsSafeGroundAndTheWayRoundAnywhereOnTheRoad) {
  Open();
  const RankedCourse& course = Course();
  const LayerMask safe = MaskOf(layer::Named("Binalar"));
  const LayerMask road = MaskOf(layer::kRoad), direction = MaskOf(layer::kRoadDirection);
  int told = 0, places = 0;
  for (float at = 0; at < course.Length(); at += 7) {
    for (float across : {-0.45f, 0.0f, 0.45f}) {
      const Pose pose = course.At(at);
      const Vec3 car = pose.position + course.Right(at) * (across * course.roadWidth) + Vec3(0, 0.5f, 0);
      for (float x : {-5.0f, 5.0f}) {
        EXPECT_TRUE(Physics::Raycast(car + Vec3(x, 0, 0), kDown, 5, safe)) << "no safe ground at " << at << " m";
      }
      EXPECT_THAT(Physics::OverlapSphere(car, 2, MaskOf(layer::kWater)), testing::IsEmpty())
          << "water on the road at " << at << " m";
      // Two points 2 m behind and ahead of the car, probed from 100 m up.
      const Vec3 ahead = course.Ahead(at) * 2.0f;
      auto probe = [&](Vec3 point) -> std::optional<RaycastHit> {
        const Vec3 from = point + Vec3(0, 100, 0);
        if (!Physics::Raycast(from, kDown, kInfinity, road)) return std::nullopt;
        return Physics::Raycast(from, kDown, kInfinity, direction);
      };
      const auto back = probe(car - ahead), front = probe(car + ahead);
      ++places;
      if (!back || !front || back->collider != front->collider) continue;
      ++told;
      EXPECT_GT(back->distance, front->distance) << "the surface falls along the course at " << at << " m";
      EXPECT_LT(back->distance - front->distance, 0.08f) << "too steep to tell a turned car at " << at << " m";
    }
  }
  EXPECT_GT(told, places * 3 / 4);
}

TEST_P(RankedTrackTest, LeavesTheOriginClearForCarsThatFirstAppearThere) {
  Open();
  EXPECT_GT(Course().DistanceFrom({0, 0, 0}), 15);
  EXPECT_THAT(Physics::OverlapBox({0, 1.6f, 0}, {6, 1.4f, 6}, {}, QueryFilter::Solids(kAllLayers)), testing::IsEmpty());
  // A car let fall there lands on the ground.
  EXPECT_TRUE(Physics::Raycast({0, 2, 0}, kDown, 3, QueryFilter::Solids(kAllLayers)));
}

/// Notes the gates that its car drives through, and opens the bot's finish after two different checkpoints, as the
/// race does.
class GateWatch : public Component {
 public:
  OnlineRankedRaceMapInfo info;
  std::set<std::string> checkpoints;
  bool finished = false;

 private:
  void OnTriggerEnter(Collider& other) override {
    if (other.HasTag("OnlineRankedRacingCheckpoint")) {
      checkpoints.insert(other.Object().Name());
      if (checkpoints.size() > 1) info.botEndObject->SetActive(true);
    }
    if (other.HasTag("OnlineRankedRacingBotEndObject")) finished = true;
  }
};

/// The bot's own driver takes each car of the first three leagues round from the grid to the finish, at a smooth
/// frame rate, at the ten frames a second of a busy machine, and at the longest frame that the clock counts, where
/// each frame runs many physics steps. Before, a heavy car met the outer barrier of a bend that it took too fast, and
/// stood pressed against it to the time-out.
TEST_P(RankedTrackTest, TheBotDriverFinishesTheRaceWithinItsTime) {
  Open();
  for (const Leauge league : {Leauge::Bronze, Leauge::Silver, Leauge::Gold}) {
    for (const std::string& name : OnlineRankedRaceBotModeController::BotCars().at(league)) {
      for (const double frame : {1.0 / 60, 0.1, double{Clock::kLongestFrame}}) {
        const std::string bot = OnlineRankedRaceBotModeController::BotCarFolders().at(league) + name;
        SCOPED_TRACE(fmt::format("{} at {:.0f} frames a second", bot, 1 / frame));
        frameSeconds = frame;
        info.botEndObject->SetActive(false);
        Asset<Template> recipe = Resources::Load<Template>(bot);
        ASSERT_TRUE(recipe);
        SceneObject& car =
            recipe->Instantiate(info.secondSpawnObject->Position(), info.secondSpawnObject->Rotation());
        Ref<KVD_CarControllerV3> controller = car.Get<KVD_CarControllerV3>();
        Ref<OnlineRankedRaceAICar> driver = car.Get<OnlineRankedRaceAICar>();
        ASSERT_TRUE(controller && driver);
        GateWatch& watch = car.Add<GateWatch>();
        watch.info = info;
        driver->waypointsContainer = info.route;
        controller->SetEnabled(true);
        EXPECT_TRUE(RunUntil([&] { return watch.finished; }, kRaceSeconds))
            << "passed " << watch.checkpoints.size() << " checkpoints, at waypoint " << driver->currentWaypoint
            << " of " << info.route->waypoints.size() << ", standing at " << car.Position().x << ", "
            << car.Position().z;
        EXPECT_EQ(watch.checkpoints.size(), 2u);
        car.Destroy();
        RunFrames(1);
      }
    }
  }
}

/// For looking at: run with --gtest_also_run_disabled_tests; the pictures go to ZENTARO_SHOTS or /tmp.
TEST_P(RankedTrackTest, DISABLED_Pictures) {
  Window window{{.title = "shots", .width = 1280, .height = 720, .offscreen = true}};
  Open();
  SceneObject& eye = Scenes::Active().Add("Eye");
  eye.SetTag("MainCamera");
  Camera& camera = eye.Add<Camera>();
  camera.fieldOfView = 55;
  camera.farClip = 900;
  camera.cullingMask = kAllLayers & ~MaskOf(layer::kMiniMap, layer::kMainMap);
  const RankedCourse& course = Course();
  const char* folder = std::getenv("ZENTARO_SHOTS");
  std::string name = GetParam();
  std::erase(name, ' ');
  const auto shoot = [&](float at, float back, float height, float side, const char* what) {
    const Pose pose = course.At(at);
    const Vec3 from = pose.position - course.Ahead(at) * back + course.Right(at) * side + Vec3(0, height, 0);
    eye.SetPosition(from);
    eye.SetRotation(LookRotation(pose.position + course.Ahead(at) * 25.0f - from));
    RunFrames(2);
    window.Capture().SavePng(std::string(folder ? folder : "/tmp") + "/" + name + "_" + what + ".png");
  };
  shoot(-12, 9, 2.6f, 0, "grid");
  shoot(course.Length() * 0.3f, 8, 2.4f, 1, "road");
  shoot(course.Length() * 0.6f, 8, 2.4f, -1, "bend");
  shoot(course.Length() * 0.5f, 120, 90, 60, "above");
}

std::string MapName(const testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  std::erase(name, ' ');
  std::erase(name, '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Maps, RankedTrackTest, testing::ValuesIn(RankedMapNames()), MapName);

}  // namespace
}  // namespace zt
