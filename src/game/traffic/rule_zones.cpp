/*
 * Turns a city's traffic lights, signs and lane data into trigger boxes with rule components on
 * them. Lights and signs are found in the scene, while lanes and junction approaches come from the
 * traffic system and are left out when there is none. The placing steps share one pattern: take a
 * flat heading, work out a centre and a size across and along it, then make a box and attach the
 * rule. Light rules hang under their own light and the rest under this component's object. The
 * public counters rise as zones are made and end up in the log.
 */
#include "game/traffic/rule_zones.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>

#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "game/traffic/lane_rules.h"
#include "game/traffic/light_rules.h"
#include "game/traffic/navigation/ts_traffic_light.h"
#include "game/traffic/sign_rules.h"
#include "game/traffic/turn_rules.h"
#include "platform/traffic/traffic_system.h"

namespace zt {

namespace {

// The size is in the zone's own axes, so with a rotation that looks along a heading, x is the
// width across the road and z the length along it. As a trigger the box reports contacts without
// blocking a car, and its layer keeps it out of ordinary raycasts.
SceneObject& Zone(SceneObject& parent, std::string name, Vec3 centre, Quat rotation, Vec3 size) {
  SceneObject& zone = parent.AddChild(std::move(name));
  zone.SetPosition(centre);
  zone.SetRotation(rotation);
  zone.SetLayer(layer::kIgnoreRaycast);
  BoxCollider& box = zone.Add<BoxCollider>(size);
  box.SetTrigger(true);
  return zone;
}

// Gives a level unit vector. A vector with no level part, such as one between two points at the
// same spot, gives `kForward` instead of a division by zero, so the result is never the zero
// vector; `PlaceApproaches` relies on that.
Vec3 Flat(Vec3 v) {
  v.y = 0;
  float length = std::sqrt(v.x * v.x + v.z * v.z);
  return length > 1e-5f ? v / length : kForward;
}

/// A polyline cut into pieces of about `length` metres, each as its two ends.
std::vector<std::pair<Vec3, Vec3>> Pieces(const std::vector<TrafficPoint>& points, float trim, float length) {
  std::vector<Vec3> line;
  for (const TrafficPoint& p : points) line.push_back({p.position.x, 0, p.position.z});
  // Distance along the line at each point, measured without heights. It starts with 0, so
  // `at.back()` is valid even for an empty polyline.
  std::vector<float> at{0};
  for (size_t i = 1; i < line.size(); ++i) at.push_back(at.back() + Distance(line[i - 1], line[i]));
  // Finds the first segment that ends at or beyond `d` and interpolates inside it. The last
  // segment takes whatever is left, so rounding past the end still gives the end point.
  auto pointAt = [&](float d) {
    for (size_t i = 1; i < line.size(); ++i) {
      if (d <= at[i] || i + 1 == line.size()) {
        // Two points at the same spot would make the span 0; the floor keeps the division finite.
        float span = std::max(at[i] - at[i - 1], 1e-4f);
        return line[i - 1] + (line[i] - line[i - 1]) * std::clamp((d - at[i - 1]) / span, 0.0f, 1.0f);
      }
    }
    return line.front();
  };
  std::vector<std::pair<Vec3, Vec3>> pieces;
  float total = at.back();
  float usable = total - 2 * trim;
  // Must come before the first call of `pointAt`, which needs at least one point. Lines with less
  // than a metre left after trimming give no pieces.
  if (line.size() < 2 || usable < 1) return pieces;
  // The count is rounded and the step stretched to fit, so the pieces fill the usable length
  // exactly: 100 m trimmed by 8 at each end leaves 84, which at a length of 10 becomes 8 pieces of
  // 10.5 m.
  int count = std::max(1, static_cast<int>(std::round(usable / length)));
  float step = usable / static_cast<float>(count);
  for (int k = 0; k < count; ++k) pieces.push_back({pointAt(trim + step * k), pointAt(trim + step * (k + 1))});
  return pieces;
}

/// The polyline less `trim` metres at each end, as its straight runs.
std::vector<std::pair<Vec3, Vec3>> Runs(const std::vector<TrafficPoint>& points, float trim) {
  std::vector<std::pair<Vec3, Vec3>> runs;
  for (const auto& [a, b] : Pieces(points, trim, 1)) {
    // The next piece is compared with the run's whole chord, not with its last piece, so a gentle
    // curve is split too once it has drifted far enough. A cosine of 0.9998 is about 1.1 degrees.
    if (!runs.empty() && Dot(Flat(runs.back().second - runs.back().first), Flat(b - a)) > 0.9998f) {
      runs.back().second = b;
    } else {
      runs.push_back({a, b});
    }
  }
  return runs;
}

/// Whether the lane runs straight: no bend of more than a few degrees.
bool Straight(const std::vector<TrafficPoint>& points) {
  if (points.size() < 2) return false;
  // Compares the heading of the first segment with that of the last; a cosine of 0.995 is about
  // 5.7 degrees.
  Vec3 first = Flat(points[1].position - points[0].position);
  Vec3 last = Flat(points.back().position - points[points.size() - 2].position);
  return Dot(first, last) > 0.995f;
}

}  // namespace

void CityRuleZones::OnStart() { Place(); }

void CityRuleZones::Place() {
  // `Place` is public and also runs on start, so whichever call comes first does the work and
  // later ones neither double the zones nor the counters.
  if (placed_) return;
  placed_ = true;
  SceneObject& root = Object();
  PlaceLights(root);
  PlaceSigns(root);
  PlaceLanes(root);
  PlaceApproaches(root);
  Log::Info(
      "Rule zones: {} lights, {} stops, {} speed zones, {} direction markers, {} lane stretches, {} overtaking "
      "zones, {} junction approaches",
      lights, stops, speedZones, markers, laneStretches, overtakingZones, approaches);
}

void CityRuleZones::PlaceLights(SceneObject& /*root*/) {
  for (const Ref<TSTrafficLight>& light : FindComponents<TSTrafficLight>(Inactive::Include)) {
    // A light without points has no stop line, and the mean below would divide by zero.
    if (!light || !light->manager || light->pointsNormalLight.empty()) continue;
    SceneObject& at = light->Object();
    Vec3 heading = Flat(at.Rotation() * kForward);  // The driver's way: the lamps face back along it.
    // A quarter turn to the right on the level: heading (0, 0, 1) gives right (1, 0, 0).
    Vec3 right = Vec3(heading.z, 0, -heading.x);
    Vec3 sum{};
    float low = std::numeric_limits<float>::max(), high = -low;
    int count = 0;
    for (const TSTrafficLight::TSPointReference& ref : light->pointsNormalLight) {
      Vec3 p = light->manager->Point(ref.lane, ref.connector, ref.point).position;
      sum += p;
      float side = Dot(p, right);
      low = std::min(low, side);
      high = std::max(high, side);
      ++count;
    }
    Vec3 stopLine = sum / static_cast<float>(count);
    // The mean of the points leans towards the side where they lie closer together, so it is moved
    // to the middle of the extremes. With points at 0, 1 and 5 across the road the mean is 2 and
    // the middle 2.5, a shift of 0.5.
    stopLine += right * ((low + high) / 2 - Dot(stopLine, right));
    stopLine.y = 0;
    // The points lie inside their lanes, so the width reaches 1.8 m beyond the outermost ones. A
    // single point gives 3.6 m.
    float width = high - low + 3.6f;
    Quat along = LookRotation(heading);

    // Built dormant, so that each rule wakes with its light already set.
    Ref<SceneObject> facing;
    Ref<TrafficLightRule> rule;
    at.AddChild("TrafficLightRule", [&](SceneObject& object) {
      // Looks back at the arriving driver, against `heading`. The crossing rule below uses this
      // same object, so it has to be made first.
      facing = object.AddChild("Facing");
      facing->SetRotation(LookRotation(-heading));
      TrafficLightRule& made = object.Add<TrafficLightRule>();
      made.TrafficLight = facing;
      made.CurrentLight = TrafficLightRuleAndTrafficConnector::FromLight(*light, LightType::Green);
      SceneObject& trigger = Zone(object, "LightTrigger", stopLine + heading * lightTriggerAhead + Vec3(0, 1.5f, 0),
                                  along, {width, 3, 1.5f});
      trigger.Add<LightTrigger>().trafficLightRule = made;
      rule = made;
    });
    Ref<PedestrianCrossingRule> crossing;
    at.AddChild("PedestrianCrossingRule", [&](SceneObject& object) {
      PedestrianCrossingRule& made = object.Add<PedestrianCrossingRule>();
      made.TrafficLight = facing;
      // Copied from the light rule built just above, so both rules start from the same light
      // state.
      made.CurrentLight = rule->CurrentLight;
      SceneObject& zebra =
          Zone(object, "PedestrianCrossingTrigger", stopLine + heading * crossingAhead + Vec3(0, 1.5f, 0), along,
               {width, 3, crossingDepth});
      zebra.Add<PedestrianCrossingTrigger>().rule = made;
      crossing = made;
    });

    TrafficLightRuleAndTrafficConnector& connector = at.GetOrAdd<TrafficLightRuleAndTrafficConnector>();
    connector.trafficLight = light;
    connector.trafficLightRule = rule;
    connector.crossingRule = crossing;
    ++lights;
  }
}

void CityRuleZones::PlaceSigns(SceneObject& root) {
  // A city without this object simply gets no sign zones. The sign's name decides its kind, and
  // other names are passed over.
  if (Ref<SceneObject> signs = FindObject("City/Signs")) {
    for (const Ref<SceneObject>& sign : signs->Children()) {
      const std::string& name = sign->Name();
      Vec3 heading = Flat(sign->Rotation() * kForward);
      Vec3 right = Vec3(heading.z, 0, -heading.x);
      Vec3 base = sign->Position();
      base.y = 0;
      if (name == "StopSign") {
        // Across the arriving lanes, from the sign back over the stop line. Its yaw is a quarter turn left of the
        // driver's, so the addressed driver reads 90 degrees and one coming the other way 270.
        Vec3 centre = base - right * (stopZoneWidth / 2 + 0.9f) - heading * (stopZoneDepth / 2 - 2) + Vec3(0, 1.5f, 0);
        Vec3 left = -right;
        // The box looks to the left, so its x axis lies along the road and takes the depth, while
        // z takes the width across the lanes. With the default sizes it reaches from 6 m before
        // the sign to 2 m past it, and from 0.9 m to 8.4 m to its left.
        SceneObject& zone = Zone(root, "StopRule", centre, LookRotation(left), {stopZoneDepth, 3, stopZoneWidth});
        zone.Add<StopRule>();
        ++stops;
      } else if (name.rfind("SpeedLimit", 0) == 0) {
        int limit = 0;
        // Reads the digits right after the ten letters of the prefix and stops at the first other
        // character: "SpeedLimit50 (1)" gives 50. Without a digit there `limit` stays 0 and the
        // sign is skipped.
        std::from_chars(name.data() + 10, name.data() + name.size(), limit);
        if (limit <= 0) continue;
        // The box starts at the sign and extends to its left by the full zone width.
        Vec3 centre = base - right * (speedZoneWidth / 2) + Vec3(0, 1.5f, 0);
        SceneObject& zone = Zone(root, name, centre, LookRotation(heading), {speedZoneWidth, 3, 2});
        zone.Add<SpeedLimitRule>().SpeedLimit = limit;
        ++speedZones;
      }
    }
  }
}

void CityRuleZones::PlaceLanes(SceneObject& root) {
  Ref<TrafficSystem> traffic = TrafficSystem::Instance();
  if (!traffic) return;
  SceneObject& markersRoot = root.AddChild("RoadDirection");
  markersRoot.SetActive(false);  // Colliders are made in one go once the lanes are all in.
  auto marker = [&](SceneObject& parent, Vec3 a, Vec3 b) {
    Vec3 along = b - a;
    float length = Length(along);
    // Skips scraps under half a metre, which also keeps the division by `length` below away from
    // zero.
    if (length < 0.5f) return;
    Vec3 centre = (a + b) * 0.5f;
    centre.y = markerDepth;
    SceneObject& piece = parent.AddChild("Marker");
    piece.SetLayer(layer::kRoadDirection);
    piece.SetPosition(centre);
    // Rises along the lane's direction of travel.
    piece.SetRotation(LookRotation(Normalized(along / length + Vec3(0, markerRise, 0))));
    // A thin slab 0.3 m narrower than the lane, so that slabs of lanes lying `laneWidth` apart do
    // not touch.
    piece.Add<BoxCollider>(Vec3(laneWidth - 0.3f, 0.1f, length));
    ++markers;
  };

  // Carriageways of two or more lanes: road and direction -> their lanes.
  std::map<std::pair<int, int>, std::vector<int>> carriageways;
  for (int index = 0; index < static_cast<int>(traffic->lanes.size()); ++index) {
    const TrafficLane& lane = traffic->lanes[index];
    if (lane.points.size() < 2) continue;
    Vec3 heading = Flat(lane.points.back().position - lane.points.front().position);
    bool overtaking =
        lane.laneCount == 1 && Straight(lane.points) && traffic->lanes[index].Length() >= overtakingMinLength;
    SceneObject* parent = &markersRoot;
    if (overtaking) {
      // The lane seen as the oncoming one of a driver overtaking on its street.
      Vec3 a = lane.points.front().position, b = lane.points.back().position;
      Vec3 centre = (a + b) * 0.5f;
      centre.y = 1.5f;
      // The box stops `laneTrim` short of both lane ends: a 100 m lane gets an 84 m zone at the
      // default trim.
      SceneObject& zone = Zone(root, "OvertakingRule", centre, LookRotation(heading),
                               {laneWidth - 0.4f, 3, lane.Length() - 2 * laneTrim});
      zone.Add<WrongWayTrigger>();
      zone.Add<OvertakingRule>();
      // The markers of an overtaking lane become children of its zone instead of the common root.
      parent = &zone;
      ++overtakingZones;
    }
    // One marker along each straight run of the lane, so that the rays rarely fall on two.
    size_t runStart = 0;
    for (size_t i = 1; i < lane.points.size(); ++i) {
      Vec3 run = Flat(lane.points[i].position - lane.points[runStart].position);
      bool last = i + 1 == lane.points.size();
      // A run ends at the lane's last point or where the next segment leaves the run's chord by
      // more than about 1.1 degrees. With points 0 to 3 and a bend at 2, the markers go from 0 to
      // 2 and from 2 to 3.
      bool bends = !last && Dot(run, Flat(lane.points[i + 1].position - lane.points[i].position)) < 0.9998f;
      if (!last && !bends) continue;
      marker(*parent, lane.points[runStart].position, lane.points[i].position);
      runStart = i;
    }
    if (lane.laneCount >= 2) {
      // Splits the two directions of a road by whether they head towards positive or negative x.
      // The small z share decides for lanes exactly along z, where x alone would give 0 both ways.
      int side = Dot(heading, Vec3(1, 0, 0.001f)) >= 0 ? 1 : 0;
      carriageways[{lane.road, side}].push_back(index);
    }
  }
  markersRoot.SetActive(true);

  for (const auto& [key, members] : carriageways) {
    SceneObject& stretch = root.AddChild("DoubleLaneRule");
    stretch.Add<DoubleLaneRule>();
    for (int index : members) {
      const TrafficLane& lane = traffic->lanes[index];
      // `Runs` returns points at height 0, so the lift of 1.5 m makes the 3 m high box stand on
      // that level.
      for (const auto& [a, b] : Runs(lane.points, laneTrim)) {
        Vec3 along = b - a;
        SceneObject& trigger =
            Zone(stretch, "Lane" + std::to_string(lane.laneNumber + 1), (a + b) * 0.5f + Vec3(0, 1.5f, 0),
                 LookRotation(Flat(along)), {laneWidth, 3, Length(along)});
        trigger.Add<LaneInfo>().LaneNo = lane.laneNumber + 1;
      }
    }
    ++laneStretches;
  }
}

void CityRuleZones::PlaceApproaches(SceneObject& root) {
  Ref<TrafficSystem> traffic = TrafficSystem::Instance();
  if (!traffic) return;
  // An approach is one end of one road: told apart by which end of the road's first lane it lies nearer.
  std::map<int, std::pair<Vec3, Vec3>> roadEnds;
  // The first lane with two or more points stands for its road; later lanes of the same road do
  // not replace it.
  for (const TrafficLane& lane : traffic->lanes) {
    if (lane.points.size() >= 2 && !roadEnds.count(lane.road)) {
      roadEnds[lane.road] = {lane.points.front().position, lane.points.back().position};
    }
  }
  // The key is the road and 0 or 1 for the nearer end, with a tie going to 0. A lane running
  // against the first one ends near that lane's start and so arrives at end 0. `at` throws for an
  // unknown road, hence the `roadEnds` checks before each call.
  auto approachOf = [&](int road, Vec3 at) {
    const auto& [first, last] = roadEnds.at(road);
    return std::pair<int, int>(road, Distance(at, first) <= Distance(at, last) ? 0 : 1);
  };
  // One road end at a junction: the lane ends and starts found there, the heading into the
  // junction, and the approaches it can be reached from, with their turns.
  struct Approach {
    std::vector<Vec3> points;
    // Zero means not yet known; `Flat` never returns it.
    Vec3 intoJunction{};
    std::vector<std::pair<std::pair<int, int>, TurnKind>> from;
    Ref<SceneObject> object;
  };
  std::map<std::pair<int, int>, Approach> found;
  for (const TrafficLane& lane : traffic->lanes) {
    if (lane.points.size() < 2 || !roadEnds.count(lane.road)) continue;
    Vec3 end = lane.points.back().position;
    auto in = approachOf(lane.road, end);
    Approach& arriving = found[in];
    arriving.points.push_back(end);
    arriving.intoJunction = Flat(end - lane.points[lane.points.size() - 2].position);
    for (const TrafficConnector& link : lane.connectors) {
      if (link.toLane < 0 || link.toLane >= static_cast<int>(traffic->lanes.size())) continue;
      const TrafficLane& next = traffic->lanes[link.toLane];
      if (next.points.empty() || !roadEnds.count(next.road)) continue;
      auto out = approachOf(next.road, next.points.front().position);
      // A link back to the road end it came from is not recorded as a turn.
      if (out == in) continue;
      Approach& leaving = found[out];
      bool known = false;
      // Several lanes may link the same two approaches. The first link found sets the turn and the
      // others are ignored.
      for (const auto& entry : leaving.from) known |= entry.first == in;
      if (!known) leaving.from.push_back({in, link.turn});
    }
  }
  for (const TrafficLane& lane : traffic->lanes) {
    if (lane.points.size() < 2 || !roadEnds.count(lane.road)) continue;
    Approach& leaving = found[approachOf(lane.road, lane.points.front().position)];
    leaving.points.push_back(lane.points.front().position);
    // Used where no lane arrives, as on a one-way road out of the junction. The vector runs from
    // the second point back to the first, so it still points into the junction.
    if (leaving.intoJunction == Vec3{})
      leaving.intoJunction = Flat(lane.points.front().position - lane.points[1].position);
  }
  SceneObject& holder = root.AddChild("TurnTriggers");
  for (auto& [key, approach] : found) {
    if (approach.points.empty() || approach.intoJunction == Vec3{}) continue;
    Vec3 heading = approach.intoJunction;
    Vec3 right(heading.z, 0, -heading.x);
    Vec3 sum{};
    float low = kInfinity, high = -kInfinity;
    for (Vec3 p : approach.points) {
      sum += p;
      low = std::min(low, Dot(p, right));
      high = std::max(high, Dot(p, right));
    }
    Vec3 centre = sum / static_cast<float>(approach.points.size());
    centre += right * ((low + high) / 2 - Dot(centre, right));
    centre.y = 1.5f;
    approach.object = Zone(holder, "Approach", centre, LookRotation(heading), {high - low + 3, 3, 2});
    approach.object->Add<TurnTriggerControl>();
    ++approaches;
  }
  // A second pass, because the turn entries refer to the trigger objects of other approaches,
  // which must all have been made first.
  for (auto& [key, approach] : found) {
    if (!approach.object) continue;
    Ref<TurnTriggerControl> control = approach.object->Get<TurnTriggerControl>();
    for (const auto& [from, turn] : approach.from) {
      auto source = found.find(from);
      // U-turns and sources that got no trigger are left out. Below, a kind that is neither left
      // nor right counts as straight.
      if (source == found.end() || !source->second.object || turn == TurnKind::UTurn) continue;
      TurnTriggerInfo kind = turn == TurnKind::Left    ? TurnTriggerInfo::Left
                             : turn == TurnKind::Right ? TurnTriggerInfo::Right
                                                       : TurnTriggerInfo::Straight;
      control->turnInfo.push_back({source->second.object, kind});
    }
  }
}

}  // namespace zt
