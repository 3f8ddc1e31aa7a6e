/*
 * Checks that a message's sender is looked up by the number the relay put on it, never by what the
 * content says. Two bare protocol peers meet in one room of a relay that runs inside the test, and
 * the lookup runs against their clients' player lists.
 */
#include "game/online/net/message_sender.h"

#include "server/relay/relay_server.h"
#include "tests/support/network_test.h"
#include "tests/support/protocol_peer.h"

namespace zt {
namespace {

class MessageSenderTest : public NetworkTest {
 protected:
  MessageSenderTest() {
    // The relay works only when it is polled, so it joins the things that Pump drives. Otherwise
    // no peer would get beyond connecting.
    pumped.push_back([this] { relay.Poll(); });
  }

  std::unique_ptr<ProtocolPeer> Enter(const std::string& name) {
    auto peer = std::make_unique<ProtocolPeer>(relay.Port(), name);
    EXPECT_TRUE(Pump([&] { return peer->client->InLobby(); }));
    peer->client->JoinRoom("city");
    // Joining fails for the first peer because the room does not exist yet, so he creates it and
    // becomes its master as player 1. The next one joins as player 2. The wait ends on either
    // outcome.
    if (!Pump([&] { return peer->client->InRoom() || !peer->failures.empty(); }) || !peer->client->InRoom()) {
      peer->client->CreateRoom("city", {});
      EXPECT_TRUE(Pump([&] { return peer->client->InRoom(); }));
    }
    return peer;
  }

  server::RelayServer relay{TestRelaySettings()};
};

TEST_F(MessageSenderTest, TheSenderIsThePlayerTheRelayStampedWhateverTheMessageClaims) {
  auto master = Enter("ayla");
  auto other = Enter("bora");
  // The master must know of bora before the message comes, or the lookup would find nobody.
  ASSERT_TRUE(Pump([&] { return master->client->Players().size() == 2; }));
  // bora speaks in ayla's name and as if he were the master.
  other->client->RaiseEvent(21, realtime::ValueTable{{"sender", "ayla"}, {"actor", 1}});
  ASSERT_TRUE(Pump([&] { return !master->events.empty(); }));
  const std::optional<MessageSender> sender = MessageSender::Of(*master->client, master->events[0].sender);
  ASSERT_TRUE(sender);
  EXPECT_EQ(sender->name, "bora");
  EXPECT_TRUE(sender->Is("bora"));
  EXPECT_FALSE(sender->Is("ayla"));
  EXPECT_FALSE(sender->isMaster);

  // Bora's client gives the same answer about player 1, so the role does not depend on who asks.
  EXPECT_TRUE(MessageSender::Of(*other->client, 1)->isMaster);
  EXPECT_FALSE(MessageSender::Of(*master->client, 7)) << "nobody of the room";
  EXPECT_FALSE(MessageSender::Of(*master->client, 0));
  other->client->LeaveRoom();
  ASSERT_TRUE(Pump([&] { return master->client->Players().size() == 1; }));
  EXPECT_FALSE(MessageSender::Of(*master->client, 2)) << "gone";
}

}  // namespace
}  // namespace zt
