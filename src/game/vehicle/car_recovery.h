#pragma once

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace zt {

/// The fall-back reset of a car that has dropped through the world: after 3 s below `epsY` it is put back at the
/// height and the rotation that it started with, where it is along the road.
class CarRecovery : public Component {
 public:
  bool isStartTimer = false;
  float holdTimer = 0;  ///< s spent below `epsY`; cleared by each recovery.
  float epsY = -1;
  float tempY = 0;
  Quat tempRotation{};

 protected:
  void OnStart() override;

 private:
  void OnUpdate() override;
};

}  // namespace zt
