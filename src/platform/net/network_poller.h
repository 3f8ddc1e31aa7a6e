#pragma once

#include "engine/system.h"

namespace zt::net {

/// Something that takes in what its sockets received, on the thread that owns it.
class Pollable {
 public:
  virtual void Poll() = 0;
  /// Answers the other end, keeping what arrives for the next `Poll`: for while the main thread is held by a long
  /// step, when nothing may reach the game.
  virtual void KeepAlive() {}

 protected:
  ~Pollable() = default;
};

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

  void BeginFrame() override { PollAll(); }
};

}  // namespace zt::net
