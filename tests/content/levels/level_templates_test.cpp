#include <gtest/gtest.h>

#include "content/cities/road_network.h"
#include "content/levels/level_templates.h"
#include "engine/resources/resources.h"
#include "engine/scene/template.h"
#include "game/traffic/bus_stop_script.h"
#include "platform/traffic/traffic_system.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class LevelTemplatesTest : public ContentTest {};

// A stop in a junction mouth leaves the car on the zebra, or still turning when it comes to rest, where the stop's
// box does not take it; on a wider road a car that turned left needs room to come across to the kerb lane.
TEST_F(LevelTemplatesTest, EveryStopStandsSquareOnALaneClearOfTheJunctionMouths) {
  SceneObject& holder = SceneObject::Create("Lanes");
  TrafficSystem& lanes = holder.Add<TrafficSystem>();
  RoadNetwork city = MakeBigCity();
  city.MakeTraffic(lanes);
  int checked = 0;
  for (const std::string& id : LevelTemplateIds()) {
    if (id.rfind("cd", 0) != 0 && id.rfind("cn", 0) != 0) continue;
    Asset<Template> level = Resources::Load<Template>("Prefabs/LevelPrefabs/" + id);
    ASSERT_TRUE(level) << id;
    for (const Ref<BusStopScript>& stop : level->Prototype().GetAllInChildren<BusStopScript>(Inactive::Include)) {
      const Vec3 at = stop->Object().Position();
      const std::optional<LanePosition> lane = lanes.NearestLane(at, 2);
      ASSERT_TRUE(lane) << id << " " << stop->Object().Name() << " stands on no lane";
      EXPECT_GT(Dot(lane->direction, stop->Object().Forward()), 0.99f) << id << " " << stop->Object().Name();
      const float out = lanes.lanes[lane->lane].laneCount > 1 ? 28.0f : 8.0f;
      EXPECT_GE(lane->distance, out) << id << " " << stop->Object().Name() << " is in the mouth it comes out of";
      EXPECT_LE(lane->distance, lanes.lanes[lane->lane].Length() - 3.0f)
          << id << " " << stop->Object().Name() << " is over the stop line ahead";
      ++checked;
    }
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace zt
