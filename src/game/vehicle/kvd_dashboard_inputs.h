#pragma once

#include "engine/scene/component.h"

namespace zt {

class Text;
class Image;
class KVD_CarControllerV3;
class DashBaglantiKMH;
class DashBaglantiRPM;

/// The gauges and displays of the driving screen: speed, gear, revs, nitro, and the lamps of the switches.
class KVD_DashboardInputs : public Component {
 public:
  Ref<Text> speedText;
  Ref<Text> gearText;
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

  /// "N" in neutral, "R" in reverse, "D" and the gear otherwise.
  static std::string GearName(const KVD_CarControllerV3& car);
  /// Binds the cockpit needles of `car`.
  void NeedleKur(SceneObject& car);

 private:
  void OnLateUpdate() override;
  Ref<KVD_CarControllerV3> boundCar_;
};

}  // namespace zt
