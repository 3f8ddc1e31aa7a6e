/*
 * Colliders hold the settings of a shape and tell the physics world when these change. Enabling
 * one adds it to the world and disabling removes it; `proxy_` is the link in between. Changes are
 * reported in two strengths: a move, for the centre and the layer, or a reshape, for size, trigger
 * state, mesh and parent. While there is no proxy, setters just store the new value.
 */
#include "engine/physics/collider.h"

#include "engine/physics/internal/world.h"
#include "engine/scene/scene_object.h"

namespace zt {

using physics::World;

// The copy gets neither the proxy nor the ignored colliders, as a proxy stands for one collider in
// the world.
Collider::Collider(const Collider& other)
    : Component(other), material(other.material), center_(other.center_), trigger_(other.trigger_) {}

void Collider::SetTrigger(bool trigger) {
  if (std::exchange(trigger_, trigger) != trigger) Reshape();
}

void Collider::SetCenter(Vec3 center) {
  center_ = center;
  OnMoved();
}

Ref<Rigidbody> Collider::AttachedBody() const {
  // A stale proxy may still name the former body, so the search through the parents answers
  // instead.
  if (proxy_ && !proxy_->stale) return proxy_->body ? proxy_->body->body : nullptr;
  return Object().GetInParents<Rigidbody>();
}

Bounds Collider::WorldBounds() const {
  // Brings the world up to date first, so that a move made just before the call shows in the
  // bounds.
  if (proxy_) World::Current().Sync();
  if (!proxy_ || !proxy_->shape) return Bounds::Around(Object().Position(), {});
  return {physics::FromBullet(proxy_->bounds.Mins()), physics::FromBullet(proxy_->bounds.Maxs())};
}

Vec3 Collider::ClosestPointOnBounds(Vec3 point) const {
  const Bounds bounds = WorldBounds();
  // A point inside the bounds comes back unchanged.
  return glm::clamp(point, bounds.min, bounds.max);
}

bool Collider::HasTag(std::string_view tag) const { return Object().HasTag(tag); }

void Collider::Reshape() {
  if (proxy_) World::Current().Touch(*proxy_, true);
}

void Collider::OnWake() { WatchObject(); }
void Collider::OnEnable() { World::Current().Add(*this); }

void Collider::OnDisable() {
  if (proxy_) World::Current().Remove(*this);
}

void Collider::OnMoved() {
  if (proxy_) World::Current().Touch(*proxy_, false);
}

void Collider::OnReparented() { Reshape(); }
void Collider::OnLayerChanged() { OnMoved(); }

// No proxy exists during construction, so `SetCenter` does no more than store the centre.
BoxCollider::BoxCollider(Vec3 size, Vec3 center) : size_(size) { SetCenter(center); }

void BoxCollider::SetSize(Vec3 size) {
  if (std::exchange(size_, size) != size) Reshape();
}

void BoxCollider::CopyTo(SceneObject& target) const { target.Add<BoxCollider>(*this); }

SphereCollider::SphereCollider(float radius, Vec3 center) : radius_(radius) { SetCenter(center); }

void SphereCollider::SetRadius(float radius) {
  if (std::exchange(radius_, radius) != radius) Reshape();
}

void SphereCollider::CopyTo(SceneObject& target) const { target.Add<SphereCollider>(*this); }

CapsuleCollider::CapsuleCollider(float radius, float height, Axis axis, Vec3 center)
    : radius_(radius), height_(height), axis_(axis) {
  SetCenter(center);
}

void CapsuleCollider::SetDimensions(float radius, float height) {
  radius_ = radius;
  height_ = height;
  // Done even when both values are the same as before, unlike in the setters that compare first.
  Reshape();
}

void CapsuleCollider::CopyTo(SceneObject& target) const { target.Add<CapsuleCollider>(*this); }

MeshCollider::MeshCollider(Asset<CollisionMesh> mesh, bool convex) : mesh_(std::move(mesh)), convex_(convex) {}

void MeshCollider::SetSharedMesh(Asset<CollisionMesh> mesh) {
  mesh_ = std::move(mesh);
  Reshape();
}

void MeshCollider::SetConvex(bool convex) {
  if (std::exchange(convex_, convex) != convex) Reshape();
}

void MeshCollider::CopyTo(SceneObject& target) const { target.Add<MeshCollider>(*this); }

SceneObject& Collision::OtherObject() const {
  const Ref<Rigidbody> body = collider.AttachedBody();
  return body ? body->Object() : collider.Object();
}

}  // namespace zt
