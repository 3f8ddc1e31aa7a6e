#pragma once

namespace zt {

/// What the window said since the last poll, besides the input.
struct WindowEvents {
  bool closeRequested = false;  ///< The player closed the window.
  bool minimized = false;       ///< As it stands now.
};

/// Moves the window's pending events into `Input` and `Screen`: the left mouse button becomes finger 0, and positions
/// turn into pixels from the bottom left. Without a window it reports nothing.
class WindowEventPump {
 public:
  WindowEvents Poll();

 private:
  WindowEvents state_;
};

}  // namespace zt
