#include "content/levels/level_templates.h"

#include "content/cars/car_parts.h"
#include "content/cities/road_network.h"
#include "content/driving/level_cameras.h"
#include "content/driving/minimap_hud.h"
#include "content/levels/racing_events.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/render/world_text.h"
#include "engine/resources/resources.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "game/levels/checkpoints.h"
#include "game/levels/level_components.h"
#include "game/levels/level_night.h"
#include "game/levels/offline_levels_race_ai_car.h"
#include "game/levels/racing_level.h"
#include "game/levels/start_point_script.h"
#include "game/missions/scheduler/mission_navigation.h"
#include "game/traffic/bus_stop_script.h"
#include "game/traffic/car_rules.h"
#include "game/traffic/navigation/navigation_road_loader.h"
#include "game/ui/widgets/ui_animations.h"
#include "game/vehicle/billboards.h"
#include "game/vehicle/kvd_ai_car_controller.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "platform/navigation/navigation.h"

namespace zt {

namespace {

/// Words that float in the world, casting no shadow, with a dark ring that keeps them readable against a bright sky.
void AddOutlinedText(SceneObject& object, std::string text, float size, Color colour) {
  WorldText& words = object.Add<WorldText>(std::move(text), size, colour);
  words.castShadows = false;
  OutlineScript& outline = object.Add<OutlineScript>();
  outline.pixelSize = 1.5f;
  outline.outlineColor = Color(0.08f, 0.09f, 0.11f);
  outline.resolutionDependant = true;
}

/// A place on a road: where a car stands and which way it faces.
struct RoadSpot {
  Vec3 position{};
  Vec3 forward = kForward;

  Quat Rotation() const { return LookRotation(forward); }
  Vec3 Right() const { return Vec3(forward.z, 0, -forward.x); }
};

/// How one level plays.
struct LevelPlan {
  std::string id;
  enum class Kind { Parking, Stops, TimeAttack, Racing } kind = Kind::Stops;
  int number = 1;
  int stops = 1;       ///< Stops or checkpoints.
  float spacing = 90;  ///< Metres of road between them.
  float time = 0;      ///< Seconds; 0 for no limit.
  int life = 3;
  float tolerance = 1.4f;     ///< Metres of the parking box.
  float bayLength = 9;        ///< Metres between the parked cars around a parking bay.
  float angleTolerance = 12;  ///< Degrees by which the parked car may stand askew.
  int opponents = 0;
  float rivalSpeed = 100;  ///< km/h that the opponents keep to.
  bool night = false;
  uint32_t seed = 1;
  const RoadNetwork* city = nullptr;  ///< The map whose roads it runs on; none for the big city.
};

const RoadNetwork& BigCity() {
  static const RoadNetwork network = MakeBigCity();
  return network;
}

const RoadNetwork& OceanCity() {
  static const RoadNetwork network = MakeOceanCity();
  return network;
}

const RoadNetwork& City(const LevelPlan& plan) { return plan.city ? *plan.city : BigCity(); }

/// Points along the kerb lane of a road, every metre or so, in the direction of travel.
std::vector<RoadSpot> LaneSpots(const RoadNetwork& city, int roadIndex, bool forward) {
  const Road& road = city.roads.at(roadIndex);
  std::vector<Vec3> centre = city.TrimmedCentre(roadIndex);
  if (!forward) std::reverse(centre.begin(), centre.end());
  // The kerb lane's middle, as the traffic lanes lie: a highway keeps a hard shoulder beyond it.
  const float offset = (road.lanesEachWay - 0.5f) * road.laneWidth + (road.kind == RoadKind::Highway ? 0.75f : 0.0f);
  std::vector<RoadSpot> spots;
  for (size_t i = 0; i + 1 < centre.size(); ++i) {
    const Vec3 a = centre[i], b = centre[i + 1];
    Vec3 direction = b - a;
    direction.y = 0;
    const float length = Length(direction);
    if (length < 0.01f) continue;
    direction /= length;
    const Vec3 right(direction.z, 0, -direction.x);
    for (float t = 0; t < length; t += 1) {
      spots.push_back({a + direction * t + right * offset, direction});
    }
  }
  return spots;
}

bool Drivable(const Road& road) { return !road.tunnel && road.kind != RoadKind::Highway; }

/// A drive through the city from a road, taking a turn at each junction onto roads that `use` accepts, long enough
/// for `metres`. `clear`, when given, marks the spots where a car can stand square on its lane, clear of the junction
/// mouths: past the crossing and far enough on to have come out of the turn, and short of the stop line ahead.
std::vector<RoadSpot> Route(const RoadNetwork& city, uint32_t seed, float metres,
                            const std::function<bool(const Road&)>& use = Drivable,
                            std::vector<bool>* clear = nullptr) {
  // Metres beyond the mouths: out of the turn with room to straighten and slow down, and on a wider road across from
  // the lane that a left turn ends on.
  constexpr float kClearAfter = 20, kClearAfterWide = 30, kClearBefore = 4;
  Random random(seed);
  std::vector<int> candidates;
  for (int i = 0; i < static_cast<int>(city.roads.size()); ++i) {
    if (use(city.roads[i]) && city.TrimmedCentre(i).size() >= 2) candidates.push_back(i);
  }
  int road = random.Pick(candidates);
  bool forward = random.Chance(0.5f);
  std::vector<RoadSpot> route;
  for (int legs = 0; legs < 40 && static_cast<float>(route.size()) < metres; ++legs) {
    std::vector<RoadSpot> leg = LaneSpots(city, road, forward);
    route.insert(route.end(), leg.begin(), leg.end());
    if (clear) {
      const float mouth = city.MouthLength(road);
      const float after = city.roads[road].lanesEachWay > 1 ? kClearAfterWide : kClearAfter;
      for (size_t i = 0; i < leg.size(); ++i) {
        clear->push_back(static_cast<float>(i) >= mouth + after &&
                         static_cast<float>(leg.size() - i) >= mouth + kClearBefore);
      }
    }
    const int junction = forward ? city.roads[road].to : city.roads[road].from;
    std::vector<int> next;
    // Never into a road whose far end leads nowhere else, such as a ramp onto the ring road.
    auto onward = [&](int other) {
      const Road& candidate = city.roads.at(other);
      const int far = candidate.from == junction ? candidate.to : candidate.from;
      int ways = 0;
      for (int beyond : city.junctions.at(far).roads) ways += beyond != other && use(city.roads.at(beyond)) ? 1 : 0;
      return ways > 0;
    };
    for (int other : city.junctions.at(junction).roads) {
      if (other != road && use(city.roads.at(other)) && onward(other)) next.push_back(other);
    }
    if (next.empty()) break;
    road = random.Pick(next);
    forward = city.roads[road].from == junction;
  }
  return route;
}

Asset<Material> Shared(const std::string& name, const std::function<Asset<Material>()>& make) {
  static std::map<std::string, Asset<Material>> materials;
  Asset<Material>& material = materials[name];
  if (!material) material = make();
  return material;
}

Asset<Mesh> MarkerMesh() {
  static Asset<Mesh> mesh = [] {
    MeshBuilder builder;
    builder.SetColor(Color::Hex(0xFFB020)).Cone({0, 1.1f, 0}, {0, 0, 0}, 0.55f, 0.0f, 4, Caps::Closed, Shading::Flat);
    builder.Cone({0, 1.1f, 0}, {0, 1.7f, 0}, 0.55f, 0.0f, 4, Caps::Closed, Shading::Flat);
    return builder.Build("StopMarker");
  }();
  return mesh;
}

Asset<Mesh> BayMesh(Vec2 size) {
  MeshBuilder builder;
  const float w = 0.18f;
  builder.SetColor(colors::kWhite);
  builder.Floor({0, 0.03f, size.y * 0.5f}, {size.x, w});
  builder.Floor({0, 0.03f, -size.y * 0.5f}, {size.x, w});
  builder.Floor({size.x * 0.5f, 0.03f, 0}, {w, size.y});
  builder.Floor({-size.x * 0.5f, 0.03f, 0}, {w, size.y});
  return builder.Build("Bay");
}

Asset<Mesh> ConeMesh() {
  static Asset<Mesh> mesh = [] {
    MeshBuilder builder;
    builder.SetColor(Color::Hex(0xF06A1D)).Cone({0, 0, 0}, {0, 0.75f, 0}, 0.2f, 0.03f, 10);
    builder.SetColor(colors::kWhite).Cylinder({0, 0.38f, 0}, {0, 0.5f, 0}, 0.125f, 10);
    builder.SetColor(Color::Hex(0x2B2B2B)).Box({0, 0.02f, 0}, {0.5f, 0.04f, 0.5f});
    return builder.Build("Cone");
  }();
  return mesh;
}

/// Within 70 m of the open stop its marker stands the higher the farther the car is, so that it shows over the
/// traffic, and an arrow at the screen's edge points to the stop while it is out of sight.
void AddStopNavigation(SceneObject& stop) {
  const Ref<SceneObject> marker = stop.FindDescendant("BusStopMarker");
  if (!marker) return;
  // The marker bobs on its own; the holder carries it up and down, and turns it to the car.
  SceneObject& area = *marker->Parent();
  SceneObject& floating = area.AddChild("Floating");
  marker->SetParent(floating, Keep::Local);
  SceneObject& zone = stop.AddChild("NavigationZone");
  zone.SetLayer(layer::kIgnoreRaycast);
  // Its corners within the 101 m from the camera at which an arrow lets its place go.
  zone.Add<BoxCollider>(Vec3(140, 30, 140), Vec3(0, 15, 0)).SetTrigger(true);
  MissionNavigationSystem& rising = zone.Add<MissionNavigationSystem>();
  rising.obj1 = &floating;
  rising.isLocalPos = false;  // The stop is turned to its road; the car is a root.
  rising.minPositionY = stop.Position().y;
  rising.maxPositionY = stop.Position().y + 7.5f;
  zone.Add<OfflineNavigationTriggger>().navigation = &rising;
}

/// A stop: the object with its area, marker, floor outline and guide. The area lies across the car that parks in it.
SceneObject& AddStop(SceneObject& parent, int index, const RoadSpot& spot, const LevelPlan& plan, Vec2 bay) {
  SceneObject& stop = parent.AddChild("BusStop" + std::to_string(index), spot.position, spot.Rotation());
  stop.SetActive(false);
  stop.Add<BusStopScript>();
  AddStopArea(
      stop, [](SceneObject& area) -> BusStopAreaScript& { return area.Add<BusStopAreaScript>(); }, bay, {plan.tolerance, plan.tolerance}, plan.angleTolerance, index + 1);
  // The stop's spot on the maps, shown with the stop, leads the guide line to it.
  SceneObject& navigation = stop.AddChild("NavigationMarker");
  navigation.Add<NavigateMeToBusStop>();
  AddMapMarker(navigation, Color::Hex(0xFFB020));
  AddStopNavigation(stop);
  return stop;
}

}  // namespace

SceneObject& AddStopArea(SceneObject& stop, const std::function<BusStopAreaScript&(SceneObject&)>& addArea, Vec2 bay,
                         Vec2 tolerance, float angleTolerance, int number) {
  SceneObject& area = stop.AddChild("Area", Vec3(0), Euler(0, -90, 0));
  area.SetLayer(layer::kIgnoreRaycast);
  BoxCollider& trigger = area.Add<BoxCollider>(Vec3(bay.y + 1.5f, 3, bay.x + 1), Vec3(0, 1.5f, 0));
  trigger.SetTrigger(true);
  BusStopAreaScript& script = addArea(area);
  script.tolarance = tolerance;
  script.angleDifferenceTolarance = angleTolerance;
  MeshBuilder zone;
  zone.SetColor(Color(1, 1, 1, 1)).Box({0, 0.9f, 0}, {bay.y, 1.8f, bay.x});
  // The area's own mesh: the zone that shows while the car is inside the trigger but not yet in the bay.
  MeshRenderer& glow = area.Add<MeshRenderer>(
      zone.Build("StopZone"), Shared("zone", [] { return Material::Transparent(Color(0.3f, 0.85f, 1, 0.16f)); }));
  glow.castShadows = false;
  glow.SetEnabled(false);
  AddMesh(area, "Cube", BayMesh({bay.y, bay.x}),
          Shared("bayLines", [] { return Material::Unlit(Color(1, 0.75f, 0.2f, 1)); }));
  SceneObject& marker = area.AddChild("BusStopMarker", Vec3(0, 2.6f, 0));
  MeshRenderer& diamond =
      AddMesh(marker, "Diamond", MarkerMesh(),
              Shared("marker", [] { return Material::Emissive(Color::Hex(0xFFB020), Color::Hex(0xFF9A10)); }));
  diamond.castShadows = false;
  // The stop's number over the marker, turned to the driver and kept upright.
  SceneObject& label = marker.AddChild("Number", Vec3(0, 2.5f, 0));
  AddOutlinedText(label, std::to_string(number), 0.9f, colors::kWhite);
  LookAtFreeTarget& facing = label.Add<LookAtFreeTarget>();
  facing.LockY = true;
  facing.reverseX = true;
  return area;
}

SceneObject* AddParkedCar(SceneObject& parent, const std::string& carId, Vec3 position, Quat rotation, int number) {
  Asset<Template> recipe = Resources::Load<Template>("Cars/" + carId);
  if (!recipe) return nullptr;
  SceneObject& car = recipe->Prototype().Copy(parent);
  car.SetName("ParkedCar");
  car.SetTag("Untagged");
  car.SetPosition(position);
  car.SetRotation(rotation);
  if (Ref<Rigidbody> body = car.Get<Rigidbody>()) body->SetKinematic(true);
  car.Add<StandingObstacle>();
  cars::SetCarPlates(car, cars::StandingCarPlate(number));
  cars::KeepOffDecalLayer(car);
  return &car;
}

namespace {

void AddCone(SceneObject& parent, Vec3 position) {
  SceneObject& cone = parent.AddChild("Cone", position);
  AddMesh(cone, "Mesh", ConeMesh(), Shared("cone", [] { return Material::VertexColored(); }));
  cone.Add<BoxCollider>(Vec3(0.4f, 0.75f, 0.4f), Vec3(0, 0.375f, 0));
}

const char* const kParkedCars[] = {"golf", "civic", "arteon", "fiat", "i20"};

/// A parking bay on the kerb lane with cars in front and behind, and cones along the kerb.
void AddParkingBay(SceneObject& root, int index, const RoadSpot& spot, const LevelPlan& plan, Random& random) {
  const Vec2 bay{2.4f, plan.bayLength};
  AddStop(root, index, spot, plan, bay);
  SceneObject& props = root.AddChild("Bay" + std::to_string(index) + "Props");
  const float carHalf = 2.3f;
  for (int side = -1; side <= 1; side += 2) {
    const Vec3 at = spot.position + spot.forward * (side * (plan.bayLength * 0.5f + carHalf + 0.4f));
    AddParkedCar(props, random.Pick(kParkedCars), at, spot.Rotation(), index * 2 + (side > 0 ? 1 : 0));
  }
  for (int i = -1; i <= 1; ++i) AddCone(props, spot.position + spot.Right() * 1.7f + spot.forward * (i * 2.5f));
}

SceneObject& AddStartPoint(SceneObject& root, const RoadSpot& spot, const LevelPlan& plan) {
  SceneObject& start = root.AddChild("StartPoint", spot.position + Vec3(0, 0.6f, 0), spot.Rotation());
  StartPointScript& script = start.Add<StartPointScript>();
  start.Add<StartPoint>();
  script.time = plan.time;
  script.life = plan.life;
  script.arrow_dist = 12;
  MeshBuilder pad;
  pad.SetColor(Color(1, 1, 1, 0.5f)).Floor({0, -0.55f, 0}, {2.4f, 5});
  AddMesh(start, "Pad", pad.Build("StartPad"), Shared("pad", [] { return Material::Transparent(); }));
  return start;
}

/// The spot `metres` along the route, clamped to it.
const RoadSpot& Along(const std::vector<RoadSpot>& route, float metres) {
  const size_t index = std::min(route.size() - 1, static_cast<size_t>(std::max(0.0f, metres)));
  return route.at(index);
}

/// A parking street: the kerb lane of two-lane roads followed straight on through junctions, with a second lane the
/// same way to pull out into at a bay. `bayFits` marks the spots well clear of the junctions.
struct ParkingRun {
  std::vector<RoadSpot> spots;
  std::vector<bool> bayFits;
};

ParkingRun ParkingStreet(const RoadNetwork& city, uint32_t seed, float metres) {
  constexpr float kClearAfter = 40, kClearBefore = 20;  ///< Metres from the junctions behind and ahead.
  auto wide = [](const Road& road) { return Drivable(road) && road.lanesEachWay >= 2; };
  auto follow = [&](int road, bool forward) {
    ParkingRun run;
    for (int legs = 0; legs < 12 && static_cast<float>(run.spots.size()) < metres; ++legs) {
      const std::vector<RoadSpot> leg = LaneSpots(city, road, forward);
      for (size_t i = 0; i < leg.size(); ++i) {
        run.spots.push_back(leg[i]);
        run.bayFits.push_back(static_cast<float>(i) >= kClearAfter &&
                              static_cast<float>(leg.size() - i) >= kClearBefore);
      }
      const int junction = forward ? city.roads[road].to : city.roads[road].from;
      const Vec3 heading = -city.Leaving(road, junction);
      int next = -1;
      for (int other : city.junctions.at(junction).roads) {
        if (other != road && wide(city.roads.at(other)) && Dot(city.Leaving(other, junction), heading) > 0.95f) {
          next = other;
        }
      }
      if (next < 0) break;
      road = next;
      forward = city.roads[road].from == junction;
    }
    return run;
  };
  Random random(seed);
  std::vector<std::pair<int, bool>> starts;
  for (int i = 0; i < static_cast<int>(city.roads.size()); ++i) {
    if (!wide(city.roads[i])) continue;
    for (bool forward : {true, false}) {
      if (static_cast<float>(follow(i, forward).spots.size()) >= metres) starts.push_back({i, forward});
    }
  }
  const auto [road, forward] = random.Pick(starts);
  return follow(road, forward);
}

/// The spot nearest to `metres` along the run where a bay fits, looking ahead first.
const RoadSpot& BaySpot(const ParkingRun& run, float metres) {
  const size_t wanted = std::min(run.spots.size() - 1, static_cast<size_t>(std::max(0.0f, metres)));
  for (size_t i = wanted; i < run.spots.size(); ++i) {
    if (run.bayFits[i]) return run.spots[i];
  }
  for (size_t i = wanted; i-- > 0;) {
    if (run.bayFits[i]) return run.spots[i];
  }
  return run.spots.at(wanted);
}

/// The spot nearest to `metres` along the route where `clear` holds, or the spot at `metres` when none does.
const RoadSpot& ClearSpot(const std::vector<RoadSpot>& route, const std::vector<bool>& clear, float metres) {
  const size_t wanted = std::min(route.size() - 1, static_cast<size_t>(std::max(0.0f, metres)));
  for (size_t step = 0; step < route.size(); ++step) {
    if (wanted + step < route.size() && clear.at(wanted + step)) return route[wanted + step];
    if (step <= wanted && clear.at(wanted - step)) return route[wanted - step];
  }
  return route.at(wanted);
}

void BuildStopsLevel(SceneObject& root, const LevelPlan& plan) {
  const float length = 40 + plan.spacing * plan.stops + 20;
  const bool parking = plan.kind == LevelPlan::Kind::Parking;
  const ParkingRun street = parking ? ParkingStreet(City(plan), plan.seed, length) : ParkingRun{};
  std::vector<bool> clear;
  const std::vector<RoadSpot> route = parking ? street.spots : Route(City(plan), plan.seed, length, Drivable, &clear);
  SceneObject& start = AddStartPoint(root, route.front(), plan);
  StartPointScript& script = start.Require<StartPointScript>();
  Random random(plan.seed * 31 + 7);
  for (int i = 0; i < plan.stops; ++i) {
    if (parking) {
      AddParkingBay(root, i, BaySpot(street, 40 + plan.spacing * (i + 1) - 25), plan, random);
    } else {
      // A stop is never in a junction mouth, where the car would stand on the crossing or still in its turn.
      AddStop(root, i, ClearSpot(route, clear, 40 + plan.spacing * (i + 1)), plan, {2.8f, 6});
    }
    script.busStops.push_back(root.Find("BusStop" + std::to_string(i)));
  }
  if (plan.night) {
    root.Add<LevelNight>();
    root.AddChild("NightLightRule").Add<NightLightRule>();
  }
}

Asset<Mesh> RingMesh() {
  static Asset<Mesh> mesh = [] {
    MeshBuilder builder;
    builder.SetColor(colors::kWhite).Torus({0, 0, 0}, kForward, 4.2f, 0.28f, 28, 6);
    return builder.Build("CheckpointRing");
  }();
  return mesh;
}

Asset<Mesh> ArrowsMesh() {
  static Asset<Mesh> mesh = [] {
    MeshBuilder builder;
    builder.SetColor(colors::kWhite);
    for (int i = 0; i < 4; ++i) {
      builder.Push(Vec3(0), Euler(0, 0, 90.0f * i));
      builder.Triangle({-0.5f, 3.0f, 0}, {0, 3.6f, 0}, {0.5f, 3.0f, 0});
      builder.Pop();
    }
    return builder.Build("CheckpointArrows");
  }();
  return mesh;
}

/// A ring over the road: child 0 the arrows and child 1 the ring; a finish adds two banners before the ring.
SceneObject& AddRing(SceneObject& parent, const std::string& name, const RoadSpot& spot, bool finish, Color color) {
  SceneObject& ring = parent.AddChild(name, spot.position + Vec3(0, 3.4f, 0), spot.Rotation());
  BoxCollider& trigger = ring.Add<BoxCollider>(Vec3(9, 7, 2));
  trigger.SetTrigger(true);
  ring.SetLayer(layer::kIgnoreRaycast);
  const Asset<Material> glow = Material::Emissive(color, color);
  MeshRenderer& arrows = AddMesh(ring, "Arrows", ArrowsMesh(), glow);
  arrows.castShadows = false;
  if (finish) {
    MeshBuilder banner;
    banner.SetColor(colors::kWhite).Box({0, 3.9f, 0}, {8.6f, 0.7f, 0.15f});
    AddMesh(ring, "FinishF", banner.Build("FinishBanner"), glow);
    MeshBuilder posts;
    posts.SetColor(colors::kWhite)
        .Box({-4.4f, 0.2f, 0}, {0.25f, 7.4f, 0.25f})
        .Box({4.4f, 0.2f, 0}, {0.25f, 7.4f, 0.25f});
    AddMesh(ring, "FinishT", posts.Build("FinishPosts"), Material::Lit(Color::Hex(0x30343C)));
  }
  MeshRenderer& hoop = AddMesh(ring, "Ring", RingMesh(), glow);
  hoop.castShadows = false;
  AddMapMarker(ring, color);
  return ring;
}

void BuildTimeAttackLevel(SceneObject& root, const LevelPlan& plan) {
  const std::vector<RoadSpot> route = Route(City(plan), plan.seed, 30 + plan.spacing * plan.stops + 20);
  SceneObject& start = AddStartPoint(root, route.front(), plan);
  StartPointScript& script = start.Require<StartPointScript>();
  script.IsTimeAttackLevel = true;
  script.time = 0;
  SceneObject& chain = root.AddChild("Checkpoints");
  CheckpointController& controller = chain.Add<CheckpointController>();
  controller.LevelTime = plan.time;
  controller.StartPointObject = start;
  script.CController = controller;
  for (int i = 0; i < plan.stops; ++i) {
    const bool finish = i + 1 == plan.stops;
    SceneObject& ring = AddRing(chain, "Checkpoint" + std::to_string(i), Along(route, 30 + plan.spacing * (i + 1)),
                                finish, finish ? Color::Hex(0x46D36B) : Color::Hex(0xFFB020));
    ring.Add<Checkpoint>().TimeGain = finish ? 0 : std::round(plan.spacing / 6);
    controller.Checkpoints.push_back(ring);
  }
}

/// An opponent's name over its roof, turned to the driving camera, so that the player can tell the rivals apart in
/// the mirror and ahead.
void AddRivalTag(SceneObject& rival, std::string_view carId) {
  std::string name(carId);
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  SceneObject& tag = rival.AddChild("RivalTag", Vec3(0, 2.1f, 0));
  AddOutlinedText(tag, name, 0.45f, Color::Hex(0xFFB020));
  LookAt& facing = tag.Add<LookAt>();
  facing.targetType = true;
  facing.reverseX = true;
}

/// Metres along the race's road where the player starts; the opponents line up behind.
constexpr int kRaceStart = 60;

void BuildRacingLevel(SceneObject& root, const LevelPlan& plan) {
  // Races run on the ring road, which has no lights and no crossings.
  const std::vector<RoadSpot> route = Route(City(plan), plan.seed, kRaceStart + 40 + plan.spacing * plan.stops + 30,
                                            [](const Road& road) { return road.kind == RoadKind::Highway; });
  SceneObject& start = AddStartPoint(root, route.at(kRaceStart), plan);
  StartPointScript& script = start.Require<StartPointScript>();
  script.IsRacingLevel = true;
  script.life = 0;
  RacingManager& racing = root.Add<RacingManager>();
  racing.StartPointObject = start;
  racing.xpReward = 100 + 25 * plan.number;
  racing.racingCameraOn = RaceCameraEvent(true);
  racing.racingCameraOff = RaceCameraEvent(false);
  racing.countdownEvent = RacingEvent("countdownEvent");
  racing.canvasRacingMode = RacingEvent("canvasRacingMode");
  for (int i = 0; i < plan.stops; ++i) {
    const bool finish = i + 1 == plan.stops;
    SceneObject& ring =
        AddRing(root, "RLCheckpoint" + std::to_string(i), Along(route, kRaceStart + 40 + plan.spacing * (i + 1)),
                finish, finish ? Color::Hex(0x46D36B) : Color::Hex(0x4FB3FF));
    RLCheckpoint& checkpoint = ring.Add<RLCheckpoint>();
    checkpoint.finishCheckpoint = finish;
    // The finish stands from the start, faint until it is the ring to take, so that a rival who gets there first
    // ends the race however far behind the player is.
    ring.SetActive(i == 0 || finish);
    if (finish && i > 0) SetCheckpointAlpha(ring, 0.35f);
    racing.checkpoints.push_back(ring);
  }
  // The opponents start beside and behind the player, each following the same road as its own route.
  SceneObject& routes = root.AddChild("Routes");
  const char* const rivals[] = {"rcz", "m4", "civic"};
  for (int i = 0; i < plan.opponents; ++i) {
    SceneObject& waypoints = routes.AddChild("Waypoints" + std::to_string(i));
    KVD_AIWaypointsContainer& container = waypoints.Add<KVD_AIWaypointsContainer>();
    // Each keeps to the lane it starts in, clear of the others.
    const float side = i % 2 == 0 ? 3.2f : 0.0f;
    for (size_t m = kRaceStart + 24; m < route.size(); m += 24) {
      container.waypoints.push_back(
          waypoints.AddChild("W" + std::to_string(m), route[m].position - route[m].Right() * side));
    }
    racing.waypointsContainer.push_back(container);
    Asset<Template> recipe = Resources::Load<Template>(std::string("Cars/") + rivals[i % 3]);
    // The first stands in the next lane just behind the player, in sight ahead of the chase camera; the others line
    // up in rows behind that camera, which would otherwise look out from inside one of them.
    const int behind = i == 0 ? 2 : 16 * ((i + 1) / 2);
    const RoadSpot& spot = route.at(kRaceStart - behind);
    const Vec3 place = spot.position + Vec3(0, 0.6f, 0) - spot.Right() * side;
    SceneObject& rival = recipe->Instantiate({.parent = root, .position = place, .rotation = spot.Rotation()});
    rival.SetName("Opponent" + std::to_string(i));
    cars::SetCarPlates(rival, cars::StandingCarPlate(1000 + i));
    cars::KeepOffDecalLayer(rival);
    rival.SetTag("TrafficCar");
    rival.Walk([](SceneObject& part) {
      if (part.Get<Collider>()) part.SetTag("TrafficCar");
    });
    AddRivalTag(rival, rivals[i % 3]);
    OfflineLevelsRaceAICar& driver = rival.Add<OfflineLevelsRaceAICar>();
    driver.carController = rival.Get<KVD_CarControllerV3>();
    driver.navigator = rival.AddChild("Navigator").Add<NavigationAgent>();
    driver.steerInputMin = -0.5f;
    driver.steerInputMax = 0.5f;
    driver.waypointsContainer = container;
    driver.maximumSpeed = plan.rivalSpeed;
    driver.limitSpeed = true;
    driver.nextWaypointPassRadius = 12;
    // It steers round cars, not round the road's barriers, and brakes only into a sharp turn of the wheel.
    driver.obstacleLayers = MaskOf(layer::kCars, layer::kTrafficCars);
    driver.steerAngleMax = 0.5f;
    driver.brakeEPS = 0.5f;
    driver.brakeInputEPSMax = 0.6f;
    driver.SetEnabled(false);
    racing.aiCarController.push_back(rival.Get<KVD_CarControllerV3>());
  }
}

std::vector<LevelPlan> Plans() {
  std::vector<LevelPlan> plans;
  for (int n = 1; n <= 10; ++n) {
    plans.push_back({.id = "pa" + std::to_string(n),
                     .kind = LevelPlan::Kind::Parking,
                     .number = n,
                     .stops = 1,
                     .spacing = 60.0f + 9 * n,
                     .time = 75.0f + 20 * (n < 7 ? 0 : 1) + 4 * n,
                     .life = n < 6 ? 3 : 2,
                     .tolerance = 1.5f - 0.04f * n,
                     .bayLength = 14.3f - 0.27f * n,
                     .seed = 100u + n});
  }
  for (int n = 1; n <= 10; ++n) {
    const int rings = 4 + n / 2;
    const float spacing = 70.0f + 4 * n;
    plans.push_back({.id = "ta" + std::to_string(n),
                     .kind = LevelPlan::Kind::TimeAttack,
                     .number = n,
                     .stops = rings,
                     .spacing = spacing,
                     .time = 30 + spacing / 6,
                     .seed = 200u + n});
  }
  // The rivals' pace: each race is won by a driver who takes it flat out and lost by one who keeps to the limits,
  // the later ones with more rivals to pass.
  constexpr float kRivalSpeeds[] = {103, 110, 109, 106, 112, 94, 94};
  for (int n = 1; n <= 7; ++n) {
    plans.push_back({.id = "rl" + std::to_string(n),
                     .kind = LevelPlan::Kind::Racing,
                     .number = n,
                     .stops = 3 + n / 2,
                     .spacing = 120.0f + 10 * n,
                     .opponents = 1 + (n - 1) / 3,
                     .rivalSpeed = kRivalSpeeds[n - 1],
                     .seed = 300u + n});
  }
  // Stop routes by day and by night grow alike: more stops, longer legs, and a clock from the sixth level.
  auto stopsLevel = [](std::string prefix, int n, int stopsEvery, bool night, uint32_t seed) {
    const int stops = 2 + n / stopsEvery;
    const float spacing = 110.0f + 3 * n;
    return LevelPlan{.id = prefix + std::to_string(n),
                     .kind = LevelPlan::Kind::Stops,
                     .number = n,
                     .stops = stops,
                     .spacing = spacing,
                     .time = n <= 5 ? 0 : 60 + stops * (spacing / 5 + 15),
                     .life = n < 15 ? 3 : 2,
                     .tolerance = 1.6f,
                     .night = night,
                     .seed = seed + n};
  };
  for (int n = 1; n <= 25; ++n) plans.push_back(stopsLevel("cd", n, 5, false, 400u));
  for (int n = 1; n <= 30; ++n) plans.push_back(stopsLevel("cn", n, 6, true, 500u));
  return plans;
}

/// The older families, on the ocean city's roads: starter, time, hard, hardcore, city night, city day, time attack and
/// traffic driving. Each grows like the newer stops levels; the time, hard and hardcore families add a clock that the
/// hard ones tighten, and allow fewer crashes.
std::vector<LevelPlan> OlderPlans() {
  struct Family {
    const char* prefix;
    int levels;
    LevelPlan::Kind kind;
    float clock;  ///< Share of the usual time limit; 0 for no clock.
    int life;
    bool night;
  };
  static constexpr Family families[] = {
      {"st", 30, LevelPlan::Kind::Stops, 0, 3, false},      {"ti", 20, LevelPlan::Kind::Stops, 1, 3, false},
      {"ha", 20, LevelPlan::Kind::Stops, 0.9f, 2, false},   {"co", 20, LevelPlan::Kind::Stops, 0.8f, 1, false},
      {"cnst", 30, LevelPlan::Kind::Stops, 0, 3, true},     {"cdst", 25, LevelPlan::Kind::Stops, 0, 3, false},
      {"ta", 10, LevelPlan::Kind::TimeAttack, 0, 3, false}, {"td", 10, LevelPlan::Kind::Stops, 1, 3, false},
  };
  std::vector<LevelPlan> plans;
  uint32_t seed = 1000;
  for (const Family& family : families) {
    seed += 100;
    for (int n = 1; n <= family.levels; ++n) {
      LevelPlan plan{.id = family.prefix + std::to_string(n),
                     .kind = family.kind,
                     .number = n,
                     .life = family.life,
                     .tolerance = 1.6f,
                     .night = family.night,
                     .seed = seed + n,
                     .city = &OceanCity()};
      if (family.kind == LevelPlan::Kind::TimeAttack) {
        plan.stops = 4 + n / 2;
        plan.spacing = 70.0f + 4 * n;
        plan.time = 30 + plan.spacing / 6;
      } else {
        // A traffic drive is one long leg to its finish.
        plan.stops = family.prefix == std::string_view("td") ? 1 : 2 + n / 6;
        plan.spacing = family.prefix == std::string_view("td") ? 300.0f + 20 * n : 100.0f + 3 * n;
        if (family.clock > 0) plan.time = family.clock * (60 + plan.stops * (plan.spacing / 5 + 15));
      }
      plans.push_back(plan);
    }
  }
  return plans;
}

const std::vector<LevelPlan>& AllPlans() {
  static const std::vector<LevelPlan> plans = Plans();
  return plans;
}

void BuildLevel(SceneObject& root, const LevelPlan& plan) {
  root.SetActive(false);
  switch (plan.kind) {
    case LevelPlan::Kind::Parking:
    case LevelPlan::Kind::Stops:
      BuildStopsLevel(root, plan);
      break;
    case LevelPlan::Kind::TimeAttack:
      BuildTimeAttackLevel(root, plan);
      break;
    case LevelPlan::Kind::Racing:
      BuildRacingLevel(root, plan);
      break;
  }
}

const std::vector<LevelPlan>& AllOlderPlans() {
  static const std::vector<LevelPlan> plans = OlderPlans();
  return plans;
}

}  // namespace

const std::vector<std::string>& LevelTemplateIds() {
  static const std::vector<std::string> ids = [] {
    std::vector<std::string> all;
    for (const LevelPlan& plan : AllPlans()) all.push_back(plan.id);
    return all;
  }();
  return ids;
}

void AddOlderLevels(SceneObject& parent) {
  for (const LevelPlan& plan : AllOlderPlans()) BuildLevel(parent.AddChild(plan.id), plan);
}

const std::vector<std::string>& OlderLevelTemplateIds() {
  static const std::vector<std::string> ids = [] {
    std::vector<std::string> all;
    for (const LevelPlan& plan : AllOlderPlans()) all.push_back(plan.id);
    return all;
  }();
  return ids;
}

void AddLevelTemplates() {
  Resources::RegisterFolder<Template>("Prefabs/LevelPrefabs", LevelTemplateIds(), [](const std::string& id) {
    return MakeTemplate(id, [id](SceneObject& root) {
      for (const LevelPlan& plan : AllPlans()) {
        if (plan.id == id) BuildLevel(root, plan);
      }
    });
  });
}

}  // namespace zt
