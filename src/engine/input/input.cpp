/*
 * Input arrives in `state.pending` between frames, and `BeginFrame` turns it into one frame's
 * touches, pointer, keys and text, which the getters read from the same `state`. Finger and key
 * events are applied in the order they came, and an event stays queued with those behind it when
 * its finger or key has already changed in this frame. The right button, the typing flag and a
 * sensed tilt skip the queue and are written straight to `state`. Wheel notches that nobody
 * consumes go on to become a pinch of two made-up fingers.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <bitset>
#include <deque>

#include "engine/application.h"
#include "engine/base/clock.h"
#include "engine/base/math.h"
#include "engine/base/text.h"
#include "engine/input/keys.h"
#include "engine/input/touch_keyboard.h"

namespace zt {
namespace {

constexpr size_t kKeyCount = static_cast<size_t>(Key::Count);
// In the order of the enum from `Key::Left` on, since `KeyName` indexes by distance from it. The
// assertion below catches a missing name but not two that are swapped.
constexpr const char* kNamedKeys[] = {"Left",  "Right",   "Up",   "Down",  "Space",  "Return", "Escape", "Tab",
                                      "Backspace", "Delete", "Home", "End", "PageUp", "PageDown", "Shift", "Control",
                                      "Alt", "Comma", "Period", "Minus", "Equals", "Backquote"};
static_assert(std::size(kNamedKeys) == kKeyCount - static_cast<size_t>(Key::Left));

constexpr float kKeyTilt = 0.6f;           ///< g
constexpr float kKeyTiltPerSecond = 2.5f;  ///< g
// The wheel's fingers take this id and the next. Lookups go by id alone, so a fed finger with
// either id would be taken for one of them.
constexpr int kFirstWheelFinger = 100;
constexpr float kPinchGap = 0.3f;        ///< Share of the screen's height between the fingers at first.
constexpr float kPinchPerNotch = 0.05f;  ///< Likewise.
constexpr float kPinchSmoothing = 0.4f;  ///< Share of the outstanding notches acted out in a frame.

using Keys = std::bitset<kKeyCount>;

struct FingerEvent {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position{};
};

struct KeyEvent {
  Key key = Key::None;
  bool held = false;
};

/// What has been fed since the last frame.
struct Pending {
  std::deque<FingerEvent> fingers;
  std::deque<KeyEvent> keys;
  std::string text;
  Vec2 pointer{};
  float wheel = 0;
};

struct State {
  Pending pending;
  std::vector<Touch> touches;
  Vec2 pointer{};
  Vec2 pointerDelta{};
  bool secondaryHeld = false;
  float wheel = 0;
  // Signed, so turning the wheel back cancels notches that are still waiting.
  float pinchNotches = 0;  ///< Still to be acted out.
  Keys held, down, up, repeated;
  std::string text;
  bool typing = false;
  std::optional<Vec3> sensedTilt;
  float keyTilt = 0;
} state;

size_t Index(Key key) { return static_cast<size_t>(key); }

// The result points into `state.touches`, so adding or erasing a touch can invalidate it.
Touch* FingerWithId(int fingerId) {
  const auto found = std::ranges::find(state.touches, fingerId, &Touch::fingerId);
  return found == state.touches.end() ? nullptr : &*found;
}

// Adds to the delta, so several moves in one frame sum up: 5 right and then 5 left leave a delta
// of 0, though the phase stays `Moved`. A touch that has just begun keeps `Began`.
void MoveFinger(Touch& touch, Vec2 position) {
  touch.delta += position - touch.position;
  touch.position = position;
  if (touch.phase == TouchPhase::Stationary && touch.delta != Vec2(0)) touch.phase = TouchPhase::Moved;
}

/// False when the event must wait for the next frame, because its finger began or ended in this one.
bool Apply(const FingerEvent& event) {
  Touch* touch = FingerWithId(event.fingerId);
  if (!touch) {
    // A move or a lift of a finger that is not down is dropped.
    if (event.phase == TouchPhase::Began) state.touches.push_back({event.fingerId, event.phase, event.position});
    return true;
  }
  // A press and a lift fed between two frames show as `Began` in the first frame and `Ended` in
  // the second, and the touch is gone in the third. Without the wait the press would be
  // overwritten before anyone saw it.
  if (touch->phase == TouchPhase::Began || touch->IsOver()) return false;
  MoveFinger(*touch, event.position);
  if (event.phase == TouchPhase::Ended) touch->phase = event.phase;
  return true;
}

bool Apply(const KeyEvent& event) {
  const size_t key = Index(event.key);
  if (event.held != state.held[key]) {
    // A key changes at most once a frame, so a quick tap gives `down` in one frame and `up` in the
    // next.
    if (state.down[key] || state.up[key]) return false;
    (event.held ? state.down : state.up).set(key);
    state.held[key] = event.held;
  }
  // For a key that is already held, a further held event sets nothing but this bit.
  if (event.held) state.repeated.set(key);
  return true;
}

template <class Queue>
void Drain(Queue& events) {
  while (!events.empty() && Apply(events.front())) events.pop_front();
}

/// Two fingers land beside the pointer, spread or close for as long as the wheel turns, and lift again.
void ActOutPinch() {
  Touch* left = FingerWithId(kFirstWheelFinger);
  Touch* right = FingerWithId(kFirstWheelFinger + 1);
  const bool realFingerIsDown = std::ranges::any_of(state.touches, [](const Touch& touch) { return !touch.fromWheel; });
  const float height = static_cast<float>(Screen::Height());
  // A real finger cancels the pinch, and so does a remainder too small to see. Each frame takes
  // 40% of what is left, which alone would never reach zero.
  if (realFingerIsDown || std::abs(state.pinchNotches) < 0.02f) {
    state.pinchNotches = 0;
    if (left) left->phase = right->phase = TouchPhase::Ended;
  } else if (!left) {
    const Vec2 reach(kPinchGap * height / 2, 0);
    state.touches.push_back({kFirstWheelFinger, TouchPhase::Began, state.pointer - reach, {}, true});
    state.touches.push_back({kFirstWheelFinger + 1, TouchPhase::Began, state.pointer + reach, {}, true});
  } else {
    // One notch is acted out as 0.4, then 0.24, then 0.144 and so on; a fast spin is held to one
    // notch a frame.
    const float notches = Clamp(state.pinchNotches * kPinchSmoothing, -1, 1);
    const Vec2 step(notches * kPinchPerNotch * height / 2, 0);
    // The gap shrinks by two steps a frame, and the test asks for four. On a screen 1000 high at
    // full speed inwards a step is 25, so the gap goes 300, 250, 200, 150, 100, and then the
    // fingers lift. The notches stay outstanding for the next landing.
    if (right->position.x - left->position.x + 4 * step.x <= 0) {
      left->phase = right->phase = TouchPhase::Ended;  // They would cross: lift, and land again.
      return;
    }
    state.pinchNotches -= notches;
    MoveFinger(*left, left->position - step);
    MoveFinger(*right, right->position + step);
  }
}

void UpdateTouches() {
  // Ended touches have been visible for a whole frame by now. They must go before the drain, or a
  // new press with the same id would be held back.
  std::erase_if(state.touches, [](const Touch& touch) { return touch.IsOver(); });
  for (Touch& touch : state.touches) {
    touch.phase = TouchPhase::Stationary;
    touch.delta = {};
  }
  Drain(state.pending.fingers);

  const Touch* first = FingerWithId(0);
  // Finger 0's own position wins, because `pending.pointer` may already be ahead of events that
  // still wait in the queue.
  const Vec2 pointer = first ? first->position : state.pending.pointer;
  state.pointerDelta = first ? first->delta : pointer - state.pointer;
  state.pointer = pointer;

  // The wheel turns into a pinch a frame late, so that a list under the pointer can claim it first.
  state.pinchNotches += std::exchange(state.wheel, std::exchange(state.pending.wheel, 0));
  ActOutPinch();
}

void UpdateKeys() {
  // Must come before the drain: last frame's bits would make `Apply` hold events back.
  state.down = state.up = state.repeated = {};
  Drain(state.pending.keys);
  state.text = std::exchange(state.pending.text, {});

  const int right = Input::KeyHeld(Key::Right) || Input::KeyHeld(Key::D);
  const int left = Input::KeyHeld(Key::Left) || Input::KeyHeld(Key::A);
  // Opposite keys cancel out, and typing lets the lean ease back to level. From level to full lean
  // takes 0.6 / 2.5 = 0.24 s.
  const float target = state.typing ? 0 : static_cast<float>(right - left) * kKeyTilt;
  state.keyTilt = MoveTowards(state.keyTilt, target, kKeyTiltPerSecond * Clock::RealDeltaTime());
}

void FeedFinger(int fingerId, TouchPhase phase, Vec2 position) {
  state.pending.fingers.push_back({fingerId, phase, position});
  state.pending.pointer = position;
}

}  // namespace

std::string KeyName(Key key) {
  const auto after = [&](Key first) { return static_cast<int>(key) - static_cast<int>(first); };
  // The tests below go from the end of the enum to its start, so they depend on its order:
  // letters, digits, function keys, named keys.
  if (key == Key::None || key >= Key::Count) return {};
  if (key >= Key::Left) return kNamedKeys[after(Key::Left)];
  if (key >= Key::F1) return fmt::format("F{}", after(Key::F1) + 1);
  return std::string(1, static_cast<char>(key >= Key::Digit0 ? '0' + after(Key::Digit0) : 'A' + after(Key::A)));
}

Key KeyNamed(std::string_view name) {
  for (size_t index = 1; index < kKeyCount; ++index) {
    if (ToLower(KeyName(static_cast<Key>(index))) == ToLower(name)) return static_cast<Key>(index);
  }
  return Key::None;
}

const std::vector<Touch>& Input::Touches() { return state.touches; }
Vec2 Input::PointerPosition() { return state.pointer; }
Vec2 Input::PointerDelta() { return state.pointerDelta; }
bool Input::PointerDown() { return FingerWithId(0) && FingerWithId(0)->phase == TouchPhase::Began; }
bool Input::PointerHeld() { return FingerWithId(0) && !FingerWithId(0)->IsOver(); }
bool Input::PointerUp() { return FingerWithId(0) && FingerWithId(0)->IsOver(); }
bool Input::SecondaryHeld() { return state.secondaryHeld; }
float Input::Wheel() { return state.wheel; }
// Call it in the frame in which the wheel was read; the next `BeginFrame` passes on what is left.
void Input::ConsumeWheel() { state.wheel = 0; }

bool Input::KeyDown(Key key) { return state.down[Index(key)]; }
bool Input::KeyHeld(Key key) { return state.held[Index(key)]; }
bool Input::KeyUp(Key key) { return state.up[Index(key)]; }
bool Input::KeyRepeated(Key key) { return state.repeated[Index(key)]; }
bool Input::AnyKeyDown() { return state.down.any(); }
const std::string& Input::TypedText() { return state.text; }
bool Input::IsTyping() { return state.typing; }
void Input::SetTyping(bool typing) { state.typing = typing; }

// The lean stays within 0.6, so the root is real and the vector has length 1: a full lean gives
// (0.6, -0.8, 0). Once a sensor has reported, the keys no longer count until `Reset`.
Vec3 Input::Tilt() { return state.sensedTilt.value_or(Vec3(state.keyTilt, -std::sqrt(1 - state.keyTilt * state.keyTilt), 0)); }

void Input::FeedPointerMove(Vec2 position) { state.pending.pointer = position; }
void Input::FeedFingerDown(int fingerId, Vec2 position) { FeedFinger(fingerId, TouchPhase::Began, position); }
void Input::FeedFingerMove(int fingerId, Vec2 position) { FeedFinger(fingerId, TouchPhase::Moved, position); }
void Input::FeedFingerUp(int fingerId, Vec2 position) { FeedFinger(fingerId, TouchPhase::Ended, position); }
void Input::FeedSecondary(bool held) { state.secondaryHeld = held; }
void Input::FeedWheel(float notches) { state.pending.wheel += notches; }
void Input::FeedText(std::string_view text) { state.pending.text += text; }
void Input::FeedTilt(Vec3 gravity) { state.sensedTilt = gravity; }

void Input::FeedKey(Key key, bool held) {
  // Keys without a mapping arrive as `None`; queued, they would set a bit and count in
  // `AnyKeyDown`.
  if (key != Key::None) state.pending.keys.push_back({key, held});
}

// The keys must be updated before the touch keyboard, which looks for Return and Escape among this
// frame's presses.
void Input::BeginFrame() {
  UpdateTouches();
  UpdateKeys();
  TouchKeyboard::BeginFrame();
}

// Held keys vanish without a `KeyUp`; a release fed later matches the cleared state and changes
// nothing.
void Input::Reset() { state = {}; }

}  // namespace zt
