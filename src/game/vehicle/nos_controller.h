#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace zt {

class Image;
class KVD_Camera;
class KVD_CarControllerV3;
class KVD_WheelCollider;
class SceneObject;

/// The nitro button, bar and needle of the player's car, the wider view while it burns, and the refill by drifting.
class NosController : public Component {
 public:
  Ref<KVD_CarControllerV3> _activeCar;
  Ref<SceneObject> butt;    ///< The nitro button; shown only for a car with nitro.
  Ref<Image> nosFillImage;  ///< The bar; a full tank fills it further the higher the nitro level.
  float maxNosSize = 0;
  float tempMaxNosSize = 0;
  int nitroLevel = 3;  ///< The car's bought level, 0..3; 0 has no nitro at all.
  std::vector<float> tempFillImageMaxAmount{0.2f, 0.3888f, 0.5833f, 0.7778f};
  float maxFillSpeed = 0.1f;
  float barVal = 0;          ///< The bar's fill, 0..1.
  Ref<SceneObject> nosIbre;  ///< The gauge's needle: turned clockwise one degree for each unit of nitro.
  Ref<KVD_WheelCollider> kvdWheel;
  float constValue = 0.5f;  ///< The drift value above which the tank refills.
  float driftVal = 0;
  float driftSpeedControl = 80;  ///< km/h.
  Ref<KVD_Camera> _kvdCamera;
  bool isActive = false;

  void GetReferences(KVD_CarControllerV3& car);
  void SetNosBarUI();
  void EnableDisableNos();
  void DisableNos();
  void OnNosValueDecreased(float amount);
  void FillNos();
  void UpdateNosBarFill(float amount, bool setup);
  void SetIbre();
  void NosCameraController(bool on);
  bool IsDrifting();

 protected:
  void OnWake() override;

 private:
  void OnLateUpdate() override;
};

}  // namespace zt
