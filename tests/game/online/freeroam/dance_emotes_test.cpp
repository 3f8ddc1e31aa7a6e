/*
 * Checks that each emote call of PlayDanceEmotes clicks its own button, at once or after ten
 * seconds. The fixture wires five buttons to counters in played, and the test calls the methods,
 * advances time with RunSeconds and reads the counts.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"
#include "game/online/freeroam/emotes.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class DanceEmotesTest : public EngineTest {
 protected:
  DanceEmotesTest() {
    // The order sets the index in played: 0 is wave, 1 victory and 4 dance3.
    Ref<Button>* buttons[] = {&dances.wave, &dances.victory, &dances.dance1, &dances.dance2, &dances.dance3};
    for (int i = 0; i < 5; ++i) {
      Button& button = AddRectChild(canvas, "Dance" + std::to_string(i)).Add<Button>();
      button.onClick.Bind([this, i] { ++played[i]; });
      *buttons[i] = button;
    }
  }

  SceneObject& canvas = AddScreenCanvas("Canvas");
  PlayDanceEmotes& dances = canvas.Add<PlayDanceEmotes>();
  int played[5] = {};
};

TEST_F(DanceEmotesTest, EachDanceNowOrTenSecondsLaterAndEveryDelayedCallPlaysOnce) {
  dances.PLayWaveNow();
  dances.PLayVictoryNow();
  dances.PLayDance1Now();
  dances.PLayDance2TNow();
  dances.PLayDance3TNow();
  for (int count : played) EXPECT_EQ(count, 1);

  // Wave is asked for at 0 s and 4 s, dance3 at 4 s. At 9.9 s nothing has fired, at 10.1 s the
  // first wave has, and at 14.1 s the other two have.
  dances.PLayWave_Later();
  RunSeconds(4);
  dances.PLayWave_Later();
  dances.PLayDance3_Later();
  RunSeconds(5.9f);
  EXPECT_EQ(played[0], 1) << "not before ten seconds";
  RunSeconds(0.2f);
  EXPECT_EQ(played[0], 2);
  RunSeconds(4);
  EXPECT_EQ(played[0], 3) << "the second call plays once more, ten seconds after it";
  EXPECT_EQ(played[4], 2);
  EXPECT_EQ(played[1], 1);
}

}  // namespace
}  // namespace zt
