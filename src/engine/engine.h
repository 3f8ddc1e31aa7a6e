#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace zt {

class System;

/// The frame loop. One engine exists at a time; it needs neither a window nor a sound device.
class Engine {
 public:
  /// Starts with an empty scene and the engine's own systems.
  Engine();
  Engine(const Engine&) = delete;
  /// Destroys all objects, and then the systems, last first.
  ~Engine();

  static Engine& Current();

  /// Systems run in the order they were added.
  template <class T, class... Args>
  T& AddSystem(Args&&... args) {
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *system;
    systems_.push_back(std::move(system));
    return added;
  }

  /// The system of this type, added on first use.
  template <class T>
  T& GetSystem() {
    for (const auto& system : systems_) {
      if (T* found = dynamic_cast<T*>(system.get())) return *found;
    }
    return AddSystem<T>();
  }

  /// Runs one frame that lasted `realSeconds`. `draw` is called at the point where the frame is complete.
  void Frame(double realSeconds, const std::function<void()>& draw = {});
  /// Tells every component; the application pauses when its window is minimised.
  void SetPaused(bool paused);
  /// Runs the quit and destroy callbacks, and then commits the preferences. False when that commit failed.
  bool Quit();

 private:
  void Run(void (System::*phase)());

  std::vector<std::unique_ptr<System>> systems_;
  bool paused_ = false;
};

}  // namespace zt
