/*
 * Holds the steps of an endless playlist: choose a track, wait it out, pause, resume, mute. A
 * player calls PlayNext, awaits UntilTrackEnds with the length it got back, and repeats; the
 * result of PauseIfPlaying becomes the `unpause` of a later PlayNext. The index and the source
 * stay with the caller, so nothing is remembered here between calls.
 */
#include "game/ui/sound/music_playlist.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/scene/routine.h"
#include "game/data/database.h"

namespace zt::music_playlist {

namespace {

float LengthOf(const AudioSource& source) { return source.Clip() ? source.Clip()->Length() : 0; }

}  // namespace

float PlayNext(AudioSource& source, const std::vector<Asset<AudioClip>>& tracks, int& index, bool unpause,
               std::string_view logPrefix) {
  // With three tracks, index 2 gives 3 >= 3 and wraps to 0. An empty list also gives 0, on which
  // `at` throws, so callers need at least one track.
  index = index + 1 >= static_cast<int>(tracks.size()) ? 0 : index + 1;
  source.SetClip(tracks.at(index));
  if (unpause) {
    Log::Info("{}Music is unpausing.", logPrefix);
    source.UnPause();
    if (!source.IsPlaying()) source.Play();
  } else {
    Log::Info("{}Music is playing.", logPrefix);
    source.Play();
  }
  const float length = LengthOf(source);
  Log::Info("{}Index is -> {}", logPrefix, index);
  Log::Info("{}Waiting for {} seconds", logPrefix, length);
  return length;
}

Routine UntilTrackEnds(Ref<AudioSource> source, float length) {
  co_await RealSeconds(length);
  // A destroyed source counts as silent, so the wait cannot hang on it.
  co_await Until([&source] { return !source || !source->IsPlaying(); });
}

bool PauseIfPlaying(const Ref<AudioSource>& source, std::string_view logPrefix) {
  if (!source || !source->IsPlaying()) {
    Log::Info("{}Music is not playing...", logPrefix);
    return false;
  }
  Log::Info("{}Music is pausing...", logPrefix);
  source->Pause();
  return true;
}

float Unpause(AudioSource& source) {
  source.UnPause();
  return LengthOf(source) - source.Time();
}

void SetMuted(const Ref<AudioSource>& source, bool muted) {
  Database::Instance().SetMuteMusic(muted);
  if (!source) return;
  source->mute = muted;
  if (muted) {
    source->Stop();
  } else {
    source->Play();
  }
}

}  // namespace zt::music_playlist
