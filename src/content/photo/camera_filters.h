#pragma once

namespace zt {

/// The colour filters' look-up textures under "Filters/": "Ocean", "Living In Color", "Cold Pop", "Lo-Fi", "Sunset".
void AddCameraFilters();

}  // namespace zt
