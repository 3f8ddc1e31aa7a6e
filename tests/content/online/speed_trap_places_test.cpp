// Where a city puts its speed traps: on open road, where a car can come to one at speed.
#include <gtest/gtest.h>

#include <limits>

#include "content/cities/road_network.h"
#include "content/online/speed_traps.h"
#include "engine/base/math.h"
#include "engine/scene/scene_object.h"
#include "game/online/freeroam/online_driver_police_pursuit.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class SpeedTrapPlacesTest : public EngineTest {};

// A trap just past a junction is passed by cars that have only just left its lights: nobody comes to it over the
// limit. Each stands in the middle part of a block.
TEST_F(SpeedTrapPlacesTest, EveryTrapStandsWellAwayFromEveryJunction) {
  SceneObject& services = SceneObject::Create("Services");
  SceneObject& canvas = SceneObject::Create("Canvas");
  AddSpeedTraps(services, canvas);
  const Ref<OnlineDriverPolicePursuit> police = services.FindDescendant("PolicePursuit")->Get<OnlineDriverPolicePursuit>();
  ASSERT_TRUE(police);
  for (const RoadNetwork& city : {MakeBigCity(), MakeOceanCity()}) {
    SCOPED_TRACE(city.name);
    const SceneObject& traps = *police->cities.at(city.name).traps;
    ASSERT_GT(traps.ChildCount(), 0);
    for (int i = 0; i < traps.ChildCount(); ++i) {
      const Vec3 trap = traps.Child(i).Position();
      float nearest = std::numeric_limits<float>::infinity();
      for (const Junction& junction : city.junctions) {
        Vec3 away = junction.position - trap;
        away.y = 0;
        nearest = std::min(nearest, Length(away));
      }
      EXPECT_GT(nearest, 40.0f) << "trap " << i;
    }
  }
}

}  // namespace
}  // namespace zt
