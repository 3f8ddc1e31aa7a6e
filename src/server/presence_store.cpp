#include "server/presence_store.h"

#include <stdexcept>

#include "server/redis_presence_store.h"

namespace zt::server {

bool PresenceStore::IsRedisUrl(std::string_view location) { return location.starts_with("redis://"); }

std::unique_ptr<PresenceStore> PresenceStore::Open(const std::string& location) {
  if (location.empty()) return std::make_unique<MemoryPresenceStore>();
  if (IsRedisUrl(location)) return std::make_unique<RedisPresenceStore>(location);
  throw std::runtime_error("presence is kept in memory or on a redis:// server");
}

bool MemoryPresenceStore::Keep(const std::string& idNumber, double now, double until, const Json& status) {
  Presence& presence = presence_[idNumber];
  const bool was = now < presence.until;
  presence = Presence{until, status};
  return was;
}

std::map<std::string, Json> MemoryPresenceStore::Present(const std::vector<std::string>& idNumbers, double now) {
  std::map<std::string, Json> present;
  for (const std::string& id : idNumbers) {
    const auto found = presence_.find(id);
    if (found != presence_.end() && now < found->second.until) present.emplace(id, found->second.status);
  }
  return present;
}

void MemoryPresenceStore::Forget(const std::string& idNumber) { presence_.erase(idNumber); }

std::map<std::string, int> MemoryPresenceStore::Loads(const std::vector<std::string>& relays, double now) {
  std::map<std::string, int> loads;
  for (const std::string& relay : relays) {
    const auto found = loads_.find(relay);
    if (found != loads_.end() && now < found->second.first) loads.emplace(relay, found->second.second);
  }
  return loads;
}

void MemoryPresenceStore::Add(const std::string& set, const std::string& member) { sets_[set].insert(member); }

bool MemoryPresenceStore::Take(const std::string& set, const std::string& member) {
  const auto found = sets_.find(set);
  return found != sets_.end() && found->second.erase(member) == 1;
}

void MemoryPresenceStore::Change(const std::string& record, const std::function<void(Json& record)>& change) {
  change(records_[record]);
}

void MemoryPresenceStore::Publish(const std::string& idNumber, const std::string& event, const Json& payload) {
  if (delivery_) delivery_(idNumber, event, payload);
}

}  // namespace zt::server
