#pragma once

namespace zt {

class SceneObject;

/// The police of a room's city: the pursuit coordinator, each city's speed traps on its longest straights and the
/// interceptor's spawn point, and on `canvas` the chase bar, the police icon and the result.
void AddSpeedTraps(SceneObject& services, SceneObject& canvas);
/// The object template of the speed trap's interceptor.
void AddInterceptorTemplate();

}  // namespace zt
