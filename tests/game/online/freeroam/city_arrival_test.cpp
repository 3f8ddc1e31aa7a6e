#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

#include "engine/audio/audio_source.h"
#include "engine/base/json.h"
#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "game/backend/backend_address.h"
#include "game/core/global_variable.h"
#include "game/customization/car_customization.h"
#include "game/data/database.h"
#include "game/data/orvane_prefs.h"
#include "game/data/player_manager.h"
#include "game/online/freeroam/minimap_syncer.h"
#include "game/online/freeroam/name_syncer.h"
#include "game/online/freeroam/nw_player_syncer.h"
#include "game/online/freeroam/players.h"
#include "game/online/net/relay_client.h"
#include "game/vehicle/collision_preventer.h"
#include "game/vehicle/kvd_relay_network.h"
#include "game/vehicle/material_loader.h"
#include "game/world/spawn_points.h"
#include "platform/realtime/network_views.h"
#include "platform/realtime/realtime_client.h"
#include "server/relay/relay_server.h"
#include "tests/support/admission.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

using realtime::NetworkSession;
using realtime::RealtimeClient;
using realtime::Value;
using realtime::ValueArray;
using realtime::ValueTable;

constexpr uint8_t kInit = 13, kLoaded = 14, kGhosting = 25;
const Vec3 kSpawn[] = {{40, 0.3f, 10}, {-60, 0.3f, 80}, {120, 0.3f, -30}};

/// Another player as the relay sees it: a raw client that records what reaches it.
struct Peer {
  std::unique_ptr<RealtimeClient> client;
  struct Received {
    uint8_t code;
    Value content;
    int sender;
  };
  std::vector<Received> events;

  std::vector<Received> Of(uint8_t code) const {
    std::vector<Received> found;
    for (const Received& each : events) {
      if (each.code == code) found.push_back(each);
    }
    return found;
  }
  /// Calls a method of a car's view as the network views do.
  void Call(int viewId, const std::string& method, ValueArray arguments = {}) {
    client->RaiseEvent(NetworkSession::kCall, ValueTable{{"v", viewId}, {"m", method}, {"a", arguments}},
                       {.target = realtime::Target::All});
  }
};

/// A city room on a relay of its own: the game's client is "Ann", who opens the room; raw clients stand in for the
/// others. The city is a small stand-in of the big city, with its spawn points and map cameras.
class CityArrivalTest : public ContentTest {
 protected:
  CityArrivalTest() {
    frameSeconds = 0.02;
    relay = std::make_unique<server::RelayServer>(TestRelaySettings());
    RelayClient::Reset();
    BackendAddress::Set({.relayHost = "127.0.0.1", .relayPort = relay->Port()});
    Database::Instance().SetUsername("Ann");
    RelayClient::SetPlayerName("Ann");
    OrvanePrefs::SetString("currentMode", "onlineGameplay");
    Players::allPlayers.reset();
    PlayerManager::pColors = {{"1", Color::Hex(0xf2a516)}, {"2", Color::Hex(0x3fa7f5)}, {"3", Color::Hex(0x46d36b)}};
    Scenes::Register("BigCityMeshCombine", [](Scene& scene) {
      SceneObject& points = scene.Add("SpawnPoints");
      for (const Vec3& at : kSpawn) {
        SceneObject& point = points.AddChild("SpawnablePoint", at);
        point.Add<BoxCollider>(Vec3(2.2f, 1.6f, 5)).SetTrigger(true);
        point.Add<SpawnablePoint>().mapType = MapType::BigCity;
      }
      SceneObject& ground = scene.Add("Ground");
      ground.SetPosition({0, -0.5f, 0});
      ground.Add<BoxCollider>(Vec3(1000, 1, 1000));
      SceneObject& rig = scene.Add("MiniMapCamera");
      rig.AddChild("Lens", Vec3(0, 300, -90)).Add<Camera>();
      rig.AddChild("MainMapCamera", Vec3(0, 700, 0)).Add<Camera>();
      scene.Add("Ghosting").Add<CollisionPreventionSystem>();
    });
  }
  ~CityArrivalTest() override {
    peers.clear();
    RelayClient::Reset();
    BackendAddress::Set({});
    Players::allPlayers.reset();
  }

  bool Pump(const std::function<bool()>& condition, double seconds = 5) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > end) return false;
      RunFrames();
      relay->Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  void PumpFor(double seconds) {
    Pump([] { return false; }, seconds);
  }

  /// Ann opens the room on the big city and drives her car in it.
  void OpenRoom() {
    RealtimeClient& ann = RelayClient::Client();
    ann.Connect("v0.0.5", "eu", TicketFor("Ann"));
    ASSERT_TRUE(Pump([&] { return ann.IsReady(); }));
    ann.SetPlayerProperties({{"ColorInfo", "1"}, {"issub", false}});
    ann.CreateRoom("city", {.maxPlayers = 8, .properties = {{"Map", 2}}});
    ASSERT_TRUE(Pump([&] { return ann.InRoom(); }));
    Scenes::Load("BigCityMeshCombine");
    RunFrames(2);
    SceneObject* car = RelayClient::Session().Instantiate("Cars/m1", kSpawn[0], Quat());
    ASSERT_TRUE(car);
    annCar = car;
  }

  Peer& Join(const std::string& name, ValueTable properties = {}) {
    auto peer = std::make_unique<Peer>();
    peer->client = std::make_unique<RealtimeClient>(RealtimeClient::Settings{.port = relay->Port()});
    Peer* raw = peer.get();
    peer->client->eventReceived.Add(this, [raw](uint8_t code, const Value& content, int sender) {
      raw->events.push_back({code, content, sender});
    });
    peer->client->Connect("v0.0.5", "eu", TicketFor(name));
    EXPECT_TRUE(Pump([&] { return raw->client->IsReady(); }));
    peer->client->SetPlayerProperties(std::move(properties));
    peer->client->JoinRoom("city");
    EXPECT_TRUE(Pump([&] { return raw->client->InRoom(); }));
    peers.push_back(std::move(peer));
    return *raw;
  }

  /// A car of a peer, as its instantiation reaches the room.
  int SpawnCarOf(Peer& peer) {
    const int viewId = peer.client->ActorNumber() * 1000 + 1;
    peer.client->RaiseEvent(
        NetworkSession::kInstantiate,
        ValueTable{{"p", "Cars/m1"}, {"x", kSpawn[1]}, {"r", Quat()}, {"g", uint8_t{0}}, {"v", viewId}},
        {.buffering = realtime::Buffering::Add, .bufferKey = viewId});
    EXPECT_TRUE(Pump([&] { return RelayClient::Session().Find(viewId) != nullptr; }));
    return viewId;
  }

  /// A peer's car whose owner has announced his name, as the registry then knows it.
  SceneObject& NamedCarOf(Peer& peer, const std::string& name) {
    const int viewId = SpawnCarOf(peer);
    peer.Call(viewId, NwPlayerSyncer::kNameCall);
    EXPECT_TRUE(Pump([&] { return Players::FindByName(name) != nullptr; }));
    return RelayClient::Session().Find(viewId)->Object();
  }

  static Ref<NameSyncer> PlateOf(const Ref<SceneObject>& car) {
    return car ? car->GetInChildren<NameSyncer>(Inactive::Include) : Ref<NameSyncer>();
  }

  std::unique_ptr<server::RelayServer> relay;
  std::vector<std::unique_ptr<Peer>> peers;
  Ref<SceneObject> annCar;
};

TEST_F(CityArrivalTest, AJoinerGetsTheGhostingTableThenASpawnPoseFromEveryCar) {
  OpenRoom();
  CollisionPreventionSystem::Instance()->PreventDict["Ann"] = {"Bob"};
  Peer& bob = Join("Bob");
  // Ann's car answers Bob's entry; each answer puts the table before the pose.
  ASSERT_TRUE(Pump([&] { return bob.Of(kInit).size() == 1; }));
  const auto firstAnswer = std::find_if(bob.events.begin(), bob.events.end(),
                                        [](const Peer::Received& each) { return each.code < NetworkSession::kCall; });
  ASSERT_EQ(firstAnswer->code, kGhosting);
  EXPECT_EQ(Json::Parse(bob.Of(kGhosting).at(0).content.As<std::string>()).Dump(), R"({"Ann":["Bob"]})");
  const Json pose = Json::Parse(bob.Of(kInit).at(0).content.As<std::string>());
  const Vec3 at(pose.Find("posx")->AsFloat(), pose.Find("posy")->AsFloat(), pose.Find("posz")->AsFloat());
  EXPECT_TRUE(std::any_of(std::begin(kSpawn), std::end(kSpawn), [&](Vec3 spot) { return Distance(spot, at) < 0.01f; }))
      << "a spawn point of the room's map";
  EXPECT_EQ(pose.Find("rotw")->AsFloat(), 1);

  // Every car that appears on Bob's side makes him announce himself to the master, who answers each time; an
  // announcement made in another player's name is not answered.
  bob.client->RaiseEvent(kLoaded, Value(bob.client->ActorNumber()), {.target = realtime::Target::Master});
  ASSERT_TRUE(Pump([&] { return bob.Of(kInit).size() == 2; }));
  bob.client->RaiseEvent(kLoaded, Value(7), {.target = realtime::Target::Master});
  bob.client->RaiseEvent(kLoaded, Value("2"), {.target = realtime::Target::Master});
  PumpFor(0.3);
  EXPECT_EQ(bob.Of(kInit).size(), 2u);
}

TEST_F(CityArrivalTest, CarsAreRegisteredAndNamedByTheirSendersRoomNames) {
  OpenRoom();
  Peer& bob = Join("Bob", {{"ColorInfo", "3"},
                           {"issub", true},
                           {"badgeId", "badge2"},
                           {"clanName", "Wolves"},
                           {"clanIcon", "0"},
                           {"clanColor", "0.5,0.25,1"},
                           {"carName", "m1"}});
  Peer& gm = Join("ZentaroGM", {{"ColorInfo", "2"}});

  // Ann's own announcement comes back to her through the relay, and is buffered for those who come later.
  ASSERT_TRUE(Pump([&] { return Players::FindByName("Ann") != nullptr; }));
  ASSERT_TRUE(Pump([&] {
    for (const Peer::Received& call : bob.Of(NetworkSession::kCall)) {
      if (call.content.Find("m")->As<std::string>() == NwPlayerSyncer::kNameCall) return true;
    }
    return false;
  }));
  EXPECT_EQ(Players::FindByName("Ann")->playerObj.Get(), annCar.Get());
  Ref<NameSyncer> annPlate = PlateOf(annCar);
  ASSERT_TRUE(annPlate);
  EXPECT_EQ(annPlate->nameTm->text, "Ann");
  EXPECT_EQ(annPlate->numberTm->text, "1");
  EXPECT_TRUE(annPlate->Object().Find("cerceve/NameHolder")->ActiveSelf());

  // Bob's car claims a game master's name in its argument: the plate takes his room name all the same.
  const int bobCar = SpawnCarOf(bob);
  bob.Call(bobCar, NwPlayerSyncer::kNameCall, {"ZentaroGM"});
  ASSERT_TRUE(Pump([&] { return Players::FindByName("Bob") != nullptr; }));
  EXPECT_EQ(Players::FindByName("ZentaroGM"), nullptr);
  Ref<SceneObject> bobObject = &RelayClient::Session().Find(bobCar)->Object();
  Ref<NameSyncer> plate = PlateOf(bobObject);
  EXPECT_EQ(plate->nameTm->text, "Bob");
  EXPECT_EQ(plate->mainmapNickname->text, "Bob");
  EXPECT_FALSE(plate->gmIcon->Object().ActiveSelf());
  EXPECT_TRUE(plate->gclubIcon->Object().ActiveSelf());
  EXPECT_EQ(plate->cerceve->sprite, Resources::Load<Sprite>("Sprites/OnlineBackSprites/v2/3"))
      << "the room colour's frame replaces the club's";
  EXPECT_EQ(plate->spr[0]->color, PlayerManager::pColors.at("3"));
  EXPECT_EQ(plate->numberTm->text, "3");
  EXPECT_LT(plate->cerceve->Object().LocalScale().x, 0) << "placed for its car, the plate still faces the camera";
  EXPECT_TRUE(plate->badgeIcon->Object().ActiveSelf());
  EXPECT_EQ(plate->clanName->text, "Wolves");
  EXPECT_EQ(plate->clanIcon->color, Color(0.5f, 0.25f, 1, 1));
  EXPECT_EQ(plate->clanIcon->Object().LocalScale(), Vec3(NameSyncer::kUnnamedClanIconScale));
  // Ann's own plate floats nearest to her lens, over the road ahead: it is drawn under the plates of the others.
  const auto orders = [](const NameSyncer& syncer) {
    std::vector<int> found;
    for (const Ref<Renderer>& piece : syncer.cerceve->Object().GetAllInChildren<Renderer>(Inactive::Include)) {
      found.push_back(piece->sortingOrder);
    }
    return found;
  };
  const std::vector<int> own = orders(*annPlate), other = orders(*plate);
  ASSERT_FALSE(own.empty());
  EXPECT_LT(*std::max_element(own.begin(), own.end()), *std::min_element(other.begin(), other.end()));
  Ref<SpriteRenderer> marker = bobObject->Find("Serializer(Clone)/MainMapIcon")->Get<SpriteRenderer>();
  EXPECT_EQ(marker->color, PlayerManager::pColors.at("3"));

  // Nobody names a car that is not theirs.
  gm.Call(bobCar, NwPlayerSyncer::kNameCall, {"ZentaroGM"});
  PumpFor(0.3);
  EXPECT_EQ(Players::FindByName("ZentaroGM"), nullptr);

  // The game master's own car is marked for the others.
  const int gmCar = SpawnCarOf(gm);
  gm.Call(gmCar, NwPlayerSyncer::kNameCall, {"ZentaroGM"});
  ASSERT_TRUE(Pump([&] { return Players::FindByName("ZentaroGM") != nullptr; }));
  Ref<NameSyncer> gmPlate = PlateOf(&RelayClient::Session().Find(gmCar)->Object());
  EXPECT_EQ(gmPlate->nameTm->text, "[GameMaster] ZentaroGM");
  EXPECT_TRUE(gmPlate->gmIcon->Object().ActiveSelf());
  EXPECT_FALSE(gmPlate->clanName->Object().ActiveSelf()) << "no clan, no clan line";

  // The names setting clears every name and brings back the plain registered ones.
  Asset<BoolVariable> names = Resources::Load<BoolVariable>("Data/Variables/nameTextCheck");
  names->SetValue(false);
  annPlate->OpenCloseNames();
  EXPECT_EQ(gmPlate->nameTm->text, "");
  EXPECT_EQ(plate->mainmapNickname->text, "");
  names->SetValue(true);
  annPlate->OpenCloseNames();
  EXPECT_EQ(gmPlate->nameTm->text, "ZentaroGM");

  // A player who leaves takes his car and its entry with him.
  bob.client->LeaveRoom();
  ASSERT_TRUE(Pump([&] { return Players::FindByName("Bob") == nullptr; }));
  EXPECT_FALSE(bobObject);
  EXPECT_TRUE(Players::FindByName("Ann"));
}

// Drawn beneath the others, the own large plate still hid the small plate of a car far ahead: it fades while it
// stands over one on the screen, and comes back once the other has moved out from under it.
TEST_F(CityArrivalTest, TheOwnPlateFadesWhileItStandsOverAnotherCarsPlateOnTheScreen) {
  OpenRoom();
  Peer& bob = Join("Bob", {{"ColorInfo", "3"}, {"carName", "m1"}});
  const int bobCar = SpawnCarOf(bob);
  bob.Call(bobCar, NwPlayerSyncer::kNameCall, {"Bob"});
  ASSERT_TRUE(Pump([&] { return Players::FindByName("Bob") && Players::FindByName("Ann"); }));
  Ref<NameSyncer> own = PlateOf(annCar);
  Ref<NameSyncer> other = PlateOf(&RelayClient::Session().Find(bobCar)->Object());
  // The lens that follows Ann's car, behind and above it.
  Camera* camera = nullptr;
  SceneObject::Create("ChaseLens", [&](SceneObject& lens) {
    lens.SetTag("MainCamera");
    camera = &lens.Add<Camera>();
  });
  camera->Object().SetPosition(annCar->Position() - annCar->Forward() * 6.0f + Vec3(0, 2.5f, 0));
  camera->Object().LookAt(annCar->Position() + Vec3(0, 1, 0));
  ASSERT_TRUE(own && other);
  ASSERT_EQ(Camera::Main().Get(), camera);
  own->OpenCloseMyTitle(true);
  SceneObject& far = other->cerceve->Object();
  const auto put = [&](float aside) {
    const Vec3 lens = camera->Object().Position(), mine = own->cerceve->Object().Position();
    far.SetPosition(lens + (mine - lens) * 4.0f + camera->Object().Right() * aside);
  };
  const auto settle = [&](float aside) {
    for (int frame = 0; frame < 60; ++frame) {
      put(aside);
      RunFrames(1);
    }
  };
  settle(0);
  EXPECT_NEAR(own->OwnPlateOpacity(), NameSyncer::kOwnPlateOverOthers, 0.01f);
  EXPECT_NEAR(own->cerceve->color.a, NameSyncer::kOwnPlateOverOthers, 0.01f);
  EXPECT_NEAR(own->nameTm->color.a, NameSyncer::kOwnPlateOverOthers, 0.01f) << "its name fades with it";
  EXPECT_FLOAT_EQ(other->cerceve->color.a, 1) << "the other plate stays whole";
  settle(40);
  EXPECT_FLOAT_EQ(own->OwnPlateOpacity(), 1);
  EXPECT_FLOAT_EQ(own->cerceve->color.a, 1);
}

// A car that pulls up beside the camera held a plate over half the driving screen, over the standings and buttons:
// near the lens the plate shrinks with the distance and keeps the size on screen that it has further off, and the
// plate of a car right beside the lens is not drawn.
TEST_F(CityArrivalTest, APlateNearTheLensKeepsTheSizeOnScreenThatItHasFurtherOff) {
  OpenRoom();
  Peer& bob = Join("Bob", {{"ColorInfo", "3"}});
  SceneObject& bobCar = NamedCarOf(bob, "Bob");
  Ref<NameSyncer> plate = PlateOf(&bobCar);
  ASSERT_TRUE(plate && plate->cerceve);
  SceneObject& frame = plate->cerceve->Object();
  PumpFor(0.1);
  const float full = std::abs(frame.LocalScale().y);
  SceneObject& lens = SceneObject::Create("DrivingLens");
  lens.SetTag("MainCamera");
  lens.Add<Camera>();
  const auto shownAt = [&](float metres) {
    lens.SetPosition(frame.Position() + Vec3(0, 0, -metres));
    PumpFor(0.1);
    return frame.LocalScale();
  };
  for (const float metres : {NameSyncer::kFullSizeDistance, 40.0f}) {
    EXPECT_NEAR(std::abs(shownAt(metres).y), full, 1e-4f) << metres << " m off";
  }
  const Vec3 near = shownAt(13);
  EXPECT_NEAR(near.y / 13, full / NameSyncer::kFullSizeDistance, 1e-4f);
  EXPECT_LT(near.x, 0) << "the billboard's mirror stays";
  const Vec3 beside = shownAt(9);
  EXPECT_LT(std::abs(beside.y), full / 100) << "the plate of a car beside the lens is not drawn";
  EXPECT_LT(beside.x, 0);
  // The own plate, which the chase camera always has near, only shrinks.
  Ref<NameSyncer> own = PlateOf(annCar);
  ASSERT_TRUE(own && own->cerceve);
  SceneObject& ownFrame = own->cerceve->Object();
  lens.SetPosition(ownFrame.Position() + Vec3(0, 0, -7));
  PumpFor(0.1);
  EXPECT_NEAR(std::abs(ownFrame.LocalScale().y) / 7, std::abs(full) / NameSyncer::kFullSizeDistance, 1e-3f);
}

TEST_F(CityArrivalTest, CarsStreamTheirStateAndOnlyTheOwnCarHoldsTheMinimap) {
  OpenRoom();
  Peer& bob = Join("Bob", {{"ColorInfo", "2"}});
  const int bobCar = SpawnCarOf(bob);
  Ref<KVD_RelayNetwork> copy = RelayClient::Session().Find(bobCar)->Object().Get<KVD_RelayNetwork>();
  ASSERT_TRUE(copy && copy->Enabled());
  EXPECT_FALSE(copy->isMine);

  // Ann's car streams what a copy needs to follow it.
  ASSERT_TRUE(Pump([&] { return !bob.Of(NetworkSession::kStream).empty(); }));
  const Value streamed = *bob.Of(NetworkSession::kStream).back().content.Find("s");
  // A dormant reader, so that it never joins the room as a car.
  SceneObject& dormant = SceneObject::Create("Reader");
  dormant.SetActive(false);
  KVD_RelayNetwork& reader = dormant.Add<KVD_RelayNetwork>();
  reader._carController = copy->_carController;
  realtime::ViewStream reading(streamed.As<ValueArray>());
  reader.OnStream(reading, {});
  EXPECT_LT(Distance(reader.received.position, annCar->Position()), 1);

  // Bob's stream moves his copy; one with a broken value is dropped whole.
  const auto send = [&](CarStreamState state) {
    realtime::ViewStream writing;
    state.Members([&](auto& member) { writing.Send(Value(member)); });
    writing.Send(ValueArray(4, Value(0.0f)));
    bob.client->RaiseEvent(NetworkSession::kStream, ValueTable{{"v", bobCar}, {"s", writing.Values()}}, {});
  };
  CarStreamState moved = copy->GetValues();
  moved.position = kSpawn[2];
  send(moved);
  ASSERT_TRUE(Pump([&] { return Distance(copy->received.position, kSpawn[2]) < 0.01f; }));
  moved.position = {1, 2, 3};
  moved.currentGear = 99;
  send(moved);
  PumpFor(0.3);
  EXPECT_LT(Distance(copy->received.position, kSpawn[2]), 0.01f);

  // The minimap follows Ann's car at its set height once her name is through; Bob's car never takes it.
  bob.Call(bobCar, NwPlayerSyncer::kNameCall);
  ASSERT_TRUE(Pump([&] { return Players::FindByName("Ann") && Players::FindByName("Bob"); }));
  Ref<MinimapSyncer> minimap = MinimapSyncer::Instance();
  ASSERT_TRUE(minimap);
  EXPECT_TRUE(minimap->Object().IsWithin(*annCar));
  for (int i = 0; i < 4; ++i) minimap->ZoomIn();
  EXPECT_EQ(minimap->currentYVal, 240);
  PumpFor(0.1);
  Ref<SceneObject> lens = FindObject("MiniMapCamera/Lens");
  EXPECT_NEAR(lens->Position().y, 240, 0.01f);
  EXPECT_NEAR(lens->Parent()->Position().x, annCar->Position().x, 0.01f);
  for (int i = 0; i < 7; ++i) minimap->ZoomOut();
  EXPECT_EQ(minimap->currentYVal, 390);
}

TEST_F(CityArrivalTest, HornSirenLightBarAndEmoteAreBelievedOnlyFromTheCarsOwner) {
  OpenRoom();
  Peer& bob = Join("Bob", {{"ColorInfo", "2"}});
  Peer& carl = Join("Carl", {{"ColorInfo", "3"}});
  SceneObject& car = NamedCarOf(bob, "Bob");
  const int bobCar = car.Get<realtime::NetworkView>()->ViewId();
  const auto sound = [&car](const std::string& name) {
    Ref<SceneObject> holder = car.Find(name);
    return holder && holder->Get<AudioSource>() && holder->Get<AudioSource>()->IsPlaying();
  };
  Ref<CarCustomization> look = car.Get<CarCustomization>();
  ASSERT_TRUE(look && look->cakar);
  look->cakar->SetActive(false);
  Ref<SceneObject> bubble = car.Find("Serializer(Clone)/EmoteCanvas");
  ASSERT_TRUE(bubble);
  const auto all = [&](Peer& from) {
    from.Call(bobCar, "SendHornPlayToNetwork");
    from.Call(bobCar, "SendSirenPlayToNetwork", {2});
    from.Call(bobCar, "SendSirenOpenCloseToNetwork", {true});
    from.Call(bobCar, "SendEmotesToNetwork", {"happy"});
  };

  // Carl speaks for Bob's car: nothing sounds, lights or shows, also through the horn call that names a siren.
  all(carl);
  carl.Call(bobCar, "SendHornPlayToNetwork", {"2"});
  PumpFor(0.3);
  EXPECT_FALSE(sound("RES"));
  EXPECT_FALSE(sound("Siren2"));
  EXPECT_FALSE(look->cakar->ActiveSelf());
  EXPECT_FALSE(bubble->ActiveSelf());

  // Bob's own calls with ids that his car has no siren or emote for change nothing either.
  for (int id : {-1, 5, 6, 1000}) bob.Call(bobCar, "SendSirenPlayToNetwork", {id});
  for (const char* id : {"", "unknown", "../happy", "Sprites/EmoteSprites/happy"}) {
    bob.Call(bobCar, "SendEmotesToNetwork", {id});
  }
  bob.Call(bobCar, "SendSirenPlayToNetwork", {"2"});
  PumpFor(0.3);
  for (int id = 0; id < 6; ++id) EXPECT_FALSE(sound("Siren" + std::to_string(id))) << id;
  EXPECT_FALSE(bubble->ActiveSelf());
  // A horn call with an argument of another kind than the siren's name reaches no receiver.
  bob.Call(bobCar, "SendHornPlayToNetwork", {2});
  PumpFor(0.3);
  EXPECT_FALSE(sound("RES"));

  // Bob's horn call that names a siren sounds the horn and stops it, as the plain one does.
  bob.Call(bobCar, "SendHornPlayToNetwork", {"2"});
  ASSERT_TRUE(Pump([&] { return sound("RES"); }));
  bob.Call(bobCar, "SendHornStopToNetwork", {"2"});
  ASSERT_TRUE(Pump([&] { return !sound("RES"); }));

  // The same calls from Bob himself are heard and seen.
  all(bob);
  ASSERT_TRUE(Pump([&] { return bubble->ActiveSelf(); }));
  EXPECT_TRUE(sound("RES"));
  EXPECT_TRUE(sound("Siren2"));
  EXPECT_TRUE(look->cakar->ActiveSelf());
}

// A car's roof and its burnout lock reach every copy of the car, and only from its owner.
TEST_F(CityArrivalTest, RoofAndBurnoutCallsAreBelievedOnlyFromTheCarsOwner) {
  OpenRoom();
  Peer& bob = Join("Bob", {{"ColorInfo", "2"}});
  Peer& carl = Join("Carl", {{"ColorInfo", "3"}});
  SceneObject& car = NamedCarOf(bob, "Bob");
  const int bobCar = car.Get<realtime::NetworkView>()->ViewId();
  Ref<MaterialLoader> root = car.Get<MaterialLoader>();
  Ref<Rigidbody> body = car.Get<Rigidbody>();
  ASSERT_TRUE(root && body);
  const auto locked = [&] { return body->Constraints() == (freeze::kPositionX | freeze::kPositionZ); };

  for (Peer* from : {&carl, &bob}) {
    from->Call(bobCar, MaterialLoader::kDoorCall, {true});
    from->Call(bobCar, MaterialLoader::kBurnCall, {false});
    PumpFor(0.3);
    EXPECT_EQ(root->isOpenCab, from == &bob);
    EXPECT_EQ(locked(), from == &bob);
  }
  // Arguments of another kind reach no receiver.
  bob.Call(bobCar, MaterialLoader::kBurnCall, {1});
  bob.Call(bobCar, MaterialLoader::kDoorCall, {"false"});
  PumpFor(0.3);
  EXPECT_TRUE(root->isOpenCab);
  EXPECT_TRUE(locked());
}

}  // namespace
}  // namespace zt
