/*
 * Binds the filter's name and strength to their JSON keys.
 */
#include "game/ui/filter_info.h"

#include "engine/base/json_fields.h"

namespace zt {

void FilterInfo::Fields(JsonFields& f) {
  f("filterName", filterName);
  f("intensity", intensity);
}

}  // namespace zt
