#pragma once

#include <string>

namespace zt {

class Engine;

/// Connects the engine's sound to the machine's device. Without one the game plays silently on the same clock;
/// the reason is returned, and empty when the sound works.
std::string OpenSound(Engine& engine);

}  // namespace zt
