#pragma once

#include "engine/scene/component.h"

namespace zt {

class SceneObject;
class Text;

/// Tells the player that the progress kept on this device was damaged or lost, on each menu until the backend has
/// answered, and then that the profile came back from the cloud when the sign-in brought it. A lost sign-in alone is
/// told on each menu until the player signs in again.
class SavedProgressNotice : public Component {
 public:
  Ref<SceneObject> panel;
  Ref<Text> message;

  static constexpr const char* kLost =
      "The saved progress on this device was damaged or missing. Sign in, and your profile comes back from the cloud.";
  static constexpr const char* kRestored = "Your profile came back from the cloud.";

 protected:
  void OnStart() override;

 private:
  void ProfileReceived();
  void Show(const char* english);
};

}  // namespace zt
