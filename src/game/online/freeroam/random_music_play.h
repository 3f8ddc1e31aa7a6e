#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/routine_handle.h"

namespace zt {

class AudioClip;
class AudioSource;
class Routine;

/// The online city's background music: plays its tracks one after another for ever, and offers pause, resume, mute
/// and unmute for the city's controls. It honours and writes the player's music mute setting.
class RandomMusicPlay : public Component {
 public:
  std::vector<Asset<AudioClip>> musics;  ///< In playing order.
  Ref<AudioSource> player;
  RoutineHandle routine;  ///< The playlist that `StopMusics` stops.
  int index = 0;          ///< The track playing; the first one played is at 1 when there are two or more.
  float RemainingTime = 0;  ///< Seconds left of the track when playback resumed.
  /// Paused by `StopMusics`: the next track unpauses the source rather than starting it.
  bool isPlaying = false;
  bool isOTD = false;  ///< Set in the traffic race's scene; these operations do not read it.

  /// Starts the playlist.
  void FinishMusic();
  /// Pauses the source when it plays, and stops the playlist.
  void StopMusics();
  void Pause();
  /// Goes on with the paused track unless music is muted, and starts a playlist when it has run out.
  void Resume();
  void Mute();
  void UnMute();

 private:
  static Routine EndlessPlayMusic(Ref<RandomMusicPlay> self);
  static Routine MusicStarter(Ref<RandomMusicPlay> self, float seconds);
};

}  // namespace zt
