#pragma once

namespace zt {

class SceneObject;

/// The cash packages of a room's city: the coordinator with each city's street slots and packages under `services`,
/// the confetti bursts, and the gift panel on `canvas`.
void AddPickups(SceneObject& services, SceneObject& canvas);

}  // namespace zt
