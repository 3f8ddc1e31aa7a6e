#include "game/online/freeroam/random_music_play.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "game/data/database.h"

namespace zt {

void RandomMusicPlay::FinishMusic() { routine = StartRoutine(EndlessPlayMusic(this), "EndlessPlayMusic"); }

Routine RandomMusicPlay::EndlessPlayMusic(Ref<RandomMusicPlay> self) {
  while (true) {
    if (self->musics.empty() || !self->player) co_return;
    self->index = self->index + 1 >= static_cast<int>(self->musics.size()) ? 0 : self->index + 1;
    const Asset<AudioClip> clip = self->musics.at(self->index);
    AudioSource& source = *self->player;
    source.SetClip(clip);
    if (self->isPlaying) {
      Log::Info("Music is unpausing.");
      source.UnPause();
      if (!source.IsPlaying()) source.Play();
    } else {
      Log::Info("Music is playing.");
      source.Play();
    }
    const float length = clip ? clip->Length() : 0;
    Log::Info("Index is -> {} Waiting for {} seconds", self->index, length);
    co_await RealSeconds(length);
    co_await Until([self] { return !self || !self->player || !self->player->IsPlaying(); });
  }
}

void RandomMusicPlay::StopMusics() {
  if (player && player->IsPlaying()) {
    Log::Info("Music is pausing...");
    isPlaying = true;
    player->Pause();
  } else {
    Log::Info("Music is not playing...");
  }
  routine.Stop();
}

void RandomMusicPlay::Pause() {
  Log::Info("Music is STOPPING");
  if (player) player->Stop();
}

void RandomMusicPlay::Resume() {
  if (Database::Instance().MuteMusic() || !player) return;
  Log::Info("Music is resuming....");
  player->UnPause();
  const float length = player->Clip() ? player->Clip()->Length() : 0;
  RemainingTime = length - player->Time();
  StartRoutine(MusicStarter(this, RemainingTime), "MusicStarter");
}

Routine RandomMusicPlay::MusicStarter(Ref<RandomMusicPlay> self, float seconds) {
  co_await RealSeconds(seconds);
  // Not kept in `routine`: a later `StopMusics` pauses the source but leaves this playlist running.
  self->StartRoutine(EndlessPlayMusic(self), "EndlessPlayMusic");
}

void RandomMusicPlay::Mute() {
  Database::Instance().SetMuteMusic(true);
  if (!player) return;
  player->mute = true;
  player->Stop();
}

void RandomMusicPlay::UnMute() {
  Database::Instance().SetMuteMusic(false);
  if (!player) return;
  player->mute = false;
  player->Play();
}

}  // namespace zt
