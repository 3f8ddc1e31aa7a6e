#pragma once

#include <string>
#include <string_view>

namespace zt {

// clang-format off
enum class Key {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Left, Right, Up, Down, Space, Return, Escape, Tab, Backspace, Delete, Home, End, PageUp, PageDown,
  Shift, Control, Alt, Comma, Period, Minus, Equals, Backquote,
  Count
};
// clang-format on

/// "W", "1", "Space".
std::string KeyName(Key key);
/// `Key::None` for an unknown name. Case does not matter.
Key KeyNamed(std::string_view name);

}  // namespace zt
