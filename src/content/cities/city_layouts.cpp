#include <cmath>

#include "content/cities/road_network.h"
#include "engine/base/geometry.h"
#include "engine/base/text.h"

namespace zt {

namespace {

/// A rectangular grid of junctions with roads between neighbours, which a city then edits.
struct Grid {
  std::vector<float> xs, zs;
  std::vector<std::vector<int>> at;  ///< Junction by [x][z]; -1 where there is none.

  int operator()(int i, int j) const { return at.at(i).at(j); }
};

bool Contains(const std::vector<float>& values, float value) {
  return std::any_of(values.begin(), values.end(), [value](float v) { return std::abs(v - value) < 0.5f; });
}

/// Lots between grid lines, kerb to kerb, given the half widths of the roads on each line.
void AddGridLots(RoadNetwork& city, const Grid& grid, const std::vector<float>& halfX, const std::vector<float>& halfZ,
                 District (*district)(Vec2 centre)) {
  for (size_t i = 0; i + 1 < grid.xs.size(); ++i) {
    for (size_t j = 0; j + 1 < grid.zs.size(); ++j) {
      Lot lot;
      lot.min = {grid.xs[i] + halfX[i], grid.zs[j] + halfZ[j]};
      lot.max = {grid.xs[i + 1] - halfX[i + 1], grid.zs[j + 1] - halfZ[j + 1]};
      lot.district = district((lot.min + lot.max) * 0.5f);
      city.lots.push_back(lot);
    }
  }
}

District BigCityDistrict(Vec2 c) {
  if (std::abs(c.x) < 300 && std::abs(c.y) < 300) return District::Centre;
  if (c.x > 300 && c.x < 600 && c.y > -300 && c.y < 0) return District::Park;
  if (c.x > 300 && c.y < -300) return District::Industrial;
  if ((c.x > -300 && c.x < -150 && c.y > 300 && c.y < 450) || (c.x > 150 && c.x < 300 && c.y > -450 && c.y < -300))
    return District::CarPark;
  if ((c.x > -450 && c.x < -300 && c.y > -150 && c.y < 0) || (c.x > 600 && c.x < 750 && c.y > 300 && c.y < 450))
    return District::Fuel;
  return District::Housing;
}

District OceanCityDistrict(Vec2 c) {
  if (std::abs(c.x) < 180 && c.y > -200 && c.y < 180) return District::Centre;
  if (c.x > 360 && c.y > 0) return District::Industrial;
  if (c.x > -420 && c.x < -240 && c.y > -60 && c.y < 180) return District::Park;
  if (c.x > 180 && c.x < 300 && c.y > -300 && c.y < -180) return District::CarPark;
  if (c.x > -600 && c.x < -480 && c.y > -420 && c.y < -300) return District::Fuel;
  return District::Housing;
}

/// Marks lots for what the online modes will build: shops, a valet, a car dealer and a map gate.
void ReserveLots(RoadNetwork& city, int shops) {
  std::vector<std::string> uses;
  for (int i = 1; i <= shops; ++i) uses.push_back("shop " + std::to_string(i));
  uses.insert(uses.end(), {"valet", "car dealer", "map gate"});
  size_t next = 0;
  const auto reserve = [&](size_t first, size_t stride) {
    for (size_t i = first; i < city.lots.size() && next < uses.size(); i += stride) {
      Lot& lot = city.lots[i];
      if (lot.district != District::Housing) continue;
      lot.district = District::Reserved;
      lot.reservedFor = uses[next++];
    }
  };
  // Spread over the city; a city with few housing lots on that stride takes the first free ones for the rest.
  reserve(3, 7);
  reserve(0, 1);
}

Grid MakeGrid(RoadNetwork& city, std::vector<float> xs, std::vector<float> zs,
              const std::function<bool(float x, float z)>& signalled) {
  Grid grid{std::move(xs), std::move(zs), {}};
  grid.at.assign(grid.xs.size(), std::vector<int>(grid.zs.size(), -1));
  for (size_t i = 0; i < grid.xs.size(); ++i) {
    for (size_t j = 0; j < grid.zs.size(); ++j) {
      grid.at[i][j] = city.AddJunction({grid.xs[i], 0, grid.zs[j]}, signalled(grid.xs[i], grid.zs[j]));
    }
  }
  return grid;
}

/// The ocean city's bypass: a highway out over the open ground south of the town, from a slip road off the west end
/// of the cross avenue, `west`, round two bends and east along the south, past the spur to the bottom of the middle
/// avenue, `middle`, and back the same way up to its east end, `east`. Each half runs some 670 m straight between its
/// bend and the spur, with no junction on it: the one road of the town where a car can be driven flat out. The slip
/// roads and the spur have one lane each way, so the town's junctions that they join keep their size.
void AddOceanBypass(RoadNetwork& city, int west, int middle, int east) {
  // The bends' radii: the lower one, onto the long straight, is the wider, so that a car at the limit of 100 km/h
  // keeps to its lane through both.
  constexpr float kSouth = -460, kSide = 955, kUpper = 160, kLower = 240;
  const float cross = city.junctions.at(west).position.z;
  auto slip = [&](int from, int to) {
    const int road = city.AddRoad(from, to, RoadKind::Highway);
    city.roads[road].lanesEachWay = 1;
  };
  // The south's middle, where the spur comes down.
  const int spur = city.AddJunction({0, 0, kSouth});
  slip(spur, middle);
  for (const float side : {-1.0f, 1.0f}) {
    const int end = city.AddJunction({side * (kSide - kUpper), 0, cross});
    slip(side < 0 ? west : east, end);
    std::vector<Vec3> via;
    // Each bend a quarter circle about a centre `radius` in from the side, in 15 degree steps.
    const auto bend = [&](Vec2 centre, float radius, float from, int first) {
      for (int s = first; s <= 6; ++s) {
        const float a = (from + s * 15) * kDegToRad;
        via.push_back({centre.x - side * std::cos(a) * radius, 0, centre.y + std::sin(a) * radius});
      }
    };
    bend({side * (kSide - kUpper), cross - kUpper}, kUpper, 90, 1);
    bend({side * (kSide - kLower), kSouth + kLower}, kLower, 180, 1);
    // On along the straight at about the bend's own spacing: the road's curve through the points would otherwise
    // swing out past the bend's end towards the spur far off, and back.
    const float step = 2 * kLower * std::sin(7.5f * kDegToRad);
    for (float x = kSide - kLower - step; x > step / 2; x -= step) via.push_back({side * x, 0, kSouth});
    city.AddRoad(end, spur, RoadKind::Highway, via);
  }
}

}  // namespace

RoadNetwork MakeBigCity() {
  RoadNetwork city;
  city.name = "BigCityMeshCombine";
  city.min = {-980, -980};
  city.max = {980, 980};
  std::vector<float> lines;
  for (int i = -5; i <= 5; ++i) lines.push_back(i * 150.0f);
  const std::vector<float> avenues{-300, 0, 300};
  auto isAvenue = [&](float v) { return Contains(avenues, v); };
  Grid grid = MakeGrid(city, lines, lines, [&](float x, float z) {
    // Lights where an avenue meets another road, and on a few busy streets of the centre.
    return isAvenue(x) || isAvenue(z) || (std::abs(x) <= 150 && std::abs(z) <= 150);
  });

  // The park takes a block of four: its middle junction goes, and one road winds through instead.
  auto inPark = [](float x, float z) { return x > 300 && x < 600 && z > -300 && z < 0; };
  for (size_t i = 0; i < lines.size(); ++i) {
    for (size_t j = 0; j < lines.size(); ++j) {
      float x = lines[i], z = lines[j];
      if (i + 1 < lines.size() && !inPark((x + lines[i + 1]) / 2, z)) {
        city.AddRoad(grid(i, j), grid(i + 1, j), isAvenue(z) ? RoadKind::Avenue : RoadKind::Street);
      }
      if (j + 1 < lines.size() && !inPark(x, (z + lines[j + 1]) / 2)) {
        int road = city.AddRoad(grid(i, j), grid(i, j + 1), isAvenue(x) ? RoadKind::Avenue : RoadKind::Street);
        // The western street runs under a hill between z 150 and 300.
        if (std::abs(x + 750) < 1 && std::abs(z - 150) < 1) {
          city.roads[road].tunnel = true;
          city.roads[road].crossings = false;
        }
      }
    }
  }
  int west = grid(7, 4), east = grid(9, 4);  // (300, -150) and (600, -150)
  city.AddRoad(west, east, RoadKind::Street, {{390, 0, -215}, {510, 0, -85}});

  // The ring highway, with rounded corners, joined to the grid at the middle of each side.
  const float ring = 900, corner = 150;
  int ringEast = city.AddJunction({ring, 0, 0}), ringNorth = city.AddJunction({0, 0, ring});
  int ringWest = city.AddJunction({-ring, 0, 0}), ringSouth = city.AddJunction({0, 0, -ring});
  auto arc = [&](Vec2 centre, float from) {
    std::vector<Vec3> points;
    for (int s = 0; s <= 6; ++s) {
      float a = (from + s * 15) * kDegToRad;
      points.push_back({centre.x + std::cos(a) * corner, 0, centre.y + std::sin(a) * corner});
    }
    return points;
  };
  auto side = [&](int from, int to, Vec2 cornerCentre, float startAngle, Vec3 before, Vec3 after) {
    std::vector<Vec3> via{before};
    for (Vec3 p : arc(cornerCentre, startAngle)) via.push_back(p);
    via.push_back(after);
    city.AddRoad(from, to, RoadKind::Highway, via);
  };
  const float inner = ring - corner;
  side(ringEast, ringNorth, {inner, inner}, 0, {ring, 0, inner - 300}, {inner - 300, 0, ring});
  side(ringNorth, ringWest, {-inner, inner}, 90, {-inner + 300, 0, ring}, {-ring, 0, inner - 300});
  side(ringWest, ringSouth, {-inner, -inner}, 180, {-ring, 0, -inner + 300}, {-inner + 300, 0, -ring});
  side(ringSouth, ringEast, {inner, -inner}, 270, {inner - 300, 0, -ring}, {ring, 0, -inner + 300});
  int middle = static_cast<int>(lines.size()) / 2, last = static_cast<int>(lines.size()) - 1;
  city.AddRoad(grid(last, middle), ringEast, RoadKind::Avenue);
  city.AddRoad(grid(middle, last), ringNorth, RoadKind::Avenue);
  city.AddRoad(grid(0, middle), ringWest, RoadKind::Avenue);
  city.AddRoad(grid(middle, 0), ringSouth, RoadKind::Avenue);
  city.Finish();

  std::vector<float> half(lines.size());
  // Kerb to kerb: a lot's slab carries the pavement around it.
  for (size_t i = 0; i < lines.size(); ++i) half[i] = isAvenue(lines[i]) ? 7 : 3.5f;
  AddGridLots(city, grid, half, half, &BigCityDistrict);
  // The park's four blocks are one green, which the winding road crosses.
  Lot park{{kInfinity, kInfinity}, {-kInfinity, -kInfinity}, District::Park, {}};
  std::erase_if(city.lots, [&](const Lot& lot) {
    if (lot.district != District::Park) return false;
    park.min = glm::min(park.min, lot.min);
    park.max = glm::max(park.max, lot.max);
    return true;
  });
  city.lots.push_back(park);
  // Strips between the grid's edge and the ring, and the hill over the tunnel.
  for (Lot& lot : city.lots) {
    Vec2 c = (lot.min + lot.max) * 0.5f;
    if (std::abs(c.x + 675) < 1 && std::abs(c.y - 225) < 1) {
      lot.district = District::Reserved;
      lot.reservedFor = "hill";
    }
  }
  for (int s = 0; s < 4; ++s) {
    for (size_t j = 0; j + 1 < lines.size(); ++j) {
      Lot lot;
      float a = lines[j] + 4, b = lines[j + 1] - 4;
      float near = 750 + 8, far = ring - 12;
      Vec2 p{near, a}, q{far, b};
      if (s == 1) p = {-far, a}, q = {-near, b};
      if (s == 2) p = {a, near}, q = {b, far};
      if (s == 3) p = {a, -far}, q = {b, -near};
      lot.min = p;
      lot.max = q;
      lot.district = (s == 0 && a < -300) ? District::Industrial : District::Housing;
      if (std::abs((a + b) / 2) < 80) continue;  // The ramp to the ring passes here.
      city.lots.push_back(lot);
    }
  }
  ReserveLots(city, 7);
  return city;
}

RoadNetwork MakeOceanCity() {
  RoadNetwork city;
  city.name = "ocean_city_dusk";
  // Wide enough for the bypass round the town's south, with the hills well clear of it.
  city.min = {-1030, -540};
  city.max = {1030, 262};
  city.seaLevelZ = 262;
  std::vector<float> xs, zs;
  for (int i = -5; i <= 5; ++i) xs.push_back(i * 120.0f);
  for (int j = -3; j <= 1; ++j) zs.push_back(j * 120.0f + 60);
  const std::vector<float> avenuesX{0}, avenuesZ{-60};
  Grid grid = MakeGrid(city, xs, zs, [&](float x, float z) {
    return Contains(avenuesX, x) || Contains(avenuesZ, z) || (std::abs(x) <= 120 && z > -100);
  });
  for (size_t i = 0; i < xs.size(); ++i) {
    for (size_t j = 0; j < zs.size(); ++j) {
      if (i + 1 < xs.size()) {
        city.AddRoad(grid(i, j), grid(i + 1, j), Contains(avenuesZ, zs[j]) ? RoadKind::Avenue : RoadKind::Street);
      }
      if (j + 1 < zs.size()) {
        city.AddRoad(grid(i, j), grid(i, j + 1), Contains(avenuesX, xs[i]) ? RoadKind::Avenue : RoadKind::Street);
      }
    }
  }
  // The promenade along the sea, reached from every other street of the top row; it bends around the harbour.
  const float shore = 234;
  std::vector<int> front;
  for (size_t i = 0; i < xs.size(); i += 2) front.push_back(city.AddJunction({xs[i], 0, shore}, xs[i] == 0));
  for (size_t k = 0; k + 1 < front.size(); ++k) {
    Vec3 a = city.junctions[front[k]].position, b = city.junctions[front[k + 1]].position;
    std::vector<Vec3> via;
    if (a.x >= 240) via.push_back({(a.x + b.x) / 2, 0, shore - 14});
    city.AddRoad(front[k], front[k + 1], RoadKind::Promenade, via);
  }
  int top = static_cast<int>(zs.size()) - 1;
  for (size_t k = 0; k < front.size(); ++k)
    city.AddRoad(grid(static_cast<int>(k) * 2, top), front[k], RoadKind::Street);
  AddOceanBypass(city, grid(0, 2), grid(5, 0), grid(static_cast<int>(xs.size()) - 1, 2));
  city.Finish();

  std::vector<float> halfX(xs.size()), halfZ(zs.size());
  for (size_t i = 0; i < xs.size(); ++i) halfX[i] = Contains(avenuesX, xs[i]) ? 7 : 3.5f;
  for (size_t j = 0; j < zs.size(); ++j) halfZ[j] = Contains(avenuesZ, zs[j]) ? 7 : 3.5f;
  AddGridLots(city, grid, halfX, halfZ, &OceanCityDistrict);
  // The row of lots between the top street and the promenade, cut where the side streets come down.
  for (size_t i = 0; i + 1 < xs.size(); ++i) {
    Lot lot;
    lot.min = {xs[i] + 3.5f, zs[top] + 3.5f};
    lot.max = {xs[i + 1] - 3.5f, shore - 3.5f - (xs[i] >= 240 ? 16.0f : 0.0f)};
    lot.district =
        xs[i] >= 360 ? District::Industrial : (std::abs(xs[i] + 60) < 80 ? District::Centre : District::Shore);
    city.lots.push_back(lot);
  }
  ReserveLots(city, 7);
  return city;
}

}  // namespace zt
