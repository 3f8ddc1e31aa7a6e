/*
 * Loads the city scene with the prefs of level pa1 set, waits for an AmbianceChanger to turn up,
 * and checks that the AudioSource on the same object plays the clip named City in a loop.
 */
#include "engine/audio/audio_source.h"
#include "engine/scene/scene.h"
#include "engine/scene/search.h"
#include "game/data/orvane_prefs.h"
#include "game/ui/sound/sound_manager.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class CityAmbienceTest : public ContentTest {};

TEST_F(CityAmbienceTest, ALevelInTheCityLoopsTheStreetSound) {
  OrvanePrefs::SetString("currentMode", "offlineGameplay");
  OrvanePrefs::SetString("loadingLevel", "pa1");
  OrvanePrefs::SetString("levelHeader", "pa");
  OrvanePrefs::SetString("levelCount", "1");
  Scenes::Load("BigCityMeshCombine");
  ASSERT_TRUE(RunUntil([] { return static_cast<bool>(FindComponent<AmbianceChanger>()); }, 15));
  RunFrames(2);
  AudioSource& source = FindComponent<AmbianceChanger>()->Require<AudioSource>();
  // Has to stop the test on failure, because the name check below dereferences the clip.
  ASSERT_TRUE(source.Clip());
  EXPECT_EQ(source.Clip()->Name(), "City");
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_TRUE(source.loop);
}

}  // namespace
}  // namespace zt
