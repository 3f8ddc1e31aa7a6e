#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"

namespace zt {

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
