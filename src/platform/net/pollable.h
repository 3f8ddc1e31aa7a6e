#pragma once

namespace zt::net {

/// Something that takes in what its sockets received, on the thread that owns it.
class Pollable {
 public:
  virtual void Poll() = 0;
  /// Answers the other end, keeping what arrives for the next `Poll`: for while the main thread is held by a long
  /// step, when nothing may reach the game.
  virtual void KeepAlive() {}
  /// Waits for answers that the other end owes on an open connection.
  virtual bool Awaiting() const { return false; }

 protected:
  ~Pollable() = default;
};

}  // namespace zt::net
