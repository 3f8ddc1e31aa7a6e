#include "content/online/guilty_car_quest.h"

#include <algorithm>

#include "content/cities/road_network.h"
#include "content/kit/kit.h"
#include "content/online/mission_places.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/text.h"
#include "game/online/freeroam/multiplayer_quest.h"
#include "game/ui/widgets/lang_text.h"
#include "game/vehicle/car_body_controller.h"
#include "game/vehicle/kvd_ai_car_controller.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "platform/realtime/network_views.h"

namespace zt {

namespace {

constexpr int kSlots = 6;              ///< Parking slots of a quest area.
constexpr float kSlotSpacing = 6;      ///< Metres between slots along the kerb.
constexpr int kRouteRoads = 6;         ///< Roads the guilty car drives through.
constexpr const char* kQuestCar = "Cars/m4";
const Color kGuiltyColour = kit::palette::kAccent;
constexpr float kWaypointPassRadius = 40;  ///< Metres: the AI driver's own, within which it turns to the next point.

bool Drivable(const Road& road) {
  return !road.tunnel && (road.kind == RoadKind::Street || road.kind == RoadKind::Avenue);
}

float Length(const std::vector<Vec3>& line) {
  float length = 0;
  for (size_t i = 1; i < line.size(); ++i) length += Distance(line[i - 1], line[i]);
  return length;
}

/// The first road of the route: the longest straight street of the city, whose kerbs hold the quest areas.
int FirstRoad(const RoadNetwork& city) {
  int best = -1;
  float longest = 0;
  for (int i = 0; i < static_cast<int>(city.roads.size()); ++i) {
    const Road& road = city.roads[i];
    if (!Drivable(road) || road.kind != RoadKind::Street || road.centre.size() != 2) continue;
    const float length = Length(city.TrimmedCentre(i));
    if (length > longest) {
      longest = length;
      best = i;
    }
  }
  return best;
}

/// The route from the first road's start, road after road through the junctions, in the right-hand lane; world
/// positions, at each bend and end of each road.
std::vector<Vec3> RoutePoints(const RoadNetwork& city, int first) {
  std::vector<Vec3> points;
  int road = first;
  int junction = city.roads.at(first).from;
  std::vector<int> driven;
  for (int step = 0; step < kRouteRoads && road >= 0; ++step) {
    const Road& info = city.roads.at(road);
    std::vector<Vec3> line = city.TrimmedCentre(road);
    if (junction == info.to) std::reverse(line.begin(), line.end());
    line = OffsetLine(line, info.laneWidth * 0.5f);
    // Every bend of the road, so that the car keeps to it.
    points.insert(points.end(), line.begin(), line.end());
    driven.push_back(road);
    junction = junction == info.to ? info.from : info.to;
    // On through the junction as straight as the roads go: the driver steers from point to point and would cut a
    // turn's corner.
    const Vec3 heading = Normalized(line.back() - line[line.size() - 2]);
    int next = -1;
    float straightest = -2;
    for (const int candidate : city.junctions.at(junction).roads) {
      if (std::find(driven.begin(), driven.end(), candidate) != driven.end()) continue;
      const Road& other = city.roads.at(candidate);
      if (!Drivable(other)) continue;
      std::vector<Vec3> ahead = city.TrimmedCentre(candidate);
      if (junction == other.to) std::reverse(ahead.begin(), ahead.end());
      const float straight = Dot(heading, Normalized(ahead[1] - ahead[0]));
      if (straight > straightest) {
        straightest = straight;
        next = candidate;
      }
    }
    road = next;
  }
  for (Vec3& point : points) point.y = 0;
  return points;
}

/// A quest area on one kerb of the first road: six slots one after the other, and the zone round them.
void AddArea(SceneObject& areas, Ref<MultiplayerQuestGuilty> quest, const RoadNetwork& city, int road, bool reverse,
             int index) {
  std::vector<Vec3> line = city.TrimmedCentre(road);
  if (reverse) std::reverse(line.begin(), line.end());
  const Road& info = city.roads.at(road);
  line = OffsetLine(line, info.HalfWidth() - info.laneWidth * 0.5f);
  const Vec3 forward = Normalized(line.back() - line.front());
  const Vec3 start = line.front() + forward * 12.0f;
  const Vec3 middle = start + forward * (kSlotSpacing * (kSlots - 1) * 0.5f);
  SceneObject& area = areas.AddChild("QuestArea_" + std::to_string(index), Vec3(middle.x, 0, middle.z),
                                     LookRotation(forward));
  AddZone(area, {5, 4, kSlotSpacing * kSlots + 2});
  AddBeacon(area, Color::Hex(0xFF5C5C), 3, 5);
  MultiplayerQuestGuiltyAreaTrigger& trigger = area.Add<MultiplayerQuestGuiltyAreaTrigger>();
  trigger.relayManager = quest;
  trigger.layerMask = MaskOf(layer::kCars);
  for (int i = 0; i < kSlots; ++i) {
    const Vec3 at = start + forward * (kSlotSpacing * i);
    SceneObject& slot = area.AddChild("Slot_" + std::to_string(i));
    slot.SetPosition({at.x, 0.6f, at.z});
    slot.SetRotation(LookRotation(forward));
    slot.SetLayer(layer::kIgnoreRaycast);
    slot.Add<BoxCollider>(Vec3(2, 2, 4), Vec3(0, 0, 0)).SetTrigger(true);
    trigger.carAreaTransform.push_back(slot.Add<MultiplayerQuestCarAreaTrigger>());
  }
  area.SetActive(false);
}

/// What tells the guilty car from every other car, for every player: an amber arrow on the minimap and the main map,
/// larger than a player's, and an amber cone over its roof.
void AddGuiltyMarker(SceneObject& car) {
  const auto arrow = [](SceneObject& holder, float length, int layerIndex) {
    MeshBuilder mesh;
    const float w = length * 0.6f;
    mesh.Polygon(
        {{0, 0, length * 0.6f}, {w / 2, 0, -length * 0.4f}, {0, 0, -length * 0.15f}, {-w / 2, 0, -length * 0.4f}}, kUp);
    holder.SetLayer(layerIndex);
    MeshRenderer& shape = holder.Add<MeshRenderer>(mesh.Build("Guilty car marker"), Material::Unlit(kGuiltyColour));
    shape.castShadows = false;
    shape.receiveShadows = false;
  };
  SceneObject& marker = car.AddChild("GuiltyCarMarker", Vec3(0, 5, 0));
  arrow(marker, 11, layer::kMiniMap);
  arrow(marker.AddChild("MainMap", Vec3(0, 1, 0)), 36, layer::kMainMap);
  // The car's own map marker is this one, so its body makes no player's marker besides.
  if (Ref<CarBodyController> body = car.Get<CarBodyController>()) body->goCarSprite = &marker;

  MeshBuilder cone;
  cone.Cone({0, 3.9f, 0}, {0, 2.7f, 0}, 0.55f, 0.0f, 16);
  MeshRenderer& over = car.AddChild("GuiltyCarBeacon").Add<MeshRenderer>(cone.Build("Guilty car beacon"),
                                                                          Material::Unlit(kGuiltyColour));
  over.castShadows = false;
  over.receiveShadows = false;
}

void AddQuestCar(SceneObject& root) {
  Asset<Template> recipe = Resources::Load<Template>(kQuestCar);
  if (!recipe) return;
  recipe->Instantiate({.parent = root}, [](SceneObject& car) {
    car.SetName("MultiplayerQuestCar");
    AddGuiltyMarker(car);
    car.Walk([](SceneObject& part) {
      if (part.Get<Collider>()) part.SetTag("MultiplayerQuestAICar");
      if (part.Layer() == layer::kCars) part.SetLayer(MultiplayerQuestAICar::kLayer);
    });
    car.SetTag("MultiplayerQuestAICar");
    if (Ref<KVD_CarControllerV3> controller = car.Get<KVD_CarControllerV3>()) controller->externalController = true;
    car.Add<MultiplayerQuestAICar>();
    car.SetActive(false);
  });
}

void AddCity(MultiplayerQuestGuilty& quest, SceneObject& parent, const RoadNetwork& city) {
  // The route's container stands at the origin: its waypoints' local positions are world positions.
  SceneObject& root = parent.AddChild("GuiltyCarQuest_" + city.name);
  const int first = FirstRoad(city);
  if (first < 0) return;
  SceneObject& areas = root.AddChild("Areas");
  AddArea(areas, &quest, city, first, false, 0);
  AddArea(areas, &quest, city, first, true, 1);

  SceneObject& route = root.AddChild("Route");
  KVD_AIWaypointsContainer& waypoints = route.Add<KVD_AIWaypointsContainer>();
  const std::vector<Vec3> points = RoutePoints(city, first);
  for (size_t i = 0; i < points.size(); ++i) {
    waypoints.waypoints.push_back(Ref<SceneObject>(&route.AddChild("Waypoint_" + std::to_string(i), points[i])));
  }
  // The driver turns to the next waypoint once it comes within its pass radius of one, and from the last one back to
  // the first: it never reaches the last point itself. So the end stands across the last leg, where the car drives
  // straight at that point, clear of the radius at both ends where the leg is long enough.
  const Vec3 lastFrom = points[points.size() - 2], lastTo = points.back();
  const float lastLeg = Distance(lastFrom, lastTo);
  const float pass = kWaypointPassRadius;
  const float along = lastLeg > 2 * pass ? lastLeg - pass - 10 : lastLeg * 0.5f;
  const Vec3 lastWay = Normalized(lastTo - lastFrom);
  SceneObject& end = root.AddChild("End", lastFrom + lastWay * along, LookRotation(lastWay));
  AddZone(end, {40, 4, 8});
  end.Add<MultiplayerQuestGuiltyCarEndTrigger>();
  AddBeacon(end, Color::Hex(0xFF5C5C), 6, 8);
  AddQuestCar(root);
  root.SetActive(false);
  quest.cities[city.name] = Ref<SceneObject>(&root);
}

/// A quest bar: one flat row along the top edge of the screen, above the driving buttons, where it covers only sky
/// and leaves the road ahead, the cars on it and their name plates, the minimap and the other panels clear. The
/// quest's name comes first, then the step's line, then whatever the step shows.
struct Bar {
  kit::Node panel, body;
};

Bar AddBar(SceneObject& canvas, std::string name, float width, std::string_view headLine = {}) {
  constexpr float kHeight = 64;
  kit::Node bar = kit::Panel(canvas, std::move(name), kit::Flow::Row, {width, kHeight});
  bar.Place({0.5f, 1}, {0, -6});
  HorizontalLayout& row = *bar.object.Get<HorizontalLayout>();
  row.padding = {24, 24, 6, 6};
  row.spacing = 16;
  // Under every other part of the online screen, so that the chat, the player list and their dialogs cover it.
  bar.object.MoveToFirstSibling();
  kit::Label(bar, "GUILTY CAR QUEST", kit::metrics::kSmallSize, kit::palette::kAccent).Width(360);
  if (!headLine.empty()) kit::Label(bar, headLine, kit::metrics::kSmallSize, kit::palette::kTextMuted).Grow();
  bar.object.SetActive(false);
  return {bar, bar};
}

/// The countdown of a step.
Ref<Text> AddTimer(kit::Node& body) {
  kit::Node time = kit::Value(body, "Timer", "00:00", 36, kit::palette::kText);
  time.Width(110);
  if (Ref<LangText> lang = time.object.Get<LangText>()) lang->ignore = true;
  return time.object.Get<Text>();
}

}  // namespace

void AddGuiltyCarQuest(Scene& scene, SceneObject& services, SceneObject& canvas) {
  services.AddChild("MultiplayerQuestSystem").Add<MultiplayerQuestSystem>();
  SceneObject& object = services.AddChild("MultiplayerQuestGuilty");
  object.Add<realtime::NetworkView>().SetSceneViewId(MultiplayerQuestGuilty::kViewId);
  MultiplayerQuestGuilty& quest = object.Add<MultiplayerQuestGuilty>();

  MultiplayerQuestGuiltyStep& waiting = object.AddChild("Step0_Waiting").Add<MultiplayerQuestGuiltyStep>();
  MultiplayerQuestGuiltyAreaStep& gathering = object.AddChild("Step1_Gathering").Add<MultiplayerQuestGuiltyAreaStep>();
  MultiplayerQuestGuiltyCar& chase = object.AddChild("Step2_Chase").Add<MultiplayerQuestGuiltyCar>();
  quest.questStepObjects = {Ref<MultiplayerQuestStepBase>(&waiting), Ref<MultiplayerQuestStepBase>(&gathering),
                            Ref<MultiplayerQuestStepBase>(&chase)};
  quest.stepAreaManager = gathering;
  // Shorter than a standing wait would be: a room's players soon see the quest come.
  waiting.extraTime = 30;
  gathering.extraTime = 45;
  waiting.questManager = quest;
  gathering.questManager = quest;
  chase.questManager = quest;
  gathering.nextStepObject = chase.Object();
  // Each step starts when the quest reaches it.
  for (SceneObject* step : {&waiting.Object(), &gathering.Object(), &chase.Object()}) step->SetActive(false);

  SceneObject& world = scene.Add("GuiltyCarQuest");
  for (const RoadNetwork& city : {MakeBigCity(), MakeOceanCity()}) AddCity(quest, world, city);

  Bar wait = AddBar(canvas, "QuestTimerPanel", 900, "The chase begins in");
  waiting.timerText = AddTimer(wait.body);
  waiting.panel = wait.panel.object;

  Bar gather = AddBar(canvas, "QuestAreaPanel", 1260, "Gather in the red area");
  gathering.timerText = AddTimer(gather.body);
  kit::Node count = kit::Group(gather.body, "Players", kit::Flow::Row, 8);
  count.Width(120);
  kit::Icon(count, kit::icons::kPeople, 32, kit::palette::kTextMuted).Width(36);
  kit::Node players = kit::Value(count, "Count", "0/6", kit::metrics::kBodySize, kit::palette::kText);
  players.Grow();
  if (Ref<LangText> lang = players.object.Get<LangText>()) lang->ignore = true;
  quest.playerCountText = players.object.Get<Text>();
  MultiplayerQuestJoinButton& join = gather.panel.object.Add<MultiplayerQuestJoinButton>();
  kit::Button(gather.body, "JOIN QUEST", kit::Primary, kit::icons::kCar)
      .OnClick(join, &MultiplayerQuestJoinButton::JoinButton)
      .Size({250, 52});
  gathering.panel = gather.panel.object;

  Bar follow = AddBar(canvas, "QuestChasePanel", 1120);
  kit::Label(follow.body, "Follow the guilty car and keep close to it!", kit::metrics::kBodySize).Grow();
  chase.panel = follow.panel.object;

  Bar result = AddBar(canvas, "QuestResultPanel", 1000);
  kit::Label(result.body, "The guilty car was stopped!", kit::metrics::kBodySize, kit::palette::kGood).Grow();
  kit::Button(result.body, "OK", kit::Secondary, kit::icons::kCheck)
      .OnClick([root = Ref<SceneObject>(result.panel.object)] { root->SetActive(false); })
      .Size({160, 52});
  chase.result = result.panel.object;
}

}  // namespace zt
