#pragma once

#include "engine/scene/component.h"

namespace zt {

/// Lets Escape press the button on its object. Of all back keys on shown screens, the one shown last answers, so
/// Escape always closes the screen on top.
class BackKey : public Component {
 public:
  /// The back key that Escape would press now, if any.
  static Ref<BackKey> Current();
  /// True when this frame's Escape belongs to a back key: one is shown, or one has just closed its screen. Other
  /// keys bound to Escape (the driving screen's pause) then leave it alone.
  static bool AnswersEscape();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnUpdate() override;
};

}  // namespace zt
