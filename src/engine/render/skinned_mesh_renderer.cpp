/*
 * Bends a rest mesh on the processor to follow a skeleton, with up to two bones a vertex.
 * `MeshToDraw` decides whether the last result will still do and otherwise calls `Bend`, which
 * overwrites the one mesh that all views share.
 */
#include "engine/render/skinned_mesh_renderer.h"

#include "engine/base/clock.h"
#include "engine/base/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/scene_object.h"

namespace zt {

SkinnedMeshRenderer::SkinnedMeshRenderer(Asset<SkinnedMesh> mesh, Asset<Material> material)
    : sharedMesh(std::move(mesh)) {
  SetMaterials({std::move(material)});
}

SkinnedMeshRenderer::SkinnedMeshRenderer(const SkinnedMeshRenderer& other)
    : Renderer(other),
      sharedMesh(other.sharedMesh),
      bones(other.bones),
      boundsPadding(other.boundsPadding),
      halfRateDistance(other.halfRateDistance) {}

// The poses come in the order of `bones`, and each bone must still exist.
std::vector<Mat4> SkinnedMeshRenderer::BindPosesOf(const SceneObject& root, const std::vector<Ref<SceneObject>>& bones) {
  const Mat4 toRoot = glm::inverse(root.LocalToWorld());
  std::vector<Mat4> poses;
  poses.reserve(bones.size());
  for (const Ref<SceneObject>& bone : bones) poses.push_back(glm::inverse(toRoot * bone->LocalToWorld()));
  return poses;
}

Bounds SkinnedMeshRenderer::MeshBounds() {
  if (!sharedMesh || !sharedMesh->mesh) return {};
  const Bounds& rest = sharedMesh->mesh->LocalBounds();
  return {rest.min - Vec3(boundsPadding), rest.max + Vec3(boundsPadding)};
}

const Mesh* SkinnedMeshRenderer::MeshToDraw(const Viewpoint& viewpoint) {
  if (!sharedMesh || !sharedMesh->mesh) return nullptr;
  // Shadow, mirror and main views of one frame share one bending.
  const int frame = Clock::FrameCount();
  const bool far = Distance(viewpoint.position, Object().Position()) > halfRateDistance;
  // A far mesh is kept for one more frame only if it was bent in an even one: bent in frame 10, it
  // serves 11 and is bent again in 12. The initial -1 is odd, so frame 0 never counts as fresh.
  const bool fresh = bentInFrame_ == frame || (far && bentInFrame_ == frame - 1 && bentInFrame_ % 2 == 0);
  if (!fresh || bent_.Data().vertices.empty()) Bend();
  return &bent_;
}

// Needs `sharedMesh` and its mesh to be set; `MeshToDraw` checks both first.
const Mesh& SkinnedMeshRenderer::Bend() {
  bentInFrame_ = Clock::FrameCount();
  const SkinnedMesh& skin = *sharedMesh;
  const MeshData& rest = skin.mesh->Data();
  const Mat4 toLocal = glm::inverse(Object().LocalToWorld());
  palette_.resize(skin.bindPoses.size());
  for (size_t i = 0; i < palette_.size(); ++i) {
    // A bone that has gone keeps its rest pose.
    const bool alive = i < bones.size() && bones[i];
    // Read from the right: rest pose to bone, bone to world, world to this object. In the rest
    // pose the product is the identity.
    palette_[i] = alive ? toLocal * bones[i]->LocalToWorld() * skin.bindPoses[i] : Mat4(1);
  }
  MeshData& bent = bent_.Edit();
  if (bent.submeshes != rest.submeshes) bent.submeshes = rest.submeshes;
  bent.vertices.resize(rest.vertices.size());
  const size_t weighted = std::min(rest.vertices.size(), skin.weights.size());
  for (size_t v = 0; v < rest.vertices.size(); ++v) {
    const Vertex& from = rest.vertices[v];
    Vertex& to = bent.vertices[v];
    to = from;
    // Vertices without a weight stay as they are in the rest pose.
    if (v >= weighted || palette_.empty()) continue;
    const BoneWeight& w = skin.weights[v];
    const Mat4& a = palette_.at(w.bones[0]);
    Mat4 m = a;
    // The second bone is looked up only when it has a share: a weight of 0.75 leaves it 0.25.
    if (w.weight < 1) m = a * w.weight + palette_.at(w.bones[1]) * (1 - w.weight);
    to.position = Vec3(m * Vec4(from.position, 1));
    // Blending and scaling change a normal's length.
    to.normal = Normalized(glm::mat3(m) * from.normal);
  }
  return bent_;
}

void SkinnedMeshRenderer::CopyTo(SceneObject& target) const { target.Add<SkinnedMeshRenderer>(*this); }

}  // namespace zt
