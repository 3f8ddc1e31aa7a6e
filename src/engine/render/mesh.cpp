/*
 * Holds triangle data and decides when it is built, brought back and measured. Reads go through
 * `Data`, which rebuilds whatever is not in memory, and `Edit` builds on that before it marks the
 * mesh as changed. The rebuilding and measuring happen inside const methods, on mutable members.
 */
#include "engine/render/mesh.h"

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/render/internal/gl.h"
#include "engine/render/mesh_builder.h"

namespace zt {

void MeshData::Clear() {
  vertices.clear();
  for (auto& indices : submeshes) indices.clear();
}

void MeshData::RecalculateNormals() {
  for (Vertex& vertex : vertices) vertex.normal = Vec3(0);
  for (const auto& indices : submeshes) {
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
      Vertex& a = vertices.at(indices[i]);
      Vertex& b = vertices.at(indices[i + 1]);
      Vertex& c = vertices.at(indices[i + 2]);
      // Unnormalised, so that large triangles weigh more.
      const Vec3 normal = Cross(b.position - a.position, c.position - a.position);
      a.normal += normal;
      b.normal += normal;
      c.normal += normal;
    }
  }
  // A vertex that no triangle uses, or whose triangles cancel out, has no direction left and
  // points up.
  for (Vertex& vertex : vertices) {
    vertex.normal = Normalized(vertex.normal);
    if (vertex.normal == Vec3(0)) vertex.normal = kUp;
  }
}

Bounds MeshData::MeasureBounds() const {
  Bounds bounds;
  for (const Vertex& vertex : vertices) bounds.Include(vertex.position);
  return bounds;
}

int MeshData::TriangleCount() const {
  size_t count = 0;
  for (const auto& indices : submeshes) count += indices.size() / 3;
  return static_cast<int>(count);
}

Mesh::Mesh(MeshData data, std::string name) : name(std::move(name)), data_(std::move(data)) {
  // Gives even an empty mesh one submesh.
  if (data_.submeshes.empty()) data_.submeshes.emplace_back();
}

Asset<Mesh> Mesh::Lazy(const Bounds& bounds, Recipe recipe, std::string name) {
  auto mesh = MakeAsset<Mesh>(MeshData{}, std::move(name));
  mesh->recipe_ = std::move(recipe);
  mesh->built_ = false;
  // Knowing the bounds beforehand lets `LocalBounds` answer without running the recipe.
  mesh->bounds_ = bounds;
  mesh->boundsKnown_ = true;
  return mesh;
}

const MeshData& Mesh::Data() const {
  if (!built_) Rebuild();
  return data_;
}

void Mesh::Rebuild() const {
  if (recipe_) {
    MeshBuilder builder;
    recipe_(builder);
    data_ = std::move(builder.Data());
  } else {
    ReadBackFromCard();
    // Only data read from the card is marked to be kept; a recipe can make its data again.
    keepsData_ = true;
  }
  if (data_.submeshes.empty()) data_.submeshes.emplace_back();
  built_ = true;
}

MeshData& Mesh::Edit() {
  // Must come before the recipe is dropped, or `Rebuild` would turn to the card for a mesh that
  // may never have been drawn.
  Data();
  recipe_ = {};
  // The next `LocalBounds` measures again, so finish the change before asking for it.
  boundsKnown_ = false;
  ++revision_;
  return data_;
}

const Bounds& Mesh::LocalBounds() const {
  if (!boundsKnown_) {
    bounds_ = Data().MeasureBounds();
    boundsKnown_ = true;
  }
  return bounds_;
}

namespace {

// Each caller keeps the result in a static, so the shape is built once and an edit to it reaches
// all its users.
Asset<Mesh> Shared(const char* name, const std::function<void(MeshBuilder&)>& build) {
  MeshBuilder builder;
  build(builder);
  return builder.Build(name);
}

}  // namespace

Asset<Mesh> Mesh::Cube() {
  static const Asset<Mesh> mesh = Shared("Cube", [](MeshBuilder& b) { b.Box({}, Vec3(1)); });
  return mesh;
}

Asset<Mesh> Mesh::Sphere() {
  static const Asset<Mesh> mesh = Shared("Sphere", [](MeshBuilder& b) { b.Sphere({}, 0.5f, 24); });
  return mesh;
}

Asset<Mesh> Mesh::Cylinder() {
  static const Asset<Mesh> mesh = Shared("Cylinder", [](MeshBuilder& b) {
    b.Cylinder({0, -0.5f, 0}, {0, 0.5f, 0}, 0.5f, 20);
  });
  return mesh;
}

Asset<Mesh> Mesh::Quad() {
  static const Asset<Mesh> mesh = Shared("Quad", [](MeshBuilder& b) { b.Panel({}, Vec2(1)); });
  return mesh;
}

Asset<Mesh> Mesh::Plane() {
  static const Asset<Mesh> mesh = Shared("Plane", [](MeshBuilder& b) { b.Floor({}, Vec2(1)); });
  return mesh;
}

}  // namespace zt
