/*
 * Drives the engine in real time: each pass polls the window, runs one frame with the seconds
 * since the previous pass began, then sleeps until the next is due.
 */
#include "app/frame_loop.h"

#include <chrono>
#include <thread>

#include "app/stop_signals.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "engine/input/window_events.h"
#include "engine/render/window.h"

namespace zt {
namespace {

using Moment = std::chrono::steady_clock::time_point;
using FloatSeconds = std::chrono::duration<double>;

constexpr int kMinimisedFramesPerSecond = 10;

}  // namespace

void RunFrameLoop(Engine& engine, Window& window) {
  WindowEventPump events;
  Moment last = std::chrono::steady_clock::now();
  while (!Application::QuitRequested() && !StopSignalled()) {
    const WindowEvents state = events.Poll();
    if (state.closeRequested) break;
    engine.SetPaused(state.minimized);

    const Moment now = std::chrono::steady_clock::now();
    engine.Frame(FloatSeconds(now - last).count(), [&] {
      if (!state.minimized) window.Present();
    });
    last = now;

    // The deadline counts from the frame's start, so its work is part of the interval: at 60 a
    // second, 5 ms of work leaves about 11.7 ms of sleep, and an overrun leaves none.
    const int framesPerSecond = state.minimized ? kMinimisedFramesPerSecond : Application::FrameCap();
    std::this_thread::sleep_until(
        now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(FloatSeconds(1.0 / framesPerSecond)));
  }
}

}  // namespace zt
