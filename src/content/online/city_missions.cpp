#include "content/online/city_missions.h"

#include <algorithm>
#include <array>
#include <map>

#include "content/cars/car_catalogue.h"
#include "content/cars/car_templates.h"
#include "content/cities/road_network.h"
#include "content/driving/driving_hud.h"
#include "content/driving/minimap_hud.h"
#include "content/kit/kit.h"
#include "content/kit/kit_parts.h"
#include "content/online/car_trade_places.h"
#include "content/online/mission_places.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/render/world_text.h"
#include "engine/resources/resources.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "game/core/dev_console.h"
#include "game/missions/kinds/feed_animals_mission.h"
#include "game/missions/kinds/find_key_mission.h"
#include "game/missions/kinds/mission_triggers.h"
#include "game/missions/kinds/package_mission.h"
#include "game/missions/kinds/pursuit_mission.h"
#include "game/missions/kinds/rescue_friend_mission.h"
#include "game/missions/kinds/speed_mission.h"
#include "game/missions/kinds/taxi_mission.h"
#include "game/missions/rewards/driver_mission_ui_system.h"
#include "game/missions/scheduler/driver_mission.h"
#include "game/missions/scheduler/driver_mission_npc_loader.h"
#include "game/missions/scheduler/driver_mission_position_info.h"
#include "game/missions/scheduler/driver_mission_system.h"
#include "game/vehicle/kvd_ai_car_controller.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/world/world_utilities.h"

namespace zt {

namespace {

// ---------------------------------------------------------------------------------------------------------------
// Places

/// The roads a mission may stand on: open streets and avenues, away from the tunnel.
std::vector<int> MissionRoads(const RoadNetwork& city) {
  std::vector<int> roads;
  for (int i = 0; i < static_cast<int>(city.roads.size()); ++i) {
    const Road& road = city.roads[i];
    if (road.tunnel || (road.kind != RoadKind::Street && road.kind != RoadKind::Avenue)) continue;
    roads.push_back(i);
  }
  return roads;
}

/// Spread over the city: every `step`-th mission road, from `first`.
std::vector<Spot> Spread(const RoadNetwork& city, int count, int first, int step, float t) {
  const std::vector<int> roads = MissionRoads(city);
  const int n = static_cast<int>(roads.size());
  // A car stopped at a mission place must not also stand in the zone of the valet, the garage or the sale point,
  // whose panel would open over the mission's: such a place moves on to the next road.
  const CarTradePlaces trade = CarTradePlacesOf(city);
  const auto clear = [&](const Spot& spot) {
    for (const Spot& other : {trade.salePoint, trade.valetZone, trade.garageEntrance, trade.garageExit}) {
      if (Distance(Vec2(spot.position.x, spot.position.z), Vec2(other.position.x, other.position.z)) < 30)
        return false;
    }
    return true;
  };
  std::vector<Spot> spots;
  for (int i = 0; i < count && n > 0; ++i) {
    const int road = first + i * step;
    Spot spot = KerbSpot(city, roads.at(road % n), t);
    for (int next = 1; next < n && !clear(spot); ++next) spot = KerbSpot(city, roads.at((road + next) % n), t);
    spots.push_back(spot);
  }
  return spots;
}

// ---------------------------------------------------------------------------------------------------------------
// Looks

const Color kTaxiColour = MissionColour(DriverMissionType::Taxi);
const Color kPackageColour = MissionColour(DriverMissionType::Package);
const Color kSpeedColour = MissionColour(DriverMissionType::Speed);
const Color kDropColour = MissionColour(DriverMissionType::None);
const Color kFindKeyColour = MissionColour(DriverMissionType::FindKey);
const Color kPursuitColour = MissionColour(DriverMissionType::Pursuit);
const Color kFeedColour = MissionColour(DriverMissionType::FeedAnimal);
const Color kRescueColour = MissionColour(DriverMissionType::RescueFriend);

// ---------------------------------------------------------------------------------------------------------------
// Missions

struct CityMissions {
  std::string scene;
  DriverMissionPositionInfo::PositionLists positions;
  DriverMissionPositionInfo::MissionLists missions;
};

SceneObject& AddPosition(SceneObject& parent, std::string name, const Spot& spot, const std::vector<Spot>& ends,
                         const std::vector<int>& classes) {
  SceneObject& position = parent.AddChild(std::move(name), spot.position, spot.Rotation());
  // Child 0: where the mission's figure stands, or where its trap lies.
  position.AddChild("Pose", Vec3(2.2f, 0, 0), Quat{});
  DriverMissionEndPoint& points = position.Add<DriverMissionEndPoint>();
  for (size_t i = 0; i < ends.size(); ++i) {
    SceneObject& end = parent.AddChild(position.Name() + "_End" + std::to_string(i), ends[i].position,
                                       ends[i].Rotation());
    points.endPoint.push_back({&end, classes.at(i)});
  }
  return position;
}

DriverMission& AddMissionRoot(SceneObject& parent, int id, DriverMissionType kind, int index) {
  SceneObject& root = parent.AddChild("Mission" + std::to_string(id));
  DriverMission& mission = root.Add<DriverMission>();
  mission.missionInfo.missionId = id;
  mission.missionInfo.driverMissionType = kind;
  mission.missionInfo.driverMissionIndex = index;
  root.SetActive(false);
  return mission;
}

/// The giver: a zone with a waiting figure and a beacon. Child 0 of the start area, as a reset expects.
template <class Trigger>
SceneObject& AddGiver(SceneObject& start, Color colour, std::string figure) {
  SceneObject& zone = start.AddChild("Trigger");
  AddZone(zone, {6, 3, 9});
  zone.Add<Trigger>();
  AddBeacon(zone, colour, 3, 0.15f);
  AddBeacon(zone, colour, 0.5f, 14);
  AddGiverFigure(zone, "Figure", std::move(figure), {2.6f, 0, 0});
  AddMapMarker(zone, colour);
  return zone;
}

void AddTaxi(SceneObject& parent, int id, int index, CityMissions& lists, const std::vector<Spot>& dropOffs) {
  DriverMission& mission = AddMissionRoot(parent, id, DriverMissionType::Taxi, index);
  SceneObject& start = mission.Object().AddChild("Start");
  AddGiver<DriverTaxiMissionStartController>(start, kTaxiColour, "man_1");
  SceneObject& finish = mission.Object().AddChild("Completed");
  DriverFindMissionRandomEndPoint* draw = nullptr;
  std::vector<Ref<SceneObject>> points;
  for (size_t i = 0; i < dropOffs.size(); ++i) {
    SceneObject& drop = finish.AddChild("DropOff" + std::to_string(i), dropOffs[i].position, dropOffs[i].Rotation());
    AddZone(drop, {6, 3, 9});
    AddBeacon(drop, kDropColour, 3, 0.15f);
    AddBeacon(drop, kDropColour, 0.5f, 14);
    DriverTaxiMissionCompletedController& dropOff = drop.Add<DriverTaxiMissionCompletedController>();
    // The passenger steps out at the kerb beside the stop, where the drawn position's pose says.
    SceneObject& passenger = AddGiverFigure(drop, "Passenger", "woman_" + std::to_string(1 + i % 4), {});
    passenger.SetActive(false);
    dropOff.npcObject = &passenger;
    points.push_back(&drop);
  }
  // The spare last child draws the drop-off when the mission is accepted.
  SceneObject& spare = finish.AddChild("Destination");
  draw = &spare.Add<DriverFindMissionRandomEndPoint>();
  draw->endPoint = points;
  draw->mission = &mission;
  mission.missionInfo.startObject = &start;
  mission.missionInfo.completedObject = &finish;
  finish.SetActive(false);
  lists.missions["DriverMissionTaxiList"].push_back(&mission);
  lists.missions["DriverMissionAllList"].push_back(&mission);
}

void AddPackage(SceneObject& parent, int id, int index, CityMissions& lists, int destinations) {
  DriverMission& mission = AddMissionRoot(parent, id, DriverMissionType::Package, index);
  SceneObject& start = mission.Object().AddChild("Start");
  AddGiver<DriverPackageMissionStartController>(start, kPackageColour, "man_2");
  SceneObject& finish = mission.Object().AddChild("Completed");
  std::vector<Ref<SceneObject>> points;
  for (int i = 0; i < destinations; ++i) {
    SceneObject& drop = finish.AddChild("Destination" + std::to_string(i));
    AddZone(drop, {7, 3, 12});
    AddBeacon(drop, kPackageColour, 3.5f, 0.15f);
    AddBeacon(drop, kPackageColour, 0.5f, 14);
    drop.Add<DriverPackageMissionCompletedController>();
    points.push_back(&drop);
  }
  // The spare last child: the trailer step and the destination's draw, which waits for the trailer.
  SceneObject& step = finish.AddChild("TrailerStep");
  DriverFindMissionRandomEndPoint& draw = step.Add<DriverFindMissionRandomEndPoint>();
  draw.endPoint = points;
  draw.isTrailerMission = true;
  draw.mission = &mission;
  PackageTrailerControl& trailer = step.Add<PackageTrailerControl>();
  trailer.endPoint = &draw;
  SceneObject& strings = step.AddChild("Strings");
  trailer.trailerText = kit::Label(strings, "BACK UP TO THE TRAILER TO HITCH IT").object.Require<Text>();
  strings.SetActive(false);
  mission.missionInfo.startObject = &start;
  mission.missionInfo.completedObject = &finish;
  finish.SetActive(false);
  lists.missions["DriverMissionPackageList"].push_back(&mission);
  lists.missions["DriverMissionAllList"].push_back(&mission);
}

void AddSpeed(SceneObject& parent, int id, int index, CityMissions& lists) {
  DriverMission& mission = AddMissionRoot(parent, id, DriverMissionType::Speed, index);
  // The zone stands directly under the root, so that it finds the mission there.
  SceneObject& zone = mission.Object().AddChild("Start");
  AddZone(zone, {8, 3, 14});
  zone.Add<SpeedMissionStartController>();
  SceneObject& look = zone.AddChild("Giver");
  AddBeacon(look, kSpeedColour, 4, 0.15f);
  AddBeacon(look, kSpeedColour, 0.5f, 14);
  AddGiverFigure(look, "Figure", "man_4", {3.4f, 0, 0});
  AddMapMarker(look, kSpeedColour);
  SceneObject& finish = mission.Object().AddChild("Completed");
  // Across the whole road and deep enough that a car at 315 km/h (1.75 units a step) cannot skip it.
  SceneObject& trap = finish.AddChild("SpeedTrap");
  BoxCollider& line = AddZone(trap, {24, 4, 6});
  line.SetEnabled(false);
  MeshBuilder stripe;
  stripe.SetColor(colors::kWhite).Box({0, 0.03f, 0}, {24, 0.05f, 1.2f});
  AddMesh(trap, "Line", stripe.Build("SpeedTrapLine"), Material::Unlit(kSpeedColour)).castShadows = false;
  AddBeacon(trap, kSpeedColour, 0.4f, 10);
  SpeedMissionTriggerController& controller = trap.Add<SpeedMissionTriggerController>();
  SceneObject& label = trap.AddChild("Target", Vec3(0, 6, 0), Quat{});
  WorldText& text = label.Add<WorldText>("180 KM/H", 1.6f, colors::kWhite);
  text.castShadows = false;
  controller.speedText = &text;
  mission.missionInfo.startObject = &zone;
  mission.missionInfo.completedObject = &finish;
  finish.SetActive(false);
  lists.missions["DriverMissionSpeedList"].push_back(&mission);
  lists.missions["DriverMissionAllList"].push_back(&mission);
}

// ---------------------------------------------------------------------------------------------------------------
// Find the key, pursuit, feed the animals, rescue a friend

/// The key: a small gold box, invisible and untouchable until revealed.
SceneObject& AddKey(SceneObject& parent, std::string name, const Spot& spot) {
  SceneObject& key = parent.AddChild(std::move(name));
  key.SetPosition(spot.position);
  key.SetRotation(spot.Rotation());
  key.SetLayer(layer::kIgnoreRaycast);
  MeshBuilder mesh;
  mesh.SetColor(kFindKeyColour).Box({0, 1.2f, 0}, {0.9f, 0.5f, 0.2f});
  mesh.SetColor(kFindKeyColour).Box({0.75f, 1.2f, 0}, {0.7f, 0.16f, 0.16f});
  AddMesh(key, "Key", mesh.Build("MissionKey"), Material::Unlit(kFindKeyColour)).castShadows = false;
  // The renderer and the box sit on the key's own object, which the key's controller switches.
  key.Add<MeshRenderer>(Mesh::Cube(), std::vector<Asset<Material>>{MarkerMaterial(kFindKeyColour)}).castShadows =
      false;
  AddZone(key, {7, 3, 9});
  AddBeacon(key, kFindKeyColour, 0.4f, 8);
  key.Add<DriverFindMissionEndController>();
  return key;
}

/// Ids: one find-key mission; its start positions and the search area are in every city.
void AddFindKey(SceneObject& places, SceneObject& parent, const RoadNetwork& city, int id, CityMissions& lists) {
  const std::vector<Spot> starts = Spread(city, 2, 5, 31, 0.45f);
  // The three hiding places line one street, so the search area is one stretch of road.
  const std::vector<int> roads = MissionRoads(city);
  const int road = roads.at(11 % roads.size());
  const std::vector<Spot> keys{KerbSpot(city, road, 0.25f), KerbSpot(city, road, 0.5f), KerbSpot(city, road, 0.75f)};
  for (size_t i = 0; i < starts.size(); ++i) {
    lists.positions["DriverMissionFindKeyPosition"].push_back(
        &AddPosition(places, "FindKey" + std::to_string(i), starts[i], keys, {0, 0, 0}));
  }
  DriverMission& mission = AddMissionRoot(parent, id, DriverMissionType::FindKey, 0);
  SceneObject& start = mission.Object().AddChild("Start");
  AddGiver<DriverFindMissionStartController>(start, kFindKeyColour, "woman_1");
  SceneObject& search = mission.Object().AddChild("SearchArea", keys[1].position, keys[1].Rotation());
  DriverFindMissionRandomEndPoint& draw = search.Add<DriverFindMissionRandomEndPoint>();
  draw.mission = &mission;
  for (size_t i = 0; i < keys.size(); ++i) draw.endPoint.push_back(&AddKey(search, "Key" + std::to_string(i), keys[i]));
  search.SetActive(false);
  SceneObject& delivery = mission.Object().AddChild("Delivery");
  SceneObject& zone = delivery.AddChild("Trigger");
  AddZone(zone, {6, 3, 9});
  AddBeacon(zone, kDropColour, 3, 0.15f);
  AddBeacon(zone, kDropColour, 0.5f, 14);
  zone.Add<DriverFindMissionCompletedController>();
  delivery.SetActive(false);
  mission.missionInfo.startObject = &start;
  mission.missionInfo.endObject = &search;
  mission.missionInfo.completedObject = &delivery;
  lists.missions["DriverMissionFindKeyList"].push_back(&mission);
  lists.missions["DriverMissionAllList"].push_back(&mission);
}

/// The pursuit car's route: along a straight, in its kerb lane, from a start share to an end share of it.
std::vector<Vec3> StraightRoute(Vec3 from, Vec3 to, float begin, float end, float step) {
  const Vec3 along = Normalized(to - from);
  const Vec3 side(along.z, 0, -along.x);
  const float length = Distance(from, to);
  std::vector<Vec3> points;
  for (float d = begin * length; d <= end * length; d += step) points.push_back(from + along * d + side * 4.5f);
  return points;
}

void AddPursuit(SceneObject& places, SceneObject& parent, const RoadNetwork& city, int id, CityMissions& lists,
                DriverMissionAIController& spawner, DriverPursuitMissionAIContainer& numbered) {
  const auto [a, b] = LongestStraight(city);
  SceneObject& routes = places.AddChild("PursuitRoutes");
  for (int direction = 0; direction < 2; ++direction) {
    const Vec3 from = direction == 0 ? a : b, to = direction == 0 ? b : a;
    const std::vector<Vec3> route = StraightRoute(from, to, 0.15f, 0.95f, 30);
    const Vec3 forward = Normalized(to - from);
    // The giver stands a little behind where the fleeing car starts, on the same side of the road.
    const Spot start{route.front() - forward * 22.0f, forward};
    SceneObject& position = AddPosition(places, "Pursuit" + std::to_string(direction), start, {}, {});
    lists.positions["DriverMissionPursuitPosition"].push_back(&position);
    SceneObject& waypoints = routes.AddChild("Route" + std::to_string(direction));
    KVD_AIWaypointsContainer& container = waypoints.Add<KVD_AIWaypointsContainer>();
    for (size_t i = 0; i < route.size(); ++i)
      container.waypoints.push_back(&waypoints.AddChild("W" + std::to_string(i), route[i]));
    spawner.waypointContainer[&position] = &container;
    numbered.waypointContainer[static_cast<int>(numbered.waypointContainer.size())] = &container;
    // Two brake zones on the route, where the fleeing car slows and catching it takes longer.
    SceneObject& zones = routes.AddChild("BrakeZones" + std::to_string(direction));
    for (float share : {0.4f, 0.75f}) {
      const Vec3 at = route.at(static_cast<size_t>(share * (route.size() - 1)));
      SceneObject& zone = zones.AddChild("BrakeZone", at, LookRotation(forward));
      AddZone(zone, {12, 3, 30});
      zone.Add<KVD_AIBrakeZone>().targetSpeed = 70;
    }
    zones.SetActive(false);
    spawner.brakeZoneContainer[&position] = &zones;
  }
  DriverMission& mission = AddMissionRoot(parent, id, DriverMissionType::Pursuit, 0);
  SceneObject& start = mission.Object().AddChild("Start");
  AddGiver<DriverPursuitMissionStartController>(start, kPursuitColour, "man_3");
  SceneObject& chase = mission.Object().AddChild("Chase");
  chase.Add<DriverPursuitMissionActiveController>().aiController = &spawner;
  chase.Add<DriverPursuitMissionEndController>();
  chase.SetActive(false);
  SceneObject& finish = mission.Object().AddChild("Completed");
  SceneObject& zone = finish.AddChild("Trigger");
  AddZone(zone, {6, 3, 9});
  AddBeacon(zone, kDropColour, 3, 0.15f);
  AddBeacon(zone, kDropColour, 0.5f, 14);
  zone.Add<DriverPursuitMissionCompletedController>().aiController = &spawner;
  finish.SetActive(false);
  mission.missionInfo.startObject = &start;
  mission.missionInfo.endObject = &chase;
  mission.missionInfo.completedObject = &finish;
  lists.missions["DriverMissionPursuitList"].push_back(&mission);
  lists.missions["DriverMissionAllList"].push_back(&mission);
}

/// An animal of the herd: its feeding zone beside the road, where a car stops, and a cow of boxes in it.
SceneObject& AddAnimal(SceneObject& parent, std::string name, const Spot& spot, int look) {
  SceneObject& zone = parent.AddChild(std::move(name), spot.position, spot.Rotation());
  AddZone(zone, {6, 3, 9});
  AddBeacon(zone, kFeedColour, 3, 0.15f);
  AddBeacon(zone, kFeedColour, 0.4f, 8);
  zone.Add<FeedAnimal>();
  SceneObject& cow = zone.AddChild("Cow", Vec3(3.6f, 0, 0), Euler(0, 90, 0));
  const Color coats[] = {Color::Hex(0xF4F1EA), Color::Hex(0x6B4A32), Color::Hex(0x2B2724), Color::Hex(0xC58A4B)};
  const Color coat = coats[look % 4];
  MeshBuilder mesh;
  mesh.SetColor(coat).Box({0, 1.15f, 0}, {0.9f, 0.8f, 1.8f});
  mesh.SetColor(coat).Box({0, 1.45f, 1.1f}, {0.5f, 0.5f, 0.6f});
  mesh.SetColor(Color::Hex(0xE8A9A0)).Box({0, 1.3f, 1.45f}, {0.4f, 0.25f, 0.15f});
  for (float x : {-0.3f, 0.3f}) {
    for (float z : {-0.65f, 0.65f}) mesh.SetColor(Color::Hex(0x3A3330)).Box({x, 0.38f, z}, {0.18f, 0.76f, 0.18f});
  }
  AddMesh(cow, "Body", mesh.Build("MissionAnimal"), Material::VertexColored());
  zone.SetActive(false);
  return zone;
}

void AddFeedAnimals(SceneObject& places, SceneObject& parent, const RoadNetwork& city, int id, CityMissions& lists) {
  const std::vector<Spot> starts = Spread(city, 2, 8, 37, 0.5f);
  for (size_t i = 0; i < starts.size(); ++i) {
    lists.positions["DriverMissionFeedAnimalsPosition"].push_back(
        &AddPosition(places, "FeedAnimals" + std::to_string(i), starts[i], {}, {}));
  }
  DriverMission& mission = AddMissionRoot(parent, id, DriverMissionType::FeedAnimal, 0);
  SceneObject& start = mission.Object().AddChild("Start");
  AddGiver<FeedAnimalsMissionStartController>(start, kFeedColour, "man_5");
  // The feeding ground: five animals along one street, three of which are out at a time.
  const std::vector<int> roads = MissionRoads(city);
  const int road = roads.at(21 % roads.size());
  SceneObject& ground = mission.Object().AddChild("FeedingGround");
  FeedAnimalMissionManager& manager = ground.Add<FeedAnimalMissionManager>();
  for (int i = 0; i < 5; ++i) {
    const Spot spot = KerbSpot(city, road, 0.15f + 0.175f * i);
    manager.missionAnimals.push_back(&AddAnimal(ground, "Animal" + std::to_string(i), spot, i));
  }
  ground.SetActive(false);
  SceneObject& step = mission.Object().AddChild("TrailerStep");
  step.Add<FeedAnimalTrailerControl>().nextStepObject = &ground;
  step.SetActive(false);
  mission.missionInfo.startObject = &start;
  mission.missionInfo.endObject = &step;
  lists.missions["DriverMissionFeedAnimalsList"].push_back(&mission);
  lists.missions["DriverMissionAllList"].push_back(&mission);
}

void AddRescue(SceneObject& places, SceneObject& parent, const RoadNetwork& city, int id, CityMissions& lists,
               RescueFriendPoliceSliderController& bar) {
  const std::vector<Spot> starts = Spread(city, 2, 10, 41, 0.5f);
  const std::vector<Spot> friends = Spread(city, 2, 15, 43, 0.6f);
  for (size_t i = 0; i < starts.size(); ++i) {
    SceneObject& position = AddPosition(places, "Rescue" + std::to_string(i), starts[i], friends, {0, 0});
    // Each place of the friend: child 0 where the friend stands, child 1 where the police car starts, behind.
    for (const DriverMissionEndPointInfo& end : position.Require<DriverMissionEndPoint>().endPoint) {
      end.endPoint->AddChild("Friend", Vec3(2.6f, 0, 0), Quat{});
      end.endPoint->AddChild("Police", Vec3(0, 0.6f, -40), Quat{});
    }
    lists.positions["DriverMissionRescueFriendPosition"].push_back(&position);
  }
  DriverMission& mission = AddMissionRoot(parent, id, DriverMissionType::RescueFriend, 0);
  SceneObject& start = mission.Object().AddChild("Start");
  SceneObject& giver = AddGiver<RescueFriendMissionStartController>(start, kRescueColour, "woman_3");
  // Over the giver's spot on the main map, the player's rank: high enough over the spot that the map's slight tilt
  // tips no part of the picture under it.
  SceneObject& rank = giver.AddChild("MainMapReference", kUp * 26.0f);
  rank.SetLayer(layer::kMainMap);
  SpriteRenderer& icon = rank.Add<SpriteRenderer>();
  icon.faceCamera = true;
  rank.Add<RescueFriendMainMapReference>().reputationIcon = &icon;
  SceneObject& rescue = mission.Object().AddChild("Rescue");
  RescueFriendMissionManager& manager = rescue.Add<RescueFriendMissionManager>();
  manager.mission = &mission;
  manager.sliderController = &bar;
  manager.isWorld = true;
  SceneObject& area = rescue.AddChild("FriendArea");
  SceneObject& zone = area.AddChild("PickUp");
  AddZone(zone, {6, 3, 9});
  AddBeacon(zone, kRescueColour, 3, 0.15f);
  AddBeacon(zone, kRescueColour, 0.5f, 14);
  AddGiverFigure(zone, "Friend", "woman_2", {2.6f, 0, 0});
  zone.Add<RescueFriendEndController>().manager = &manager;
  area.SetActive(false);
  manager.characterAreaTransform = &area;
  rescue.SetActive(false);
  mission.missionInfo.startObject = &start;
  mission.missionInfo.endObject = &rescue;
  lists.missions["DriverMissionRescueFriendList"].push_back(&mission);
  lists.missions["DriverMissionAllList"].push_back(&mission);
}

/// The one police car of the rescue missions: a saloon with a light bar, its AI driver in chase mode from the start.
void AddPoliceCar(SceneObject& parent) {
  SceneObject& holder = parent.AddChild("RescueFriendReference");
  RescueFriendMissionReference& reference = holder.Add<RescueFriendMissionReference>();
  Asset<Template> recipe = Resources::Load<Template>("Cars/c180");
  if (!recipe) return;
  SceneObject& police = recipe->Instantiate({.parent = holder}, [](SceneObject& car) {
    car.SetName("RescuePolice");
    car.SetTag("TrafficCar");
    car.Walk([](SceneObject& part) {
      if (part.Get<Collider>()) part.SetTag("TrafficCar");
    });
    if (Ref<KVD_CarControllerV3> controller = car.Get<KVD_CarControllerV3>()) controller->externalController = true;
    AddPoliceLightBar(car);
    KVD_AICarController& driver = car.Add<KVD_AICarController>();
    driver.SetEnabled(false);
    RescueFriendAICarController& chase = car.Add<RescueFriendAICarController>();
    chase.distanceFailed = 100;
    chase.distanceCompleted = 12;
    SetUpPoliceChase(car, driver, chase, 75);
    car.SetActive(false);
  });
  reference.policeCar = &police;
}

/// Distance classes of `ends` seen from `from`: the nearest 0, the farthest 2.
std::vector<int> DistanceClasses(const Spot& from, const std::vector<Spot>& ends) {
  std::vector<int> order(ends.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    return Distance(from.position, ends[a].position) < Distance(from.position, ends[b].position);
  });
  std::vector<int> classes(ends.size());
  for (size_t rank = 0; rank < order.size(); ++rank) classes[order[rank]] = std::min(static_cast<int>(rank), 2);
  return classes;
}

/// The services that the missions of every city share.
struct SharedParts {
  DriverMissionAIController& spawner;
  RescueFriendPoliceSliderController& chaseBar;
  DriverPursuitMissionAIContainer& routes;
};

/// Metres of straight road a car that reaches 315 km/h needs, from rest, to get there: the fastest car on sale takes
/// about 575.
constexpr float kTrapRunUp = 600;
/// Metres of straight road beyond the trap: a car that passes at 315 km/h is brought to rest over two seconds.
constexpr float kTrapRunOut = 300;

/// The two speed missions' places: where each start zone stands, facing the run, and where its trap lies.
std::array<std::pair<Spot, Spot>, 2> SpeedTrapPlaces(const RoadNetwork& city) {
  std::array<std::pair<Spot, Spot>, 2> places;
  // Down the longest straight run of road that no junction breaks, so that no light or crossing traffic spoils the
  // run-up: the zone at its start, the trap near its end, where the road runs on straight through the junction. The
  // other place is the run that comes to the same junction from the other side.
  const std::vector<OpenRun> runs = OpenRuns(city, kTrapRunOut);
  constexpr float kZoneIn = 25, kTrapShort = 25;
  if (!runs.empty() && runs.front().Length() >= kTrapRunUp + kZoneIn + kTrapShort) {
    const OpenRun& first = runs.front();
    const OpenRun* second = runs.size() > 1 ? &runs[1] : &first;
    for (const OpenRun& run : runs) {
      if (run.junction == first.junction && Dot(run.to - run.from, first.to - first.from) < 0) second = &run;
    }
    for (size_t i = 0; i < 2; ++i) {
      const OpenRun& run = i == 0 ? first : *second;
      const Road& road = city.roads.at(run.road);
      const Vec3 forward = Normalized(run.to - run.from), right(forward.z, 0, -forward.x);
      // In the middle of the kerb lane.
      const float kerb = (road.lanesEachWay - 0.5f) * road.laneWidth + (road.kind == RoadKind::Highway ? 0.75f : 0);
      places[i] = {{run.from + forward * kZoneIn + right * kerb, forward},
                   {run.to - forward * kTrapShort, forward}};
    }
    return places;
  }
  // A city without so long a run: far down its longest straight, from the zone at one end; the other place runs the
  // other way.
  const auto [a, b] = LongestStraight(city);
  const Vec3 along = Normalized(b - a);
  const Vec3 right(along.z, 0, -along.x);
  for (size_t direction = 0; direction < 2; ++direction) {
    const Vec3 from = direction == 0 ? a : b, to = direction == 0 ? b : a;
    const Vec3 forward = direction == 0 ? along : -along;
    const Vec3 side = direction == 0 ? right : -right;
    // In the middle of the longest block of the run's second half, far from the lights at either end, where a queue
    // for a red light never stands on the line and a car has the whole block to gather speed.
    const std::vector<float> junctions = JunctionsAlong(city, from, to);
    const float length = Distance(from, to);
    float trapAt = length - 120, longest = 0;
    for (size_t i = 0; i + 1 < junctions.size(); ++i) {
      const float block = junctions[i + 1] - junctions[i];
      if (junctions[i] > length / 2 && block > longest) {
        longest = block;
        trapAt = (junctions[i] + junctions[i + 1]) / 2;
      }
    }
    places[direction] = {{from + forward * 40.0f + side * 4.5f, forward}, {from + forward * trapAt, forward}};
  }
  return places;
}

/// One city's missions: ids 0 speed, 1, 2, 5 and 6 taxi, 3 and 4 package, 7 find the key, 8 pursuit, 9 feed the
/// animals, 10 rescue a friend.
CityMissions AddCity(SceneObject& parent, const RoadNetwork& city, SharedParts& shared) {
  CityMissions lists{city.name, {}, {}};
  SceneObject& root = parent.AddChild(city.name);
  SceneObject& places = root.AddChild("Positions");
  SceneObject& missions = root.AddChild("Missions");

  // Enough places that some giver of each kind stands near wherever the player drives.
  const std::vector<Spot> taxiStarts = Spread(city, 12, 3, 13, 0.5f);
  const std::vector<Spot> dropOffs = Spread(city, 3, 9, 23, 0.5f);
  for (size_t i = 0; i < taxiStarts.size(); ++i) {
    lists.positions["DriverMissionTaxiPosition"].push_back(&AddPosition(
        places, "Taxi" + std::to_string(i), taxiStarts[i], dropOffs, DistanceClasses(taxiStarts[i], dropOffs)));
  }
  const std::vector<Spot> packageStarts = Spread(city, 8, 6, 19, 0.4f);
  for (size_t i = 0; i < packageStarts.size(); ++i) {
    const std::vector<Spot> ends = Spread(city, 2, 13 + static_cast<int>(i) * 7, 29, 0.6f);
    lists.positions["DriverMissionAllPosition"].push_back(&AddPosition(
        places, "Package" + std::to_string(i), packageStarts[i], ends, DistanceClasses(packageStarts[i], ends)));
  }
  const std::array<std::pair<Spot, Spot>, 2> speedPlaces = SpeedTrapPlaces(city);
  for (size_t direction = 0; direction < 2; ++direction) {
    const auto& [zone, trap] = speedPlaces[direction];
    SceneObject& position = AddPosition(places, "Speed" + std::to_string(direction), zone, {}, {});
    position.Child(0).SetPose(trap.position, trap.Rotation());
    lists.positions["DriverMissionSpeedPosition"].push_back(&position);
  }

  AddSpeed(missions, 0, 0, lists);
  AddTaxi(missions, 1, 0, lists, dropOffs);
  AddTaxi(missions, 2, 1, lists, dropOffs);
  AddTaxi(missions, 5, 2, lists, dropOffs);
  AddTaxi(missions, 6, 3, lists, dropOffs);
  AddPackage(missions, 3, 0, lists, 2);
  AddPackage(missions, 4, 1, lists, 2);
  AddFindKey(places, missions, city, 7, lists);
  AddPursuit(places, missions, city, 8, lists, shared.spawner, shared.routes);
  AddFeedAnimals(places, missions, city, 9, lists);
  AddRescue(places, missions, city, 10, lists, shared.chaseBar);
  return lists;
}

// ---------------------------------------------------------------------------------------------------------------
// Panels

struct StepTexts {
  DriverMissionType kind;
  const char* title;
  const char* steps[3];
};

constexpr StepTexts kKinds[] = {
    {DriverMissionType::Speed,
     "SPEED TRAP",
     {"PASS THE LINE AT LEAST AT", "DRIVE AWAY, TURN AND PASS THE LINE", "STOP AT THE LINE"}},
    {DriverMissionType::Taxi,
     "TAXI",
     {"TAKE YOUR PASSENGER TO THE GREEN STOP", "DRIVE YOUR PASSENGER TO THE STOP", "STOP AT THE GREEN STOP"}},
    {DriverMissionType::Package,
     "PACKAGE DELIVERY",
     {"DELIVER THE PACKAGE TO THE BLUE POINT", "KEEP THE TRAILER HITCHED", "STOP AT THE BLUE POINT"}},
    {DriverMissionType::FindKey,
     "FIND THE KEY",
     {"DRIVE TO THE SEARCH AREA", "STAY NEAR THE KEY TO FIND IT", "BRING THE KEY BACK TO THE GIVER"}},
    {DriverMissionType::Pursuit,
     "PURSUIT",
     {"STAY CLOSE BEHIND THE ORANGE CAR", "YOU ARE FALLING BEHIND!", "CAUGHT! STOP AT THE GREEN POINT"}},
    {DriverMissionType::FeedAnimal,
     "FEED THE ANIMALS",
     {"HITCH THE FEED TRAILER", "STOP NEXT TO A HUNGRY ANIMAL", "STOP HERE AND PRESS FEED"}},
    {DriverMissionType::RescueFriend,
     "RESCUE A FRIEND",
     {"PICK UP YOUR FRIEND", "LOSE THE POLICE!", "KEEP AWAY FROM THE POLICE"}},
};

const StepTexts& TextsOf(DriverMissionType kind) {
  for (const StepTexts& texts : kKinds) {
    if (texts.kind == kind) return texts;
  }
  return kKinds[0];
}

Ref<Text> TextOf(const kit::Node& node) { return node.object.Require<Text>(); }

/// The kind's picture on the confirmation panel: a badge in the kind's colour with its sign in white.
Asset<Sprite> KindPicture(DriverMissionType kind) {
  char32_t sign = 0xE55F;  // A place pin.
  switch (kind) {
    case DriverMissionType::Taxi: sign = 0xE559; break;
    case DriverMissionType::Package: sign = 0xE558; break;
    case DriverMissionType::Speed: sign = 0xE9E4; break;
    case DriverMissionType::FindKey: sign = 0xE0DA; break;
    case DriverMissionType::Pursuit: sign = 0xE531; break;
    case DriverMissionType::FeedAnimal: sign = 0xE91D; break;
    case DriverMissionType::RescueFriend: sign = 0xEA1D; break;
    default: break;
  }
  const Color colour = MissionColour(kind);
  return Sprite::Painted(128, 128, [sign, colour](Painter& painter) {
    painter.Circle({64, 64}, 60).Fill(colour);
    painter.Circle({64, 64}, 60).Stroke(Color{1, 1, 1, 0.85f}, 5);
    painter.Icon(sign, {64, 64}, 72).Fill(Color{1, 1, 1, 1});
  });
}

/// A picture of a fixed size whose sprite the panels set.
Ref<Image> Picture(SceneObject& parent, std::string name, Asset<Sprite> sprite, float size) {
  SceneObject& holder = AddRectChild(parent, std::move(name), {size, size});
  kit::parts::AskSize(holder, {size, size});
  Image& image = kit::parts::AddImage(holder, std::move(sprite), colors::kWhite);
  image.preserveAspect = true;
  image.raycastTarget = false;
  return Ref<Image>(&image);
}

/// The string tables: hidden labels, one group per mission id, and one look per kind.
void AddStrings(DriverMissionUISystem& panels, SceneObject& holder, const std::map<int, DriverMissionType>& kindsById) {
  for (const auto& [id, kind] : kindsById) {
    const StepTexts& texts = TextsOf(kind);
    SceneObject& group = holder.AddChild("Mission" + std::to_string(id));
    std::vector<Ref<Text>>& steps = panels.missionStepInfo[id];
    for (const char* step : texts.steps) steps.push_back(TextOf(kit::Label(group, step)));
    std::vector<Ref<Text>>& confirm = panels.missionInfoRewardText[id];
    confirm.push_back(TextOf(kit::Label(group, texts.title)));
    confirm.push_back(TextOf(kit::Label(group, texts.steps[0])));
    confirm.push_back(TextOf(kit::Label(group, "TARGET SPEED")));
  }
  for (const StepTexts& texts : kKinds) {
    SceneObject& look = holder.AddChild(std::string("Look") + std::to_string(static_cast<int>(texts.kind)));
    MissionInfoReference reference;
    reference.titleText = TextOf(kit::Label(look, texts.title));
    reference.missionSprite = Picture(look, "Picture", KindPicture(texts.kind), 96);
    reference.fontColor = MissionColour(texts.kind);
    reference.bgColor = MissionColour(texts.kind).WithAlpha(0.22f);
    reference.buttonColor = MissionColour(texts.kind);
    panels.missionInfoColor[texts.kind] = reference;
  }
  holder.SetActive(false);
}

void AddConfirmPanel(DriverMissionUISystem& panels, SceneObject& parent, DriverMissionSystem& scheduler) {
  kit::ModalNode confirm = kit::Modal(parent, "MissionConfirm", "NEW MISSION", {900, 600});
  panels.confirmPanel = &confirm.root;
  confirm.close.OnClick(panels, &DriverMissionUISystem::MissionConfirmDecline);
  confirm.close.OnClick(scheduler, &DriverMissionSystem::MissionConfirmDecline);
  kit::Node band = kit::Panel(confirm, "Band", kit::Flow::Row).Height(150);
  if (Ref<Image> tint = band.object.Get<Image>()) panels.showMissionBG.push_back(tint);
  panels.showMissionImage = Picture(band, "Picture", KindPicture(DriverMissionType::None), 120);
  kit::Node heading = kit::Group(band, "Heading").Grow();
  panels.showMissionTitleText = TextOf(kit::Value(heading, "Title", "", 52));
  panels.showSpeedMisisonText = TextOf(kit::Value(heading, "TargetSpeed", "", 36));
  kit::Node prize = kit::Group(confirm, "Prize", kit::Flow::Row).Height(90);
  kit::Label(prize, "REWARD", 34, kit::palette::kTextMuted);
  panels.showMissionPrizeText = TextOf(kit::Value(prize, "Price", "", 44, kit::palette::kCash));
  kit::Label(prize, "XP", 34, kit::palette::kTextMuted);
  panels.showMissionPrizeExpText = TextOf(kit::Value(prize, "Exp", "", 44));
  kit::Node buttons = kit::Group(confirm, "Buttons", kit::Flow::Row).Height(110);
  kit::Button(buttons, "DECLINE", kit::Secondary, kit::icons::kClose)
      .OnClick(panels, &DriverMissionUISystem::MissionConfirmDecline)
      .OnClick(scheduler, &DriverMissionSystem::MissionConfirmDecline);
  kit::ButtonNode accept = kit::Button(buttons, "ACCEPT", kit::Primary, kit::icons::kPlay);
  accept.OnClick(panels, &DriverMissionUISystem::MissionAccept);
  panels.proceedButton = &accept.button;
  confirm.root.SetActive(false);
}

void AddInfoPanel(DriverMissionUISystem& panels, SceneObject& parent) {
  kit::Node screen = kit::Screen(parent, "MissionInfo");
  // As wide as the drift's bar in the same place: any wider and its ends come under the room's round buttons below the
  // top row's right half, on the narrowest canvas (1920 units across, from 4:3 to 16:9).
  kit::Node bar = kit::Panel(screen, "Bar", kit::Flow::Row, {900, 110}).Place({0.5f, 1}, {-22, -215});
  panels.timeText = TextOf(kit::Value(bar, "Clock", "00:00", 40, kit::palette::kAccent).Width(150));
  panels.currentMissionInfoText = TextOf(kit::Value(bar, "Step", "", 32).Grow());
  panels.currentMissionSpeedText = TextOf(kit::Value(bar, "Speed", "", 32, kSpeedColour).Width(110));
  kit::IconButton(bar, "Cancel", 0xE5CD, kit::Secondary, 80).OnClick(panels,
                                                                      &DriverMissionUISystem::MissionDeclineShowPopup);
  panels.missionInfoPanel = &screen.object;
  screen.object.SetActive(false);

  kit::ModalNode popup = kit::Modal(parent, "MissionCancel", "CANCEL MISSION?", {820, 420});
  kit::Label(popup, "THE MISSION ENDS AND PAYS NOTHING.");
  kit::Node buttons = kit::Group(popup, "Buttons", kit::Flow::Row).Height(110);
  kit::Button(buttons, "KEEP DRIVING", kit::Secondary).OnClick([root = Ref<SceneObject>(popup.root)] {
    root->SetActive(false);
  });
  kit::Button(buttons, "CANCEL MISSION", kit::Danger).OnClick(panels, &DriverMissionUISystem::MissionDecline);
  panels.missionDeclinePopup = &popup.root;
  popup.root.SetActive(false);

  kit::ModalNode failed = kit::Modal(parent, "MissionFailed", "MISSION FAILED", {820, 280}, true);
  failed.close.object.SetActive(false);
  kit::Label(failed, "NO REWARD THIS TIME. TRY THE NEXT ONE.", 38, kit::palette::kDanger);
  panels.missionFailedPanel = &failed.root;
  failed.root.SetActive(false);
}

/// The kinds' own controls on the driving screen: the pursuit's catch bar, the rescue's police bar and the feed
/// button.
void AddKindControls(DriverMissionUISystem& panels, SceneObject& screen, SharedParts& shared) {
  shared.spawner.slider = &AddChaseBar(screen, "PursuitBar", "CATCH", panels.pursuitSlider);
  shared.spawner.sliderCompletedImage = BarFill("PursuitCatching", kit::palette::kGood);
  shared.spawner.sliderFailedImage = BarFill("PursuitLosing", kit::palette::kDanger);

  RescueFriendPoliceSliderController& bar = shared.chaseBar;
  bar.pursuitInfoSlider = &AddChaseBar(screen, "PoliceBar", "ESCAPE", bar.pursuitSliderParent);
  bar.policeCompletedImage = BarFill("PoliceEscaping", kit::palette::kGood);
  bar.policeFailedImage = BarFill("PoliceCatching", kit::palette::kDanger);

  kit::ButtonNode feed = kit::Button(screen, "FEED", kit::Primary, 0xE91D);
  kit::Node{feed.object}.Place({0.5f, 0}, {0, 260}).Width(320).Height(120);
  FeedAnimalButton& button = screen.Add<FeedAnimalButton>();
  button.btn = &feed.object;
  feed.OnClick(button, &FeedAnimalButton::FeedAnimal);
  feed.object.SetActive(false);
}

void AddRewardPanel(DriverMissionUISystem& panels, SceneObject& parent) {
  kit::ModalNode reward = kit::Modal(parent, "MissionReward", "MISSION COMPLETE", {960, 620}, true);
  reward.close.object.SetActive(false);
  // A car that ran dry on its way to the drop-off opens the empty tank's panel too: the reward comes first.
  KeepOverDrivingScreen(reward.root);
  panels.rewardPanel = &reward.root;
  // The currency's sign beside the amount, the two together in the middle, as on the drift's reward.
  kit::Node price = kit::Group(reward, "Price", kit::Flow::Row).Height(100);
  kit::Spacer(price).Grow();
  SceneObject& cash = kit::Icon(price, kit::icons::kCash, 56, kit::palette::kCash).Width(64).object;
  SceneObject& gold = kit::Icon(price, kit::icons::kGold, 56, kit::palette::kGold).Width(64).object;
  panels.rewardCashIcon = &cash;
  panels.rewardGoldIcon = &gold;
  panels.rewardPriceText = TextOf(kit::Value(price, "Amount", "", 60, kit::palette::kCash).Width(260));
  kit::Spacer(price).Grow();
  panels.cashColor = kit::palette::kCash;
  panels.goldColor = kit::palette::kGold;
  kit::Node exp = kit::Group(reward, "Exp", kit::Flow::Row).Height(70);
  kit::Label(exp, "XP", 34, kit::palette::kTextMuted);
  panels.rewardExpText = TextOf(kit::Value(exp, "Value", "", 40));
  kit::Label(exp, "PASS POINTS", 34, kit::palette::kTextMuted);
  panels.rewardPassExpText = TextOf(kit::Value(exp, "Pass", "0", 40, kit::palette::kAccent));
  kit::Node distance = kit::Group(reward, "DistanceBonus", kit::Flow::Row).Height(70);
  kit::Label(distance, "DISTANCE BONUS", 34, kit::palette::kTextMuted);
  panels.rewardDistanceBonusText = TextOf(kit::Value(distance, "Value", "", 40, kit::palette::kCash));
  panels.missionRewardDistanceBonusPanel = &distance.object;
  kit::Node bonus = kit::Group(reward, "Bonus", kit::Flow::Row).Height(70);
  kit::Label(bonus, "WELL DONE!", 34, kit::palette::kGood);
  panels.rewardBonusText = TextOf(kit::Value(bonus, "Value", "", 34));
  panels.missionRewardBonusPanel = &bonus.object;
  kit::Node reputation = kit::Group(reward, "Reputation", kit::Flow::Row).Height(70);
  panels.rewardReputationPointText = TextOf(kit::Value(reputation, "Value", "", 34));
  panels.missionRewardReputationPanel = &reputation.object;
  reputation.object.SetActive(false);
  kit::Node buttons = kit::Group(reward, "Buttons", kit::Flow::Row).Height(110);
  // Keeps the claim after the video, alone in the row, in the middle.
  kit::Spacer(buttons).Grow();
  kit::ButtonNode claim = kit::Button(buttons, "CLAIM", kit::Secondary);
  claim.OnClick(panels, &DriverMissionUISystem::ClaimReward);
  panels.normalClaimButton = &claim.object;
  kit::ButtonNode ad = kit::Button(buttons, "DOUBLE IT", kit::Primary, kit::icons::kVideo);
  ad.OnClick(panels, &DriverMissionUISystem::WatchAds);
  panels.adsButton = &ad.button;
  kit::ButtonNode afterAd = kit::Button(buttons, "CLAIM X2", kit::Primary);
  afterAd.OnClick(panels, &DriverMissionUISystem::ClaimRewardAd);
  panels.claimRewardWatchAdButton = &afterAd.object;
  afterAd.object.SetActive(false);
  kit::Spacer(buttons).Grow();
  reward.root.SetActive(false);
}

}  // namespace

void AddMissionMapLegend(SceneObject& hud) {
  const Ref<MainMapMissions> legend = hud.GetInChildren<MainMapMissions>(Inactive::Include);
  const Ref<SceneObject> body = legend ? legend->Object().Find("Panel/Body") : Ref<SceneObject>{};
  if (!body) return;
  kit::Node row = kit::Group(*body, "MissionKinds", kit::Flow::Row, 24).Height(50);
  MapsMissionTypes offered;
  const auto add = [&](DriverMissionType kind, std::string_view title) {
    kit::Node entry = kit::Group(row, "Kind" + std::to_string(static_cast<int>(kind)), kit::Flow::Row, 8).Grow();
    kit::Icon(entry, 0xE061, 28, MissionColour(kind)).Width(32);
    kit::Label(entry, title, 24, kit::palette::kTextMuted).Grow();
    entry.object.SetActive(false);
    legend->missionObjs[kind] = &entry.object;
    offered.missions.push_back(kind);
  };
  for (const StepTexts& texts : kKinds) add(texts.kind, texts.title);
  add(DriverMissionType::Drift, "DRIFT");
  for (const RoadNetwork& city : {MakeBigCity(), MakeOceanCity()}) legend->mapMissions[city.name] = offered;
}

void AddCityMissionAssets() {
  // The fleeing car of the pursuit missions: a coupe with the fleeing driver, which the spawner sets up.
  Resources::RegisterTemplate("New Traffic Cars/lexusrc", [](SceneObject& car) {
    cars::BuildCar(car, cars::CarSpecOf("rcz"));
    car.SetTag("TrafficCar");
    car.Walk([](SceneObject& part) {
      if (part.Get<Collider>()) part.SetTag("TrafficCar");
    });
    if (Ref<KVD_CarControllerV3> controller = car.Get<KVD_CarControllerV3>()) controller->externalController = true;
    KVD_AICarController& driver = car.Add<KVD_AICarController>();
    driver.carController = car.Get<KVD_CarControllerV3>();
    driver.obstacleLayers = MaskOf(layer::kCars, layer::kTrafficCars);
    driver.nextWaypointPassRadius = 14;
    car.Add<DriverPursuitMissionAICarController>();
    // A little larger than the body, so that a town car that runs into it is noted.
    const cars::CarSpec& spec = cars::CarSpecOf("rcz");
    SceneObject& touch = car.AddChild("TouchVolume");
    AddZone(touch, {spec.width + 0.6f, spec.height + 0.4f, spec.length + 0.6f});
    touch.Add<DriverPursuitCar>();
  });
}

void AddCityMissions(Scene& scene, SceneObject& canvas) {
  SceneObject& services = scene.Add("DriverMissionSystem");
  DriverMissionSystem& scheduler = services.Add<DriverMissionSystem>();
  DriverMissionPositionInfo& tables = services.Add<DriverMissionPositionInfo>();
  scheduler.positionInfoManager = &tables;

  SharedParts shared{services.Add<DriverMissionAIController>(), services.Add<RescueFriendPoliceSliderController>(),
                     services.AddChild("PursuitRoutes").Add<DriverPursuitMissionAIContainer>()};
  scheduler.driverFindMissionSystem = services.Add<DriverFindMissionSystem>();
  scheduler.aicontroller = &shared.spawner;
  AddPoliceCar(services);
  // The developer console's way to have the car put its driver's view back.
  SceneObject& driver = services.AddChild("DriverController");
  DriverController& controller = driver.Add<DriverController>();
  DevConsoleCommand& command = driver.Add<DevConsoleCommand>();
  command.cmd = "senddriver";
  command.OnCalled.Bind([to = Ref<DriverController>(&controller)] {
    if (to) to->SendDriver();
  });
  // And its way to have the men at the mission places talk, from each one's next showing.
  SceneObject& figures = services.AddChild("NPCAnimations");
  DriverMissionNPCAnimations& animations = figures.Add<DriverMissionNPCAnimations>();
  DevConsoleCommand& talk = figures.Add<DevConsoleCommand>();
  talk.cmd = "maleanims";
  talk.OnCalled.Bind([to = Ref<DriverMissionNPCAnimations>(&animations)] {
    if (!to) return;
    to->GetLoaders();
    to->SetMaleAnimations();
  });

  SceneObject& world = scene.Add("CityMissions");
  std::map<int, DriverMissionType> kindsById;
  for (const RoadNetwork& city : {MakeBigCity(), MakeOceanCity()}) {
    CityMissions lists = AddCity(world, city, shared);
    tables.driverMissionPositionList[lists.scene] = std::move(lists.positions);
    tables.driverMissionList[lists.scene] = lists.missions;
    for (const Ref<DriverMission>& mission : lists.missions["DriverMissionAllList"])
      kindsById[mission->missionInfo.missionId] = mission->missionInfo.driverMissionType;
  }

  kit::Node panelsRoot = kit::Screen(canvas, "DriverMissionPanels");
  DriverMissionUISystem& panels = panelsRoot.object.Add<DriverMissionUISystem>();
  scheduler.driverMissionUI = &panels;
  panels.parentPanel = &panelsRoot.object;
  AddStrings(panels, AddRectChild(panelsRoot, "Strings"), kindsById);
  AddInfoPanel(panels, panelsRoot);
  AddKindControls(panels, *panels.missionInfoPanel, shared);
  AddConfirmPanel(panels, panelsRoot, scheduler);
  AddRewardPanel(panels, panelsRoot);
  panelsRoot.object.SetActive(false);
}

}  // namespace zt
