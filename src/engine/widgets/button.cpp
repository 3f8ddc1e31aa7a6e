/*
 * Passes a pointer click on to `onClick`, or drops it when the button is not interactable.
 */
#include "engine/widgets/button.h"
#include "engine/scene/scene_object.h"

namespace zt {

void Button::OnPointerClick(PointerEvent& /*event*/) {
  if (IsInteractable()) Click();
}

void Button::CopyTo(SceneObject& target) const { target.Add<Button>(*this); }

}  // namespace zt
