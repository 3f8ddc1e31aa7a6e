#pragma once

#include "engine/scene/component.h"
#include "engine/widgets/structure_mark.h"

namespace zt {

class SceneObject;

/// Fades and switches off a whole subtree of widgets. Nested groups multiply their alpha and combine their flags,
/// up to a group that ignores its parents.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;    ///< Off, the controls below ignore touches and show themselves disabled.
  bool blocksRaycasts = true;  ///< Off, touches pass through everything below to whatever lies under it.
  bool ignoreParentGroups = false;

  void CopyTo(SceneObject& target) const override;

 private:
  StructureMark mark_;
};

/// The combined effect of the groups around an object.
struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};
GroupState GroupStateOf(const SceneObject& object);

}  // namespace zt
