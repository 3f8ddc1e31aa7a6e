#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "game/core/intro.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class CrashDetectionTest : public EngineTest {
 protected:
  /// One start of the game: a detector on a fresh object, which wakes at once.
  AppStartCrashDetection& Start(bool destroyObject = false) {
    AppStartCrashDetection* made = nullptr;
    SceneObject::Create("Start", [&](SceneObject& o) {
      o.AddChild("Other");
      made = &o.Add<AppStartCrashDetection>();
      made->DestroyObjectAfterStart = destroyObject;
      made->Crashed.Bind([this] { ++crashes; });
    });
    return *made;
  }

  int crashes = 0;
};

TEST_F(CrashDetectionTest, AStartThatLastsClearsTheFlagAndOnlyTheDetectorGoes) {
  Ref<AppStartCrashDetection> detector = Start();
  EXPECT_TRUE(AppStartCrashDetection::IsCrashed());
  RunSeconds(10.5f);
  EXPECT_FALSE(AppStartCrashDetection::IsCrashed());
  EXPECT_FALSE(detector);
  EXPECT_TRUE(FindObject("Start/Other"));
  EXPECT_EQ(crashes, 0);
}

// Once a crash was noticed the flag is never cleared again: every later start counts as after a crash.
TEST_F(CrashDetectionTest, AStartAfterACrashRaisesItAndLeavesTheFlagSet) {
  AppStartCrashDetection::SetIsCrashed(true);
  Start(true);
  EXPECT_EQ(crashes, 1);
  RunSeconds(10.5f);
  EXPECT_TRUE(AppStartCrashDetection::IsCrashed());
  EXPECT_FALSE(FindObject("Start"));
}

}  // namespace
}  // namespace zt
