#pragma once

#include <string>

#include "engine/scene/component.h"

namespace zt {

class Routine;
class SceneObject;

/// Chooses how the player's car casts its shadow: the flat ground sprite ("groundRay") normally, the projector
/// ("BlobShadowProjector"), which follows every surface under the car, while `isEnter` is set.
class ShadowController : public Component {
 public:
  bool isEnter = false;
  std::string name;

  /// Shows the projector exactly when `isEnter` is set and the sprite exactly when it is not.
  void Shadow();
  Ref<SceneObject> Car() const { return m_Go_; }

 protected:
  void OnStart() override;

 private:
  Routine FindCar();
  /// Takes the player's present car, when it is another than the one known; false without a car.
  bool Adopt();

  Ref<SceneObject> m_Go_;
  Ref<SceneObject> m_ShadowProjector_;
  Ref<SceneObject> m_ShadowSprite_;
};

}  // namespace zt
