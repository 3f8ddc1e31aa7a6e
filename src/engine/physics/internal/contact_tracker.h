#pragma once

#include <array>
#include <unordered_map>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/physics/collision.h"

namespace zt::physics {

/// Turns the pairs that touch in each step into enter, stay and exit callbacks.
class ContactTracker {
 public:
  /// One contact point, as the first collider sees it.
  struct Sample {
    ContactPoint point{};
    Vec3 impulse{};
    Vec3 relativeVelocity{};
    bool isFirm = false;  ///< A contact begins only with a firm point, but lasts as long as any is near.
  };

  /// Whether any component on either collider's object or body's object needs the pair's trigger calls, or its
  /// collision calls: a pair that nobody hears need not be tested or noted.
  static bool IsHeard(const ColliderProxy& a, const ColliderProxy& b, bool trigger);

  void NoteContact(const ColliderProxy& a, const ColliderProxy& b, Sample sample);
  void NoteOverlap(const ColliderProxy& a, const ColliderProxy& b);
  /// Compares this step's pairs with the last step's, and calls the components.
  void Deliver();

 private:
  enum class Phase { Enter, Stay, Exit };

  struct Pair {
    uint64_t key = 0;  ///< Both serials, the lower first.
    std::array<Ref<Collider>, 2> colliders{};
    std::array<uint32_t, 2> serials{};
    bool isTrigger = false;
    bool isFirm = false;
    std::array<ContactPoint, 4> points{};
    int pointCount = 0;
    Vec3 impulse{};
    Vec3 relativeVelocity{};
  };

  static bool Hears(const ColliderProxy& proxy, bool trigger);
  static Pair MakePair(const ColliderProxy& a, const ColliderProxy& b);
  static bool IsLive(const Pair& pair);
  static void Tell(const Pair& pair, Phase phase);
  static void Tell(const Pair& pair, Phase phase, int side, SceneObject& receiver);

  std::vector<Pair> found_;
  std::unordered_map<uint64_t, size_t> foundAt_;  ///< Where each pair of this step stands in `found_`.
  std::vector<Pair> known_;
};

}  // namespace zt::physics
