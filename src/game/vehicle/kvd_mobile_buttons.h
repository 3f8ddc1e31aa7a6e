#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace zt {

class AudioSource;
class KVD_CarControllerV3;
class KVD_Mirror;
class KVD_UIController;
class KVD_UISteeringWheelController;
class SceneObject;

/// The driving input of a scene's control canvas: reads the pedals, steering buttons, tilt and handbrake every frame
/// and writes them onto the active player car. Also the horn, the camera button and the choice of steering control.
class KVD_MobileButtons : public Component {
 public:
  int CallOrder() const override { return -20; }

  Ref<KVD_UIController> gasButton;
  Ref<KVD_UIController> gradialGasButton;
  Ref<KVD_UIController> brakeButton;
  Ref<KVD_UIController> gradialBrakeButton;
  Ref<KVD_UIController> leftButton;
  Ref<KVD_UIController> rightButton;
  Ref<KVD_UIController> handbrakeButton;
  Ref<KVD_UIController> NOSButton;
  Ref<KVD_UISteeringWheelController> steeringWheel;
  Ref<SceneObject> gearButton;  ///< The automatic lever; hidden while the brake reverses the car.  ///< Shown only for
                                ///< that control type, the buttons otherwise.

  float gasInput = 0;
  float brakeInput = 0;
  float leftInput = 0;
  float rightInput = 0;
  float steeringWheelInput = 0;
  float handbrakeInput = 0;
  float NOSInput = 1;  ///< The boost factor, 1..2.5.
  float gyroInput = 0;
  /// The player car's door or convertible roof, published by the car root for the door and roof buttons.
  static inline Ref<SceneObject> ambulanceDoor;
  Ref<AudioSource> hornAudio;

  /// 0 buttons, 1 tilt, 2 steering wheel; anything else keeps the present choice.
  void ChangeController(int index);
  void ChangeCamera();
  Ref<SceneObject> sirenObj;  ///< The siren switch; shown only for a car with a light bar.
  /// Counts one use of the current car, outside the menu, and shows the siren switch for a car that has a light bar.
  void CarSirenControl();
  void HornSetUp();
  void HornPlay();
  void HornStop();
  static float GetInput(const Ref<KVD_UIController>& control);

  /// The own car's two mirrors, the second child of its "Mirrors" first; the button steps through first only,
  /// second only, both and none.
  std::vector<Ref<KVD_Mirror>> Aynalar;
  Ref<SceneObject> HedefOku;  ///< The guide arrow, moved out of the way while the second mirror shows.
  int aynaIndex = 0;
  /// Hides every mirror of the scene.
  void Kuruldu();
  /// Finds the own car's mirrors, then shows the next step.
  void Mirrors();
  /// The mirror button.
  void Ayna();

 protected:
  void OnStart() override;
  /// The controls going away (photo mode puts the driving screen away) let go of the pedals and the wheel.
  void OnDisable() override;

 private:
  void OnUpdate() override;
  bool FindOwnMirrors();
};

}  // namespace zt
