/*
 * Picks full opacity or `dimmed`; without a control the group stays untouched.
 */
#include "game/ui/widgets/dim_when_disabled.h"

#include "engine/widgets/selectable.h"

namespace zt {

std::optional<float> DimWhenDisabled::Alpha() const {
  if (!control) return std::nullopt;
  return control->IsInteractable() ? 1.0f : dimmed;
}

}  // namespace zt
