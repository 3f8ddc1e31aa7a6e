#pragma once

#include "engine/base/ref.h"
#include "game/ui/widgets/canvas_group_fade.h"

namespace zt {

class Selectable;

/// Fades a whole control, its caption and icon too, while it takes no taps: a dark button whose white caption stayed
/// bright would look as pressable as its neighbours. Fades the canvas group on its object.
class DimWhenDisabled : public CanvasGroupFade {
 public:
  Ref<Selectable> control;
  float dimmed = 0.4f;  ///< Opacity while the control is not interactable.

 protected:
  std::optional<float> Alpha() const override;
};

}  // namespace zt
