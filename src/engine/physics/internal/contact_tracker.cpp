/*
 * Collects the pairs of colliders that touch or overlap and turns them into enter, stay and exit
 * calls on components. `NoteContact` and `NoteOverlap` gather pairs in `found_`; `Deliver`
 * compares them with `known_`, the pairs of the delivery before, makes the calls and swaps the two
 * lists. Pair data is stored as the collider with the lower serial sees it and is turned round for
 * the other. Callbacks may disable colliders, so pairs are checked again between calls.
 */
#include "engine/physics/internal/contact_tracker.h"

#include <algorithm>

#include "engine/base/failure.h"
#include "engine/base/geometry.h"
#include "engine/physics/internal/world.h"
#include "engine/scene/component.h"
#include "engine/scene/life_cycle.h"

namespace zt::physics {

bool ContactTracker::Hears(const ColliderProxy& proxy, bool trigger) {
  const uint64_t changes = LifeCycle::HearingChanges();
  // The answer is cached on the proxy and worked out anew when the life cycle's change count or
  // the collider's body differs. Bit 1 stands for triggers, bit 2 for solid contacts.
  if (proxy.hearingKnownAt != changes || proxy.hearingBody != proxy.body) {
    const SceneObject& own = proxy.collider->Object();
    const SceneObject* body = proxy.body ? &proxy.body->body->Object() : nullptr;
    const auto hears = [&](bool triggers) {
      return LifeCycle::HearsContacts(own, triggers) ||
             (body && body != &own && LifeCycle::HearsContacts(*body, triggers));
    };
    proxy.hearing = (hears(true) ? 1 : 0) | (hears(false) ? 2 : 0);
    proxy.hearingKnownAt = changes;
    proxy.hearingBody = proxy.body;
  }
  return proxy.hearing & (trigger ? 1 : 2);
}

bool ContactTracker::IsHeard(const ColliderProxy& a, const ColliderProxy& b, bool trigger) {
  return Hears(a, trigger) || Hears(b, trigger);
}

ContactTracker::Pair ContactTracker::MakePair(const ColliderProxy& a, const ColliderProxy& b) {
  // Ordering by serial gives both argument orders the same key: serials 7 and 3 make 3 in the
  // upper half and 7 in the lower, either way round.
  if (a.serial > b.serial) return MakePair(b, a);
  return {.key = uint64_t{a.serial} << 32 | b.serial,
          .colliders = {a.collider, b.collider},
          .serials = {a.serial, b.serial}};
}

void ContactTracker::NoteContact(const ColliderProxy& a, const ColliderProxy& b, Sample sample) {
  const Pair fresh = MakePair(a, b);
  // A busy step notes thousands of points over a few hundred pairs: look the pair up rather than search for it.
  const auto [at, isNew] = foundAt_.try_emplace(fresh.key, found_.size());
  Pair& pair = isNew ? found_.emplace_back(fresh) : found_[at->second];
  // The sample is given as `a` sees it. If `b` has the lower serial, normal, impulse and velocity
  // change sign before they are stored.
  const float side = a.serial < b.serial ? 1.0f : -1.0f;
  // One firm sample makes the whole pair firm. Impulses add up, while the velocity is that of the
  // last sample.
  pair.isFirm |= sample.isFirm;
  pair.impulse += sample.impulse * side;
  pair.relativeVelocity = sample.relativeVelocity * side;
  // Points beyond the array's size are left out, but their impulse has been counted above.
  if (pair.pointCount < std::ssize(pair.points)) {
    pair.points[pair.pointCount++] = {sample.point.point, sample.point.normal * side};
  }
}

void ContactTracker::NoteOverlap(const ColliderProxy& a, const ColliderProxy& b) {
  const Pair fresh = MakePair(a, b);
  const auto [at, isNew] = foundAt_.try_emplace(fresh.key, found_.size());
  Pair& pair = isNew ? found_.emplace_back(fresh) : found_[at->second];
  // Overlaps count as firm, so `Deliver` does not filter them out.
  pair.isTrigger = pair.isFirm = true;
}

void ContactTracker::Deliver() {
  const auto isIn = [](const std::vector<Pair>& pairs, const Pair& pair) {
    return std::ranges::binary_search(pairs, pair.key, {}, &Pair::key);
  };
  // A contact that is not firm can keep a known pair going but cannot start one, so a pair on the
  // edge of touching does not enter and exit by turns.
  std::erase_if(found_, [&](const Pair& pair) { return !pair.isFirm && !isIn(known_, pair); });
  // `isIn` searches by halves, so `found_` must be sorted before the loops below use it. `known_`
  // is sorted already, having been `found_` last time.
  std::ranges::sort(found_, {}, &Pair::key);

  // Exits are told before the new list's enters and stays.
  for (const Pair& pair : known_) {
    if (!isIn(found_, pair)) Tell(pair, Phase::Exit);
  }
  for (const Pair& pair : found_) Tell(pair, isIn(known_, pair) ? Phase::Stay : Phase::Enter);
  known_.swap(found_);
  found_.clear();
  // The erasing and sorting above made these indices wrong, so they must not outlive the delivery.
  foundAt_.clear();
}

/// A collider that has been disabled since, even if it is enabled again, is owed nothing more.
bool ContactTracker::IsLive(const Pair& pair) {
  for (int side : {0, 1}) {
    const ColliderProxy* proxy = pair.colliders[side] ? World::ProxyOf(*pair.colliders[side]) : nullptr;
    // The serial tells an earlier enabling from the present one, even on the same collider.
    if (!proxy || proxy->serial != pair.serials[side]) return false;
  }
  return true;
}

void ContactTracker::Tell(const Pair& pair, Phase phase) {
  for (int side : {0, 1}) {
    // Checked again for the second side, because a callback on the first may have disabled either
    // collider.
    if (!IsLive(pair)) return;
    const Collider& own = *pair.colliders[side];
    const BodyProxy* body = World::ProxyOf(own)->body;
    SceneObject& object = own.Object();
    SceneObject& bodyObject = body ? body->body->Object() : object;
    Tell(pair, phase, side, object);
    // A collider on a child object reports to its own object and then to the body's; where the two
    // are the same, it is told once.
    if (&bodyObject != &object) Tell(pair, phase, side, bodyObject);
  }
}

void ContactTracker::Tell(const Pair& pair, Phase phase, int side, SceneObject& receiver) {
  static constexpr std::array kTriggerCalls{&Component::OnTriggerEnter, &Component::OnTriggerStay,
                                            &Component::OnTriggerExit};
  static constexpr std::array kCollisionCalls{&Component::OnCollisionEnter, &Component::OnCollisionStay,
                                              &Component::OnCollisionExit};
  if (!IsLive(pair)) return;
  const float sign = side == 0 ? 1.0f : -1.0f;
  // A copy, because the normals are flipped for the second side and the stored pair must stay as
  // the first side sees it.
  std::array<ContactPoint, 4> points = pair.points;
  for (ContactPoint& point : points) point.normal *= sign;
  const bool isOver = phase == Phase::Exit;
  const Collision collision{.collider = *pair.colliders[1 - side],
                            .ownCollider = *pair.colliders[side],
                            .contacts = std::span(points).first(isOver ? 0 : pair.pointCount),
                            .impulse = isOver ? Vec3{} : pair.impulse * sign,
                            .relativeVelocity = pair.relativeVelocity * sign};

  const auto call = static_cast<size_t>(phase);
  // Adds the phase to the enter value, so `Phase` and `ContactCall` must both run enter, stay,
  // exit without gaps.
  const auto heard = static_cast<LifeCycle::ContactCall>(
      (pair.isTrigger ? LifeCycle::kTriggerEnter : LifeCycle::kCollisionEnter) + call);
  // The pair and the count are looked at again on each turn, since a callback may disable a
  // collider or change the receiver's components.
  for (int i = 0; IsLive(pair) && i < receiver.ComponentCount(); ++i) {
    Component& component = receiver.ComponentAt(i);
    if (!LifeCycle::Hears(component, heard)) continue;
    Guarded(&component, "a contact", [&] {
      if (pair.isTrigger) {
        (component.*kTriggerCalls[call])(collision.collider);
      } else {
        (component.*kCollisionCalls[call])(collision);
      }
    });
  }
}

}  // namespace zt::physics
