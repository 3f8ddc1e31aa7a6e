// Where a city's speed missions put their start zones and traps.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "content/cities/road_network.h"
#include "content/online/city_missions.h"
#include "engine/base/math.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class CityMissionPlacesTest : public EngineTest {};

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
TEST_F(CityMissionPlacesTest, TheBigCitysSpeedTrapsLieDownALongStraightFreeOfJunctions) {
  SceneObject& canvas = SceneObject::Create("Canvas");
  AddCityMissions(Scenes::Active(), canvas);
  const RoadNetwork city = MakeBigCity();
  for (const char* name : {"Speed0", "Speed1"}) {
    SCOPED_TRACE(name);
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

}  // namespace
}  // namespace zt
