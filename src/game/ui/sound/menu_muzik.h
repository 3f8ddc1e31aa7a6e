#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"
#include "engine/scene/routine_handle.h"

namespace zt {

class AudioSource;
class Routine;
class SceneObject;
class Slider;

/// The main menu's music: a playlist shuffled once per visit and played without end, with the player's music switch,
/// the two menu volumes, a pause around the car purchase and a fade before leaving.
class MenuMuzik : public Component {
 public:
  /// Taken from the object at start.
  Ref<AudioSource> muzik;
  std::vector<Asset<AudioClip>> muzikler;
  int index = 0;
  /// Set when `StopMusics` paused a playing track; never cleared.
  bool isPlaying = false;
  float RemainingTime = 0;  ///< Seconds of the track left at the last resume.
  Ref<Slider> musicSlider;
  Ref<Slider> soundSlider;
  /// The menu's sound-effect sources, which follow the sound volume.
  std::vector<Ref<AudioSource>> optionsSesler;
  Ref<SceneObject> VibrateImg;
  Ref<SceneObject> NoVibrateImg;
  std::string title = "[MENU_MUZİK] ";

  void StopMusics();
  void Resume();
  void Pause();
  void Mute();
  void UnMute();
  void Vibrate();
  void NoVibrate();
  void SetMusicVolume(float value);
  void SetSoundVolume(float value);
  void FadeOutLevelChange();
  /// Lowers `audioSource` to silence over `fadeTime` seconds, stops it and puts its volume back.
  static Routine FadeOut(Ref<AudioSource> audioSource, float fadeTime);
  void getSoundVolumes();
  void FinishMusic();

 protected:
  void OnStart() override;

 private:
  Routine EndlessPlayMusic();
  Routine MusicStarter(float remaining);

  RoutineHandle routine_;
};

}  // namespace zt
