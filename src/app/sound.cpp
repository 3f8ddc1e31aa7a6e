#include "app/sound.h"

#include <cstdio>

#include "engine/audio/audio_system.h"
#include "engine/base/log.h"
#include "engine/engine.h"

namespace zt {

void OpenSound(Engine& engine) {
  try {
    engine.GetSystem<AudioSystem>().OpenDevice();
  } catch (const std::exception& error) {
    Log::Warning("No sound: {}", error.what());
    std::fprintf(stderr, "zentaro: warning: no sound device (%s); the game plays silently\n", error.what());
  }
}

}  // namespace zt
