#pragma once

#include <optional>

#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace zt {

class CanvasGroup;

/// Fades the canvas group on its object, each frame, to the opacity that `Alpha` gives, and leaves it whole once it
/// goes off. What decides the opacity is each kind's own.
class CanvasGroupFade : public Component {
 protected:
  /// `hidesFromTaps`: out of sight, the group takes no taps either, so that a hidden button never answers.
  explicit CanvasGroupFade(bool hidesFromTaps = false) : hidesFromTaps_(hidesFromTaps) {}
  /// The opacity that the group should have now; nothing leaves it as it is.
  virtual std::optional<float> Alpha() const = 0;

  void OnWake() override;
  void OnDisable() override;

 private:
  void OnLateUpdate() override;

  Ref<CanvasGroup> group_;
  bool hidesFromTaps_;
};

}  // namespace zt
