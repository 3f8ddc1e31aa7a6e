#pragma once

#include "engine/base/geometry.h"

namespace zt {

class JsonFields;

/// Where the player put one driving control, as the layout editor saves it.
struct UIPropertyInfo {
  Vec3 uiAnchoredPosition{};   ///< Canvas units from the anchors; z is always 0.
  Vec3 uiScale{1};             ///< The same factor on all axes.
  float uiTransparentVal = 1;  ///< 0 invisible, 1 opaque.
  bool uiIsActive = true;

  void Fields(JsonFields& f);
};

}  // namespace zt
