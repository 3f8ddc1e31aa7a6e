// Where a city's missions put their start zones, traps and trailers.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "content/cities/road_network.h"
#include "content/online/car_trade_places.h"
#include "content/online/city_missions.h"
#include "engine/base/math.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "game/vehicle/trailer_connect.h"
#include "platform/traffic/traffic_system.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class CityMissionPlacesTest : public EngineTest {};

Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }
Vec3 FlatDirection(Vec3 v) { return Normalized(Flat(v)); }

/// Metres by which `p` lies off the roads of `city`, beyond the edge of the nearest one; 0 or less on a road.
float OffRoad(const RoadNetwork& city, Vec3 p) {
  p.y = 0;
  float off = std::numeric_limits<float>::infinity();
  for (const Road& road : city.roads) {
    for (size_t i = 1; i < road.centre.size(); ++i) {
      Vec3 a = road.centre[i - 1], b = road.centre[i];
      a.y = b.y = 0;
      const float t = std::clamp(Dot(p - a, b - a) / std::max(1e-4f, LengthSquared(b - a)), 0.0f, 1.0f);
      off = std::min(off, Distance(p, a + (b - a) * t) - road.HalfWidth());
    }
  }
  return off;
}

// The trap asks for up to 315 km/h, which the fastest car reaches from rest only after some 575 m of flat out: each
// zone faces its trap down a straight that long, on the road all the way, with no junction on it where a light or
// crossing traffic would spoil the run, and with road on straight beyond the trap for a car that passes at speed.
TEST_F(CityMissionPlacesTest, EachCitysSpeedTrapsLieDownALongStraightFreeOfJunctions) {
  SceneObject& canvas = SceneObject::Create("Canvas");
  AddCityMissions(Scenes::Active(), canvas);
  for (const RoadNetwork& city : {MakeBigCity(), MakeOceanCity()}) {
    for (const char* name : {"Speed0", "Speed1"}) {
      SCOPED_TRACE(city.name + " " + name);
      const Ref<SceneObject> place = FindObject(std::string("/CityMissions/") + city.name + "/Positions/" + name);
      ASSERT_TRUE(place);
      Vec3 zone = place->Position(), trap = place->Child(0).Position();
      zone.y = trap.y = 0;
      const float runUp = Distance(zone, trap);
      const Vec3 way = (trap - zone) / runUp;
      EXPECT_GT(runUp, 620.0f);
      EXPECT_GT(Dot(place->Forward(), way), 0.999f) << "the zone faces its trap";
      EXPECT_GT(Dot(place->Child(0).Forward(), way), 0.999f) << "the trap faces the run";
      for (float d = 0; d <= runUp + 250; d += 5) {
        EXPECT_LE(OffRoad(city, zone + way * d), 0.0f) << d << " m on";
      }
      for (const Junction& junction : city.junctions) {
        Vec3 at = junction.position;
        at.y = 0;
        const float along = std::clamp(Dot(at - zone, way), 0.0f, runUp);
        EXPECT_GT(Distance(at, zone + way * along), junction.radius + 10) << "a junction at " << at.x << ", " << at.z;
      }
    }
  }
}

// A mission's place, or one of its drop-offs, must not lie in the zone of the car valet, the garage or the car sale
// point: a car stopped there would open both panels, the other one over the mission's.
TEST_F(CityMissionPlacesTest, NoMissionPlaceLiesAtACarTradePlace) {
  SceneObject& canvas = SceneObject::Create("Canvas");
  AddCityMissions(Scenes::Active(), canvas);
  for (const RoadNetwork& city : {MakeBigCity(), MakeOceanCity()}) {
    SCOPED_TRACE(city.name);
    const CarTradePlaces trade = CarTradePlacesOf(city);
    const Ref<SceneObject> places = FindObject("/CityMissions/" + city.name + "/Positions");
    ASSERT_TRUE(places);
    for (int i = 0; i < places->ChildCount(); ++i) {
      const SceneObject& place = places->Child(i);
      for (const Spot& other : {trade.salePoint, trade.valetZone, trade.garageEntrance, trade.garageExit}) {
        Vec3 a = place.Position(), b = other.position;
        a.y = b.y = 0;
        EXPECT_GT(Distance(a, b), 25.0f) << place.Name() << " at " << a.x << ", " << a.z;
      }
    }
  }
}

// A package or feeding mission brings its trailer to where the car stopped at the giver. Town cars drive round a car
// and trailer that stand in one lane, but one that appears over another lane is run into and shoved away. At every
// such giver of both cities the trailer lies on the road, in the giver's lane behind the car, and clear of the cars
// on every other lane and through every junction.
TEST_F(CityMissionPlacesTest, AMissionTrailerAppearsBehindTheCarInTheGiversLaneClearOfEveryOther) {
  SceneObject& canvas = SceneObject::Create("Canvas");
  AddCityMissions(Scenes::Active(), canvas);
  // A town car's half width and the room a passing one keeps.
  constexpr float kTownCarHalfWidth = 0.9f, kRoom = 0.3f;
  // The trailer's footprint in its own frame: from behind its wheels to the drawbar's end, 2 m wide.
  constexpr float kTail = -0.5f, kNose = 6.1f, kHalfWidth = 1;
  // A car's coupling point, just behind its rear axle.
  constexpr float kCoupling = -1.5f;
  for (RoadNetwork city : {MakeBigCity(), MakeOceanCity()}) {
    SCOPED_TRACE(city.name);
    TrafficSystem& traffic = SceneObject::Create("Traffic").Add<TrafficSystem>();
    city.MakeTraffic(traffic);
    const Ref<SceneObject> places = FindObject("/CityMissions/" + city.name + "/Positions");
    ASSERT_TRUE(places);
    int checked = 0;
    for (const Ref<SceneObject>& place : places->Children()) {
      const std::string& name = place->Name();
      const bool trailerKind = name.rfind("Package", 0) == 0 || name.rfind("FeedAnimals", 0) == 0;
      if (!trailerKind || name.find("_End") != std::string::npos) continue;
      SCOPED_TRACE(name);
      ++checked;
      const Vec3 forward = FlatDirection(place->Forward()), right(forward.z, 0, -forward.x);
      const Vec3 offset = TrailerConnect::MissionTrailerOffset(kCoupling, 0);
      const Vec3 origin = place->Position() + right * offset.x + forward * offset.z;
      std::vector<Vec3> outline;
      for (float z = kTail; z <= kNose; z += 0.5f) {
        for (float x : {-kHalfWidth, 0.0f, kHalfWidth}) outline.push_back(origin + forward * z + right * x);
      }
      const std::optional<LanePosition> own = traffic.NearestLane(place->Position(), 1);
      ASSERT_TRUE(own) << "the giver stands on no lane";
      for (const Vec3& p : outline) EXPECT_LE(OffRoad(city, p), 0.0f) << "off the road at " << p.x << ", " << p.z;
      for (int l = 0; l < static_cast<int>(traffic.lanes.size()); ++l) {
        const TrafficLane& lane = traffic.lanes[l];
        std::vector<const std::vector<TrafficPoint>*> lines;
        if (l != own->lane) lines.push_back(&lane.points);
        for (const TrafficConnector& link : lane.connectors) lines.push_back(&link.points);
        for (const std::vector<TrafficPoint>* line : lines) {
          for (size_t i = 1; i < line->size(); ++i) {
            const Vec3 a = Flat((*line)[i - 1].position), b = Flat((*line)[i].position);
            for (const Vec3& p : outline) {
              const float t = std::clamp(Dot(Flat(p) - a, b - a) / std::max(1e-4f, LengthSquared(b - a)), 0.0f, 1.0f);
              ASSERT_GT(Distance(Flat(p), a + (b - a) * t), kTownCarHalfWidth + kRoom)
                  << "over lane " << l << " of road " << lane.road << " at " << p.x << ", " << p.z;
            }
          }
        }
      }
    }
    EXPECT_EQ(checked, 10) << "eight package and two feeding places";
  }
}

}  // namespace
}  // namespace zt
