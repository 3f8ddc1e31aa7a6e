#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/json.h"

namespace zt::server {

/// Thrown when the engine's server cannot be reached: nothing was changed, and the next request tries again.
class PresenceAway : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// What a backend keeps of its players beyond the store: presence with its expiry, sets that wait for an answer
/// (invitations), records that every backend changes under one lock (the matchmaking queue), named locks (the week's
/// end), and the pushes to a player's connections. The in-memory engine serves one backend; the Redis engine
/// (`RedisPresenceStore`) lets several backends share it, so that any backend reaches any player.
///
/// Players are named by their public id number. Moments are Unix seconds of the backend's clock.
class PresenceStore {
 public:
  /// A push that arrived for a player whose connections this backend holds.
  using Delivery = std::function<void(const std::string& idNumber, const std::string& event, const Json& payload)>;

  virtual ~PresenceStore() = default;

  /// Opens the engine that `location` names: "redis://host:port" for Redis, empty for memory. Throws
  /// `std::runtime_error` when the server cannot be reached or the location is not understood.
  static std::unique_ptr<PresenceStore> Open(const std::string& location);
  /// Whether `location` names a Redis server.
  static bool IsRedisUrl(std::string_view location);

  /// Whether other backends share what it holds; the records are then read and written whole under their lock.
  virtual bool Shared() const = 0;
  /// Whether the engine was found to have come back empty since the last call, having lost everything that it held
  /// (a server that keeps nothing on the disk and restarted): each backend then writes again what its own players
  /// hold. Answers true once for each such return.
  virtual bool Emptied() { return false; }

  // ---- Presence
  /// Keeps the player present until `until`, with his status; answers whether he was present at `now` before.
  virtual bool Keep(const std::string& idNumber, double now, double until, const Json& status) = 0;
  /// The statuses of those of the players who are present at `now`, by id number.
  virtual std::map<std::string, Json> Present(const std::vector<std::string>& idNumbers, double now) = 0;
  virtual void Forget(const std::string& idNumber) = 0;

  // ---- The relays' loads, which each relay's backend reports every few seconds
  /// Keeps the count of players on the relay ("host:port" as the world's list names it) from `now` until `until`.
  virtual void KeepLoad(const std::string& relay, int players, double now, double until) = 0;
  /// The counts of those of the relays whose count still holds at `now`.
  virtual std::map<std::string, int> Loads(const std::vector<std::string>& relays, double now) = 0;

  // ---- Sets of members, such as the friends whose invitations wait for a player's answer
  virtual void Add(const std::string& set, const std::string& member) = 0;
  /// Removes the member; false when the set did not hold it, so that one answer is taken once.
  virtual bool Take(const std::string& set, const std::string& member) = 0;
  virtual void Drop(const std::string& set) = 0;

  // ---- Records and locks shared by the backends
  /// Runs `change` on the named record (null at first) under the record's lock, and keeps what it leaves. Throws
  /// `std::runtime_error` when the lock cannot be had, and then changes nothing.
  virtual void Change(const std::string& record, const std::function<void(Json& record)>& change) = 0;
  /// Runs `work` while holding the named lock, so that one backend at a time does it.
  virtual void Exclusive(const std::string& lock, const std::function<void()>& work) = 0;

  // ---- Pushes
  /// Sends a push to every connection of the player, on whichever backend holds it.
  virtual void Publish(const std::string& idNumber, const std::string& event, const Json& payload) = 0;
  /// Pushes for the player come to this backend from now on, or no longer.
  virtual void Listen(const std::string& idNumber) = 0;
  virtual void Unlisten(const std::string& idNumber) = 0;
  /// Where the pushes for this backend's players go; `wake` is called from any thread when some arrive.
  virtual void Deliver(Delivery delivery, std::function<void()> wake) = 0;
  /// Hands the pushes that arrived to the delivery, on the backend's thread.
  virtual void Poll() = 0;
};

/// The default engine, for one backend: everything in this process's memory, pushes handed over at once.
class MemoryPresenceStore : public PresenceStore {
 public:
  bool Shared() const override { return false; }
  bool Keep(const std::string& idNumber, double now, double until, const Json& status) override;
  std::map<std::string, Json> Present(const std::vector<std::string>& idNumbers, double now) override;
  void Forget(const std::string& idNumber) override;
  void KeepLoad(const std::string& relay, int players, double, double until) override {
    loads_[relay] = {until, players};
  }
  std::map<std::string, int> Loads(const std::vector<std::string>& relays, double now) override;
  void Add(const std::string& set, const std::string& member) override;
  bool Take(const std::string& set, const std::string& member) override;
  void Drop(const std::string& set) override { sets_.erase(set); }
  void Change(const std::string& record, const std::function<void(Json& record)>& change) override;
  void Exclusive(const std::string&, const std::function<void()>& work) override { work(); }
  void Publish(const std::string& idNumber, const std::string& event, const Json& payload) override;
  void Listen(const std::string&) override {}
  void Unlisten(const std::string&) override {}
  void Deliver(Delivery delivery, std::function<void()>) override { delivery_ = std::move(delivery); }
  void Poll() override {}

 private:
  struct Presence {
    double until = 0;
    Json status;
  };
  std::unordered_map<std::string, Presence> presence_;
  std::unordered_map<std::string, std::pair<double, int>> loads_;  ///< Until when, and the count.
  std::unordered_map<std::string, std::set<std::string>> sets_;
  std::unordered_map<std::string, Json> records_;
  Delivery delivery_;
};

}  // namespace zt::server
