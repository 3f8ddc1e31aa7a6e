#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/json.h"

namespace zt::net {

/// The packet types of the transport layer (protocol 4), sent as the first character of a websocket frame.
enum class EioType : char {
  Open = '0',
  Close = '1',
  Ping = '2',
  Pong = '3',
  Message = '4',
  Upgrade = '5',
  Noop = '6',
};

struct EioPacket {
  EioType type = EioType::Noop;
  std::string data;
};

/// Nothing for an empty frame, an unknown type or binary data.
std::optional<EioPacket> DecodeEio(std::string_view frame);
std::string EncodeEio(EioType type, std::string_view data = {});

/// The packet types of the messaging layer (protocol 5), carried in `EioType::Message`.
enum class SioType {
  Connect = 0,
  Disconnect = 1,
  Event = 2,
  Ack = 3,
  ConnectError = 4,
  BinaryEvent = 5,
  BinaryAck = 6,
};

struct SioPacket {
  SioType type = SioType::Event;
  std::string nsp = "/";
  int64_t id = -1;  ///< The acknowledgement id; -1 for none.
  Json data;        ///< An event's name and arguments as an array; an acknowledgement's arguments.
};

/// Reads a packet and checks its shape: an event is an array that starts with its name, an acknowledgement an array
/// with an id, a connection's payload an object. Binary packets are refused. Nothing, with the reason, for anything
/// else; never throws.
std::optional<SioPacket> DecodeSio(std::string_view text, std::string* reason = nullptr);
std::string EncodeSio(const SioPacket& packet);

/// An event packet: `["name", argument]`.
SioPacket EventPacket(std::string_view name, Json argument, int64_t ackId = -1);

}  // namespace zt::net
