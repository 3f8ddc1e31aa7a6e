#pragma once

#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace zt {

class Routine;
class SceneObject;

/// The state of the game's services as the rest of the game reads it. One instance is kept across scenes; copies in
/// later scenes remove themselves. The events and flags are process-wide.
class ServisKontrol : public Component {
 public:
  /// Sign-in finished; the profile's owner is known.
  static inline Event<> SignIn;
  static inline Event<> SignInFailed;
  static inline Event<> SignOut;

  /// A sign-in to a new account is under way: a reset of the profile is not reported then.
  static inline bool newAccountLogin = false;
  /// Read by online pages; no sign-in path of the offline game sets them.
  static inline bool LoggedInHuawei = false;
  static inline bool IsAuthenticated = false;

  bool AutoLogin = true;
  bool LogGooglePlayEvents = true;

  static Ref<ServisKontrol> Instance();
  /// The sign-in service has a signed-in player and the services were started for them.
  static bool SignedInAnyNetwork() { return servicesSignedIn_; }
  static void SetServicesSignedIn(bool signedIn) { servicesSignedIn_ = signedIn; }

  void CikisYap() { SignOut.Raise(); }
  /// Signing in happens only through the sign-in panel; callers that find the player signed out call this.
  void GirisYap() {}
  /// Lets the next game-mission check count the sign-in step.
  void GameMissionSignIn();
  /// Waits three seconds, then raises `SignIn`; nothing in the game starts it.
  Routine SoketBekleyici();

  void OnWake() override;
  void OnDestroy() override;

 private:
  static inline Ref<ServisKontrol> _instance;
  static inline bool servicesSignedIn_ = false;
};

/// Hides the no-cloud popup once the player is signed in.
class ServisKontrolReferans : public Component {
 public:
  Ref<SceneObject> bulutsuzPopup;
  void SignIn();
  void OnWake() override;
};

}  // namespace zt
