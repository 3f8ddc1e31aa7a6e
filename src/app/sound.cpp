/*
 * Opens the audio device and turns an exception into a logged warning and a returned reason, so
 * the caller can carry on without sound.
 */
#include "app/sound.h"

#include "engine/audio/audio_system.h"
#include "engine/base/log.h"
#include "engine/engine.h"

namespace zt {

std::string OpenSound(Engine& engine) {
  try {
    engine.GetSystem<AudioSystem>().OpenDevice();
    return {};
  } catch (const std::exception& error) {
    Log::Warning("No sound: {}", error.what());
    return error.what();
  }
}

}  // namespace zt
