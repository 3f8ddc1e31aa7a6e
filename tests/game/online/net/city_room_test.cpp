/*
 * Runs the game's own client against a relay server in the same process and checks how a player
 * gets from the menu into a free-roam city room, and what other players then see of it. Most tests
 * build the menu's services with MakeMenu, start from the city entry or the relay connection, and
 * wait with Pump until the relay's answers have arrived. Raw clients from Peer act as the other
 * players. The game's client, the current lobby, the room name index and the preferences are
 * reached through statics, so the fixture and some tests set them back by hand.
 */
#include <memory>

#include "engine/prefs/prefs.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/backend/backend_address.h"
#include "game/backend/network_connection_status.h"
#include "game/backend/room_records.h"
#include "game/core/language_handler.h"
#include "game/data/database.h"
#include "game/online/mode_manager.h"
#include "game/online/net/authentication_relay.h"
#include "game/online/net/city_lobbies.h"
#include "game/online/net/city_room_entry.h"
#include "game/online/net/local_car.h"
#include "game/online/net/mode_switcher.h"
#include "game/online/net/network_manager.h"
#include "game/online/net/play_button.h"
#include "game/online/net/realtime_lobby_handler.h"
#include "game/online/net/relay_client.h"
#include "game/ui/widgets/script_manager.h"
#include "platform/device/device.h"
#include "platform/promise.h"
#include "platform/realtime/network_views.h"
#include "platform/realtime/realtime_client.h"
#include "server/relay/relay_server.h"
#include "tests/support/admission.h"
#include "tests/support/game_on_relay.h"
#include "tests/support/network_test.h"

namespace zt {
namespace {

using realtime::RealtimeClient;

/// A relay on a free port, the game's own client pointed at it, and raw clients that stand in for other players.
class CityRoomTest : public NetworkTest {
 protected:
  // The relay comes first because the game is pointed at its port, and it is polled from the
  // pumped list so that it can answer while a test waits. The name index and the current lobby are
  // statics that outlive a test: an index left at 2 by one test could otherwise number the room
  // names of the next.
  CityRoomTest() {
    relay = std::make_unique<server::RelayServer>(TestRelaySettings());
    pumped.push_back([this] { relay->Poll(); });
    PutTheGameOnRelay(relay->Port(), "Ann");
    RealtimeLobbyView::roomNameIndex = 0;
    OVLobbyHandler::CurrentLobby = OVLobbyType::Singleplayer;
  }
  // The destructor's body runs before the members are destroyed, so the game lets go of the relay
  // while the relay still exists.
  ~CityRoomTest() override {
    TakeTheGameOffRelay();
  }

  /// Another player, connected and in the default lobby of its version and region.
  std::unique_ptr<RealtimeClient> Peer(const std::string& name,
                                       std::string version = std::string(AuthenticationRelay::VERSION),
                                       std::string region = RelayClient::BestRegion()) {
    // By default a peer shares the game's version and region, and so its lobby; a test passes
    // others to keep the two apart.
    auto peer = std::make_unique<RealtimeClient>(RealtimeClient::Settings{.port = relay->Port()});
    // The handler captures the plain pointer because the unique_ptr is moved out to the caller on
    // return, while the client it points to stays where it is.
    peer->connectedToMaster.Add(this, [client = peer.get()] { client->JoinLobby(); });
    peer->Connect(version, region, TicketFor(name));
    // An EXPECT, since gtest's ASSERT macros return without a value and cannot be used in a
    // function that returns one. A peer that failed to connect is therefore still handed back.
    EXPECT_TRUE(Pump([&] { return peer->InLobby(); }));
    return peer;
  }

  /// The menu's online services: the connection, the handler with a lobby for each type, and the city entry.
  struct Menu {
    Ref<AuthenticationRelay> relay;
    Ref<OVLobbyHandler> handler;
    Ref<RealtimeLobby> realtime;
    Ref<RealtimeRandomLobby> random;
    Ref<CityRoomEntry> entry;
    Ref<SceneObject> serverFull;
    Ref<SceneObject> reconnect;
  };
  // Hangs the services, panels and lobbies under one root object, so a test can remove the whole
  // menu by destroying that root. The two panels start hidden, so finding one active later proves
  // that something showed it. The closing frames let the components start; after them the lobby of
  // the current type is the active one, which is Singleplayer unless a test has changed it.
  Menu MakeMenu() {
    SceneObject& services = SceneObject::Create("OnlineServices");
    Menu menu;
    menu.handler = services.Add<OVLobbyHandler>();
    menu.relay = services.Add<AuthenticationRelay>();
    menu.serverFull = services.AddChild("ServerFull");
    menu.serverFull->SetActive(false);
    menu.relay->serverFullPanel = menu.serverFull;
    menu.reconnect = services.AddChild("Reconnect");
    menu.reconnect->SetActive(false);
    menu.relay->reconnectPanel = menu.reconnect;
    services.Add<ModeSwitcher>();
    services.Add<RealtimeLobbyView>();
    // Each lobby gets a child object of its own, because the handler selects a lobby by switching
    // its object on and the others off. The lobby class appears in no parameter and cannot be
    // deduced, hence the explicit operator() calls below.
    const auto lobby = [&]<class L>(OVLobbyType type, PlayMode mode) -> Ref<L> {
      SceneObject& object = services.AddChild(std::string(LobbyTypeName(type)));
      L& made = object.Add<L>();
      made.mode = mode;
      menu.handler->lobbies[type] = Ref<Lobby>(&made);
      object.SetActive(false);
      return Ref<L>(&made);
    };
    menu.realtime = lobby.operator()<RealtimeLobby>(OVLobbyType::Realtime, PlayMode::Realtime);
    menu.random = lobby.operator()<RealtimeRandomLobby>(OVLobbyType::RealtimeRandom, PlayMode::Realtime);
    lobby.operator()<OfflineLobby>(OVLobbyType::Singleplayer, PlayMode::Offline);
    menu.entry = services.Add<CityRoomEntry>();
    menu.entry->authRelay = menu.relay;
    menu.entry->randomLobby = menu.random;
    menu.entry->realtimeLobby = menu.realtime;
    RunFrames();
    return menu;
  }

  std::unique_ptr<server::RelayServer> relay;
};

TEST_F(CityRoomTest, AlonePlayerGetsACityRoomOfSixThatOthersFindOnceItRuns) {
  Menu menu = MakeMenu();
  menu.entry->Play();
  ASSERT_TRUE(Pump([] { return RelayClient::InRoom(); }));
  RealtimeClient& client = RelayClient::Client();
  EXPECT_EQ(client.RoomName(), "Ann's Room");
  EXPECT_TRUE(client.IsMaster());
  EXPECT_EQ(room_properties::MapOf(client.RoomProperties()), Weather::BigCity);
  EXPECT_EQ(Prefs::GetString("currentMode"), "onlineGameplay");
  EXPECT_TRUE(client.IsQueuePaused()) << "the room's messages wait for the city scene";
  EXPECT_EQ(room_properties::TextOf(client.LocalProperties(), "carName"), "m1")
      << "the city lobbies publish the car id";

  // Nobody finds a room still in its lobby; the city's scene manager marks it running.
  auto bob = Peer("Bob");
  // The filter is taken from the options of a running room, so it asks for the properties such a
  // room publishes, its status among them.
  const realtime::ValueTable expected = Lobby::GetRoomOptions(PlayMode::Realtime, 6, "", GameStatus::Ingame).properties;
  bool refused = false;
  bob->joinRandomFailed.Add(this, [&](int, const std::string&) { refused = true; });
  bob->JoinRandomRoom(expected, 6);
  ASSERT_TRUE(Pump([&] { return refused; }));

  SceneObject::Create("City").Add<NetworkManager>();
  RunSeconds(2);
  EXPECT_FALSE(client.IsQueuePaused()) << "the city resumes the queue 1.5 s after waking";
  // The refused join has to be over before the peer can ask again. The second request repeats the
  // first one's filter and size, so only the change in the room can explain the different answer.
  ASSERT_TRUE(Pump([&] { return bob->IsReady(); }));
  bob->JoinRandomRoom(expected, 6);
  ASSERT_TRUE(Pump([&] { return bob->InRoom(); }));
  EXPECT_EQ(bob->RoomName(), "Ann's Room");
}

TEST_F(CityRoomTest, OneTapOnCreateRoomConnectsAndMakesARoomThatWaitsInItsLobby) {
  Menu menu = MakeMenu();
  // The start and the settings are children of a closed panel. The checks below use
  // ActiveInHierarchy for that reason: a child's own flag may be set while its panel is still
  // hidden.
  SceneObject& panel = SceneObject::Create("RoomPanel");
  OpenLobby& lobbyUI = panel.Add<OpenLobby>();
  lobbyUI.roomProperties = panel.AddChild("RoomSettings");
  lobbyUI.startGame = panel.AddChild("Start");
  panel.SetActive(false);
  menu.realtime->lobbyUI = lobbyUI;
  ASSERT_FALSE(RelayClient::IsConnected());
  menu.entry->Create();
  // The panel may open at once, but its start and settings need the room: a start tapped before it exists would
  // find no room to start.
  bool startedEarly = false;
  ASSERT_TRUE(Pump([&] {
    // Checked on each pass and kept once true, because a start button that showed too early would
    // look right again by the time the room exists.
    startedEarly = startedEarly || (!RelayClient::InRoom() && lobbyUI.startGame->ActiveInHierarchy());
    return RelayClient::InRoom() && lobbyUI.startGame->ActiveInHierarchy();
  }));
  EXPECT_FALSE(startedEarly) << "the start showed before the relay had made the room";
  EXPECT_TRUE(lobbyUI.roomProperties->ActiveInHierarchy());
  RealtimeClient& client = RelayClient::Client();
  EXPECT_TRUE(client.IsMaster());
  EXPECT_EQ(room_properties::IntOf(client.RoomProperties(), room_keys::Status, -1),
            static_cast<int>(GameStatus::Lobby));
  EXPECT_NE(Prefs::GetString("currentMode"), "onlineGameplay") << "the city starts only when its master starts it";
}

TEST_F(CityRoomTest, PlayersOfAnotherVersionOrRegionNeverSeeTheCityRoom) {
  Menu menu = MakeMenu();
  menu.entry->Play();
  ASSERT_TRUE(Pump([] { return RelayClient::InRoom(); }));
  SceneObject::Create("City").Add<NetworkManager>();  // The room now runs, so random joins may find it.
  const realtime::ValueTable running = Lobby::GetRoomOptions(PlayMode::Realtime, 6, "", GameStatus::Ingame).properties;
  // Bob is the control: he differs from the other two only in sharing the game's version and
  // region, and his finding the room shows that it could be found. Without him, the empty lists of
  // Cem and Dua would prove nothing.
  const struct {
    const char* name;
    std::string version, region;
    bool finds;
  } cases[] = {
      {"Bob", std::string(AuthenticationRelay::VERSION), RelayClient::BestRegion(), true},
      {"Cem", "v0.0.4", RelayClient::BestRegion(), false},
      {"Dua", std::string(AuthenticationRelay::VERSION), "us", false},
  };
  for (const auto& c : cases) {
    auto peer = Peer(c.name, c.version, c.region);
    // The room list may arrive after the lobby has been joined, so a peer that should see the room
    // waits for it. For the others there is nothing to wait for.
    ASSERT_TRUE(Pump([&] { return peer->InLobby() && (!c.finds || !peer->RoomList().empty()); })) << c.name;
    EXPECT_EQ(peer->RoomList().size(), c.finds ? 1u : 0u) << c.name;
    bool refused = false;
    peer->joinRandomFailed.Add(this, [&](int, const std::string&) { refused = true; });
    peer->JoinRandomRoom(running, 6);
    // Either outcome ends the wait, so a peer that wrongly gets in fails the check below with its
    // name instead of running into a timeout.
    ASSERT_TRUE(Pump([&] { return refused || peer->InRoom(); })) << c.name;
    EXPECT_EQ(peer->InRoom(), c.finds) << c.name;
  }
}

TEST_F(CityRoomTest, RoomNamesSkipEveryNameTheLobbyLists) {
  auto first = Peer("Pia");
  first->CreateRoom("Ann's Room", Lobby::DefaultRoomOpts(6, true));
  auto second = Peer("Quin");
  second->CreateRoom("Ann1's Room", Lobby::DefaultRoomOpts(6, true));
  ASSERT_TRUE(Pump([&] { return first->InRoom() && second->InRoom(); }));
  Menu menu = MakeMenu();
  menu.relay->ConnectToFreeRide();
  // The name is chosen against the list as it stands, so both rooms must be in it first. With only
  // Pia's room listed, the answer would be "Ann1's Room", which Quin already has.
  ASSERT_TRUE(Pump([&] { return menu.relay->connectedToLobby && RelayClient::Client().RoomList().size() == 2; }));
  // Index 0 is written without a number, giving "Ann's Room", which is taken; index 1 gives
  // "Ann1's Room", taken too; index 2 is free, and the counter stays there.
  EXPECT_EQ(RealtimeLobbyView::GiveRoomName(), "Ann2's Room");
  EXPECT_EQ(RealtimeLobbyView::roomNameIndex, 2);
}

// A German or Japanese host's game named his room in English. The name is made in the host's language, and a room
// listed under that name is passed over as any other.
TEST_F(CityRoomTest, TheHostsGameNamesHisRoomInHisLanguage) {
  LanguageTable::Shared().Load(EmbeddedFile("languages.csv"));
  auto peer = Peer("Pia");
  peer->CreateRoom("Raum von Ann", Lobby::DefaultRoomOpts(6, true));
  ASSERT_TRUE(Pump([&] { return peer->InRoom(); }));
  Menu menu = MakeMenu();
  menu.relay->ConnectToFreeRide();
  ASSERT_TRUE(Pump([&] { return menu.relay->connectedToLobby && RelayClient::Client().RoomList().size() == 1; }));
  // The English and Japanese names are free and so carry no number. Pia's room already has the
  // German name, so that one moves on to 1.
  for (const auto& [language, name] : {std::pair{Language::English, "Ann's Room"},
                                       {Language::Japanese, "Annのルーム"},
                                       {Language::German, "Raum von Ann1"}}) {
    LanguageHandler::SetCurrentLanguage(language);
    EXPECT_EQ(RealtimeLobbyView::GiveRoomName(), name);
  }
  // The language is global, so it is put back for the tests that run after this one.
  LanguageHandler::SetCurrentLanguage(Language::English);
}

TEST_F(CityRoomTest, RelayAtItsPlayerLimitShowsServerFullAndLeavesThePlayerOffline) {
  Menu menu = MakeMenu();
  menu.relay->limitCCU = 1;  // The player himself reaches it.
  menu.relay->ConnectToFreeRide();
  // The lobby is switched as soon as the connection is asked for, before the relay has answered.
  // The refusal therefore has to undo it, which the last check confirms.
  EXPECT_EQ(OVLobbyHandler::CurrentLobby, OVLobbyType::Realtime);
  ASSERT_TRUE(Pump([&] { return menu.serverFull->ActiveSelf(); }));
  EXPECT_FALSE(RelayClient::IsConnected());
  EXPECT_FALSE(menu.relay->connectedToLobby);
  EXPECT_EQ(OVLobbyHandler::CurrentLobby, OVLobbyType::Singleplayer);
}

TEST_F(CityRoomTest, ATicketThatTheBackendWithholdsOrTheRelayRefusesShowsTheReconnectPanel) {
  // The first case fails before a ticket exists; in the other two the backend answers with status
  // 1 and the refusal comes from the relay. All three must end on the same panel.
  const struct {
    const char* name;
    int status;
    std::string ticket;
  } cases[] = {
      {"the backend gives none, as to a banned player", 0, ""},
      {"the relay refuses an expired one", 1, TicketFor("Ann", -60)},
      {"the relay refuses one signed with another key", 1, "Ann.forged"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The client is shared by the whole process, so each case begins from a reset one with its own
    // ticket source instead of with what the last case left.
    RelayClient::Reset();
    // Captures the case by value, so the source holds no reference into the loop. The promise is
    // already resolved, which stands for a backend that answers at once.
    RelayClient::SetTicketSource([c] {
      RelayTicketResponse answer;
      answer.status = c.status;
      answer.ticket = c.ticket;
      answer.username = "Ann";
      return Promise<RelayTicketResponse>::Resolved(answer);
    });
    Menu menu = MakeMenu();
    menu.relay->ConnectToFreeRide();
    // The relay that refuses a ticket also closes the connection, a moment later.
    ASSERT_TRUE(Pump([&] { return menu.reconnect->ActiveSelf() && !RelayClient::IsConnected(); }));
    EXPECT_FALSE(menu.relay->connectedToLobby);
    EXPECT_TRUE(menu.reconnect->ActiveSelf()) << "the panel stays for the player's retry";
    // The next case builds a menu of its own. Destroying the root takes the handler, the lobbies
    // and the panels with it, and the frames let that finish before a second set is made.
    menu.relay->Object().Root().Destroy();
    RunFrames();
  }
}

TEST_F(CityRoomTest, LobbySelectionRunsTheNewLobbyOnceAndCountsOnlyFreeRoamAsRealtime) {
  Menu menu = MakeMenu();
  ASSERT_TRUE(menu.handler->lobbies.at(OVLobbyType::Singleplayer)->Object().ActiveSelf());
  // This lobby was given PlayMode::Realtime in MakeMenu, yet the play mode reads Offline. The
  // answer follows the lobby's type and not the mode stored in the lobby.
  menu.handler->SetCurrentLobby(OVLobbyType::RealtimeRandom);
  EXPECT_EQ(OVLobbyHandler::GetPlayMode(), PlayMode::Offline);
  menu.handler->SetCurrentLobby(OVLobbyType::Realtime);
  EXPECT_EQ(OVLobbyHandler::GetPlayMode(), PlayMode::Realtime);
  int active = 0;
  for (const auto& [type, lobby] : menu.handler->lobbies) active += lobby->Object().ActiveSelf() ? 1 : 0;
  EXPECT_EQ(active, 1);
  // Selecting a type without a lobby still switches the old lobby off but leaves CurrentLobby at
  // its last value, so afterwards no lobby is active although the current type is still Realtime.
  menu.handler->SetCurrentLobby(OVLobbyType::Quiz);  // No lobby of that type here.
  for (const auto& [type, lobby] : menu.handler->lobbies) EXPECT_FALSE(lobby->Object().ActiveSelf());
  EXPECT_EQ(OVLobbyHandler::CurrentLobby, OVLobbyType::Realtime);
}

/// A joiner's city: the room's cars send it their ghosting tables and poses; it drives the first pose's car.
TEST_F(CityRoomTest, JoinerSpawnsOnceAtTheFirstPoseAndDropsMalformedContent) {
  // "m1" is the car id that the game publishes for this player, so this is the template the spawn
  // will look for. It needs a network view, by which the test finds the car and its owner.
  Resources::RegisterTemplate("Cars/m1", [](SceneObject& root) { root.Add<realtime::NetworkView>(); });
  auto bob = Peer("Bob");
  bob->CreateRoom("Bob's Room", Lobby::GetRoomOptions(PlayMode::Realtime, 6, "", GameStatus::Ingame));
  ASSERT_TRUE(Pump([&] { return bob->InRoom(); }));
  RealtimeClient& client = RelayClient::Client();
  // There is no menu in this test to lead the client into the lobby, so the handler does it. It is
  // added before Connect so that the event cannot be missed.
  client.connectedToMaster.Add(this, [&] { client.JoinLobby(); });
  RelayClient::Connect(std::string(AuthenticationRelay::VERSION));
  ASSERT_TRUE(Pump([&] { return client.InLobby(); }));
  client.JoinRoom("Bob's Room");
  ASSERT_TRUE(Pump([&] { return client.InRoom(); }));
  client.SetQueuePaused(true);  // As the lobby that loads the city leaves it.

  const realtime::EventOptions toAnn{.target = realtime::Target::Actors, .actors = {client.ActorNumber()}};
  // The first two messages cannot be used: a bare number, and a text that is not JSON. The two
  // good poses follow, and the earlier one, (5, 1, 7), must decide the spawn over (50, 1, 70).
  bob->RaiseEvent(25, realtime::Value(42), toAnn);
  bob->RaiseEvent(13, realtime::Value("{not json"), toAnn);
  bob->RaiseEvent(13, realtime::Value(R"({"posx":5,"posy":1,"posz":7,"rotx":0,"roty":0,"rotz":0,"rotw":1})"), toAnn);
  bob->RaiseEvent(13, realtime::Value(R"({"posx":50,"posy":1,"posz":70,"rotx":0,"roty":0,"rotz":0,"rotw":1})"), toAnn);
  // Gives the messages time to reach the paused queue before the city exists, so the manager finds
  // them waiting when it resumes the queue.
  PumpFor(0.3);
  NetworkManager& manager = SceneObject::Create("City").Add<NetworkManager>();
  RunSeconds(1);
  EXPECT_FALSE(manager.HasSpawned()) << "nothing is read until the queue resumes, 1.5 s after the city wakes";
  ASSERT_TRUE(Pump([&] { return manager.HasSpawned(); }, 5));
  // The second pose may be handled just after the first has spawned the car. This extra time would
  // let a wrongly made second car appear before the count.
  PumpFor(0.3);
  std::vector<Ref<realtime::NetworkView>> mine;
  for (const Ref<realtime::NetworkView>& view : FindComponents<realtime::NetworkView>()) {
    if (view->IsMine()) mine.push_back(view);
  }
  ASSERT_EQ(mine.size(), 1u) << "one car for all the poses";
  EXPECT_EQ(mine.front()->Object().Position(), Vec3(5, 1, 7));
  EXPECT_EQ(local_car::Object(), Ref<SceneObject>(&mine.front()->Object()));
}

/// The menu's mode panel, registered as the room lobby finds it, and its PLAY button.
struct ModePanel {
  Ref<ModeButtonUI> modes;
  Ref<SceneObject> single, multi, level, settings;
  Ref<PlayButton> play;

  // Reads the mode off the colour of its button, which is what the player sees, and not from a
  // stored value. at() throws if the mode was given no button.
  bool Shows(PlayMode mode) const {
    return modes->modeButtons.at(mode)->Get<Image>()->color == ModeButtonUI::Pink;
  }
};

ModePanel MakeModePanel(const Ref<CityRoomEntry>& entry) {
  ModePanel panel;
  SceneObject::Create("Menu", [&](SceneObject& menu) {
    menu.Add<ScriptManager>();
    menu.Add<RealtimeLobbyHandler>();
    SceneObject& object = menu.AddChild("ModePanel");
    panel.modes = object.Add<ModeButtonUI>();
    for (auto [mode, button] : {std::pair{PlayMode::Offline, &panel.single}, {PlayMode::Realtime, &panel.multi}}) {
      SceneObject& made = object.AddChild(mode == PlayMode::Offline ? "Single" : "Multi");
      made.Add<Image>();
      made.AddChild("Label").Add<Text>();
      panel.modes->modeButtons[mode] = made;
      *button = made;
    }
    // Registers the panel under a name, which is how other code reaches it without holding a
    // reference.
    menu.Add<AddScriptManager>().addScript = {{"ModeButtonUI", Ref<Tracked>(panel.modes.Get())}};
    panel.level = menu.AddChild("LevelMenu");
    // The level menu starts hidden and the settings button stays visible, so the test can see PLAY
    // open the one and hide the other.
    panel.level->SetActive(false);
    panel.settings = menu.AddChild("Settings");
    panel.play = menu.Add<PlayButton>();
    panel.play->Level = panel.level;
    panel.play->SettingsButton = panel.settings;
    panel.play->freeRoam = entry;
  });
  return panel;
}

TEST_F(CityRoomTest, TheModeButtonsFollowThePlayModeAndPlayFollowsTheMode) {
  Menu menu = MakeMenu();
  ModePanel panel = MakeModePanel(menu.entry);
  RunFrames();
  ASSERT_TRUE(panel.Shows(PlayMode::Offline));
  panel.play->Play();
  EXPECT_TRUE(panel.level->ActiveSelf()) << "offline, PLAY opens the levels";
  EXPECT_FALSE(panel.settings->ActiveSelf());
  EXPECT_EQ(ModeManager::type, ModeType::Offline);
  // Closed by hand so that the check at the end means something: if the realtime PLAY opened the
  // levels too, this menu would be active again.
  panel.level->SetActive(false);

  // A switch made elsewhere, as the room lobby's invite button makes it, shows on the buttons.
  ModeSwitcher::Instance()->SwitchMode(PlayMode::Realtime);
  EXPECT_TRUE(panel.Shows(PlayMode::Realtime));
  EXPECT_FALSE(panel.Shows(PlayMode::Offline));
  // Closing and opening the panel must not count as choosing a mode, since choosing the mode
  // already shown closes it, as the next call does.
  panel.modes->Object().SetActive(false);
  panel.modes->Object().SetActive(true);
  EXPECT_TRUE(panel.modes->Object().ActiveSelf()) << "the panel opens again on the mode it shows";
  panel.modes->ChangeMode(static_cast<int>(PlayMode::Realtime));
  EXPECT_FALSE(panel.modes->Object().ActiveSelf()) << "choosing the shown mode closes the panel";
  // The default of -1 tells a preference that was never written from the 0 expected here.
  EXPECT_EQ(Prefs::GetInt("CurrentMode", -1), 0);

  // In no room, the realtime PLAY drives into the free-roam city.
  panel.play->Play();
  ASSERT_TRUE(Pump([] { return RelayClient::InRoom(); }));
  EXPECT_FALSE(panel.level->ActiveSelf());
  EXPECT_EQ(ModeManager::type, ModeType::Online);
}

}  // namespace
}  // namespace zt
