#pragma once

#include <utility>

#include "engine/scene/layers.h"

namespace zt::physics {

/// The collision rules of every physics world: pairs of layers whose colliders never touch, triggers included. The
/// cars of an online race pass through each other: the races are driven against the clock and the rules, and an
/// opponent's copy, which only follows its owner's stream, costs nobody a fault.
inline constexpr std::pair<int, int> kIgnoredLayerPairs[] = {{layer::kRaceCars, layer::kRaceCars}};

}  // namespace zt::physics
