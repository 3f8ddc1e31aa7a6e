#pragma once

namespace zt {

class Engine;

/// Connects the engine's sound to the machine's device. Without one the game stays silent and says so once.
void OpenSound(Engine& engine);

}  // namespace zt
