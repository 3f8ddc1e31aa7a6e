/*
 * Checks the join notice: FadeToZero writes the name into the label and shows it, a second call
 * during the fade is dropped rather than queued, and once the fade has ended a new name is
 * accepted.
 */
#include "game/online/freeroam/joined_text.h"

#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class JoinedTextTest : public EngineTest {};

TEST_F(JoinedTextTest, ShowsTheFirstNameOfTwoQuickJoinsLiterallyAndFadesOut) {
  SceneObject& object = SceneObject::Create("JoinedText");
  Text& label = object.Add<Text>();
  // Starts transparent, so the opacity checked later must come from the notice.
  label.color.a = 0;
  JoinedText& notice = object.Add<JoinedText>();
  RunFrames(1);

  notice.FadeToZero("<color=red>Ann</color>");
  RunFrames(1);
  notice.FadeToZero("Bob");
  EXPECT_EQ(label.text, "<color=red>Ann</color> has joined the game") << "a join during a fade is not shown";
  EXPECT_FALSE(label.richText) << "a player's name is no markup";
  EXPECT_GT(label.color.a, 0.5f);

  RunSeconds(1.2f);
  EXPECT_LE(label.color.a, 0);
  EXPECT_FALSE(notice.isBusy);
  notice.FadeToZero("Bob");
  EXPECT_EQ(label.text, "Bob has joined the game");
}

}  // namespace
}  // namespace zt
