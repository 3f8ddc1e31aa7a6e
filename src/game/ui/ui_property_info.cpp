/*
 * Ties each layout value to its JSON key; renaming a key loses the match with layouts saved
 * earlier.
 */
#include "game/ui/ui_property_info.h"

#include "engine/base/json_fields.h"

namespace zt {

void UIPropertyInfo::Fields(JsonFields& f) {
  f("uiAnchoredPosition", uiAnchoredPosition);
  f("uiScale", uiScale);
  f("uiTransparentVal", uiTransparentVal);
  f("uiIsActive", uiIsActive);
}

}  // namespace zt
