#pragma once

#include "engine/scene/component.h"

namespace zt {

class Rigidbody;

/// Leans the car's body with its motion: nose up and down with pitching, to the side in turns, at most 5 degrees
/// either way. It turns its own object only; the car's colliders stay where they are.
class KVD_Chassis : public Component {
 public:
  Ref<Rigidbody> _mainRigid;
  float _chassisVerticalLean = 4;    ///< Degrees per rad/s of pitching.
  float _chassisHorizontalLean = 4;  ///< Degrees per rad/s of turning.
  float _verticalLean = 0;           ///< Degrees now.
  float _horizontalLean = 0;

 protected:
  void OnStart() override;

 private:
  void OnFixedUpdate() override;
};

}  // namespace zt
