/*
 * Finds places for missions on a city's road network and builds what marks and drives them. The
 * road functions read the network without changing it and give points on the ground:
 * LongestStraight takes the first of LongestStraights, LongestStretch measures between the marks
 * of JunctionsAlong, and OpenRuns cuts roads into straight pieces. The scene functions dress
 * objects handed in by the caller with zones, beacons, waiting figures and a chase bar.
 * SetUpPoliceChase joins a police car's driver and referee and gives the referee its siren loops.
 */
#include "content/online/mission_places.h"

#include <algorithm>
#include <span>
#include <map>
#include <cmath>

#include "content/cities/road_network.h"
#include "content/kit/kit.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/render/painter.h"
#include "engine/render/sprite.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/slider.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "game/missions/scheduler/driver_mission_npc_loader.h"
#include "game/missions/scheduler/mission_marker_material.h"
#include "game/vehicle/chase_referee.h"
#include "game/vehicle/kvd_car_controller_v3.h"

namespace zt {

Color MissionColour(DriverMissionType kind) {
  switch (kind) {
    case DriverMissionType::Taxi: return Color::Hex(0xFFC83D);
    case DriverMissionType::Package: return Color::Hex(0x49B6FF);
    case DriverMissionType::Speed: return Color::Hex(0xFF5A4E);
    case DriverMissionType::FindKey: return Color::Hex(0xF2D04B);
    case DriverMissionType::Pursuit: return Color::Hex(0xFF8A1F);
    case DriverMissionType::FeedAnimal: return Color::Hex(0x8BD46A);
    case DriverMissionType::RescueFriend: return Color::Hex(0x4FD6E8);
    case DriverMissionType::Drift: return Color::Hex(0xB86BFF);
    // A kind without a case of its own gets this green, so a new kind still has a colour.
    default: return Color::Hex(0x46D36B);
  }
}

Asset<Material> MarkerMaterial(Color colour) {
  // The colour's own alpha is dropped; markers share the fixed 0.28.
  return Material::Transparent(Color(colour.r, colour.g, colour.b, 0.28f));
}

/// A spot at share `t` of a road, in its kerb lane going from `from` to `to`, on the ground.
Spot KerbSpot(const RoadNetwork& city, int road, float t) {
  const std::vector<Vec3> centre = city.TrimmedCentre(road);
  float length = 0;
  for (size_t i = 1; i < centre.size(); ++i) length += Distance(centre[i - 1], centre[i]);
  // The share becomes metres, which the loop then uses up piece by piece. With pieces of 30 and 50
  // m and t = 0.5, along is 40: the first piece takes 30 and the spot lies 10 m into the second.
  float along = t * length;
  for (size_t i = 1; i < centre.size(); ++i) {
    const float piece = Distance(centre[i - 1], centre[i]);
    // The last piece takes whatever is left, so a rounding error in the sum cannot run past the
    // loop. The std::min below then holds the spot at the road's end.
    if (along <= piece || i + 1 == centre.size()) {
      const Vec3 forward = Normalized(centre[i] - centre[i - 1]);
      // The right-hand side of the way ahead: forward (0, 0, 1) gives right (1, 0, 0).
      const Vec3 right(forward.z, 0, -forward.x);
      const Road& info = city.roads.at(road);
      const Vec3 middle = centre[i - 1] + forward * std::min(along, piece);
      // Half a lane in from the road's edge is the middle of the outermost lane. With a half width
      // of 7 m and lanes of 3.5 m the spot is 5.25 m from the centre line.
      Vec3 position = middle + right * (info.HalfWidth() - info.laneWidth * 0.5f);
      position.y = 0;
      return {position, forward};
    }
    along -= piece;
  }
  // A line of fewer than two points has no direction, so the result is the default spot at the
  // origin.
  return {};
}

/// A see-through column over a zone, seen from afar.
void AddBeacon(SceneObject& parent, Color colour, float radius, float height) {
  MeshBuilder mesh;
  // The mesh stays white because the tint comes from the material.
  mesh.SetColor(colors::kWhite).Cylinder({0, 0, 0}, {0, height, 0}, radius, 20);
  MeshRenderer& renderer = AddMesh(parent, "Beacon", mesh.Build("MissionBeacon"), MarkerMaterial(colour));
  renderer.castShadows = false;
  renderer.Object().Add<DriverMissionFindMaterialControl>();
}

/// A box trigger that the car sets off, on the layer that rays pass.
BoxCollider& AddZone(SceneObject& object, Vec3 size) {
  object.SetLayer(layer::kIgnoreRaycast);
  // The box is raised by half its height to stand on the object's origin: a height of 3 puts its
  // centre at 1.5 and its floor at 0.
  BoxCollider& box = object.Add<BoxCollider>(size, Vec3(0, size.y / 2, 0));
  box.SetTrigger(true);
  return box;
}

SceneObject& AddGiverFigure(SceneObject& parent, std::string name, std::string figure, Vec3 at) {
  // Turned to face the road from the pavement side of the zone.
  SceneObject& slot = parent.AddChild(std::move(name), at, Euler(0, -90, 0));
  DriverMissionNPCLoader& loader = slot.Add<DriverMissionNPCLoader>();
  loader.loaderName = std::move(figure);
  // It keeps its place under its zone, which the placement moves with every offer.
  loader.isSecondNPC = true;
  return slot;
}

std::vector<std::pair<Vec3, Vec3>> LongestStraights(const RoadNetwork& city, size_t count) {
  // Avenues run straight across the grid; join their segments by the line they share.
  std::map<std::pair<int, int>, std::pair<Vec3, Vec3>> lines;
  for (const Road& road : city.roads) {
    // Tunnels, other kinds of road and avenues with more than two centre points are left out, as
    // the joining below works on plain segments.
    if (road.kind != RoadKind::Avenue || road.tunnel || road.centre.size() != 2) continue;
    const Vec3 a = road.centre.front(), b = road.centre.back();
    const bool alongX = std::abs(a.z - b.z) < 0.5f;
    // The key is the direction and the line's fixed coordinate, rounded to a metre. Segments along
    // x at z = 119.9 and z = 120.2 both get {0, 120} and count as one line.
    const std::pair<int, int> key{alongX ? 0 : 1, static_cast<int>(std::round(alongX ? a.z : a.x))};
    auto [entry, added] = lines.try_emplace(key, a, b);
    if (added) continue;
    const auto axis = [alongX](Vec3 p) { return alongX ? p.x : p.z; };
    for (Vec3 p : {a, b}) {
      if (axis(p) < axis(entry->second.first)) entry->second.first = p;
      if (axis(p) > axis(entry->second.second)) entry->second.second = p;
    }
  }
  std::vector<std::pair<Vec3, Vec3>> best;
  // The map gives the lines in key order, those along x first, so the order of equally long lines
  // does not hang on the order of the roads.
  for (auto [key, ends] : lines) {
    ends.first.y = ends.second.y = 0;
    best.push_back(ends);
  }
  // The longest first; of equal ones, the first found.
  std::stable_sort(best.begin(), best.end(), [](const auto& x, const auto& y) {
    return Distance(x.first, x.second) > Distance(y.first, y.second);
  });
  if (best.size() > count) best.resize(count);
  return best;
}

std::pair<Vec3, Vec3> LongestStraight(const RoadNetwork& city) {
  const std::vector<std::pair<Vec3, Vec3>> lines = LongestStraights(city, 1);
  // A city without a fitting avenue gives two zero points; callers can tell it by the zero length.
  return lines.empty() ? std::pair<Vec3, Vec3>{} : lines.front();
}

std::vector<float> JunctionsAlong(const RoadNetwork& city, Vec3 a, Vec3 b) {
  const Vec3 along = Normalized(b - a);
  const float length = Distance(a, b);
  std::vector<float> at{0, length};
  for (const Road& road : city.roads) {
    if (road.centre.size() < 2) continue;
    for (Vec3 p : {road.centre.front(), road.centre.back()}) {
      // Heights are flattened here but not for `a` and `b`, which must already lie on the ground
      // for the distance test to hold.
      p.y = 0;
      const float d = Dot(p - a, along);
      // Keeps a road end within 1 m of the line and more than 1 m from both of its ends. On a line
      // from (0, 0, 0) to (100, 0, 0), a road ending at (40, 0, 0.5) adds 40.
      if (d > 1 && d < length - 1 && Length(p - (a + along * d)) < 1) at.push_back(d);
    }
  }
  std::sort(at.begin(), at.end());
  // Several roads end at one junction and each adds its mark; marks less than 1 m after the one
  // kept are merged into it. This needs the sort before it.
  at.erase(std::unique(at.begin(), at.end(), [](float x, float y) { return y - x < 1; }), at.end());
  return at;
}

std::pair<float, float> LongestStretch(const RoadNetwork& city, Vec3 a, Vec3 b) {
  const std::vector<float> junctions = JunctionsAlong(city, a, b);
  float from = 0, length = Distance(a, b);
  for (size_t j = 1; j < junctions.size(); ++j) {
    // The first stretch replaces the starting value, which is the whole straight and would
    // otherwise win. Marks 0, 40, 130 and 200 give {40, 90}; of equal stretches the earlier one
    // stays.
    if (j == 1 || junctions[j] - junctions[j - 1] > length) {
      from = junctions[j - 1];
      length = junctions[j] - junctions[j - 1];
    }
  }
  return {from, length};
}

namespace {

/// The straight pieces of a line: each from one point to the last one before the line turns by more than a degree,
/// as point indices.
std::vector<std::pair<size_t, size_t>> StraightPieces(const std::vector<Vec3>& line) {
  constexpr float kStraight = 0.99985f;  // cos 1°
  std::vector<std::pair<size_t, size_t>> pieces;
  size_t start = 0;
  for (size_t i = 1; i < line.size(); ++i) {
    const Vec3 first = Normalized(line[start + 1] - line[start]), here = Normalized(line[i] - line[i - 1]);
    // The direction is compared with the piece's first segment, not with the one before, so a
    // gentle curve is cut once its turns add up to more than a degree. With 0.6° at each point,
    // the third segment is 1.2° off and begins a new piece.
    if (i > start + 1 && Dot(first, here) < kStraight) {
      pieces.push_back({start, i - 1});
      // Neighbouring pieces share the corner point: five points with a bend at index 2 give {0, 2}
      // and {2, 4}.
      start = i - 1;
    }
  }
  // Closes the piece still open at the end. A line of fewer than two points gives no pieces, so
  // OpenRuns, which takes front() and back(), relies on lines of two points or more.
  if (line.size() > 1) pieces.push_back({start, line.size() - 1});
  return pieces;
}

/// `line` on the ground, in the order that leaves `junction` when `road` ends there.
std::vector<Vec3> LineFrom(const RoadNetwork& city, int road, int junction) {
  std::vector<Vec3> line = city.TrimmedCentre(road);
  if (city.roads.at(road).to == junction) std::reverse(line.begin(), line.end());
  for (Vec3& p : line) p.y = 0;
  return line;
}

}  // namespace

float OpenRun::Length() const { return Distance(from, to); }

std::vector<OpenRun> OpenRuns(const RoadNetwork& city, float runOut) {
  std::vector<OpenRun> runs;
  for (int road = 0; road < static_cast<int>(city.roads.size()); ++road) {
    if (city.roads[road].tunnel) continue;
    // The road is tried towards both ends, so one road can give two runs, one for each way of
    // driving.
    for (const int junction : {city.roads[road].from, city.roads[road].to}) {
      // The road's last straight piece towards the junction.
      std::vector<Vec3> line = LineFrom(city, road, junction);
      // LineFrom leads away from the junction; turned round, the line drives into it and its last
      // piece is the run.
      std::reverse(line.begin(), line.end());
      const auto [first, last] = StraightPieces(line).back();
      const Vec3 way = Normalized(line[last] - line[first]);
      // On beyond it: the road that leaves the junction the same way, and that road's first straight piece.
      float beyond = 0;
      for (const int other : city.junctions.at(junction).roads) {
        // 0.9998 is the cosine of about 1.15°, so a road that leaves 1° off still counts as
        // straight on, and one 2° off does not.
        if (other == road || city.roads[other].tunnel || Dot(city.Leaving(other, junction), way) < 0.9998f) continue;
        const std::vector<Vec3> next = LineFrom(city, other, junction);
        const auto [a, b] = StraightPieces(next).front();
        beyond = std::max(beyond, Distance(next[a], next[b]));
      }
      // With a runOut of 80, a run with 60 m beyond is dropped and one with 95 m is kept. A runOut
      // of 0 keeps runs with no road beyond as well.
      if (beyond >= runOut) runs.push_back({line[first], line[last], road, junction, beyond});
    }
  }
  std::stable_sort(runs.begin(), runs.end(), [](const OpenRun& x, const OpenRun& y) { return x.Length() > y.Length(); });
  return runs;
}

Asset<Sprite> BarFill(std::string name, Color colour) {
  return Sprite::Painted(
      64, 32, [colour](Painter& painter) { painter.Rectangle({0, 0, 64, 32}, 12).Fill(colour); }, std::move(name));
}

Slider& AddChaseBar(SceneObject& screen, std::string name, std::string_view caption, Ref<SceneObject>& holderOut) {
  kit::Node holder = kit::Panel(screen, name, kit::Flow::Row, {760, 90}).Place({0.5f, 1}, {0, -345});
  kit::SliderNode bar = kit::Slider(holder, name + "Track", caption, 0, 10, 0);
  bar.slider.interactable = false;
  // A gauge, not a control: no knob.
  if (bar.slider.handleRect) bar.slider.handleRect->Object().SetActive(false);
  bar.Grow();
  // The holder, not the slider, is switched on and off, so that the caption goes with the bar;
  // holderOut hands it to the caller.
  holder.object.SetActive(false);
  holderOut = &holder.object;
  return bar.slider;
}

namespace {

/// A police siren that sweeps between two pitches every `period` seconds, for a loop.
Asset<AudioClip> SirenSound(std::string name, float period) {
  // The clip holds four whole sweeps, so the pitch ends where it began. The mean pitch is 975 Hz,
  // which gives 3510 whole waves for a period of 0.9 and 858 for 0.22, so the loop joins without a
  // click. Check this product when changing a period or the pitches.
  return MakeAsset<AudioClip>(std::move(name), period * 4, [period](std::span<float> samples) {
    double phase = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
      const double t = static_cast<double>(i) / AudioClip::kSampleRate;
      const double sweep = 0.5 - 0.5 * std::cos(2 * kPi * t / period);
      // The phase is added up sample by sample because the pitch moves between 650 and 1300 Hz; a
      // sine of pitch times time would come out at the wrong pitch.
      phase += 2 * kPi * (650 + 650 * sweep) / AudioClip::kSampleRate;
      samples[i] += static_cast<float>(0.12 * std::sin(phase));
    }
  });
}

}  // namespace

std::vector<Asset<AudioClip>> PoliceSirens() {
  return {SirenSound("PoliceWail", 0.9f), SirenSound("PoliceYelp", 0.22f)};
}

void AddPoliceLightBar(SceneObject& car) {
  MeshBuilder bar;
  // The two halves reach from 0.05 to 0.65 m on either side of the middle, at a fixed height that
  // is not taken from the car's body.
  bar.SetColor(Color::Hex(0x2F6BFF)).Box({-0.35f, 1.55f, 0}, {0.6f, 0.14f, 0.3f});
  bar.SetColor(Color::Hex(0xFF2B2B)).Box({0.35f, 1.55f, 0}, {0.6f, 0.14f, 0.3f});
  AddMesh(car, "LightBar", bar.Build("PoliceLightBar"), Material::VertexColored()).castShadows = false;
}

void SetUpPoliceChase(SceneObject& car, KVD_AICarController& driver, ChaseReferee& referee, float topSpeed) {
  // The controller is looked up here, so the car needs it before this call.
  driver.carController = car.Get<KVD_CarControllerV3>();
  driver._AIType = KVD_AICarController::AIType::ChaseTarget;
  driver.targetTag = "Player";
  driver.limitSpeed = true;
  driver.maximumSpeed = topSpeed;
  driver.obstacleLayers = MaskOf(layer::kCars, layer::kTrafficCars);
  referee.groundLayer = MaskOf(layer::kRoad, layer::kDefault);
  referee.rayDistance = 4;
  referee.sirens = PoliceSirens();
  // A new audio source is added with every call, so set a car up once. Looping is needed because
  // the sirens last 3.6 and 0.88 seconds; nothing is played here.
  referee._audio = &car.Add<AudioSource>();
  referee._audio->loop = true;
}

}  // namespace zt
