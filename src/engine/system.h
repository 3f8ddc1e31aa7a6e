#pragma once

#include "engine/base/ref.h"

namespace zt {

/// A part of the engine or a service that takes part in every frame. The phases are listed in the order they run.
class System : public Tracked {
 public:
  /// After the clock, the input and scene loads: poll sockets here.
  virtual void BeginFrame() {}
  /// After the components' fixed updates; zero or more times a frame.
  virtual void FixedStep() {}
  /// After the last physics step: interpolate poses and deliver pointer events here.
  virtual void BeforeUpdate() {}
  /// After updates, delayed calls and routines.
  virtual void AfterUpdate() {}
  /// After late updates and before drawing: lay out widgets here.
  virtual void AfterLateUpdate() {}
  /// After drawing, and after doomed objects have gone.
  virtual void EndFrame() {}
  /// Once, when the game quits: after the components' quit callbacks and before anything is destroyed. Finish here,
  /// briefly, what the quit callbacks started and what must not be lost.
  virtual void Quitting() {}
};

}  // namespace zt
