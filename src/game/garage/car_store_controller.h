#pragma once

#include "engine/scene/component.h"

namespace zt {

/// Takes the withdrawn car "jesko" back from older profiles, once per profile, and refunds it in cash.
class CarStoreController : public Component {
 public:
  static constexpr int kRefund = 600'000;
  bool isListened = false;

  /// Starts the refund a second from now; later calls do nothing.
  void JeskoControlListener();
  /// The refund itself.
  void JeskoControl();

 protected:
  void OnStart() override { JeskoControlListener(); }
};

}  // namespace zt
