#pragma once

#include <string>

#include "engine/scene/component.h"

namespace zt {

class GizmoOutlines;
class SceneObject;

/// The developer panel's scene tools, run on the scene that is open. Each names the object it works on by the
/// panel's `target` (a name or a path) and answers with one line that says what it did.
class SceneToolsPanel : public Component {
 public:
  std::string target;        ///< The object a tool works on.
  std::string templatePath;  ///< The template that some tools place, such as "Prefabs/Seasonal/Pumpkin".
  Ref<GizmoOutlines> outlines;

  /// Gathers every object on the road layer under a new "RoadFinder".
  std::string GatherRoadLayer();
  /// Sets the target's children down on whatever lies below them.
  std::string SetOnGround();
  /// Places the template on every model drawn with exactly the target's materials, and hides the models.
  std::string ReplaceModels();
  /// Lifts the target's children out of it and hides it.
  std::string LiftOutOfParent();
  /// Swaps the flat paper trees under the target for the template.
  std::string ChangePaperTrees();
  /// Lets the second skinned mesh under the target follow the first one's skeleton.
  std::string ShareSkeleton();
  /// Gives every part of the target car (the player's, when no target is named) a material loader.
  std::string CarMaterialSlots();
  /// Switches whether the target car's (the player's, when none is named) head lamps light other cars.
  std::string CarSpotlights();
  /// Shows or hides the markers' outlines.
  std::string ToggleOutlines();

 private:
  Ref<SceneObject> Target() const;
  /// The named object, or else the player's car.
  Ref<SceneObject> TargetCar() const;
};

}  // namespace zt
