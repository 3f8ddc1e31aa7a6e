/*
 * Runs the frame loop and owns the systems. A frame passes through clock and input, scene
 * operations, fixed steps, updates, late updates and drawing, and systems and components take
 * turns within it. The order matters, since later phases see what earlier ones changed.
 */
#include "engine/engine.h"

#include "engine/application.h"
#include "engine/audio/audio_system.h"
#include "engine/base/clock.h"
#include "engine/base/failure.h"
#include "engine/input/input.h"
#include "engine/physics/physics_system.h"
#include "engine/prefs/prefs.h"
#include "engine/resources/resources.h"
#include "engine/scene/life_cycle.h"
#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"

namespace zt {
namespace {

Engine* current = nullptr;

void DestroyAllObjects() {
  Scenes::UnloadAll();
  LifeCycle::EndFrame();
}

}  // namespace

Engine::Engine() {
  // Thrown before `current` changes, so the running engine stays registered.
  if (current) throw std::logic_error("only one engine can run at a time");
  current = this;
  Application::SetQuitting(false);
  Clock::Reset();
  Input::Reset();
  AddSystem<PhysicsSystem>();
  AddSystem<AudioSystem>();
}

Engine::~Engine() {
  Application::SetQuitting(true);
  DestroyAllObjects();
  Resources::Clear();
  LifeCycle::EndFrame();
  while (!systems_.empty()) {
    // Taken out of the list before it is destroyed at the end of the pass, so a lookup from its
    // destructor cannot find it.
    const std::unique_ptr<System> last = std::move(systems_.back());
    systems_.pop_back();
  }
  // Cleared last, so `Current` still works while objects and systems are torn down.
  current = nullptr;
}

Engine& Engine::Current() {
  if (!current) throw std::logic_error("no engine is running");
  return *current;
}

void Engine::Frame(double realSeconds, const std::function<void()>& draw) {
  using enum Scheduler::Moment;

  Clock::BeginFrame(realSeconds);
  Input::BeginFrame();
  Scenes::RunOperations();
  LifeCycle::RunStarts();
  Run(&System::BeginFrame);

  // Runs as often as the clock asks, which may be several times in a frame or not at all.
  while (Clock::NextFixedStep()) {
    LifeCycle::Run(LifeCycle::kFixedUpdate);
    Run(&System::FixedStep);
    Scheduler::Resume(PhysicsStep);
  }

  Run(&System::BeforeUpdate);
  LifeCycle::Run(LifeCycle::kUpdate);
  Scheduler::RunDueCalls();
  Scheduler::Resume(Update);
  Run(&System::AfterUpdate);
  LifeCycle::Run(LifeCycle::kLateUpdate);
  LifeCycle::RunStarts();
  // What was destroyed in this frame is neither laid out nor drawn.
  LifeCycle::EndFrame();
  Run(&System::AfterLateUpdate);

  if (draw) Guarded(nullptr, "drawing", draw);
  Scheduler::Resume(EndOfFrame);
  // A second pass, for what drawing and the resumed waits destroyed.
  LifeCycle::EndFrame();
  Run(&System::EndFrame);
}

void Engine::SetPaused(bool paused) {
  // The new state is stored before the components are told, and repeating the same state tells
  // them nothing.
  if (std::exchange(paused_, paused) != paused) LifeCycle::TellPaused(paused);
}

bool Engine::Quit() {
  Application::SetQuitting(true);
  LifeCycle::TellQuitting();
  Run(&System::Quitting);
  DestroyAllObjects();
  // Committed last, so preferences changed by the quit and destroy callbacks are included.
  return Prefs::Commit();
}

void Engine::Run(void (System::*phase)()) {
  // A system may add another.
  for (size_t i = 0; i < systems_.size(); ++i) {
    // A system added during a phase still takes part in it.
    Guarded(nullptr, "an engine system", [&] { (*systems_[i].*phase)(); });
  }
}

}  // namespace zt
