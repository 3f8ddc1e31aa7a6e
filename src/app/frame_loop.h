#pragma once

namespace zt {

class Engine;
class Window;

/// Runs frames in real time, at most `Application::FrameCap` a second, until the window is closed, a stop signal
/// arrives or the game quits. A minimised window pauses the game and is not drawn.
void RunFrameLoop(Engine& engine, Window& window);

}  // namespace zt
