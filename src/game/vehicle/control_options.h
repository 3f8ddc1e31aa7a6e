#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/scene/component.h"

namespace zt {

class AutoReverseController;
class CanvasGroup;
class HoodPositionController;
class Image;
class KVD_MobileButtons;
class SceneObject;
class SwheelPositionController;
class Text;
class Toggle;
class UIPropertiesSystem;
class Widget;

/// The in-race control options: which steering control is chosen, and which pedal kinds. It only recolours; the
/// control type itself is switched by `KVD_MobileButtons::ChangeController`.
class ControlUIoptionGamePlay : public Component {
 public:
  /// One per steering control: 0 buttons, 1 tilt, 2 steering wheel.
  std::vector<Ref<Widget>> controls;
  Ref<Widget> ButtonGas;
  Ref<Widget> GradualGas;
  Ref<CanvasGroup> ButtonBrake;
  Ref<CanvasGroup> GradualBrake;
  Color notSelectedColor{1, 1, 1, 0.5f};
  Color selectedColor{1, 1, 1, 1};

  void Refresh();
  void ChangeControl(int control);
  void RefreshGasBrake();

 protected:
  void OnEnable() override;
};

/// The driving options screen over a paused race: it returns to the screen that opened it, and hands over to the
/// layout editor and back.
class DrivingOptionsScreen : public Component {
 public:
  Ref<SceneObject> screen;  ///< What opens and closes.
  Ref<SceneObject> back;    ///< Shown again on close; may be empty.
  Ref<UIPropertiesSystem> editor;
  Ref<KVD_MobileButtons> input;
  Ref<ControlUIoptionGamePlay> option;
  Ref<AutoReverseController> autoReverse;
  Ref<Toggle> autoReverseToggle;
  Ref<Text> autoReverseState;  ///< "ON" or "OFF".
  Ref<Toggle> sensorToggle;
  /// Their entry buttons work in the cockpit view only, checked each time the options open.
  Ref<HoodPositionController> hood;
  Ref<SwheelPositionController> wheel;

  void Open(Ref<SceneObject> from);
  void Close();
  /// Both the input and the option panel.
  void ChooseControl(int control);
  void SetAutoReverse(bool on);
  void EditControls();

 private:
  void OnEditorClosed();
  bool editing_ = false;
  void OnUpdate() override;
};

}  // namespace zt
