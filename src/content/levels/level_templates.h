#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace zt {

class BusStopAreaScript;
class SceneObject;

/// Registers the level templates "Prefabs/LevelPrefabs/<id>" of the five families, laid out on the big city's roads.
void AddLevelTemplates();

/// The levels of the older families, each an inactive child of `parent` named by its id, on the ocean city's roads.
void AddOlderLevels(SceneObject& parent);
/// Their ids, in the order they are placed.
const std::vector<std::string>& OlderLevelTemplateIds();

/// Every id that has a template, in menu order.
const std::vector<std::string>& LevelTemplateIds();

/// The area of a parking stop under `stop`, lying across the car that parks in it: the trigger with its area
/// component (made by `addArea`), the zone shown while the car is inside but not yet in the bay, the bay's lines
/// "Cube" and the bobbing marker "BusStopMarker" with the stop's number. `bay` is the bay's width and length in
/// metres; `tolerance` the largest distance on world x and z.
SceneObject& AddStopArea(SceneObject& stop, const std::function<BusStopAreaScript&(SceneObject&)>& addArea, Vec2 bay,
                         Vec2 tolerance, float angleTolerance, int number);
/// A standing car of the catalogue, kinematic and without the player's tag, as the cars around a bay; none when the
/// catalogue lacks it.
SceneObject* AddParkedCar(SceneObject& parent, const std::string& carId, Vec3 position, Quat rotation, int number);

}  // namespace zt
