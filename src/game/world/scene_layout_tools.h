#pragma once

#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"
#include "engine/scene/layer_mask.h"

namespace zt {

class Material;
class SceneObject;
class Template;

/// Layout tools for whoever arranges a city: they change the scene as it stands and are run from the developer panel,
/// never by the game itself.

/// Gathers every object of one layer under itself.
class roadfinder : public Component {
 public:
  LayerMask Layer = 0;  ///< Read as a number: the layer whose number equals the mask's value.

  void MoveObjectUnderMe();
};

/// Puts a new model in place of every model drawn with the materials of an example.
class ModelReplaceSystem : public Component {
 public:
  Ref<SceneObject> exampleModel;
  std::vector<Asset<Material>> materialsContains;
  std::vector<Ref<SceneObject>> allModels, newModels;
  Asset<Template> prefab;
  Vec3 localPosition{}, localScale{1}, rotation{};  ///< `rotation` in Euler degrees.
  bool usePrefabPositions = false;

  void GetRequiredMaterialsFromExample();
  /// Keeps in `allModels` only the models drawn with exactly the required materials.
  void GetAllElements();
  void ReplaceModels();
  void ReSizeNewModels();
  void AddMeshColliderAllChilds();
  /// Replaces each model by a copy under its parent.
  void ChangeModels();

 private:
  void Place(SceneObject& copy) const;
};

/// Lifts objects out of their parents, then hides or removes the emptied parents.
class ModelsOptimizer : public Component {
 public:
  std::vector<Ref<SceneObject>> allObjects, parents;

  void ChangeObjectPositions();
  void CloseParents();
  void DestroyParents();
};

/// Sets its object down on whatever lies along `Direction`.
class MoveToGround : public Component {
 public:
  Vec3 Direction = kDown;  ///< Local.
  Vec3 Ofset{};            ///< Added to the point hit.

  void SetPositionToGround();
  void SetPositionToGroundIfActive();
};

/// Takes the grounding helpers off a finished layout.
class MoveToGroundRemover : public Component {
 public:
  void MoveToGroundRemoverMethod();
};

}  // namespace zt
