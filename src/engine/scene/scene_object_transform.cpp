/*
 * Keeps an object's local position, rotation and scale, and derives its world matrix and world
 * rotation from them on demand. Local setters store a changed value and mark the object and its
 * descendants stale; a later read recomputes the cached values in Refresh(). World setters convert
 * into the parent's space and end in the local setters.
 */
#include "engine/scene/scene_object.h"

#include "engine/base/math.h"

namespace zt {

void SceneObject::SetLocalPosition(Vec3 position) {
  if (position == localPosition_) return;
  localPosition_ = position;
  // Comes after the store, because watchers told here may read the new position.
  MarkMoved();
}

void SceneObject::SetLocalRotation(Quat rotation) {
  if (rotation == localRotation_) return;
  localRotation_ = Normalized(rotation);
  MarkMoved();
}

void SceneObject::SetLocalScale(Vec3 scale) {
  if (scale == localScale_) return;
  localScale_ = scale;
  MarkMoved();
}

/// Everything below a stale object is stale too, so the walk ends at the first one.
void SceneObject::MarkMoved() {
  // Watchers hear of one move until a read clears `stale_`; further moves before that are silent.
  if (std::exchange(stale_, true)) return;
  for (const auto& child : children_) child->MarkMoved();
  TellWatchers(&Component::OnMoved);
}

void SceneObject::Refresh() const {
  const glm::mat3 axes = glm::mat3_cast(localRotation_);
  localToWorld_ = Mat4(Vec4(axes[0] * localScale_.x, 0), Vec4(axes[1] * localScale_.y, 0),
                       Vec4(axes[2] * localScale_.z, 0), Vec4(localPosition_, 1));
  worldRotation_ = localRotation_;
  if (parent_) {
    localToWorld_ = parent_->LocalToWorld() * localToWorld_;
    // Reads the parent's field without a stale check, so it relies on the LocalToWorld() call
    // above having come first.
    worldRotation_ = parent_->worldRotation_ * localRotation_;
  }
  stale_ = false;
}

Quat SceneObject::Rotation() const {
  if (stale_) Refresh();
  return worldRotation_;
}

// A plain product per axis, which ignores rotations in between: 2 on the parent's x and 3 here
// give 6.
Vec3 SceneObject::Scale() const { return parent_ ? parent_->Scale() * localScale_ : localScale_; }

void SceneObject::SetPosition(Vec3 position) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void SceneObject::SetRotation(Quat rotation) {
  rotation = Normalized(rotation);
  SetLocalRotation(parent_ ? Inverse(parent_->Rotation()) * rotation : rotation);
}

void SceneObject::SetPose(Vec3 position, Quat rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

void SceneObject::LookAt(Vec3 point, Vec3 up) {
  // A point at the object's own position gives no direction to look in, so the rotation stays.
  if (!Approximately(point, Position())) SetRotation(LookRotation(point - Position(), up));
}

void SceneObject::RotateAround(Vec3 point, Vec3 axis, float degrees) {
  const Quat turn = AngleAxis(degrees, axis);
  // The turn goes on the left because the axis is in the world. Half a turn about the y axis
  // through (1, 0, 0) takes (3, 0, 0) to (-1, 0, 0).
  SetPose(point + turn * (Position() - point), turn * Rotation());
}

Vec3 SceneObject::TransformPoint(Vec3 local) const { return LocalToWorld() * Vec4(local, 1); }

/// An axis scaled to nothing gives 0.
Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
  // Works down from the root, undoing the move, the turn and then the scale of each level. With a
  // root at x = 10 scaled by 2, world x = 14 becomes 4, then 2.
  const Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vec3 local = Inverse(localRotation_) * (inParent - localPosition_);
  for (int axis = 0; axis < 3; ++axis) local[axis] = localScale_[axis] != 0 ? local[axis] / localScale_[axis] : 0;
  return local;
}

Vec3 SceneObject::LocalEulerAngles() const { return zt::EulerAngles(localRotation_); }

void SceneObject::SetLocalEulerAngles(Vec3 angles) { SetLocalRotation(Euler(angles)); }

Vec3 SceneObject::EulerAngles() const { return zt::EulerAngles(Rotation()); }

void SceneObject::SetEulerAngles(Vec3 angles) { SetRotation(Euler(angles)); }

// Multiplying on the right turns the object about its own axes.
void SceneObject::Rotate(Vec3 angles) { SetLocalRotation(localRotation_ * Euler(angles)); }

Vec3 SceneObject::InverseTransformDirection(Vec3 world) const { return Inverse(Rotation()) * world; }

}  // namespace zt
