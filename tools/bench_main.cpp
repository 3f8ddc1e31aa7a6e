// Measures the frame loop: zentaro-bench [--benchmark_filter=REGEX]
// Measures the whole game, ending with one JSON line: zentaro-bench --json
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "engine/base/clock.h"
#include "engine/engine.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "platform/realtime/realtime_client.h"
#include "server/relay/admission_ticket.h"
#include "server/relay/relay_server.h"
#include "tools/game_bench.h"

#include <pthread.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <string_view>
#include <thread>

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

namespace zt {

/// The relay under the load of the online city: 20 rooms of 10 players, each sending its car's stream 10 times a
/// second to the others. Reports the share of one core that the relay's thread used.
void RelayRooms(benchmark::State& state) {
  using namespace realtime;
  constexpr const char* kKey = "bench";
  server::RelayServer relay({.port = 0, .maxPeers = 256, .ticketKey = kKey});
  std::atomic<bool> stop = false;
  std::atomic<double> relaySeconds = 0;
  std::thread serving([&] {
    clockid_t cpu;
    pthread_getcpuclockid(pthread_self(), &cpu);
    while (!stop) {
      relay.Wait(0.005);
      relay.Poll();
      timespec used;
      clock_gettime(cpu, &used);
      relaySeconds = used.tv_sec + used.tv_nsec / 1e9;
    }
  });
  const auto pollAll = [] {
    net::NetworkPoller::PollAll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  std::vector<std::unique_ptr<RealtimeClient>> players;
  for (int room = 0; room < 20; ++room) {
    for (int seat = 0; seat < 10; ++seat) {
      auto& player =
          players.emplace_back(std::make_unique<RealtimeClient>(RealtimeClient::Settings{.port = relay.Port()}));
      const std::string name = fmt::format("p{}-{}", room, seat);
      player->Connect("bench", "eu",
                      server::AdmissionTicket{.idNumber = name, .username = name, .expires = INT64_MAX}.Sign(kKey));
    }
  }
  for (int i = 0; i < 2000 && std::any_of(players.begin(), players.end(), [](auto& p) { return !p->IsConnected(); });
       ++i) {
    pollAll();
  }
  for (int room = 0; room < 20; ++room) {
    players[room * 10]->CreateRoom(fmt::format("room{}", room), {.maxPlayers = 10});
  }
  for (int i = 0; i < 2000 && !std::all_of(players.begin(), players.begin() + 1, [](auto& p) { return p->InRoom(); });
       ++i)
    pollAll();
  for (int i = 0; i < 200; ++i) pollAll();
  for (int room = 0; room < 20; ++room) {
    for (int seat = 1; seat < 10; ++seat) players[room * 10 + seat]->JoinRoom(fmt::format("room{}", room));
  }
  for (int i = 0; i < 3000 && std::any_of(players.begin(), players.end(), [](auto& p) { return !p->InRoom(); }); ++i)
    pollAll();

  // One car's stream: 55 values.
  ValueArray stream;
  for (int i = 0; i < 55; ++i) stream.emplace_back(static_cast<float>(i) * 0.5f);
  const Value update(stream);
  for (auto _ : state) {
    const double startCpu = relaySeconds;
    const auto start = std::chrono::steady_clock::now();
    auto next = start;
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(3)) {
      if (std::chrono::steady_clock::now() >= next) {
        for (auto& player : players) player->RaiseEvent(200, update, {.reliable = false});
        next += std::chrono::milliseconds(100);
      }
      pollAll();
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["relay_core_share"] = (relaySeconds - startCpu) / wall;
  }
  int inRooms = 0;
  for (auto& player : players) inRooms += player->InRoom();
  state.counters["players_in_rooms"] = inRooms;
  stop = true;
  serving.join();
}
BENCHMARK(RelayRooms)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace zt

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--json") return zt::RunGameBench();
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
