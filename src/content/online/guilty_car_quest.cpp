#include "content/online/guilty_car_quest.h"

#include <algorithm>

#include "content/cities/road_network.h"
#include "content/kit/kit.h"
#include "content/online/mission_places.h"
#include "engine/physics/collider.h"
#include "engine/resources/resources.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/widgets/text.h"
#include "game/online/freeroam/multiplayer_quest.h"
#include "game/ui/widgets/lang_text.h"
#include "game/vehicle/kvd_ai_car_controller.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "platform/realtime/network_views.h"

namespace zt {

namespace {

constexpr int kSlots = 6;              ///< Parking slots of a quest area.
constexpr float kSlotSpacing = 6;      ///< Metres between slots along the kerb.
constexpr int kRouteRoads = 6;         ///< Roads the guilty car drives through.
constexpr const char* kQuestCar = "Cars/m4";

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
/// positions, one at the end of each road.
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
    if (step == 0) points.push_back(line.front());
    points.push_back(line.back());
    driven.push_back(road);
    junction = junction == info.to ? info.from : info.to;
    int next = -1;
    for (const int candidate : city.junctions.at(junction).roads) {
      if (std::find(driven.begin(), driven.end(), candidate) != driven.end()) continue;
      if (Drivable(city.roads.at(candidate))) {
        next = candidate;
        break;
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

void AddQuestCar(SceneObject& root) {
  Asset<Template> recipe = Resources::Load<Template>(kQuestCar);
  if (!recipe) return;
  recipe->Instantiate({.parent = root}, [](SceneObject& car) {
    car.SetName("MultiplayerQuestCar");
    car.Walk([](SceneObject& part) {
      if (part.Get<Collider>()) part.SetTag("MultiplayerQuestAICar");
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
  SceneObject& end = root.AddChild("End", points.back());
  AddZone(end, {16, 4, 16});
  end.Add<MultiplayerQuestGuiltyCarEndTrigger>();
  AddBeacon(end, Color::Hex(0xFF5C5C), 6, 8);
  AddQuestCar(root);
  root.SetActive(false);
  quest.cities[city.name] = Ref<SceneObject>(&root);
}

/// A quest panel at the left of the drive: its title, a line and the countdown.
kit::Node AddPanel(SceneObject& canvas, std::string name, std::string_view title, std::string_view line,
                   Ref<Text>& timer) {
  kit::Node panel = kit::Panel(canvas, std::move(name), kit::Flow::Column, {560, 250});
  panel.Place({0, 0.5f}, {40, 160});
  kit::Label(panel, title, kit::metrics::kBodySize, kit::palette::kAccent).Height(44);
  kit::Label(panel, line, kit::metrics::kSmallSize, kit::palette::kTextMuted).Height(36);
  kit::Node time = kit::Value(panel, "Timer", "00:00", kit::metrics::kTitleSize, kit::palette::kText);
  time.Height(70);
  if (Ref<LangText> lang = time.object.Get<LangText>()) lang->ignore = true;
  timer = time.object.Get<Text>();
  panel.object.SetActive(false);
  return panel;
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

  waiting.panel = AddPanel(canvas, "QuestTimerPanel", "GUILTY CAR QUEST", "The chase begins in", waiting.timerText)
                      .object;
  kit::Node gather =
      AddPanel(canvas, "QuestAreaPanel", "GUILTY CAR QUEST", "Gather in the red area", gathering.timerText);
  gather.Size({560, 400});
  kit::Node count = kit::Group(gather, "Players", kit::Flow::Row, 12);
  count.Height(48);
  kit::Icon(count, kit::icons::kPeople, 40, kit::palette::kTextMuted).Width(48);
  kit::Node players = kit::Value(count, "Count", "0/6", kit::metrics::kBodySize, kit::palette::kText);
  players.Grow();
  if (Ref<LangText> lang = players.object.Get<LangText>()) lang->ignore = true;
  quest.playerCountText = players.object.Get<Text>();
  MultiplayerQuestJoinButton& join = gather.object.Add<MultiplayerQuestJoinButton>();
  kit::Button(gather, "JOIN QUEST", kit::Primary, kit::icons::kCar)
      .OnClick(join, &MultiplayerQuestJoinButton::JoinButton)
      .Height(kit::metrics::kButtonHeight);
  gathering.panel = gather.object;

  kit::Node result = kit::Panel(canvas, "QuestResultPanel", kit::Flow::Column, {560, 200});
  result.Place({0, 0.5f}, {40, 160});
  kit::Label(result, "GUILTY CAR QUEST", kit::metrics::kBodySize, kit::palette::kAccent).Height(44);
  kit::Label(result, "The guilty car was stopped!", kit::metrics::kHeadingSize, kit::palette::kGood).Height(60);
  kit::Button(result, "OK", kit::Secondary, kit::icons::kCheck)
      .OnClick([root = Ref<SceneObject>(result.object)] { root->SetActive(false); })
      .Height(kit::metrics::kButtonHeight - 16);
  result.object.SetActive(false);
  chase.result = result.object;
}

}  // namespace zt
