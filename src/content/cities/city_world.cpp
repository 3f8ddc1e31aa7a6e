#include "content/cities/city_world.h"

#include "content/cities/city_parts.h"
#include "content/cities/road_network.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/painter.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "game/core/game_event.h"
#include "game/data/constants.h"
#include "game/missions/scheduler/mission_navigation.h"
#include "game/ui/settings/shadow_controller.h"
#include "game/ui/widgets/ui_animations.h"
#include "game/vehicle/billboards.h"
#include "game/world/city_car_hooks.h"
#include "game/world/crowds.h"
#include "game/world/npc_walkers.h"
#include "game/world/optimisation.h"
#include "game/world/quality_materials.h"
#include "game/world/rain_and_water.h"
#include "game/world/scene_audit_tools.h"
#include "game/world/sky_and_tunnels.h"
#include "game/world/spawn_points.h"
#include "game/world/weather_settings.h"
#include "platform/traffic/traffic_spawner.h"
#include "platform/traffic/traffic_system.h"
#include "platform/weather/weather_system.h"

namespace zt {

namespace {

/// A trigger volume that only notices, on the layer that rays pass through.
SceneObject& Zone(SceneObject& parent, std::string name, const Bounds& area) {
  SceneObject& zone = parent.AddChild(std::move(name), area.Center());
  zone.SetLayer(layer::kIgnoreRaycast);
  zone.Add<BoxCollider>(area.Size()).SetTrigger(true);
  return zone;
}

void AddWalkers(CityContext& city) {
  SceneObject& people = city.root.AddChild("NPC");
  SceneObject& paths = people.AddChild("WalkerPaths");
  std::vector<Ref<SceneObject>> pathObjects;
  for (const CityContext::NamedPath& path : city.walkerPaths) {
    SceneObject& object = paths.AddChild(path.name);
    object.Add<NPCPath>();
    for (size_t i = 0; i < path.points.size(); ++i) object.AddChild("Point" + std::to_string(i), path.points[i]);
    pathObjects.push_back(&object);
  }
  SceneObject& nodes = people.AddChild("PathNodes");
  for (const CityContext::PathNodeArea& area : city.pathNodes) {
    PathNode& node = Zone(nodes, "PathNode", area.area).Add<PathNode>();
    for (int index : area.paths) node.myPaths.push_back(pathObjects.at(index));
  }
  SceneObject& movers = people.AddChild("NpcMoverObjects");
  SceneObject& spawnerObject = people.AddChild("NpcSpawner");
  NPCSpawner& spawner = spawnerObject.Add<NPCSpawner>();
  spawner.NpcMoverObjects = &movers;
  spawner.decreaseEvent = MakeAsset<GameEvent>();
  GameEventListener& leaving = spawnerObject.Add<GameEventListener>();
  leaving.Event = spawner.decreaseEvent;
  leaving.Response.Bind(&spawner, &NPCSpawner::DecreaseCurrentNPC);

  NPCController& controller = people.Add<NPCController>();
  controller.NpcSpawner = &spawnerObject;
  controller.NpcMoverObjects = &movers;
  GameEventListener& option = people.Add<GameEventListener>();
  option.Event = Resources::Load<GameEvent>("Events/World/publicOption");
  option.Response.Bind(&controller, &NPCController::ChangeState);
}

void AddCrowds(CityContext& city) {
  SceneObject& crowds = city.root.AddChild("Crowds");
  crowds.Add<HumanModelsSpawnController>();
  for (const CityContext::Crowd& crowd : city.crowds) {
    SceneObject& group = Zone(crowds, "Group", crowd.area);
    group.Add<ModelGroupController>().SetEnabled(false);
    for (const Pose& spot : crowd.spots) {
      SceneObject& place = group.AddChild("Spot", spot.position, spot.rotation);
      place.Add<TalkingAnimController>();
    }
  }
}

/// An arrow along +x, four times the size it is drawn at (6.5 m by 3), for the spawn points' outlines.
Asset<Mesh> SpawnArrow() {
  static const Asset<Mesh> mesh = [] {
    MeshBuilder arrow;
    arrow.Box({-2, 1, 0}, {16, 2, 4});
    arrow.Extrude({{6, 0, -6}, {16, 0, 0}, {6, 0, 6}}, {0, 2, 0});
    return arrow.Build("SpawnArrow");
  }();
  return mesh;
}

/// The street where the players of a room meet: of those long enough for the meeting rows, one with two lanes each
/// way whose middle is nearest the middle of the city, or else the nearest of any. -1 for a city without one.
int MeetingRoad(const RoadNetwork& network, float length) {
  const Vec2 middle = (network.min + network.max) * 0.5f;
  int best = -1;
  std::pair<bool, float> bestScore{true, kInfinity};
  for (int i = 0; i < static_cast<int>(network.roads.size()); ++i) {
    const Road& road = network.roads[i];
    if (road.tunnel || road.kind == RoadKind::Highway || road.centre.size() < 2) continue;
    const Vec3 from = road.centre.front(), to = road.centre.back();
    if (Distance(from, to) < length) continue;
    const Vec3 half = (from + to) * 0.5f;
    const std::pair<bool, float> score{road.lanesEachWay < 2, Distance(Vec2(half.x, half.z), middle)};
    if (score < bestScore) {
      bestScore = score;
      best = i;
    }
  }
  return best;
}

/// Metres along the meeting street's lanes from their middle to its meeting places, in the kerb lane and the one
/// beside it. All face one way, as cars queued at a kerb, and the lanes take turns, so that the car ahead of a player
/// stands in the other lane, beside the own car in the chase camera's view rather than hidden behind it.
constexpr float kMeetingRows[2][5] = {{-24, -12, 0, 12, 24}, {-18, -6, 6, 18, 30}};

/// The places of the player spawn points, on the meeting street.
std::vector<LanePosition> MeetingSpots(const RoadNetwork& network, const TrafficSystem& traffic) {
  std::vector<LanePosition> spots;
  const int road = MeetingRoad(network, 2 * kMeetingRows[1][4] + 40);
  if (road < 0) return spots;
  for (int lane = 0; lane < static_cast<int>(traffic.lanes.size()) && lane < static_cast<int>(network.lanes.size());
       ++lane) {
    const LaneInfo& info = network.lanes[lane];
    if (info.road != road || !info.forward || info.number > 1) continue;
    const float middle = traffic.lanes[lane].Length() * 0.5f;
    for (float row : kMeetingRows[info.number]) spots.push_back(traffic.OnLane(lane, middle + row));
  }
  return spots;
}

void AddSpawnPoints(CityContext& city, TrafficSystem& traffic, const std::vector<Asset<Template>>& cars) {
  SceneObject& holder = city.root.AddChild("SpawnPoints");
  // The shapes that the developer outlines draw at the points; never drawn themselves.
  SceneObject& shapes = city.root.AddChild("GizmoShapes");
  MeshBuilder carShape;
  carShape.Box({0, 0, 0}, {8, 6, 18});
  AddMesh(shapes, "ParkedCar", carShape.Build("ParkedCarShape")).SetEnabled(false);
  MapType map = city.network.seaLevelZ < kInfinity ? MapType::OceanCity : MapType::BigCity;
  // Player spawn points where the players of a room meet, on one street in the middle of the city.
  for (const LanePosition& at : MeetingSpots(city.network, traffic)) {
    SceneObject& point = holder.AddChild("SpawnablePoint", at.position + Vec3(0, 0.3f, 0), LookRotation(at.direction));
    point.SetLayer(layer::kIgnoreRaycast);
    point.Add<BoxCollider>(Vec3(2.2f, 1.6f, 5)).SetTrigger(true);
    point.Add<SpawnablePoint>().mapType = map;
    point.Add<GizmoAdderByMesh>().gizmoMesh = SpawnArrow();
  }
  SceneObject& controller = city.root.AddChild("SpawnPointController");
  controller.Add<SpawnPointController>().Prefabs = cars;
  SceneObject& parked = city.root.AddChild("ParkedCars");
  Ref<SceneObject> carOutline = shapes.Find("ParkedCar");
  for (const Pose& pose : city.parkedCars) {
    SceneObject& point = parked.AddChild("SpawnPoint", pose.position, pose.rotation);
    point.Add<SpawnPoint>();
    GizmoAdderByGameObject& outline = point.Add<GizmoAdderByGameObject>();
    outline.gizmoGO = carOutline;
    outline.Rotation = {};
    outline.Position = {0, 0.75f, 0};
    outline.Color = Color::Hex(0xffb020);
  }
}

void AddWeatherComponents(CityContext& city, WeatherSystem& weather) {
  SceneObject& holder = city.root.AddChild("WeatherSettings");
  holder.Add<EnviromentWeatherCycleManager>().weatherSystem = &weather;
  holder.Add<ResollutionForWeather>();
  std::vector<Asset<WeatherType>> rainy{weather.weatherTypes.at(2), weather.weatherTypes.at(3)};
  for (auto [asphalt, floor] : {std::pair{city.materials.street, city.materials.asphalt},
                                std::pair{city.materials.avenue, city.materials.highway}}) {
    MaterialUpdateForWeather& wet = holder.Add<MaterialUpdateForWeather>();
    wet.asphaltMaterial = asphalt;
    wet.floorMaterial = floor;
    wet.defaultAsphalt = 0;
    wet.rainyAsphalt = 0.35f;
    wet.defaultFloor = 0.15f;
    wet.rainyFloor = 0.7f;
    wet.rainyWeathers = rainy;
  }

  // Reflections of the sky by the hour, for glossy paint and glass.
  auto panorama = [](Color top, Color horizon, Color ground, std::string name) {
    return Texture::Computed(64, 32,
                             [=](Vec2 uv) {
                               float v = uv.y * 2 - 1;
                               return v > 0 ? Lerp(horizon, top, std::pow(v, 0.6f))
                                            : Lerp(horizon, ground, std::min(1.0f, -v * 4));
                             },
                             {.name = std::move(name), .wrap = TextureWrap::Repeat});
  };
  DailyReflectionUpdater& reflections = holder.Add<DailyReflectionUpdater>();
  auto probe = [&](const char* name, Asset<Texture> texture, float intensity) {
    SceneObject& object = holder.AddChild(name);
    ReflectionProbe& reflection = object.Add<ReflectionProbe>();
    reflection.panorama = std::move(texture);
    reflection.intensity = intensity;
    object.Add<ReflectionProbeGizmos>();
    object.SetActive(false);
    return Ref<SceneObject>(&object);
  };
  reflections.DayReflection =
      probe("DayReflection",
            panorama(Color(0.25f, 0.45f, 0.8f), Color(0.8f, 0.86f, 0.92f), Color(0.3f, 0.3f, 0.3f), "DayPanorama"), 1);
  reflections.NightReflection = probe(
      "NightReflection",
      panorama(Color(0.02f, 0.03f, 0.08f), Color(0.15f, 0.13f, 0.16f), Color(0.05f, 0.05f, 0.05f), "NightPanorama"),
      0.8f);
  reflections.SunSetAndRiseReflection = probe(
      "SunSetAndRiseReflection",
      panorama(Color(0.25f, 0.3f, 0.55f), Color(0.98f, 0.6f, 0.38f), Color(0.2f, 0.16f, 0.15f), "DuskPanorama"), 1);
}

/// The ocean city's roads take a material by quality: matt and plain when low, glossy when high.
void AddRoadQuality(CityContext& city) {
  if (city.network.seaLevelZ == kInfinity) return;
  LODMaterial& roads = city.root.AddChild("RoadQuality").Add<LODMaterial>();
  roads.lowRoadMaterial = "Materials/Roads/low";
  roads.mediumRoadMaterial = "Materials/Roads/medium";
  roads.highRoadMaterial = "Materials/Roads/high";
  roads.ultraRoadMaterial = "Materials/Roads/ultra";
  roads.lowOtherPlaneMaterial = roads.highOtherPlaneMaterial = "Materials/Roads/medium";
  if (Ref<SceneObject> chunks = city.root.Find("Static")) {
    for (const Ref<SceneObject>& chunk : chunks->Children()) {
      if (Ref<SceneObject> surface = chunk->Find("Static")) roads.roads.push_back(surface);
    }
  }
}

void AddTunnel(CityContext& city, WeatherSystem& weather) {
  if (city.tunnel.IsEmpty()) return;
  SceneObject& holder = city.root.AddChild("Tunnel");
  ChangeColorInTunnel& tunnel = holder.Add<ChangeColorInTunnel>();
  SceneObject& blend = holder.AddChild("ChangeSkyColor");
  ChangeSkyColor& sky = blend.Add<ChangeSkyColor>();
  sky.directionalLight = weather.sun ? &weather.sun->Object() : Ref<SceneObject>();
  blend.SetActive(false);
  tunnel.changeSkyColor = &sky;
  tunnel.directionalLight = sky.directionalLight;
  Zone(holder, "TunnelZone", city.tunnel).Add<TunnelTrigger>().tunnel = &tunnel;

  // Out of the sun the car's shadow is cast from above onto the tunnel's floor and kerbs; a gate across each mouth
  // switches it over as the car passes, and back as it leaves by either end.
  ShadowController& shadows = holder.Add<ShadowController>();
  for (float end : {city.tunnel.min.z + 2, city.tunnel.max.z - 2}) {
    Bounds gate = Bounds::Around({city.tunnel.Center().x, 3, end}, {city.tunnel.Size().x, 6, 1});
    Zone(holder, "ShadowGate", gate).Add<MakeShadow>().SC = &shadows;
  }

  // The rain stops inside, and starts again at either end.
  SceneObject& rain = weather.rain ? weather.rain->Object() : holder;
  RainController& controller = rain.GetOrAdd<RainController>();
  controller.rainParticle = weather.rain;
  Bounds inside = city.tunnel;
  inside.min += Vec3(0, 0, 8);
  inside.max -= Vec3(0, 0, 8);
  Zone(rain, "InTunnel", inside).Add<RainInOutTrigger>().inTunnel = true;
  for (float end : {city.tunnel.min.z - 4, city.tunnel.max.z + 4}) {
    Bounds gate = Bounds::Around({city.tunnel.Center().x, 3, end}, {city.tunnel.Size().x, 6, 3});
    Zone(rain, "OutOfTunnel", gate).Add<RainInOutTrigger>().inTunnel = false;
  }
}

/// Six frames of a gull's wing beat side by side, wings from high over the back to low under it and up again.
Asset<Texture> BirdSheet() {
  static const Asset<Texture> sheet = Texture::Painted(384, 64, [](Painter& p) {
    const float lift[6] = {-20, -9, 4, 12, 4, -9};  // Wing tips above (negative) or below the body, in pixels.
    for (int frame = 0; frame < 6; ++frame) {
      const float x = 64.0f * frame + 32;
      const float y = 34;
      const float tip = lift[frame];
      for (float side : {-1.0f, 1.0f}) {
        p.MoveTo({x, y - 2})
            .CurveTo({x + side * 10, y - 6 + tip * 0.5f}, {x + side * 22, y + tip * 0.8f}, {x + side * 29, y + tip})
            .CurveTo({x + side * 20, y + tip * 0.5f + 3}, {x + side * 9, y + 2}, {x, y + 3})
            .Fill(Color(0.16f, 0.17f, 0.19f));
      }
      p.Ellipse({x, y}, {7, 3.2f}).Fill(Color(0.2f, 0.21f, 0.23f));
    }
  });
  return sheet;
}

/// Small flocks high over the parks and squares, each bird flapping on a six-frame sheet.
void AddBirds(CityContext& city) {
  if (city.crowds.empty()) return;
  SceneObject& holder = city.root.AddChild("Birds");
  holder.SetLayer(layer::kTransparentFx);
  MeshBuilder quad;
  quad.Quad({-0.9f, -0.45f, 0}, {0.9f, -0.45f, 0}, {0.9f, 0.45f, 0}, {-0.9f, 0.45f, 0});
  const Asset<Mesh> mesh = quad.Build("Bird");
  const Asset<Material> material = Material::Transparent(colors::kWhite, BirdSheet());
  const size_t flocks = std::min<size_t>(city.crowds.size(), 4);
  for (size_t f = 0; f < flocks; ++f) {
    const Vec3 centre = city.crowds[f * city.crowds.size() / flocks].area.Center();
    for (int b = 0; b < 3; ++b) {
      const Vec3 at = centre + Vec3(city.random.Range(-6.0f, 6.0f), 20 + city.random.Range(0.0f, 6.0f),
                                    city.random.Range(-6.0f, 6.0f));
      SceneObject& bird = holder.AddChild("Bird", at);
      MeshRenderer& renderer = bird.Add<MeshRenderer>(mesh, material);
      renderer.castShadows = false;
      renderer.receiveShadows = false;
      Animated_Texure_birds& wings = bird.Add<Animated_Texure_birds>();
      wings.framesPerSecond = city.random.Range(7.0f, 10.0f);
      LookAtFreeTarget& facing = bird.Add<LookAtFreeTarget>();
      facing.LockY = true;
      facing.reverseX = true;
    }
  }
}

}  // namespace

void AddCityLife(Scene& /*scene*/, CityContext& city, TrafficSystem& traffic, WeatherSystem& weather,
                 const std::vector<Asset<Template>>& trafficCars) {
  city.root.Add<CityCarHooks>();
  AddWalkers(city);
  AddCrowds(city);
  AddSpawnPoints(city, traffic, trafficCars);
  AddWeatherComponents(city, weather);
  AddTunnel(city, weather);
  AddRoadQuality(city);
  AddSeasons(city);
  AddBirds(city);

  // The traffic, sized by the quality level and the player's speed.
  SceneObject& limiter = city.root.AddChild("TrafficLimit");
  TrafficLimit& limit = limiter.Add<TrafficLimit>();
  Ref<TrafficSystem> lanes = &traffic;
  limit.spawnerTemplate = MakeTemplate("TrafficSpawner", [=](SceneObject& root) {
    TrafficSpawner& spawner = root.Add<TrafficSpawner>();
    spawner.cars = trafficCars;
    spawner.system = lanes;
    spawner.amount = 12;
  });
}

}  // namespace zt
