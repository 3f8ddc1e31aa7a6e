/*
 * Runs one fixed physics step and carries state between the game's bodies and Bullet's. A step
 * pushes poses and velocities into Bullet, runs several sub-steps, then pulls the results back and
 * delivers what the tracker has gathered. Gravity, forces, drag and wheels are worked into the
 * velocities here, ahead of Bullet's solver in each sub-step. Contacts are read after each
 * sub-step, overlaps once at the end. Between steps, interpolated bodies are shown on the way from
 * their previous pose to the current one.
 */
#include "engine/base/clock.h"
#include "engine/base/geometry.h"
#include "engine/base/math.h"
#include "engine/physics/internal/world.h"

namespace zt::physics {
namespace {

constexpr int kFewestSubSteps = 2;
constexpr int kMostSubSteps = 6;
/// How far a continuous body may move in one sub-step; metres.
constexpr float kLongestStride = 0.35f;
/// A kinematic body that moves farther in one step has been teleported, and pushes nothing aside.
constexpr float kLongestKinematicMove = 4;
/// Contact points nearer than this count as touching; metres.
constexpr float kTouchingDistance = 0.004f;

/// 1 for each of three neighbouring `freeze` flags that is clear.
Vec3 FreeAxes(int constraints, int firstFlag) {
  // The shift binds tighter than `&`, so the three tests look at adjacent bits; with only the
  // first flag set the result is (0, 1, 1).
  return {!(constraints & firstFlag), !(constraints & firstFlag << 1), !(constraints & firstFlag << 2)};
}

// The velocity tells the solver how fast the surface moves, so that bodies on it are carried or
// pushed. It is derived from the old transform and must be worked out before the target replaces
// it. At 4 m or more both velocities stay zero.
void MoveKinematic(btRigidBody& rigid, const btTransform& target) {
  btVector3 linear(0, 0, 0);
  btVector3 angular(0, 0, 0);
  if (rigid.getWorldTransform().getOrigin().distance(target.getOrigin()) < kLongestKinematicMove) {
    btTransformUtil::calculateVelocity(rigid.getWorldTransform(), target, Clock::kFixedDeltaTime, linear, angular);
  }
  rigid.setLinearVelocity(linear);
  rigid.setAngularVelocity(angular);
  rigid.setWorldTransform(target);
  rigid.forceActivationState(DISABLE_DEACTIVATION);
}

// Bullet places a body by its centre of mass, the game by its object's origin. With an offset of
// (0, 1, 0), no rotation and the centre at height 3, the origin is at height 2.
Pose OriginOf(const BodyProxy& proxy) {
  const btTransform& center = proxy.rigid->getWorldTransform();
  const Quat rotation = Normalized(FromBullet(center.getRotation()));
  return {FromBullet(center.getOrigin()) - rotation * proxy.centerOfMass, rotation};
}

bool IsSimulated(const BodyProxy& proxy) { return !proxy.kinematic && proxy.rigid->isActive(); }

Vec3 VelocityBeforeStep(const ColliderProxy& proxy) { return proxy.body ? proxy.body->velocityBeforeStep : Vec3{}; }

}  // namespace

void World::ShowSimulatedPoses() {
  for (const auto& proxy : bodies_) {
    Rigidbody& body = *proxy->body;
    if (!body.interpolate) continue;
    body.NoticeTeleport();
    body.Show(body.pose_);
  }
}

void World::ShowInterpolatedPoses() {
  const float t = Clock::StepFraction();
  for (const auto& proxy : bodies_) {
    Rigidbody& body = *proxy->body;
    if (!body.interpolate) continue;
    body.NoticeTeleport();
    const Pose& from = body.previousPose_;
    const Pose& to = body.pose_;
    if (from.position == to.position && from.rotation == to.rotation) continue;
    // The picture trails the simulation by up to one step: from x = 2 to x = 4 with t = 0.25, the
    // body is shown at 2.5.
    body.Show({Lerp(from.position, to.position, t), Lerp(from.rotation, to.rotation, t)});
  }
}

void World::Step() {
  Sync();
  for (const auto& proxy : bodies_) Push(*proxy);
  for (JointProxy& joint : joints_) Update(joint);

  const int subSteps = CountSubSteps();
  const float seconds = Clock::kFixedDeltaTime / subSteps;
  for (int i = 0; i < subSteps; ++i) {
    for (const auto& proxy : bodies_) {
      if (IsSimulated(*proxy)) Accelerate(*proxy, seconds);
    }
    // With 0 as its limit of sub-steps, Bullet advances by exactly `seconds` and keeps no time
    // over for a later call.
    dynamics_->simulation.stepSimulation(seconds, 0);
    // Read within the loop, because a touch may begin and end between two sub-steps.
    FindContacts();
  }

  for (const auto& proxy : bodies_) Pull(*proxy);
  // Carries out the changes noted while bodies were pulled, so that overlaps are tested where the
  // step has ended.
  Sync();
  FindOverlaps();
  tracker_.Deliver();
}

void World::Push(BodyProxy& proxy) {
  Rigidbody& body = *proxy.body;
  body.NoticeTeleport();
  if (proxy.stale || proxy.kinematic != body.kinematic_ || proxy.mass != body.mass_ ||
      Distance(proxy.centerOfMass, body.centerOfMass_) > 0.001f) {
    Rebuild(proxy);
  }
  // The last pose becomes the start of the next interpolation. After a move by the game,
  // `previousPose_` is left as it stands for this one step.
  if (!std::exchange(body.movedByGame_, false)) body.previousPose_ = body.pose_;

  btRigidBody& rigid = *proxy.rigid;
  if (std::exchange(body.disturbed_, false)) {
    const Pose& pose = body.pose_;
    const btTransform center = ToBullet(Pose{pose.position + pose.rotation * proxy.centerOfMass, pose.rotation});
    if (proxy.kinematic) {
      MoveKinematic(rigid, center);
    } else {
      // Bullet's own pose is kept where possible: the way through the origin and back would round it.
      const Pose own = OriginOf(proxy);
      // Comparing exactly works because `Pull` stored the result of this same `OriginOf` in
      // `pose_`; an undisturbed pose matches to the last bit.
      if (own.position != pose.position || own.rotation != pose.rotation) rigid.setCenterOfMassTransform(center);
      rigid.setLinearVelocity(ToBullet(body.velocity_));
      rigid.setAngularVelocity(ToBullet(body.angularVelocity_));
      rigid.setLinearFactor(ToBullet(FreeAxes(body.constraints_, freeze::kPositionX)));
      rigid.setAngularFactor(ToBullet(FreeAxes(body.constraints_, freeze::kRotationX)));
      rigid.activate();
    }
  } else if (proxy.kinematic) {
    // A kinematic body that was not moved must lose the velocity of its last move, or it would go
    // on pushing what it touches. The state is forced because Bullet ignores an ordinary change
    // away from `DISABLE_DEACTIVATION`.
    rigid.setLinearVelocity({0, 0, 0});
    rigid.setAngularVelocity({0, 0, 0});
    rigid.forceActivationState(ISLAND_SLEEPING);
  }
  // `Accelerate` passes over sleeping bodies, so a vehicle left asleep would get no wheel forces.
  if (!proxy.wheels.empty() || proxy.jointCount > 0) rigid.activate();
  // Kept for contact events: by the time contacts are read, the solver has already taken away the
  // speed of the impact.
  proxy.velocityBeforeStep = FromBullet(rigid.getLinearVelocity());
}

// Only continuous bodies and those with wheels ask for more sub-steps. One that covers 1.2 m in a
// step needs 1.2 / 0.35 = 3.4, hence 4. The upper limit wins over the stride: beyond 2.1 m a step,
// strides grow longer than 0.35 m.
int World::CountSubSteps() const {
  float fastest = 0;
  for (const auto& proxy : bodies_) {
    const bool counts = proxy->body->continuous || !proxy->wheels.empty();
    if (counts && !proxy->kinematic) fastest = std::max(fastest, Length(proxy->body->velocity_));
  }
  return Clamp(CeilToInt(fastest * Clock::kFixedDeltaTime / kLongestStride), kFewestSubSteps, kMostSubSteps);
}

void World::Accelerate(BodyProxy& proxy, float seconds) {
  const Rigidbody& body = *proxy.body;
  btRigidBody& rigid = *proxy.rigid;
  const Vec3 freeLinear = FromBullet(rigid.getLinearFactor());
  const Vec3 freeAngular = FromBullet(rigid.getAngularFactor());

  BodyMotion motion;
  motion.origin = OriginOf(proxy);
  motion.centerOfMass = proxy.centerOfMass;
  motion.mass = proxy.mass;
  // A frozen axis gets an inverse mass of 0, so no impulse moves the body along it: 1000 kg with x
  // frozen gives (0, 0.001, 0.001).
  motion.inverseMass = freeLinear / proxy.mass;
  for (int axis = 0; axis < 3; ++axis) {
    // Clears both the row and the column of a frozen axis, which keeps the tensor symmetric and
    // stops torque about one axis from leaking into a frozen one.
    motion.inverseInertia[axis] = FromBullet(rigid.getInvInertiaTensorWorld()[axis]) * freeAngular * freeAngular[axis];
  }
  const Vec3 acceleration = body.force_ / proxy.mass + (body.useGravity ? kGravity : Vec3{});
  motion.linear = (FromBullet(rigid.getLinearVelocity()) + acceleration * seconds) * freeLinear;
  // Dividing slows the body without ever turning it round, however large the drag: with drag 5 and
  // 0.02 s, 11 m/s becomes 11 / 1.1 = 10.
  motion.linear /= 1 + body.drag * seconds;
  motion.angular =
      FromBullet(rigid.getAngularVelocity()) * freeAngular + motion.inverseInertia * body.torque_ * seconds;
  motion.angular /= 1 + body.angularDrag * seconds;

  // The wheels come after gravity, forces and drag, so they answer the velocity the body would
  // otherwise have, and before the limit on spin, which thus covers them too.
  if (!proxy.wheels.empty()) {
    wheelSolver_.Solve(motion, proxy.wheels, seconds, [this](const ColliderProxy& wheel, const Ray& ray, float reach) {
      return GroundUnder(wheel, ray, reach);
    });
  }
  rigid.setLinearVelocity(ToBullet(motion.linear));
  rigid.setAngularVelocity(ToBullet(ClampLength(motion.angular, body.maxAngularVelocity)));
}

std::optional<RaycastHit> World::GroundUnder(const ColliderProxy& wheel, const Ray& ray, float reach) {
  std::optional<RaycastHit> nearest;
  // `Search` holds `reach` by reference, so each hit shortens the rest of the search, and the last
  // hit kept is the nearest.
  Search(false, ray, reach, [&](const ColliderProxy& ground) {
    if (!Interact(wheel, ground)) return;
    if (auto hit = CastRay(ground, ray, reach)) {
      nearest = hit;
      reach = hit->distance;
    }
  });
  return nearest;
}

void World::Pull(BodyProxy& proxy) {
  Rigidbody& body = *proxy.body;
  // Forces last for one step, all its sub-steps included, and are dropped for kinematic bodies as
  // well.
  body.force_ = body.torque_ = {};
  if (proxy.kinematic) return;
  body.velocity_ = FromBullet(proxy.rigid->getLinearVelocity());
  body.angularVelocity_ = FromBullet(proxy.rigid->getAngularVelocity());
  if (!IsSimulated(proxy)) return;
  body.pose_ = OriginOf(proxy);
  body.Show(body.pose_);
}

void World::FindContacts() {
  btCollisionDispatcher& dispatcher = dynamics_->dispatcher;
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
    // A manifold of compound bodies holds the points of several pairs of colliders, mostly one after the other: each
    // pair is judged once.
    const ColliderProxy* lastA = nullptr;
    const ColliderProxy* lastB = nullptr;
    bool heard = false;
    for (int j = 0; j < manifold.getNumContacts(); ++j) {
      const btManifoldPoint& point = manifold.getContactPoint(j);
      // The point's indices are slots in `slots_`, which leads from a contact straight to its two
      // colliders.
      const ColliderProxy& a = *slots_[point.m_index0];
      const ColliderProxy& b = *slots_[point.m_index1];
      if (&a != lastA || &b != lastB) {
        if (!Interact(a, b)) {
          manifold.clearManifold();
          break;
        }
        lastA = &a;
        lastB = &b;
        heard = ContactTracker::IsHeard(a, b, false);
      }
      if (!heard) continue;
      const Vec3 normal = FromBullet(point.m_normalWorldOnB);
      // Bullet's normal points from b towards a, so the impulse is the push on a. Points of
      // overlapping shapes have a negative distance and count as firm; one 0.01 m apart is firm
      // only if it carried an impulse.
      tracker_.NoteContact(a, b,
                           {.point = {FromBullet(point.getPositionWorldOnB()), normal},
                            .impulse = normal * point.getAppliedImpulse(),
                            .relativeVelocity = VelocityBeforeStep(b) - VelocityBeforeStep(a),
                            .isFirm = point.getDistance() < kTouchingDistance || point.getAppliedImpulse() > 0});
    }
  }
}

void World::FindOverlaps() {
  for (const auto& body : bodies_) {
    for (const ColliderProxy* moving : body->colliders) {
      if (!moving->shape) continue;
      // With serials 3 and 7 on two bodies, the pair is taken while 3 is the moving one and
      // skipped from 7. Scenery has no body and is never the moving side, so it is not skipped.
      const auto test = [&](const ColliderProxy& other) {
        // A pair of two bodies is found from both sides, and taken from one.
        if (other.body && other.serial < moving->serial) return;
        if (!Intersect(moving->bounds, other.bounds) || !Interact(*moving, other)) return;
        if (!ContactTracker::IsHeard(*moving, other, true)) return;
        if (ShapesOverlap(*moving->shape, moving->transform, *other.shape, other.transform)) {
          tracker_.NoteOverlap(*moving, other);
        }
      };
      Search(true, moving->bounds, test);
      // Solids against solids are left to `FindContacts`; here at least one of the two is a
      // trigger.
      if (moving->trigger) Search(false, moving->bounds, test);
    }
  }
}

}  // namespace zt::physics
