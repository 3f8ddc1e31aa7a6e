#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/json.h"

namespace zt {

/// Compact signed web tokens, signed and checked with HMAC-SHA512 only. A token signed any other way, "none"
/// included, never verifies.
class SignedToken {
 public:
  /// Signs an object of claims. Throws `std::invalid_argument` for an empty secret or claims that are no object.
  static std::string Sign(const Json& claims, std::string_view secret);
  /// The claims of a token whose signature holds, or nothing, with the reason in `reason`.
  static std::optional<Json> Verify(std::string_view token, std::string_view secret, std::string* reason = nullptr);
};

}  // namespace zt
