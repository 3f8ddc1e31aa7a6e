#pragma once

#include <array>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace zt {
class Material;

class SceneObject;

/// The bones that move one vertex: the first takes `weight`, the second the rest.
struct BoneWeight {
  std::array<uint8_t, 2> bones{};
  float weight = 1;
};

/// A mesh in its rest pose and how its vertices hang on a skeleton. Shared by every renderer that shows it.
struct SkinnedMesh {
  Asset<Mesh> mesh;
  std::vector<BoneWeight> weights;  ///< One a vertex of `mesh`.
  std::vector<Mat4> bindPoses;      ///< Each bone's rest pose, inverted, in the space of the renderer's object.
};

/// Draws a mesh bent by a skeleton of scene objects. The bending is done on the processor when the renderer is in view,
/// at most once a frame, so that a crowd costs only the people that are seen.
class SkinnedMeshRenderer : public Renderer {
 public:
  SkinnedMeshRenderer() = default;
  SkinnedMeshRenderer(Asset<SkinnedMesh> mesh, Asset<Material> material);
  SkinnedMeshRenderer(const SkinnedMeshRenderer& other);

  /// Takes the bones' present pose, relative to this object, as the rest pose of `sharedMesh`.
  static std::vector<Mat4> BindPosesOf(const SceneObject& root, const std::vector<Ref<SceneObject>>& bones);

  /// The rest pose's box widened by `boundsPadding`; the skeleton is expected to stay inside it.
  Bounds MeshBounds() override;
  const Mesh* MeshToDraw(const Viewpoint& viewpoint) override;
  void CopyTo(SceneObject& target) const override;

  /// Bends the mesh to the bones' present pose now. Drawing calls it; tests and picking may too.
  const Mesh& Bend();

  Asset<SkinnedMesh> sharedMesh;
  /// In the order of the bone numbers of `sharedMesh`. A copy of a live object keeps the original's bones.
  std::vector<Ref<SceneObject>> bones;
  float boundsPadding = 0.5f;  ///< Metres.
  /// Beyond this distance from the viewer the mesh is bent every other frame only, where a lag cannot be seen.
  float halfRateDistance = 30;  ///< Metres.

 private:
  Mesh bent_;
  int bentInFrame_ = -1;
  std::vector<Mat4> palette_;
};

}  // namespace zt
