#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/random.h"
#include "engine/scene/component.h"
#include "game/missions/scheduler/driver_mission_type.h"

namespace zt {

class Animator;
class Light;
class MapSideChanges;
class Routine;
class SceneObject;

/// True when the collider is the local player's car: tagged "Player", and either offline or in a view this client owns.
bool IsLocalCar(const Collider& other);

/// A door that opens and shuts by its animator's clips.
class BurgerDoorOpenClose : public Component {
 public:
  Ref<Animator> anim;
  bool doorIsOpen = false;

  void ChangeState();

 protected:
  void OnWake() override;
};

/// Opens its door while the player's car touches it.
class BurgerDoorCollider : public Component {
 public:
  Ref<BurgerDoorOpenClose> controller;

  void OnCollisionEnter(const Collision& collision) override;
  void OnCollisionExit(const Collision& collision) override;

 protected:
  void OnWake() override;
};

/// The mission kinds offered on one map.
struct MapsMissionTypes {
  std::vector<DriverMissionType> missions;
};
using MapMissionTypeGameobjectDict = std::map<DriverMissionType, Ref<SceneObject>>;
using StringMapMissionsDict = std::map<std::string, MapsMissionTypes>;

/// Shows on the main map the markers of the mission kinds that the open map offers.
class MainMapMissions : public Component {
 public:
  MapMissionTypeGameobjectDict missionObjs;  ///< Kind → its marker.
  StringMapMissionsDict mapMissions;         ///< Scene name → the kinds it offers.

  /// Shows the listed kinds' markers; hides none.
  void MapMissionsControl();

 protected:
  void OnStart() override { MapMissionsControl(); }
};

/// Switches the main map to its half when the player's car drives into it.
class MainMapSideChangerCollider : public Component {
 public:
  int mapType = 1;
  Ref<MapSideChanges> mapSideChanger;

  void OnTriggerEnter(Collider& other) override;
};

/// Raises scene events when colliders with its tag (any, when empty) enter or leave it.
class ColliderTrigger : public Component {
 public:
  std::string tag;
  Event<> enter;
  Event<> exit;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

/// Shows its first child by `enter` at start; the player's car touching it switches the child the other way for good.
class FreezeRot : public Component {
 public:
  bool enter = false;
  Ref<SceneObject> childOBJ;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 protected:
  void OnStart() override;

 private:
  void Touch(Collider& other, const char* what);
};

/// Turns about its own x axis at a speed drawn at start. It draws from a generator of its own, seeded by the builder,
/// so that however many turn, the game's shared draws (and with them the seeded traffic) stay as they were.
class RotateWindRose : public Component {
 public:
  float minRotationSpeed = 10;  ///< Degrees a second.
  float maxRotationSpeed = 100;
  float rotationSpeed = 0;
  Random random{1};

 protected:
  void OnStart() override;

 private:
  void OnUpdate() override;
};

/// Flips whether a light shines on cars.
class SpotlightToggle : public Component {
 public:
  Ref<Light> m_Spotlight;
  void Task();
};

/// Lets go of the per-object materials and meshes of its tree when it goes.
class SimpleCarDestroy : public Component {
 protected:
  void OnDestroy() override;
};

/// Lets go of its mesh when disabled.
class MeshFilterDestroy : public Component {
 protected:
  void OnDisable() override;
};

/// In a realtime room, removes a list of objects two seconds after it appears.
class MultiObjectDestroy : public Component {
 public:
  std::vector<Ref<SceneObject>> Container;

 protected:
  void OnWake() override;

 private:
  static Routine Clear(Ref<MultiObjectDestroy> self);
};

/// Marks a route arrow; no behaviour.
class WayArrow : public Component {};

/// Holds three references; no behaviour.
class ParticleControl : public Component {
 public:
  Ref<SceneObject> m_particle, m_garaj, m_allCars;
};

/// The display size of a tutorial narrator's picture.
struct CharacterSize {
  float width = 0;
  float height = 0;
};

}  // namespace zt
