#pragma once

#include <array>
#include <vector>

#include "engine/scene/component.h"

namespace zt {

struct PhysicsMaterial;
class SceneObject;

/// The off-road cars' grip on the city's roads: when the player drives one of them, the road surfaces take the
/// material whose row in the ground table suits their tyres. Applied once, when the city is created.
class OffRoadCarController : public Component {
 public:
  std::vector<Ref<SceneObject>> roadArray;  ///< The road surfaces' collider objects.
  Asset<PhysicsMaterial> roadMat;
  static constexpr std::array<const char*, 6> cArray = {"ranger", "raptor", "mercedesx", "ram", "cybertruck", "f150"};

  static bool IsOffRoadCar(std::string_view carId);

 protected:
  void OnWake() override;
};

}  // namespace zt
