/*
 * Builds the Bullet shape for a collider and answers overlap and ray queries against such shapes.
 * `MakeShape` chooses a form by the collider's type, its scale and whether it belongs to a body,
 * and bakes the scale into the shape, so the transforms in the queries carry none. `ShapesOverlap`
 * comes down to one test between two convex shapes, taking a mesh triangle by triangle. `CastRay`
 * solves boxes by hand and leaves other shapes to Bullet.
 */
#include "engine/physics/internal/shapes.h"
#include "engine/base/math.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace zt::physics {
namespace {

// The most margin a box gets, and the least radius of a capsule.
constexpr float kMargin = 0.02f;
constexpr float kSmallestExtent = 0.002f;

std::unique_ptr<btCollisionShape> MakeBox(const BoxCollider& box, Vec3 scale) {
  // The absolute value admits a mirrored scale, and the floor gives a flat box some thickness:
  // size 4 at scale -0.5 has a half extent of 1, size 0 one of 0.002.
  const Vec3 half = glm::max(glm::abs(box.Size() * scale) * 0.5f, Vec3(kSmallestExtent));
  auto shape = std::make_unique<btBoxShape>(ToBullet(half));
  // Bullet has already cut a thin box's margin to a tenth of its smallest half extent, so this may
  // lower it but must not raise it.
  shape->setMargin(std::min(kMargin, shape->getMargin()));
  return shape;
}

std::unique_ptr<btCollisionShape> MakeCapsule(const CapsuleCollider& capsule, Vec3 scale) {
  const int axis = static_cast<int>(capsule.LongAxis());
  const Vec3 size = glm::abs(scale);
  const float radius = std::max(capsule.Radius() * std::max(size[(axis + 1) % 3], size[(axis + 2) % 3]), kMargin);
  // The height includes both caps: radius 0.5 and height 2 leave a shaft of 1, while height 1
  // leaves a ball.
  const float shaft = std::max(capsule.Height() * size[axis] - 2 * radius, 0.0f);
  if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, shaft);
  if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, shaft);
  return std::make_unique<btCapsuleShape>(radius, shaft);
}

std::unique_ptr<btCollisionShape> MakeHull(const CollisionMesh& mesh, Vec3 scale) {
  auto hull = std::make_unique<btConvexHullShape>();
  for (Vec3 vertex : mesh.vertices) hull->addPoint(ToBullet(vertex * scale), false);
  hull->optimizeConvexHull();
  // The points were added without updating the bounds. The call below works them out once, margin
  // included, so the margin has to be set first.
  hull->setMargin(kSmallestExtent);
  hull->recalcLocalAabb();
  return hull;
}

// Built at first use in the mesh's own units, so that colliders of different scales share it.
// Bullet refers to the mesh's vectors without copying them: they must neither move nor change
// while the tree lives.
btBvhTriangleMeshShape& TreeOf(const CollisionMesh& mesh) {
  if (!mesh.tree) {
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(mesh.indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh.indices.data());
    part.m_triangleIndexStride = 3 * sizeof(uint32_t);
    part.m_numVertices = static_cast<int>(mesh.vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh.vertices.data());
    part.m_vertexStride = sizeof(Vec3);
    mesh.tree = std::make_shared<MeshTree>();
    mesh.tree->triangles = std::make_unique<btTriangleIndexVertexArray>();
    mesh.tree->triangles->addIndexedMesh(part);
    mesh.tree->shape = std::make_unique<btBvhTriangleMeshShape>(mesh.tree->triangles.get(), true);
  }
  return *mesh.tree->shape;
}

bool ConvexOverlap(const btConvexShape& a, const btTransform& whereA, const btConvexShape& b,
                   const btTransform& whereB) {
  // The solver measures between the cores, and fails when they intersect.
  btGjkEpaSolver2::sResults result;
  const btVector3 guess = whereB.getOrigin() - whereA.getOrigin();
  if (!btGjkEpaSolver2::Distance(&a, whereA, &b, whereB, guess, result)) return true;
  // Cores 0.03 apart with margins of 0.02 each overlap, as 0.03 <= 0.04. For a sphere the core is
  // its centre and the margin its radius.
  return result.distance <= a.getMargin() + b.getMargin();
}

bool ConvexTouchesMesh(const btConvexShape& convex, const btTransform& inMesh, const btConcaveShape& mesh) {
  struct Search : btTriangleCallback {
    const btConvexShape& convex;
    const btTransform& where;
    bool found = false;

    Search(const btConvexShape& shape, const btTransform& transform) : convex(shape), where(transform) {}
    void processTriangle(btVector3* corners, int, int) override {
      // Bullet still hands over the remaining triangles after a hit, so they are skipped here.
      if (found) return;
      btTriangleShape triangle(corners[0], corners[1], corners[2]);
      triangle.setMargin(0);
      found = ConvexOverlap(convex, where, triangle, btTransform::getIdentity());
    }
  } search(convex, inMesh);

  btVector3 min, max;
  convex.getAabb(inMesh, min, max);
  mesh.processAllTriangles(&search, min, max);
  return search.found;
}

/// Exact, because wheels stand on boxes the size of a district, for which the general convex cast is too coarse.
std::optional<RaycastHit> CastAtBox(const ColliderProxy& proxy, const Ray& ray, float maxDistance) {
  const btVector3 half = static_cast<const btBoxShape&>(*proxy.shape).getHalfExtentsWithMargin();
  const btVector3 origin = proxy.transform.invXform(ToBullet(ray.origin));
  // A vector times the matrix applies the inverse rotation, which turns the ray into the box's
  // axes.
  const btVector3 direction = ToBullet(ray.direction) * proxy.transform.getBasis();
  float enter = 0;
  float leave = maxDistance;
  // Stays -1 if the ray starts inside the box, and that counts as a miss.
  int face = -1;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(direction[axis]) < 1e-9f) {
      if (std::abs(origin[axis]) > half[axis]) return {};
      continue;
    }
    const float side = Sign(direction[axis]) * half[axis];
    // With half extent 1, origin -5 and direction +1, the ray enters this pair of faces at 4 and
    // leaves at 6.
    const float near = (-side - origin[axis]) / direction[axis];
    if (near >= enter) {
      enter = near;
      face = axis;
    }
    leave = std::min(leave, (side - origin[axis]) / direction[axis]);
  }
  if (face < 0 || enter > leave) return {};
  const Vec3 normal = FromBullet(proxy.transform.getBasis().getColumn(face)) * -Sign(direction[face]);
  return RaycastHit{proxy.collider, ray.At(enter), normal, enter};
}

std::optional<RaycastHit> CastAtShape(const ColliderProxy& proxy, const Ray& ray, float maxDistance) {
  // Bullet works in shares of the segment, so a shorter one gives a finer result.
  const float reach = Distance(ray.origin, FromBullet(proxy.bounds.Center())) + proxy.bounds.Extents().length();
  // A shape whose bounds are centred 10 away with a half diagonal of 2 ends within 12, even if
  // `maxDistance` is 1000.
  const float length = std::min(maxDistance, reach);
  const btTransform from(btQuaternion::getIdentity(), ToBullet(ray.origin));
  const btTransform to(btQuaternion::getIdentity(), ToBullet(ray.At(length)));
  btCollisionWorld::ClosestRayResultCallback result(from.getOrigin(), to.getOrigin());
  btCollisionObject target;
  target.setWorldTransform(proxy.transform);
  btCollisionWorld::rayTestSingle(from, to, &target, proxy.shape.get(), proxy.transform, result);
  if (!result.hasHit()) return {};

  const btSphereShape start(0);
  // As with boxes, a start inside a convex shape is a miss. A mesh is a mere surface, so it is not
  // asked.
  if (proxy.shape->isConvex() && ShapesOverlap(start, from, *proxy.shape, proxy.transform)) return {};
  const float distance = result.m_closestHitFraction * length;
  return RaycastHit{proxy.collider, ray.At(distance), Normalized(FromBullet(result.m_hitNormalWorld)), distance};
}

}  // namespace

// Reads `scale` and `body` from the proxy, so both must be set beforehand.
std::unique_ptr<btCollisionShape> MakeShape(ColliderProxy& proxy) {
  const Vec3 scale = proxy.scale;
  if (auto* box = dynamic_cast<const BoxCollider*>(proxy.collider)) return MakeBox(*box, scale);
  if (auto* capsule = dynamic_cast<const CapsuleCollider*>(proxy.collider)) return MakeCapsule(*capsule, scale);
  if (auto* sphere = dynamic_cast<const SphereCollider*>(proxy.collider)) {
    const float largest = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    return std::make_unique<btSphereShape>(std::max(sphere->Radius() * largest, kSmallestExtent));
  }
  auto* mesh = dynamic_cast<const MeshCollider*>(proxy.collider);
  if (!mesh || !mesh->SharedMesh() || mesh->SharedMesh()->indices.size() < 3) return nullptr;
  proxy.mesh = mesh->SharedMesh();
  // Bullet's triangle trees are meant for things that stand still, so a mesh on a body becomes a
  // hull even if it is not marked convex.
  if (mesh->IsConvex() || proxy.body) return MakeHull(*proxy.mesh, scale);
  return std::make_unique<btScaledBvhTriangleMeshShape>(&TreeOf(*proxy.mesh), ToBullet(scale));
}

bool ShapesOverlap(const btCollisionShape& a, const btTransform& whereA, const btCollisionShape& b,
                   const btTransform& whereB) {
  // Swaps the two so that the convex one comes first; two meshes never overlap.
  if (!a.isConvex()) return b.isConvex() && ShapesOverlap(b, whereB, a, whereA);
  const auto& convex = static_cast<const btConvexShape&>(a);
  if (b.isConvex()) return ConvexOverlap(convex, whereA, static_cast<const btConvexShape&>(b), whereB);
  return ConvexTouchesMesh(convex, whereB.inverseTimes(whereA), static_cast<const btConcaveShape&>(b));
}

// The proxy needs a shape and its current transform and bounds.
std::optional<RaycastHit> CastRay(const ColliderProxy& proxy, const Ray& ray, float maxDistance) {
  const bool isBox = proxy.shape->getShapeType() == BOX_SHAPE_PROXYTYPE;
  return isBox ? CastAtBox(proxy, ray, maxDistance) : CastAtShape(proxy, ray, maxDistance);
}

}  // namespace zt::physics
