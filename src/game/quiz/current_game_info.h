#pragma once

#include <string>

#include "engine/base/event.h"
#include "game/ui/sound/audio_source_info.h"

namespace zt {

/// The quiz's shared state asset. For now it carries the sound requests that the quiz and emote screens send to the
/// sound manager.
// TODO(online): the duel's round, question, score and opponent state.
class CurrentGameInfo : public Tracked {
 public:
  /// The request that the sound manager reads when one of the events below is raised.
  AudioSourceInfo aSourceInfo = AudioSourceInfo::Default();
  std::string currentEmoteId;  ///< The emote last chosen on a quiz screen.
  bool showedEmote = false;    ///< Set by the quiz screen once it has shown that emote.
  Event<> playSound;
  Event<> stopSound;
  Event<> onStopAllSounds;

  void PlaySound(AudioSourceInfo info) {
    aSourceInfo = std::move(info);
    playSound.Raise();
  }
  void StopSound(AudioSourceInfo info) {
    aSourceInfo = std::move(info);
    stopSound.Raise();
  }
  void SetSoundInfo(AudioSourceInfo info) { aSourceInfo = std::move(info); }
};

}  // namespace zt
