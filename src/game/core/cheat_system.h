#pragma once

#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace zt {

class InputField;
class SceneObject;
class Slider;
class Text;

/// The hidden developer panel: its working part shows only once the access code of the developer settings is typed.
/// It grants catalogue cars, prints quest and income state and picks a random quality.
class CheatSystem : public Component {
 public:
  Ref<InputField> field;     ///< The car id for `AddCar`.
  Ref<InputField> keyPanel;  ///< Where the access code is typed.
  Ref<SceneObject> panel;
  Ref<Text> voiceDetectionValue;
  Ref<Slider> voiceDetectSlider;
  bool state = false;  ///< The camera-debug flag.

  void OpenPanel();
  void AddCar();
  void DailyQuestLog();
  void EarningMoneyLog();
  void SetVoiceDetectorThreshold(float val);
  void ChangeQualityRandom();
  void CameraDebug() { state = !state; }

 protected:
  void OnStart() override;
};

}  // namespace zt
