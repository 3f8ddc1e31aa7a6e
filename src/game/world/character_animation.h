#pragma once

#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace zt {

class SceneObject;
class SkinnedMeshRenderer;

/// Holds a hand's fingers curled and its wrist in the model's own pose, after the animation has moved the arm.
class HandAnimation : public Component {
 public:
  std::vector<Ref<SceneObject>> targetFingers;
  float transformAmount = 0;  ///< The fingers' local Euler z, degrees.
  Ref<SceneObject> wrist, leftWrist, rightWrist;
  bool womanChar = false;
  bool rotateNow = false;
  bool resting = false;

  /// The wrists' local Euler angles that the two kinds of model were made with.
  static constexpr Vec3 kWomanRightWrist{-87.855f, -114.59f, 45.049f};
  static constexpr Vec3 kWomanLeftWrist{87.855f, 114.59f, 45.049f};
  static constexpr Vec3 kManWrist{28, 11, -50};

 private:
  void OnLateUpdate() override;
};

/// Puts its object where a hand is, after the animation: a bag carried, a phone held.
class RestingPositions : public Component {
 public:
  Ref<SceneObject> targetHand;

 private:
  void OnLateUpdate() override;
};

/// Lets one skinned mesh follow another's skeleton: clothes over a body.
class SkinnedMeshTransfer : public Component {
 public:
  Ref<SkinnedMeshRenderer> sourceMeshRenderer, targetMeshRenderer;
  std::vector<Ref<SceneObject>> bones;
  bool getBones = false;  ///< One-shot: read the source's bones into `bones` in the next frame.
  bool setBones = false;  ///< One-shot: give `bones` to the target in the next frame.

  void Transfer();

 private:
  void OnUpdate() override;
};

}  // namespace zt
