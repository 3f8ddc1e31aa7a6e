#pragma once

#include <vector>

#include "engine/base/event.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace zt {

class Material;
class Mesh;
class SceneObject;
class Texture;

/// Where a picture is being taken from.
struct Viewpoint {
  Vec3 position{};
  Quat rotation{};
};

/// Shows the renderers on and below its object only while the camera is within a range of distances from that object.
/// Give a detailed model 0..40 and a simple one 40..infinity. Distances scale with the quality level.
class DetailRange : public Component {
 public:
  DetailRange(float from, float to) : from(from), to(to) {}
  void CopyTo(SceneObject& target) const override;

  float from;
  float to;
};

/// Something that cameras draw: one mesh, with a material for each submesh. An empty slot draws nothing, and slots
/// beyond the submeshes are ignored.
class Renderer : public Component {
 public:
  /// This renderer's private copy of a slot's material, made at the first call and named "<name> (Instance)".
  /// Empty for an empty slot; throws when there is no such slot.
  Asset<Material> OwnMaterial(int slot = 0);
  std::vector<Asset<Material>> OwnMaterials();
  /// Whatever the slot holds, without copying it.
  Asset<Material> SharedMaterial(int slot = 0) const { return materials_.at(slot); }
  const std::vector<Asset<Material>>& SharedMaterials() const { return materials_; }
  /// Assigning shares the material; one of this renderer's own copies stays its own.
  void SetMaterial(Asset<Material> material, int slot = 0);
  void SetMaterials(std::vector<Asset<Material>> materials);
  int MaterialCount() const { return static_cast<int>(materials_.size()); }

  const Bounds& WorldBounds();
  /// Whether a camera drew it in the last drawn frame. Always false without a window.
  bool IsVisible() const;
  /// Raised after a drawn frame in which the renderer came into some camera's view, or went out of every one. Only
  /// while `SetWatched(true)`, so that the others cost nothing; without a window nothing is drawn and nothing raised.
  Event<> becameVisible;
  Event<> becameInvisible;
  void SetWatched(bool watched);

  /// The box around what `MeshToDraw` gives, in the same space. Asked for every drawn frame, so keep it cheap.
  virtual Bounds MeshBounds() = 0;
  /// Called only when the renderer is in view. Null draws nothing.
  virtual const Mesh* MeshToDraw(const Viewpoint& viewpoint) = 0;
  /// True when the mesh is in world coordinates instead of the object's.
  virtual bool InWorldSpace() const { return false; }
  /// When not null, drawn in place of the materials' "_MainTex", as a sprite's picture is.
  virtual Texture* TextureToDraw() const { return nullptr; }

  bool castShadows = true;  ///< Only opaque materials do.
  bool receiveShadows = true;
  /// Thins out where it stands in the way of a camera's `sightTarget`: for trees, posts and other small props.
  bool stepAside = false;
  /// Drawn only while the camera is this far from its bounds. Both scale with the quality level.
  float minDistance = 0;
  float maxDistance = kInfinity;
  int sortingOrder = 0;  ///< See-through surfaces are drawn by this order, and then far to near.
  /// The baked light that the mesh carries: -1 none, 0 baked into its vertex colours.
  int lightmapIndex = -1;
  Vec4 lightmapScaleOffset{1, 1, 0, 0};

  // For the drawing code.
  static const std::vector<Renderer*>& Active();
  const DetailRange* Range();
  void MarkVisible();
  /// Raises the visibility events of the watched renderers; once after all cameras have drawn.
  static void RaiseVisibilityChanges();

  ~Renderer() override;

 protected:
  Renderer() = default;
  /// The twin shares all materials.
  Renderer(const Renderer& other);

  void OnEnable() override;
  void OnDisable() override;
  void OnMoved() override { moved_ = true; }
  void OnReparented() override { rangeKnown_ = false; }

 private:
  std::vector<Asset<Material>> materials_;
  std::vector<Asset<Material>> ownCopies_;
  Ref<DetailRange> range_;
  Bounds meshBounds_;
  Bounds worldBounds_;
  int activeIndex_ = -1;
  int visibleInFrame_ = -1;
  bool moved_ = true;
  bool rangeKnown_ = false;
  bool watched_ = false;
  bool seen_ = false;  ///< As last raised.
};

/// Draws a mesh at its object's place.
class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;
  MeshRenderer(Asset<Mesh> mesh, Asset<Material> material);
  MeshRenderer(Asset<Mesh> mesh, std::vector<Asset<Material>> materials);

  Bounds MeshBounds() override;
  const Mesh* MeshToDraw(const Viewpoint&) override { return mesh.get(); }
  void CopyTo(SceneObject& target) const override;

  Asset<Mesh> mesh;
};

/// A new child that shows `mesh`; without a material it shows the vertex colours.
MeshRenderer& AddMesh(SceneObject& parent, std::string name, Asset<Mesh> mesh, Asset<Material> material = {},
                      Vec3 localPosition = {}, Quat localRotation = {});

}  // namespace zt
