// Loads one zentaro-server with protocol-level players, on loopback only:
//   zentaro-load [--players 250,500,1000,2023] [--seconds 20] [--server-cores 0,1] [--json]
// starts a zentaro-server of its own (found beside this program) for each count of players, held to the given
// cores, and reports the answer times of "GET_USER", of uploads and of a relay round trip, and the server's share of
// a core. --port N --secret S loads a server that already runs on this machine instead.
#include <arpa/inet.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <sched.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "engine/base/json.h"
#include "tools/load_run.h"
#include "tools/temporary_folder.h"

namespace {

using zt::Json;

/// Processor seconds that a process has used, from /proc.
double ProcessorSeconds(pid_t pid) {
  std::ifstream in(fmt::format("/proc/{}/stat", pid));
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  double user = 0, system = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) user = std::stod(field);
    if (i == 15) system = std::stod(field);
  }
  return (user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

double ResidentMegabytes(pid_t pid) {
  std::ifstream in(fmt::format("/proc/{}/status", pid));
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  }
  return -1;
}

bool Accepts(uint16_t port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in target{.sin_family = AF_INET, .sin_port = htons(port)};
  ::inet_pton(AF_INET, "127.0.0.1", &target.sin_addr);
  const bool open = ::connect(fd, reinterpret_cast<sockaddr*>(&target), sizeof target) == 0;
  ::close(fd);
  return open;
}

/// A zentaro-server of this run, in a folder of its own, on the given cores.
struct Server {
  pid_t pid = -1;
  uint16_t port = 0;
  std::string secret;

  bool Start(const std::string& folder, const std::vector<int>& cores) {
    std::mt19937 random(std::random_device{}());
    secret.clear();
    for (int i = 0; i < 16; ++i) secret += static_cast<char>('0' + random() % 10);
    secret[0] = '1';
    const std::string program =
        (std::filesystem::canonical("/proc/self/exe").parent_path() / "zentaro-server").string();
    for (int attempt = 0; attempt < 10; ++attempt) {
      port = static_cast<uint16_t>(20000 + random() % 30000);
      if (Accepts(port) || Accepts(port + 1) || Accepts(port + 2)) continue;
      pid = ::fork();
      if (pid == 0) {
        if (!cores.empty()) {
          cpu_set_t set;
          CPU_ZERO(&set);
          for (int core : cores) CPU_SET(core, &set);
          ::sched_setaffinity(0, sizeof set, &set);
        }
        ::setenv("ZENTARO_BACKEND_SECRET", secret.c_str(), 1);
        const std::string log = folder + "/server.out";
        std::freopen(log.c_str(), "w", stdout);
        std::freopen(log.c_str(), "a", stderr);
        const std::string portText = std::to_string(port);
        ::execl(program.c_str(), program.c_str(), "--listen", "127.0.0.1", "--port", portText.c_str(), "--data",
                folder.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
      }
      for (int i = 0; i < 200; ++i) {
        if (Accepts(port)) return true;
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      Stop();
    }
    return false;
  }

  void Stop() {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 100 && ::waitpid(pid, &status, WNOHANG) == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (::waitpid(pid, &status, WNOHANG) == 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
    }
    pid = -1;
  }
};

std::vector<int> Numbers(const std::string& list) {
  std::vector<int> numbers;
  std::stringstream in(list);
  std::string item;
  while (std::getline(in, item, ',')) {
    if (!item.empty()) numbers.push_back(std::stoi(item));
  }
  return numbers;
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
  uint16_t port = 0;
  cli.add_option("--port", port, "The backend port of a server that already runs here; the relay is on port + 2");
  cli.add_option("--secret", settings.secret, "That server's handshake secret");
  cli.add_flag("--json", json, "End with one JSON line of every run");
  CLI11_PARSE(cli, argc, argv);

  Json runs = Json::Array{};
  bool healthy = true;
  for (const int players : Numbers(counts)) {
    if (players < 1 || players > 5000) {
      fmt::print(stderr, "{} players is out of range\n", players);
      return 2;
    }
    settings.players = players;
    zt::TemporaryFolder folder;
    Server server;
    if (port != 0) {
      settings.backendPort = port;
    } else {
      if (!server.Start(folder.Path(), Numbers(cores))) {
        fmt::print(stderr, "the server did not start; see {}/server.out\n", folder.Path());
        return 1;
      }
      settings.backendPort = server.port;
      settings.secret = server.secret;
    }
    settings.relayPort = static_cast<uint16_t>(settings.backendPort + 2);
    double cpuStart = 0, cpuEnd = 0;
    auto wallStart = std::chrono::steady_clock::now(), wallEnd = wallStart;
    settings.measureStarted = [&] {
      if (server.pid > 0) cpuStart = ProcessorSeconds(server.pid);
      wallStart = std::chrono::steady_clock::now();
    };
    settings.measureEnded = [&] {
      if (server.pid > 0) cpuEnd = ProcessorSeconds(server.pid);
      wallEnd = std::chrono::steady_clock::now();
    };
    zt::load::LoadReport report;
    try {
      report = zt::load::RunLoad(settings);
    } catch (const std::exception& error) {
      fmt::print(stderr, "the run of {} players failed: {}\n", players, error.what());
      server.Stop();
      return 1;
    }
    if (server.pid > 0) {
      report.serverCoreShare = (cpuEnd - cpuStart) / std::chrono::duration<double>(wallEnd - wallStart).count();
      report.serverMegabytes = ResidentMegabytes(server.pid);
    }
    server.Stop();
    const auto getUser = zt::load::Spread::Of(report.getUserMs);
    const auto setUser = zt::load::Spread::Of(report.setUserMs);
    const auto trip = zt::load::Spread::Of(report.roundTripMs);
    fmt::print(
        "{} players: {} verified, {} seated; GET_USER p99 {:.1f} ms (median {:.1f}, {} answers), SET_USER p99 {:.1f} "
        "ms, relay round trip p99 {:.1f} ms (median {:.1f}, {} of {} probes back); {} updates received of {} sent "
        "to 9 each; server {:.0f} % of a core, {:.0f} MB; dropped {} backend, {} relay; {} failed answers\n",
        players, report.verified, report.seated, getUser.p99, getUser.median, getUser.count, setUser.p99, trip.p99,
        trip.median, report.probesReturned, report.probesSent, report.updatesReceived, report.updatesSent,
        report.serverCoreShare * 100, report.serverMegabytes, report.droppedBackend, report.droppedRelay,
        report.failedAnswers);
    std::fflush(stdout);
    runs.Append(report.ToJson());
    healthy = healthy && report.Healthy();
  }
  if (json) fmt::print("{}\n", Json(Json::Object{{"server_capacity", runs}}).Dump());
  return healthy ? 0 : 1;
}
