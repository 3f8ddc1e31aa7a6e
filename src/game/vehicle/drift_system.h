#pragma once

#include <string>

#include "engine/scene/component.h"

namespace zt {

class KVD_CarControllerV3;
class Rigidbody;
class Image;

/// The drift and burnout switches of the driving screen; they act on the active player car.
class driftsystem : public Component {
 public:
  bool configCre = false;
  bool driftMod = false;
  bool burnMod = false;
  Vec3 baseCOM{};
  Vec3 driftCOM{};
  Ref<Rigidbody> rb;
  std::string ccn;  ///< The car that the set-up was taken from.
  Ref<Image> img;   ///< The drift button's face.
  Color onColor = Color::Hex(0xf2a516);
  Color offColor = colors::kWhite;

  void driftOnOff();
  void BurnModOnOff();
  void createConfig();

 private:
  static Ref<KVD_CarControllerV3> ActiveCar();
};

}  // namespace zt
