#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace zt {

class ChangeColorInTunnel;
class SceneObject;

/// A floating marker over a mission place: while a car is in the place's zone the marker turns toward it and rises the
/// farther the car is, from `minPositionY` at 1 unit to `maxPositionY` at `distanceMaxRangeTemp`, unclamped.
class MissionNavigationSystem : public Component {
 public:
  bool isStart = false;
  bool isLocalPos = true;  ///< Positions relative to the parents; else world positions.
  Ref<SceneObject> obj1;   ///< The marker.
  Ref<SceneObject> car;
  float distanceMaxRangeTemp = 5;  ///< Units; 100 once a car is in the zone.
  float distance = 0;              ///< Flat distance between marker and car, units.
  float intervalRange = 0;         ///< The marker's height last computed.
  float lastVal = 100000;          ///< The height applied last.
  float maxPositionY = 10;
  float minPositionY = 2.5f;
  bool isRevert = false;  ///< Turns toward the point mirrored through the origin.
  std::vector<Ref<MissionNavigationSystem>> _list;

  void TriggerEnter(SceneObject& go);
  void TriggerExit();
  void SetPositionToChild();

 private:
  void OnUpdate() override;
};

/// The zone around a marked place in the online city: the local player's car entering it starts the marker and an
/// on-screen indicator of the zone; leaving stops both.
class NavigationTrigger : public Component {
 public:
  Ref<MissionNavigationSystem> navigation;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 protected:
  /// Whether the collider is a car that the zone guides.
  virtual bool Guides(const Collider& other) const;
};

/// The same zone around a marked place of an offline level, where the one player's car is any car tagged "Player".
class OfflineNavigationTriggger : public NavigationTrigger {
 protected:
  bool Guides(const Collider& other) const override;
};

/// Inside a tunnel: tells the tunnel's lighting once when the local car comes into the zone and once when it leaves.
/// The drift missions' reset arms it for the next entry.
class TunnelTrigger : public Component {
 public:
  bool isTrigger = true;  ///< Armed for the next entry.
  bool isTriggerExit = false;
  Ref<ChangeColorInTunnel> tunnel;

  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void ResetNPC();

 protected:
  void OnWake() override;
  void OnDestroy() override;

 private:
  /// The tunnel stands in the city, which wakes before the room's drift service exists.
  void Subscribe();
  bool subscribed_ = false;
};

}  // namespace zt
