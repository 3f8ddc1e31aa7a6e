#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/realtime/realtime_protocol.h"

namespace zt::server {

/// Who may send an operation to the relay. Each stands for the ones before it too.
enum class RelaySender : uint8_t {
  Anyone,    ///< Any connection, before its ticket was read: the greeting alone.
  Admitted,  ///< A client that its ticket admitted.
  InRoom,    ///< An admitted client in a room; the operation acts on that room.
  Master,    ///< The master client of the room.
};

/// The rule of one operation that a client sends. The relay reads every packet through this table before it acts:
/// a sender below the rule's is refused, and a client past its rate has the operation refused ("Too many
/// requests") when it waits for an answer and dropped when it does not.
struct RelayOperation {
  realtime::Op op;
  std::string_view name;
  RelaySender sender;
  double perSecond;  ///< Sustained operations a second of one client.
  double burst;      ///< Operations at once after a quiet while.
  size_t maxBytes;   ///< Of the whole packet; longer ones are dropped as malformed.
  size_t maxItems;   ///< Of the operation's longest list (actors, user ids, groups); 0 where it has none.
  bool answered;     ///< Whether the client waits for an answer, which a refusal then is.
};

/// Every operation that a client may send, in the protocol's order.
std::span<const RelayOperation> RelayOperations();
/// The rule of an operation code, or null for a code that no client sends.
const RelayOperation* FindRelayOperation(uint8_t op);

}  // namespace zt::server
