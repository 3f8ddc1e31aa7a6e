/*
 * Builds the two cities and checks their roads, traffic, services, spawn points, map layers and
 * seasonal pieces, then drives cars and dense traffic through them. The layout tests work on the
 * road networks alone, while the others load a whole scene through the fixture, which also times
 * it. Preferences, the current car and the simulated date are set before a load, so that the city
 * is built with them. The player's car comes as a second scene laid over the city. The last test
 * writes pictures and drawing costs, and is skipped unless an environment variable names a folder
 * for them.
 */
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <tuple>
#include "engine/audio/audio_source.h"
#include "engine/base/math.h"
#include "engine/engine.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "game/data/orvane_prefs.h"

#include "content/cars/player_car.h"
#include "content/cities/road_network.h"
#include "engine/base/clock.h"
#include "engine/base/date_time.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/occlusion.h"
#include "engine/render/quality.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/search.h"
#include "game/data/database.h"
#include "game/levels/level_loader.h"
#include "game/online/freeroam/map_manager.h"
#include "game/vehicle/car_crash.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/vehicle/kvd_wheel_collider.h"
#include "game/vehicle/material_loader.h"
#include "game/vehicle/minimap.h"
#include "game/world/crowds.h"
#include "game/world/npc_walkers.h"
#include "game/world/optimisation.h"
#include "game/world/seasonal_events.h"
#include "game/world/spawn_points.h"
#include "game/world/world_utilities.h"
#include "platform/navigation/navigation.h"
#include "platform/traffic/traffic_car.h"
#include "platform/traffic/traffic_spawner.h"
#include "platform/traffic/traffic_system.h"
#include "platform/weather/weather_system.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

// Loads cities for the tests and measures how long that takes. The mode is set in the constructor,
// so it is in place before a test's first load.
class CityTest : public ContentTest {
 protected:
  /// The maps alone, without the scene of a game mode over them.
  CityTest() { OrvanePrefs::SetString("currentMode", "mapOnly"); }

  // The measured time includes the first frame after the load, so work put off until then counts
  // too. It is real time from a steady clock, independent of the simulated one.
  Scene& Load(std::string_view name) {
    auto start = std::chrono::steady_clock::now();
    Scenes::Load(name);
    RunFrames(1);
    buildSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return Scenes::Active();
  }

  // Real seconds taken by the latest Load; a further load overwrites it.
  double buildSeconds = 0;
};

TEST(CityLayoutTest, EveryRoadReachesEveryOtherAndEveryLaneLeadsOn) {
  for (RoadNetwork city : {MakeBigCity(), MakeOceanCity()}) {
    SCOPED_TRACE(city.name);
    RoadGraph graph;
    city.MakeGraph(graph);
    // Counted from node 0: a part of the network that can't be reached from there makes the count
    // fall short of the number of nodes.
    EXPECT_EQ(graph.ReachableCount(0), static_cast<int>(graph.nodes.size()));

    SceneObject& holder = SceneObject::Create("Traffic");
    TrafficSystem& traffic = holder.Add<TrafficSystem>();
    city.MakeTraffic(traffic);
    for (int lane = 0; lane < static_cast<int>(traffic.lanes.size()); ++lane) {
      // A lane without connectors would be a dead end for the cars that follow it.
      EXPECT_FALSE(traffic.lanes[lane].connectors.empty())
          << "lane " << lane << " of road " << traffic.lanes[lane].road;
      EXPECT_GT(traffic.lanes[lane].Length(), 5.0f);
    }
    // No frame runs between the two cities here, so the first traffic system is removed at once,
    // before the second is created.
    holder.DestroyNow();
  }
}

TEST(CityLayoutTest, TheBigCityHasItsRingStraightAndDistricts) {
  RoadNetwork city = MakeBigCity();
  // The eastern side of the ring runs straight from corner to corner, with a ramp's junction half way.
  float low = kInfinity, high = -kInfinity;
  for (const Road& road : city.roads) {
    if (road.kind != RoadKind::Highway) continue;
    for (Vec3 p : road.centre) {
      // Just the highway points on the line x = 900 count, with a centimetre of tolerance. The
      // span between the lowest and highest z is then compared with 1499.
      if (std::abs(p.x - 900) > 0.01f) continue;
      low = std::min(low, p.z);
      high = std::max(high, p.z);
    }
  }
  EXPECT_GE(high - low, 1499.0f);
  std::set<District> districts;
  int reserved = 0;
  for (const Lot& lot : city.lots) {
    districts.insert(lot.district);
    // The comparison adds 1 for a reserved lot and 0 for another.
    reserved += lot.district == District::Reserved;
  }
  for (District wanted :
       {District::Centre, District::Housing, District::Industrial, District::Park, District::CarPark, District::Fuel}) {
    EXPECT_TRUE(districts.count(wanted)) << static_cast<int>(wanted);
  }
  EXPECT_GE(reserved, 10);  // Seven shops, a valet, a car dealer and a map gate.
  EXPECT_TRUE(std::any_of(city.roads.begin(), city.roads.end(), [](const Road& road) { return road.tunnel; }));
}

TEST_F(CityTest, BothCitiesBuildQuicklyWithTheirServices) {
  for (std::string_view name : {"BigCityMeshCombine", "ocean_city_dusk"}) {
    SCOPED_TRACE(name);
    Load(name);
    EXPECT_LT(buildSeconds, 1.5);
    EXPECT_TRUE(TrafficSystem::Instance());
    EXPECT_TRUE(WeatherSystem::Instance());
    EXPECT_TRUE(NavigationGraph::Instance());
    Ref<SceneObject> city = Scenes::Active().Find("City");
    ASSERT_TRUE(city);
    // Summed for the printed line alone; no limit is set on it.
    int triangles = 0;
    for (const Ref<MeshRenderer>& renderer : city->Find("Static")->GetAllInChildren<MeshRenderer>()) {
      triangles += renderer->mesh->Data().TriangleCount();
    }
    std::printf("%s: %.0f ms, %d static triangles, %d colliders, %zu lanes\n", std::string(name).c_str(),
                buildSeconds * 1000, triangles,
                static_cast<int>(city->Find("Colliders")->GetAllInChildren<Collider>().size()),
                TrafficSystem::Instance()->lanes.size());
  }
}

TEST_F(CityTest, EachCityCarriesItsRoomSpawnPointsAndItsMapUnderTheMinimapCamera) {
  for (auto [name, weather] :
       {std::pair{"BigCityMeshCombine", Weather::BigCity}, std::pair{"ocean_city_dusk", Weather::Day}}) {
    SCOPED_TRACE(name);
    Load(name);
    RunFrames(2);
    // Spawn points of this map alone, a random one each time.
    std::set<const SceneObject*> drawn;
    // Collecting the results in a set counts the different points drawn. A failed draw would enter
    // it as null, which the check after next looks for.
    for (int i = 0; i < 40; ++i) drawn.insert(SpawnablePoint::GetRandomTransform(weather).Get());
    EXPECT_GT(drawn.size(), 5u);
    EXPECT_FALSE(drawn.contains(nullptr));
    // Asking for the other city's weather must find nothing, because the loaded scene holds points
    // of its own map alone.
    EXPECT_FALSE(SpawnablePoint::GetRandomTransform(weather == Weather::Day ? Weather::BigCity : Weather::Day));
    // Gathered on one street, all facing one way, so that the players of a full room arrive within sight of each
    // other.
    const std::vector<Ref<SpawnablePoint>> points = FindComponents<SpawnablePoint>();
    EXPECT_GE(points.size(), 10u);
    // Compares the points pair by pair. A point also meets itself, which passes with distance 0. A
    // dot product of 0.99 allows headings to differ by about 8 degrees.
    for (const Ref<SpawnablePoint>& a : points) {
      for (const Ref<SpawnablePoint>& b : points) {
        EXPECT_LT(Distance(a->Object().Position(), b->Object().Position()), 70);
        EXPECT_GT(Dot(a->Object().Forward(), b->Object().Forward()), 0.99f);
      }
    }
    Ref<MapManager> maps = FindComponent<MapManager>();
    ASSERT_TRUE(maps);
    ASSERT_TRUE(maps->stringMapTransformDict.contains(name));
    EXPECT_TRUE(maps->minimap->sprite);
    EXPECT_EQ(maps->mainmap->sprite, maps->minimap->sprite);
    // The roads lie near the ground and every building stays below the minimap camera's lowest height.
    float top = 0;
    for (const Ref<MeshRenderer>& renderer : Scenes::Active().Find("City/Static")->GetAllInChildren<MeshRenderer>()) {
      // The highest top edge among the static meshes; a single tall building is enough to push it
      // over the camera's limit.
      top = std::max(top, renderer->WorldBounds().max.y);
    }
    EXPECT_LT(top, MiniMapCamera::kLowest);
  }
}

TEST_F(CityTest, BuildingsHideWhatIsBehindThemAndWindTurbinesTurnEachAtItsOwnSpeed) {
  // The big city's four ramps to its ring; the ocean city's two slip roads and its spur to the bypass.
  for (auto [name, gates] : {std::pair{"BigCityMeshCombine", 4}, std::pair{"ocean_city_dusk", 3}}) {
    SCOPED_TRACE(name);
    Load(name);
    Ref<Occluder> occluder = FindComponent<Occluder>();
    ASSERT_TRUE(occluder);
    EXPECT_GT(occluder->boxes.size(), 100u);
    EXPECT_EQ(static_cast<int>(FindComponents<OcclusionControl>().size()), gates) << "one on each road out onto a highway";
    std::vector<Ref<RotateWindRose>> rotors = FindComponents<RotateWindRose>();
    ASSERT_GT(rotors.size(), 5u);
    std::set<float> speeds;
    for (const Ref<RotateWindRose>& rotor : rotors) {
      // The speed lies in a half-open range: the minimum may occur, the maximum may not.
      EXPECT_GE(rotor->rotationSpeed, rotor->minRotationSpeed);
      EXPECT_LT(rotor->rotationSpeed, rotor->maxRotationSpeed);
      EXPECT_TRUE(rotor->Get<RendererControl>());
      speeds.insert(rotor->rotationSpeed);
    }
    // Some equal speeds are tolerated, but more than half must differ: of 12 rotors, at least 7
    // speeds.
    EXPECT_GT(speeds.size(), rotors.size() / 2) << "the rotors do not turn in step";
  }
}

/// The player's car on the kerb lane of the big city's central avenue, loaded over the city.
void AddCarInTheCity() {
  // Registered scenes outlast a single test, and several tests call this, so the name is
  // registered on the first call alone.
  if (!Scenes::Exists("CarInTheCity")) {
    Scenes::Register("CarInTheCity", [](Scene& scene) { AddPlayerCar(scene, {{3.5f, 0.6f, -100}, {}}); });
  }
  // Additive loading keeps the city; a plain load would replace it with a scene that has just the
  // car.
  Scenes::Load("CarInTheCity", LoadMode::Additive);
}

TEST_F(CityTest, APlayersCarDrivesIntoTheCityWakingItsLifeWithoutFailures) {
  Load("BigCityMeshCombine");
  AddCarInTheCity();
  RunFrames(2);
  Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
  ASSERT_TRUE(registry && registry->activePlayerVehicle);
  SceneObject& car = registry->activePlayerVehicle->Object();
  EXPECT_TRUE(car.Get<NodeDetector>());
  // The player's car is the one obstacle that traffic has to know of at this point.
  EXPECT_TRUE(TrafficSystem::Instance()->obstacles.size() == 1);
  // Standing on the avenue's kerb lane, among traffic, walkers and crowds.
  RunSeconds(20);
  EXPECT_GT(FindComponents<FollowPath>().size(), 0u);
  std::vector<Ref<TalkingAnimController>> spots = FindComponents<TalkingAnimController>();
  // One standing spot with its model present is enough, since spots away from the car may still be
  // empty.
  EXPECT_TRUE(std::any_of(spots.begin(), spots.end(), [](const auto& spot) { return bool(spot->model); }));
}

TEST_F(CityTest, ACarDrivenDownTheOceanCitysSlipwaySplashesAndIsPutBackOnTheWalkHalfASecondLater) {
  // With ZENTARO_SHOTS set, the splash is also taken as a picture through the driving camera.
  const char* folder = std::getenv("ZENTARO_SHOTS");
  // The window exists just when pictures are wanted, so the rest of the test also runs without
  // one.
  std::optional<Window> window;
  if (folder) window.emplace(WindowOptions{.width = 1280, .height = 720, .offscreen = true});
  Load("ocean_city_dusk");
  if (!Scenes::Exists("SlipwayDrive")) {
    Scenes::Register("SlipwayDrive", [](Scene& scene) {
      // On the walk by the sea, facing the open stretch of the wall.
      AddPlayerCar(scene, {{-260, 0.6f, 250}, {}});
      scene.Add("Services").Add<LevelLoader>();
    });
  }
  Scenes::Load("SlipwayDrive", LoadMode::Additive);
  RunFrames(2);
  Ref<KVD_CarControllerV3> car = KVD_SceneManager::Instance()->activePlayerVehicle;
  ASSERT_TRUE(car);
  ASSERT_TRUE(car->Get<CarCrash>());
  car->externalController = true;  // The test drives it.
  Ref<WaterSound> water = FindComponent<WaterSound>();
  ASSERT_TRUE(water && water->_audio);
  RunSeconds(2);
  Ref<MaterialLoader> root = car->Get<MaterialLoader>();
  ASSERT_TRUE(root);
  // The car faces +z, towards the sea. Below z = 262 it is on the walk, and beyond 264 it is past
  // the wall and on the ramp; the checks below use these two limits.
  ASSERT_LT(root->lastPosOnRoad.z, 262) << "the walk is road, and the car stood on it";

  SceneObject& body = car->Object();
  double splashed = -1;
  // Gives the car at most 750 frames and ends with the first splash.
  for (int frame = 0; frame < 50 * 15 && splashed < 0; ++frame) {
    // Throttle is given below speed 20 and released above it, so the car rolls into the water at a
    // moderate pace.
    car->gasInput = car->speed < 20 ? 0.6f : 0;
    RunFrames(1);
    // The water sound starting to play is the sign of the splash. A time of zero or more also
    // tells the check below that it happened.
    if (water->_audio->IsPlaying()) splashed = Clock::Time();
  }
  ASSERT_GE(splashed, 0) << "the car never reached the water; it stands at z " << body.Position().z;
  EXPECT_GT(body.Position().z, 264) << "past the sea wall, on the ramp";
  EXPECT_LT(body.Position().y, 0);
  // A copy is needed: once the car is back on the walk, the field may move on, and the place of
  // return has to be compared with the value from before.
  const Vec3 onRoad = root->lastPosOnRoad;
  EXPECT_LT(onRoad.z, 262) << "neither the apron nor the ramp counts as road";
  car->gasInput = 0;
  // Together with the 0.2 s run further down, this looks at the car 0.1 s before and 0.1 s after
  // the recovery is due. The picture between them uses no simulated time.
  RunSeconds(WaterSound::kRecoveryDelay - 0.1);
  EXPECT_GT(body.Position().z, 262) << "not yet back";
  if (window) {
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(window->Capture().SavePng(std::string(folder) + "/ocean_slipway_splash.png"));
  }
  RunSeconds(0.2);
  EXPECT_LT(Distance(body.Position(), onRoad), 0.5f) << "back where it last stood on the walk";
  // Two more seconds show that the car doesn't roll back into the water after its return.
  RunSeconds(2);
  EXPECT_LT(body.Position().z, 262) << "and it stays there";
  EXPECT_GT(body.Position().y, 0);
}

TEST_F(CityTest, TheOffRoadCarsTakeTheRoadsWithTheirOwnTyres) {
  struct Case {
    const char* car;
    int ground;  ///< The row of the ground table under the wheels.
  };
  for (const Case& c : {Case{"raptor", 1}, Case{"m1", 0}}) {
    // Chosen before the load, because the car's scene takes the current car; the name check below
    // confirms that the right one came.
    Database::Instance().SetCurrentCar(c.car);
    Load("BigCityMeshCombine");
    AddCarInTheCity();
    // The wheels need time to drop onto the road before they can report what they stand on.
    RunSeconds(2);
    Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
    ASSERT_TRUE(registry && registry->activePlayerVehicle);
    EXPECT_EQ(registry->activePlayerVehicle->Object().Name(), c.car);
    EXPECT_EQ(registry->activePlayerVehicle->FrontLeftWheelCollider->GetGroundMaterialIndex(), c.ground) << c.car;
  }
}

/// Whether two cars' footprints overlap, seen from above.
bool Overlap(const TrafficCar& a, const TrafficCar& b) {
  // The box is drawn in a little, by 0.15 at both ends and 0.1 on both sides, so that a near touch
  // isn't counted: a car of 4.4 by 1.8 is tested as 4.1 by 1.6. The corners run round the box in
  // order, which the edges below depend on.
  auto corners = [](const TrafficCar& car) {
    SceneObject& object = car.Object();
    Vec3 f = object.Forward() * (car.settings.length / 2 - 0.15f), r = object.Right() * (car.settings.width / 2 - 0.1f);
    Vec3 c = object.Position();
    return std::array<Vec2, 4>{Vec2((c + f + r).x, (c + f + r).z), Vec2((c + f - r).x, (c + f - r).z),
                               Vec2((c - f - r).x, (c - f - r).z), Vec2((c - f + r).x, (c - f + r).z)};
  };
  auto pa = corners(a), pb = corners(b);
  // Separating axes: the two sides of each box.
  for (const auto* box : {&pa, &pb}) {
    // Corners 0 to 1 and 1 to 2 give the two directions of a box; its other sides are parallel to
    // them and would add nothing.
    for (int i = 0; i < 2; ++i) {
      Vec2 edge = (*box)[i + 1] - (*box)[i];
      // The edge turned by a right angle. It needn't have unit length, as both boxes are projected
      // onto the same axis and just the order of the results matters.
      Vec2 axis{-edge.y, edge.x};
      float minA = kInfinity, maxA = -kInfinity, minB = kInfinity, maxB = -kInfinity;
      for (Vec2 p : pa) minA = std::min(minA, Dot(p, axis)), maxA = std::max(maxA, Dot(p, axis));
      for (Vec2 p : pb) minB = std::min(minB, Dot(p, axis)), maxB = std::max(maxB, Dot(p, axis));
      // One axis with a gap between the two ranges proves the boxes apart. Ranges that just touch
      // count as overlapping.
      if (maxA < minB || maxB < minA) return false;
    }
  }
  return true;
}

TEST_F(CityTest, TenMinutesOfFullTrafficFlowWithoutGridlockOrCollisions) {
  // A fixed step of 0.02 s makes ten minutes 30,000 frames for a city.
  frameSeconds = 0.02;
  for (std::string_view name : {"BigCityMeshCombine", "ocean_city_dusk"}) {
    SCOPED_TRACE(name);
    Load(name);
    Ref<TrafficSpawner> spawner = FindComponent<TrafficSpawner>();
    ASSERT_TRUE(spawner);
    // Asks for 40 cars and allows as many placements in one step, so the streets fill at the start
    // and not over the measured time.
    spawner->amount = 40;
    spawner->offset = 0;
    spawner->maxDistance = 450;
    spawner->placementsPerStep = 40;
    Ref<TrafficSystem> traffic = TrafficSystem::Instance();
    int overlaps = 0, offRoad = 0, stuck = 0, checks = 0;
    float longestStop = 0;
    for (int second = 0; second < 600; ++second) {
      RunSeconds(1);
      std::vector<Ref<TrafficCar>> cars = spawner->Live();
      for (size_t i = 0; i < cars.size(); ++i) {
        // Cars that aren't following a lane are left out of the tallies, and the pair loop below
        // leaves them out as partners too.
        if (!cars[i]->IsFollowing()) continue;
        longestStop = std::max(longestStop, cars[i]->StoppedFor());
        // Sampled once a second, so a car standing for 130 s adds to the tally several times; the
        // test needs it to stay at zero.
        if (cars[i]->StoppedFor() > 120) ++stuck;
        // A car on a connector is between lanes and is exempt. The others must find a lane close
        // to where they are.
        if (cars[i]->CurrentConnector() == -1 && !traffic->NearestLane(cars[i]->Object().Position(), 1.0f)) ++offRoad;
        // Starting after i tests a pair once and keeps a car from being compared with itself.
        for (size_t j = i + 1; j < cars.size(); ++j) {
          if (cars[j]->IsFollowing() && Overlap(*cars[i], *cars[j])) ++overlaps;
        }
        ++checks;
      }
    }
    std::printf("%s: %d car checks, longest stop %.0f s\n", std::string(name).c_str(), checks, longestStop);
    // Requires more than 18,000 checks, an average above 30 following cars a second, so that the
    // zeros below can't come from empty streets.
    EXPECT_GT(checks, 600 * 30);
    EXPECT_EQ(overlaps, 0);
    EXPECT_EQ(offRoad, 0);
    EXPECT_EQ(stuck, 0);
  }
}

/// Pictures from the driver's seat and from above, written to $ZENTARO_SHOTS, with the cost of drawing them.
TEST_F(CityTest, SeasonalPiecesShowInTheirSeasonAndOnlyTheFirstSnowmanOfTheOceanCity) {
  // A month to simulate and the decorations expected in it; June stands for a time with neither.
  struct Case {
    int month;
    bool winter, halloween;
  };
  for (const Case& c : {Case{12, true, false}, Case{2, true, false}, Case{6, false, false}, Case{10, false, true}}) {
    SCOPED_TRACE(c.month);
    // The date is set before the load, so that the city is built in that season.
    Clock::Simulate(DateTime::FromDate(2026, c.month, 15, 12));
    Load("ocean_city_dusk");
    Ref<SeasonalDecorations> seasons = FindComponent<SeasonalDecorations>();
    ASSERT_TRUE(seasons);
    EXPECT_EQ(seasons->winter->ActiveSelf(), c.winter);
    EXPECT_EQ(seasons->halloween->ActiveSelf(), c.halloween);
    if (c.winter) {
      // Inactive snowmen are included on purpose: nine of the ten are expected to be switched off,
      // and the count has to cover them.
      std::vector<Ref<FindCarController>> snowmen = FindComponents<FindCarController>(Inactive::Include);
      ASSERT_EQ(snowmen.size(), 10u);
      for (const Ref<FindCarController>& snowman : snowmen) {
        EXPECT_EQ(snowman->Object().ActiveSelf(), snowman->snowID == 1) << snowman->snowID;
      }
      EXPECT_TRUE(FindComponent<CityPointLightTrigger>());
    }
    if (c.halloween) {
      // Pumpkins appear over time, so the controller gets six seconds to place at least one.
      RunSeconds(6);
      Ref<PumpkinSystemController> pumpkins = PumpkinSystemController::Instance();
      ASSERT_TRUE(pumpkins);
      EXPECT_GE(pumpkins->currentPumpkinCount, 1);
      // The controller's own count must agree with the objects that really hang under its parent.
      EXPECT_EQ(pumpkins->pumpkinParent->ChildCount(), pumpkins->currentPumpkinCount);
    }
  }
}

TEST_F(CityTest, TheOceanCitysRoadLayoutJoinsItsMapsOnlyWhenSwitchedOn) {
  struct Case {
    const char* scene;
    int preference;
    bool drawn;
  };
  // Of the preference values 0, 1 and 2, just 1 draws the roads, and the same 1 in the other city
  // draws none.
  for (const Case& c : {Case{"ocean_city_dusk", 0, false}, Case{"ocean_city_dusk", 1, true},
                        Case{"ocean_city_dusk", 2, false}, Case{"BigCityMeshCombine", 1, false}}) {
    SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.preference));
    OrvanePrefs::SetInt("ocean_map_navigation", c.preference);
    Load(c.scene);
    RunFrames(1);
    Ref<SceneObject> mini = FindObject("MiniMapRoads");
    Ref<SceneObject> main = FindObject("MainMapRoads");
    EXPECT_EQ(static_cast<bool>(mini), c.drawn);
    // Must come before the checks below, which use both objects; in these cases there is nothing
    // to look at.
    if (!c.drawn) continue;
    ASSERT_TRUE(main);
    EXPECT_EQ(mini->Layer(), layer::kMiniMap);
    EXPECT_EQ(main->Layer(), layer::kMainMap) << "never in the driving view";
    EXPECT_GT(mini->Get<MeshRenderer>()->WorldBounds().Size().x, 300) << "the whole city";
  }
}

// Mainly a tool for looking at the cities by eye. Its checks cover finding the pieces and saving
// the files, not what the pictures show.
TEST_F(CityTest, Pictures) {
  const char* folder = std::getenv("ZENTARO_SHOTS");
  if (!folder) GTEST_SKIP() << "set ZENTARO_SHOTS to a folder to take the pictures";
  std::filesystem::create_directories(folder);
  Window window({.width = 1280, .height = 720, .offscreen = true});
  // In the winter season, with the festival square and the hunt's snowman.
  Clock::Simulate(DateTime::FromDate(2026, 12, 20, 12));
  // One picture: where the camera stands and looks, the time of day and the weather to set, and
  // how far it sees.
  struct Shot {
    const char* scene;
    const char* name;
    Vec3 position;
    Vec3 lookAt;
    float time;
    int weather;
    float farClip = 420;
  };
  // Kept grouped by city, because the loop below reloads whenever the scene changes; mixing them
  // would cost a city build each time.
  const Shot shots[] = {
      {"BigCityMeshCombine", "big_centre_day", {3.5f, 1.3f, -60}, {3.5f, 1.3f, 40}, 0.45f, 0},
      {"BigCityMeshCombine", "big_centre_night", {3.5f, 1.3f, -60}, {3.5f, 1.3f, 40}, 0.95f, 0},
      {"BigCityMeshCombine", "big_centre_rain", {3.5f, 1.3f, -60}, {3.5f, 1.3f, 40}, 0.55f, 2},
      {"BigCityMeshCombine", "big_housing_day", {-448, 1.3f, 500}, {-448, 1.3f, 600}, 0.4f, 0},
      {"BigCityMeshCombine", "big_industrial_day", {451.75f, 1.3f, -420}, {451.75f, 1.3f, -520}, 0.5f, 1},
      {"BigCityMeshCombine", "big_park_day", {300, 1.3f, -120}, {380, 1.3f, -200}, 0.6f, 0},
      {"BigCityMeshCombine", "big_ring_day", {906, 1.3f, -400}, {906, 1.3f, -300}, 0.35f, 0},
      {"BigCityMeshCombine", "big_above", {0, 520, -700}, {0, 0, 0}, 0.45f, 0},
      {"BigCityMeshCombine", "big_turbines_day", {906, 1.3f, 250}, {1060, 45, 420}, 0.42f, 0, 900},
      {"ocean_city_dusk", "ocean_front_dusk", {-200, 1.3f, 237.5f}, {-100, 1.3f, 237.5f}, 0.74f, 0},
      {"ocean_city_dusk", "ocean_centre_night", {1.75f, 1.3f, -40}, {1.75f, 1.3f, 60}, 0.9f, 0},
      {"ocean_city_dusk", "ocean_snow", {121.75f, 1.3f, -120}, {121.75f, 1.3f, 0}, 0.6f, 4},
      {"ocean_city_dusk", "ocean_above", {0, 380, -620}, {0, 0, 80}, 0.74f, 0},
      {"ocean_city_dusk", "ocean_wind_farm_day", {-150, 1.3f, 240}, {-60, 30, 700}, 0.45f, 0, 900},
      {"ocean_city_dusk", "ocean_slipway_dusk", {-246, 4, 243}, {-262, -1, 270}, 0.74f, 0},
  };
  std::string loaded;
  for (const Shot& shot : shots) {
    if (loaded != shot.scene) {
      Load(shot.scene);
      loaded = shot.scene;
      RecordProperty(std::string("build_") + shot.scene, std::to_string(buildSeconds));
    }
    SceneObject& eye = SceneObject::Create("Eye", [&](SceneObject& object) {
      object.SetTag("MainCamera");
      Camera& camera = object.Add<Camera>();
      // High viewpoints need a longer range: big_above is about 872 from the point it looks at,
      // twice the usual 420.
      camera.farClip = shot.position.y > 100 ? 1400.0f : shot.farClip;
      camera.nearClip = 0.2f;
    });
    eye.SetPose(shot.position, LookRotation(Normalized(shot.lookAt - shot.position)));
    Ref<WeatherSystem> weather = WeatherSystem::Instance();
    weather->dayLengthSeconds = 0;
    // So short a blend is over long before the picture is taken four seconds later.
    weather->blendSeconds = 0.01f;
    weather->ChangeWeather(shot.weather);
    weather->SetTimeOfDay(shot.time);
    // There is no player's car in these shots, so traffic is gathered around the camera instead.
    if (Ref<TrafficSpawner> spawner = Scenes::Active().Get<TrafficSpawner>()) spawner->target = &eye;
    RunSeconds(4);
    Bitmap picture = window.Capture();
    // Timing starts after the capture, so reading back and keeping the picture doesn't count as
    // drawing cost.
    auto start = std::chrono::steady_clock::now();
    window.DrawAndFinish();
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    Graphics::Statistics stats = Graphics::LastFrame();
    std::printf("%-22s %6.1f ms  %6d triangles  %4d draws\n", shot.name, ms, stats.triangles, stats.drawCalls);
    EXPECT_TRUE(picture.SavePng(std::string(folder) + "/" + shot.name + ".png"));
    // Removed at once, so that the next shot doesn't begin with two objects tagged as the main
    // camera.
    eye.DestroyNow();
  }

  // The seasonal pieces, looked at from the pavement.
  for (auto [scene, piece, name] : {std::tuple{"BigCityMeshCombine", "FestivalGate", "big_festival_dusk"},
                                    std::tuple{"ocean_city_dusk", "Snowman1", "ocean_snowman_dusk"}}) {
    Load(scene);
    Ref<SceneObject> found = FindObject(piece);
    ASSERT_TRUE(found) << piece;
    SceneObject& eye = SceneObject::Create("Eye", [&](SceneObject& object) {
      object.SetTag("MainCamera");
      object.Add<Camera>().farClip = 420;
    });
    const Vec3 at = found->Position();
    // The camera sits 2.5 above the piece and its view rises by 0.5 over the same distance, so it
    // aims at a point 3 above the piece's origin.
    eye.SetPose(at + Vec3(4, 2.5f, -16), LookRotation(Normalized(Vec3(-4, 0.5f, 16))));
    WeatherSystem::Instance()->dayLengthSeconds = 0;
    WeatherSystem::Instance()->SetTimeOfDay(0.78f);
    if (Ref<CityPointLightTrigger> festival = FindComponent<CityPointLightTrigger>()) festival->LightsOnOff(true);
    RunSeconds(2);
    EXPECT_TRUE(window.Capture().SavePng(std::string(folder) + "/" + name + ".png"));
    eye.DestroyNow();
  }

  // A car park's barrier, from the street, by night.
  Load("BigCityMeshCombine");
  // The picture is optional: without a barrier in the scene it is left out and nothing fails.
  if (Ref<SceneObject> barrier = FindObject("CarParkBarrier")) {
    SceneObject& eye = SceneObject::Create("Eye", [&](SceneObject& object) {
      object.SetTag("MainCamera");
      object.Add<Camera>().farClip = 300;
    });
    const Vec3 at = barrier->Position() + Vec3(0, 1, 0);
    // The view direction is the exact opposite of the offset, so the barrier's point, raised by 1,
    // lies in the middle of the picture.
    eye.SetPose(at + Vec3(-5, 1.5f, -12), LookRotation(Normalized(Vec3(5, -1.5f, 12))));
    WeatherSystem::Instance()->dayLengthSeconds = 0;
    WeatherSystem::Instance()->SetTimeOfDay(0.9f);
    RunSeconds(1);
    EXPECT_TRUE(window.Capture().SavePng(std::string(folder) + "/big_carpark_night.png"));
    eye.DestroyNow();
  }

  // The player's car among the walkers and crowds of the centre, by day and by night.
  Load("BigCityMeshCombine");
  AddCarInTheCity();
  // Walkers, crowds and traffic need this time to gather round the car before the first of the two
  // pictures.
  RunSeconds(25);
  for (auto [name, time] : {std::pair{"big_car_day", 0.45f}, std::pair{"big_car_night", 0.93f}}) {
    SceneObject& eye = SceneObject::Create("Eye", [&](SceneObject& object) {
      object.SetTag("MainCamera");
      object.Add<Camera>().farClip = 420;
    });
    eye.SetPose({8.5f, 2.2f, -112}, LookRotation(Normalized(Vec3(-4, -0.6f, 14))));
    WeatherSystem::Instance()->SetTimeOfDay(time);
    RunSeconds(1);
    EXPECT_TRUE(window.Capture().SavePng(std::string(folder) + "/" + name + ".png"));
    eye.DestroyNow();
  }

  // A standing crowd up close, so that hands, elbows and knees can be judged.
  for (const Ref<TalkingAnimController>& spot : FindComponents<TalkingAnimController>()) {
    // Takes the first active spot that has a model; the break at the end of the loop keeps it to
    // one picture.
    if (!spot->model || !spot->Object().ActiveInHierarchy()) continue;
    SceneObject& eye = SceneObject::Create("Eye", [&](SceneObject& object) {
      object.SetTag("MainCamera");
      object.Add<Camera>().farClip = 200;
    });
    const Vec3 at = spot->model->Position() + Vec3(0, 1.1f, 0);
    // The offset is turned with the model, so the camera is in front of it whichever way the crowd
    // stands in the world.
    const Vec3 from = at + spot->model->Rotation() * Vec3(0.8f, 0.3f, 3.2f);
    eye.SetPose(from, LookRotation(Normalized(at - from)));
    WeatherSystem::Instance()->SetTimeOfDay(0.45f);
    RunSeconds(1);
    EXPECT_TRUE(window.Capture().SavePng(std::string(folder) + "/big_crowd_close.png"));
    eye.DestroyNow();
    break;
  }

  // A walker from the side, in mid stride.
  for (const Ref<FollowPath>& walker : FindComponents<FollowPath>()) {
    // Matches a part of the name, so a walker with woman in its name is accepted as well.
    if (!walker->Object().ActiveInHierarchy() || walker->Object().Name().find("man") == std::string::npos) continue;
    SceneObject& eye = SceneObject::Create("Eye", [&](SceneObject& object) {
      object.SetTag("MainCamera");
      object.Add<Camera>().farClip = 200;
    });
    Ref<SceneObject> person = &walker->Object();
    // The camera is set beside the walker anew before each of 12 frames, 0.4 s in total, because a
    // fixed one would be left behind.
    for (int frame = 0; frame < 12; ++frame) {
      const Vec3 at = person->Position() + Vec3(0, 0.9f, 0);
      const Vec3 from = at + person->Rotation() * Vec3(3.2f, 0.4f, 0.6f);
      eye.SetPose(from, LookRotation(Normalized(at - from)));
      engine.Frame(1.0 / 30);
    }
    EXPECT_TRUE(window.Capture().SavePng(std::string(folder) + "/big_walker_close.png"));
    eye.DestroyNow();
    break;
  }

  // A drive up the centre's avenue in traffic, at the lowest and the highest quality.
  if (!std::getenv("ZENTARO_DRIVE")) return;
  Load("BigCityMeshCombine");
  for (int quality : {0, 5}) {
    Quality::SetLevel(quality);
    SceneObject& eye = SceneObject::Create("Eye", [&](SceneObject& object) {
      object.SetTag("MainCamera");
      Camera& camera = object.Add<Camera>();
      // The range changes along with the quality level, so the two results compare whole settings,
      // not the level alone.
      camera.farClip = quality == 0 ? 220.0f : 380.0f;
      camera.nearClip = 0.2f;
    });
    WeatherSystem::Instance()->SetTimeOfDay(0.45f);
    if (Ref<TrafficSpawner> spawner = Scenes::Active().Get<TrafficSpawner>()) {
      spawner->target = &eye;
      spawner->amount = 12;
    }
    double total = 0;
    int frames = 0, triangles = 0;
    // Half a metre a frame at 30 frames a second is 15 m/s. From -300 to 300 that makes 1200
    // frames for a quality level.
    for (float z = -300; z < 300; z += 15.0f / 30) {
      eye.SetPose({3.5f, 1.3f, z}, LookRotation(kForward));
      // The time covers simulating the frame as well as drawing it, unlike the shots above, which
      // time the drawing alone.
      auto start = std::chrono::steady_clock::now();
      engine.Frame(1.0 / 30);
      window.DrawAndFinish();
      total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      // Keeps the heaviest frame, since an average would hide the peaks along the avenue.
      triangles = std::max(triangles, Graphics::LastFrame().triangles);
      ++frames;
    }
    // The total is in milliseconds, so dividing 1000 times the frames by it gives frames a second:
    // 1200 frames in 12,000 ms are 10 ms each, or 100 fps.
    std::printf("drive at quality %d: %.1f ms a frame (%.0f fps), at most %d triangles\n", quality, total / frames,
                1000 * frames / total, triangles);
    eye.DestroyNow();
  }
}

}  // namespace
}  // namespace zt
