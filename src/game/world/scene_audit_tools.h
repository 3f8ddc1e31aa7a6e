#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"

namespace zt {

class Mesh;
class SceneObject;

/// Developer tools that look through the scene as it stands: what lies on a layer, which pictures the screens show,
/// and the flat placeholder trees that want a real model.

/// Logs every object on one layer.
class FinddAllObjectInHierarchy : public Component {
 public:
  int layerInt = 0;

  /// The objects found, in scene order.
  std::vector<Ref<SceneObject>> FindLayer();
};

/// One picture shown on a screen.
struct ImageInfo {
  std::string parentName;  ///< "null" for a root object.
  std::string objeName;
  std::string textureName;
  float textureSize = 1;
  Ref<SceneObject> obj;
};

/// Lists the pictures of every image in the scene when it starts, and again on request.
class HierarchyImageControl : public Component {
 public:
  std::vector<ImageInfo> imgInfo, imgInfoTemp;
  std::map<int, ImageInfo> imgInfoDict, imgInfoDictSort;
  int count = 0;

  void Collect();

 protected:
  void OnStart() override { Collect(); }
};

/// A marker drawn over its object while the developer outlines are on: a mesh at the object's place plus `Position`,
/// turned by its angles plus `Rotation`, at a quarter of its x scale.
class GizmoAdder : public Component {
 public:
  Vec3 Rotation{0, -90, 0};  ///< Euler degrees added to the object's.
  Vec3 Position{0, 1, 0};    ///< Metres added to the object's place.
  zt::Color Color = colors::kCyan;

  float Scale() const;
  /// Where the mesh is drawn: its local space into the world.
  Mat4 Placement() const;
  /// Null draws nothing.
  virtual const class Mesh* GizmoMesh() const = 0;
};

/// Draws the mesh of another object.
class GizmoAdderByGameObject : public GizmoAdder {
 public:
  Ref<SceneObject> gizmoGO;  ///< Its mesh renderer's mesh is drawn.
  const class Mesh* GizmoMesh() const override;
};

/// Draws a mesh of its own.
class GizmoAdderByMesh : public GizmoAdder {
 public:
  Asset<class Mesh> gizmoMesh;
  const class Mesh* GizmoMesh() const override { return gizmoMesh.get(); }
};

/// Outlines the reflection probe on its object: a box of the probe's size about the object's place.
class ReflectionProbeGizmos : public Component {
 public:
  /// The box's twelve edges, two points each; none without an enabled probe.
  std::vector<Vec3> Edges() const;
};

/// Lays the outlines of every marker and probe in the open scene over the picture while it is enabled.
class GizmoOutlines : public Component {
 public:
  /// The markers found when it was last enabled.
  int Count() const { return static_cast<int>(markers_.size() + probes_.size()); }
  /// The edges of one marker's mesh, in the world; each pair of points is one edge.
  static std::vector<Vec3> Edges(const GizmoAdder& marker);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Draw(class DrawList& list);
  std::vector<Ref<GizmoAdder>> markers_;
  std::vector<Ref<ReflectionProbeGizmos>> probes_;
};

/// Swaps the trees drawn as one flat paper material for copies of a real tree model.
class TreesChangeUtil : public Component {
 public:
  Ref<SceneObject> treesParent;
  std::vector<Ref<SceneObject>> trees, paperTrees, newTrees;
  Asset<Template> tree;
  std::string paperMaterialName = "arbol_2_fino_claro";
  std::string paperMaterialGroundName = "rsn_dc_wall_0007_ex";
  std::string paperMaterialGrassdName = "grass_1_diffuse";

  void GetAllTrees();
  void GetPaperTrees();
  void CreateTrees();
  void RemoveMatFromTrees();
};

}  // namespace zt
