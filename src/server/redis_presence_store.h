#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "server/presence_store.h"

struct redisContext;
struct redisReply;

namespace zt::server {

/// Presence, sets, records and pushes on a Redis server that several backends share.
///
/// Presence is a key a player ("zentaro:presence:ID") that Redis drops when it expires; its value also holds its end
/// on the backends' clock, which decides. A record is one key, read and written whole while its lock is held: the
/// lock is a key taken with NX and a short lease, which a thread of the holder's renews while it works, so that a
/// backend that dies holding it frees it within `kLockLeaseSeconds`; it is given back only by its holder, and a record
/// is written only while its writer still holds the lock, so that two backends never change it at once. A push is
/// published on the player's own channel ("zentaro:push:ID"); each backend subscribes to the channels of the players
/// whose connections it holds, on a connection and a thread of its own.
class RedisPresenceStore : public PresenceStore {
 public:
  /// `url` is "redis://host:port"; a server that asks for a password is given ZENTARO_REDIS_PASSWORD's. Throws
  /// `std::runtime_error` when the server cannot be reached or refuses the password.
  explicit RedisPresenceStore(const std::string& url);
  ~RedisPresenceStore() override;
  RedisPresenceStore(const RedisPresenceStore&) = delete;

  /// The host and port of a "redis://" URL; throws `std::runtime_error` when it has none or holds a password.
  static std::pair<std::string, int> Address(const std::string& url);

  bool Shared() const override { return true; }
  bool Emptied() override { return emptied_.exchange(false); }
  bool Keep(const std::string& idNumber, double now, double until, const Json& status) override;
  std::map<std::string, Json> Present(const std::vector<std::string>& idNumbers, double now) override;
  void Forget(const std::string& idNumber) override;
  void KeepLoad(const std::string& relay, int players, double now, double until) override;
  std::map<std::string, int> Loads(const std::vector<std::string>& relays, double now) override;
  void Add(const std::string& set, const std::string& member) override;
  bool Take(const std::string& set, const std::string& member) override;
  void Drop(const std::string& set) override;
  void Change(const std::string& record, const std::function<void(Json& record)>& change) override;
  void Exclusive(const std::string& lock, const std::function<void()>& work) override;
  void Publish(const std::string& idNumber, const std::string& event, const Json& payload) override;
  void Listen(const std::string& idNumber) override;
  void Unlisten(const std::string& idNumber) override;
  void Deliver(Delivery delivery, std::function<void()> wake) override;
  void Poll() override;

  /// A lock's life past its last renewal, should its holder die with it; its holder renews it five times as often.
  /// Long enough that a holder whose renewals a busy machine holds back for a few seconds keeps its lock, and short
  /// of `kLockWaitSeconds`, so that the others still take over from one that died holding it.
  static constexpr double kLockLeaseSeconds = 3;
  static constexpr double kLockRenewals = 8;  ///< Renewals within a lease.
  static constexpr double kLockWaitSeconds = 5;   ///< How long a backend waits for a lock before it fails the request.
  static constexpr int kSetSeconds = 3600;        ///< A set's life after its last addition.

 private:
  struct ReplyDeleter {
    void operator()(redisReply* reply) const;
  };
  using Reply = std::unique_ptr<redisReply, ReplyDeleter>;
  struct ContextDeleter {
    void operator()(redisContext* context) const;
  };
  using Context = std::unique_ptr<redisContext, ContextDeleter>;

  /// Throws `PresenceAway` when the server cannot be reached.
  Context Connect() const;
  /// Runs one command on the backend's connection, made again once when it was lost; throws when it fails, and
  /// `PresenceAway` when the server cannot be reached.
  Reply Command(const std::vector<std::string>& arguments);
  /// Reads the mark that this Redis holds from its start on, leaving one on a Redis that holds none: a new mark is
  /// a Redis that came back empty.
  void ReadMark();
  void RenewLoop();
  /// Holds a lock while `work` runs.
  void Locked(const std::string& lock, const std::function<void()>& work);
  /// Likewise, handing `work` the lock's key and token.
  void LockedAs(const std::string& lock,
                const std::function<void(const std::string& key, const std::string& token)>& work);
  void ListenLoop();

  std::string host_;
  int port_ = 0;
  /// Marks what this store publishes: its own players have it at once, so the listener passes over its echo.
  const std::string origin_;
  Context commands_;
  std::string mark_;                   ///< The mark of the Redis that the connection last reached.
  std::atomic<bool> emptied_{false};

  // The locks held on the backend's thread, by key with their tokens, which the renewer's thread keeps alive.
  std::mutex heldMutex_;
  std::condition_variable heldChanged_;
  std::map<std::string, std::string> held_;
  std::thread renewer_;

  // The listener's thread owns its connection; the backend's thread hands it (un)subscriptions and takes the pushes.
  std::mutex mutex_;
  std::map<std::string, int> listened_;           ///< Connections held for each player, by id number.
  std::vector<std::pair<bool, std::string>> changes_;  ///< Subscribe (true) or not, for the listener's next turn.
  std::vector<std::tuple<std::string, std::string, Json>> inbox_;  ///< Id number, event, payload.
  Delivery delivery_;
  std::function<void()> wake_;
  std::atomic<bool> stop_{false};
  std::thread listener_;
};

}  // namespace zt::server
