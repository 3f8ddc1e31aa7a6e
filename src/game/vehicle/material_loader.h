#pragma once

#include "engine/scene/component.h"

namespace zt {

enum class OVFuelState;
class KVD_CarControllerV3;

/// The car root: names the car, opens and closes its door or convertible roof for every player, and stops and
/// restarts it for the fuel. Despite its name it loads no materials.
class MaterialLoader : public Component {
 public:
  std::string carName;
  Ref<KVD_CarControllerV3> controller;
  Ref<SceneObject> ambulanceDoorObject;  ///< The animated door or convertible roof; empty on ordinary cars.
  Ref<SceneObject> cabrioIntObject;      ///< The convertible roof as the cockpit shows it.
  Ref<SceneObject> baseTransform;        ///< The door's closed place, for the offline door move.
  Ref<SceneObject> openTransform;        ///< Its open place.
  bool isOpenCab = false;                ///< The last roof or door state; true is open.
  int ownerActor = 0;  ///< The room's number of the player who owns the car. TODO(online): set by the realtime view.

  void SendOpenClose(bool state);
  void OpenCloseDoor(bool state);
  void SendCabrio(bool state);
  void CabrioOp(bool state);
  /// "OpenCloseDoorRPC": only the car's owner may open or close it, so a call from anyone else is refused.
  bool OpenCloseDoorRPC(bool state, int senderActor);
  /// The pop-up headlights of the cars that have them.
  void LightOp(bool state);

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  void OnFuelState(OVFuelState state);
};

}  // namespace zt
