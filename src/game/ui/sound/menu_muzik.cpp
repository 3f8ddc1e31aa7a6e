/*
 * Plays a shuffled list of tracks on one audio source and applies the stored volumes to it and to
 * a set of effect sources. EndlessPlayMusic loops without end: it starts a track through
 * music_playlist and waits for it to finish. routine_ holds the routine that drives playback, so
 * StopMusics can end it, and Resume waits out the rest of the paused track before a new loop
 * begins. The mute state comes from Database, the volumes from Prefs.
 */
#include "game/ui/sound/menu_muzik.h"

#include "engine/audio/audio_source.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/slider.h"
#include "game/data/database.h"
#include "game/ui/sound/music_playlist.h"

namespace zt {

void MenuMuzik::OnStart() {
  // The lines below use muzik without a check, so this object needs an AudioSource.
  muzik = Get<AudioSource>();
  getSoundVolumes();
  if (!muzikler.empty()) {
    // A looping source would repeat its clip; the playlist routine is what moves on to the next
    // track.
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
    // The playlist routine started above is not stopped here; the mute flag keeps the source
    // silent if that routine plays another track.
    muzik->mute = true;
  } else {
    Log::Info("{}Music is not muted in the database", title);
    muzik->Play();
  }
}

void MenuMuzik::getSoundVolumes() {
  // MenuOptionsSound writes the two keys used here; a level never stored reads as 1.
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
    const float length = music_playlist::PlayNext(*muzik, muzikler, index, isPlaying, title);
    co_await music_playlist::UntilTrackEnds(muzik, length);
  }
}

// isPlaying is set only when something was actually paused. The routine is stopped too, or it
// could move on to the next track during the pause.
void MenuMuzik::StopMusics() {
  if (music_playlist::PauseIfPlaying(muzik, title)) isPlaying = true;
  routine_.Stop();
}

void MenuMuzik::Resume() {
  if (Database::Instance().MuteMusic() || !muzik) return;
  Log::Info("{}Music is not muted in the database", title);
  Log::Info("{}Music is resuming....", title);
  RemainingTime = music_playlist::Unpause(*muzik);
  Log::Info("{}[Music] Devam Ettiği Zaman : {} / {}", title, muzik->Time(), Object().Name());
  // The track is already running again, so the playlist loop must wait for the time Unpause
  // returned; starting it at once would cut the track short.
  routine_ = StartRoutine(MusicStarter(RemainingTime), "MusicStarter");
  Log::Info("{}RemainingTime : {}", title, RemainingTime);
}

Routine MenuMuzik::MusicStarter(float remaining) {
  co_await RealSeconds(remaining);
  // Replaces the handle of this wait with that of the loop, so a later StopMusics stops the loop.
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
  music_playlist::SetMuted(muzik, true);
}

void MenuMuzik::UnMute() {
  Log::Info("{}Unmuting music...", title);
  music_playlist::SetMuted(muzik, false);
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

// Applies the level without storing it; MenuOptionsSound writes the preference itself.
void MenuMuzik::SetSoundVolume(float value) {
  for (const Ref<AudioSource>& source : optionsSesler) {
    if (source) source->SetVolume(value);
  }
}

void MenuMuzik::FadeOutLevelChange() {
  if (muzik) StartRoutine(FadeOut(muzik, 2), "FadeOut");
}

Routine MenuMuzik::FadeOut(Ref<AudioSource> audioSource, float fadeTime) {
  // Each step is a share of this starting volume, so the fade takes about fadeTime whatever the
  // level. From 0.8 over 2 seconds, a frame of 0.02 seconds takes off 0.8 * 0.02 / 2 = 0.008,
  // which makes about 100 frames.
  const float start = audioSource->Volume();
  while (audioSource && audioSource->Volume() > 0) {
    audioSource->SetVolume(audioSource->Volume() - start * Clock::DeltaTime() / fadeTime);
    co_await NextFrame();
  }
  // The source can be destroyed between frames, which also ends the loop.
  if (!audioSource) co_return;
  Log::Info("[MENU_MUZİK] FadeOutLevelChange() {{audioSource.stop}}");
  audioSource->Stop();
  // Restored only after the stop, so the old level is not heard now but is ready for the next
  // playback.
  audioSource->SetVolume(start);
}

}  // namespace zt
