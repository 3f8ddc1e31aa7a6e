#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace zt {

class KVD_MobileButtons;

/// The car's body: which model and view are shown, the exhaust places and the automatic drive/reverse setting.
class CarBodyController : public Component {
 public:
  bool autoReverseEnabled = false;   ///< Holding the brake at low speed swaps drive and reverse.
  bool OnUpdateCam = false;          ///< The cockpit view is being set up; the steering wheel holds still.
  Ref<SceneObject> egzosGameObject;  ///< The factory exhaust's flame.
  Vec3 exOne{};                      ///< Local place of the first exhaust pipe.
  Vec3 exTwo{};                      ///< Of the second; zero for a car with one pipe.
  Ref<SceneObject> exteriorModel;
  Ref<SceneObject> cockpitModel;
  Ref<KVD_MobileButtons> rmb;

  /// True shows the driving screen's gear lever and turns automatic reverse off; false hides the lever and turns it
  /// on. The choice is the player's and is kept.
  void SetAutoReverse(bool aR);
  /// Keeps the automatic-reverse choice in the profile, saving only a change.
  static void StoreAutoReverse(bool on);

 protected:
  void OnWake() override;
};

}  // namespace zt
