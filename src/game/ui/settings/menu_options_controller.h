#pragma once

#include <vector>

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "game/ui/settings/settings_type.h"

namespace zt {

class Button;
class Text;

/// The control-style choosers of the options: steering control type, throttle style and brake style. A button's
/// place in its list is the value it stands for.
class MenuOptionsController : public Component {
 public:
  std::vector<Ref<Button>> controllerButtons;
  std::vector<Ref<Button>> gasButtons;
  std::vector<Ref<Button>> brakeButtons;
  int controllerType = 0;
  int gasType = 0;
  int brakeType = 0;
  Color notSelectedColor{1, 1, 1, 0.5f};
  Color selectedColor = colors::kWhite;

  void StartControl();
  void UpdateUIController(int type);
  void UpdateUIGasController(int type);
  void UpdateUIBrakeController(int type);
  void GetControllerType();
  void GetGasType();
  void GetBrakeType();
  void SaveController();
  void SaveGasType();
  void SaveBrakeType();

 protected:
  void OnWake() override;
  /// The window may have told its listeners before this woke, on the first showing.
  void OnStart() override { StartControl(); }

 private:
  /// The chosen button is not interactable; each button's parent image takes the tint of its state.
  void MarkTinted(const std::vector<Ref<Button>>& buttons, int chosen) const;
};

/// A row of picture buttons for the throttle style or the steering input.
class SettingsModeChangeWithSprite : public Component {
 public:
  SettingsType type = SettingsType::GasPedal;
  /// Throttle: 0 slider, 1 buttons. Steering: 0 buttons, 1 tilt, 2 steering wheel.
  std::vector<Ref<Button>> buttons;

  void GetAllSettingsForUI();
  void CloseAllButtons(Ref<Button> chosen);
  void getGasPedal(int value);
  void getDireksiyon();
  void setGasPedal(int value);
  /// Stores the steering input, both for this window and for the driving controls.
  void setDireksiyon(int value);

 protected:
  void OnStart() override { GetAllSettingsForUI(); }
};

/// The vibration switch's "ON"/"OFF" label.
class VibrateOnOff : public Component {
 public:
  Ref<Text> vibration;

  void SetVibrate();

 protected:
  void OnStart() override { Show(); }

 private:
  void Show();
};

}  // namespace zt
