#pragma once

namespace zt {

/// A step that holds the main thread for long, such as building a scene, stands inside a `LongStep` and calls `Tick`
/// often. While one stands, a `Tick` that comes `kServiceSeconds` of real time or more after the last service runs
/// the services, so that what must not fall silent meanwhile, such as a network connection, keeps answering.
/// A service must leave the scenes alone: the step is in the middle of changing them.
class LongStep {
 public:
  static constexpr double kServiceSeconds = 0.05;

  LongStep();
  ~LongStep();
  LongStep(const LongStep&) = delete;
  LongStep& operator=(const LongStep&) = delete;

  /// Cheap outside a long step.
  static void Tick() {
    if (open_ > 0) Serve();
  }
  /// Adds a service once; adding it again changes nothing.
  static void AddService(void (*service)());

 private:
  static void Serve();
  static inline int open_ = 0;
};

}  // namespace zt
