#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/base/date_time.h"
#include "engine/scene/component.h"
#include "engine/scene/routine_handle.h"

namespace zt {

class AudioSource;
class Button;
class Routine;
class SceneObject;
class Slider;
class Text;
struct AudioGroup;

/// One track of the car radio.
struct RadioMusicInfo {
  int radioId = 0;             ///< Its position in the list.
  std::string radioName;       ///< The clip's resource path.
  std::string placholderName;  ///< The title the phone shows.
  std::string singerName;
  float endMusicTime = 0;
  Ref<Text> radioTitleText;  ///< Its text is shown on the radio's title label.
};

/// The car radio: one track at a time, loaded when needed, driven by the radio button and the phone's radio page.
class RadioSystem : public Component {
 public:
  static Ref<RadioSystem> Instance();

  /// Set: the next press of the radio button starts the radio.
  bool isRadioActive = true;
  int currentId = 0;
  std::optional<RadioMusicInfo> currentInfo;
  std::vector<RadioMusicInfo> radioMusicList;
  Ref<Slider> radioVolume;
  Ref<Text> currentRadioVolumeText;
  Asset<AudioClip> audioclip;
  /// What the radio sounds through, except in the views from inside the car.
  Asset<AudioGroup> radioAudioMixer;
  bool isInteriorRadio = false;
  Ref<SceneObject> car;
  Ref<Text> radioMusicTitleText;
  bool isMusicPaused = false;

  void RadioButton() { RadioOnOff(true, false); }
  /// True when the radio plays or starts loading. `isNewSystem` marks calls from the phone page.
  bool RadioOnOff(bool isNext, bool isNewSystem);
  void NextMusic();
  void PrevMusic();
  void PlayMusic();
  void PauseMusic();
  void ChangeRadioVolume();
  void ChangedCamera();
  void RadioFollow(Ref<SceneObject> myCar);
  void FinishSound();

  AudioSource& Source() const { return *audio_; }

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnLateUpdate() override;
  void Step(bool isNext);
  void RandomMusic(bool isNext);
  void ScheduleFinish(float seconds);
  void ShowVolume(float volume);
  Routine NewRadioLoad(bool isNext, bool isNewSystem);
  Routine LoadRadioMusic();
  Routine FinisWaiter();
  Routine PlayWhenLoaded();

  Ref<AudioSource> audio_;
  RoutineHandle clipLoad_;
  RoutineHandle nextTrackLoad_;
};

/// The radio page of the in-game phone: title, singer, progress, play and pause, next and previous.
class RadioMusicPlayer : public Component {
 public:
  Ref<SceneObject> radioPage;
  Ref<Text> musicName;
  Ref<Text> singerName;
  Ref<Text> timeText;
  Ref<Slider> musicSlider;
  Ref<SceneObject> playBtn;
  Ref<SceneObject> pauseBtn;
  Ref<Button> nextButton;
  Ref<Button> prevButton;

  void PlayPauseRadioButton();
  void PlayMusic();
  void PauseMusic();
  void NextMusic();
  void PrevMusic();
  void OnMusicChanged();
  void ButtonControls();
  void ClearPlayerUIData();
  void Info();

 protected:
  void OnWake() override;
  void OnEnable() override { OnMusicChanged(); }

 private:
  void OnUpdate() override;
  void SetClickable(bool clickable);
  Routine CloseClickables();
  Routine OpenCLickables(int seconds);

  DateTime lastChangeTime_;
};

}  // namespace zt
