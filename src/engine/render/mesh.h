#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace zt {

class MeshBuilder;
namespace gl {
class MeshBuffers;
void SetContext(bool present);
}  // namespace gl

struct Vertex {
  Vec3 position{};
  Vec3 normal = kUp;
  Vec2 uv{};                    ///< (0, 0) is a texture's bottom-left corner.
  uint32_t color = 0xffffffff;  ///< `Color::Packed()`. Multiplies the material's colour.
};

/// Triangles are clockwise seen from the front, so that `Cross(b - a, c - a)` points outwards.
struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<std::vector<uint32_t>> submeshes;  ///< Three indices a triangle; one list, maybe empty, a material slot.

  /// Keeps the memory and the number of submeshes.
  void Clear();
  /// Gives each vertex the mean normal of the triangles that share it.
  void RecalculateNormals();
  Bounds MeasureBounds() const;
  int TriangleCount() const;
};

/// Geometry for renderers and colliders. It reaches the graphics card when it is first drawn.
///
/// A large mesh that has never been edited then lets go of its data on the processor, since drawing reads only the
/// card's copy; the first read afterwards brings the data back from the card, and the mesh keeps it from then on.
class Mesh {
 public:
  using Recipe = std::function<void(MeshBuilder&)>;

  explicit Mesh(MeshData data = {}, std::string name = {});
  Mesh(const Mesh&) = delete;
  ~Mesh();

  /// A mesh that is built only when it is first drawn or read. `bounds` must hold whatever `recipe` makes.
  /// Drawing keeps no copy of its data in memory; reading it runs the recipe again.
  static Asset<Mesh> Lazy(const Bounds& bounds, Recipe recipe, std::string name = {});

  /// Shared shapes of size 1 around the origin. The quad faces -z, the plane +y, and the cylinder stands along y.
  static Asset<Mesh> Cube();
  static Asset<Mesh> Sphere();
  static Asset<Mesh> Cylinder();
  static Asset<Mesh> Quad();
  static Asset<Mesh> Plane();

  const MeshData& Data() const;
  /// For meshes that change: call it anew for every change, and do not keep the reference.
  MeshData& Edit();
  const Bounds& LocalBounds() const;
  /// Rises with every `Edit`.
  uint32_t Revision() const { return revision_; }

  /// For the drawing code.
  gl::MeshBuffers& Buffers() const;

  std::string name;

 private:
  friend void gl::SetContext(bool present);

  /// Brings back what the upload let go: runs the recipe again, or reads the card's buffers.
  void Rebuild() const;
  /// After an upload: lets go of what drawing no longer reads.
  void LetGoAfterUpload() const;
  void ReadBackFromCard() const;

  mutable MeshData data_;
  Recipe recipe_;
  mutable bool built_ = true;       ///< `data_` holds the mesh.
  mutable bool keepsData_ = false;  ///< Read after it had let go: drawing no longer frees it.
  mutable Bounds bounds_;
  mutable bool boundsKnown_ = false;
  uint32_t revision_ = 0;
  mutable std::unique_ptr<gl::MeshBuffers> buffers_;
};

}  // namespace zt
