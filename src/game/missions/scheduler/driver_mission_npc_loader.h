#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/missions/scheduler/driver_mission_type.h"

namespace zt {

class Routine;
class SceneObject;

/// A figure at a mission place: loads a person from "Prefabs/AIThings/" each time the slot is shown, stands it on the
/// slot and sets its animation going, and destroys it when the slot is hidden, so a figure never outlives its offer.
class DriverMissionNPCLoader : public Component {
 public:
  std::string loaderName;          ///< The template under "Prefabs/AIThings/"; "man_" names male figures.
  Ref<SceneObject> figure;         ///< The copy of the last load.
  std::string anim = "Idle";       ///< The animator flag that the figure is given: what it does while it waits.
  Ref<SceneObject> tempTransform;  ///< The new parent of `SetParent`.
  bool isSecondNPC = false;        ///< Keeps its place under the start area and is re-posed after a moment.
  Ref<SceneObject> lookAtTransform;
  DriverMissionType missionType = DriverMissionType::None;
  bool isTaxiMissionAndStartHuman = false;  ///< The passenger who waits at a taxi mission's start.

  void LoadNPC();
  void SetParent();
  /// Turns `figureToTurn` to look along (0, height of `lookAtTransform` minus its own height, 0).
  void LookAt(SceneObject& figureToTurn);
  static Routine ChangeRotate(Ref<DriverMissionNPCLoader> self);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static Routine Load(Ref<DriverMissionNPCLoader> self);
  /// Gives the loader the world pose of the first child of the position drawn for the mission of `holder`.
  void StandOnDrawnPosition(const SceneObject* holder);
  bool movedUp_ = false;
};

/// Hands one animator flag to every male figure of the loaded scenes ("man_" loaders), women and animals left as
/// they are. The developer console's "maleanims" command runs it; each figure takes the flag at its next load.
class DriverMissionNPCAnimations : public Component {
 public:
  std::string selectedAnim = "Talking";
  std::vector<Ref<DriverMissionNPCLoader>> npcLoaders;

  /// Collects every loader under the roots of all loaded scenes, hidden ones included.
  void GetLoaders();
  void SetMaleAnimations();
};

}  // namespace zt
