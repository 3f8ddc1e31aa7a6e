#pragma once

#include "engine/scene/component.h"
#include "engine/scene/layer_mask.h"

namespace zt {

/// What one downward probe of the wrong-way check found.
struct OnlineRankedHitObjectInfo {
  Ref<SceneObject> Object;  ///< None when nothing counted was hit.
  float Distance = 0;       ///< Metres from the probe's start to the hit; 0 without a hit.
};

/// On the own car in a ranked race. Ten times a second it probes the course's direction surfaces behind and ahead of
/// the car; those rise along the way the course is driven, so a surface higher behind the car than ahead means that
/// the car faces against the course, and the race screens' wrong-way warning shows.
class OnlineRankedRaceWrongWayDetector : public Component {
 public:
  static constexpr const char* kCheckName = "CheckIfWrongWay";

  bool IsOnWrongWay = false;  ///< The last verdict that both probes could give.
  Ref<SceneObject> BackPoint;
  Ref<SceneObject> FrontPoint;
  Ref<SceneObject> BackPointForFestival;  ///< Unused by the check.
  LayerMask LayerFirst = 0;               ///< A probe counts only over this (the road).
  LayerMask LayerSecond = 0;              ///< The direction surfaces.
  float Height = 100;                     ///< Metres above each point that its probe starts.
  float RayInterval = 0.1f;               ///< Seconds between checks.
  /// Metres: a surface higher behind than ahead by this much or more is not the course's own gentle rise.
  float diff = 0.08f;
  OnlineRankedHitObjectInfo backObject, frontObject;
  float val = 1;  ///< Length of the editor's guide lines.
  bool isfacing = true;

  void InvokeChecking();
  void CancelInvokeChecking();
  void CheckIfWrongWay();
  OnlineRankedHitObjectInfo GethitObjectInfo(const SceneObject& point) const;

 protected:
  void OnStart() override { InvokeChecking(); }
};

}  // namespace zt
