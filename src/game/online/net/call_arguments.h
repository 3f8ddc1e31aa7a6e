#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/realtime/realtime_client.h"

namespace zt {

/// The arguments of a remote call as a peer sent them: each reader gives none when the argument is missing or of
/// another kind, so that a malformed call is dropped rather than misread.

/// A whole number, sent as a 32-bit or an 8-bit integer.
inline std::optional<int> IntAt(const realtime::ValueArray& values, size_t at) {
  if (at >= values.size()) return std::nullopt;
  if (values[at].Is<int32_t>()) return values[at].As<int32_t>();
  if (values[at].Is<uint8_t>()) return values[at].As<uint8_t>();
  return std::nullopt;
}

/// A finite number of any kind.
inline std::optional<float> FloatAt(const realtime::ValueArray& values, size_t at) {
  if (at >= values.size()) return std::nullopt;
  const std::optional<double> number = values[at].Number();
  if (!number || !std::isfinite(*number)) return std::nullopt;
  return static_cast<float>(*number);
}

inline std::optional<bool> BoolAt(const realtime::ValueArray& values, size_t at) {
  if (at >= values.size() || !values[at].Is<bool>()) return std::nullopt;
  return values[at].As<bool>();
}

}  // namespace zt
