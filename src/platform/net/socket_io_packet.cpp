/*
 * Converts between text frames and packets for the two layers of socket.io. The outer layer is one
 * type character followed by data; for a message, that data is an inner packet with its own type,
 * namespace, acknowledgement id and JSON payload. Decoding checks the payload's shape for the
 * packet type, so that callers can index into an event's list without testing it again.
 */
#include "platform/net/socket_io_packet.h"
#include "engine/base/json.h"

#include <charconv>

namespace zt::net {

std::optional<EioPacket> DecodeEio(std::string_view frame) {
  if (frame.empty() || frame[0] < '0' || frame[0] > '6') return std::nullopt;
  // The outer type keeps the character itself as its value, unlike the inner one, which is the
  // digit's number.
  return EioPacket{static_cast<EioType>(frame[0]), std::string(frame.substr(1))};
}

std::string EncodeEio(EioType type, std::string_view data) {
  std::string frame(1, static_cast<char>(type));
  frame += data;
  return frame;
}

namespace {

std::optional<SioPacket> Refuse(std::string* reason, const char* why) {
  if (reason) *reason = why;
  return std::nullopt;
}

}  // namespace

// Reads the parts in a fixed order, each optional after the type. From 2/chat,12["hi",1] it takes
// type 2, namespace /chat, id 12 and the list as payload.
std::optional<SioPacket> DecodeSio(std::string_view text, std::string* reason) {
  if (text.empty() || text[0] < '0' || text[0] > '6') return Refuse(reason, "unknown packet type");
  SioPacket packet;
  packet.type = static_cast<SioType>(text[0] - '0');
  if (packet.type == SioType::BinaryEvent || packet.type == SioType::BinaryAck) {
    return Refuse(reason, "binary packets are not supported");
  }
  size_t at = 1;
  if (at < text.size() && text[at] == '/') {
    const size_t comma = text.find(',', at);
    if (comma == std::string_view::npos) {
      // A namespace with nothing after it ends the packet.
      packet.nsp = std::string(text.substr(at));
      at = text.size();
    } else {
      packet.nsp = std::string(text.substr(at, comma - at));
      at = comma + 1;
    }
  }
  // No digits here means no id, and the packet keeps its default.
  const size_t digits = text.find_first_not_of("0123456789", at);
  const size_t idEnd = digits == std::string_view::npos ? text.size() : digits;
  if (idEnd > at) {
    // Up to 15 digits fit a 64-bit integer, so the conversion below cannot overflow.
    if (idEnd - at > 15) return Refuse(reason, "acknowledgement id too long");
    std::from_chars(text.data() + at, text.data() + idEnd, packet.id);
    at = idEnd;
  }
  const std::string_view payload = text.substr(at);
  if (!payload.empty()) {
    std::optional<Json> parsed;
    try {
      parsed = Json::Parse(payload);
    } catch (const JsonError&) {
      return Refuse(reason, "malformed payload");
    } catch (const std::exception&) {
      return Refuse(reason, "unreadable payload");
    }
    packet.data = std::move(*parsed);
  }
  switch (packet.type) {
    case SioType::Event:
      if (!packet.data.IsArray() || packet.data.Size() == 0 || !packet.data.Items()[0].IsString()) {
        return Refuse(reason, "an event needs a name");
      }
      break;
    case SioType::Ack:
      // Without an id the answer could not be matched to a waiting request.
      if (packet.id < 0 || !packet.data.IsArray()) return Refuse(reason, "an acknowledgement needs an id and a list");
      break;
    case SioType::Connect:
    case SioType::ConnectError:
      if (!packet.data.IsNull() && !packet.data.IsObject()) return Refuse(reason, "a connection payload is an object");
      break;
    default:
      break;
  }
  return packet;
}

std::string EncodeSio(const SioPacket& packet) {
  std::string text = std::to_string(static_cast<int>(packet.type));
  // The default namespace is left out, so an event with id 7 starts with 27 and its list follows
  // directly.
  if (packet.nsp != "/" && !packet.nsp.empty()) {
    text += packet.nsp;
    text += ',';
  }
  if (packet.id >= 0) text += std::to_string(packet.id);
  // Events and acknowledgements write their payload even when it is null; other types leave a null
  // one out.
  if (!packet.data.IsNull() || packet.type == SioType::Event || packet.type == SioType::Ack) {
    text += packet.data.Dump();
  }
  return text;
}

SioPacket EventPacket(std::string_view name, Json argument, int64_t ackId) {
  // The argument is added even when null, so the list has two items: the name and the argument.
  return SioPacket{SioType::Event, "/", ackId, Json::Array{Json(name), std::move(argument)}};
}

}  // namespace zt::net
