#include "game/ui/sound/menu_muzik.h"

#include "engine/audio/audio_source.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/slider.h"
#include "game/data/database.h"

namespace zt {

void MenuMuzik::OnStart() {
  muzik = Get<AudioSource>();
  getSoundVolumes();
  if (!muzikler.empty()) {
    muzik->loop = false;
    Rng().Shuffle(muzikler);
    muzik->SetClip(muzikler.at(index));
    FinishMusic();
    if (musicSlider) musicSlider->SetValue(muzik->Volume());
  }
  Database& database = Database::Instance();
  Log::Info("{}Database Music = {}", title, database.MuteMusic() ? "True" : "False");
  if (database.MuteMusic()) {
    Log::Info("{}Music is muted in the database", title);
    muzik->Stop();
    muzik->mute = true;
  } else {
    Log::Info("{}Music is not muted in the database", title);
    muzik->Play();
  }
}

void MenuMuzik::getSoundVolumes() {
  const float music = Prefs::GetFloat("MusicVolumeLevel", 1);
  if (muzik) muzik->SetVolume(music);
  if (musicSlider) musicSlider->SetValue(music);
  const float sound = Prefs::GetFloat("SoundVolumeLevel", 1);
  for (const Ref<AudioSource>& source : optionsSesler) {
    if (source) source->SetVolume(sound);
  }
  if (soundSlider) soundSlider->SetValue(sound);
}

void MenuMuzik::FinishMusic() { routine_ = StartRoutine(EndlessPlayMusic(), "EndlessPlayMusic"); }

Routine MenuMuzik::EndlessPlayMusic() {
  while (true) {
    index = index + 1 >= static_cast<int>(muzikler.size()) ? 0 : index + 1;
    muzik->SetClip(muzikler.at(index));
    if (isPlaying) {
      Log::Info("{}Music is unpausing.", title);
      muzik->UnPause();
      if (!muzik->IsPlaying()) muzik->Play();
    } else {
      Log::Info("{}Music is playing.", title);
      muzik->Play();
    }
    const float length = muzik->Clip() ? muzik->Clip()->Length() : 0;
    Log::Info("{}Index is -> {}", title, index);
    Log::Info("{}Waiting for {} seconds", title, length);
    co_await RealSeconds(length);
    co_await Until([this] { return !muzik || !muzik->IsPlaying(); });
  }
}

void MenuMuzik::StopMusics() {
  if (muzik && muzik->IsPlaying()) {
    Log::Info("{}Music is pausing...", title);
    isPlaying = true;
    muzik->Pause();
  } else {
    Log::Info("{}Music is not playing...", title);
  }
  routine_.Stop();
}

void MenuMuzik::Resume() {
  if (Database::Instance().MuteMusic() || !muzik) return;
  Log::Info("{}Music is not muted in the database", title);
  Log::Info("{}Music is resuming....", title);
  muzik->UnPause();
  Log::Info("{}[Music] Devam Ettiği Zaman : {} / {}", title, muzik->Time(), Object().Name());
  RemainingTime = (muzik->Clip() ? muzik->Clip()->Length() : 0) - muzik->Time();
  routine_ = StartRoutine(MusicStarter(RemainingTime), "MusicStarter");
  Log::Info("{}RemainingTime : {}", title, RemainingTime);
}

Routine MenuMuzik::MusicStarter(float remaining) {
  co_await RealSeconds(remaining);
  routine_ = StartRoutine(EndlessPlayMusic(), "EndlessPlayMusic");
}

void MenuMuzik::Pause() {
  Log::Info("{}Music is STOPPING", title);
  if (!muzik) return;
  muzik->Stop();
  Log::Info("{}[Music] DurduğuZaman : {} / {}", title, muzik->Time(), Object().Name());
}

void MenuMuzik::Mute() {
  Log::Info("{}Muting music...", title);
  Database::Instance().SetMuteMusic(true);
  if (!muzik) return;
  muzik->mute = Database::Instance().MuteMusic();
  muzik->Stop();
}

void MenuMuzik::UnMute() {
  Log::Info("{}Unmuting music...", title);
  Database::Instance().SetMuteMusic(false);
  if (!muzik) return;
  muzik->mute = false;
  muzik->Play();
}

void MenuMuzik::Vibrate() {
  Database::Instance().SetVibrationPermission(1);
  if (VibrateImg) VibrateImg->SetActive(true);
  if (NoVibrateImg) NoVibrateImg->SetActive(false);
}

void MenuMuzik::NoVibrate() {
  Database::Instance().SetVibrationPermission(0);
  if (VibrateImg) VibrateImg->SetActive(false);
  if (NoVibrateImg) NoVibrateImg->SetActive(true);
}

void MenuMuzik::SetMusicVolume(float value) {
  if (muzik) muzik->SetVolume(value);
}

void MenuMuzik::SetSoundVolume(float value) {
  for (const Ref<AudioSource>& source : optionsSesler) {
    if (source) source->SetVolume(value);
  }
}

void MenuMuzik::FadeOutLevelChange() {
  if (muzik) StartRoutine(FadeOut(muzik, 2), "FadeOut");
}

Routine MenuMuzik::FadeOut(Ref<AudioSource> audioSource, float fadeTime) {
  const float start = audioSource->Volume();
  while (audioSource && audioSource->Volume() > 0) {
    audioSource->SetVolume(audioSource->Volume() - start * Clock::DeltaTime() / fadeTime);
    co_await NextFrame();
  }
  if (!audioSource) co_return;
  Log::Info("[MENU_MUZİK] FadeOutLevelChange() {{audioSource.stop}}");
  audioSource->Stop();
  audioSource->SetVolume(start);
}

}  // namespace zt
