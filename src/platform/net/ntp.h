#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/date_time.h"

namespace zt::net {

/// Asks a time server for the date over UDP (protocol version 3, client mode). Blocks for up to `timeoutMs`; nothing
/// when the host cannot be resolved, does not answer in time, or answers with something else than a server reply.
std::optional<DateTime> QueryNtp(const std::string& host, uint16_t port = 123, int timeoutMs = 3000);

}  // namespace zt::net
