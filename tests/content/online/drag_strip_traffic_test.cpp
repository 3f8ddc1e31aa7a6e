// Town traffic around a room's drag strip: none drives on it while the strip lies there, in either city.
#include <gtest/gtest.h>

#include "engine/base/math.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "game/data/orvane_prefs.h"
#include "game/online/freeroam/drag_race_test.h"
#include "platform/traffic/traffic_car.h"
#include "platform/traffic/traffic_spawner.h"
#include "platform/traffic/traffic_system.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

bool OnStrip(const TrafficClosure& strip, Vec3 point) {
  const Vec3 along = Normalized(strip.to - strip.from);
  const float t = Dot(point - strip.from, along);
  const Vec3 nearest = strip.from + along * t;
  return t >= 0 && t <= Distance(strip.from, strip.to) && Distance(point, nearest) <= strip.halfWidth;
}

class DragStripTrafficTest : public ContentTest {
 protected:
  DragStripTrafficTest() {
    frameSeconds = 0.02;
    OrvanePrefs::SetString("currentMode", "onlineGameplay");
  }

  /// Traffic cars seen on the strip, looked at every half second for `seconds`.
  int SightingsOnStrip(const TrafficClosure& strip, int seconds) {
    int sightings = 0;
    for (int step = 0; step < seconds * 2; ++step) {
      RunSeconds(0.5);
      for (const Ref<TrafficCar>& car : TrafficSystem::Instance()->Cars()) {
        if (car && car->Object().ActiveInHierarchy() && OnStrip(strip, car->Object().Position())) ++sightings;
      }
    }
    return sightings;
  }
};

TEST_F(DragStripTrafficTest, NoTownCarDrivesOnTheStripUntilTheRoomsCityGoes) {
  for (std::string_view name : {"BigCityMeshCombine", "ocean_city_dusk"}) {
    SCOPED_TRACE(name);
    Scenes::Load(name);
    // The room's own scene loads over the city a few frames later.
    for (int frame = 0; frame < 100 && !DragRaceTest::Instance(); ++frame) RunFrames(1);
    Ref<DragRaceTest> race = DragRaceTest::Instance();
    ASSERT_TRUE(race);
    const TrafficClosure strip = DragStripClosure(race->ScenePositionReferences.at(std::string(name)));
    // Dense traffic all round the strip, from its middle out past both ends.
    Ref<TrafficSpawner> spawner = FindComponent<TrafficSpawner>();
    ASSERT_TRUE(spawner);
    SceneObject& middle = SceneObject::Create("StripMiddle");
    middle.SetPosition((strip.from + strip.to) / 2.0f);
    spawner->target = &middle;
    spawner->amount = 40;
    spawner->offset = 0;
    spawner->maxDistance = 350;
    spawner->placementsPerStep = 40;
    EXPECT_EQ(SightingsOnStrip(strip, 180), 0);

    // Without the race's strip, the same traffic does drive there: the road is an ordinary one.
    race->Object().Destroy();
    EXPECT_GT(SightingsOnStrip(strip, 180), 0);
  }
}

}  // namespace
}  // namespace zt
