#include "server/rate_limiter.h"

#include <algorithm>

namespace zt::server {

double RateLimiter::Tokens(const std::string& key, double now) const {
  const auto found = buckets_.find(key);
  if (found == buckets_.end()) return burst_;
  return std::min(burst_, found->second.tokens + (now - found->second.at) / interval_);
}

bool RateLimiter::Has(const std::string& key, double now) const { return Tokens(key, now) >= 1; }

bool RateLimiter::Take(const std::string& key, double now) {
  const double tokens = Tokens(key, now);
  if (tokens < 1) return false;
  // Full buckets carry nothing worth keeping: dropping them bounds the table by the keys that spent lately.
  if (buckets_.size() > 10'000)
    std::erase_if(buckets_, [&](const auto& entry) { return Tokens(entry.first, now) >= burst_; });
  buckets_[key] = {tokens - 1, now};
  return true;
}

}  // namespace zt::server
