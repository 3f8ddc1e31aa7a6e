/*
 * Plays a car radio from a list of tracks through one live RadioSystem, which the page code
 * reaches by Instance. Step picks the track, LoadRadioMusic puts its clip on the source, and a
 * delayed FinishSound carries on once the track has run out. The radio button and the page's skip
 * buttons both go through RadioOnOff, where isRadioActive means that the next call starts the
 * radio, not that it is playing. RadioMusicPlayer forwards presses and, while its page is shown,
 * reads the source's time back.
 */
#include "game/ui/sound/radio_system.h"

#include <fmt/format.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/prefs/prefs.h"
#include "engine/resources/resources.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"

namespace zt {
namespace {

Ref<RadioSystem>& Live() {
  static Ref<RadioSystem> live;
  return live;
}

constexpr const char* kFinish = "FinishSound";

// Truncates rather than rounds: 0.756 gives 75.6 and shows 75.
std::string Percent(float volume) { return std::to_string(static_cast<int>(volume * 100)); }

}  // namespace

Ref<RadioSystem> RadioSystem::Instance() { return Live(); }

void RadioSystem::OnWake() {
  // A second radio removes its own object and returns before `audio_` is set or the camera event
  // is bound, leaving the live one in place.
  if (Live() && Live() != Ref<RadioSystem>(this)) {
    Object().Destroy();
    return;
  }
  Live() = this;
  audio_ = Object().GetOrAdd<AudioSource>();
  audio_->playOnEnable = false;
  Database::CurrentCameraChanged.Add(this, &RadioSystem::ChangedCamera);
}

void RadioSystem::OnStart() {
  const float volume = Prefs::GetFloat("RadioSound", 1);
  if (radioVolume) radioVolume->SetValueWithoutNotify(volume);
  audio_->SetVolume(volume);
  ShowVolume(volume);
  if (!radioMusicList.empty()) currentInfo = radioMusicList.front();
}

void RadioSystem::OnDestroy() {
  // A duplicate rejected in OnWake must not clear the reference to the radio that is still live.
  if (Live() == Ref<RadioSystem>(this)) Live() = nullptr;
}

void RadioSystem::Step(bool isNext) {
  // A load still under way from RandomMusic would otherwise run on beside the next one and put its
  // clip on the source as well.
  clipLoad_.Stop();
  if (radioMusicList.empty()) return;
  const int count = static_cast<int>(radioMusicList.size());
  int position;
  if (isNext) {
    currentId += 1;
    position = currentId < count ? currentId : 0;
  } else {
    // Stepping back from 0 gives -1, which lands on the last track: position 4 of five. The
    // forward case mirrors it, from 4 to 5 and so to 0.
    currentId -= 1;
    position = currentId >= 0 ? currentId : count - 1;
  }
  currentInfo = radioMusicList.at(position);
  // Brings an id that ran past either end back into range, as long as radioId matches the list
  // position.
  currentId = currentInfo->radioId;
}

Routine RadioSystem::LoadRadioMusic() {
  if (audioclip) {
    // Frees the last track before the next one is made.
    audio_->SetClip(nullptr);
    // The source and this field both hold the clip, so both let go before UnloadUnused looks for
    // clips that nobody uses.
    audioclip = nullptr;
    Resources::UnloadUnused();
    co_await NextFrame();
  }
  if (currentInfo) {
    audioclip = Resources::Load<AudioClip>(currentInfo->radioName);
    if (!audioclip) Log::Info("Audioclip is NULL {}", currentInfo->radioName);
  }
  // A clip that failed to load leaves the source empty, which the callers detect through Clip().
  audio_->SetClip(audioclip);
}

void RadioSystem::RandomMusic(bool isNext) {
  Step(isNext);
  clipLoad_ = StartRoutine(LoadRadioMusic(), "LoadRadioMusic");
}

void RadioSystem::ScheduleFinish(float seconds) {
  // Keeps a single FinishSound pending, so the timer of an earlier track cannot cut into the
  // current one.
  CancelCalls(kFinish);
  CallAfter(kFinish, seconds, [this] { FinishSound(); });
}

Routine RadioSystem::NewRadioLoad(bool isNext, bool isNewSystem) {
  Step(isNext);
  Log::Error("Next play index is : {}", currentId);
  co_await LoadRadioMusic();
  if (!audio_->Clip()) co_return;
  ScheduleFinish(audio_->Clip()->Length());
  audio_->Play();
  // After a button press the switch flips, so the next press turns the radio off; a call from the
  // page leaves it as it was.
  if (!isNewSystem) isRadioActive = !isRadioActive;
}

bool RadioSystem::RadioOnOff(bool isNext, bool isNewSystem) {
  if (radioMusicList.empty()) return false;
  if (isRadioActive) {
    if (audio_->Clip()) {
      CancelCalls(kFinish);
      const float length = audio_->Clip()->Length();
      Log::Info("Radio Sound Finish Time : {}", length - audio_->Time());
      ScheduleFinish(length + 2);
      audio_->Play();
      // The button stores false, so its next press switches off. The page stores true, so its next
      // skip comes through this starting branch again.
      isRadioActive = isNewSystem;
    } else {
      Log::Error("audio cli is null newradioload");
      nextTrackLoad_.Stop();
      nextTrackLoad_ = StartRoutine(NewRadioLoad(isNext, isNewSystem), "NewRadioLoad");
    }
    Log::Info("Radyo Açıldı.");
    if (radioMusicTitleText) {
      if (currentInfo && currentInfo->radioTitleText) radioMusicTitleText->text = currentInfo->radioTitleText->text;
      radioMusicTitleText->Object().SetActive(true);
    }
    return true;
  }
  if (radioMusicTitleText) radioMusicTitleText->Object().SetActive(false);
  if (!isNewSystem) {
    currentInfo.reset();
    currentId = 0;
    audio_->Stop();
    isRadioActive = !isRadioActive;
  }
  CancelCalls(kFinish);
  // Loads a track without playing it, so that the next start finds a clip ready. After a button
  // press the id was just reset to 0, so with two or more tracks `isNext` picks position 1.
  RandomMusic(isNext);
  return false;
}

void RadioSystem::FinishSound() {
  // The timer can run out before the sound does. The call then puts itself off by what is left: 3
  // seconds for a 180-second track at 177.
  if (audio_->IsPlaying()) {
    const float left = audio_->Clip() ? audio_->Clip()->Length() - audio_->Time() : 0;
    Log::Info("Radio Sound Finish Time : {}", left);
    ScheduleFinish(left);
    return;
  }
  currentInfo.reset();
  currentId = 0;
  audio_->Stop();
  StartRoutine(FinisWaiter(), "FinisWaiter");
}

Routine RadioSystem::FinisWaiter() {
  clipLoad_.Stop();
  if (radioMusicList.empty()) co_return;
  const int position = currentId < static_cast<int>(radioMusicList.size()) ? currentId : 0;
  currentInfo = radioMusicList.at(position);
  currentId = currentInfo->radioId;
  // Sends RadioOnOff below into its starting branch. If the clip failed to load, that branch goes
  // on to NewRadioLoad, which steps to the next track.
  isRadioActive = true;
  co_await LoadRadioMusic();
  RadioOnOff(true, false);
}

void RadioSystem::NextMusic() {
  isMusicPaused = false;
  // With an empty source, a starting RadioOnOff goes to NewRadioLoad, which steps through the
  // list, instead of replaying the present clip.
  audio_->SetClip(nullptr);
  CancelCalls(kFinish);
  RadioOnOff(true, true);
}

void RadioSystem::PrevMusic() {
  isMusicPaused = false;
  audio_->SetClip(nullptr);
  CancelCalls(kFinish);
  RadioOnOff(false, true);
}

void RadioSystem::PlayMusic() {
  if (isMusicPaused) {
    if (!audio_->Clip()) return;
    audio_->Play();
    // A 180-second track paused at 60 gets 122 seconds: the rest of the track plus a two-second
    // margin, so that FinishSound finds the source silent.
    ScheduleFinish(audio_->Clip()->Length() - audio_->Time() + 2);
    return;
  }
  // The track may still be loading; it starts once it is there, and not at all when it is missing.
  StartRoutine(PlayWhenLoaded(), "PlayWhenLoaded");
}

Routine RadioSystem::PlayWhenLoaded() {
  co_await LoadRadioMusic();
  if (!audio_->Clip()) co_return;
  ScheduleFinish(audio_->Clip()->Length() + 2);
  audio_->Play();
  isRadioActive = true;
}

void RadioSystem::PauseMusic() {
  // A pending FinishSound would find the paused source silent and treat the track as finished.
  CancelCalls(kFinish);
  audio_->Pause();
  isMusicPaused = true;
}

void RadioSystem::ShowVolume(float volume) {
  if (currentRadioVolumeText) currentRadioVolumeText->text = Percent(volume);
}

void RadioSystem::ChangeRadioVolume() {
  if (!radioVolume) return;
  const float volume = radioVolume->Value();
  Prefs::SetFloat("RadioSound", volume);
  audio_->SetVolume(volume);
  ShowVolume(volume);
}

void RadioSystem::ChangedCamera() {
  const int view = Database::Instance().CurrentCamera();
  audio_->group = view == 2 || view == 3 ? nullptr : radioAudioMixer;
}

void RadioSystem::RadioFollow(Ref<SceneObject> myCar) {
  car = myCar;
  isInteriorRadio = true;
}

void RadioSystem::OnLateUpdate() {
  if (isInteriorRadio && car) Object().SetPosition(car->Position());
}

// ---------------------------------------------------------------------------------------------------------------

void RadioMusicPlayer::OnWake() { lastChangeTime_ = Clock::LocalNow(); }

void RadioMusicPlayer::OnUpdate() {
  Ref<RadioSystem> radio = RadioSystem::Instance();
  if (!radio || !radioPage || !radioPage->ActiveInHierarchy() || !radio->Source().Clip()) return;
  const AudioSource& source = radio->Source();
  const float length = source.Clip()->Length();
  if (musicSlider && length > 0) musicSlider->SetValueWithoutNotify(source.Time() / length);
  if (timeText) {
    // Whole seconds: 125.8 becomes 125 and shows as 02:05.
    const int seconds = static_cast<int>(source.Time());
    timeText->text = fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
  }
}

void RadioMusicPlayer::OnMusicChanged() {
  Ref<RadioSystem> radio = RadioSystem::Instance();
  if (radio && radio->isRadioActive && radio->currentInfo) {
    if (musicName) musicName->text = radio->currentInfo->placholderName;
    if (singerName) singerName->text = radio->currentInfo->singerName;
  }
  ButtonControls();
}

void RadioMusicPlayer::SetClickable(bool clickable) {
  if (prevButton) prevButton->interactable = clickable;
  if (nextButton) nextButton->interactable = clickable;
}

void RadioMusicPlayer::NextMusic() {
  Ref<RadioSystem> radio = RadioSystem::Instance();
  if (!radio) return;
  if (playBtn) playBtn->SetActive(false);
  if (pauseBtn) pauseBtn->SetActive(true);
  radio->NextMusic();
  OnMusicChanged();
  StartRoutine(CloseClickables(), "CloseClickables");
}

void RadioMusicPlayer::PrevMusic() {
  Ref<RadioSystem> radio = RadioSystem::Instance();
  if (!radio) return;
  if (playBtn) playBtn->SetActive(false);
  if (pauseBtn) pauseBtn->SetActive(true);
  radio->PrevMusic();
  OnMusicChanged();
  StartRoutine(CloseClickables(), "CloseClickables");
}

Routine RadioMusicPlayer::CloseClickables() {
  SetClickable(false);
  lastChangeTime_ = Clock::LocalNow();
  co_await Seconds(5);
  SetClickable(true);
}

Routine RadioMusicPlayer::OpenCLickables(int seconds) {
  co_await Seconds(seconds);
  SetClickable(true);
}

void RadioMusicPlayer::ButtonControls() {
  // Reached whenever the page is enabled, through OnMusicChanged, so a lock left from an earlier
  // skip is lifted or timed anew.
  if (prevButton && nextButton && prevButton->interactable && nextButton->interactable) return;
  const double passed = (Clock::LocalNow() - lastChangeTime_).TotalSeconds();
  if (passed >= 5) {
    SetClickable(true);
  } else {
    // Truncating the passed time rounds the wait up: after 3.7 seconds it is 5 - 3 = 2, not less
    // than the 1.3 that remain.
    StartRoutine(OpenCLickables(5 - static_cast<int>(passed)), "OpenCLickables");
  }
}

void RadioMusicPlayer::PlayPauseRadioButton() {
  // The play button's own visibility is the state that decides; without a play button, a press
  // pauses.
  if (playBtn && playBtn->ActiveSelf()) {
    PlayMusic();
  } else {
    PauseMusic();
  }
}

void RadioMusicPlayer::PlayMusic() {
  if (playBtn) playBtn->SetActive(false);
  if (pauseBtn) pauseBtn->SetActive(true);
  if (Ref<RadioSystem> radio = RadioSystem::Instance()) radio->PlayMusic();
}

void RadioMusicPlayer::PauseMusic() {
  if (playBtn) playBtn->SetActive(true);
  if (pauseBtn) pauseBtn->SetActive(false);
  if (Ref<RadioSystem> radio = RadioSystem::Instance()) radio->PauseMusic();
}

void RadioMusicPlayer::ClearPlayerUIData() {
  if (musicName) musicName->text.clear();
  if (singerName) singerName->text.clear();
  if (musicSlider) musicSlider->SetValueWithoutNotify(0);
  if (timeText) timeText->text = "00:00";
}

void RadioMusicPlayer::Info() {
  Ref<RadioSystem> radio = RadioSystem::Instance();
  if (!radio || !radio->currentInfo) return;
  const AudioSource& source = radio->Source();
  Log::Error("music name : {}", radio->currentInfo->radioName);
  Log::Error("music time : {}", source.Time());
  Log::Error("music length : {}", source.Clip() ? source.Clip()->Length() : 0);
}

}  // namespace zt
