#pragma once

#include "content/kit/kit.h"

namespace zt {

/// A ring that fills round and round while its notice shows.
void AddWaitingRing(SceneObject& notice);

}  // namespace zt
