// Joining a friend's room that has a password: the lobby's list tells only that it has one, the relay refuses a wrong
// password and the popup stays open for another try, and the right one lets the player in.
#include <gtest/gtest.h>

#include "engine/application.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "game/online/net/authentication_relay.h"
#include "game/online/net/lobby.h"
#include "game/online/net/relay_client.h"
#include "game/online/net/room_properties.h"
#include "game/social/player_state_system.h"
#include "server/relay/relay_server.h"
#include "tests/support/game_on_relay.h"
#include "tests/support/network_test.h"
#include "tests/support/protocol_peer.h"

namespace zt {
namespace {

// Two clients share one relay. Bob is a bare protocol peer who hosts the locked room, and the game
// itself plays as Ann. When a test body starts, Ann stands in the lobby with a room list that
// already holds Bob's room.
class FriendsRoomTest : public NetworkTest {
 protected:
  FriendsRoomTest() {
    // The relay runs in this process and answers only when polled, so its poll joins the pump
    // before the first wait below; otherwise Bob would wait for a lobby that nobody serves.
    pumped.push_back([this] { relay.Poll(); });
    PutTheGameOnRelay(relay.Port(), "Ann");
    bob = std::make_unique<ProtocolPeer>(relay.Port(), "Bob", std::string(AuthenticationRelay::VERSION),
                                         RelayClient::BestRegion());
    EXPECT_TRUE(Pump([&] { return bob->client->InLobby(); }));
    // The room is made before Ann connects, with "hush" as its password and room for 6, so that
    // she finds it in her first list.
    bob->client->CreateRoom("Bob's Room", Lobby::GetRoomOptions(PlayMode::Realtime, 6, "hush", GameStatus::Ingame));
    EXPECT_TRUE(Pump([&] { return bob->client->InRoom(); }));

    SceneObject::Create("Presence", [&](SceneObject& root) {
      presence = root.Add<PlayerStateSystem>();
      presence->RoomWithPasswordPopup = root.AddChild("PasswordPopup");
      // Both the popup and the refusal text start hidden, so that finding one active later shows
      // that the join code opened it.
      presence->RoomWithPasswordPopup->SetActive(false);
      presence->passwordInput = root.AddChild("Password").Add<InputField>();
      presence->joinWithPassword = root.AddChild("Join").Add<Button>();
      presence->wrongPasswordText = root.AddChild("Wrong");
      presence->wrongPasswordText->SetActive(false);
    });
    RunFrames();
    realtime::RealtimeClient& ann = ConnectTheGame(this);
    // Both conditions are needed: being in the lobby does not mean that the list has come, and the
    // tests read its first room.
    EXPECT_TRUE(Pump([&] { return ann.InLobby() && !ann.RoomList().empty(); }));

    // What Ann knows of Bob: one player of six, in this game's own region and version, so that
    // neither the version nor a full room stops the join and only the password is left to ask.
    bobs.playerState = static_cast<int>(PlayerState::OnlineGameplay);
    bobs.roomInfo = RoomInfoForFriends("Bob's Room", 1, 6, Weather::BigCity, RelayClient::Region(),
                                       std::string(Application::Version()));
    bobs.username = "Bob";
  }
  // The body runs before the members go, so the game leaves while the relay it is connected to
  // still exists.
  ~FriendsRoomTest() override { TakeTheGameOffRelay(); }

  // Returns as soon as the button is pressed. The relay's answer comes later, so a caller has to
  // pump before it looks at the outcome.
  void TypeAndJoin(const std::string& password) {
    presence->passwordInput->SetText(password);
    presence->joinWithPassword->Click();
  }

  server::RelayServer relay{TestRelaySettings()};
  // Declared after the relay and so destroyed before it: Bob's connection ends while its server
  // still stands.
  std::unique_ptr<ProtocolPeer> bob;
  Ref<PlayerStateSystem> presence;
  PlayerStatus bobs;
};

TEST_F(FriendsRoomTest, AWrongPasswordIsRefusedByTheRelayAndTheRightOneLetsThePlayerIn) {
  const realtime::RealtimeClient& ann = RelayClient::Client();
  ASSERT_EQ(ann.RoomList().size(), 1u);
  EXPECT_TRUE(ann.RoomList()[0].hasPassword);
  EXPECT_FALSE(room_properties::Find(ann.RoomList()[0].properties, "Password")) << "the list never carries it";
  EXPECT_TRUE(presence->CheckRoomPasssword("Bob's Room"));

  presence->JoinFriendRoomChecks(bobs);
  ASSERT_TRUE(presence->RoomWithPasswordPopup->ActiveSelf()) << "the password is asked first, nothing joined";
  EXPECT_FALSE(ann.InRoom());

  TypeAndJoin("loud");
  // The refusal is waited for first, because before the answer Ann would be outside the room
  // whatever the relay decided.
  ASSERT_TRUE(Pump([&] { return presence->wrongPasswordText->ActiveSelf(); }));
  EXPECT_FALSE(ann.InRoom());
  EXPECT_TRUE(presence->RoomWithPasswordPopup->ActiveSelf()) << "the popup stays for another try";

  TypeAndJoin("hush");
  ASSERT_TRUE(Pump([&] { return ann.InRoom(); }));
  EXPECT_EQ(ann.RoomName(), "Bob's Room");
  // Being in the room and the popup's closing are waited for separately, as they need not fall in
  // the same poll.
  EXPECT_TRUE(Pump([&] { return !presence->RoomWithPasswordPopup->ActiveSelf(); }));
}

TEST_F(FriendsRoomTest, AnotherVersionOrAFullRoomOnlyOpensItsPopup) {
  presence->differentGameVersionPopup = presence->Object().AddChild("VersionPopup");
  presence->differentGameVersionPopup->SetActive(false);
  presence->MaxPlayerLimitPopup = presence->Object().AddChild("FullPopup");
  presence->MaxPlayerLimitPopup->SetActive(false);
  // Each copy differs from the joinable presence in one field, so only that field can be what
  // stops the join.
  PlayerStatus older = bobs;
  older.roomInfo->gameVersion = "0.0.1";
  presence->JoinFriendRoomChecks(older);
  EXPECT_TRUE(presence->differentGameVersionPopup->ActiveSelf());
  PlayerStatus full = bobs;
  // Six of six players: the limit of 6 comes from the fixture's room info.
  full.roomInfo->numberOfPeople = 6;
  presence->JoinFriendRoomChecks(full);
  EXPECT_TRUE(presence->MaxPlayerLimitPopup->ActiveSelf());
  EXPECT_FALSE(presence->RoomWithPasswordPopup->ActiveSelf());
  // A join sent by mistake would need time to be answered, so the relay is pumped before Ann is
  // found outside the room.
  PumpFor(0.3);
  EXPECT_FALSE(RelayClient::Client().InRoom());
}

TEST_F(FriendsRoomTest, APlayerOutOfTheLobbyConnectsAndIsThenAskedForThePassword) {
  realtime::RealtimeClient& ann = RelayClient::Client();
  ann.Disconnect();
  // The connection must be fully down before the join, or the checks could still see the old
  // lobby.
  ASSERT_TRUE(Pump([&] { return !ann.IsConnected(); }));
  presence->JoinFriendRoomChecks(bobs);
  // Here the popup has to be waited for, while in the first test it opens within the call: Ann
  // must connect before the lock can be seen.
  ASSERT_TRUE(Pump([&] { return presence->RoomWithPasswordPopup->ActiveSelf(); }));
  EXPECT_FALSE(ann.InRoom()) << "the lock, seen once connected, asks first";
  TypeAndJoin("hush");
  ASSERT_TRUE(Pump([&] { return ann.InRoom(); }));
  EXPECT_EQ(ann.RoomName(), "Bob's Room");
}

}  // namespace
}  // namespace zt
