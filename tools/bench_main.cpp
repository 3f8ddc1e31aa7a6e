// Measures the frame loop: zentaro-bench [--benchmark_filter=REGEX]
// Measures the whole game, ending with one JSON line: zentaro-bench --json
#include <sched.h>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "content/content.h"
#include "engine/base/clock.h"
#include "engine/base/date_time.h"
#include "engine/base/json.h"
#include "engine/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/resources/resources.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/scene/template.h"
#include "game/backend/backend_address.h"
#include "game/online/net/relay_client.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_relay_network.h"
#include "game/world/spawn_points.h"
#include "platform/net/network_poller.h"
#include "platform/realtime/network_views.h"
#include "platform/realtime/realtime_client.h"
#include "server/relay/admission_ticket.h"
#include "server/relay/relay_server.h"
#include "tools/game_bench.h"
#include "tools/load_run.h"

#include <pthread.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <sstream>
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

/// Polls the clients until `done` holds or `seconds` of real time have passed; tells whether it holds.
template <typename Done>
bool PollUntil(Done done, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    net::NetworkPoller::PollAll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

/// The relay under the load of the online city: 20 rooms of 10 players, each sending its car's stream 10 times a
/// second to the others. Reports the share of one core that the relay's thread used, and the messages and bytes that
/// it took in and sent out each second. Every player is in a room before the measurement starts, or it fails.
void RelayRooms(benchmark::State& state) {
  using namespace realtime;
  constexpr const char* kKey = "bench";
  constexpr int kRooms = 20, kSeats = 10;
  server::RelayServer relay({.port = 0, .maxPeers = 256, .ticketKey = kKey});
  std::atomic<bool> stop = false;
  std::atomic<double> relaySeconds = 0;
  std::atomic<uint64_t> messagesIn = 0, messagesOut = 0, bytesIn = 0, bytesOut = 0;
  std::thread serving([&] {
    clockid_t cpu;
    pthread_getcpuclockid(pthread_self(), &cpu);
    while (!stop) {
      relay.Wait(0.005);
      relay.Poll();
      timespec used;
      clock_gettime(cpu, &used);
      relaySeconds = used.tv_sec + used.tv_nsec / 1e9;
      const server::RelayServer::Load& load = relay.Carried();
      messagesIn = load.messagesIn;
      messagesOut = load.messagesOut;
      bytesIn = load.bytesIn;
      bytesOut = load.bytesOut;
    }
  });
  const auto finish = [&] {
    stop = true;
    serving.join();
  };

  // Admitted in groups of one room's players, as the transport's handshakes would otherwise time out in a crowd.
  std::vector<std::unique_ptr<RealtimeClient>> players;
  for (int room = 0; room < kRooms; ++room) {
    for (int seat = 0; seat < kSeats; ++seat) {
      auto& player = players.emplace_back(
          std::make_unique<RealtimeClient>(RealtimeClient::Settings{.port = relay.Port(), .timeout = 60}));
      const std::string name = fmt::format("p{}-{}", room, seat);
      player->Connect("bench", "eu",
                      server::AdmissionTicket{.idNumber = name, .username = name, .expires = INT64_MAX}.Sign(kKey));
    }
    const auto admitted = [&] {
      return std::all_of(players.end() - kSeats, players.end(), [](auto& p) { return p->IsConnected(); });
    };
    if (!PollUntil(admitted, 60)) {
      finish();
      state.SkipWithError(fmt::format("the players of room {} were not admitted", room).c_str());
      return;
    }
  }
  // Each room's first player makes it; the others join once it stands, one room at a time.
  for (int room = 0; room < kRooms; ++room) {
    RealtimeClient& master = *players[room * kSeats];
    master.CreateRoom(fmt::format("room{}", room), {.maxPlayers = kSeats});
    if (!PollUntil([&] { return master.InRoom(); }, 60)) {
      finish();
      state.SkipWithError(fmt::format("room {} was not made", room).c_str());
      return;
    }
    for (int seat = 1; seat < kSeats; ++seat) players[room * kSeats + seat]->JoinRoom(fmt::format("room{}", room));
    const auto seated = [&] {
      return std::all_of(players.begin() + room * kSeats, players.begin() + (room + 1) * kSeats,
                         [&](auto& p) { return p->InRoom() && static_cast<int>(p->Players().size()) == kSeats; });
    };
    if (!PollUntil(seated, 60)) {
      finish();
      state.SkipWithError(fmt::format("room {} did not fill", room).c_str());
      return;
    }
  }
  // One car's stream: 55 values.
  ValueArray stream;
  for (int i = 0; i < 55; ++i) stream.emplace_back(static_cast<float>(i) * 0.5f);
  const Value update(stream);
  for (auto _ : state) {
    const double startCpu = relaySeconds;
    const uint64_t startIn = messagesIn, startOut = messagesOut, startBytesIn = bytesIn, startBytesOut = bytesOut;
    const auto start = std::chrono::steady_clock::now();
    auto next = start;
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
      if (std::chrono::steady_clock::now() >= next) {
        for (auto& player : players) player->RaiseEvent(200, update, {.reliable = false});
        next += std::chrono::milliseconds(100);
      }
      net::NetworkPoller::PollAll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["relay_core_share"] = (relaySeconds - startCpu) / wall;
    state.counters["relay_messages_in_per_s"] = static_cast<double>(messagesIn - startIn) / wall;
    state.counters["relay_messages_out_per_s"] = static_cast<double>(messagesOut - startOut) / wall;
    state.counters["relay_kbytes_in_per_s"] = static_cast<double>(bytesIn - startBytesIn) / wall / 1000;
    state.counters["relay_kbytes_out_per_s"] = static_cast<double>(bytesOut - startBytesOut) / wall / 1000;
  }
  int inRooms = 0;
  for (auto& player : players) inRooms += player->InRoom();
  state.counters["players_in_rooms"] = inRooms;
  finish();
}
BENCHMARK(RelayRooms)->Iterations(1)->Unit(benchmark::kMillisecond);

constexpr const char* kCityKey = "bench city";
std::string CityTicket(const std::string& name) {
  return server::AdmissionTicket{.idNumber = name, .username = name, .expires = INT64_MAX}.Sign(kCityKey);
}

/// A frame of the big city with its own car driven, alone offline (0) or in a room of ten networked cars, nine of
/// them other players' copies moved by their streams ten times a second. Drawing is left out: this is what the game's
/// thread spends beside it. The other players' clients poll in the same frames.
void CityRoomFrame(benchmark::State& state) {
  using namespace realtime;
  const int cars = static_cast<int>(state.range(0));
  Clock::Simulate(DateTime::FromDate(2026, 3, 4, 12));
  Engine engine;
  RegisterContent();
  Prefs::SetString("currentMode", cars > 0 ? "onlineGameplay" : "mapOnly");
  std::unique_ptr<server::RelayServer> relay;
  std::vector<std::unique_ptr<RealtimeClient>> others;
  const auto pump = [&](const std::function<bool()>& done) {
    for (int i = 0; i < 3000 && !done(); ++i) {
      engine.Frame(1.0 / 60);
      if (relay) relay->Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  };
  if (cars > 0) {
    relay = std::make_unique<server::RelayServer>(server::RelayServer::Settings{.port = 0, .ticketKey = kCityKey});
    BackendAddress::Set({.relayHost = "127.0.0.1", .relayPort = relay->Port()});
    RelayClient::Reset();
    RelayClient::Client().Connect("bench", "eu", CityTicket("own"));
    pump([] { return RelayClient::Client().IsReady(); });
    RelayClient::Client().CreateRoom("city", {.maxPlayers = 10, .properties = {{"Map", 2}}});
    pump([] { return RelayClient::InRoom(); });
  }
  Scenes::Load("BigCityMeshCombine");
  engine.Frame(1.0 / 60);
  std::vector<Vec3> spots;
  for (const Ref<SpawnablePoint>& point : FindComponents<SpawnablePoint>()) spots.push_back(point->Object().Position());
  Ref<SceneObject> own = cars > 0 ? RelayClient::Session().Instantiate("Cars/m1", spots.at(0), Quat())
                                  : &Resources::Load<Template>("Cars/m1")->Instantiate(spots.at(0), Quat());
  for (int i = 1; i < cars; ++i) {
    auto& other =
        others.emplace_back(std::make_unique<RealtimeClient>(RealtimeClient::Settings{.port = relay->Port()}));
    other->Connect("bench", "eu", CityTicket(fmt::format("other{}", i)));
    pump([&] { return other->IsReady(); });
    other->JoinRoom("city");
    pump([&] { return other->InRoom(); });
    const int view = other->ActorNumber() * 1000 + 1;
    other->RaiseEvent(NetworkSession::kInstantiate,
                      ValueTable{{"p", "Cars/m1"}, {"x", spots.at(i)}, {"r", Quat()}, {"g", uint8_t{0}}, {"v", view}},
                      {.buffering = Buffering::Add, .bufferKey = view});
  }
  pump([&] { return static_cast<int>(FindComponents<KVD_RelayNetwork>().size()) >= cars; });
  // The own car runs its controller in both, as when it is driven.
  if (Ref<KVD_CarControllerV3> controller = own->Get<KVD_CarControllerV3>()) controller->SetEnabled(true);
  for (int i = 0; i < 120; ++i) engine.Frame(1.0 / 60);

  auto nextStream = std::chrono::steady_clock::now();
  float driven = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    engine.Frame(1.0 / 60);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (relay) relay->Poll();
    if (std::chrono::steady_clock::now() < nextStream) continue;
    nextStream += std::chrono::milliseconds(100);
    driven += 1.4f;
    for (size_t i = 0; i < others.size(); ++i) {
      CarStreamState moving;
      moving.maxspeed = 200;
      moving.engineRunning = true;
      moving.gasInput = 0.6f;
      moving.position = spots.at(i + 1) + Vec3(0, 0, driven);
      moving.velocity = {0, 0, 14};
      ViewStream stream;
      moving.Members([&](auto& member) { stream.Send(Value(member)); });
      stream.Send(ValueArray(4, Value(0.0f)));
      const int view = others[i]->ActorNumber() * 1000 + 1;
      others[i]->RaiseEvent(NetworkSession::kStream, ValueTable{{"v", view}, {"s", stream.Values()}},
                            {.reliable = false});
    }
  }
  int streaming = 0;
  for (const Ref<KVD_RelayNetwork>& stream : FindComponents<KVD_RelayNetwork>()) streaming += stream->Enabled();
  state.counters["networked_cars"] = streaming;
  own->Destroy();
  others.clear();
  RelayClient::Reset();
  engine.Quit();
}
BENCHMARK(CityRoomFrame)->Arg(0)->Arg(10)->UseManualTime()->Iterations(600)->Unit(benchmark::kMillisecond);

/// Keeps the runs of the benchmarks that it is given.
class KeptRuns : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override { kept.insert(kept.end(), runs.begin(), runs.end()); }
  std::vector<Run> kept;
};

/// The online figures of `zentaro-bench --json`: a frame of the city alone against one in a room of ten cars, and
/// the capacity of one server held to two cores, for the counts of players in ZENTARO_BENCH_PLAYERS (2023 unless
/// set, such as "250,2023").
bool AddOnlineFigures(Json& result) {
  std::string filter = "--benchmark_filter=^CityRoomFrame/";
  char program[] = "zentaro-bench";
  char* arguments[] = {program, filter.data()};
  int count = 2;
  benchmark::Initialize(&count, arguments);
  KeptRuns runs;
  benchmark::RunSpecifiedBenchmarks(&runs);
  bool taken = true;
  for (const auto& run : runs.kept) {
    const std::string name = run.benchmark_name();
    const double ms = run.GetAdjustedRealTime();  // in the benchmark's unit, milliseconds
    if (run.error_occurred) taken = false;
    if (name.rfind("CityRoomFrame/0/", 0) == 0) result.Set("city_frame_ms_offline", ms);
    if (name.rfind("CityRoomFrame/10/", 0) == 0) {
      result.Set("city_frame_ms_room_of_10", ms);
      const auto cars = run.counters.find("networked_cars");
      if (cars != run.counters.end()) result.Set("city_room_networked_cars", static_cast<double>(cars->second));
    }
  }
  std::vector<int> players;
  const char* set = std::getenv("ZENTARO_BENCH_PLAYERS");
  std::stringstream list(set && *set ? set : "2023");
  for (std::string item; std::getline(list, item, ',');) {
    if (!item.empty()) players.push_back(std::stoi(item));
  }
  Json capacity = Json::Array{};
  // The server has its two cores, and the load's processes the others, as a server has its machine to itself.
  cpu_set_t before, others;
  const bool pinned = ::sched_getaffinity(0, sizeof before, &before) == 0 && [&] {
    others = before;
    CPU_CLR(0, &others);
    CPU_CLR(1, &others);
    return CPU_COUNT(&others) > 0 && ::sched_setaffinity(0, sizeof others, &others) == 0;
  }();
  try {
    load::LoadSettings settings{.measureSeconds = 10, .processes = 4};
    for (const load::LoadReport& report : load::MeasureCapacity(settings, players, {0, 1})) {
      std::printf("%s\n", report.Summary().c_str());
      capacity.Append(report.ToJson());
      taken = taken && report.MeetsTheAim();
    }
  } catch (const std::exception& error) {
    std::printf("the server's capacity was not measured: %s\n", error.what());
    taken = false;
  }
  if (pinned) ::sched_setaffinity(0, sizeof before, &before);
  result.Set("server_capacity", capacity);
  return taken;
}

}  // namespace zt

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--json") return zt::RunGameBench(zt::AddOnlineFigures);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
