#include "game/online/net/authentication_relay.h"

#include "engine/scene/scene.h"

namespace zt {

bool AuthenticationRelay::InOneOfTheRealtimeMaps() { return IsRealtimeMap(Scenes::Active().Name()); }

}  // namespace zt
