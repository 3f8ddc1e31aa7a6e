/*
 * Keeps a panel of sound and vibration controls in step with the stored settings. StartControl,
 * run at each enable, first loads the stored values into the current* fields, and two helpers then
 * paint labels, toggles and sliders from those fields. The Change* handlers go the other way: they
 * update the field, redraw its label and pass the value on to its store and, for sound, to
 * whatever plays it. Switches are stored in Database, volumes in Prefs.
 */
#include "game/ui/settings/menu_options_sound.h"

#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/prefs/prefs.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "engine/widgets/toggle.h"
#include "game/core/language_handler.h"
#include "game/data/database.h"
#include "game/levels/level_loader.h"
#include "game/ui/sound/menu_muzik.h"

namespace zt {
namespace {

// The cast drops the fraction instead of rounding: 0.756 gives 75.6 and is shown as 75.
void ShowPercent(const Ref<Text>& label, float volume) {
  if (label) label->text = std::to_string(static_cast<int>(volume * 100));
}

}  // namespace

void MenuOptionsSound::StartControl() {
  Database& database = Database::Instance();
  // The database holds the opposite sense: Mute being true means this switch is off.
  currentMusicEffect = !database.Mute();
  currentParkSensorEffect = database.Sensor();
  currentVibration = database.VibrationPermission();
  currentVoiceEffectLevel = Prefs::GetFloat("SoundVolumeLevel", 1);
  currentMusicLevel = Prefs::GetFloat("MusicVolumeLevel", 1);
  // Both calls read the fields set above, so they must come after the loading.
  StartEffectControl();
  StartVolumeControl();
}

// The hidden label's own text is the key given to LanguageHandler, so editing that text changes
// what is looked up. Without the label or the word, the old text stays.
void MenuOptionsSound::ShowSwitch(const Ref<Text>& label, bool on) const {
  const Ref<Text>& word = on ? hideTextOn : hideTextOff;
  if (label && word) label->text = LanguageHandler::GetString(word->text);
}

void MenuOptionsSound::StartEffectControl() {
  ShowSwitch(currentMusicEffectText, currentMusicEffect);
  ShowSwitch(currentParkSensorEffectText, currentParkSensorEffect);
  ShowSwitch(currentVibrationText, currentVibration == 1);
  // A notifying set could run a Change* handler bound to the toggle; those flip the state, which
  // would undo the value just loaded.
  if (musicEffectToggle) musicEffectToggle->SetIsOnWithoutNotify(currentMusicEffect);
  if (parkSensorToggle) parkSensorToggle->SetIsOnWithoutNotify(currentParkSensorEffect);
  if (vibrationToggle) vibrationToggle->SetIsOnWithoutNotify(currentVibration == 1);
}

void MenuOptionsSound::StartVolumeControl() {
  ShowPercent(currentVoiceLevelText, currentVoiceEffectLevel);
  ShowPercent(currentMusicLevelText, currentMusicLevel);
  if (voiceSlider) voiceSlider->SetValueWithoutNotify(currentVoiceEffectLevel);
  if (musicSlider) musicSlider->SetValueWithoutNotify(currentMusicLevel);
}

void MenuOptionsSound::ChangeVoiceVolumeSlider(float value) {
  currentVoiceEffectLevel = Clamp(value, 0.0f, 100.0f);
  ShowPercent(currentVoiceLevelText, currentVoiceEffectLevel);
  if (menuMusic) menuMusic->SetSoundVolume(currentVoiceEffectLevel);
  Prefs::SetFloat("SoundVolumeLevel", currentVoiceEffectLevel);
  Log::Info("Save Voice Volume : {}", currentVoiceEffectLevel);
}

void MenuOptionsSound::ChangeMusicLevelSlider(float value) {
  currentMusicLevel = Clamp(value, 0.0f, 100.0f);
  ShowPercent(currentMusicLevelText, currentMusicLevel);
  // MenuMuzik::OnStart fills muzik, so it can still be null here. The level is stored below
  // regardless, and that start reads the same key.
  if (menuMusic && menuMusic->muzik) menuMusic->muzik->SetVolume(currentMusicLevel);
  Prefs::SetFloat("MusicVolumeLevel", currentMusicLevel);
  Log::Info("Save Music Volume : {}", currentMusicLevel);
}

void MenuOptionsSound::ChangeMusicEffectButton() {
  currentMusicEffect = !currentMusicEffect;
  ShowSwitch(currentMusicEffectText, currentMusicEffect);
  Database::Instance().SetMute(!currentMusicEffect);
  // With a loader, the loader does the muting; without one the listener's volume is set directly,
  // 0 for off and 1 for on.
  if (Ref<LevelLoader> loader = LevelLoader::Instance()) {
    currentMusicEffect ? loader->Unmute() : loader->Mute();
  } else {
    AudioListener::SetVolume(currentMusicEffect ? 1 : 0);
  }
  Log::Info("Save Music Effect : {}", currentMusicEffect ? "True" : "False");
}

void MenuOptionsSound::ChangeParkSensorEffectButton() {
  currentParkSensorEffect = !currentParkSensorEffect;
  ShowSwitch(currentParkSensorEffectText, currentParkSensorEffect);
  Database::Instance().SetSensor(currentParkSensorEffect);
  Log::Info("Save Park Sensor Effect : {}", currentParkSensorEffect ? "True" : "False");
}

void MenuOptionsSound::ChangeVibrationButton() {
  // The state is an int: 0 becomes 1, and any other value becomes 0.
  currentVibration = currentVibration == 0 ? 1 : 0;
  ShowSwitch(currentVibrationText, currentVibration == 1);
  Database::Instance().SetVibrationPermission(currentVibration);
  Log::Info("Save Vibration : {}", currentVibration);
}

}  // namespace zt
