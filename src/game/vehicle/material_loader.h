#pragma once

#include "engine/base/geometry.h"
#include "engine/scene/component.h"
#include "platform/realtime/network_views.h"

namespace zt {

class SceneObject;

enum class OVFuelState;
class KVD_CarControllerV3;

/// The car root: names the car, opens and closes its door or convertible roof for every player, and stops and
/// restarts it for the fuel. Despite its name it loads no materials.
class MaterialLoader : public Component, public realtime::RemoteCallReceiver {
 public:
  static constexpr const char* kCarStateCall = "RPCCarStateListener";
  static constexpr const char* kDoorCall = "OpenCloseDoorRPC";
  static constexpr const char* kBurnCall = "BurnFuncRPC";

  std::string aracIsmi;  ///< The car's model id: its object's name, or a bot's `botCarName`, without "(Clone)".
  bool isRacingBotCar = false;  ///< A ranked race bot's car, named by `botCarName` rather than by its object.
  std::string botCarName;
  Ref<KVD_CarControllerV3> controller;
  Ref<SceneObject> ambulanceDoorObject;  ///< The animated door or convertible roof; empty on ordinary cars.
  Ref<SceneObject> cabrioIntObject;      ///< The convertible roof as the cockpit shows it.
  Ref<SceneObject> baseTransform;        ///< The door's closed place, for the offline door move.
  Ref<SceneObject> openTransform;        ///< Its open place.
  bool isOpenCab = false;                ///< The last roof or door state; true is open.
  int ownerActor = 0;  ///< The room's number of the player who owns the car, from its view when it wakes.
  // Where the car last stood on a road, sampled once a second for the recovery.
  Vec3 carRecoveryOffset{};              ///< From the car's position to where the road ray starts.
  float carRecoveryRaycastDistance = 1;  ///< Metres of the ray straight down.
  int layerMask = 11;                    ///< The number of the one layer the ray may hit: the road.
  float savetimer = 1;                   ///< Seconds between samples.
  float recoveryTime = 0;                ///< Seconds since the last sample.
  Vec3 lastPosOnRoad{};                  ///< (0,0,0) until the car was first seen on a road.
  Vec3 lastRotOnRoad{};                  ///< Euler angles, local.

  /// Opens or closes the door: outside a room at once, in a room on every player's copy of the own car.
  void SendOpenClose(bool state);
  void OpenCloseDoor(bool state);
  void SendCabrio(bool state);
  void CabrioOp(bool state);
  /// "OpenCloseDoorRPC": only the car's owner may open or close it, so a call from anyone else is refused.
  bool OpenCloseDoorRPC(bool state, int senderActor);
  /// The burnout lock on every player's copy of the car: false holds it in place while its wheels spin, true frees
  /// it. Outside a room nothing changes.
  void SendBurn(bool state);
  /// "BurnFuncRPC": only the car's owner may lock or free it, so a call from anyone else is refused.
  bool BurnFuncRPC(bool state, int senderActor);
  /// Shows (true) or hides (false) the own car on every other client, also for players who join later. The own
  /// client keeps showing it. Outside a room nothing changes.
  void SendRPCCarState(bool state);
  /// "RPCCarStateListener": only the car's owner may show or hide it, so a call from anyone else is refused.
  bool RPCCarStateListener(bool state, int senderActor);
  bool OnRemoteCall(std::string_view method, const realtime::ValueArray& arguments,
                    const realtime::MessageInfo& info) override;
  /// The pop-up headlights of the cars that have them.
  void LightOp(bool state);
  /// Samples the road under the car once `savetimer` has passed since the last sample.
  void CarRecovery();

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnLateUpdate() override { CarRecovery(); }

 private:
  void OnFuelState(OVFuelState state);
  /// In a room, the own car's call of `method` with `state` to every copy, its own included and later joiners too;
  /// false outside a room.
  bool CallForAll(const char* method, bool state);
};

}  // namespace zt
