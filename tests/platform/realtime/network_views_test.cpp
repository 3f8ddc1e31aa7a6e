/*
 * Plays several clients against one relay server in a single process and checks that networked
 * objects, their streams, remote calls, scene loads and ownership agree between them. Each player
 * has its own client and session, and all of them share the room "city". Players enter one after
 * another, which fixes their actor numbers from 1 upwards and makes the first one the master.
 * Since everything travels through the relay, the tests pump until a remote copy shows the change.
 */
#include "platform/realtime/network_views.h"

#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "platform/realtime/realtime_client.h"
#include "server/relay/relay_server.h"
#include "tests/support/admission.h"
#include "tests/support/network_test.h"

namespace zt::realtime {
namespace {

/// A car that streams its speed and takes a horn call.
class TestCar : public Component, public StreamObserver, public RemoteCallReceiver {
 public:
  float speed = 0;
  std::vector<std::pair<int, int>> honks;  ///< Argument and sender.
  int viewIdWhenWoken = -1;

  // Remembers the id seen at wake time, to prove that a view is numbered before its neighbours
  // wake and not afterwards.
  void OnWake() override { viewIdWhenWoken = Object().Require<NetworkView>().ViewId(); }
  // The one Serialize call serves both directions: it sends the owner's speed and overwrites that
  // of a remote copy.
  void OnStream(ViewStream& stream, const MessageInfo&) override { stream.Serialize(speed); }
  // Returning false tells the caller that the method is not one of this receiver's.
  bool OnRemoteCall(std::string_view method, const ValueArray& arguments, const MessageInfo& info) override {
    if (method != "Honk") return false;
    honks.emplace_back(arguments.at(0).As<int32_t>(), info.sender);
    return true;
  }
};

class NetworkViewsTest : public NetworkTest {
 protected:
  NetworkViewsTest() {
    relay = std::make_unique<server::RelayServer>(TestRelaySettings());
    pumped.push_back([this] { relay->Poll(); });
    Resources::RegisterTemplate("Cars/TestCar", [](SceneObject& root) {
      // The view goes on before the car, whose OnWake requires it on the same object.
      auto& view = root.Add<NetworkView>();
      view.Observe(root.Add<TestCar>());
    });
  }

  struct Player {
    std::unique_ptr<RealtimeClient> client;
    // The session refers to the client, so it is declared after it and thereby destroyed first.
    std::unique_ptr<NetworkSession> session;
    // Gives null while the object has not arrived or has gone again, so that a pump condition can
    // test for either.
    TestCar* Car(int viewId) const {
      NetworkView* view = session->Find(viewId);
      return view ? view->Object().Get<TestCar>().Get() : nullptr;
    }
  };

  // Brings a player into the room, whether or not it exists yet. Creating it is tried first; the
  // first player gets in that way. For later ones the name is taken, so after half a second
  // outside a room they join instead. The call returns the player even if a step failed, with the
  // failure recorded in the test.
  std::unique_ptr<Player> Enter(const std::string& name) {
    auto player = std::make_unique<Player>();
    player->client = std::make_unique<RealtimeClient>(RealtimeClient::Settings{.port = relay->Port()});
    player->session = std::make_unique<NetworkSession>(*player->client);
    player->client->Connect("v0.0.5", "eu", TicketFor(name));
    // The player count is negative until the service has reported one.
    EXPECT_TRUE(Pump([&] { return player->client->IsConnected() && player->client->ServicePlayerCount() >= 0; }));
    PumpFor(0.05);
    if (!player->client->CreateRoom("city", {})) ADD_FAILURE();
    // Waits until the client has left its ready state, the sign that the create request is under
    // way, before the time allowed for it starts to run.
    EXPECT_TRUE(Pump([&] { return !player->client->IsReady(); }));
    if (!Pump([&] { return player->client->InRoom(); }, 0.5)) {
      player->client->JoinRoom("city");
      EXPECT_TRUE(Pump([&] { return player->client->InRoom(); }));
    }
    return player;
  }

  std::unique_ptr<server::RelayServer> relay;
};

TEST_F(NetworkViewsTest, ObjectsStreamsAndCallsReachEveryoneAndLateJoiners) {
  auto a = Enter("a");
  auto b = Enter("b");
  ASSERT_EQ(b->client->ActorNumber(), 2);

  SceneObject* car = a->session->Instantiate("Cars/TestCar", Vec3(1, 0, 2), Quat(), 0);
  ASSERT_TRUE(car);
  NetworkView& view = car->Require<NetworkView>();
  // The first object made by actor 1 gets 1001, and the other clients know it by the same number.
  EXPECT_EQ(view.ViewId(), 1001);
  EXPECT_TRUE(view.IsMine());
  EXPECT_EQ(car->Require<TestCar>().viewIdWhenWoken, 1001);
  ASSERT_TRUE(Pump([&] { return b->Car(1001) != nullptr; }));
  EXPECT_FALSE(b->session->Find(1001)->IsMine());
  EXPECT_EQ(b->session->Find(1001)->Owner(), 1);

  car->Require<TestCar>().speed = 88;
  ASSERT_TRUE(Pump([&] { return b->Car(1001)->speed == 88; }));

  // The buffered call reaches three places: the sender at once, the second player through the
  // relay, and the third, who enters only afterwards, on joining. The recorded pair {3, 1} is the
  // argument and the calling actor.
  view.Call("Honk", CallTarget::AllBuffered, {int32_t{3}});
  EXPECT_EQ(car->Require<TestCar>().honks.size(), 1u);  // at once on the sender
  ASSERT_TRUE(Pump([&] { return b->Car(1001)->honks.size() == 1; }));
  EXPECT_EQ(b->Car(1001)->honks[0], (std::pair<int, int>{3, 1}));

  auto c = Enter("c");
  ASSERT_TRUE(Pump([&] { return c->Car(1001) && c->Car(1001)->honks.size() == 1; }));
  EXPECT_EQ(c->Car(1001)->honks[0], (std::pair<int, int>{3, 1}));

  // A stream from someone who does not own the view moves nothing.
  b->client->RaiseEvent(NetworkSession::kStream, ValueTable{{"v", 1001}, {"s", ValueArray{Value(1.0f)}}});
  PumpFor(0.2);
  EXPECT_EQ(c->Car(1001)->speed, 88);

  a->client->LeaveRoom();
  // The objects of a player who leaves disappear for everyone else.
  ASSERT_TRUE(Pump([&] { return !b->Car(1001) && !c->Car(1001); }));
}

TEST_F(NetworkViewsTest, TheMastersSceneIsFollowedWhenSyncIsOn) {
  auto a = Enter("a");
  auto b = Enter("b");
  std::vector<std::string> loadedA, loadedB;
  a->session->sceneLoader = [&](const std::string& scene) { loadedA.push_back(scene); };
  b->session->sceneLoader = [&](const std::string& scene) { loadedB.push_back(scene); };
  // Only the second player follows the master; the third keeps the default and must stay where it
  // is.
  b->session->automaticallySyncScene = true;
  b->session->LoadLevel("ocean_city_dusk");  // not the master: nothing
  a->session->LoadLevel("BigCityMeshCombine");
  // Checked without pumping, so the master loads within the call itself. The list also shows that
  // the second player's attempt did not reach it.
  EXPECT_EQ(loadedA, (std::vector<std::string>{"BigCityMeshCombine"}));
  ASSERT_TRUE(Pump([&] { return !loadedB.empty(); }));
  EXPECT_EQ(loadedB, (std::vector<std::string>{"BigCityMeshCombine"}));

  auto c = Enter("c");
  std::vector<std::string> loadedC;
  c->session->sceneLoader = [&](const std::string& scene) { loadedC.push_back(scene); };
  PumpFor(0.2);
  EXPECT_TRUE(loadedC.empty());  // sync is off for this one
}

TEST_F(NetworkViewsTest, OwnershipPassesOnlyFromTheOwnerOrTheMasterAndOnlyToAPlayer) {
  auto a = Enter("a");  // the master
  auto b = Enter("b");
  auto c = Enter("c");
  SceneObject* car = b->session->Instantiate("Cars/TestCar", Vec3(), Quat(), 0);
  ASSERT_TRUE(car);
  const int id = car->Require<NetworkView>().ViewId();
  ASSERT_TRUE(Pump([&] { return a->Car(id) && c->Car(id); }));
  // Pumps until all three copies name the same owner, and gives false if they do not in time. It
  // dereferences each Find, so the car must already exist everywhere.
  const auto ownerEverywhere = [&](int owner) {
    return Pump([&] {
      return a->session->Find(id)->Owner() == owner && b->session->Find(id)->Owner() == owner &&
             c->session->Find(id)->Owner() == owner;
    });
  };

  // Neither a bystander nor a claim to a player who is not there moves it.
  c->client->RaiseEvent(NetworkSession::kOwner, ValueTable{{"v", id}, {"o", 3}}, {.target = Target::All});
  // Actor 42 is not in the room, so even the real owner cannot pass the car to it.
  b->client->RaiseEvent(NetworkSession::kOwner, ValueTable{{"v", id}, {"o", 42}}, {.target = Target::All});
  c->session->Find(id)->TransferOwnership(3);
  // The owner is 2 from the start, so the next check would pass at once; the pause gives the
  // refused claims time to arrive and do harm first.
  PumpFor(0.3);
  EXPECT_TRUE(ownerEverywhere(2));

  b->session->Find(id)->TransferOwnership(3);  // the owner hands it on
  EXPECT_TRUE(ownerEverywhere(3));
  a->session->Find(id)->TransferOwnership(1);  // the master takes it
  EXPECT_TRUE(ownerEverywhere(1));
}

}  // namespace
}  // namespace zt::realtime
