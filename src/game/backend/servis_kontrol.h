#pragma once

#include "engine/base/event.h"

namespace zt {

/// The state of the game's services as the rest of the game reads it.
class ServisKontrol {
 public:
  /// Sign-in finished; the profile's owner is known.
  static inline Event<> SignIn;
  /// A sign-in to a new account is under way: a reset of the profile is not reported then.
  static inline bool newAccountLogin = false;
  static bool SignedInAnyNetwork() { return IsAuthencticated; }
  /// Set once sign-in has started the services.
  static inline bool IsAuthencticated = false;
};

}  // namespace zt
