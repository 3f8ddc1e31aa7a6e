#pragma once

#include "engine/scene/component.h"

namespace zt {

/// The crash sensor that a drift mission puts on the local car: any contact or trigger area it meets while armed
/// ends the drift in progress, and it disarms until the mission re-arms it.
class CarDriftMission : public Component {
 public:
  bool isPause = false;  ///< Disarmed.

  void OnTriggerEnter(Collider& other) override;
  void OnCollisionEnter(const Collision& collision) override;

 private:
  void Crash();
};

}  // namespace zt
