#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace zt {

class KVD_WheelCollider;
class Routine;
class SceneObject;

/// A brake caliper: it turns with its wheel's steering but never rolls with the wheel. For its first 3 s of real
/// time it stands as built; then it hangs from a pivot under the wheel's physics object, which takes the steer angle.
class KVD_Caliper : public Component {
 public:
  Ref<KVD_WheelCollider> wheelCollider;  ///< The wheel whose steering the caliper follows.
  bool isUpdate = false;                 ///< The pivot stands and follows the steering.
  Quat _defLocalRotation{};              ///< The pivot's rotation with the wheel straight.
  std::string _specialCar;               ///< The car object's name.
  Vec3 _localPos{};                      ///< The caliper's place after the start adjustment.
  Ref<SceneObject> _newPivot;

 protected:
  void OnWake() override;

 private:
  void OnUpdate() override;
  Routine Waiter();
};

}  // namespace zt
