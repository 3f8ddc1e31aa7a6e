#pragma once

#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace zt {

class CanvasGroup;
class Selectable;

/// Fades a whole control, its caption and icon too, while it takes no taps: a dark button whose white caption stayed
/// bright would look as pressable as its neighbours. Fades the canvas group on its object.
class DimWhenDisabled : public Component {
 public:
  Ref<Selectable> control;
  float dimmed = 0.4f;  ///< Opacity while the control is not interactable.

 protected:
  void OnWake() override;
  void OnDisable() override;

 private:
  void OnLateUpdate() override;

  Ref<CanvasGroup> group_;
};

}  // namespace zt
