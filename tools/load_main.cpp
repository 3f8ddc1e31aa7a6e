// Loads one zentaro-server with protocol-level players, on loopback only:
//   zentaro-load [--players 250,500,1000,2023] [--seconds 20] [--server-cores 0,1] [--client-cores 2-7] [--json]
// starts a zentaro-server of its own (found beside this program) for each count of players, held to the given
// cores (the load's own processes on --client-cores), and reports the answer times of "GET_USER", of uploads and of a relay round trip, and the server's share of
// a core. --port N --secret S loads a server that already runs on this machine instead.
#include <fmt/format.h>
#include <sched.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <sstream>

#include "engine/base/json.h"
#include "tools/load_run.h"

namespace {

using zt::Json;

std::vector<int> Numbers(const std::string& list) {
  std::vector<int> numbers;
  std::stringstream in(list);
  std::string item;
  while (std::getline(in, item, ',')) {
    if (!item.empty()) numbers.push_back(std::stoi(item));
  }
  return numbers;
}

/// Cores such as "2-7" or "2,3,8-9".
std::vector<int> Cores(const std::string& list) {
  std::vector<int> cores;
  std::stringstream in(list);
  std::string item;
  while (std::getline(in, item, ',')) {
    if (item.empty()) continue;
    const size_t dash = item.find('-');
    const int first = std::stoi(item.substr(0, dash));
    const int last = dash == std::string::npos ? first : std::stoi(item.substr(dash + 1));
    for (int core = first; core <= last; ++core) cores.push_back(core);
  }
  return cores;
}

}  // namespace

int main(int argc, char** argv) {
  std::string counts = "250,500,1000,2023";
  std::string cores = "0,1";
  zt::load::LoadSettings settings;
  settings.processes = 4;
  bool json = false;
  CLI::App cli("Loads one zentaro-server with protocol-level players on loopback");
  cli.add_option("--players", counts, "Counts of players, one run each")->capture_default_str();
  cli.add_option("--room-size", settings.roomSize, "Players in a relay room")->capture_default_str();
  cli.add_option("--seconds", settings.measureSeconds, "Seconds measured once everybody is seated")
      ->check(CLI::Range(1.0, 600.0))
      ->capture_default_str();
  cli.add_option("--ramp", settings.rampSeconds, "Longest seconds for every player to be seated")
      ->check(CLI::Range(5.0, 900.0))
      ->capture_default_str();
  cli.add_option("--fetch-every", settings.fetchEvery, "Seconds between a player's profile fetches")
      ->capture_default_str();
  cli.add_option("--upload-every", settings.uploadEvery, "Seconds between a player's uploads")->capture_default_str();
  cli.add_option("--processes", settings.processes, "Processes that share the players out")
      ->check(CLI::Range(1, 16))
      ->capture_default_str();
  cli.add_option("--server-cores", cores, "The cores that the server started here may use; empty for all")
      ->capture_default_str();
  std::string clientCores;
  cli.add_option("--client-cores", clientCores, "The cores of the load's own processes, such as 2-7; empty for all");
  uint16_t port = 0;
  cli.add_option("--port", port, "The backend port of a server that already runs here; the relay is on port + 2");
  cli.add_option("--secret", settings.secret, "That server's handshake secret");
  cli.add_flag("--json", json, "End with one JSON line of every run");
  CLI11_PARSE(cli, argc, argv);

  if (!clientCores.empty()) {
    // The load's processes inherit it; the server sets its own.
    cpu_set_t set;
    CPU_ZERO(&set);
    for (const int core : Cores(clientCores)) CPU_SET(core, &set);
    if (::sched_setaffinity(0, sizeof set, &set) != 0) {
      fmt::print(stderr, "the cores {} cannot be used\n", clientCores);
      return 2;
    }
  }
  Json runs = Json::Array{};
  bool healthy = true;
  const std::vector<int> players = Numbers(counts);
  if (std::any_of(players.begin(), players.end(), [](int count) { return count < 1 || count > 5000; })) {
    fmt::print(stderr, "counts of players run from 1 to 5000\n");
    return 2;
  }
  if (port != 0) {
    settings.backendPort = port;
    settings.relayPort = static_cast<uint16_t>(port + 2);
  }
  try {
    for (const zt::load::LoadReport& report : zt::load::MeasureCapacity(settings, players, Cores(cores), port == 0)) {
      fmt::print("{}\n", report.Summary());
      std::fflush(stdout);
      runs.Append(report.ToJson());
      healthy = healthy && report.MeetsTheAim();
    }
  } catch (const std::exception& error) {
    fmt::print(stderr, "the run failed: {}\n", error.what());
    return 1;
  }
  if (json) fmt::print("{}\n", Json(Json::Object{{"server_capacity", runs}}).Dump());
  return healthy ? 0 : 1;
}
