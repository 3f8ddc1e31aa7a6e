#pragma once

#include <string>
#include <unordered_map>

namespace zt::server {

/// Token buckets by key: a bucket holds up to `burst` tokens and regains one every `interval` seconds.
class RateLimiter {
 public:
  RateLimiter(double burst, double interval) : burst_(burst), interval_(interval) {}

  /// Whether `key` has a token at `now` (seconds, any steady origin).
  bool Has(const std::string& key, double now) const;
  /// Spends a token of `key`; false, spending nothing, when it has none.
  bool Take(const std::string& key, double now);
  void Forget(const std::string& key) { buckets_.erase(key); }

 private:
  struct Bucket {
    double tokens;
    double at;  ///< When `tokens` was counted.
  };
  double Tokens(const std::string& key, double now) const;

  double burst_;
  double interval_;
  std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace zt::server
