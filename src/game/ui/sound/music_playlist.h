#pragma once

#include <string_view>
#include <vector>

#include "engine/base/ref.h"

namespace zt {

class AudioClip;
class AudioSource;
class Routine;

/// The steps shared by every music player of the game that plays its tracks one after another without end. The
/// player keeps its tracks, its source and its place in the list; `logPrefix` starts each line that these steps log.
namespace music_playlist {

/// Moves `index` on to the next track, wrapping to the first, and puts that track on `source`. After a pause
/// (`unpause`) the source is unpaused, and played only when that leaves it silent; otherwise it is played. Gives the
/// track's length in seconds.
float PlayNext(AudioSource& source, const std::vector<Asset<AudioClip>>& tracks, int& index, bool unpause,
               std::string_view logPrefix = {});
/// Waits out a track of `length` seconds in real time, then until `source` is silent.
Routine UntilTrackEnds(Ref<AudioSource> source, float length);
/// Pauses `source` when it plays; true then, so that the next track unpauses it.
bool PauseIfPlaying(const Ref<AudioSource>& source, std::string_view logPrefix = {});
/// Unpauses `source` and gives the seconds left of its track.
float Unpause(AudioSource& source);
/// Writes the player's music mute setting and applies it to `source`: muted it stops, unmuted it plays.
void SetMuted(const Ref<AudioSource>& source, bool muted);

}  // namespace music_playlist

}  // namespace zt
