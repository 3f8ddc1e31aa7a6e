#pragma once

#include <string>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "game/missions/scheduler/driver_mission_type.h"

namespace zt {

class BoxCollider;
class Material;
class SceneObject;
struct RoadNetwork;

/// Where a car stands at a kerb and which way it faces.
struct Spot {
  Vec3 position{};
  Vec3 forward = kForward;
  Quat Rotation() const { return LookRotation(forward); }
};

/// A spot at share `t` of a road, in its kerb lane going from `from` to `to`, on the ground.
Spot KerbSpot(const RoadNetwork& city, int road, float t);

/// The colour that marks a kind of mission: its zones, beacons and map markers.
Color MissionColour(DriverMissionType kind);
/// The see-through tint of a mission's markers.
Asset<Material> MarkerMaterial(Color colour);
/// A see-through column over a zone, seen from afar.
void AddBeacon(SceneObject& parent, Color colour, float radius, float height);
/// A box trigger that the car sets off, on the layer that rays pass.
BoxCollider& AddZone(SceneObject& object, Vec3 size);
/// A person waiting at a mission place, `at` in `parent`: a slot that loads the figure "Prefabs/AIThings/<figure>"
/// whenever it is shown.
SceneObject& AddGiverFigure(SceneObject& parent, std::string name, std::string figure, Vec3 at);

}  // namespace zt
