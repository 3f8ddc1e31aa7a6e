/*
 * Runs the server and the script players as child processes and follows them through the text
 * files they write in one temporary folder. The constructor brings the first server up before it
 * returns, and players and further servers join by the port it settled on. Waiting for a player
 * turns its process into a stored outcome, which the checks and the failure messages then read.
 * Ports are only probed, never reserved, so starting a server is a loop of tries around one
 * launch. The helpers at the end choose the link of a parameterised test and judge pairs of
 * players.
 */
#include "tests/online/online_session.h"

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <stdexcept>
#include <thread>

#include "engine/scene/routine.h"
#include "platform/security/secrets.h"
#include "server/sql.h"

namespace zt {
namespace {

constexpr int kServerTries = 5;
// Bounds one launch. Running out of it throws instead of answering null, so a server that stays
// silent is not tried again.
constexpr double kServerStartSeconds = 30;

/// Whether a socket of this kind could take the loopback port now.
bool PortIsFree(int type, uint16_t port) {
  // The probe binds without listening and closes at once, so the answer holds only for that
  // moment. Failing to make a socket counts as a taken port.
  const int socket = ::socket(AF_INET, type, 0);
  if (socket < 0) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool free = ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(socket);
  return free;
}

}  // namespace

uint16_t OnlineSession::FreePorts() {
  std::mt19937 random(std::random_device{}());
  // The highest base, 60000, leaves its followers at 60001 and 60002, so adding to the port cannot
  // overflow 16 bits.
  std::uniform_int_distribution<int> base(20000, 60000);
  for (int tries = 0; tries < 100; ++tries) {
    const auto port = static_cast<uint16_t>(base(random));
    if (PortIsFree(SOCK_STREAM, port) && PortIsFree(SOCK_STREAM, port + 1) && PortIsFree(SOCK_DGRAM, port + 2)) {
      return port;
    }
  }
  throw std::runtime_error("no three free ports in a row");
}

OnlineSession::OnlineSession(std::vector<std::string> serverArguments)
    : OnlineSession(std::move(serverArguments), nullptr, {}) {}

OnlineSession::OnlineSession(std::vector<std::string> serverArguments, TestNetwork& network,
                             const LinkProfile& playerLink)
    : OnlineSession(std::move(serverArguments), &network, playerLink) {}

OnlineSession::OnlineSession(std::vector<std::string> serverArguments, uint16_t port)
    : OnlineSession(std::move(serverArguments), nullptr, {}, port) {}

// `folder_` is declared before `serverFolder_`, so its path exists when the initialisers use it.
// The arguments are kept for `RestartServer`. A null `network` leaves the loopback address in
// place, and a `port` of 0 lets each try look for new ports.
OnlineSession::OnlineSession(std::vector<std::string> serverArguments, TestNetwork* network,
                             const LinkProfile& playerLink, uint16_t port)
    : network_(network),
      playerLink_(playerLink),
      serverFolder_(folder_.Path() + "/server"),
      serverArguments_(serverArguments) {
  // Made before any player starts, because `Share` opens files in this folder and an output stream
  // does not create folders.
  std::filesystem::create_directories(folder_.Path() + "/share");
  // Has to come before the first start: the address goes into the server's `--listen`, and its
  // launcher asks the network for the host "server".
  if (network_) serverAddress_ = network_->AddHost("server");
  // Another program may take the ports between the look and the server's start: then try others.
  for (int tries = 0; tries < kServerTries; ++tries) {
    if (StartServer(serverArguments, port)) break;
    // Reached only after a failed try. On the fifth, the message carries the output of all five
    // starts, since each wrote a file of its own.
    if (tries + 1 == kServerTries) throw std::runtime_error("the servers do not start:\n" + ServerOutput());
  }
  // The players share the server's secrets as a player's machine does, through the environment.
  const Secrets secrets = Secrets::Load(serverFolder_);
  ::setenv("ZENTARO_BACKEND_SECRET", secrets.backendSecret.c_str(), 1);
  ::setenv("ZENTARO_SHORT_ID_SALT", secrets.shortIdSalt.c_str(), 1);
}

// The players go before the first server. The added servers follow as members, and `folder_`,
// declared first, is destroyed last, so the files outlast the process objects that write to them.
OnlineSession::~OnlineSession() {
  players_.clear();
  server_.reset();
}

bool OnlineSession::StartServer(const std::vector<std::string>& arguments, uint16_t port) {
  // `port_` is set before the launch, so after a failure it holds the port that was tried. Players
  // added with port 0 and `RestartServer` both rely on it.
  port_ = port != 0 ? port : FreePorts();
  std::vector<std::string> all = {"--listen", serverAddress_, "--port", std::to_string(port_), "--data", serverFolder_};
  all.insert(all.end(), arguments.begin(), arguments.end());
  // Counted before the launch so that a failed try keeps its own output: two failures and a
  // success leave server.txt, server-2.txt and server-3.txt.
  ++serverStarts_;
  server_ = Launch(all, ServerOutputPath(serverStarts_));
  return server_ != nullptr;
}

// Has three ways out: the process once its output holds "relay at", null when the output tells of
// a refused start, which callers answer with another try, and an exception when the program cannot
// be run or time runs out.
std::unique_ptr<ChildProcess> OnlineSession::Launch(std::vector<std::string> arguments,
                                                    const std::string& output) const {
  // ZENTARO_SERVER names another build's server to test, such as an older one; otherwise the one beside the tests.
  const char* other = std::getenv("ZENTARO_SERVER");
  // A variable that is set but empty counts as unset.
  const std::string program = other && *other ? other : "zentaro-server";
  auto server = std::make_unique<ChildProcess>(program, std::move(arguments), output, Launcher("server"));
  if (!server->Started()) throw std::runtime_error("zentaro-server cannot be started");
  // The steady clock keeps the limit right even if the system's time is changed meanwhile.
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(kServerStartSeconds);
  while (std::chrono::steady_clock::now() < end) {
    const std::string said = ReadAll(output);
    if (said.find("relay at") != std::string::npos) return server;
    if (said.find("cannot start") != std::string::npos || said.find("Another instance") != std::string::npos) {
      // Waits for the refused process to end, so that it is gone before the caller tries again.
      server->Wait();
      return nullptr;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  throw std::runtime_error("the servers did not say that they listen:\n" + ReadAll(output));
}

// With `chosen` 0 each try looks for new ports; otherwise all five tries use the same one.
uint16_t OnlineSession::AddServer(std::vector<std::string> arguments, uint16_t chosen) {
  for (int tries = 0; tries < kServerTries; ++tries) {
    const uint16_t port = chosen != 0 ? chosen : FreePorts();
    // Both the data folder and the output file carry the port in their names, which keeps servers
    // apart and lets `ServerOutput` find the file from the map's key alone.
    std::vector<std::string> all = {"--listen", serverAddress_, "--port", std::to_string(port),
                                    "--data", fmt::format("{}/server-{}", folder_.Path(), port)};
    all.insert(all.end(), arguments.begin(), arguments.end());
    if (auto server = Launch(all, fmt::format("{}/server-{}.txt", folder_.Path(), port))) {
      // Entered only once the server is up. Assigning through the key also replaces the empty
      // entry that `KillServerOf` leaves, so a killed server's port can be used again.
      moreServers_[port] = std::move(server);
      return port;
    }
  }
  throw std::runtime_error("another server does not start");
}

// An unknown port, or one whose server is already gone, is passed over silently. Otherwise the
// process has ended by the time this returns.
void OnlineSession::KillServerOf(uint16_t port) {
  if (port == port_) return KillServer();
  const auto found = moreServers_.find(port);
  if (found == moreServers_.end()) return;
  if (!found->second) return;
  found->second->Signal(SIGKILL);
  found->second->Wait();
  found->second.reset();  // its output stays for the failure's message
}

void OnlineSession::AddPlayer(const std::string& name, const std::string& role, std::vector<std::string> arguments,
                              uint16_t port) {
  // The name is the key of the map, the host on the network, the data folder and the stem of the
  // output file, so a second player of that name would mix with the first.
  if (players_.contains(name)) throw std::invalid_argument("two players are called " + name);
  if (network_) network_->AddHost(name, playerLink_);
  std::vector<std::string> all = {std::string(ZENTARO_ONLINE_SCRIPTS) + "/" + role + ".zs",
                                  "--server",
                                  serverAddress_,
                                  "--port",
                                  std::to_string(port != 0 ? port : port_),
                                  "--data",
                                  DataFolder(name),
                                  "--share",
                                  folder_.Path() + "/share"};
  all.insert(all.end(), arguments.begin(), arguments.end());
  // References into a `std::map` survive later insertions, so adding more players does not move
  // this one.
  Player& player = players_[name];
  player.process =
      std::make_unique<ChildProcess>("zentaro-script", all, folder_.Path() + "/" + name + ".txt", Launcher(name));
  if (!player.process->Started()) throw std::runtime_error("zentaro-script cannot be started");
}

std::vector<std::string> OnlineSession::Launcher(const std::string& host) const {
  return network_ ? network_->Launcher(host) : std::vector<std::string>{};
}

// With the output "gold 1\nscore 12\n" and the opening "score ", the first line ends at 6 and does
// not match. The second runs from 7 to 15, and the two characters from 13 on are the answer, "12".
std::string OnlineSession::Outcome::Printed(const std::string& opening) const {
  for (size_t at = 0; at < output.size();) {
    // A last line without a line break ends at the end of the output; `at` then passes the size
    // and the loop stops.
    const size_t end = std::min(output.find('\n', at), output.size());
    // The second condition keeps an opening that itself holds a line break from matching across
    // two lines.
    if (output.compare(at, opening.size(), opening) == 0 && at + opening.size() <= end) {
      return output.substr(at + opening.size(), end - at - opening.size());
    }
    at = end + 1;
  }
  return {};
}

// The first call blocks and reads the files after the process has ended, when they are complete.
// Later calls answer the stored outcome, so waiting twice is fine. The reference stays good as
// long as the session does; an unknown name throws `std::out_of_range`.
const OnlineSession::Outcome& OnlineSession::Wait(const std::string& name) {
  Player& player = players_.at(name);
  if (!player.done) {
    player.outcome.status = player.process->Wait();
    player.outcome.output = ReadAll(folder_.Path() + "/" + name + ".txt");
    player.outcome.log = ReadAll(DataFolder(name) + "/zentaro.log");
    player.done = true;
  }
  return player.outcome;
}

void OnlineSession::Kill(const std::string& name) {
  players_.at(name).process->Signal(SIGKILL);
  // Collects the outcome at once, so a later `Finish` does not wait for this player again. Its
  // status is then 137, which is 128 + 9 for SIGKILL.
  Wait(name);
}

// A stopped process does not end by itself: let the player go on, or `Kill` it, before `Wait` or
// `Finish`, which have no time limit.
void OnlineSession::Freeze(const std::string& name, bool frozen) {
  players_.at(name).process->Signal(frozen ? SIGSTOP : SIGCONT);
}

void OnlineSession::Finish() {
  // Players come first because they still need the servers to play to their end. Servers are then
  // asked to stop with SIGTERM rather than killed, and dropping them makes a second `Finish`
  // harmless.
  for (auto& [name, player] : players_) Wait(name);
  if (server_) {
    server_->Signal(SIGTERM);
    server_->Wait();
    server_.reset();
  }
  for (auto& [port, server] : moreServers_) {
    if (!server) continue;
    server->Signal(SIGTERM);
    server->Wait();
    server.reset();
  }
}

testing::AssertionResult OnlineSession::AllPlayedThrough() {
  Finish();
  // The map is ordered by name, so the failure names the first player in that order, not the first
  // to fail in time.
  for (const auto& [name, player] : players_) {
    if (player.outcome.status != 0) {
      return testing::AssertionFailure() << name << " ended with " << player.outcome.status << "\n" << Describe();
    }
  }
  return testing::AssertionSuccess();
}

void OnlineSession::KillServer() {
  if (!server_) return;
  server_->Signal(SIGKILL);
  server_->Wait();
  server_.reset();
}

void OnlineSession::RestartServer() {
  // Does nothing if the server was killed before, so this also restarts one that is still running.
  KillServer();
  // The ports were the server's a moment ago: give the system a few tries to let them go.
  for (int tries = 0; tries < kServerTries; ++tries) {
    // Passing `port_`, which is not 0 by now, keeps the ports; 0 would move the server away from
    // where its players look for it.
    if (StartServer(serverArguments_, port_)) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  throw std::runtime_error("the servers do not start again:\n" + ServerOutput());
}

bool OnlineSession::UntilLogged(const std::string& name, const std::string& text, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  const std::string path = DataFolder(name) + "/zentaro.log";
  // The text is looked for before the clock, so even 0 seconds allow one look.
  while (ReadAll(path).find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() > end || players_.at(name).done) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  return true;
}

void OnlineSession::Share(const std::string& name, const std::string& value) {
  const std::string path = folder_.Path() + "/share/value-" + name;
  {
    // The value is written under another name, and the inner block closes the file before the
    // rename. Whoever sees "value-NAME" therefore sees all of it, never a half-written value.
    std::ofstream file(path + ".partial", std::ios::binary);
    file << value;
  }
  std::filesystem::rename(path + ".partial", path);
}

bool OnlineSession::UntilShared(const std::string& name, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!std::filesystem::exists(folder_.Path() + "/share/value-" + name)) {
    // Asked only while the value is missing: a value that was shared counts even if a script has
    // given up since.
    if (std::chrono::steady_clock::now() > end || AnyGaveUp()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

bool OnlineSession::AnyGaveUp() const {
  // A script that failed leaves a note in the shared folder: what it would have shared never comes.
  std::error_code error;
  // With the error code, a folder that cannot be opened yields no entries and so the answer false,
  // instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder_.Path() + "/share", error)) {
    const std::string file = entry.path().filename().string();
    if (file.starts_with("gave-up-") && !file.ends_with(".partial")) return true;
  }
  return false;
}

std::string OnlineSession::ServerOutputPath(int start) const {
  return folder_.Path() + (start <= 1 ? std::string("/server.txt") : fmt::format("/server-{}.txt", start));
}

std::string OnlineSession::ServerOutput() const {
  std::string text;
  for (int start = 1; start <= serverStarts_; ++start) text += ReadAll(ServerOutputPath(start));
  for (const auto& [port, server] : moreServers_) {
    text += fmt::format("--- the server of port {}:\n{}", port, ReadAll(fmt::format("{}/server-{}.txt", folder_.Path(), port)));
  }
  return text;
}

std::vector<std::string> OnlineSession::StoredUsernames() const {
  server::SqlDatabase store(serverFolder_ + "/server.sqlite");
  // Declared after the database, so it is destroyed before the database it reads from.
  server::SqlStatement select(store, "SELECT username FROM players WHERE game_data != '' ORDER BY rowid");
  std::vector<std::string> names;
  while (select.Step()) names.push_back(select.Text(0));
  return names;
}

// A player's output is filled in by `Wait`, so one that is still running shows up with no output.
// Call `Finish` first for the whole picture.
std::string OnlineSession::Describe() const {
  std::string text;
  for (const auto& [name, player] : players_) {
    text += fmt::format("--- {} ({}):\n{}\n", name,
                        player.done ? fmt::format("status {}", player.outcome.status) : std::string("running"),
                        player.outcome.output);
  }
  return text + "--- the servers:\n" + ServerOutput();
}

void OnEveryLink::SetUp() {
  // Views compare the characters of the names, not their addresses.
  if (std::string_view(GetParam().name) == kLoopback.name) return;
  if (const std::string missing = TestNetwork::Unavailable(); !missing.empty()) GTEST_SKIP() << missing;
}

OnlineSession& OnEveryLink::Session(std::vector<std::string> serverArguments) {
  if (session_) throw std::logic_error("one session a test");
  if (std::string_view(GetParam().name) == kLoopback.name) {
    session_ = std::make_unique<OnlineSession>(std::move(serverArguments));
  } else {
    // The network must exist before the session, which keeps a plain pointer to it and adds its
    // hosts while it is being built.
    network_ = std::make_unique<TestNetwork>();
    session_ = std::make_unique<OnlineSession>(std::move(serverArguments), *network_, GetParam());
  }
  return *session_;
}

testing::internal::ParamGenerator<LinkProfile> EveryLink() { return testing::Values(kLoopback, kGoodLink, kPoorLink); }

std::string LinkName(const testing::TestParamInfo<LinkProfile>& info) { return info.param.name; }

std::optional<PlayedThrough> BothPlayedThrough(OnlineSession& session, const std::string& first,
                                               const std::string& second,
                                               std::string (*linesOf)(const std::string& log)) {
  // After this the calls of `Wait` only hand out stored outcomes. The result refers into the
  // session, so it must not outlive it.
  session.Finish();
  PlayedThrough played{session.Wait(first), session.Wait(second),
                       linesOf(session.Wait(first).log) + linesOf(session.Wait(second).log)};
  for (const OnlineSession::Outcome* player : {&played.first, &played.second}) {
    if (player->status != 0) {
      // This failure does not end the test, so the caller has to check the empty result and
      // return. Only the two named players are judged here.
      ADD_FAILURE() << session.Describe() << played.lines;
      return std::nullopt;
    }
  }
  return played;
}

std::string LinesOf(const std::string& heading, const std::string& log, const std::string& pattern) {
  std::string lines = "--- " + heading + ":\n";
  // Needs a name of its own, because the iterators keep a pointer to the expression.
  const std::regex line(pattern);
  for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it) {
    // Adds only what matched: for a log line "shot 3 hit", the pattern "shot" gives "shot", while
    // "shot .*" gives the whole line.
    lines += it->str() + "\n";
  }
  return lines;
}

}  // namespace zt
