#include "content/online/city_missions.h"

#include <algorithm>
#include <map>

#include "content/cities/road_network.h"
#include "content/kit/kit.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/render/world_text.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/missions/kinds/mission_triggers.h"
#include "game/missions/kinds/package_mission.h"
#include "game/missions/kinds/speed_mission.h"
#include "game/missions/kinds/taxi_mission.h"
#include "game/missions/rewards/driver_mission_ui_system.h"
#include "game/missions/scheduler/driver_mission.h"
#include "game/missions/scheduler/driver_mission_position_info.h"
#include "game/missions/scheduler/driver_mission_system.h"

namespace zt {

namespace {

// ---------------------------------------------------------------------------------------------------------------
// Places

/// Where a car stands at a kerb and which way it faces.
struct Spot {
  Vec3 position{};
  Vec3 forward = kForward;
  Quat Rotation() const { return LookRotation(forward); }
};

/// A spot at share `t` of a road, in its kerb lane going from `from` to `to`, on the ground.
Spot KerbSpot(const RoadNetwork& city, int road, float t) {
  const std::vector<Vec3> centre = city.TrimmedCentre(road);
  float length = 0;
  for (size_t i = 1; i < centre.size(); ++i) length += Distance(centre[i - 1], centre[i]);
  float along = t * length;
  for (size_t i = 1; i < centre.size(); ++i) {
    const float piece = Distance(centre[i - 1], centre[i]);
    if (along <= piece || i + 1 == centre.size()) {
      const Vec3 forward = Normalized(centre[i] - centre[i - 1]);
      const Vec3 right(forward.z, 0, -forward.x);
      const Road& info = city.roads.at(road);
      const Vec3 middle = centre[i - 1] + forward * std::min(along, piece);
      Vec3 position = middle + right * (info.HalfWidth() - info.laneWidth * 0.5f);
      position.y = 0;
      return {position, forward};
    }
    along -= piece;
  }
  return {};
}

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
  std::vector<Spot> spots;
  for (int i = 0; i < count && !roads.empty(); ++i)
    spots.push_back(KerbSpot(city, roads.at((first + i * step) % static_cast<int>(roads.size())), t));
  return spots;
}

/// The longest straight run of one avenue line: its two ends, from junction to junction, on the ground.
std::pair<Vec3, Vec3> LongestStraight(const RoadNetwork& city) {
  // Avenues run straight across the grid; join their segments by the line they share.
  std::map<std::pair<int, int>, std::pair<Vec3, Vec3>> lines;
  for (const Road& road : city.roads) {
    if (road.kind != RoadKind::Avenue || road.tunnel || road.centre.size() != 2) continue;
    const Vec3 a = road.centre.front(), b = road.centre.back();
    const bool alongX = std::abs(a.z - b.z) < 0.5f;
    const std::pair<int, int> key{alongX ? 0 : 1, static_cast<int>(std::round(alongX ? a.z : a.x))};
    auto [entry, added] = lines.try_emplace(key, a, b);
    if (added) continue;
    const auto axis = [alongX](Vec3 p) { return alongX ? p.x : p.z; };
    for (Vec3 p : {a, b}) {
      if (axis(p) < axis(entry->second.first)) entry->second.first = p;
      if (axis(p) > axis(entry->second.second)) entry->second.second = p;
    }
  }
  std::pair<Vec3, Vec3> best{};
  for (const auto& [key, ends] : lines) {
    if (Distance(ends.first, ends.second) > Distance(best.first, best.second)) best = ends;
  }
  best.first.y = best.second.y = 0;
  return best;
}

// ---------------------------------------------------------------------------------------------------------------
// Looks

Asset<Material> MarkerMaterial(Color colour) { return Material::Transparent(Color(colour.r, colour.g, colour.b, 0.28f)); }

/// A see-through column over a zone, seen from afar.
void AddBeacon(SceneObject& parent, Color colour, float radius, float height) {
  MeshBuilder mesh;
  mesh.SetColor(colors::kWhite).Cylinder({0, 0, 0}, {0, height, 0}, radius, 20);
  MeshRenderer& renderer = AddMesh(parent, "Beacon", mesh.Build("MissionBeacon"), MarkerMaterial(colour));
  renderer.castShadows = false;
}

/// A box trigger that the car sets off, on the layer that rays pass.
BoxCollider& AddZone(SceneObject& object, Vec3 size) {
  object.SetLayer(layer::kIgnoreRaycast);
  BoxCollider& box = object.Add<BoxCollider>(size, Vec3(0, size.y / 2, 0));
  box.SetTrigger(true);
  return box;
}

constexpr Color kTaxiColour = Color::Hex(0xFFC83D);
constexpr Color kPackageColour = Color::Hex(0x49B6FF);
constexpr Color kSpeedColour = Color::Hex(0xFF5A4E);
constexpr Color kDropColour = Color::Hex(0x46D36B);

/// A person waiting at the kerb: a simple standing figure.
SceneObject& AddFigure(SceneObject& parent, std::string name, Color shirt) {
  SceneObject& figure = parent.AddChild(std::move(name));
  MeshBuilder mesh;
  mesh.SetColor(Color::Hex(0x2B2F38)).Box({0, 0.45f, 0}, {0.34f, 0.9f, 0.22f});
  mesh.SetColor(shirt).Box({0, 1.2f, 0}, {0.46f, 0.62f, 0.26f});
  mesh.SetColor(Color::Hex(0xE0B48C)).Box({0, 1.68f, 0}, {0.24f, 0.26f, 0.24f});
  AddMesh(figure, "Body", mesh.Build("MissionFigure"), Material::VertexColored());
  return figure;
}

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
SceneObject& AddGiver(SceneObject& start, Color colour) {
  SceneObject& zone = start.AddChild("Trigger");
  AddZone(zone, {6, 3, 9});
  zone.Add<Trigger>();
  AddBeacon(zone, colour, 3, 0.15f);
  AddBeacon(zone, colour, 0.5f, 14);
  AddFigure(zone, "Figure", colour).SetLocalPosition({2.6f, 0, 0});
  return zone;
}

void AddTaxi(SceneObject& parent, int id, int index, CityMissions& lists, const std::vector<Spot>& dropOffs) {
  DriverMission& mission = AddMissionRoot(parent, id, DriverMissionType::Taxi, index);
  SceneObject& start = mission.Object().AddChild("Start");
  AddGiver<DriverTaxiMissionStartController>(start, kTaxiColour);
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
    SceneObject& passenger = AddFigure(drop, "Passenger", kTaxiColour);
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
  AddGiver<DriverPackageMissionStartController>(start, kPackageColour);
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
  AddFigure(look, "Figure", kSpeedColour).SetLocalPosition({3.4f, 0, 0});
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

/// One city's missions: ids 0 speed, 1, 2, 5 and 6 taxi, 3 and 4 package; 7 to 10 are left for the other kinds.
CityMissions AddCity(SceneObject& parent, const RoadNetwork& city) {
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
  // The speed trap lies far down the city's longest straight: from the zone at one end a car has the whole run to
  // reach its target; the other position runs the other way.
  const auto [a, b] = LongestStraight(city);
  const Vec3 along = Normalized(b - a);
  const Vec3 right(along.z, 0, -along.x);
  for (int direction = 0; direction < 2; ++direction) {
    const Vec3 from = direction == 0 ? a : b, to = direction == 0 ? b : a;
    const Vec3 forward = direction == 0 ? along : -along;
    const Vec3 side = direction == 0 ? right : -right;
    const Spot start{from + forward * 40.0f + side * 4.5f, forward};
    SceneObject& position = AddPosition(places, "Speed" + std::to_string(direction), start, {}, {});
    SceneObject& trap = position.Child(0);
    trap.SetPosition(to - forward * 120.0f);
    trap.SetRotation(LookRotation(forward));
    lists.positions["DriverMissionSpeedPosition"].push_back(&position);
  }

  AddSpeed(missions, 0, 0, lists);
  AddTaxi(missions, 1, 0, lists, dropOffs);
  AddTaxi(missions, 2, 1, lists, dropOffs);
  AddTaxi(missions, 5, 2, lists, dropOffs);
  AddTaxi(missions, 6, 3, lists, dropOffs);
  AddPackage(missions, 3, 0, lists, 2);
  AddPackage(missions, 4, 1, lists, 2);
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
};

const StepTexts& TextsOf(DriverMissionType kind) {
  for (const StepTexts& texts : kKinds) {
    if (texts.kind == kind) return texts;
  }
  return kKinds[0];
}

Color ColourOf(DriverMissionType kind) {
  switch (kind) {
    case DriverMissionType::Speed: return kSpeedColour;
    case DriverMissionType::Taxi: return kTaxiColour;
    default: return kPackageColour;
  }
}

Ref<Text> TextOf(const kit::Node& node) { return node.object.Require<Text>(); }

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
    reference.fontColor = ColourOf(texts.kind);
    reference.bgColor = ColourOf(texts.kind).WithAlpha(0.22f);
    reference.buttonColor = ColourOf(texts.kind);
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
  panels.showMissionImage = kit::Icon(band, 0xE55F, 96, kit::palette::kText).object.Get<Image>();
  kit::Node heading = kit::Group(band, "Heading").Grow();
  panels.showMissionTitleText = TextOf(kit::Value(heading, "Title", "", 52));
  panels.showSpeedMisisonText = TextOf(kit::Value(heading, "TargetSpeed", "", 36));
  kit::Node prize = kit::Group(confirm, "Prize", kit::Flow::Row).Height(90);
  kit::Label(prize, "REWARD", 34, kit::palette::kTextMuted);
  panels.showMissionPrizeText = TextOf(kit::Value(prize, "Price", "", 44, kit::palette::kCash));
  kit::Label(prize, "XP", 34, kit::palette::kTextMuted);
  panels.showMissionPrizeExpText = TextOf(kit::Value(prize, "Exp", "", 44));
  kit::Node buttons = kit::Group(confirm, "Buttons", kit::Flow::Row).Height(110);
  kit::Button(buttons, "DECLINE", kit::Secondary)
      .OnClick(panels, &DriverMissionUISystem::MissionConfirmDecline)
      .OnClick(scheduler, &DriverMissionSystem::MissionConfirmDecline);
  kit::ButtonNode accept = kit::Button(buttons, "ACCEPT", kit::Primary, kit::icons::kPlay);
  accept.OnClick(panels, &DriverMissionUISystem::MissionAccept);
  panels.proceedButton = &accept.button;
  confirm.root.SetActive(false);
}

void AddInfoPanel(DriverMissionUISystem& panels, SceneObject& parent) {
  kit::Node screen = kit::Screen(parent, "MissionInfo");
  kit::Node bar = kit::Panel(screen, "Bar", kit::Flow::Row, {1000, 110}).Place({0.5f, 1}, {0, -215});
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

  kit::ModalNode failed = kit::Modal(parent, "MissionFailed", "MISSION FAILED", {820, 360}, true);
  failed.close.object.SetActive(false);
  kit::Label(failed, "TOO SLOW! TRY THE NEXT ONE.", 38, kit::palette::kDanger);
  panels.missionFailedPanel = &failed.root;
  failed.root.SetActive(false);
}

void AddRewardPanel(DriverMissionUISystem& panels, SceneObject& parent) {
  kit::ModalNode reward = kit::Modal(parent, "MissionReward", "MISSION COMPLETE", {960, 620}, true);
  reward.close.object.SetActive(false);
  panels.rewardPanel = &reward.root;
  kit::Node price = kit::Group(reward, "Price", kit::Flow::Row).Height(100);
  SceneObject& cash = kit::Icon(price, 0xE227, 56, kit::palette::kCash).object;
  SceneObject& gold = kit::Icon(price, 0xE8D0, 56, kit::palette::kGold).object;
  panels.rewardCashIcon = &cash;
  panels.rewardGoldIcon = &gold;
  panels.rewardPriceText = TextOf(kit::Value(price, "Amount", "", 60, kit::palette::kCash).Grow());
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
  reward.root.SetActive(false);
}

}  // namespace

void AddCityMissions(Scene& scene, SceneObject& canvas) {
  SceneObject& services = scene.Add("DriverMissionSystem");
  DriverMissionSystem& scheduler = services.Add<DriverMissionSystem>();
  DriverMissionPositionInfo& tables = services.Add<DriverMissionPositionInfo>();
  scheduler.positionInfoManager = &tables;

  SceneObject& world = scene.Add("CityMissions");
  std::map<int, DriverMissionType> kindsById;
  for (const RoadNetwork& city : {MakeBigCity(), MakeOceanCity()}) {
    CityMissions lists = AddCity(world, city);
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
  AddConfirmPanel(panels, panelsRoot, scheduler);
  AddRewardPanel(panels, panelsRoot);
  panelsRoot.object.SetActive(false);
}

}  // namespace zt
