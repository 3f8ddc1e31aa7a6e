/*
 * Removes a component once at once and once deferred, then checks that removing one that isn't
 * there logs an error.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "game/missions/scheduler/remove_component_extension.h"
#include "game/traffic/crash_rule.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

using RemoveComponentTest = EngineTest;

TEST_F(RemoveComponentTest, RemovesAtOnceOrAtTheEndOfTheFrameAndSaysWhenThereIsNone) {
  std::vector<std::string> errors;
  const int listener = Log::AddListener([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  for (const bool immediate : {true, false}) {
    SceneObject& car = SceneObject::Create("Car");
    car.Add<CrashDetector>();
    RemoveComponentExtension::RemoveComponent<CrashDetector>(car, immediate);
    // With immediate true the component must already be gone here; with false it must still be
    // present, and the frame run next takes it away.
    EXPECT_EQ(!car.Get<CrashDetector>(), immediate) << immediate;
    RunFrames(1);
    EXPECT_FALSE(car.Get<CrashDetector>()) << immediate;
  }
  EXPECT_TRUE(errors.empty());
  SceneObject& bare = SceneObject::Create("Bare");
  RemoveComponentExtension::RemoveComponent<CrashDetector>(bare, true);
  // The listener writes to the local errors by reference, so it must go before the test returns.
  Log::RemoveListener(listener);
  EXPECT_THAT(errors, testing::Contains(testing::HasSubstr("Component is null")));
}

}  // namespace
}  // namespace zt
