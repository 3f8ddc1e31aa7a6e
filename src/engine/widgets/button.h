#pragma once

#include "engine/base/event.h"
#include "engine/widgets/selectable.h"

namespace zt {

class SceneObject;

/// Raises `onClick` when tapped while interactable. Bound listeners run before those added at run time.
class Button : public Selectable, public PointerClickHandler {
 public:
  Event<> onClick;

  /// Raises `onClick` as a tap would, but also when the button is hidden or not interactable.
  void Click() const { onClick.Raise(); }

  void OnPointerClick(PointerEvent& event) override;
  void CopyTo(SceneObject& target) const override;
};

}  // namespace zt
