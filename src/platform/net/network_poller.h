#pragma once

#include "engine/system.h"
#include "platform/net/pollable.h"

namespace zt::net {

/// Polls every registered socket at the start of each frame, so that messages, acknowledgements and connection
/// events reach the game on the main thread, in the frame after they arrived.
class NetworkPoller : public System {
 public:
  /// Also adds the poller to the running engine, if there is one.
  static void Register(Pollable* pollable);
  static void Unregister(Pollable* pollable);
  /// Adds the poller to the running engine, if there is one and it has none yet.
  static void EnsureRunning();
  /// Polls all of them now.
  static void PollAll();
  /// Keeps all of them alive now.
  static void KeepAllAlive();
  /// Polls all of them until none awaits an answer or `seconds` of real time have passed; false when some still do.
  static bool Settle(double seconds);

  /// Seconds that a quit waits for the answers owed to it, such as to the last upload of the profile.
  static constexpr double kQuitSettleSeconds = 3;

  void BeginFrame() override { PollAll(); }
  void Quitting() override;
};

}  // namespace zt::net
