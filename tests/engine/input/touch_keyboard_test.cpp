/*
 * Feeds key presses to an open touch keyboard and checks the status each keyboard ends with and
 * whether one is still wanted on screen. The keyboards are held through shared handles, of which
 * the latest opened is the current one.
 */
#include "engine/input/touch_keyboard.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class TouchKeyboardTest : public EngineTest {
 protected:
  // Down and up are run in separate frames, so that the press is not lost between them.
  void Press(Key key) {
    Input::FeedKey(key, true);
    RunFrames();
    Input::FeedKey(key, false);
    RunFrames();
  }
};

TEST_F(TouchKeyboardTest, TheDoneAndCancelKeysEndTheOpenKeyboardOnly) {
  const struct {
    Key key;
    TouchKeyboard::Status ends;
  } cases[] = {{Key::Return, TouchKeyboard::Status::Done}, {Key::Escape, TouchKeyboard::Status::Canceled}};
  for (const auto& c : cases) {
    const auto keyboard = TouchKeyboard::Open();
    Press(Key::A);
    EXPECT_TRUE(keyboard->active()) << "typing leaves it open";
    EXPECT_TRUE(TouchKeyboard::Wanted());
    Press(c.key);
    EXPECT_EQ(keyboard->status(), c.ends) << KeyName(c.key);
    EXPECT_FALSE(TouchKeyboard::Wanted());
    // Escape would cancel an open keyboard, so this shows that Done is not overwritten afterwards.
    Press(Key::Escape);
    EXPECT_EQ(keyboard->status(), c.ends) << "a closed keyboard stays as it ended";
  }
}

TEST_F(TouchKeyboardTest, OneKeyboardAtATime) {
  const auto first = TouchKeyboard::Open();
  const auto second = TouchKeyboard::Open();
  EXPECT_EQ(first->status(), TouchKeyboard::Status::Canceled);
  EXPECT_EQ(TouchKeyboard::Current(), second);
  Press(Key::Return);
  EXPECT_EQ(first->status(), TouchKeyboard::Status::Canceled) << "the done key is the open keyboard's";
  EXPECT_EQ(second->status(), TouchKeyboard::Status::Done);

  auto dropped = TouchKeyboard::Open();
  // This was the only handle the test held.
  dropped.reset();
  EXPECT_FALSE(TouchKeyboard::Wanted()) << "a keyboard that nobody holds is not shown";
}

}  // namespace
}  // namespace zt
