#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/physics/internal/contact_tracker.h"
#include "engine/physics/internal/shapes.h"
#include "engine/physics/internal/wheel_solver.h"
#include "engine/scene/layer_mask.h"

namespace zt::physics {

/// Mirrors the enabled colliders, bodies and joints into Bullet, and steps them.
///
/// A step costs as much as there are bodies, however many colliders stand still: those live in search trees only, and
/// are looked at again only when their object reports a change.
class World {
 public:
  World();
  ~World();

  static World& Current();
  /// Null while the collider is disabled.
  static const ColliderProxy* ProxyOf(const Collider& collider) { return collider.proxy_; }

  // Changes are noted at once and carried out by the next `Sync`.
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Touch(ColliderProxy& proxy, bool reshape);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  void Add(Joint& joint);
  void Remove(Joint& joint);
  void Sync();

  /// Puts interpolated objects back at their simulated poses, which is where fixed updates expect them.
  void ShowSimulatedPoses();
  void Step();
  void ShowInterpolatedPoses();

  void IgnoreLayers(int layerA, int layerB, bool ignore);
  bool IgnoresLayers(int layerA, int layerB) const { return ignoredLayers_.at(layerA) & MaskOf(layerB); }
  static void IgnorePair(Collider& a, Collider& b, bool ignore);
  static bool IgnoresPair(const Collider& a, const Collider& b);
  bool Interact(const ColliderProxy& a, const ColliderProxy& b) const;

  /// Calls `visit` for each collider whose bounds meet the volume or the ray; a visit must not start another search.
  template <class Visit>
  void Search(bool triggers, const btDbvtVolume& volume, Visit visit) {
    Descend(triggers, [&](const btDbvtVolume& node) { return Intersect(node, volume); }, visit);
  }
  template <class Visit>
  void Search(bool triggers, const Ray& ray, const float& reach, Visit visit) {
    const Vec3 inverse = 1.0f / ray.direction;
    Descend(triggers, [&](const btDbvtVolume& node) { return RayMeets(ray.origin, inverse, reach, node); }, visit);
  }

 private:
  class Dynamics;

  template <class Test, class Visit>
  void Descend(bool triggers, Test meets, Visit& visit) {
    const btDbvtNode* root = (triggers ? triggers_ : solids_).m_root;
    stack_.clear();
    if (root) stack_.push_back(root);
    while (!stack_.empty()) {
      const btDbvtNode* node = stack_.back();
      stack_.pop_back();
      if (!meets(node->volume)) continue;
      if (node->isleaf()) {
        visit(*static_cast<ColliderProxy*>(node->data));
      } else {
        stack_.push_back(node->childs[0]);
        stack_.push_back(node->childs[1]);
      }
    }
  }
  static bool RayMeets(Vec3 origin, Vec3 inverseDirection, float reach, const btDbvtVolume& box);

  // Mirroring.
  void Update(ColliderProxy& proxy);
  void Unlink(ColliderProxy& proxy);
  void Link(ColliderProxy& proxy);
  void Place(ColliderProxy& proxy);
  void RelinkTree(SceneObject& root);
  void Rebuild(BodyProxy& proxy);
  void Withdraw(BodyProxy& proxy);
  void Release(JointProxy& proxy);
  void Update(JointProxy& proxy);

  // Stepping.
  void Push(BodyProxy& proxy);
  int CountSubSteps() const;
  void Accelerate(BodyProxy& proxy, float seconds);
  std::optional<RaycastHit> GroundUnder(const ColliderProxy& wheel, const Ray& ray, float reach);
  void Pull(BodyProxy& proxy);
  void FindContacts();
  void FindOverlaps();

  std::unique_ptr<Dynamics> dynamics_;
  btDbvt solids_;
  btDbvt triggers_;
  std::vector<const btDbvtNode*> stack_;

  std::vector<std::unique_ptr<ColliderProxy>> slots_;
  std::vector<int> freeSlots_;
  std::vector<int> queue_;
  std::vector<std::unique_ptr<BodyProxy>> bodies_;
  std::vector<JointProxy> joints_;
  uint32_t nextSerial_ = 1;
  int linkedSinceBalancing_ = 0;

  std::array<LayerMask, 32> ignoredLayers_{};
  WheelSolver wheelSolver_;
  ContactTracker tracker_;
};

/// Bullet's world with its parts. Scenery is entered in the broad phase only, since Bullet walks all the objects of its
/// own list several times a step.
class World::Dynamics {
 public:
  static constexpr int kDynamicGroup = 1;
  static constexpr int kFixedGroup = 2;

  Dynamics();

  struct Simulation : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    /// Kinematic velocities are set once a step instead.
    void saveKinematicState(btScalar) override {}
  };

  /// Bullet's pools of contacts and pair algorithms are filled in advance, 4096 of each (about 4 MB); a city holds far
  /// fewer at a time, and beyond its pool Bullet takes from the heap.
  static btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 1024;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    return info;
  }

  btDefaultCollisionConfiguration configuration{PoolSizes()};
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  Simulation simulation{&dispatcher, &broadphase, &solver, &configuration};
};

}  // namespace zt::physics
