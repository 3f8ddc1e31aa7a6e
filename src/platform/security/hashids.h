#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

/// Short, reversible texts for lists of non-negative numbers, scrambled by a salt. Not a secret: anybody who knows
/// the salt reads them back.
class Hashids {
 public:
  explicit Hashids(std::string salt = {}, size_t minLength = 0,
                   std::string alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890");

  /// Empty for an empty list. Throws `std::invalid_argument` for a negative number.
  std::string Encode(const std::vector<int64_t>& numbers) const;
  /// Nothing for a text that no list encodes to.
  std::optional<std::vector<int64_t>> Decode(std::string_view text) const;

 private:
  std::string salt_;
  size_t minLength_;
  std::string alphabet_;
  std::string separators_;
  std::string guards_;
};

}  // namespace zt
