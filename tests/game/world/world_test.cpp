/*
 * Plays the town's surroundings forward in simulated time and checks the state they reach:
 * pedestrians on their paths, spawn points and parked cars, weather with its shadows, snow and wet
 * roads, tunnel light, the day's clock and traffic lights. Each fixture builds the smallest scene
 * its systems need, and the tests then alternate between changing an input and running frames or
 * seconds. Quality and options go through the shared Database and Prefs, so they are set before
 * the component or call that reads them. Many expected values follow from durations, so the
 * lengths of the runs are chosen to fall inside a phase or well past its end.
 */
#include <optional>

#include "engine/base/color.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/scene/template.h"
#include "game/core/game_event.h"
#include "game/data/database.h"
#include "game/levels/level_loader.h"
#include "game/traffic/navigation/ts_traffic_light.h"
#include "game/world/npc_walkers.h"
#include "game/world/sky_and_tunnels.h"
#include "game/world/spawn_points.h"
#include "game/world/weather_settings.h"
#include "platform/traffic/traffic_system.h"
#include "platform/weather/weather_system.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// A spawner with three paths of two waypoints, and templates for every family it may draw.
class WalkerTest : public EngineTest {
 protected:
  WalkerTest() {
    for (const char* family : {"man", "woman", "dog", "cat"}) {
      // Variants run from 1 to 7, which makes 28 templates in all. They are empty, since the tests
      // look at a walker's components and place and not at its model.
      for (int variant = 1; variant < 8; ++variant) {
        Resources::RegisterTemplate(std::string("Prefabs/AIThings/") + family + "_" + std::to_string(variant),
                                    [](SceneObject&) {});
      }
    }
    SceneObject& root = SceneObject::Create("NPC");
    for (int i = 0; i < 3; ++i) {
      SceneObject& path = root.AddChild("Path" + std::to_string(i));
      // The paths are parallel, 30 metres long and 10 metres apart. Their names come back as the
      // pathId of a walker.
      path.AddChild("A", Vec3(i * 10.0f, 0, 0));
      path.AddChild("B", Vec3(i * 10.0f, 0, 30));
      paths.push_back(&path);
    }
    movers = &root.AddChild("Movers");
    spawner = &root.AddChild("Spawner").Add<NPCSpawner>();
    spawner->NpcMoverObjects = movers;
    spawner->decreaseEvent = MakeAsset<GameEvent>();
    // Ties the event back to the spawner: when decreaseEvent is raised, the listener's response
    // calls DecreaseCurrentNPC, which keeps currentNpcCount in step with walkers that leave.
    spawner->Object().AddChild("Listener", [&](SceneObject& object) {
      GameEventListener& listener = object.Add<GameEventListener>();
      listener.Event = spawner->decreaseEvent;
      listener.Response.Bind(spawner, &NPCSpawner::DecreaseCurrentNPC);
    });
    controller = &root.Add<NPCController>();
    controller->NpcSpawner = &spawner->Object();
    controller->NpcMoverObjects = movers;
    node = &SceneObject::Create("Node").Add<PathNode>();
    node->myPaths = paths;
    // The scene is wired completely before this first frame, so a test body meets components that
    // are already running.
    RunFrames(1);
  }

  // Counts the walkers that exist under the movers object, hidden ones included, and so gives a
  // check that doesn't depend on the spawner's own count.
  int Walkers() const { return static_cast<int>(movers->GetAllInChildren<FollowPath>(Inactive::Include).size()); }

  std::vector<Ref<SceneObject>> paths;
  Ref<SceneObject> movers;
  Ref<NPCSpawner> spawner;
  Ref<NPCController> controller;
  Ref<PathNode> node;
};

TEST_F(WalkerTest, TheQualityLevelSetsTheCapAndTheNodesSplitIt) {
  // The order of the rows matters, because qualities 3 and 1 leave the cap alone: they expect 65
  // as they come after quality 5. Moved behind quality 2, they would expect 35.
  const std::pair<int, int> table[] = {{0, 20}, {2, 35}, {4, 45}, {5, 65}, {3, 65}, {1, 65}};
  for (auto [quality, limit] : table) {
    Database::Instance().SetQualityLevel(quality);
    spawner->DetectQuality();
    EXPECT_EQ(spawner->npcLimit, limit) << "quality " << quality;  // 1 and 3 keep the cap of the level before.
  }
  Database::Instance().SetQualityLevel(0);
  spawner->DetectQuality();
  spawner->activePaths = paths;
  spawner->GetCurrentLimit();
  // The cap of 20 is shared among three paths in whole numbers: 20 / 3 gives 6.
  EXPECT_EQ(spawner->currentLimit, 6);
}

TEST_F(WalkerTest, WalkersWalkTheirPathAndLeaveAtItsEnd) {
  // A cap of one on a single path gives exactly one walker to follow from start to end.
  spawner->npcLimit = 1;
  spawner->activePaths = {paths[0]};
  spawner->GetCurrentLimit();
  RunSeconds(1.5f);
  ASSERT_EQ(Walkers(), 1);
  // A Ref tests false once its object is destroyed, which is how the walker's departure is seen
  // below.
  Ref<FollowPath> walker = movers->GetAllInChildren<FollowPath>(Inactive::Include).front();
  EXPECT_EQ(walker->pathId, "Path0");
  RunSeconds(4);
  EXPECT_GT(walker->Object().Position().z, 5.0f);
  // The run is now 17.5 seconds long. The walk takes 15, and the walker was there by 1.5, so it is
  // gone by 16.5 at the latest.
  RunSeconds(12);
  // Thirty metres at two metres a second: gone, and no longer counted.
  EXPECT_FALSE(walker);
  // The spawner may already have sent out a successor, so a count of one is as right as zero.
  EXPECT_LE(spawner->currentNpcCount, 1);
}

TEST_F(WalkerTest, LeavingANodeRemovesEveryCopyOfItsPathsAndTheirWalkers) {
  SceneObject& car = SceneObject::Create("Car");
  car.Add<Rigidbody>(1000, true);
  car.Add<BoxCollider>();
  NodeDetector& detector = car.Add<NodeDetector>();
  SceneObject& volume = node->Object();
  volume.Add<BoxCollider>(Vec3(100)).SetTrigger(true);
  detector.OnTriggerEnter(volume.Require<BoxCollider>());
  // Entering twice adds the node's three paths twice, giving 6 entries. Duplicates are kept on
  // entry, and a single exit has to clear them all.
  detector.OnTriggerEnter(volume.Require<BoxCollider>());
  EXPECT_EQ(spawner->activePaths.size(), 6u);
  RunSeconds(8);
  EXPECT_GT(Walkers(), 0);
  detector.OnTriggerExit(volume.Require<BoxCollider>());
  // Gives the removal of the walkers a frame to take effect before they are counted.
  RunFrames(1);
  EXPECT_TRUE(spawner->activePaths.empty());
  EXPECT_EQ(Walkers(), 0);
  EXPECT_EQ(spawner->currentNpcCount, 0);
}

TEST_F(WalkerTest, ThePublicOptionSwitchesThePopulation) {
  spawner->activePaths = paths;
  spawner->GetCurrentLimit();
  RunSeconds(8);
  EXPECT_GT(Walkers(), 0);
  Database::Instance().SetIsOpenPublic(false);
  // Storing the option changes nothing by itself; ChangeState reads it and switches the spawner
  // and the walkers.
  controller->ChangeState();
  RunFrames(1);
  EXPECT_EQ(Walkers(), 0);
  EXPECT_FALSE(spawner->Object().ActiveSelf());
  Database::Instance().SetIsOpenPublic(true);
  controller->ChangeState();
  // The count starts again from zero, as walkers removed by the switch would otherwise keep taking
  // up places under the cap.
  EXPECT_EQ(spawner->currentNpcCount, 0);
}

TEST_F(WalkerTest, ALoopingWalkerSkipsItsFirstWaypointOnLaterLaps) {
  SceneObject& walker = SceneObject::Create("Walker");
  FollowPathRepeatly& loop = walker.Add<FollowPathRepeatly>();
  for (Vec3 p : {Vec3(0, 0, 0), Vec3(0, 0, 10), Vec3(10, 0, 10)}) {
    SceneObject& point = SceneObject::Create("P");
    point.SetPosition(p);
    loop.waypoints.push_back(&point);
  }
  std::vector<int> visited;
  // Steps one frame at a time to catch each change of the index; a single long run would show just
  // the last value.
  for (int frame = 0; frame < 60 * 40; ++frame) {
    int before = loop.waypointIndex;
    RunFrames(1);
    if (loop.waypointIndex != before) visited.push_back(loop.waypointIndex);
  }
  ASSERT_GE(visited.size(), 4u);
  // The index starts at 0, so the first change is to 1. After 2 it goes back to 1 and not to 0.
  // The comparison stops at four changes because the number of laps in the run isn't fixed.
  EXPECT_EQ(std::vector<int>(visited.begin(), visited.begin() + 4), (std::vector<int>{1, 2, 1, 2}));
}

class SpawnPointTest : public EngineTest {};

TEST_F(SpawnPointTest, ARandomPoseComesFromTheMapsFreePointsElseFromAnyOfItsPoints) {
  auto point = [](MapType map, bool available) {
    SceneObject& object = SceneObject::Create("Point");
    SpawnablePoint& spawn = object.Add<SpawnablePoint>();
    spawn.mapType = map;
    spawn.available = available;
    return Ref<SpawnablePoint>(&spawn);
  };
  Ref<SpawnablePoint> busy = point(MapType::BigCity, false);
  Ref<SpawnablePoint> free = point(MapType::BigCity, true);
  // A free point of another map, which must never be drawn for the big city.
  point(MapType::OceanCity, true);
  RunFrames(1);
  // The draw is random, so it is repeated. With one free point on the map, each draw has to give
  // that point.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(SpawnablePoint::GetRandomTransform(Weather::BigCity).Get(), &free->Object());
  // With no free point left, both points of the map are allowed again, busy or not.
  free->available = false;
  for (int i = 0; i < 10; ++i) {
    Ref<SceneObject> chosen = SpawnablePoint::GetRandomTransform(Weather::BigCity);
    EXPECT_TRUE(chosen.Get() == &busy->Object() || chosen.Get() == &free->Object());
  }
  // A map without points gives an empty Ref, which callers have to expect.
  EXPECT_FALSE(SpawnablePoint::GetRandomTransform(Weather::Night));
}

TEST_F(SpawnPointTest, InTheOnlineTrafficModeNoPointSurvivesItsStart) {
  // The mode is stored before the point is made, because the point looks at it when it starts and
  // then removes its whole object.
  Prefs::SetString("currentMode", "OTD");
  Ref<SceneObject> point = &SceneObject::Create("Point");
  point->Add<SpawnablePoint>();
  RunFrames(2);
  EXPECT_FALSE(point);
}

TEST_F(SpawnPointTest, MarkersBecomeParkedCarsThatOnlyMoveUpAndDown) {
  auto car = MakeTemplate("Car", [](SceneObject& root) {
    root.Add<Rigidbody>(1200, true);
    root.Add<BoxCollider>(Vec3(1.8f, 1.4f, 4.4f));
  });
  // The list of cars is filled in while the controller is being created, and the marker follows
  // afterwards, so there is a car to choose when the marker is handled.
  Ref<SceneObject> controller = &SceneObject::Create(
      "Controller", [&](SceneObject& object) { object.Add<SpawnPointController>().Prefabs = {car}; });
  Ref<SceneObject> marker = &SceneObject::Create("Marker", [](SceneObject& object) {
    object.SetPosition({20, 1, 5});
    object.Add<SpawnPoint>();
  });
  RunFrames(2);
  // The marker gives way to the car, which takes over its place at x = 20.
  EXPECT_FALSE(marker);
  std::vector<Ref<Rigidbody>> bodies = FindComponents<Rigidbody>();
  ASSERT_EQ(bodies.size(), 1u);  // The controller's own template stays hidden.
  EXPECT_EQ(bodies[0]->Constraints(), 122);
  // The template's mass of 1200 is replaced when the car is parked.
  EXPECT_EQ(bodies[0]->Mass(), 3000);
  EXPECT_NEAR(bodies[0]->Object().Position().x, 20, 0.01f);
  RunSeconds(6);
  // The controller is needed just for placing the cars and removes itself afterwards.
  EXPECT_FALSE(controller);
}

class WeatherSettingsTest : public EngineTest {
 protected:
  WeatherSettingsTest() {
    SceneObject& holder = SceneObject::Create("Weather");
    weather = &holder.Add<WeatherSystem>();
    // The tests pick weathers by their index in this order: 0 clear, 1 rain, 2 storm, 3 snow.
    for (const char* name : {"Clear", "Rain", "Storm", "Snow"}) {
      weather->weatherTypes.push_back(MakeAsset<WeatherType>(WeatherType{name}));
    }
    weather->ChangeWeather(0);
    // Keeps the day from advancing by itself, so that the time changes when a test calls
    // SetTimeOfDay.
    weather->dayLengthSeconds = 0;
  }
  Ref<WeatherSystem> weather;
};

TEST_F(WeatherSettingsTest, ShadowLevelsComeFromTheQualityAndWrapAround) {
  // Each row holds a quality, the level from QualityForShadow and the level from LevelForQuality.
  // The two functions part at qualities 1 and 3, where the first gives 3 and the second 0.
  const std::tuple<int, int, int> table[] = {{0, 0, 0}, {1, 3, 0}, {2, 1, 1}, {3, 3, 0}, {4, 2, 2}, {5, 3, 3}};
  for (auto [quality, panel, start] : table) {
    Database::Instance().SetQualityLevel(quality);
    EXPECT_EQ(WeatherGraphicSettings::QualityForShadow(), panel) << quality;
    EXPECT_EQ(ResollutionForWeather::LevelForQuality(quality), start) << quality;
  }
  WeatherGraphicSettings& panel = SceneObject::Create("Panel").Add<WeatherGraphicSettings>();
  for (int i = 0; i < 4; ++i) panel.shadowQualityTexts[i] = {};
  WeatherGraphicSettings::SetWeatherSunShadowQuality(3);
  // Levels run from 0 to 3 and wrap both ways: 3 + 1 becomes 0, and 0 - 1 becomes 3.
  panel.ChangeSunShadowQuality(1);
  EXPECT_EQ(WeatherGraphicSettings::WeatherSunShadowQuality(), 0);
  EXPECT_EQ(weather->sunShadowType, SunShadowType::None);
  panel.ChangeSunShadowQuality(-1);
  EXPECT_EQ(WeatherGraphicSettings::WeatherSunShadowQuality(), 3);
  EXPECT_TRUE(weather->sunShafts);
}

// The sun's shadows of a level follow the quality that the player picks in it, whatever the level started at, and a
// change of quality resets a stored level of the player's own to the quality's.
TEST_F(WeatherSettingsTest, PickingAQualityInALevelGivesTheSunTheShadowsOfALevelStartedAtIt) {
  weather->sun = SceneObject::Create("Sun").Add<Light>();
  SceneObject& services = SceneObject::Create("LevelServices");
  LevelLoader& loader = services.Add<LevelLoader>();
  loader.oyunIciMi = true;
  struct Case {
    int startedAt;
    std::optional<int> ownLevel;  ///< What the player picked in the weather's settings, if anything.
    int picked;
    SunShadowType type;
    SunShadowResolution resolution;
  };
  // The last row shows the reset. Quality 2 means level 1, soft shadows at low resolution; had the
  // player's own level 3 been kept, the resolution would be high.
  const Case cases[] = {
      {0, {}, 5, SunShadowType::Soft, SunShadowResolution::High},
      {2, {}, 5, SunShadowType::Soft, SunShadowResolution::High},
      {5, {}, 0, SunShadowType::None, SunShadowResolution::Low},
      {4, 3, 2, SunShadowType::Soft, SunShadowResolution::Low},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "started at " << c.startedAt << ", picked " << c.picked);
    // Clears what an earlier row stored, so that it isn't taken for the player's own choice in
    // this one.
    Prefs::DeleteKey("WeatherSunShadowQuality");
    if (c.ownLevel) WeatherGraphicSettings::SetWeatherSunShadowQuality(*c.ownLevel);
    Database::Instance().SetQualityLevel(c.startedAt);
    SceneObject& city = SceneObject::Create("WeatherSettings");
    // Made after the quality and the stored level are set, since it applies them to the sun when
    // it starts.
    city.Add<ResollutionForWeather>();
    RunFrames(2);
    // Holds for the starting qualities used here. LevelForQuality gives 0 for qualities 1 and 3,
    // so a row starting at one of those without a level of its own would begin with no shadows.
    EXPECT_EQ(weather->sun->shadows, c.startedAt > 0 || c.ownLevel.value_or(0) > 0);
    loader.SetQualityInGame(c.picked);
    RunFrames(2);
    EXPECT_EQ(weather->sunShadowType, c.type);
    EXPECT_EQ(weather->sunShadowResolution, c.resolution);
    EXPECT_EQ(weather->sun->shadows, c.type != SunShadowType::None);
    if (c.ownLevel) {
      EXPECT_EQ(WeatherGraphicSettings::WeatherSunShadowQuality(), WeatherGraphicSettings::QualityForShadow());
    }
    // Takes this row's component away before the next row makes its own, so that two of them never
    // answer the same change of quality.
    city.Destroy();
    RunFrames(1);
  }
}

TEST_F(WeatherSettingsTest, SnowSettlesWhiteInHalfAMinuteFaintlyAtNightAndMeltsSlower) {
  Asset<Material> ground = MakeAsset<Material>();
  weather->snowCover.push_back({ground, Color(0.6f, 0.6f, 0.6f)});
  // The weather itself blends almost at once, which leaves the slower growth of the snow as the
  // thing being timed.
  weather->blendSeconds = 0.01f;
  weather->SetTimeOfDay(0.5f);
  EXPECT_FALSE(ground->HasKeyword("_EMISSION"));
  weather->ChangeWeather(MakeAsset<WeatherType>(WeatherType{"Blizzard", 1, 0, 1, 0, 0}));
  // Full cover takes 30 seconds, so 15 give one half. The 20 after that pass the end, and the
  // cover stops at exactly 1.
  RunSeconds(15);
  EXPECT_NEAR(weather->SnowCover(), 0.5f, 0.05f);
  RunSeconds(20);
  EXPECT_FLOAT_EQ(weather->SnowCover(), 1);
  EXPECT_TRUE(ground->HasKeyword("_EMISSION"));
  EXPECT_NEAR(ground->GetColor("_EmissionColor").r, 0.6f, 0.01f);
  // Midnight dims the glow to three tenths: 0.6 * 0.3 = 0.18. The cover itself is still full.
  weather->SetTimeOfDay(0.0f);
  RunFrames(1);
  EXPECT_NEAR(ground->GetColor("_EmissionColor").r, 0.18f, 0.01f) << "the snow lies greyer in the dark";
  weather->ChangeWeather(0);
  // A minute melts half the cover, so melting it all would take two minutes against the half
  // minute it took to settle.
  RunSeconds(60);
  EXPECT_NEAR(weather->SnowCover(), 0.5f, 0.05f);
}

TEST_F(WeatherSettingsTest, RoadsGetWetOnlyBetweenRainyAndDryAtTheNextHour) {
  Asset<Material> asphalt = MakeAsset<Material>(), floor = MakeAsset<Material>();
  Ref<MaterialUpdateForWeather> made;
  SceneObject::Create("Wet", [&](SceneObject& object) {
    made = &object.Add<MaterialUpdateForWeather>();
    made->asphaltMaterial = asphalt;
    made->floorMaterial = floor;
    // These are the same assets as the system's entries 1 and 2, so rain and storm both count as
    // wet.
    made->rainyWeathers = {weather->weatherTypes[1], weather->weatherTypes[2]};
    // The change takes 2 seconds, and the runs of 3 seconds below let it finish.
    made->asphaltChangeTime = made->floorChangeTime = 2;
  });
  MaterialUpdateForWeather& wet = *made;
  RunFrames(2);
  EXPECT_FLOAT_EQ(asphalt->GetFloat("_Metallic"), wet.defaultAsphalt);
  weather->ChangeWeather(1);
  RunSeconds(3);
  EXPECT_FLOAT_EQ(asphalt->GetFloat("_Metallic"), wet.defaultAsphalt);  // Not before the hour turns.
  // One twenty-fourth of the day moves the clock into the next hour, which is when the roads look
  // at the weather again.
  weather->SetTimeOfDay(weather->TimeOfDay() + 1.0f / 24);
  RunSeconds(3);
  EXPECT_FLOAT_EQ(asphalt->GetFloat("_Metallic"), wet.rainyAsphalt);
  EXPECT_FLOAT_EQ(floor->GetFloat("_GlossMapScale"), wet.rainyFloor);
  weather->ChangeWeather(2);  // Rain to storm: both rainy.
  weather->SetTimeOfDay(weather->TimeOfDay() + 1.0f / 24);
  RunSeconds(3);
  EXPECT_FLOAT_EQ(asphalt->GetFloat("_Metallic"), wet.rainyAsphalt);
}

TEST_F(WeatherSettingsTest, PickingTheShownWeatherAsksNothingAndTheSystemsOwnChangeMovesTheTick) {
  WeatherOptionsChange& picker = SceneObject::Create("Picker").Add<WeatherOptionsChange>();
  // One tick for each weather, in the same order, as the weather's index chooses the tick to show.
  for (int i = 0; i < 4; ++i) picker.weatherTicks.push_back(&SceneObject::Create("Tick"));
  RunFrames(2);
  EXPECT_TRUE(picker.weatherTicks[0]->ActiveSelf());
  int changes = 0;
  weather->weatherChanged.Add(this, [&] { ++changes; });
  picker.ChangeWeather(0);
  EXPECT_EQ(changes, 0);
  // This change goes past the picker, straight to the system. The picker has to follow it at once,
  // since no frame is run before the checks.
  weather->ChangeWeather(3);
  EXPECT_EQ(picker.weatherIndex, 3);
  EXPECT_TRUE(picker.weatherTicks[3]->ActiveSelf());
  EXPECT_FALSE(picker.weatherTicks[0]->ActiveSelf());
}

TEST_F(WeatherSettingsTest, OverlappingTunnelZonesSwitchTheLightOnceEachWay) {
  ChangeColorInTunnel& tunnel = SceneObject::Create("Tunnel").Add<ChangeColorInTunnel>();
  tunnel.changeSkyColor = &SceneObject::Create("Sky").Add<ChangeSkyColor>();
  SceneObject& first = SceneObject::Create("ZoneA");
  SceneObject& second = SceneObject::Create("ZoneB");
  tunnel.AddTriggerObject(first);
  RunSeconds(0.5f);
  // The second zone is entered while the car is still in the first, as happens where two zones
  // overlap.
  tunnel.AddTriggerObject(second);
  RunSeconds(2);
  EXPECT_TRUE(tunnel.tunnelState);
  ASSERT_TRUE(weather->ambientOverride.has_value());
  tunnel.RemoveTriggerObject(first);
  // One zone is still occupied, so leaving the other must not bring back the light of day.
  EXPECT_TRUE(tunnel.tunnelState);
  tunnel.RemoveTriggerObject(second);
  RunSeconds(2);
  EXPECT_FALSE(tunnel.tunnelState);
  // Outside the tunnel the override is removed altogether, which hands the ambient light back to
  // the weather.
  EXPECT_FALSE(weather->ambientOverride.has_value());
}

TEST(DayNightTest, TheClockReadsTheShareOfTheDay) {
  // The share is multiplied by 24 hours: 0.75 gives 18:00, and the 1/48 below adds half an hour to
  // noon.
  EXPECT_EQ(DayNightController::ClockText(0.75f), "18:00");
  EXPECT_EQ(DayNightController::ClockText(0.5f + 1.0f / 48), "12:30");
}

class TrafficLightTest : public EngineTest {
 protected:
  TrafficLightTest() {
    SceneObject& root = SceneObject::Create("Lanes");
    traffic = &root.Add<TrafficSystem>();
    TrafficLane lane;
    lane.points = {{{0, 0, 0}}, {{0, 0, 10}}};
    TrafficConnector link;
    // The connector leads from the end of the lane back to the same lane, so one lane is enough
    // for a complete network.
    link.toLane = 0;
    link.points = {{{0, 0, 10}}, {{0, 0, 12}}};
    lane.connectors = {link};
    traffic->lanes = {lane};
    // Comes after the lanes are filled in, since it prepares the network from them.
    traffic->Prepare();
  }

  TSTrafficLight& Light(bool yellowStops) {
    SceneObject& object = SceneObject::Create("Light");
    TSTrafficLight& light = object.Add<TSTrafficLight>();
    light.manager = traffic;
    light.yellowLightsStopTraffic = yellowStops;
    auto phase = [](TSTrafficLight::LightType type, float seconds) {
      TSTrafficLight::TSLight entry;
      entry.lightType = type;
      entry.lightTime = seconds;
      return std::optional<TSTrafficLight::TSLight>(entry);
    };
    using Type = TSTrafficLight::LightType;
    // The empty entry is passed over, so the cycle lasts 10 + 3 + 12 = 25 seconds.
    light.lights = {phase(Type::Green, 10), std::nullopt, phase(Type::Yellow, 3), phase(Type::Red, 12)};
    // The light holds the same point that the tests read back with Point(0, 0, 0).
    light.pointsNormalLight = {{0, 0, 0}};
    return light;
  }

  Ref<TrafficSystem> traffic;
};

TEST_F(TrafficLightTest, PhasesCycleAndHoldTheStopLine) {
  TSTrafficLight& light = Light(true);
  const TrafficPoint& stop = traffic->Point(0, 0, 0);
  // The stops in time are 5, 11, 15 and 27 seconds. Green ends at 10, yellow at 13 and red at 25,
  // so each check lies at least a second from a change.
  RunSeconds(5);
  EXPECT_EQ(light.CurrentType(), TSTrafficLight::LightType::Green);
  EXPECT_EQ(stop.reservationId, 0);
  RunSeconds(6);
  EXPECT_EQ(light.CurrentType(), TSTrafficLight::LightType::Yellow);
  // A held line carries the id of its light, and 0 means free. The connector is marked along with
  // the point and has to be released with it.
  EXPECT_EQ(stop.reservationId, light.trafficLightID);
  EXPECT_TRUE(traffic->Connector(0, 0).reservedByLight);
  RunSeconds(4);
  EXPECT_EQ(light.CurrentType(), TSTrafficLight::LightType::Red);
  RunSeconds(12);
  EXPECT_EQ(light.CurrentType(), TSTrafficLight::LightType::Green);
  EXPECT_EQ(stop.reservationId, 0);
  EXPECT_FALSE(traffic->Connector(0, 0).reservedByLight);
}

TEST_F(TrafficLightTest, AYellowThatDoesNotStopLeavesTheLineFree) {
  TSTrafficLight& light = Light(false);
  RunSeconds(11);
  EXPECT_EQ(light.CurrentType(), TSTrafficLight::LightType::Yellow);
  EXPECT_EQ(traffic->Point(0, 0, 0).reservationId, 0);
}

TEST_F(TrafficLightTest, JoiningTheMastersCycleSkipsPhasesThatHavePassed) {
  TSTrafficLight& light = Light(true);
  RunFrames(1);
  light.lights.erase(light.lights.begin() + 1);  // Green, yellow, red.
  // The master had 4 seconds of green left at time 100. It is now 101, so the same phase goes on
  // with 3.
  light.GetLightInfoToMasterClient(0, 4, 100, 101);
  EXPECT_EQ(light.lightToPlay, 0);
  EXPECT_FLOAT_EQ(light.getTimerToMasterClient, 3);
  light.GetLightInfoToMasterClient(0, 2, 100, 105);
  EXPECT_EQ(light.lightToPlay, 2);  // Yellow lasts 3 s: so red, with 12 - 5 s left.
  EXPECT_FLOAT_EQ(light.getTimerToMasterClient, 7);
}

}  // namespace
}  // namespace zt
