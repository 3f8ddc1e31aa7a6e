#pragma once

#include <string>

#include "engine/scene/component.h"
#include "game/backend/social_records.h"

namespace zt {

class SceneObject;

/// Drops the backend connection when the same account connects from another device, and says so. Kept across scenes;
/// the popup it owns leads back to the main menu, which connects again.
class SameAccountDetection : public Component {
 public:
  Ref<SceneObject> sameAccountPopup;

  static Ref<SameAccountDetection> Instance() { return instance_; }

  void OnAnotherDeviceDetect(const AnotherDeviceConnect& anotherDevice);
  void ReloadToMenu();

  void OnWake() override;
  void OnDestroy() override;

 private:
  static inline Ref<SameAccountDetection> instance_;
};

}  // namespace zt
