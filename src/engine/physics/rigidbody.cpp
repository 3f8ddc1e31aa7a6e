/*
 * Turns the game's requests into changes of one body's simulated state: impulses alter the
 * velocities at once, while forces and torques pile up in `force_` and `torque_`. The simulated
 * pose is kept apart from the one the object shows, and `NoticeTeleport` compares the object's
 * pose with `shownPose_` to tell the game's writes from those of `Show`. Enabling hands the body
 * to the current physics world.
 */
#include "engine/base/math.h"
#include "engine/physics/rigidbody.h"

#include "engine/physics/internal/world.h"
#include "engine/scene/scene_object.h"

namespace zt {
namespace {

constexpr float kLightestMass = 0.001f;

bool ActsAtOnce(ForceMode mode) { return mode == ForceMode::Impulse || mode == ForceMode::VelocityChange; }
bool IgnoresMass(ForceMode mode) { return mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange; }

}  // namespace

Rigidbody::Rigidbody(float mass, bool kinematic) : mass_(std::max(mass, kLightestMass)), kinematic_(kinematic) {}

// Carries over the settings but not the motion: velocities, forces, poses and the proxy start at
// their defaults.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      useGravity(other.useGravity),
      drag(other.drag),
      angularDrag(other.angularDrag),
      maxAngularVelocity(other.maxAngularVelocity),
      interpolate(other.interpolate),
      continuous(other.continuous),
      mass_(other.mass_),
      kinematic_(other.kinematic_),
      constraints_(other.constraints_),
      centerOfMass_(other.centerOfMass_),
      hasCenterOfMass_(other.hasCenterOfMass_) {}

void Rigidbody::SetMass(float kilograms) { mass_ = std::max(kilograms, kLightestMass); }

void Rigidbody::SetKinematic(bool kinematic) {
  if (std::exchange(kinematic_, kinematic) != kinematic && kinematic) Halt();
}

void Rigidbody::SetConstraints(int constraints) { disturbed_ |= std::exchange(constraints_, constraints) != constraints; }

void Rigidbody::SetCenterOfMass(Vec3 center) {
  centerOfMass_ = center;
  hasCenterOfMass_ = true;
}

Vec3 Rigidbody::WorldCenterOfMass() {
  const Pose pose = SimulatedPose();
  return pose.position + pose.rotation * centerOfMass_;
}

void Rigidbody::SetVelocity(Vec3 velocity) {
  if (!IsFinite(velocity)) return;
  velocity_ = velocity;
  disturbed_ = true;
}

void Rigidbody::SetAngularVelocity(Vec3 velocity) {
  if (!IsFinite(velocity)) return;
  angularVelocity_ = velocity;
  disturbed_ = true;
}

Vec3 Rigidbody::PointVelocity(Vec3 worldPoint) {
  return velocity_ + Cross(angularVelocity_, worldPoint - WorldCenterOfMass());
}

void Rigidbody::Halt() {
  SetVelocity({});
  SetAngularVelocity({});
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  if (kinematic_ || !IsFinite(force)) return;
  // Cancels the division by mass: a VelocityChange of 3 on a mass of 2 becomes 6, and 6 / 2 adds
  // 3.
  if (IgnoresMass(mode)) force *= mass_;
  if (ActsAtOnce(mode)) {
    velocity_ += force / mass_;
  } else {
    force_ += force;
  }
  disturbed_ = true;
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
  if (kinematic_ || !IsFinite(torque)) return;
  const Quat rotation = SimulatedPose().rotation;
  // The inertia is held per axis of the object, so the torque is turned into those axes, scaled
  // there and then turned back.
  const Vec3 local = Inverse(rotation) * torque * (IgnoresMass(mode) ? inertia_ : Vec3(1));
  if (ActsAtOnce(mode)) {
    angularVelocity_ += rotation * (local / inertia_);
  } else {
    torque_ += rotation * local;
  }
  disturbed_ = true;
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
  AddForce(force, mode);
  // The mass is multiplied in here and the mode lowered to Impulse or Force, because AddTorque
  // would scale a mass-free mode by the inertia instead.
  const Vec3 torque = Cross(worldPoint - WorldCenterOfMass(), IgnoresMass(mode) ? force * mass_ : force);
  AddTorque(torque, ActsAtOnce(mode) ? ForceMode::Impulse : ForceMode::Force);
}

Pose Rigidbody::SimulatedPose() {
  NoticeTeleport();
  return pose_;
}

void Rigidbody::MoveTo(const Pose& pose) {
  NoticeTeleport();
  // Further moves while the flag is up keep the pose from before the first one as the start.
  if (!std::exchange(movedByGame_, true)) previousPose_ = pose_;
  pose_ = pose;
  disturbed_ = true;
  Show(pose);
}

void Rigidbody::NoticeTeleport() {
  const Pose now = Object().WorldPose();
  // Position and rotation are compared apart, so writing one keeps the simulated value of the
  // other. The previous pose jumps along, leaving no gap to interpolate across.
  if (now.position != shownPose_.position) {
    pose_.position = previousPose_.position = now.position;
    disturbed_ = true;
  }
  if (now.rotation != shownPose_.rotation) {
    pose_.rotation = previousPose_.rotation = now.rotation;
    disturbed_ = true;
  }
  shownPose_ = now;
}

void Rigidbody::Show(const Pose& pose) {
  if (pose.position == shownPose_.position && pose.rotation == shownPose_.rotation) return;
  Object().SetPose(pose);
  // Read back rather than taken from the argument, since the exact comparisons in NoticeTeleport
  // would take a rounding difference for a teleport.
  shownPose_ = Object().WorldPose();
}

void Rigidbody::CopyTo(SceneObject& target) const { target.Add<Rigidbody>(*this); }

void Rigidbody::OnEnable() { physics::World::Current().Add(*this); }

void Rigidbody::OnDisable() {
  if (proxy_) physics::World::Current().Remove(*this);
}

}  // namespace zt
