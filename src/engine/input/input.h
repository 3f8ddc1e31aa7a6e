#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/input/keys.h"

namespace zt {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// A finger on the screen. Positions are pixels from the bottom left.
struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position{};
  Vec2 delta{};  ///< Since the last frame.
  /// One of the two fingers that act out the mouse wheel. Widgets ignore these and read `Input::Wheel`.
  bool fromWheel = false;

  bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

/// The input of the present frame. The left mouse button is finger 0, and the wheel is a pinch around the pointer.
/// A touch always begins and ends in different frames.
class Input {
 public:
  static const std::vector<Touch>& Touches();
  static int TouchCount() { return static_cast<int>(Touches().size()); }

  /// The mouse, or the latest finger.
  static Vec2 PointerPosition();
  static Vec2 PointerDelta();
  static bool PointerDown();  ///< Pressed in this frame.
  static bool PointerHeld();
  static bool PointerUp();
  static bool SecondaryHeld();  ///< The right mouse button.
  /// Notches in this frame; positive is away from the user.
  static float Wheel();
  /// Keeps this frame's wheel from turning into a pinch, because a list has scrolled with it.
  static void ConsumeWheel();

  static bool KeyDown(Key key);  ///< Pressed in this frame.
  static bool KeyHeld(Key key);
  static bool KeyUp(Key key);
  /// Like `KeyDown`, and true again each time a held key repeats.
  static bool KeyRepeated(Key key);
  static bool AnyKeyDown();
  static const std::string& TypedText();
  /// Set by a text field while it has the focus; shortcuts and driving keys should then hold still.
  static bool IsTyping();
  static void SetTyping(bool typing);

  /// Gravity in the device's axes, in g; x is positive when it leans right. Without a sensor the arrow keys and A and D
  /// lean it.
  static Vec3 Tilt();

  // For the window and the script player: these take effect at the start of the next frame.
  static void FeedPointerMove(Vec2 position);
  static void FeedFingerDown(int fingerId, Vec2 position);
  static void FeedFingerMove(int fingerId, Vec2 position);
  static void FeedFingerUp(int fingerId, Vec2 position);
  static void FeedSecondary(bool held);
  static void FeedWheel(float notches);
  static void FeedKey(Key key, bool held);
  static void FeedText(std::string_view text);
  static void FeedTilt(Vec3 gravity);

  // For the frame loop.
  static void BeginFrame();
  static void Reset();
};

}  // namespace zt
