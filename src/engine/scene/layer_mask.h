#pragma once

#include <cstdint>

namespace zt {

/// One bit for each of the 32 layers. The layers' numbers are in layers.h.
using LayerMask = uint32_t;
inline constexpr LayerMask kAllLayers = ~LayerMask{0};

template <class... Layers>
constexpr LayerMask MaskOf(Layers... layers) {
  return (LayerMask{0} | ... | (LayerMask{1} << layers));
}

namespace layer {
/// The one layer the engine itself gives a meaning: rays pass through it unless a query asks for it. The game's
/// layers are in layers.h.
inline constexpr int kIgnoreRaycast = 2;
}  // namespace layer

/// What a ray meets when its query names no layers.
inline constexpr LayerMask kDefaultRaycastLayers = kAllLayers & ~MaskOf(layer::kIgnoreRaycast);

}  // namespace zt
