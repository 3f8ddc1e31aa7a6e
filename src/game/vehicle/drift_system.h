#pragma once

#include <string>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace zt {

class KVD_CarControllerV3;
class KVD_KeyButton;
class MaterialLoader;
class Rigidbody;
class Widget;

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
  Ref<Widget> img;  ///< The drift button's face.
  Color onColor = Color::Hex(0xf2a516);
  Color offColor = colors::kWhite;
  Ref<KVD_KeyButton> driftButton;
  Ref<Widget> bimg;  ///< The burnout button's face.
  Color bonColor = Color::Hex(0xf2a516);
  Color boffColor = colors::kWhite;
  Ref<KVD_KeyButton> burnButton;
  Ref<MaterialLoader> materialLoader;  ///< The own car's root in a room; found through the room's local car.

  void driftOnOff();
  void BurnModOnOff();
  void createConfig();
  /// A drag race's start frees the burnout lock on this screen only.
  void DragRaceBurnOff();

 protected:
  void OnStart() override;

 private:
  void OnUpdate() override;
  static Ref<KVD_CarControllerV3> ActiveCar();
};

}  // namespace zt
