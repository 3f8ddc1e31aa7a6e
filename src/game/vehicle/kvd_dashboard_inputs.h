#pragma once

#include "engine/scene/component.h"

namespace zt {

class DashBaglantiKMH;
class DashBaglantiRPM;
class Image;
class KVD_CarControllerV3;
class SceneObject;
class Text;

/// The gauge driver of the driving screen: copies the player car's state each frame, fills the rev and nitro bars,
/// turns the cockpit needles and lights the switches; `KVD_UIDashboardDisplay` writes the texts.
class KVD_DashboardInputs : public Component {
 public:
  Ref<Image> rpmFill;  ///< Filled 0..1 with the revs.
  Ref<Image> nosFill;
  // Switch faces that light up amber while their switch is on.
  Ref<Text> lightsLamp;
  Ref<Text> leftSignal;
  Ref<Text> rightSignal;
  Ref<Text> beltLamp;

  // The needles inside the car's cockpit, bound to whichever car is the player's.
  Ref<DashBaglantiRPM> rpmBag;
  Ref<DashBaglantiKMH> kmhBag;
  Ref<SceneObject> RPMNeedleIN;
  Ref<SceneObject> KMHNeedleIN;

  float KMH = 0;
  float RPM = 0;
  int Gear = 0;
  bool NGear = false;
  bool isDailyQuestSpeedEvent = false;  ///< The top-speed quest step was reported, once for the scene.

  static constexpr float kQuestSpeed = 400;  ///< km/h.

  /// Binds the cockpit needles of `car`.
  void NeedleKur(SceneObject& car);

 private:
  void OnLateUpdate() override;
  Ref<KVD_CarControllerV3> boundCar_;
};

}  // namespace zt
