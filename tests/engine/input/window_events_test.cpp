/*
 * Pushes made-up SDL events into the queue and checks what the event pump turns them into. Mouse
 * buttons and keys come out as input state, while closing and minimising come back in the
 * WindowEvents that Poll returns. Each test pushes first and then calls PollAndRun, which polls
 * before it runs a frame.
 */
#include "engine/input/keys.h"
#include "engine/input/window_events.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/base/geometry.h"
#include "engine/input/input.h"
#include "engine/render/window.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// Events as the window system would deliver them to an offscreen window of 1280x720.
class WindowEventsTest : public EngineTest {
 protected:
  void Push(SDL_Event event) {
    // Window, button and key events keep windowID at the same place in the SDL_Event union, so
    // this one write addresses them all.
    event.window.windowID = SDL_GetWindowID(window.Handle());
    SDL_PushEvent(&event);
  }
  void PushButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event event = {};
    event.type = type;
    // The button struct overlaps event.type, so the type is given again here; left out, it would
    // be reset to zero.
    event.button = {.type = type, .button = button, .state = Uint8(type == SDL_MOUSEBUTTONDOWN), .x = x, .y = y};
    Push(event);
  }
  void PushKey(Uint32 type, SDL_Scancode code) {
    SDL_Event event = {};
    event.type = type;
    event.key.type = type;
    event.key.keysym.scancode = code;
    Push(event);
  }
  void PushWindow(SDL_WindowEventID id) {
    SDL_Event event = {};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    Push(event);
  }
  WindowEvents PollAndRun() {
    const WindowEvents events = pump.Poll();
    RunFrames();
    return events;
  }

  Window window{{.width = 1280, .height = 720, .offscreen = true}};
  WindowEventPump pump;
};

TEST_F(WindowEventsTest, TheLeftButtonIsFingerZeroCountedFromTheBottom) {
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 20);
  PollAndRun();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::Touches()[0].fingerId, 0);
  // SDL counts y from the top and Input from the bottom: 720 - 20 = 700.
  EXPECT_EQ(Input::Touches()[0].position, Vec2(100, 700));

  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 20);
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5);
  PollAndRun();
  EXPECT_TRUE(Input::PointerUp());
  EXPECT_TRUE(Input::SecondaryHeld());
}

TEST_F(WindowEventsTest, KeysGoByTheirPlaceOnTheKeyboard) {
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_W);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_0);
  PollAndRun();
  EXPECT_TRUE(Input::KeyHeld(Key::W));
  // The keypad's Enter counts as Return.
  EXPECT_TRUE(Input::KeyHeld(Key::Return));
  EXPECT_TRUE(Input::KeyHeld(Key::Digit0));
  PushKey(SDL_KEYUP, SDL_SCANCODE_W);
  PollAndRun();
  EXPECT_FALSE(Input::KeyHeld(Key::W));
}

TEST_F(WindowEventsTest, ReportsClosingAndMinimising) {
  PushWindow(SDL_WINDOWEVENT_MINIMIZED);
  WindowEvents events = PollAndRun();
  EXPECT_TRUE(events.minimized);
  EXPECT_FALSE(events.closeRequested);
  // The state stays until the window comes back.
  EXPECT_TRUE(PollAndRun().minimized);
  PushWindow(SDL_WINDOWEVENT_RESTORED);
  PushWindow(SDL_WINDOWEVENT_CLOSE);
  events = PollAndRun();
  EXPECT_FALSE(events.minimized);
  EXPECT_TRUE(events.closeRequested);
  // A close request is reported by one poll only, unlike the minimised state.
  EXPECT_FALSE(PollAndRun().closeRequested);
}

}  // namespace
}  // namespace zt
