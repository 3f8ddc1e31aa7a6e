#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/event.h"

namespace zt {

/// Links, sharing, the clipboard and vibration.
class Device {
 public:
  /// Opens an http, https or mailto address with the desktop's opener, started directly and never through a shell.
  /// Anything else, and addresses with spaces or control characters, are refused (false).
  static bool OpenLink(std::string_view url);
  static bool IsOpenableLink(std::string_view url);
  /// Replaces how links are opened, such as in tests; empty restores the desktop's opener.
  static void SetLinkOpener(std::function<bool(const std::string& url)> opener);

  /// Shares a text: this machine has no share sheet, so it goes to the clipboard and `shared` tells the game.
  static void Share(std::string_view text);
  static inline Event<const std::string&> shared;

  static void SetClipboard(std::string_view text);
  static std::string Clipboard();

  /// Rumbles the first haptic device for a while, if there is one. Off while `SetVibrationEnabled(false)`.
  static void Vibrate(int milliseconds = 400);
  static void SetVibrationEnabled(bool enabled);
  static int VibrationCount();

  /// This installation's own id, made at first use and kept in the protected store, so that two instances with
  /// separate data folders are two devices.
  static std::string UniqueIdentifier();

  /// The machine's memory in megabytes; tests can force the answer.
  static int SystemMemoryMegabytes();
  static void ForceSystemMemory(std::optional<int> megabytes);

  /// Whether the player can touch the screen, so that a hint speaks of a finger rather than of the mouse; tests can
  /// force the answer.
  static bool HasTouchScreen();
  static void ForceTouchScreen(std::optional<bool> touch);

  enum class Reachability { NotReachable, ViaCarrierData, ViaLocalAreaNetwork };
  /// Whether this machine has a network: an interface that is up, not the loopback, with an address. Checked at most
  /// once a second; tests can force the answer.
  static Reachability InternetReachability();
  static void ForceReachability(std::optional<Reachability> forced);
};

}  // namespace zt
