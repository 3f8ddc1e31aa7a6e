#include "server/redis_presence_store.h"

#include <hiredis/hiredis.h>
#include <poll.h>
#include <sodium.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "engine/base/log.h"

namespace zt::server {

namespace {

constexpr const char* kPrefix = "zentaro:";
// Gives a lock back only to the backend that holds it, so that one whose lock lapsed never frees another's.
constexpr const char* kRelease =
    "if redis.call('get', KEYS[1]) == ARGV[1] then return redis.call('del', KEYS[1]) else return 0 end";
// Lengthens a lock's lease for its holder alone.
constexpr const char* kRenew =
    "if redis.call('get', KEYS[1]) == ARGV[1] then return redis.call('pexpire', KEYS[1], ARGV[2]) else return 0 end";
// Writes a record only while the writer holds its lock: one whose lease lapsed changes nothing.
constexpr const char* kWriteHeld =
    "if redis.call('get', KEYS[1]) == ARGV[1] then redis.call('set', KEYS[2], ARGV[2]) return 1 else return 0 end";
constexpr const char* kMarkKey = "zentaro:mark";

std::string PresenceKey(const std::string& idNumber) { return std::string(kPrefix) + "presence:" + idNumber; }
std::string PushChannel(const std::string& idNumber) { return std::string(kPrefix) + "push:" + idNumber; }
constexpr std::string_view kPushChannelStart = "zentaro:push:";

std::string Token() {
  unsigned char bytes[16];
  randombytes_buf(bytes, sizeof bytes);
  char hex[33];
  sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
  return hex;
}

std::string Text(const redisReply* reply) {
  if (!reply || (reply->type != REDIS_REPLY_STRING && reply->type != REDIS_REPLY_STATUS)) return {};
  return std::string(reply->str, reply->len);
}

/// The end that a presence value names, or 0 when it names none.
double Until(const Json& value) { return value.IsObject() && value["until"].IsNumber() ? value["until"].AsDouble() : 0; }

}  // namespace

void RedisPresenceStore::ReplyDeleter::operator()(redisReply* reply) const { freeReplyObject(reply); }
void RedisPresenceStore::ContextDeleter::operator()(redisContext* context) const { redisFree(context); }

std::pair<std::string, int> RedisPresenceStore::Address(const std::string& url) {
  if (!IsRedisUrl(url)) throw std::runtime_error("not a redis:// URL");
  std::string rest = url.substr(std::string_view("redis://").size());
  rest = rest.substr(0, rest.find('/'));
  if (rest.find('@') != std::string::npos) {
    throw std::runtime_error("the Redis URL holds credentials: give the password in ZENTARO_REDIS_PASSWORD");
  }
  const size_t colon = rest.rfind(':');
  std::string host = colon == std::string::npos ? rest : rest.substr(0, colon);
  int port = 6379;
  if (colon != std::string::npos) {
    try {
      port = std::stoi(rest.substr(colon + 1));
    } catch (const std::exception&) {
      port = 0;
    }
  }
  if (host.empty() || port <= 0 || port > 65535) throw std::runtime_error("the Redis URL names no host and port");
  return {host, port};
}

RedisPresenceStore::RedisPresenceStore(const std::string& url) : origin_(Token()) {
  std::tie(host_, port_) = Address(url);
  commands_ = Connect();
  ReadMark();
  listener_ = std::thread([this] { ListenLoop(); });
  renewer_ = std::thread([this] { RenewLoop(); });
}

RedisPresenceStore::~RedisPresenceStore() {
  {
    const std::lock_guard<std::mutex> lock(heldMutex_);
    stop_ = true;
  }
  heldChanged_.notify_all();
  if (renewer_.joinable()) renewer_.join();
  if (listener_.joinable()) listener_.join();
}

void RedisPresenceStore::ReadMark() {
  const Reply reply(static_cast<redisReply*>(redisCommand(commands_.get(), "SET %s %s NX GET", kMarkKey, Token().c_str())));
  if (!reply) {
    const std::string error = commands_->errstr;
    commands_.reset();
    throw PresenceAway("Redis: " + error);
  }
  if (reply->type == REDIS_REPLY_ERROR) throw std::runtime_error("Redis refused SET: " + Text(reply.get()));
  std::string mark = reply->type == REDIS_REPLY_STRING ? Text(reply.get()) : std::string();
  if (mark.empty()) {
    // Ours stands now; read it back, as another backend may have left its own meanwhile.
    const Reply again(static_cast<redisReply*>(redisCommand(commands_.get(), "GET %s", kMarkKey)));
    mark = Text(again.get());
  }
  if (!mark_.empty() && mark != mark_) {
    Log::Warning("[presence] Redis came back empty: what waited on it is written again");
    emptied_ = true;
  }
  mark_ = mark;
}

void RedisPresenceStore::RenewLoop() {
  Context context;
  std::unique_lock<std::mutex> lock(heldMutex_);
  const auto every = std::chrono::duration<double>(kLockLeaseSeconds / kLockRenewals);
  while (!stop_) {
    heldChanged_.wait_for(lock, every, [this] { return stop_.load(); });
    if (stop_ || held_.empty()) continue;
    const std::map<std::string, std::string> held = held_;
    lock.unlock();
    try {
      if (!context || context->err) context = Connect();
      const std::string lease = std::to_string(static_cast<int64_t>(kLockLeaseSeconds * 1000));
      for (const auto& [key, token] : held) {
        const Reply renewed(static_cast<redisReply*>(
            redisCommand(context.get(), "EVAL %s 1 %s %s %s", kRenew, key.c_str(), token.c_str(), lease.c_str())));
        if (!renewed) break;
      }
    } catch (const std::exception&) {
      // The lease then lapses, and the holder's write finds it gone.
      context.reset();
    }
    lock.lock();
  }
}

RedisPresenceStore::Context RedisPresenceStore::Connect() const {
  const timeval timeout{2, 0};
  Context context(redisConnectWithTimeout(host_.c_str(), port_, timeout));
  if (!context) throw std::runtime_error("no memory for a Redis connection");
  if (context->err) throw PresenceAway(fmt::format("Redis at {}:{}: {}", host_, port_, context->errstr));
  redisSetTimeout(context.get(), timeout);
  // The password comes from the environment, never from the URL or the command line, where others can read it.
  if (const char* password = std::getenv("ZENTARO_REDIS_PASSWORD"); password && *password) {
    const Reply answer(static_cast<redisReply*>(redisCommand(context.get(), "AUTH %s", password)));
    if (!answer || answer->type == REDIS_REPLY_ERROR) {
      throw std::runtime_error(fmt::format("Redis at {}:{} refused the password of ZENTARO_REDIS_PASSWORD", host_, port_));
    }
  }
  return context;
}

RedisPresenceStore::Reply RedisPresenceStore::Command(const std::vector<std::string>& arguments) {
  std::vector<const char*> pointers;
  std::vector<size_t> lengths;
  for (const std::string& argument : arguments) {
    pointers.push_back(argument.data());
    lengths.push_back(argument.size());
  }
  for (int attempt = 0;; ++attempt) {
    if (!commands_ || commands_->err) {
      commands_ = Connect();
      ReadMark();
    }
    Reply reply(static_cast<redisReply*>(
        redisCommandArgv(commands_.get(), static_cast<int>(arguments.size()), pointers.data(), lengths.data())));
    if (reply) {
      if (reply->type == REDIS_REPLY_ERROR) {
        throw std::runtime_error(fmt::format("Redis refused {}: {}", arguments.front(), Text(reply.get())));
      }
      return reply;
    }
    // The connection broke: a command that may have run is not run twice unless it changes nothing when it is.
    const std::string error = commands_->errstr;
    commands_.reset();
    if (attempt > 0) throw PresenceAway("Redis: " + error);
    Log::Warning("[presence] the connection to Redis broke ({}); connecting again", error);
  }
}

bool RedisPresenceStore::Keep(const std::string& idNumber, double now, double until, const Json& status) {
  const Json value = Json::Object{{"until", until}, {"status", status}};
  const int64_t milliseconds = std::max<int64_t>(1, static_cast<int64_t>(std::ceil((until - now) * 1000)));
  const Reply before =
      Command({"SET", PresenceKey(idNumber), value.Dump(), "PX", std::to_string(milliseconds), "GET"});
  if (before->type != REDIS_REPLY_STRING) return false;
  return now < Until(Json::TryParse(Text(before.get())).value_or(Json()));
}

std::map<std::string, Json> RedisPresenceStore::Present(const std::vector<std::string>& idNumbers, double now) {
  std::map<std::string, Json> present;
  if (idNumbers.empty()) return present;
  std::vector<std::string> arguments = {"MGET"};
  for (const std::string& id : idNumbers) arguments.push_back(PresenceKey(id));
  const Reply values = Command(arguments);
  if (values->type != REDIS_REPLY_ARRAY) return present;
  for (size_t i = 0; i < values->elements && i < idNumbers.size(); ++i) {
    const Json value = Json::TryParse(Text(values->element[i])).value_or(Json());
    if (now < Until(value)) present.emplace(idNumbers[i], value["status"]);
  }
  return present;
}

void RedisPresenceStore::Forget(const std::string& idNumber) { Command({"DEL", PresenceKey(idNumber)}); }

namespace {
std::string LoadKey(const std::string& relay) { return std::string(kPrefix) + "relay-load:" + relay; }
}  // namespace

void RedisPresenceStore::KeepLoad(const std::string& relay, int players, double now, double until) {
  const Json value = Json::Object{{"until", until}, {"players", players}};
  const int64_t milliseconds = std::clamp<int64_t>(static_cast<int64_t>(std::ceil((until - now) * 1000)), 1, 60'000);
  Command({"SET", LoadKey(relay), value.Dump(), "PX", std::to_string(milliseconds)});
}

std::map<std::string, int> RedisPresenceStore::Loads(const std::vector<std::string>& relays, double now) {
  std::map<std::string, int> loads;
  if (relays.empty()) return loads;
  std::vector<std::string> arguments = {"MGET"};
  for (const std::string& relay : relays) arguments.push_back(LoadKey(relay));
  const Reply values = Command(arguments);
  if (values->type != REDIS_REPLY_ARRAY) return loads;
  for (size_t i = 0; i < values->elements && i < relays.size(); ++i) {
    const Json value = Json::TryParse(Text(values->element[i])).value_or(Json());
    if (now < Until(value) && value["players"].IsInteger()) loads.emplace(relays[i], value["players"].AsInt());
  }
  return loads;
}

void RedisPresenceStore::Add(const std::string& set, const std::string& member) {
  const std::string key = std::string(kPrefix) + "set:" + set;
  Command({"SADD", key, member});
  Command({"EXPIRE", key, std::to_string(kSetSeconds)});
}

bool RedisPresenceStore::Take(const std::string& set, const std::string& member) {
  const Reply removed = Command({"SREM", std::string(kPrefix) + "set:" + set, member});
  return removed->type == REDIS_REPLY_INTEGER && removed->integer == 1;
}

void RedisPresenceStore::Drop(const std::string& set) { Command({"DEL", std::string(kPrefix) + "set:" + set}); }

void RedisPresenceStore::Locked(const std::string& lock, const std::function<void()>& work) {
  LockedAs(lock, [&](const std::string&, const std::string&) { work(); });
}

void RedisPresenceStore::LockedAs(const std::string& lock,
                                  const std::function<void(const std::string& key, const std::string& token)>& work) {
  const std::string key = std::string(kPrefix) + "lock:" + lock;
  const std::string token = Token();
  const auto start = std::chrono::steady_clock::now();
  const std::string lease = std::to_string(static_cast<int64_t>(kLockLeaseSeconds * 1000));
  while (Command({"SET", key, token, "NX", "PX", lease})->type == REDIS_REPLY_NIL) {
    if (std::chrono::steady_clock::now() - start > std::chrono::duration<double>(kLockWaitSeconds)) {
      throw std::runtime_error("the lock " + lock + " stayed taken");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  {
    const std::lock_guard<std::mutex> guard(heldMutex_);
    held_[key] = token;
  }
  struct Release {
    RedisPresenceStore& store;
    const std::string& key;
    const std::string& token;
    ~Release() {
      {
        const std::lock_guard<std::mutex> guard(store.heldMutex_);
        store.held_.erase(key);
      }
      try {
        store.Command({"EVAL", kRelease, "1", key, token});
      } catch (const std::exception& error) {
        Log::Warning("[presence] a lock was not given back, and lapses by itself: {}", error.what());
      }
    }
  } release{*this, key, token};
  work(key, token);
}

void RedisPresenceStore::Change(const std::string& record, const std::function<void(Json& record)>& change) {
  const std::string key = std::string(kPrefix) + "record:" + record;
  LockedAs(record, [&](const std::string& lockKey, const std::string& token) {
    Json value = Json::TryParse(Text(Command({"GET", key}).get())).value_or(Json());
    change(value);
    const Reply written = Command({"EVAL", kWriteHeld, "2", lockKey, key, token, value.Dump()});
    if (written->type != REDIS_REPLY_INTEGER || written->integer != 1) {
      throw std::runtime_error("the lock of " + record + " lapsed before its change was written");
    }
  });
}

void RedisPresenceStore::Exclusive(const std::string& lock, const std::function<void()>& work) { Locked(lock, work); }

void RedisPresenceStore::Publish(const std::string& idNumber, const std::string& event, const Json& payload) {
  // A player held here has the push at once, not through his channel: a subscription that the listener has not yet
  // sent would lose it, as would Redis being away.
  std::function<void()> wake;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (listened_.contains(idNumber)) {
      inbox_.emplace_back(idNumber, event, payload);
      wake = wake_;
    }
  }
  if (wake) wake();
  Command({"PUBLISH", PushChannel(idNumber),
           Json(Json::Object{{"event", event}, {"payload", payload}, {"from", origin_}}).Dump()});
}

void RedisPresenceStore::Listen(const std::string& idNumber) {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (listened_[idNumber]++ == 0) changes_.emplace_back(true, idNumber);
}

void RedisPresenceStore::Unlisten(const std::string& idNumber) {
  const std::lock_guard<std::mutex> lock(mutex_);
  const auto found = listened_.find(idNumber);
  if (found == listened_.end() || --found->second > 0) return;
  listened_.erase(found);
  changes_.emplace_back(false, idNumber);
}

void RedisPresenceStore::Deliver(Delivery delivery, std::function<void()> wake) {
  const std::lock_guard<std::mutex> lock(mutex_);
  delivery_ = std::move(delivery);
  wake_ = std::move(wake);
}

void RedisPresenceStore::Poll() {
  std::vector<std::tuple<std::string, std::string, Json>> arrived;
  Delivery delivery;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    arrived.swap(inbox_);
    delivery = delivery_;
  }
  if (!delivery) return;
  for (const auto& [idNumber, event, payload] : arrived) delivery(idNumber, event, payload);
}

void RedisPresenceStore::ListenLoop() {
  Context context;
  const auto send = [&context](const std::vector<std::string>& arguments) {
    std::vector<const char*> pointers;
    std::vector<size_t> lengths;
    for (const std::string& argument : arguments) {
      pointers.push_back(argument.data());
      lengths.push_back(argument.size());
    }
    redisAppendCommandArgv(context.get(), static_cast<int>(arguments.size()), pointers.data(), lengths.data());
  };
  while (!stop_) {
    if (!context || context->err) {
      if (context) Log::Warning("[presence] the pushes' connection to Redis broke ({}); connecting again", context->errstr);
      try {
        context = Connect();
      } catch (const std::exception& error) {
        context.reset();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        continue;
      }
      // A new connection subscribes again to every player held here; the changes so far are in that list.
      const std::lock_guard<std::mutex> lock(mutex_);
      changes_.clear();
      std::vector<std::string> subscribe = {"SUBSCRIBE"};
      for (const auto& [id, count] : listened_) subscribe.push_back(PushChannel(id));
      // A channel that nobody publishes on keeps the connection subscribed while it holds no player.
      subscribe.push_back(std::string(kPrefix) + "push-idle");
      send(subscribe);
    }
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      for (const auto& [on, id] : changes_) send({on ? "SUBSCRIBE" : "UNSUBSCRIBE", PushChannel(id)});
      changes_.clear();
    }
    int done = 0;
    while (!done && redisBufferWrite(context.get(), &done) == REDIS_OK) {
    }
    if (context->err) continue;
    pollfd wait{.fd = context->fd, .events = POLLIN, .revents = 0};
    if (::poll(&wait, 1, 50) <= 0) continue;
    if (redisBufferRead(context.get()) != REDIS_OK) continue;
    void* read = nullptr;
    bool delivered = false;
    while (redisGetReplyFromReader(context.get(), &read) == REDIS_OK && read) {
      const Reply message(static_cast<redisReply*>(read));
      read = nullptr;
      if (message->type != REDIS_REPLY_ARRAY || message->elements != 3 || Text(message->element[0]) != "message") {
        continue;
      }
      const std::string channel = Text(message->element[1]);
      if (!channel.starts_with(kPushChannelStart)) continue;
      const Json push = Json::TryParse(Text(message->element[2])).value_or(Json());
      if (!push.IsObject() || !push["event"].IsString()) continue;
      if (push["from"].IsString() && push["from"].AsString() == origin_) continue;
      const std::lock_guard<std::mutex> lock(mutex_);
      inbox_.emplace_back(channel.substr(kPushChannelStart.size()), push["event"].AsString(), push["payload"]);
      delivered = true;
    }
    if (delivered) {
      std::function<void()> wake;
      {
        const std::lock_guard<std::mutex> lock(mutex_);
        wake = wake_;
      }
      if (wake) wake();
    }
  }
}

}  // namespace zt::server
