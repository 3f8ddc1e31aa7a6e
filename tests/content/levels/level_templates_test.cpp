/*
 * Loads level templates by id and inspects their prototypes without starting a level. One test
 * builds the big city's lanes and measures each bus stop of the "cd" and "cn" levels against the
 * nearest one; the other walks every level's parked cars and compares their plate texts. Both
 * count what they checked, so that finding nothing to check fails.
 */
#include <gtest/gtest.h>

#include <set>

#include "content/cities/road_network.h"
#include "content/levels/level_templates.h"
#include "engine/base/math.h"
#include "engine/render/world_text.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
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
    // With a start position of 0, rfind matches only at the front of the id, so this keeps ids
    // that begin with "cd" or "cn".
    if (id.rfind("cd", 0) != 0 && id.rfind("cn", 0) != 0) continue;
    Asset<Template> level = Resources::Load<Template>("Prefabs/LevelPrefabs/" + id);
    ASSERT_TRUE(level) << id;
    for (const Ref<BusStopScript>& stop : level->Prototype().GetAllInChildren<BusStopScript>(Inactive::Include)) {
      const Vec3 at = stop->Object().Position();
      const std::optional<LanePosition> lane = lanes.NearestLane(at, 2);
      ASSERT_TRUE(lane) << id << " " << stop->Object().Name() << " stands on no lane";
      // A dot product above 0.99 allows about 8 degrees between the stop's heading and the lane's,
      // and rejects a stop that faces against the traffic.
      EXPECT_GT(Dot(lane->direction, stop->Object().Forward()), 0.99f) << id << " " << stop->Object().Name();
      // With the limit at the far end, a stop on a lane 50 long must lie from 8 to 47 along a
      // single-lane road, or from 28 to 47 on a wider one.
      const float out = lanes.lanes[lane->lane].laneCount > 1 ? 28.0f : 8.0f;
      EXPECT_GE(lane->distance, out) << id << " " << stop->Object().Name() << " is in the mouth it comes out of";
      EXPECT_LE(lane->distance, lanes.lanes[lane->lane].Length() - 3.0f)
          << id << " " << stop->Object().Name() << " is over the stop line ahead";
      ++checked;
    }
  }
  EXPECT_GT(checked, 0);
}

TEST_F(LevelTemplatesTest, ParkedCarsCarryPlatesOfTheirOwn) {
  int checked = 0;
  for (const std::string& id : LevelTemplateIds()) {
    Asset<Template> level = Resources::Load<Template>("Prefabs/LevelPrefabs/" + id);
    ASSERT_TRUE(level) << id;
    // Made anew for each level, so two levels may use the same plate.
    std::set<std::string> plates;
    int cars = 0;
    level->Prototype().Walk([&](SceneObject& car) {
      if (car.Name() != "ParkedCar") return;
      // Equal texts collapse into one entry: front and rear plates that agree leave one, differing
      // ones two, and a car without plates none.
      std::set<std::string> own;
      for (const Ref<WorldText>& text : car.GetAllInChildren<WorldText>(Inactive::Include)) {
        if (text->Object().Parent()->Name().find("Plate") != std::string::npos) own.insert(text->text);
      }
      // A failure here returns from the lambda only: the walk goes on, and this car enters neither
      // the set nor the count.
      ASSERT_EQ(own.size(), 1u) << id << ": the front and rear plates differ, or the car has none";
      EXPECT_NE(*own.begin(), "ZT 2025") << id;
      plates.insert(*own.begin());
      ++cars;
    });
    // Three cars with plates A, B and A give a set of 2 against a count of 3.
    EXPECT_EQ(static_cast<int>(plates.size()), cars) << id << ": two parked cars share a plate";
    checked += cars;
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace zt
