#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_system.h"

namespace zt {

/// The sound output, through OpenAL.
class AudioDevice {
 public:
  /// Throws when there is no device.
  AudioDevice();
  ~AudioDevice();

  /// Makes the output match `voices`, which come loudest first; the faintest are dropped when channels run out.
  void Play(const std::vector<Voice>& voices);

 private:
  struct Output;
  std::unique_ptr<Output> output_;
};

}  // namespace zt
