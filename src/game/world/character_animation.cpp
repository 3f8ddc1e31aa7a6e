#include "game/world/character_animation.h"

#include "engine/render/skinned_mesh_renderer.h"

namespace zt {

void HandAnimation::OnLateUpdate() {
  if (!rotateNow || resting) return;
  for (const Ref<SceneObject>& finger : targetFingers) {
    if (!finger) continue;
    Vec3 angles = finger->LocalEulerAngles();
    finger->SetLocalEulerAngles({angles.x, angles.y, transformAmount});
  }
  if (!wrist) return;
  if (!womanChar) {
    wrist->SetLocalEulerAngles(kManWrist);
  } else if (wrist == rightWrist) {
    wrist->SetLocalEulerAngles(kWomanRightWrist);
  } else if (wrist == leftWrist) {
    wrist->SetLocalEulerAngles(kWomanLeftWrist);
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
