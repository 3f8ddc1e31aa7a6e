#pragma once

#include "engine/scene/component.h"
#include "engine/scene/routine_handle.h"

namespace zt {

class Routine;

/// Blinks between two images at random intervals for as long as its object is active.
class ImageSwapAnimation : public Component {
 public:
  Ref<SceneObject> bfOff;
  Ref<SceneObject> bfOn;
  float maxTime = 1;  ///< Seconds of real time that an image is held at most, before `speed` divides it.
  int speed = 1;
  RoutineHandle rout;

 protected:
  void OnEnable() override;
  void OnDisable() override { rout.Stop(); }

 private:
  /// A random hold, from 0 to `maxTime` over `speed`.
  float Hold() const;
  static Routine Swap(Ref<ImageSwapAnimation> self);
};

}  // namespace zt
