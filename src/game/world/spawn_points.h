#pragma once

#include <vector>

#include "engine/base/json_fields.h"
#include "engine/scene/component.h"
#include "game/core/singleton.h"
#include "game/data/constants.h"

namespace zt {

class JsonFields;
class Routine;
class Template;

/// Turns the traffic's car templates into parked cars that can only move up and down.
class SpawnPointController : public SingletonBehaviour<SpawnPointController> {
 public:
  std::vector<Asset<Template>> Prefabs;
  std::vector<Ref<SceneObject>> ParkedCars;

  static Routine DestroyCars(Ref<SpawnPointController> self);

 protected:
  void OnEnable() override;
};

/// A parked-car marker: at its start it becomes a parked car with its pose and parent.
class SpawnPoint : public Component {
 public:
  /// Once: a marker that is going already has its car.
  void ReplaceWithCars();
  void CopyTo(SceneObject& target) const override;

 protected:
  void OnStart() override { ReplaceWithCars(); }
};

/// Where a player's car may be placed in the free-roam city. Free while nothing overlaps its trigger volume.
class SpawnablePoint : public MultipleBehaviour<SpawnablePoint> {
 public:
  MapType mapType = MapType::OceanCity;
  bool available = true;
  Color gizmoColor = colors::kBlue;
  Vec3 _busSize{1.5f, 1, 3.7f};

  /// A free point of the room's map, or any of its points when none is free; empty when the map has none.
  static Ref<SceneObject> GetRandomTransform(Weather weather);

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 protected:
  void OnStart() override;
};

/// A pose sent to an arriving player.
struct SpawnPointTransforms {
  float posx = 0, posy = 0, posz = 0;
  float rotx = 0, roty = 0, rotz = 0, rotw = 1;

  SpawnPointTransforms() = default;
  SpawnPointTransforms(float posx, float posy, float posz, float rotx, float roty, float rotz, float rotw)
      : posx(posx), posy(posy), posz(posz), rotx(rotx), roty(roty), rotz(rotz), rotw(rotw) {}
  void Fields(JsonFields& f);
};

/// Shows every direct child of its object.
class SpawnController : public Component {
 public:
  void Control();
};

}  // namespace zt
