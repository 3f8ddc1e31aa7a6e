#pragma once

#include "engine/scene/component.h"
#include "engine/scene/routine_handle.h"

namespace zt {

class Image;
class Routine;

/// A waiting panel that hides itself five seconds of game time after it was last shown.
class WaitingHandler : public Component {
 public:
  static constexpr float kShownSeconds = 5;

  RoutineHandle rout;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static Routine CloseLater(Ref<WaitingHandler> self);
};

/// A radial fill that runs from empty to full in about a second and starts over while it is shown.
class WaitingAnim : public Component {
 public:
  Ref<Image> img;
  float timeAnim = 0;
  bool isActive = false;

 protected:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
};

}  // namespace zt
