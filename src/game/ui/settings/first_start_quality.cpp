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
  return memory <= 0 || memory > 1024;
}

int FirstStartQuality::Choose(const std::vector<int>& levels, const std::function<double(int)>& slowestMsAt,
                              float framesPerSecond) {
  const double budgetMs = 1000.0 / framesPerSecond;
  for (int level : levels) {
    if (slowestMsAt(level) <= budgetMs) return level;
  }
  return levels.empty() ? 0 : levels.back();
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

  int chosen = kLevels.back();
  if (eye && Window::Current() && !views.empty()) {
    // Every level's frames are drawn within this one frame of the game, which may take seconds.
    const LongStep measuring;
    const int before = Quality::Level();
    eye->SetEnabled(true);
    chosen = Choose(
        kLevels,
        [&](int level) {
          Quality::SetLevel(level);
          const double slowest = SlowestViewMs();
          Log::Info("The city draws in {:.1f} ms at quality {}", slowest, level);
          return slowest;
        },
        minAcceptableFramerate * headroom);
    eye->SetEnabled(false);
    Quality::SetLevel(before);
  }
  Log::Info("The first start chooses quality {}", chosen);
  Database::Instance().SetQualityLevel(chosen);
  Prefs::SetInt(kChosenKey, 1);
  if (previous_) Scenes::SetActive(*previous_);
  Scenes::Unload(kSceneName);
}

double FirstStartQuality::SlowestViewMs() {
  using Wall = std::chrono::steady_clock;
  Window& window = *Window::Current();
  double slowest = 0;
  for (const View& view : views) {
    eye->Object().SetPose(view.position, LookRotation(Normalized(view.lookAt - view.position)));
    // The first frame at a new place or level builds what it needs: shaders, shadow maps, reflections.
    window.DrawAndFinish();
    LongStep::Tick();
    std::vector<double> times;
    for (int i = 0; i < std::max(1, timedFramesPerView); ++i) {
      const auto start = Wall::now();
      window.DrawAndFinish();
      times.push_back(std::chrono::duration<double, std::milli>(Wall::now() - start).count());
      LongStep::Tick();
    }
    std::sort(times.begin(), times.end());
    slowest = std::max(slowest, times[times.size() / 2]);
  }
  return slowest;
}

}  // namespace zt
