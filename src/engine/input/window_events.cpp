/*
 * Empties SDL's event queue once per `Poll` and passes what it finds to `Input` and `Screen`. Keys
 * are translated by scancode and mouse positions by the window's scale before they are fed, and
 * `Input` shows them from its next `BeginFrame` on. The device's keyboard is brought in line with
 * the open `TouchKeyboard` before the events are read. Close requests and the minimized flag go
 * back to the caller.
 */
#include "engine/input/window_events.h"

#include <SDL.h>

#include <utility>

#include "engine/application.h"
#include "engine/base/geometry.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/input/touch_keyboard.h"

namespace zt {
namespace {

// clang-format off
constexpr std::pair<SDL_Scancode, Key> kKeys[] = {
  {SDL_SCANCODE_LEFT, Key::Left}, {SDL_SCANCODE_RIGHT, Key::Right}, {SDL_SCANCODE_UP, Key::Up},
  {SDL_SCANCODE_DOWN, Key::Down}, {SDL_SCANCODE_SPACE, Key::Space}, {SDL_SCANCODE_RETURN, Key::Return},
  {SDL_SCANCODE_KP_ENTER, Key::Return}, {SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_TAB, Key::Tab},
  {SDL_SCANCODE_BACKSPACE, Key::Backspace}, {SDL_SCANCODE_DELETE, Key::Delete}, {SDL_SCANCODE_HOME, Key::Home},
  {SDL_SCANCODE_END, Key::End}, {SDL_SCANCODE_PAGEUP, Key::PageUp}, {SDL_SCANCODE_PAGEDOWN, Key::PageDown},
  {SDL_SCANCODE_LSHIFT, Key::Shift}, {SDL_SCANCODE_RSHIFT, Key::Shift}, {SDL_SCANCODE_LCTRL, Key::Control},
  {SDL_SCANCODE_RCTRL, Key::Control}, {SDL_SCANCODE_LALT, Key::Alt}, {SDL_SCANCODE_RALT, Key::Alt},
  {SDL_SCANCODE_COMMA, Key::Comma}, {SDL_SCANCODE_PERIOD, Key::Period}, {SDL_SCANCODE_MINUS, Key::Minus},
  {SDL_SCANCODE_EQUALS, Key::Equals}, {SDL_SCANCODE_GRAVE, Key::Backquote},
};
// clang-format on

/// By the key's place on the keyboard, so that driving keys stay put on other layouts.
Key KeyOf(SDL_Scancode code) {
  // The ranges here work because SDL numbers these scancodes in the same order as `Key` lists its
  // values; inserting a key into one of those runs would shift the ones after it.
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return Key(int(Key::A) + (code - SDL_SCANCODE_A));
  // SDL puts 0 after 9, while `Key` puts it before 1, so 0 needs a line of its own.
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return Key(int(Key::Digit1) + (code - SDL_SCANCODE_1));
  if (code == SDL_SCANCODE_0) return Key::Digit0;
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) return Key(int(Key::F1) + (code - SDL_SCANCODE_F1));
  for (const auto& [scancode, key] : kKeys) {
    if (scancode == code) return key;
  }
  return Key::None;
}

/// From window points, top left, to drawing pixels, bottom left.
Vec2 PixelsAt(SDL_Window* window, int x, int y) {
  int pointsWide = 1, pointsHigh = 1, pixelsWide = 1, pixelsHigh = 1;
  SDL_GetWindowSize(window, &pointsWide, &pointsHigh);
  SDL_GL_GetDrawableSize(window, &pixelsWide, &pixelsHigh);
  // Points and pixels differ on dense displays. With 800 by 600 points on 1600 by 1200 pixels the
  // scale is 2, and the point (100, 50) becomes (200, 1100). The lower bound of 1 avoids a
  // division by zero.
  const Vec2 scale(float(pixelsWide) / std::max(pointsWide, 1), float(pixelsHigh) / std::max(pointsHigh, 1));
  return Vec2(x * scale.x, (pointsHigh - y) * scale.y);
}

void ReadWindowEvent(const SDL_WindowEvent& event, WindowEvents& state) {
  switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
      int width = 0, height = 0;
      // Asks for the drawable size because the event itself carries points, not pixels.
      SDL_GL_GetDrawableSize(SDL_GetWindowFromID(event.windowID), &width, &height);
      Screen::SetSize(width, height);
      break;
    }
    case SDL_WINDOWEVENT_MINIMIZED:
      state.minimized = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      state.minimized = false;
      break;
    case SDL_WINDOWEVENT_CLOSE:
      state.closeRequested = true;
      break;
  }
}

/// Shows and hides the device's own keyboard with the open `TouchKeyboard`. Where there is none, text input stays on
/// as the window system started it, for the physical keyboard.
void FollowTouchKeyboard() {
  if (!SDL_HasScreenKeyboardSupport()) return;
  const bool wanted = TouchKeyboard::Wanted();
  // Calls SDL just when the wish and the present state differ, not on every poll.
  if (wanted == static_cast<bool>(SDL_IsTextInputActive())) return;
  wanted ? SDL_StartTextInput() : SDL_StopTextInput();
}

}  // namespace

WindowEvents WindowEventPump::Poll() {
  // A close request is reported by one poll, whereas `minimized` lasts until the window is
  // restored or maximized.
  state_.closeRequested = false;
  // Without SDL's video part there is no window to ask, so the last known state goes back as it
  // is.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return state_;
  FollowTouchKeyboard();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // SDL's window, motion and button events keep the window id in the same place, so one lookup
    // serves the mouse cases below. They skip the event when it yields no window, since the
    // position could not be converted.
    SDL_Window* const window = SDL_GetWindowFromID(event.window.windowID);
    switch (event.type) {
      case SDL_QUIT:
        state_.closeRequested = true;
        break;
      case SDL_WINDOWEVENT:
        ReadWindowEvent(event.window, state_);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (event.key.repeat == 0) Input::FeedKey(KeyOf(event.key.keysym.scancode), event.type == SDL_KEYDOWN);
        break;
      case SDL_TEXTINPUT:
        Input::FeedText(event.text.text);
        break;
      case SDL_MOUSEMOTION:
        if (!window) break;
        Input::FeedPointerMove(PixelsAt(window, event.motion.x, event.motion.y));
        // A drag feeds both the pointer and finger 0. If the press was never fed, `Input` drops
        // the finger's move and the pointer still follows.
        if (event.motion.state & SDL_BUTTON_LMASK) {
          Input::FeedFingerMove(0, PixelsAt(window, event.motion.x, event.motion.y));
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (!window) break;
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        const Vec2 position = PixelsAt(window, event.button.x, event.button.y);
        if (event.button.button == SDL_BUTTON_LEFT) {
          down ? Input::FeedFingerDown(0, position) : Input::FeedFingerUp(0, position);
        } else if (event.button.button == SDL_BUTTON_RIGHT) {
          Input::FeedSecondary(down);
        }
        break;
      }
      case SDL_MOUSEWHEEL:
        // The precise value can be a fraction of a notch; `Input` adds the fractions up until the
        // next frame.
        Input::FeedWheel(event.wheel.preciseY);
        break;
    }
  }
  return state_;
}

}  // namespace zt
