#pragma once

#include "engine/base/ref.h"
#include "game/core/singleton.h"

namespace zt {

class SceneObject;

/// The online city's register of the room's cars.
// TODO(online): the room's players by name, the spawning of the own car and the caching of the cars of the others.
class NetworkManager : public SingletonBehaviour<NetworkManager> {
 public:
  /// The local player's car in the online city.
  Ref<SceneObject> localCar;
};

}  // namespace zt
