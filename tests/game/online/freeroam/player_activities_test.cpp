/*
 * Shows a join and a leave notice three seconds apart on one label, and checks the wording and
 * when the label hides.
 */
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/online/freeroam/player_connected_texts.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class PlayerActivitiesTest : public EngineTest {};

TEST_F(PlayerActivitiesTest, ANoticeShowsTheNameAsWrittenAndTheFirstCountdownHidesALaterOne) {
  SceneObject& label = SceneObject::Create("Notice");
  Text& text = label.Add<Text>();
  label.SetActive(false);
  PlayerActivities& notices = SceneObject::Create("Notices").Add<PlayerActivities>();
  notices.TextField = text;
  RunFrames(1);

  notices.ChangePlayerActivityText("<b>Ann</b>", true);
  EXPECT_TRUE(label.ActiveSelf());
  EXPECT_EQ(text.text, "<b>Ann</b> has joined the game");
  // With rich text off, the tags in a player's name appear as plain characters instead of styling
  // the notice.
  EXPECT_FALSE(text.richText);
  RunSeconds(3);
  notices.ChangePlayerActivityText("Bob", false);
  EXPECT_EQ(text.text, "Bob has left the game");
  // This is 5.1 s after Ann's notice but only 2.1 s after Bob's.
  RunSeconds(2.1f);
  EXPECT_FALSE(label.ActiveSelf()) << "Ann's countdown ends 2 s after Bob's notice";
}

}  // namespace
}  // namespace zt
