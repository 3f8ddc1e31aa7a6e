#pragma once

#include <string>

#include "engine/base/geometry.h"

namespace zt {

class Scene;
class SceneObject;

/// Adds the player's car to a driving scene: the registry, the camera rig "KVDCamera", the driving controls and a
/// spawner that places the car's template at `start` when the scene starts. An empty `carId` takes the player's
/// current car. Returns the spawner's object; its `KVD_CarSpawner` holds the car once it stands.
SceneObject& AddPlayerCar(Scene& scene, const Pose& start, std::string carId = {});

/// The camera rig alone: "KVDCamera" > pivot > holder > camera, with the ear; beside it the developer panel's orbit
/// view of the car, "OrbitView".
SceneObject& AddCameraRig(Scene& scene);

}  // namespace zt
