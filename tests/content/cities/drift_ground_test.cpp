/*
 * Checks for both the big and the ocean city that the drift ground is a circle of radius 30 or
 * more at height zero, lies within a single park lot, and is clear of the full width of the city's
 * roads.
 */
#include <gtest/gtest.h>

#include "content/cities/road_network.h"
#include "engine/base/math.h"

namespace zt {
namespace {

TEST(DriftGround, EachCityHasOpenGroundInItsParkThatNoRoadCrosses) {
  for (const RoadNetwork& city : {MakeBigCity(), MakeOceanCity()}) {
    const OpenGround ground = DriftGround(city);
    ASSERT_GE(ground.radius, 30) << city.name;
    EXPECT_EQ(ground.centre.y, 0) << city.name;
    bool inPark = false;
    for (const Lot& lot : city.lots) {
      if (lot.district != District::Park) continue;
      // Lots are flat, so a lot's y bounds are compared with the world's z.
      inPark =
          inPark || (ground.centre.x - ground.radius >= lot.min.x && ground.centre.x + ground.radius <= lot.max.x &&
                     ground.centre.z - ground.radius >= lot.min.y && ground.centre.z + ground.radius <= lot.max.y);
    }
    EXPECT_TRUE(inPark) << city.name;
    for (int road = 0; road < static_cast<int>(city.roads.size()); ++road) {
      const std::vector<Vec3> centre = city.TrimmedCentre(road);
      for (size_t i = 1; i < centre.size(); ++i) {
        // Sampled every metre along the road's middle.
        const float length = Distance(centre[i - 1], centre[i]);
        for (float d = 0; d <= length; d += 1) {
          const Vec3 p = centre[i - 1] + (centre[i] - centre[i - 1]) * (d / length);
          // The height is dropped, so a road passing overhead counts as crossing too. With a
          // radius of 30 and a half width of 5, the road's middle must stay more than 35 away.
          EXPECT_GT(Distance(Vec3(p.x, 0, p.z), ground.centre), ground.radius + city.roads[road].HalfWidth())
              << city.name << " road " << road;
        }
      }
    }
  }
}

}  // namespace
}  // namespace zt
