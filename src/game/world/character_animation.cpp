/*
 * Corrects characters after their animation: fingers and wrists are posed and carried objects
 * placed in late update, so the animated pose does not overwrite them. Bone lists are passed
 * between meshes separately, on request.
 */
#include "game/world/character_animation.h"

#include "engine/base/math.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/scene_object.h"

namespace zt {

namespace {

/// Leaves a pose that already holds alone, so that a still hand does not move its subtree every frame.
void Hold(SceneObject& part, Vec3 euler) {
  const Quat wanted = Euler(euler);
  // The absolute value is needed because a quaternion and its negative are the same rotation. The
  // threshold ignores differences below roughly 0.16 degrees.
  if (std::abs(glm::dot(part.LocalRotation(), wanted)) < 0.999999f) part.SetLocalRotation(wanted);
}

}  // namespace

void HandAnimation::OnLateUpdate() {
  if (!rotateNow || resting) return;
  for (const Ref<SceneObject>& finger : targetFingers) {
    if (!finger) continue;
    Vec3 angles = finger->LocalEulerAngles();
    Hold(*finger, {angles.x, angles.y, transformAmount});
  }
  if (!wrist) return;
  if (!womanChar) {
    Hold(*wrist, kManWrist);
  } else if (wrist == rightWrist) {
    // Only the wrist's identity picks the side; a wrist matching neither reference keeps its
    // animated pose.
    Hold(*wrist, kWomanRightWrist);
  } else if (wrist == leftWrist) {
    Hold(*wrist, kWomanLeftWrist);
  }
}

void RestingPositions::OnLateUpdate() {
  if (!targetHand) return;
  Object().SetPosition(targetHand->Position());
  Object().SetRotation(targetHand->Rotation());
}

void SkinnedMeshTransfer::Transfer() {
  if (!sourceMeshRenderer || !targetMeshRenderer) return;
  bones = sourceMeshRenderer->bones;
  targetMeshRenderer->bones = bones;
}

void SkinnedMeshTransfer::OnUpdate() {
  // Reading comes before giving, so both flags set together complete a transfer in one frame.
  if (getBones) {
    getBones = false;
    if (sourceMeshRenderer) bones = sourceMeshRenderer->bones;
  }
  if (setBones) {
    setBones = false;
    if (targetMeshRenderer) targetMeshRenderer->bones = bones;
  }
}

}  // namespace zt
