/*
 * Draws the city at falling quality levels on the first start and stores the level that holds the
 * frame rate with room to spare. OnWake makes this scene the active one, OnStart starts the
 * Measure routine, and Measure hands Choose a callback that sets a level and times it through
 * SlowestViewMs, which takes one MiddleMs per view. The same budget in milliseconds runs through
 * all three, so each can stop as soon as its answer is clear. Measure puts back the engine's
 * quality level and the active scene before it unloads its own scene.
 */
#include "game/ui/settings/first_start_quality.h"

#include <algorithm>
#include <chrono>

#include "engine/base/log.h"
#include "engine/base/long_step.h"
#include "engine/base/math.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/quality.h"
#include "engine/render/window.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "game/data/database.h"
#include "platform/device/device.h"
#include "platform/traffic/traffic_spawner.h"

namespace zt {
namespace {

/// The quality stepper's levels, highest first.
const std::vector<int> kLevels = {5, 4, 2, 0};

}  // namespace

bool FirstStartQuality::Wanted() {
  if (Prefs::GetInt(kChosenKey, 0) != 0 || !Window::Current() || !Scenes::Exists(kSceneName)) return false;
  const int memory = Device::SystemMemoryMegabytes();
  // A reading of zero or less does not rule the measure out; a positive one must be above 1024, so
  // exactly 1024 gives false.
  return memory <= 0 || memory > 1024;
}

void FirstStartQuality::ChosenByThePlayer() { Prefs::SetInt(kChosenKey, 1); }

int FirstStartQuality::Choose(const std::vector<int>& levels, const std::function<double(int)>& slowestMsAt,
                              float framesPerSecond) {
  // With the defaults, 30 * 1.5 = 45 frames a second leaves 22.2 ms. If level 5 takes 25 ms it
  // fails; if level 4 takes 17 ms, above 15.6, it is timed again, and a second measure of 19 ms,
  // above 18.9, gives level 2 without timing it.
  const double budgetMs = 1000.0 / framesPerSecond;
  for (size_t i = 0; i < levels.size(); ++i) {
    double ms = slowestMsAt(levels[i]);
    if (ms > budgetMs) continue;
    if (ms > budgetMs * (1 - kNearShare) && i + 1 < levels.size()) {
      ms = std::max(ms, slowestMsAt(levels[i]));
      if (ms > budgetMs) continue;
    }
    if (ms > budgetMs * (1 - kCloseShare) && i + 1 < levels.size()) {
      Log::Info("Quality {} holds by less than {:.0f} % of the budget: the first start takes quality {}", levels[i],
                kCloseShare * 100, levels[i + 1]);
      return levels[i + 1];
    }
    return levels[i];
  }
  return levels.empty() ? 0 : levels.back();
}

double FirstStartQuality::MiddleMs(int count, double budgetMs, const std::function<double()>& nextMs) {
  // Three frames settle on two of a kind: 30 and 25 against 22.2 give 25, though a third might
  // have raised the middle. The two thresholds add up to frames + 1, so the loop ends after at
  // most `frames` calls.
  const int frames = std::max(1, count);
  // The middle (the sorted times' element frames / 2) is over the budget once frames - frames / 2 times are, and
  // within it once frames / 2 + 1 are.
  const int settlesOver = frames - frames / 2, settlesWithin = frames / 2 + 1;
  std::vector<double> over, within;
  while (true) {
    const double ms = nextMs();
    (ms > budgetMs ? over : within).push_back(ms);
    if (int(over.size()) == settlesOver) return *std::min_element(over.begin(), over.end());
    if (int(within.size()) == settlesWithin) return *std::max_element(within.begin(), within.end());
  }
}

void FirstStartQuality::OnWake() {
  previous_ = &Scenes::Active();
  Scenes::SetActive(Object().OwningScene());
}

void FirstStartQuality::OnStart() { StartRoutine(Measure(), "Measure"); }

Routine FirstStartQuality::Measure() {
  if (eye) eye->SetEnabled(false);
  Ref<TrafficSpawner> traffic = FindComponent<TrafficSpawner>();
  if (traffic && eye && !views.empty()) {
    eye->Object().SetPose(views.front().position,
                          LookRotation(Normalized(views.front().lookAt - views.front().position)));
    traffic->target = &eye->Object();
    traffic->Fill();
  }
  co_await Seconds(settleSeconds);

  // Stays the choice when there is no eye, window or view to measure with; it is still stored and
  // marked as chosen.
  int chosen = kLevels.back();
  if (eye && Window::Current() && !views.empty()) {
    // Every level's frames are drawn within this one frame of the game, which may take seconds.
    const LongStep measuring;
    const int before = Quality::Level();
    eye->SetEnabled(true);
    const float framesPerSecond = minAcceptableFramerate * headroom;
    chosen = Choose(
        kLevels,
        [&](int level) {
          Quality::SetLevel(level);
          const double slowest = SlowestViewMs(1000.0 / framesPerSecond);
          Log::Info("The city draws in {:.1f} ms at quality {}", slowest, level);
          return slowest;
        },
        framesPerSecond);
    eye->SetEnabled(false);
    // The trial levels must not outlast the measure; the choice itself goes to the database.
    Quality::SetLevel(before);
  }
  Log::Info("The first start chooses quality {}", chosen);
  Database::Instance().SetQualityLevel(chosen);
  Prefs::SetInt(kChosenKey, 1);
  if (previous_) Scenes::SetActive(*previous_);
  Scenes::Unload(kSceneName);
}

double FirstStartQuality::SlowestViewMs(double budgetMs) {
  using Wall = std::chrono::steady_clock;
  // The caller has already checked that a window exists and that `eye` is set.
  Window& window = *Window::Current();
  double slowest = 0;
  for (const View& view : views) {
    eye->Object().SetPose(view.position, LookRotation(Normalized(view.lookAt - view.position)));
    // The first frame at a new place or level builds what it needs: shaders, shadow maps, reflections.
    window.DrawAndFinish();
    LongStep::Tick();
    slowest = std::max(slowest, MiddleMs(timedFramesPerView, budgetMs, [&] {
                         const auto start = Wall::now();
                         window.DrawAndFinish();
                         const double ms = std::chrono::duration<double, std::milli>(Wall::now() - start).count();
                         LongStep::Tick();
                         return ms;
                       }));
    if (slowest > budgetMs) break;
  }
  return slowest;
}

}  // namespace zt
