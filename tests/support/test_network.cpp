/*
 * Builds a small network out of kernel namespaces by running command line tools as child
 * processes, and throws with a tool's output when a step fails. The constructor sweeps up
 * leftovers, then makes the switch namespace with its shared bridge and filter table, which adding
 * a host relies on. A new host gets a namespace, a cable to the switch, its delay, its filter
 * rules and fixed neighbour entries, in that order. Cutting and restoring a host later just edit
 * its own chain in that table. Namespace names carry the process id, which is how a later run
 * recognises abandoned ones.
 */
#include "tests/support/test_network.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <fmt/format.h>

extern char** environ;

namespace zt {
namespace {

constexpr const char* kNamespaces = "/run/netns";
// Both the names made by the constructor and the pattern in `Sweep` are built from this, so they
// stay in step.
constexpr const char* kPrefix = "zt-net-";
constexpr double kLinkUpSeconds = 10;

// A file that cannot be opened gives an empty string, so an error message built from a log that
// was not written still forms.
std::string Text(const std::string& path) {
  std::ifstream file(path);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

/// Runs a program found on the path, with no input and its output in `output`; its exit status, or -1.
int Run(const std::vector<std::string>& command, const std::string& output) {
  // The spawn call wants pointers to writable characters, so they point into this copy, which has
  // to outlive the call.
  std::vector<std::string> copy = command;
  std::vector<char*> argv;
  for (std::string& argument : copy) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // File actions run in the order they were added: standard output is already the file here, so
  // errors land in it too.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) < 0) return -1;
  // A program ended by a signal gives -1, as one that could not be started does, and `Must` treats
  // both as failures.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Joined(const std::vector<std::string>& command) {
  std::string line;
  for (const std::string& part : command) line += (line.empty() ? "" : " ") + part;
  return line;
}

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "/usr/sbin:/usr/bin:/sbin:/bin");
  for (std::string folder; std::getline(folders, folder, ':');) {
    if (::access((folder + "/" + program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

/// Ends every process inside the namespace, then the namespace with its links and bridges.
void Remove(const std::string& space) {
  const std::string file = std::string(kNamespaces) + "/" + space;
  struct stat mine {};
  // A namespace is known by the inode and device of its file, so a process belongs to this one
  // when its `ns/net` entry has the same pair.
  if (::stat(file.c_str(), &mine) == 0) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
      const std::string pid = entry.path().filename();
      if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
      struct stat theirs {};
      // A process may end between the listing and this look; it is then passed over.
      if (::stat((entry.path() / "ns/net").c_str(), &theirs) != 0) continue;
      // The kill comes before the delete because a network namespace lives on without its name for
      // as long as a process is inside it.
      if (theirs.st_ino == mine.st_ino && theirs.st_dev == mine.st_dev) ::kill(std::stoi(pid), SIGKILL);
    }
  }
  // The exit status is dropped, so clean-up goes on to the next namespace when one cannot be
  // deleted.
  Run({"ip", "netns", "delete", space}, "/dev/null");
}

/// Removes what tests whose process is gone left behind.
void Sweep() {
  std::error_code error;
  // For "zt-net-4711-0-switch" the group captures 4711, the process that made it.
  const std::regex mine(std::string(kPrefix) + "(\\d+)-.*");
  // With the error code given, a folder that does not exist yet is an empty listing and not an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(kNamespaces, error)) {
    const std::string space = entry.path().filename();
    std::smatch match;
    if (!std::regex_match(space, match, mine)) continue;
    const pid_t owner = std::stoi(match[1].str());
    // Signal 0 sends nothing and just tests for the process. Only ESRCH means it is gone, so
    // networks of tests still running, this one included, are left alone.
    if (::kill(owner, 0) != 0 && errno == ESRCH) Remove(space);
  }
}

// The leading 02 marks a locally administered address for a single station. Host 250 gets
// 02:5a:00:00:00:fa.
std::string Mac(int number) { return fmt::format("02:5a:00:00:{:02x}:{:02x}", number / 256, number % 256); }

}  // namespace

std::string TestNetwork::Unavailable() {
  if (::geteuid() != 0) return "the test network needs root, to make network namespaces";
  // A container may run as root and still be denied namespaces of its own: a child tries one.
  const pid_t child = ::fork();
  // The child alone changes namespace, so the test process stays where it is. `_exit` skips the
  // exit handlers and stream buffers it inherited from the parent.
  if (child == 0) ::_exit(::unshare(CLONE_NEWNET) == 0 ? 0 : 1);
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return "the test network needs network namespaces, which this kernel or container does not grant";
  }
  return {};
}

TestNetwork::TestNetwork() {
  // Counts the networks of this process, so that two of them alive together have different
  // prefixes.
  static int networks = 0;
  // Installed by scripts/setup.sh: one missing is a fault of the machine's set-up, not a reason to skip.
  const std::pair<const char*, const char*> programs[] = {
      {"ip", "iproute2"}, {"nft", "nftables"}, {"vde_switch", "vde-switch"}, {"wirefilter", "vde-wirefilter"}};
  for (const auto& [program, package] : programs) {
    if (!OnPath(program)) {
      throw std::runtime_error(
          fmt::format("the test network needs the program {} of the package {}", program, package));
    }
  }
  prefix_ = fmt::format("{}{}-{}-", kPrefix, ::getpid(), networks++);
  switch_ = prefix_ + "switch";
  Sweep();
  Must({"ip", "netns", "add", switch_});
  // A constructor that throws gets no destructor call, so the namespace made above has to be
  // removed here.
  try {
    OnSwitch({"ip", "link", "set", "lo", "up"});
    OnSwitch({"ip", "link", "add", "shared", "type", "bridge"});
    OnSwitch({"ip", "link", "set", "shared", "up"});
    // Each host adds its own cut chain and loss rules to the bridge filter.
    const std::string rules = folder_.Path() + "/links.nft";
    // The temporary stream closes at the end of this statement, so the file is complete when nft
    // reads it.
    std::ofstream(rules)
        << "table bridge links {\n  chain hosts { type filter hook forward priority 0; policy accept; }\n}\n";
    OnSwitch({"nft", "-f", rules});
  } catch (...) {
    Remove(switch_);
    throw;
  }
}

TestNetwork::~TestNetwork() {
  for (const auto& [name, host] : hosts_) Remove(host.space);
  Remove(switch_);
}

// The log is overwritten by each command, so the exception carries the output of the one that
// failed.
void TestNetwork::Must(const std::vector<std::string>& command) const {
  const std::string log = folder_.Path() + "/command.txt";
  if (Run(command, log) != 0) {
    throw std::runtime_error("the test network cannot be made: " + Joined(command) + "\n" + Text(log));
  }
}

void TestNetwork::OnSwitch(std::vector<std::string> command) const {
  command.insert(command.begin(), {"ip", "netns", "exec", switch_});
  Must(command);
}

const std::string& TestNetwork::AddHost(const std::string& name, const LinkProfile& link) {
  if (hosts_.contains(name)) throw std::invalid_argument("two test hosts are called " + name);
  // Hosts are not taken out of the map, so the size gives a fresh number each time. It is also the
  // last part of the address: the third host is 10.213.0.3.
  const int number = static_cast<int>(hosts_.size()) + 1;
  if (number > 250) throw std::invalid_argument("a test network holds at most 250 hosts");
  Host host{number, prefix_ + std::to_string(number), fmt::format("10.213.0.{}", number)};
  const std::string port = fmt::format("h{}", number);
  Must({"ip", "netns", "add", host.space});
  hosts_[name] = host;  // From here on the namespace goes with the network, whatever fails next.
  Must({"ip", "-n", host.space, "link", "set", "lo", "up"});
  // Makes both ends of the cable at once, eth0 inside the host and the port inside the switch
  // namespace. Short port names such as h1 suffice, since each network has a switch namespace of
  // its own.
  Must({"ip", "link", "add", "eth0", "netns", host.space, "address", Mac(number), "type", "veth", "peer", "name", port,
        "netns", switch_});
  Must({"ip", "-n", host.space, "addr", "add", host.address + "/24", "dev", "eth0"});
  Must({"ip", "-n", host.space, "link", "set", "eth0", "up"});
  OnSwitch({"ip", "link", "set", port, "up"});
  Delay(host, link);
  Filter(host, link);
  // Fixed neighbours: a lost address question would otherwise hold a host's first packets back by a second.
  for (const auto& [otherName, other] : hosts_) {
    if (other.number == number) continue;
    Must({"ip", "-n", host.space, "neigh", "replace", other.address, "lladdr", Mac(other.number), "dev", "eth0", "nud",
          "permanent"});
    Must({"ip", "-n", other.space, "neigh", "replace", host.address, "lladdr", Mac(number), "dev", "eth0", "nud",
          "permanent"});
  }
  // Map entries stay in place when others are added, so the returned reference remains valid as
  // the network grows.
  return hosts_.at(name).address;
}

void TestNetwork::Delay(const Host& host, const LinkProfile& link) {
  const std::string port = fmt::format("h{}", host.number);
  if (link.delayMs == 0 && link.jitterMs == 0) {
    OnSwitch({"ip", "link", "set", port, "master", "shared"});
    return;
  }
  // The host's port and tap A on a bridge of their own; tap B on the shared one; the hub on A and the wire filter
  // between the hub and B carry every packet, delayed both ways. The filter reads commands from its input and ends
  // with it, so it is given one that never ends.
  const std::string own = fmt::format("d{}", host.number), a = fmt::format("a{}", host.number),
                    b = fmt::format("b{}", host.number);
  OnSwitch({"ip", "link", "add", own, "type", "bridge"});
  OnSwitch({"ip", "link", "set", own, "up"});
  for (const std::string& tap : {a, b}) OnSwitch({"ip", "tuntap", "add", tap, "mode", "tap"});
  OnSwitch({"ip", "link", "set", port, "master", own});
  OnSwitch({"ip", "link", "set", a, "master", own});
  OnSwitch({"ip", "link", "set", b, "master", "shared"});
  for (const std::string& tap : {a, b}) OnSwitch({"ip", "link", "set", tap, "up"});
  const std::string hub = fmt::format("{}/hub{}", folder_.Path(), host.number);
  // The hub starts before the filter, which attaches to it through this socket path.
  OnSwitch(
      {"sh", "-c", fmt::format("vde_switch --daemon --hub --tap {} --sock {} </dev/null >{}.txt 2>&1", a, hub, hub)});
  // `setsid -f` returns at once, so a filter that fails to start shows up in the wait below and
  // not here. A packet between two hosts on 40+10 links passes both their filters, about 80 ms one
  // way.
  OnSwitch({"setsid", "-f", "sh", "-c",
            fmt::format("sleep infinity | wirefilter -v {}:tap://{} -d {}+{} >{}-filter.txt 2>&1", hub, b, link.delayMs,
                        link.jitterMs, hub)});
  // Both taps carry a signal once the hub and the filter hold them.
  const std::string state = folder_.Path() + "/taps.txt";
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(kLinkUpSeconds);
  for (;;) {
    Run({"ip", "-n", switch_, "-o", "link", "show", "type", "tun"}, state);
    const std::string taps = Text(state);
    int up = 0;
    for (const std::string& tap : {a, b}) {
      // The colons around the name keep a1 from matching the line of a12.
      const std::regex line(": " + tap + ": <[^>]*LOWER_UP");
      if (std::regex_search(taps, line)) ++up;
    }
    if (up == 2) return;
    if (std::chrono::steady_clock::now() > end) {
      throw std::runtime_error("the delayed link of a test host does not come up:\n" + taps + Text(hub + ".txt") +
                               Text(hub + "-filter.txt"));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

void TestNetwork::Filter(const Host& host, const LinkProfile& link) {
  const std::string port = fmt::format("h{}", host.number);
  // The cut chain starts empty, so a jump into it returns and the packet goes on to the loss
  // rules. Jumps for both directions let a single drop rule cut the host off.
  std::string rules = fmt::format("add chain bridge links cut{}\n", host.number);
  rules += fmt::format("add rule bridge links hosts iifname \"{}\" jump cut{}\n", port, host.number);
  rules += fmt::format("add rule bridge links hosts oifname \"{}\" jump cut{}\n", port, host.number);
  if (link.lossPercent > 0) {
    // In hundredths of a percent, each way.
    const int share = static_cast<int>(link.lossPercent * 100 + 0.5);
    for (const char* way : {"iifname", "oifname"}) {
      rules +=
          fmt::format("add rule bridge links hosts {} \"{}\" numgen random mod 10000 < {} drop\n", way, port, share);
    }
  }
  const std::string file = fmt::format("{}/host{}.nft", folder_.Path(), host.number);
  std::ofstream(file) << rules;
  // nft applies a file as one transaction, so a host gets its whole set of rules or none.
  OnSwitch({"nft", "-f", file});
}

// The program and its arguments are appended to this. An unknown name throws `std::out_of_range`,
// as it does when cutting or restoring.
std::vector<std::string> TestNetwork::Launcher(const std::string& name) const {
  return {"ip", "netns", "exec", hosts_.at(name).space};
}

void TestNetwork::Cut(const std::string& name) {
  OnSwitch({"nft", "add", "rule", "bridge", "links", fmt::format("cut{}", hosts_.at(name).number), "drop"});
}

// Flushing empties the chain but keeps it, so the jumps stay valid, repeated cuts are undone
// together, and the loss rules still apply.
void TestNetwork::Restore(const std::string& name) {
  OnSwitch({"nft", "flush", "chain", "bridge", "links", fmt::format("cut{}", hosts_.at(name).number)});
}

}  // namespace zt
