#include "server/local_servers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/base/clock.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/scene/routine.h"
#include "platform/net/network_poller.h"
#include "platform/net/socket_io_client.h"
#include "platform/net/socket_io_server.h"
#include "platform/security/secrets.h"
#include "server/auth/sign_in_server.h"
#include "server/backend/backend_server.h"
#include "server/backend/ranked_ledger.h"
#include "server/relay/relay_server.h"

namespace zt::server {

namespace {

/// Seconds that a file holds, read again when the file changes.
std::function<double()> FileOffset(std::string path) {
  struct State {
    std::string path;
    int64_t modified = -1;
    double offset = 0;
  };
  auto state = std::make_shared<State>(State{std::move(path)});
  return [state] {
    struct stat info {};
    const int64_t modified = ::stat(state->path.c_str(), &info) == 0
                                 ? static_cast<int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec
                                 : 0;
    if (modified != state->modified) {
      state->modified = modified;
      std::ifstream in(state->path);
      double seconds = 0;
      state->offset = in >> seconds ? seconds : 0;
      Log::Info("[backend] the clock runs {} s ahead", state->offset);
    }
    return state->offset;
  };
}

/// A folder that only this user may enter, for what one process tells another.
std::string RuntimeFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::string folder =
      runtime && *runtime ? std::string(runtime) + "/zentaro" : "/tmp/zentaro-" + std::to_string(::getuid());
  std::filesystem::create_directories(folder);
  ::chmod(folder.c_str(), 0700);
  return folder;
}

std::string RuntimeFile(const LocalServerOptions& options) {
  return RuntimeFolder() + "/servers-" + options.address + "-" + std::to_string(options.port) + ".json";
}

std::string Url(const std::string& address, uint16_t port) {
  return "ws://" + address + ":" + std::to_string(port) + "/socket.io/";
}

/// Runs one server's loop on a thread of its own.
template <class Server>
std::thread Loop(Server* server, std::atomic<bool>& stop) {
  return std::thread([server, &stop] {
    while (!stop) {
      server->Wait(0.05);
      try {
        server->Poll();
      } catch (const std::exception& error) {
        Log::Error("[server] a poll failed: {}", error.what());
      }
    }
  });
}

}  // namespace

bool IsRelayAddress(const std::string& address) {
  const size_t colon = address.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == address.size() || address.size() - colon > 6) {
    return false;
  }
  int port = 0;
  for (size_t i = colon + 1; i < address.size(); ++i) {
    if (address[i] < '0' || address[i] > '9') return false;
    port = port * 10 + (address[i] - '0');
  }
  return port >= 1 && port <= 65535;
}

std::string LoadTicketKey(const std::string& path) {
  // Made in a file of its own and linked into place, so that of two servers that start together only one key wins
  // and both read it.
  if (::access(path.c_str(), F_OK) != 0) {
    const std::string made = path + "." + std::to_string(::getpid()) + ".new";
    Secrets::WriteOwnerOnly(made, net::RandomToken(32) + "\n");
    const bool linked = ::link(made.c_str(), path.c_str()) == 0;
    const int error = errno;
    ::unlink(made.c_str());
    if (!linked && error != EEXIST) throw std::runtime_error("cannot make the admission key file " + path);
    if (linked) Log::Info("[relay] made a new admission key in {}", path);
  }
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) throw std::runtime_error("cannot read the admission key file " + path);
  struct stat info {};
  if (::fstat(file, &info) != 0 || (info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
    ::close(file);
    throw std::runtime_error("the admission key file " + path + " may be read by others than its owner (chmod 600)");
  }
  std::string key(4096, '\0');
  const ssize_t n = ::read(file, key.data(), key.size());
  ::close(file);
  key.resize(n > 0 ? static_cast<size_t>(n) : 0);
  while (!key.empty() && (key.back() == '\n' || key.back() == '\r' || key.back() == ' ')) key.pop_back();
  if (key.size() < 16) throw std::runtime_error("the admission key file " + path + " holds less than 16 characters");
  return key;
}

struct LocalServers::Threads {
  std::atomic<bool> stop = false;
  std::vector<std::thread> threads;
};

LocalServers::LocalServers() = default;

LocalServers::~LocalServers() {
  if (threads_) {
    threads_->stop = true;
    if (backend_) backend_->Wake();
    if (signIn_) signIn_->Wake();
    if (relay_) relay_->Wake();
    for (std::thread& thread : threads_->threads) thread.join();
  } else {
    if (backend_) net::NetworkPoller::Unregister(backend_.get());
    if (signIn_) net::NetworkPoller::Unregister(signIn_.get());
    if (relay_) net::NetworkPoller::Unregister(relay_.get());
  }
  relay_.reset();
  signIn_.reset();
  backend_.reset();
  if (!runtimeFile_.empty()) ::unlink(runtimeFile_.c_str());
}

std::unique_ptr<LocalServers> StartLocalServers(const LocalServerOptions& options) {
  std::unique_ptr<LocalServers> servers(new LocalServers());
  const std::string folder = options.dataFolder;
  if (!folder.empty()) {
    // The stores and the secrets are the owner's alone, as in the game's own folder.
    std::filesystem::create_directories(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
  }
  const auto file = [&](const char* name) {
    return folder.empty() ? std::string() : (std::filesystem::path(folder) / name).string();
  };
  const Secrets secrets = folder.empty() ? Secrets::Generate() : Secrets::Load(folder);
  ServiceEndpoints& endpoints = servers->endpoints_;
  endpoints.backendSecret = secrets.backendSecret;
  endpoints.shortIdSalt = secrets.shortIdSalt;

  // Signs the relay's admission tickets. Without a file that the world's servers share, only these servers hold
  // it, and tickets live minutes, so a key of the process's lifetime serves.
  const std::string ticketKey =
      options.ticketKeyFile.empty() ? net::RandomToken(32) : LoadTicketKey(options.ticketKeyFile);
  BackendServer::Settings backend{.address = options.address,
                                  .port = options.port,
                                  .storePath = options.store.empty() ? file("server.sqlite") : options.store,
                                  .presence = options.presence,
                                  .secret = secrets.backendSecret,
                                  .shortIdSalt = secrets.shortIdSalt,
                                  .appVersion = options.appVersion,
                                  .ticketKey = ticketKey};
  backend.rankedPlacementMatches = options.rankedPlacementMatches;
  if (options.onGameClock) backend.now = [] { return Clock::UtcNow(); };
  if (!options.clockOffsetFile.empty()) {
    // The day and the rates alike: a step of the file lets as many results through as that much time would.
    auto offset = FileOffset(options.clockOffsetFile);
    backend.now = [offset] { return Clock::UtcNow().AddSeconds(offset()); };
    backend.steady = [offset] { return net::SteadySeconds() + offset(); };
  }
  try {
    servers->backend_ = std::make_unique<BackendServer>(backend);
  } catch (const std::runtime_error& error) {
    if (options.port == 0) throw;
    // Another instance may serve these ports: use it, with the secrets that it left for this user.
    const std::string runtime = RuntimeFile(options);
    std::ifstream in(runtime);
    std::stringstream text;
    text << in.rdbuf();
    const auto published = Json::TryParse(text.str());
    if (!published || !published->IsObject()) {
      throw std::runtime_error(std::string("the servers cannot start (") + error.what() +
                               ") and no running instance published its secrets");
    }
    endpoints.backendUrl = (*published)["backend"].AsString();
    endpoints.signInUrl = (*published)["sign_in"].AsString();
    endpoints.relayHost = (*published)["relay_host"].AsString();
    endpoints.relayPort = static_cast<uint16_t>((*published)["relay_port"].AsInt());
    endpoints.backendSecret = (*published)["backend_secret"].AsString();
    endpoints.shortIdSalt = (*published)["short_id_salt"].AsString();
    endpoints.startedHere = false;
    Log::Info("Using the servers of another instance at {}", endpoints.backendUrl);
    return servers;
  }
  const uint16_t base = servers->backend_->Port();
  const auto next = [&](int offset) { return options.port == 0 ? uint16_t(0) : uint16_t(base + offset); };
  servers->signIn_ = std::make_unique<SignInServer>(
      SignInServer::Settings{.address = options.address, .port = next(1), .storePath = options.store.empty() ? file("sign_in.sqlite") : options.store});
  RelayServer::Settings relay{
      .address = options.address, .port = next(2), .ticketKey = ticketKey, .peerTimeout = options.relayPeerTimeout};
  relay.senders = options.relaySenders;
  // Polled in the game's frames, the relay reads the game's clock, which only the game's thread may.
  relay.workers = options.onGameClock ? 0 : options.relayWorkers;
  if (options.onGameClock) relay.now = [] { return Clock::UtcNow().UnixSeconds(); };
  if (options.port != 0) {
    relay.name = options.relayAddress.empty() ? options.address + ":" + std::to_string(relay.port) : options.relayAddress;
  }
  servers->relay_ = std::make_unique<RelayServer>(relay);
  if (options.port != 0) {
    // Every ticket names the relay that it admits to, so that the tickets of a key that several relays share each
    // admit once.
    servers->backend_->PlaceWorlds(options.relays.empty() ? std::vector<std::string>{relay.name} : options.relays);
    servers->backend_->ReportRelayLoad(relay.name,
                                       [relay = servers->relay_.get()] { return relay->PlayersLastCounted(); });
  }
  // The ranked ledger learns who quit a ranked race from the relay, which alone saw it.
  servers->relay_->WatchPairs([backend = servers->backend_.get()](const RelayServer::PairEvent& pair) {
    if (pair.lobby != RankedLedger::kRankedLobby) return;
    if (pair.second.empty()) {
      backend->NoteRankedWait(pair.first, pair.seconds);
    } else {
      backend->NoteRankedRoom(pair.met, pair.first, pair.second);
    }
  });
  // The week's boards count a matched game's result only once the relay saw its players together, and never a
  // leaver's.
  servers->relay_->WatchRooms([backend = servers->backend_.get()](const RelayServer::RoomEvent& room) {
    backend->NoteRoomPresence(room.room, room.present, room.dropped);
  });
  endpoints.backendUrl = Url(options.address, base);
  endpoints.signInUrl = Url(options.address, servers->signIn_->Port());
  endpoints.relayHost = options.address;
  endpoints.relayPort = servers->relay_->Port();
  endpoints.startedHere = true;

  if (options.onGameClock) {
    net::NetworkPoller::Register(servers->backend_.get());
    net::NetworkPoller::Register(servers->signIn_.get());
    net::NetworkPoller::Register(servers->relay_.get());
  } else {
    servers->threads_ = std::make_unique<LocalServers::Threads>();
    auto& threads = *servers->threads_;
    threads.threads.push_back(Loop(servers->backend_.get(), threads.stop));
    threads.threads.push_back(Loop(servers->signIn_.get(), threads.stop));
    threads.threads.push_back(Loop(servers->relay_.get(), threads.stop));
  }
  if (options.port != 0) {
    servers->runtimeFile_ = RuntimeFile(options);
    const Json published = Json::Object{
        {"backend", endpoints.backendUrl},           {"sign_in", endpoints.signInUrl},
        {"relay_host", endpoints.relayHost},         {"relay_port", endpoints.relayPort},
        {"backend_secret", endpoints.backendSecret}, {"short_id_salt", endpoints.shortIdSalt},
    };
    Secrets::WriteOwnerOnly(servers->runtimeFile_, published.Dump());
  }
  return servers;
}

}  // namespace zt::server
