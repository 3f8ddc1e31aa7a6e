/*
 * Keeps one routine going from track to track: each turn hands the source, the tracks and the
 * shared index to `music_playlist::PlayNext` and then waits for the length it returns.
 * `StopMusics` ends that routine and leaves `isPlaying` set for the next turn to read. `Resume`
 * waits out the unpaused track first and then starts a fresh loop.
 */
#include "game/online/freeroam/random_music_play.h"

#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/scene/routine.h"
#include "game/data/database.h"
#include "game/ui/sound/music_playlist.h"

namespace zt {

void RandomMusicPlay::FinishMusic() { routine = StartRoutine(EndlessPlayMusic(this), "EndlessPlayMusic"); }

Routine RandomMusicPlay::EndlessPlayMusic(Ref<RandomMusicPlay> self) {
  // An empty list ends the routine instead of looping without a track to wait for.
  while (self->player && !self->musics.empty()) {
    const float length = music_playlist::PlayNext(*self->player, self->musics, self->index, self->isPlaying);
    co_await music_playlist::UntilTrackEnds(self->player, length);
  }
}

void RandomMusicPlay::StopMusics() {
  // Only raised, so a stop while nothing plays keeps an earlier pause on record.
  if (music_playlist::PauseIfPlaying(player)) isPlaying = true;
  routine.Stop();
}

void RandomMusicPlay::Pause() {
  Log::Info("Music is STOPPING");
  if (player) player->Stop();
}

void RandomMusicPlay::Resume() {
  if (Database::Instance().MuteMusic() || !player) return;
  Log::Info("Music is resuming....");
  // The starter waits this long, so that the resumed track ends before the next one starts.
  RemainingTime = music_playlist::Unpause(*player);
  StartRoutine(MusicStarter(this, RemainingTime), "MusicStarter");
}

Routine RandomMusicPlay::MusicStarter(Ref<RandomMusicPlay> self, float seconds) {
  co_await RealSeconds(seconds);
  // Not kept in `routine`: a later `StopMusics` pauses the source but leaves this playlist running.
  self->StartRoutine(EndlessPlayMusic(self), "EndlessPlayMusic");
}

void RandomMusicPlay::Mute() { music_playlist::SetMuted(player, true); }

void RandomMusicPlay::UnMute() { music_playlist::SetMuted(player, false); }

}  // namespace zt
