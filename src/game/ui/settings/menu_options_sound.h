#pragma once

#include "engine/scene/component.h"

namespace zt {

class MenuMuzik;
class Slider;
class Text;
class Toggle;

/// The sound panel of the options: the effect and music volumes, and switches for all sound, the parking sensor
/// and vibration. Everything is stored the moment it changes.
class MenuOptionsSound : public Component {
 public:
  bool currentMusicEffect = true;  ///< All game sound on.
  bool currentParkSensorEffect = true;
  int currentVibration = 0;
  float currentVoiceEffectLevel = 1;
  float currentMusicLevel = 1;
  Ref<Slider> voiceSlider;
  Ref<Slider> musicSlider;
  Ref<Text> currentVoiceLevelText;
  Ref<Text> currentMusicLevelText;
  Ref<Text> currentMusicEffectText;
  Ref<Text> currentParkSensorEffectText;
  Ref<Text> currentVibrationText;
  /// Hidden labels that hold the words for on and off, in the player's language.
  Ref<Text> hideTextOn;
  Ref<Text> hideTextOff;
  /// Switches that show the three states, when the panel has them; set without telling their listeners.
  Ref<Toggle> musicEffectToggle;
  Ref<Toggle> parkSensorToggle;
  Ref<Toggle> vibrationToggle;
  /// The menu's music player, whose sources the volumes reach.
  Ref<MenuMuzik> menuMusic;

  void StartControl();
  void StartEffectControl();
  void StartVolumeControl();
  void ChangeVoiceVolumeSlider(float value);
  void ChangeMusicLevelSlider(float value);
  void ChangeMusicEffectButton();
  void ChangeParkSensorEffectButton();
  void ChangeVibrationButton();

 protected:
  void OnEnable() override { StartControl(); }

 private:
  void ShowSwitch(const Ref<Text>& label, bool on) const;
};

}  // namespace zt
