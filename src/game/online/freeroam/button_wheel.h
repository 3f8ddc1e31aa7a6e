#pragma once

#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace zt {

class SceneObject;

/// The open places of a half-circle wheel's buttons: `count` buttons `defaultAngle` / `count` degrees apart, the first
/// half a step from the start, on a radius of |`defaultAngle`| scaled by `tempScale`.
struct WheelLayout {
  float angle = 0;     ///< Degrees between neighbouring buttons.
  float distance = 0;  ///< The radius before `tempScale`.
  std::vector<Vec3> positions;
};
WheelLayout LayOutWheel(int count, float defaultAngle, Vec3 tempScale);

/// Readies a button that a wheel has made: the image of its first child off, and its button taking taps.
void ReadyWheelButton(SceneObject& button);

/// Turns the wheel's parent to `rotatedVal`; the main button stands upright where wheels face up (the menu, a room's
/// city, the parking race) and upside down elsewhere; every made button stands upright in the world.
void CorrectWheelRotations(SceneObject& wheel, Vec3 rotatedVal, const Ref<SceneObject>& mainButton,
                           const std::vector<Ref<SceneObject>>& buttons);

}  // namespace zt
