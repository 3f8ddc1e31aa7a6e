/*
 * Builds the traffic drives as level templates: DriveEnds picks two kerb-lane spots in the big
 * city, and BuildDrive sets the start, finish, pacer and stop on them. The city, its road graph
 * and the meshes are function-local statics, made on first use and shared by the drives. The stop
 * refers to the finish and the finish to the win button, so a level runs from start to stop to
 * finish to win screen. AddTrafficDrivingLevels has to run before a drive is loaded by its path.
 */
#include "content/levels/traffic_driving_levels.h"

#include "content/cities/road_network.h"
#include "engine/base/color.h"
#include "engine/base/date_time.h"
#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/button.h"
#include "game/levels/level_components.h"
#include "game/levels/start_point_script.h"
#include "game/traffic/bus_stop_script.h"
#include "game/traffic/navigation/d_follower.h"
#include "game/traffic/navigation/traffic_driving_finish_control.h"
#include "platform/navigation/navigation.h"

namespace zt {

namespace {

// The registered ids and the weekly rotation both use this count, so an event cannot name a drive
// that was never registered.
constexpr int kDrives = 10;

/// A kerb-lane place on a road, facing the way its traffic drives.
struct LaneSpot {
  Vec3 position{};
  Vec3 forward = kForward;
};

// Limits only where a drive may start or finish; the route between the two is not filtered here.
bool Drivable(const Road& road) { return !road.tunnel && road.kind != RoadKind::Highway; }

// Needs a trimmed centre of at least two points: with a single one, at(1) below throws. DriveEnds
// leaves such roads out beforehand.
LaneSpot MiddleOfKerbLane(const RoadNetwork& city, int road, bool forward) {
  std::vector<Vec3> centre = city.TrimmedCentre(road);
  // Driving the other way swaps the right-hand side too, so the reversed line gives a spot at the
  // opposite kerb.
  if (!forward) std::reverse(centre.begin(), centre.end());
  // Selects the segment at the middle of the point list: four points give points 1 and 2, three
  // give 0 and 1.
  const size_t half = centre.size() / 2;
  const Vec3 a = centre.at(half == 0 ? 0 : half - 1), b = centre.at(half == 0 ? 1 : half);
  Vec3 direction = b - a;
  // Dropping the slope keeps the direction level, so the start and the finish gate turned by it
  // stay upright on a hill.
  direction.y = 0;
  direction = Normalized(direction);
  const Vec3 right(direction.z, 0, -direction.x);
  const Road& info = city.roads.at(road);
  // The middle of the outermost lane: with two lanes each way of 3.5 m, the spot lies 1.5 * 3.5 =
  // 5.25 m right of the centre line.
  return {Lerp(a, b, 0.5f) + right * ((info.lanesEachWay - 0.5f) * info.laneWidth), direction};
}

/// Start and finish of drive `n`: the farther the drive, the later in the series, on roads long enough to stop on.
std::pair<LaneSpot, LaneSpot> DriveEnds(const RoadNetwork& city, int n) {
  // The seed depends on the drive number alone, so building a drive again gives the same ends.
  Random random(900u + static_cast<uint32_t>(n));
  std::vector<int> roads;
  for (int i = 0; i < static_cast<int>(city.roads.size()); ++i) {
    const std::vector<Vec3> centre = city.TrimmedCentre(i);
    // The 50 m are measured straight from end to end, so a long road that loops back near its
    // beginning drops out.
    if (Drivable(city.roads[i]) && centre.size() >= 2 && Distance(centre.front(), centre.back()) > 50) {
      roads.push_back(i);
    }
  }
  const float wanted = 300.0f + 70.0f * n;  // Metres between start and finish, as the crow flies.
  const LaneSpot start = MiddleOfKerbLane(city, random.Pick(roads), random.Chance(0.5f));
  LaneSpot finish = start;
  float best = kInfinity;
  for (int road : roads) {
    for (bool forward : {true, false}) {
      const LaneSpot candidate = MiddleOfKerbLane(city, road, forward);
      // No road has to match the wanted distance (370 m for drive 1, 1000 m for drive 10): the
      // nearest match wins, and the first one found keeps a tie.
      const float miss = std::abs(Distance(candidate.position, start.position) - wanted);
      if (miss < best) {
        best = miss;
        finish = candidate;
      }
    }
  }
  return {start, finish};
}

Asset<Mesh> GateMesh() {
  static Asset<Mesh> mesh = [] {
    MeshBuilder builder;
    // The beam spans heights 5.0 to 5.8 m and overlaps the 5.2 m posts; its 9.1 m width ends flush
    // with their outer sides.
    builder.SetColor(colors::kWhite)
        .Box({-4.4f, 2.6f, 0}, {0.3f, 5.2f, 0.3f})
        .Box({4.4f, 2.6f, 0}, {0.3f, 5.2f, 0.3f})
        .Box({0, 5.4f, 0}, {9.1f, 0.8f, 0.2f});
    return builder.Build("TrafficDrivingGate");
  }();
  return mesh;
}

Asset<Mesh> FinishLineMesh() {
  static Asset<Mesh> mesh = [] {
    MeshBuilder builder;
    // A chequered band across the lane.
    for (int i = 0; i < 12; ++i) {
      for (int row = 0; row < 2; ++row) {
        builder.SetColor((i + row) % 2 == 0 ? colors::kWhite : Color::Hex(0x1C1E22));
        // Twelve tiles of 0.75 m cover 9 m, from -4.5 to 4.5. The 0.04 m lift keeps the band from
        // flickering against the road.
        builder.Floor({-4.125f + 0.75f * i, 0.04f, -0.375f + 0.75f * row}, {0.75f, 0.75f});
      }
    }
    return builder.Build("TrafficDrivingFinishLine");
  }();
  return mesh;
}

/// A glowing orb that runs the road route to the finish ahead of the player and waits over it.
void AddRoutePacer(SceneObject& root, const RoadNetwork& city, const LaneSpot& from, const LaneSpot& to) {
  // Made once from the first city passed in, so each call has to pass the same network.
  static const RoadGraph graph = [&city] {
    RoadGraph made;
    city.MakeGraph(made);
    return made;
  }();
  SceneObject& pacer = root.AddChild("RoutePacer", from.position);
  DFollower& follower = pacer.Add<DFollower>();
  follower.m_Start = graph.Nearest(from.position);
  follower.m_End = graph.Nearest(to.position);
  follower.m_Speed = 0.2f;  // About 43 km/h at 60 frames a second, under the town's limit.
  static const Asset<Mesh> orb = [] {
    MeshBuilder builder;
    builder.SetColor(colors::kWhite).Sphere({0, 0, 0}, 0.6f, 12);
    return builder.Build("RoutePacer");
  }();
  const Color blue(0.2f, 0.75f, 1);
  SceneObject& glow = pacer.AddChild("Orb", Vec3(0, 3.5f, 0));
  AddMesh(glow, "Mesh", orb, Material::Emissive(blue, blue)).castShadows = false;
}

void BuildDrive(SceneObject& root, int n) {
  // Nothing below switches the root on again; that is left to whoever uses the template.
  root.SetActive(false);
  static const RoadNetwork city = MakeBigCity();
  const auto [from, to] = DriveEnds(city, n);
  const float crowFlies = Distance(from.position, to.position);

  SceneObject& start = root.AddChild("StartPoint", from.position + Vec3(0, 0.6f, 0), LookRotation(from.forward));
  StartPointScript& script = start.Add<StartPointScript>();
  start.Add<StartPoint>();
  script.isTrafficDrivingMode = true;
  // The allowance follows the real distance between the ends, not the wanted one: 1000 m gives 120
  // + 450 = 570.
  script.time = std::round(120 + crowFlies * 0.45f);
  script.life = n < 6 ? 3 : 2;
  script.arrow_dist = 12;

  // The finish stands where the level's only stop would; the stop's area hands it over when the level starts.
  SceneObject& finish = root.AddChild("TrafficDrivingFinish", to.position, LookRotation(to.forward));
  finish.SetActive(false);
  finish.SetLayer(layer::kIgnoreRaycast);
  // The box is centred 2 m up and 4 m high, so it stands on the road and spans 8 m across the
  // lane.
  finish.Add<BoxCollider>(Vec3(8, 4, 3), Vec3(0, 2, 0)).SetTrigger(true);
  TrafficDrivingFinishControl& control = finish.Add<TrafficDrivingFinishControl>();
  control.startPoint = script;
  const Color green = Color::Hex(0x46D36B);
  AddMesh(finish, "Gate", GateMesh(), Material::Emissive(green, green)).castShadows = false;
  AddMesh(finish, "Line", FinishLineMesh(), Material::VertexColored()).castShadows = false;

  AddRoutePacer(root, city, from, to);

  SceneObject& stop = root.AddChild("BusStop0", to.position, LookRotation(to.forward));
  stop.SetActive(false);
  stop.Add<BusStopScript>();
  SceneObject& area = stop.AddChild("Area");
  BusStopAreaScript& handOver = area.Add<BusStopAreaScript>();
  handOver.isTrafficDrivingMode = true;
  handOver.trafficDrivingFinishObject = finish;
  script.busStops.push_back(stop);

  // The finish's win button opens the level's win screen, which a traffic-driving win leaves closed.
  SceneObject& win = root.AddChild("WinButton");
  win.SetActive(false);
  Button& button = win.Add<Button>();
  // The win screen is looked up at the click, not here, because this function never sets it; the
  // Ref covers a level that is already gone.
  button.onClick.Bind([level = Ref<StartPointScript>(script)] {
    if (level && level->winScreen) level->winScreen->SetActive(true);
  });
  control.winButton = button;
}

}  // namespace

std::string TrafficDrivingLevelOfEvent(long long eventEndTicks) {
  // Ends exactly one week apart fall in neighbouring weeks, so successive events step through the
  // drives and repeat after ten.
  const long long weeks = eventEndTicks / (TimeSpan::kTicksPerSecond * 86400LL * 7);
  // The second modulo step keeps a negative week in range: week 2803 gives 3 and td4, week -3
  // gives -3 + 10 = 7 and td8.
  return "td" + std::to_string(1 + static_cast<int>(((weeks % kDrives) + kDrives) % kDrives));
}

void AddTrafficDrivingLevels() {
  std::vector<std::string> ids;
  for (int n = 1; n <= kDrives; ++n) ids.push_back("td" + std::to_string(n));
  Resources::RegisterFolder<Template>("Prefabs/LevelPrefabs", ids, [](const std::string& id) {
    // Skips the two letters of the id, so td10 gives 10; an id without a number after them would
    // make stoi throw.
    const int n = std::stoi(id.substr(2));
    return MakeTemplate(id, [n](SceneObject& root) { BuildDrive(root, n); });
  });
}

}  // namespace zt
