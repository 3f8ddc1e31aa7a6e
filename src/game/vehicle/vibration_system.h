#pragma once

namespace zt {

/// Shakes the phone: on crashes of the player's car, failed traffic rules and won levels. It obeys the player's
/// vibration option, and is still in a realtime room.
class VibrationSystem {
 public:
  static bool HasVibration() { return true; }
  static void Vibrate(long milliseconds);
  static void Cancel();
  /// True while the game is in a room of the realtime relay.
  static bool InRealtimeRoom();
};

}  // namespace zt
