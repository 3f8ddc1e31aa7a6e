#pragma once

#include <memory>

#include "engine/system.h"

namespace zt {

namespace physics {
class World;
}

/// Owns the physical world and steps it with the frame loop.
class PhysicsSystem : public System {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;

  void BeginFrame() override;
  void FixedStep() override;
  void BeforeUpdate() override;

 private:
  std::unique_ptr<physics::World> world_;
};

}  // namespace zt
