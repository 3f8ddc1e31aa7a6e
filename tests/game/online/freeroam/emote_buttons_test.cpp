/*
 * Checks two ways of playing emotes: PlayDanceEmotes, which clicks one of five buttons now or ten
 * seconds later, and ScrollEmotesSend, which passes a picked emote to an EmoteController. The
 * fixture counts clicks in played; the picker test builds its own wheel and panel on the same
 * canvas and reads the wheel's current emote id.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"
#include "game/core/global_variable.h"
#include "game/online/freeroam/emotes.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class EmoteButtonsTest : public EngineTest {
 protected:
  EmoteButtonsTest() {
    Ref<Button>* buttons[] = {&dances.wave, &dances.victory, &dances.dance1, &dances.dance2, &dances.dance3};
    for (int i = 0; i < 5; ++i) {
      Button& button = AddRectChild(canvas, "Dance" + std::to_string(i)).Add<Button>();
      button.onClick.Bind([this, i] { ++played[i]; });
      *buttons[i] = button;
    }
  }

  // The canvas is declared before dances because members are initialised in this order and dances
  // is added to it. Both exist when the constructor body fills the button references.
  SceneObject& canvas = AddScreenCanvas("Canvas");
  PlayDanceEmotes& dances = canvas.Add<PlayDanceEmotes>();
  int played[5] = {};
};

TEST_F(EmoteButtonsTest, EachDanceNowOrTenSecondsLaterAndEveryDelayedCallPlaysOnce) {
  dances.PLayWaveNow();
  dances.PLayVictoryNow();
  dances.PLayDance1Now();
  dances.PLayDance2TNow();
  dances.PLayDance3TNow();
  for (int count : played) EXPECT_EQ(count, 1);

  // The second wave call neither replaces nor restarts the first: they fall due at 10 s and 14 s,
  // so the count goes from 1 to 2 to 3.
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

// The emote picker sends an entry's emote through the wheel and closes; an entry whose number does not read sends
// nothing and stays open.
TEST_F(EmoteButtonsTest, ThePickerSendsOnlyANumberedEntryAndClosesAfterIt) {
  EmoteController& wheel = AddRectChild(canvas, "Wheel").Add<EmoteController>();
  wheel.realtimeCurrentEmoteId = StringVariable::CreateInstance<StringVariable>("");
  SceneObject& panel = AddRectChild(canvas, "Picker");
  ScrollEmotesSend& picker = panel.Add<ScrollEmotesSend>();
  picker.emoteController = wheel;
  // "3a" and " 3" contain a digit but must still be refused, so the whole title has to be a
  // number.
  for (const char* title : {"", "x", "3a", " 3"}) {
    picker.SendEmoteMain("happy", title);
    EXPECT_TRUE(panel.ActiveSelf()) << title;
    EXPECT_EQ(wheel.realtimeCurrentEmoteId->Value(), "") << title;
  }
  picker.SendEmoteMain("happy", "3");
  EXPECT_EQ(wheel.realtimeCurrentEmoteId->Value(), "happy");
  EXPECT_FALSE(panel.ActiveSelf());
  picker.OpenClosePanel();
  EXPECT_TRUE(panel.ActiveSelf());
}

}  // namespace
}  // namespace zt
