/*
 * Draws the roads of a city's network and puts lamps, traffic lights and signs beside them.
 * AddRoadSurfaces lays a textured strip along each trimmed centre line, adds crossings and lamps,
 * and then covers the junctions with asphalt. AddTrafficLights and AddSigns read the same network
 * and share its rule of sides: a driver's right is RightOf of the heading, and traffic keeps to
 * that side. Lights need the lanes and connectors of the TrafficSystem to be filled in first,
 * because each signal lists the ones it governs.
 */
#include <cmath>

#include "content/cities/city_parts.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "game/traffic/navigation/ts_traffic_light.h"
#include "platform/traffic/traffic_system.h"

namespace zt {

namespace {

constexpr float kCrossing = 3.2f;  ///< Metres of zebra beyond a junction's edge.
constexpr float kRoadRepeat = 12;  ///< Metres of road for one repeat of its texture.
// The flat layers are stacked a few millimetres apart so that they don't flicker through each
// other: road at 0.02, junction at 0.024, markings at 0.035.
constexpr float kMarkingY = 0.035f;
constexpr float kRoadY = 0.02f;

// There is no default case, so a compiler can warn when a new RoadKind is not handled. Until then
// such a kind looks like a street.
CitySlot RoadSlot(RoadKind kind) {
  switch (kind) {
    case RoadKind::Avenue:
      return kSlotAvenue;
    case RoadKind::Highway:
      return kSlotHighway;
    case RoadKind::Promenade:
      return kSlotPromenade;
    case RoadKind::Street:
      break;
  }
  return kSlotStreet;
}

// Turns a level direction by a quarter: +z gives +x. Reversing the direction reverses the result,
// which the code below uses to switch between the two directions of travel.
Vec3 RightOf(Vec3 direction) { return {direction.z, 0, -direction.x}; }

// A line of one point or none has length 0.
float Length(const std::vector<Vec3>& line) {
  float length = 0;
  for (size_t i = 1; i < line.size(); ++i) length += Distance(line[i - 1], line[i]);
  return length;
}

/// The point and direction at a distance along a line.
std::pair<Vec3, Vec3> Along(const std::vector<Vec3>& line, float distance) {
  // Walks the segments and uses up the distance. On segments of 10 and 20 m, a distance of 15
  // leaves 5 after the first, giving the point 5 m into the second.
  for (size_t i = 1; i < line.size(); ++i) {
    float span = Distance(line[i - 1], line[i]);
    // The last segment takes whatever is left, and the `min` below holds it at the line's end. A
    // distance equal to the length therefore works in spite of rounding.
    if (distance <= span || i + 1 == line.size()) {
      Vec3 direction = Normalized(line[i] - line[i - 1]);
      return {line[i - 1] + direction * std::min(distance, span), direction};
    }
    distance -= span;
  }
  // Reached by a line with a single point, which has no direction of its own. An empty line is not
  // allowed.
  return {line.front(), kForward};
}

/// A level quad given by its middle, its forward direction, its length along it and its width across.
void FlatQuad(MeshBuilder& mesh, Vec3 centre, Vec3 forward, float length, float width, float y) {
  // `forward` must be level and of length 1, since it is scaled to half the length and also gives
  // the sideways direction. The height comes from `y`, not from the centre.
  Vec3 right = RightOf(forward);
  Vec3 f = forward * (length / 2), r = right * (width / 2);
  Vec3 c{centre.x, y, centre.z};
  Vec3 bl = c - f - r, tl = c + f - r, tr = c + f + r, br = c - f + r;
  uint32_t a = mesh.AddVertex(bl, kUp), b = mesh.AddVertex(tl, kUp), d = mesh.AddVertex(tr, kUp),
           e = mesh.AddVertex(br, kUp);
  // The corners run in the same order as in Surface, so that both face up.
  mesh.AddTriangle(a, b, e);
  mesh.AddTriangle(e, b, d);
}

// Lays the road as one quad for each segment of its centre line, with the texture's u going from 0
// at the left edge to 1 at the right.
void Surface(CityContext& city, const Road& road, const std::vector<Vec3>& centre) {
  float half = road.HalfWidth();
  // The loop below reads both edges with the centre line's indices, so they need a point for each
  // of its points.
  std::vector<Vec3> left = OffsetLine(centre, -half), right = OffsetLine(centre, half);
  for (Vec3& p : left) p.y = kRoadY;
  for (Vec3& p : right) p.y = kRoadY;
  float v = 0;
  CitySlot slot = RoadSlot(road.kind);
  for (size_t i = 1; i < centre.size(); ++i) {
    float span = Distance(centre[i - 1], centre[i]);
    // Each segment goes to the chunk around its own middle. Neighbouring segments may land in
    // different builders, so each adds its own four corners instead of sharing them.
    MeshBuilder& mesh = city.chunks.At((centre[i - 1] + centre[i]) * 0.5f, slot);
    uint32_t l0 = mesh.AddVertex(left[i - 1], kUp, {0, v}), r0 = mesh.AddVertex(right[i - 1], kUp, {1, v});
    // `v` is carried on from one segment to the next, which keeps the texture running without a
    // jump: a span of 30 m moves it on by 2.5 repeats.
    uint32_t l1 = mesh.AddVertex(left[i], kUp, {0, v + span / kRoadRepeat});
    uint32_t r1 = mesh.AddVertex(right[i], kUp, {1, v + span / kRoadRepeat});
    mesh.AddTriangle(l0, l1, r0);
    mesh.AddTriangle(r0, l1, r1);
    v += span / kRoadRepeat;
  }
}

/// Zebra stripes across the road, and the stop line of the traffic that arrives at this end.
void CrossingAt(CityContext& city, const Road& road, Vec3 edge, Vec3 intoRoad) {
  float half = road.HalfWidth();
  // The stop line below uses minus this vector, because the arriving driver heads the other way
  // and has their own right there.
  Vec3 right = RightOf(intoRoad);
  MeshBuilder& mesh = city.chunks.At(edge, kSlotMarkings, ChunkLayer::Detail);
  mesh.SetColor(Color(0.88f, 0.88f, 0.85f));
  Vec3 middle = edge + intoRoad * (kCrossing / 2);
  // Stripes are 0.55 m wide with gaps of the same width. For a half width of 5 they run from -4.2
  // to 3.5, eight in all; the next, at 4.6, would pass the limit of 4.5.
  for (float across = -half + 0.8f; across <= half - 0.5f; across += 1.1f) {
    FlatQuad(mesh, middle + right * across, intoRoad, kCrossing - 0.4f, 0.55f, kMarkingY);
  }
  // Arriving traffic runs against `intoRoad`, on its left half.
  FlatQuad(mesh, edge + intoRoad * (kCrossing + 0.45f) - right * (half / 2), intoRoad, 0.4f, half - 0.3f, kMarkingY);
}

// Draws a barrier along the middle of a highway and a guard rail on each side, 0.4 m beyond the
// edge. These are shapes only and get no colliders here.
void HighwayFurniture(CityContext& city, const std::vector<Vec3>& centre, float half) {
  for (size_t i = 1; i < centre.size(); ++i) {
    Vec3 a = centre[i - 1], b = centre[i];
    MeshBuilder& mesh = city.chunks.At((a + b) * 0.5f, kSlotPainted);
    mesh.SetColor(Color(0.66f, 0.65f, 0.62f));
    // Centred at 0.4 with a height of 0.8, so that the barrier stands on the road.
    mesh.Beam(a + Vec3(0, 0.4f, 0), b + Vec3(0, 0.4f, 0), {0.5f, 0.8f});
    Vec3 r = RightOf(Normalized(b - a));
    mesh.SetColor(Color(0.72f, 0.74f, 0.76f));
    for (float side : {-1.0f, 1.0f}) {
      Vec3 off = r * (side * (half + 0.4f)) + Vec3(0, 0.7f, 0);
      mesh.Beam(a + off, b + off, {0.12f, 0.3f});
    }
  }
}

// Finds the convex outline of the points, counterclockwise in their own x and y, by a sweep over
// the sorted points and another one back. The list must not be empty. Points inside or on a
// straight edge are dropped: the corners of a unit square with its middle give (0,0), (1,0),
// (1,1), (0,1).
std::vector<Vec2> Hull(std::vector<Vec2> points) {
  std::sort(points.begin(), points.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  auto cross = [](Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
  std::vector<Vec2> hull;
  for (int pass = 0; pass < 2; ++pass) {
    // Marks where this pass begins, so that the second pass can't remove points which the first
    // has settled.
    size_t start = hull.size();
    for (Vec2 p : points) {
      while (hull.size() >= start + 2 && cross(hull[hull.size() - 2], hull.back(), p) <= 0) hull.pop_back();
      hull.push_back(p);
    }
    // The last point of a pass is also the first of the next one, or of the whole outline, and
    // would otherwise appear twice.
    hull.pop_back();
    std::reverse(points.begin(), points.end());
  }
  return hull;
}

// Fills a junction with one convex polygon around the mouths of its roads and the places where
// their side lines meet. The asphalt thus joins the trimmed roads whatever their angles.
void JunctionSurface(CityContext& city, int index) {
  const Junction& junction = city.network.junctions[index];
  if (junction.roads.size() < 2) return;
  Vec3 p = junction.position;
  struct Edge {
    Vec3 origin, direction;
  };
  std::vector<Vec2> points;
  std::vector<Edge> edges;
  for (int r : junction.roads) {
    Vec3 d = city.network.Leaving(r, index);
    float half = city.network.roads[r].HalfWidth();
    Vec3 right = RightOf(d);
    for (float side : {-1.0f, 1.0f}) {
      Vec3 q = p + d * junction.radius + right * (side * half);
      points.push_back({q.x, q.z});
      // The side line starts beside the junction's middle and is treated below as endless in both
      // directions.
      edges.push_back({p + right * (side * half), d});
    }
  }
  for (size_t a = 0; a < edges.size(); ++a) {
    for (size_t b = a + 1; b < edges.size(); ++b) {
      Vec3 da = edges[a].direction, db = edges[b].direction;
      // For unit directions this is the sine of the angle between the two lines, up to its sign.
      float denominator = da.x * db.z - da.z * db.x;
      // Lines within about 11.5 degrees of parallel are skipped, as they meet far away or not at
      // all. This includes the two sides of one road, and it keeps the division below away from
      // zero.
      if (std::abs(denominator) < 0.2f) continue;
      Vec3 w = edges[b].origin - edges[a].origin;
      // Solves for the point shared by both lines; `t` may be negative. On a right-angled bend of
      // two roads that is how the outer corner is found, which lies behind both mouths.
      float t = (w.x * db.z - w.z * db.x) / denominator;
      Vec3 q = edges[a].origin + da * t;
      // Drops crossings that would draw the asphalt out into a spike. With half widths of 5 and a
      // radius of 6, a square corner lies 7.07 m away, within the limit of 9.
      if (Distance(q, p) < junction.radius * 1.5f) points.push_back({q.x, q.z});
    }
  }
  std::vector<Vec2> hull = Hull(points);
  // Points on one line leave fewer than three corners and enclose no area.
  if (hull.size() < 3) return;
  MeshBuilder& mesh = city.chunks.At(p, kSlotAsphalt);
  std::vector<Vec3> outline;
  for (Vec2 h : hull) outline.push_back({h.x, kRoadY + 0.004f, h.y});
  mesh.SetUvArea({0, 0, junction.radius / 6, junction.radius / 6});
  mesh.Polygon(outline, kUp);
  // The builder is shared by whatever else falls in this chunk and slot, so the texture area is
  // put back to the whole picture.
  mesh.SetUvArea({0, 0, 1, 1});
}

}  // namespace

void AddRoadSurfaces(CityContext& city) {
  RoadNetwork& network = city.network;
  for (int r = 0; r < static_cast<int>(network.roads.size()); ++r) {
    const Road& road = network.roads[r];
    std::vector<Vec3> centre = network.TrimmedCentre(r);
    // A shorter line has no direction and no length to draw.
    if (centre.size() < 2) continue;
    Surface(city, road, centre);
    float length = Length(centre);
    float half = road.HalfWidth();
    if (road.kind == RoadKind::Highway) HighwayFurniture(city, centre, half);
    if (road.crossings) {
      auto [start, startDirection] = Along(centre, 0);
      CrossingAt(city, road, start, startDirection);
      auto [end, endDirection] = Along(centre, length);
      // The direction at the far end points out of the road, so it is reversed to give CrossingAt
      // one that leads into it.
      CrossingAt(city, road, end, -endDirection);
    }
    // A tunnel has its own lights under the roof.
    if (road.tunnel) continue;
    // Lamps on alternate sides, or on the median of a highway.
    float spacing = road.kind == RoadKind::Highway ? 60.0f : 44.0f;
    int count = 0;
    // A street of 100 m gets lamps at 10 and 54, since 98 lies past the limit of 92. The count
    // gives the side, starting on the right.
    for (float d = 10; d < length - 8; d += spacing, ++count) {
      auto [at, direction] = Along(centre, d);
      if (road.kind == RoadKind::Highway) {
        // Both lamps stand at the same point of the median, with their arms reaching out over
        // opposite carriageways.
        AddLamp(city, at, RightOf(direction));
        AddLamp(city, at, -RightOf(direction));
        continue;
      }
      float side = count % 2 == 0 ? 1.0f : -1.0f;
      // Points back over the road from whichever side the lamp stands on.
      Vec3 facing = RightOf(direction) * -side;
      AddLamp(city, at + RightOf(direction) * (side * (half + 0.7f)), facing);
    }
  }
  for (int j = 0; j < static_cast<int>(network.junctions.size()); ++j) JunctionSurface(city, j);
}

// Puts a signal at each arriving road of a signalled junction, fitted to the lanes it controls.
// The lane indices of `traffic` must match those of `network`, and its connectors must exist
// already, otherwise the signals are left without points to control.
void AddTrafficLights(CityContext& city, TrafficSystem& traffic, SceneObject& parent) {
  RoadNetwork& network = city.network;
  // One disc is built and shared by the bulbs of all signals. It faces back, towards the arriving
  // driver, because a signal's forward is the driver's heading.
  Asset<Mesh> lamp = [] {
    MeshBuilder disc;
    disc.Disc({0, 0, 0}, kBack, 0.13f, 10);
    return disc.Build("TrafficLamp");
  }();
  constexpr float kGreen = 14, kYellow = 3, kClear = 2;
  for (int j = 0; j < static_cast<int>(network.junctions.size()); ++j) {
    const Junction& junction = network.junctions[j];
    if (!junction.signalled || junction.roads.size() < 3) continue;
    for (int r : junction.roads) {
      const Road& road = network.roads[r];
      if (!road.crossings) continue;
      Vec3 d = network.Leaving(r, j);
      // Roads that run mainly along x form one group and the others the second. The groups take
      // turns to be green.
      bool group = std::abs(d.x) > std::abs(d.z);
      Vec3 driverRight = RightOf(-d);
      float half = road.HalfWidth();
      // Places the pole on the arriving driver's right, 0.9 m outside the road's edge and beyond
      // the crossing.
      Vec3 base = junction.position + d * (junction.radius + kCrossing + 1.2f) + driverRight * (half + 0.9f);
      base.y = 0.15f;

      // The pole and its arm over the road, with the head above the middle of the arriving lanes.
      MeshBuilder& mesh = city.chunks.At(base, kSlotPainted, ChunkLayer::Detail);
      mesh.SetColor(Color(0.22f, 0.23f, 0.25f));
      // Brings the head to 0.45 of the half width from the centre line: with a half of 5, the pole
      // is at 5.9, the reach is 3.65 and the head hangs at 2.25.
      float reach = half * 0.55f + 0.9f;
      Vec3 top = base + Vec3(0, 5.6f, 0);
      mesh.Cylinder(base, top, 0.1f, 6, Caps::Open);
      mesh.Beam(top - driverRight * 0.1f, top - driverRight * reach, {0.12f, 0.12f});
      Vec3 headAt = top - driverRight * reach + Vec3(0, -0.75f, 0);
      Quat facing = LookRotation(-d);
      mesh.Box(headAt, {0.42f, 1.2f, 0.3f}, facing);
      // A second head at eye height on the pole.
      Vec3 lowHead = base + Vec3(0, 2.9f, 0) + facing * Vec3(0, 0, -0.2f);
      mesh.Box(lowHead, {0.36f, 1.0f, 0.26f}, facing);
      mesh.SetColor(Color(0.05f, 0.05f, 0.06f));
      for (int k = 0; k < 3; ++k) {
        // The head's front is at -0.15, the dark socket at -0.16 and the bulb below at -0.165.
        // This order keeps an unlit socket visible and lets a lit bulb cover it.
        mesh.Disc(headAt + facing * Vec3(0, 0.36f - k * 0.36f, -0.16f), facing * kBack, 0.13f, 8);
        mesh.Disc(lowHead + facing * Vec3(0, 0.3f - k * 0.3f, -0.135f), facing * kBack, 0.11f, 8);
      }

      SceneObject& light = parent.AddChild("TrafficLight", headAt, facing);
      TSTrafficLight& signal = light.Add<TSTrafficLight>();
      signal.manager = &traffic;
      // The order red, yellow, green is the same here, in the bulbs' names and heights, and in the
      // indices that `phase` picks from.
      const Asset<Material>* lit[] = {&city.materials.lampRed, &city.materials.lampYellow, &city.materials.lampGreen};
      Ref<MeshRenderer> lamps[3];
      for (int k = 0; k < 3; ++k) {
        SceneObject& bulb = light.AddChild(k == 0 ? "Red" : k == 1 ? "Yellow" : "Green");
        bulb.SetLocalPosition({0, 0.36f - k * 0.36f, -0.165f});
        MeshRenderer& renderer = bulb.Add<MeshRenderer>(lamp, *lit[k]);
        renderer.castShadows = false;
        renderer.maxDistance = 260;
        // All bulbs start dark; the signal receives their renderers through its phases.
        renderer.SetEnabled(false);
        lamps[k] = &renderer;
      }
      auto phase = [&](TSTrafficLight::LightType type, float seconds) {
        TSTrafficLight::TSLight entry;
        entry.lightType = type;
        entry.lightTime = seconds;
        entry.lightMeshRenderer = lamps[type == TSTrafficLight::LightType::Red      ? 0
                                        : type == TSTrafficLight::LightType::Yellow ? 1
                                                                                    : 2];
        return std::optional<TSTrafficLight::TSLight>(entry);
      };
      using Type = TSTrafficLight::LightType;
      // Both programmes last 38 seconds and must start together. This group is green from 0 to 14,
      // yellow to 17 and red to 38.
      if (!group) {
        signal.lights = {phase(Type::Green, kGreen), phase(Type::Yellow, kYellow),
                         phase(Type::Red, kClear + kGreen + kYellow + kClear)};
      } else {
        // The other group is red until 19, green to 33, yellow to 36 and red again to 38. Both are
        // thus red from 17 to 19 and from 36 to 38, which lets the junction clear.
        signal.lights = {phase(Type::Red, kGreen + kYellow + kClear), phase(Type::Green, kGreen),
                         phase(Type::Yellow, kYellow), phase(Type::Red, kClear)};
      }
      // Forward lanes run from `from` to `to`, so they arrive here only if the road ends at this
      // junction. The other end is reached by the backward lanes.
      bool arrivingForward = road.to == j;
      for (int lane = 0; lane < static_cast<int>(network.lanes.size()); ++lane) {
        const LaneInfo& info = network.lanes[lane];
        if (info.road != r || info.forward != arrivingForward) continue;
        // Each connector, a way on from the lane, is listed on its own, so a lane without
        // connectors adds nothing.
        for (int c = 0; c < static_cast<int>(traffic.lanes[lane].connectors.size()); ++c) {
          signal.pointsNormalLight.push_back({lane, c, 0});
        }
      }
    }
  }
}

void AddSigns(CityContext& city, SceneObject& parent) {
  RoadNetwork& network = city.network;
  // Builds one sign for a driver with the given heading: a pole, a grey back, the picture turned
  // towards the driver, and a bare object that marks the place by name.
  auto sign = [&](Vec3 base, Vec3 driverHeading, SignFace face, const std::string& name) {
    Quat facing = LookRotation(driverHeading);
    Vec3 plate = base + Vec3(0, 2.3f, 0);
    MeshBuilder& pole = city.chunks.At(base, kSlotPainted, ChunkLayer::Detail);
    pole.SetColor(Color(0.55f, 0.56f, 0.58f));
    pole.Cylinder(base, plate + Vec3(0, 0.3f, 0), 0.045f, 5, Caps::Open);
    // The back sits 3 cm behind the picture and has the same number of sides, so that it doesn't
    // stick out behind a stop sign's octagon.
    pole.Disc(plate + facing * Vec3(0, 0, 0.03f), facing * kForward, 0.36f, face == SignFace::Stop ? 8 : 12);
    MeshBuilder& plateMesh = city.chunks.At(base, kSlotSigns, ChunkLayer::Detail);
    plateMesh.SetColor(colors::kWhite).SetUvArea(SignArea(face));
    if (face == SignFace::Parking || face == SignFace::Fuel) {
      plateMesh.Panel(plate, {0.7f, 0.7f}, facing);
    } else {
      // A disc's texture runs right to left seen from its front: read its picture the other way round.
      const Rect area = SignArea(face);
      // Starts at the right edge and gives a negative width: an area from 0.25 with width 0.25 is
      // read from 0.5 back to 0.25.
      plateMesh.SetUvArea({area.x + area.width, area.y, -area.width, area.height});
      plateMesh.Disc(plate, facing * kBack, 0.36f, face == SignFace::Stop ? 8 : 12);
    }
    // Other signs in the chunk use the same builder, so the area is reset.
    plateMesh.SetUvArea({0, 0, 1, 1});
    parent.AddChild(name, plate, facing);
  };
  for (int r = 0; r < static_cast<int>(network.roads.size()); ++r) {
    const Road& road = network.roads[r];
    std::vector<Vec3> centre = network.TrimmedCentre(r);
    if (centre.size() < 2 || road.tunnel) continue;
    float length = Length(centre);
    float half = road.HalfWidth();
    SignFace limit = LimitSign(road.speedLimit);
    std::string limitName = "SpeedLimit" + std::to_string(static_cast<int>(road.speedLimit));
    // Speed limits where each direction begins, on the driver's right.
    for (bool forward : {true, false}) {
      auto [at, direction] = Along(centre, forward ? 12 : length - 12);
      Vec3 heading = forward ? direction : -direction;
      // At 40 m the two signs would stand at 12 and 28. On shorter roads they would crowd together
      // or even change places, so there are none.
      if (length < 40) continue;
      sign(at + RightOf(heading) * (half + (road.pavement > 0 ? 0.9f : 1.6f)), heading, limit, limitName);
    }
    // Stop signs where a north-south street meets another street without lights.
    for (int end : {road.from, road.to}) {
      const Junction& junction = network.junctions[end];
      if (junction.signalled || junction.roads.size() < 3 || road.kind != RoadKind::Street) continue;
      Vec3 d = network.Leaving(r, end);
      // Keeps the roads that run mainly along z, so that those crossing them have the right of
      // way. An exact diagonal gets a sign.
      if (std::abs(d.z) < std::abs(d.x)) continue;
      Vec3 heading = -d;
      Vec3 at = junction.position + d * (junction.radius + kCrossing + 1.0f) + RightOf(heading) * (half + 0.9f);
      sign(at, heading, SignFace::Stop, "StopSign");
    }
  }
}

}  // namespace zt
