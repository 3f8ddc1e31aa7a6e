#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/json.h"

namespace zt::load {

/// A run of bare protocol clients against one set of servers, each standing for one player: on the backend it proves
/// itself, makes its profile, keeps its connection alive, fetches its profile ("GET_USER") and uploads it
/// ("SET_USER") now and then; on the relay it sits in a room with the others of its group and sends its car's
/// stream ten times a second. Only loopback addresses are ever reached, and every wait has an end.
struct LoadSettings {
  std::string host = "127.0.0.1";  ///< A loopback address.
  uint16_t backendPort = 0;
  uint16_t relayPort = 0;
  std::string secret;  ///< The backend's handshake secret.
  int players = 100;
  int roomSize = 10;
  double rampSeconds = 180;    ///< The longest time for every player to be seated; the run goes on without the rest.
  double measureSeconds = 20;  ///< How long the figures are taken once everybody is seated.
  double updatesPerSecond = 10;
  double fetchEvery = 10;   ///< Seconds between a player's profile fetches.
  double uploadEvery = 30;  ///< Seconds between a player's uploads.
  size_t profileBytes = 6000;
  int processes = 1;           ///< Players are shared out between this many processes; 1 runs them in this one.
  std::string world = "load";  ///< The relay's version string for these players.
  /// Called in this process when the measurement starts and ends, such as to read the server's processor time.
  std::function<void()> measureStarted, measureEnded;
};

/// The spread of answer times, in milliseconds.
struct Spread {
  uint64_t count = 0;
  double median = 0, p99 = 0, max = 0;
  static Spread Of(std::vector<double> samples);
  Json ToJson() const;
};

struct LoadReport {
  int players = 0;
  int verified = 0;                          ///< Players whose backend connection proved itself and made a profile.
  int seated = 0;                            ///< Players in a full room when the measurement started.
  int droppedBackend = 0, droppedRelay = 0;  ///< Connections lost during the run.
  int failedAnswers = 0;                     ///< Requests answered with a failure, or not at all in time.
  uint64_t updatesSent = 0, updatesReceived = 0;
  uint64_t probesSent = 0, probesReturned = 0;
  double measuredSeconds = 0;
  /// Answer times in milliseconds, taken during the measurement.
  std::vector<double> getUserMs, setUserMs, roundTripMs;
  /// Of each player of this process: the highest save number that the backend acknowledged, and the highest sent.
  struct Saves {
    std::string orvaneId;
    int64_t acknowledged = 0, sent = 0;
  };
  std::vector<Saves> saves;
  double serverCoreShare = -1;  ///< Of the server's process over the measurement, when the run started it.
  double serverMegabytes = -1;  ///< Its resident memory at the end.

  /// Every player verified and seated, nothing dropped, every request answered well.
  bool Healthy() const;
  /// The round trip that a car's stream must keep at the 99th percentile: beyond it, a car's place on the others'
  /// screens lags visibly behind the driver's.
  static constexpr double kAimRoundTripMs = 100;
  /// Healthy, and the relay's round trip within the aim.
  bool MeetsTheAim() const;
  /// The counts and the spreads of the answer times; with `samples`, the times themselves, to be added up later.
  Json ToJson(bool samples = false) const;
  static LoadReport FromJson(const Json& json);
  /// Adds another process's players to these.
  void Add(const LoadReport& other);
  /// One line of the figures, for people.
  std::string Summary() const;
};

/// Runs the players; returns when the measurement is over or the ramp's time ran out.
LoadReport RunLoad(const LoadSettings& settings);

/// For each count of players in turn, a run against a `zentaro-server` (found beside this program) started for it
/// alone in a temporary folder on loopback, held to `cores` (all when empty), with the server's share of a core and
/// its memory; with `ownServer` false, against the server that `settings` names instead. Throws
/// `std::runtime_error` when a server does not start.
std::vector<LoadReport> MeasureCapacity(LoadSettings settings, const std::vector<int>& counts,
                                        const std::vector<int>& cores, bool ownServer = true);

}  // namespace zt::load
