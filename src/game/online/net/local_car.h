#pragma once

#include "engine/scene/component.h"

namespace zt {

class Collider;
class KVD_CarControllerV3;

/// The one place that tells which car is the local player's. Offline it is the vehicle controller's active car; in
/// a room of the realtime relay it is the car whose network view is the local player's.
namespace local_car {

/// Whether the game is in a room of the realtime relay.
bool InRoom();
/// The local player's car object; empty when there is none yet.
Ref<SceneObject> Object();
/// The local player's car controller; empty when there is none yet.
Ref<KVD_CarControllerV3> Controller();
/// Whether `car` (any object of a car) is the local player's: offline every car is, in a room only one whose view is
/// the local player's.
bool IsMine(const SceneObject& car);
/// Whether a collider is one of the local player's car: tagged "Player" and, in a room, under the local player's
/// view. For the areas that a player's own car sets off.
bool IsLocalPlayer(const Collider& other);

}  // namespace local_car

}  // namespace zt
