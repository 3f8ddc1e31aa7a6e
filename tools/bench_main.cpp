// Measures the frame loop: zentaro-bench [--benchmark_filter=REGEX]
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "engine/base/clock.h"
#include "engine/engine.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"

namespace zt {
namespace {

/// A component that takes part in no frame: a sign, a kerb, a parked car.
class Idle : public Component {
 public:
  int visits = 0;
  void OnStart() override { ++visits; }
};

/// One that does a little every frame, so that each frame has some real work.
class Busy : public Component {
 public:
  float angle = 0;
  void OnUpdate() override { angle += Clock::DeltaTime(); }
};

/// Idle objects in groups of a hundred under one parent, as a city builder places them, beside ten busy ones.
void FrameWithIdleObjects(benchmark::State& state) {
  Clock::Simulate(DateTime::FromDate(2026, 3, 4, 12));
  Engine engine;
  Scene& scene = Scenes::Active();
  const int count = static_cast<int>(state.range(0));
  for (int group = 0; group * 100 < count; ++group) {
    scene.Add(fmt::format("Block{}", group), [&](SceneObject& block) {
      for (int i = 0; i < 100 && group * 100 + i < count; ++i) {
        block.AddChild(fmt::format("Prop{}", i)).Add<Idle>();
      }
    });
  }
  for (int i = 0; i < 10; ++i) scene.Add(fmt::format("Busy{}", i)).Add<Busy>();
  engine.Frame(1.0 / 60);

  for (auto _ : state) engine.Frame(1.0 / 60);
  state.counters["objects"] = count;
  engine.Quit();
}
BENCHMARK(FrameWithIdleObjects)->Arg(1000)->Arg(50000)->Unit(benchmark::kMicrosecond);

/// Following a handle against following a plain pointer to the same component.
void FollowRef(benchmark::State& state) {
  Engine engine;
  Busy& busy = Scenes::Active().Add("Target").Add<Busy>();
  const Ref<Busy> ref = busy;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ref);
    ref->angle += 1;
    benchmark::ClobberMemory();
  }
  engine.Quit();
}
BENCHMARK(FollowRef);

void FollowPointer(benchmark::State& state) {
  Engine engine;
  Busy* busy = &Scenes::Active().Add("Target").Add<Busy>();
  for (auto _ : state) {
    benchmark::DoNotOptimize(busy);
    busy->angle += 1;
    benchmark::ClobberMemory();
  }
  engine.Quit();
}
BENCHMARK(FollowPointer);

}  // namespace
}  // namespace zt

BENCHMARK_MAIN();
