#pragma once

#include <string>

#include "engine/scene/component.h"
#include "game/core/singleton.h"

namespace zt {

class ProfileView;
struct WhoIsThisPersonResponse;

/// Opens the player's own profile in a new profile screen.
class MyProfileHandler : public Component {
 public:
  Ref<SceneObject> profileParent;  ///< When unset, the first `ProfileHandler` of the scene.
  Ref<SceneObject> loginPanel;     ///< Shown instead when the backend is not reachable.

  void OpenProfile();
  /// Draws the own profile into `view`.
  static void BuildProifle(ProfileView& view);

 protected:
  void OnWake() override;
};

/// Draws the player's own profile into a screen that is already there.
class MyProfileHandlerExtreme : public Component {
 public:
  Ref<ProfileView> profileView;  ///< When unset, the first profile screen of the scene.

  void OpenProfile();

 protected:
  void OnWake() override;
};

/// Fetches another player's profile by id number and draws it into its screen.
class whoIsThis : public SingletonBehaviour<whoIsThis> {
 public:
  Ref<SceneObject> parent;
  Ref<ProfileView> profileHandler;  ///< The screen it fills; when unset, a new screen under `parent`.

  void OpenProfileScreen(const std::string& idnumber);
  /// Makes a fresh profile screen from the template under `under` (or the scene's profile parent).
  static Ref<ProfileView> NewScreen(Ref<SceneObject> under = {});
};

}  // namespace zt
