#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tools/temporary_folder.h"

namespace zt {

/// How a host's link to the others behaves, the same each way.
struct LinkProfile {
  const char* name = "plain";
  int delayMs = 0;         ///< Added to every packet, each way.
  int jitterMs = 0;        ///< The delay varies by up to this much either side.
  double lossPercent = 0;  ///< Packets dropped at random, each way.
};

/// For a test's name.
inline void PrintTo(const LinkProfile& link, std::ostream* out) { *out << link.name; }

/// A home line: a city away from the servers.
inline constexpr LinkProfile kGoodLink{"good", 40, 10, 0.5};
/// A phone on a weak signal, far from the servers.
inline constexpr LinkProfile kPoorLink{"poor", 150, 50, 3};

/// Test hosts on this machine: each host a network namespace of its own with one address, all joined by a bridge in a
/// namespace of the network's own, so that nothing they send leaves it. A host's link gets its delay and jitter from a
/// hub and a wire filter between two tap devices, and its loss and cuts from the switch namespace's bridge filter,
/// which drops packets silently as a lossy line does. Needs root, network namespaces, and the programs ip, nft,
/// vde_switch and wirefilter.
/// Everything it made, daemons included, goes with it; what a killed test left is swept away by the next one.
class TestNetwork {
 public:
  /// Why this machine cannot make a test network, or "" when it can: not root, or no network namespaces.
  static std::string Unavailable();

  /// Makes the bridge; throws `std::runtime_error` when a program is missing or a step fails.
  TestNetwork();
  TestNetwork(const TestNetwork&) = delete;
  ~TestNetwork();

  /// Adds a host called `name` whose link behaves as `link`; returns its address.
  const std::string& AddHost(const std::string& name, const LinkProfile& link = {});
  const std::string& Address(const std::string& name) const { return hosts_.at(name).address; }
  /// What a command line starts with to run a program on the host.
  std::vector<std::string> Launcher(const std::string& name) const;

  /// Drops everything to and from the host until `Restore`.
  void Cut(const std::string& name);
  void Restore(const std::string& name);

 private:
  struct Host {
    int number = 0;
    std::string space;  ///< The network namespace's name.
    std::string address;
  };
  void Delay(const Host& host, const LinkProfile& link);
  void Filter(const Host& host, const LinkProfile& link);
  /// Runs a command; throws when it fails.
  void Must(const std::vector<std::string>& command) const;
  /// Runs a command in the switch namespace.
  void OnSwitch(std::vector<std::string> command) const;

  TemporaryFolder folder_;
  std::string prefix_;  ///< Of every namespace this network made.
  std::string switch_;  ///< The namespace of the bridge, the hubs and the filters.
  std::map<std::string, Host> hosts_;
};

}  // namespace zt
