#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "tests/support/engine_test.h"

namespace zt {

/// An engine test whose frames also wait for real sockets: `Pump` runs frames until the condition holds or the real
/// time is up.
class NetworkTest : public EngineTest {
 protected:
  bool Pump(const std::function<bool()>& condition, double seconds = 5) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > end) return false;
      RunFrames();
      for (const auto& extra : pumped) extra();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  /// Runs frames for a while of real time.
  void PumpFor(double seconds) {
    Pump([] { return false; }, seconds);
  }

  /// Called once a frame by `Pump`, such as a server's poll.
  std::vector<std::function<void()>> pumped;
};

}  // namespace zt
