/*
 * Pins the text form of Socket.IO packets in both directions, then feeds the decoder broken text.
 * Valid examples are decoded and encoded again, malformed ones must be refused with a reason, and
 * randomly edited ones may be refused or accepted as long as an accepted packet keeps the shape
 * its type requires.
 */
#include "platform/net/socket_io_packet.h"

#include <gtest/gtest.h>

#include "engine/base/json.h"
#include "engine/base/random.h"

namespace zt::net {
namespace {

TEST(SocketIoPacketTest, ReadsTheExchangeOfARealConnection) {
  // An id of -1 stands for a packet that carries none, and data "null" for one without a payload.
  struct Case {
    const char* text;
    SioType type;
    int64_t id;
    const char* data;
  };
  const Case cases[] = {
      {"0", SioType::Connect, -1, "null"},
      {R"(0{"sid":"abc"})", SioType::Connect, -1, R"({"sid":"abc"})"},
      {R"(2["TEST",{"jwt":"x.y.z"}])", SioType::Event, -1, R"(["TEST",{"jwt":"x.y.z"}])"},
      {R"(27["GET_USER",{}])", SioType::Event, 7, R"(["GET_USER",{}])"},
      {R"(37[{"status":1}])", SioType::Ack, 7, R"([{"status":1}])"},
      {R"(2/admin,12["a"])", SioType::Event, 12, R"(["a"])"},
      {R"(4{"message":"no"})", SioType::ConnectError, -1, R"({"message":"no"})"},
      {"1", SioType::Disconnect, -1, "null"},
  };
  for (const Case& c : cases) {
    const auto packet = DecodeSio(c.text);
    ASSERT_TRUE(packet) << c.text;
    EXPECT_EQ(packet->type, c.type) << c.text;
    EXPECT_EQ(packet->id, c.id) << c.text;
    EXPECT_EQ(packet->data.Dump(), c.data) << c.text;
    // Encoding must restore the exact text. For 2/admin,12["a"] that includes the "/admin," part,
    // which no check above looks at.
    EXPECT_EQ(EncodeSio(*packet), c.text);
  }
  // Reads as 4 for the Engine.IO message, 2 for the Socket.IO event, 7 for the id, then the
  // payload.
  EXPECT_EQ(EncodeEio(EioType::Message, EncodeSio(EventPacket("GET_USER", Json::Object{}, 7))),
            R"(427["GET_USER",{}])");
}

TEST(SocketIoPacketTest, RefusesMalformedShapes) {
  // Among the shapes refused are an event without an array or whose first item is no string, an
  // acknowledgement without an id or without an array, and a connect packet holding an array. The
  // last one is refused for its nineteen-digit id, although that number would fit in a signed
  // 64-bit integer.
  const char* refused[] = {
      "",
      "9",
      "2",
      R"(2{"a":1})",
      R"(2[1,2])",
      "2[",
      R"(3[{}])",
      R"(35{})",
      "5-1[\"a\"]",
      R"(0[1])",
      "21234567890123456789[\"a\"]",
  };
  for (const char* text : refused) {
    std::string reason;
    EXPECT_FALSE(DecodeSio(text, &reason)) << text;
    EXPECT_FALSE(reason.empty()) << text;
  }
  // The brackets are left open, so the text is malformed anyway; what counts is that 5000 levels
  // end in a refusal and not in an exhausted stack.
  std::string deep = "2[\"a\",";
  for (int i = 0; i < 5000; ++i) deep += '[';
  EXPECT_FALSE(DecodeSio(deep));
  EXPECT_FALSE(DecodeEio(""));
  EXPECT_FALSE(DecodeEio("x"));
}

// Mutated real packets never crash the reader, and whatever it accepts has the promised shape.
TEST(SocketIoPacketTest, SurvivesMutatedInput) {
  const std::string seeds[] = {
      R"(2["TEST",{"jwt":"eyJhbGciOiJIUzUxMiJ9.e30.sig"}])",
      R"(427["SET_USER",{"game_data":"{\"a\":[1,2,{\"b\":null}]}","save_number":3}])",
      R"(37[{"status":1,"infos":{"current_version":"100"}}])",
      R"(0{"sid":"abc","pingInterval":25000})",
  };
  // The fixed seed repeats the same edits on every run, so a failing round can be reproduced.
  Random random(7);
  const std::string alphabet = "[]{}\",:0123456789/\\-eE.tfn \x01\xff";
  for (int round = 0; round < 20000; ++round) {
    std::string text = seeds[round % std::size(seeds)];
    const int edits = random.Range(1, 6);
    // An erase or a cut can leave the text empty, and then there is no position left to pick, so
    // the edits stop early.
    for (int e = 0; e < edits && !text.empty(); ++e) {
      // The upper bound of Range is exclusive, which keeps the position a valid index; likewise
      // Range(0, 4) below gives 0 to 3, so one edit in four cuts the text short.
      const int at = random.Range(0, static_cast<int>(text.size()));
      switch (random.Range(0, 4)) {
        case 0:
          text[at] = alphabet[random.Range(0, static_cast<int>(alphabet.size()))];
          break;
        case 1:
          text.erase(at, 1);
          break;
        case 2:
          text.insert(text.begin() + at, alphabet[random.Range(0, static_cast<int>(alphabet.size()))]);
          break;
        default:
          text.resize(at);  // truncated
          break;
      }
    }
    const auto packet = DecodeSio(text);
    if (!packet) continue;
    if (packet->type == SioType::Event) {
      ASSERT_TRUE(packet->data.IsArray());
      ASSERT_TRUE(packet->data.Items().at(0).IsString());
    }
    if (packet->type == SioType::Ack) {
      ASSERT_GE(packet->id, 0);
    }
  }
}

}  // namespace
}  // namespace zt::net
