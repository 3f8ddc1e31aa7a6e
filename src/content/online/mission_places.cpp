#include "content/online/mission_places.h"

#include <algorithm>

#include "content/cities/road_network.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "game/missions/scheduler/driver_mission_npc_loader.h"

namespace zt {

Color MissionColour(DriverMissionType kind) {
  switch (kind) {
    case DriverMissionType::Taxi: return Color::Hex(0xFFC83D);
    case DriverMissionType::Package: return Color::Hex(0x49B6FF);
    case DriverMissionType::Speed: return Color::Hex(0xFF5A4E);
    case DriverMissionType::FindKey: return Color::Hex(0xF2D04B);
    case DriverMissionType::Pursuit: return Color::Hex(0xFF8A1F);
    case DriverMissionType::FeedAnimal: return Color::Hex(0x8BD46A);
    case DriverMissionType::RescueFriend: return Color::Hex(0x4FD6E8);
    case DriverMissionType::Drift: return Color::Hex(0xB86BFF);
    default: return Color::Hex(0x46D36B);
  }
}

Asset<Material> MarkerMaterial(Color colour) {
  return Material::Transparent(Color(colour.r, colour.g, colour.b, 0.28f));
}

/// A spot at share `t` of a road, in its kerb lane going from `from` to `to`, on the ground.
Spot KerbSpot(const RoadNetwork& city, int road, float t) {
  const std::vector<Vec3> centre = city.TrimmedCentre(road);
  float length = 0;
  for (size_t i = 1; i < centre.size(); ++i) length += Distance(centre[i - 1], centre[i]);
  float along = t * length;
  for (size_t i = 1; i < centre.size(); ++i) {
    const float piece = Distance(centre[i - 1], centre[i]);
    if (along <= piece || i + 1 == centre.size()) {
      const Vec3 forward = Normalized(centre[i] - centre[i - 1]);
      const Vec3 right(forward.z, 0, -forward.x);
      const Road& info = city.roads.at(road);
      const Vec3 middle = centre[i - 1] + forward * std::min(along, piece);
      Vec3 position = middle + right * (info.HalfWidth() - info.laneWidth * 0.5f);
      position.y = 0;
      return {position, forward};
    }
    along -= piece;
  }
  return {};
}

/// A see-through column over a zone, seen from afar.
void AddBeacon(SceneObject& parent, Color colour, float radius, float height) {
  MeshBuilder mesh;
  mesh.SetColor(colors::kWhite).Cylinder({0, 0, 0}, {0, height, 0}, radius, 20);
  MeshRenderer& renderer = AddMesh(parent, "Beacon", mesh.Build("MissionBeacon"), MarkerMaterial(colour));
  renderer.castShadows = false;
}

/// A box trigger that the car sets off, on the layer that rays pass.
BoxCollider& AddZone(SceneObject& object, Vec3 size) {
  object.SetLayer(layer::kIgnoreRaycast);
  BoxCollider& box = object.Add<BoxCollider>(size, Vec3(0, size.y / 2, 0));
  box.SetTrigger(true);
  return box;
}

SceneObject& AddGiverFigure(SceneObject& parent, std::string name, std::string figure, Vec3 at) {
  // Turned to face the road from the pavement side of the zone.
  SceneObject& slot = parent.AddChild(std::move(name), at, Euler(0, -90, 0));
  DriverMissionNPCLoader& loader = slot.Add<DriverMissionNPCLoader>();
  loader.loaderName = std::move(figure);
  // It keeps its place under its zone, which the placement moves with every offer.
  loader.isSecondNPC = true;
  return slot;
}

}  // namespace zt
