#pragma once

#include "engine/scene/component.h"

namespace zt {

/// Lets Escape press the button on its object. Of all back keys on shown screens, the one shown last answers, so
/// Escape always closes the screen on top.
class BackKey : public Component {
 public:
  /// The back key that Escape would press now, if any.
  static Ref<BackKey> Current();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnUpdate() override;
};

}  // namespace zt
