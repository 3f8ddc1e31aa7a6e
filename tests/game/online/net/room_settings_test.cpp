/*
 * Drives the settings panel of Ann's room and checks what a second client, Bob, then reads from
 * that room through a relay in the same process. The relay is served by the callback put into
 * pumped, so a network effect has to be awaited with Pump, while local results such as currentMap
 * are read at once. Tests that look at the room call MakeRoom first; it connects both players and
 * wires the panel to its dropdowns. The badge test needs no room and only runs scene time.
 */
#include "game/online/net/room_settings.h"

#include <memory>

#include "engine/scene/scene_object.h"
#include "engine/widgets/dropdown.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/backend/backend_address.h"
#include "game/online/freeroam/map_select_item.h"
#include "game/online/net/authentication_relay.h"
#include "game/online/net/lobby.h"
#include "game/online/net/network_manager.h"
#include "game/online/net/relay_client.h"
#include "platform/realtime/realtime_client.h"
#include "server/relay/relay_server.h"
#include "tests/support/admission.h"
#include "tests/support/network_test.h"

namespace zt {
namespace {

using realtime::RealtimeClient;

Dropdown& AddDropdown(SceneObject& parent, std::string name, const std::vector<std::string>& options) {
  SceneObject& object = AddRectChild(parent, std::move(name));
  Dropdown& dropdown = object.Add<Dropdown>();
  dropdown.captionText = AddStretchedChild(object, "Label").Add<Text>();
  dropdown.AddOptions(options);
  return dropdown;
}

/// Ann's room lobby with its settings, on a relay of a free port, and Bob, a raw client in her room.
class RoomSettingsTest : public NetworkTest {
 protected:
  RoomSettingsTest() {
    relay = std::make_unique<server::RelayServer>(TestRelaySettings());
    pumped.push_back([this] { relay->Poll(); });
    RelayClient::Reset();
    // The relay has to exist by now, because the port is read back from it.
    BackendAddress::Set({.relayHost = "127.0.0.1", .relayPort = relay->Port()});
  }
  ~RoomSettingsTest() override {
    // The client is static and outlives the fixture, so it is reset here in the body, while the
    // relay member still exists.
    RelayClient::Reset();
    BackendAddress::Set({});
  }

  // The steps depend on each other: Bob can join only a room that Ann has already entered, and the
  // panel is built last, when she is in it.
  void MakeRoom() {
    RealtimeClient& ann = RelayClient::Client();
    ann.Connect(std::string(AuthenticationRelay::VERSION), "eu", TicketFor("Ann"));
    ASSERT_TRUE(Pump([&] { return ann.IsReady(); }));
    ann.CreateRoom("Ann's Room", Lobby::GetRoomOptions(PlayMode::Realtime, 6, "", Weather::BigCity, GameStatus::Lobby,
                                                       SceneType::CITY, "Ann's Room"));
    ASSERT_TRUE(Pump([&] { return ann.InRoom(); }));
    bob = std::make_unique<RealtimeClient>(RealtimeClient::Settings{.port = relay->Port()});
    bob->Connect(std::string(AuthenticationRelay::VERSION), "eu", TicketFor("Bob"));
    ASSERT_TRUE(Pump([&] { return bob->IsReady(); }));
    bob->JoinRoom("Ann's Room");
    ASSERT_TRUE(Pump([&] { return bob->InRoom(); }));
    // Counting starts before the panel is built, so an announcement sent while it opens would be
    // counted too.
    bob->eventReceived.Add(this, [this](uint8_t code, const realtime::Value&, int) {
      if (code == static_cast<uint8_t>(EEventType::R_RoomSettings)) ++announcements;
    });

    SceneObject& panel = AddRectChild(SceneObject::Create("Canvas"), "RoomSettings");
    settings = panel.Add<RLobbyGameSettings>();
    Dropdown& maps = AddDropdown(panel, "Maps", {"BIG CITY", "OCEAN CITY", "NIGHT CITY"});
    selects = maps.Object().Add<DropDownMapSelects>();
    selects->LobbyGameSettings = settings;
    selects->maplist = maps;
    maps.onValueChanged.Bind(selects, &DropDownMapSelects::ChangeDropDown);
    // NIGHT CITY is offered by the dropdown but has no entry here. Choice 1 therefore leads to
    // Weather::Day, while choice 2 finds nothing and shows the fallback.
    selects->maps.SetData({"BIG CITY", "OCEAN CITY"}, {Weather::BigCity, Weather::Day});
    selects->maxPlayerDD = AddDropdown(panel, "MaxPlayers", {});
    settings->maplist = maps;
    // Both components share one dropdown: selects fills it with numbers, settings reads the chosen
    // one.
    settings->maxPlayerDD = selects->maxPlayerDD;
    RunFrames();
  }

  // Declared before bob, so it is destroyed after him and his client never outlives its relay.
  std::unique_ptr<server::RelayServer> relay;
  std::unique_ptr<RealtimeClient> bob;
  Ref<RLobbyGameSettings> settings;
  Ref<DropDownMapSelects> selects;
  int announcements = 0;
};

TEST_F(RoomSettingsTest, ChoosingACityWritesTheRoomsMapAndTellsTheOthersEachTime) {
  MakeRoom();
  selects->maplist->SetValue(1);
  // One choice brings two announcements, which gives 2 here and 6 after the three choices of this
  // test.
  ASSERT_TRUE(Pump([&] { return announcements == 2; }));
  EXPECT_EQ(room_properties::MapOf(bob->RoomProperties()), Weather::Day)
      << "the ocean city's room loads the ocean city for everyone who starts it";
  // The default passed is the opposite of the expected value, so a missing key fails the check
  // instead of passing by luck.
  EXPECT_TRUE(room_properties::BoolOf(bob->RoomProperties(), room_keys::IsPolice, false))
      << "the big city's room holds no police choice, so the switch starts on for the city picked next";

  // A city that the table lacks falls back to map 0, and the big city never has police.
  selects->maplist->SetValue(2);
  // No Pump is needed, as the value's callback sets this locally.
  EXPECT_EQ(selects->currentMap, 0);
  selects->maplist->SetValue(0);
  ASSERT_TRUE(Pump([&] { return announcements == 6; }));
  EXPECT_EQ(room_properties::MapOf(bob->RoomProperties()), Weather::BigCity);
  EXPECT_FALSE(room_properties::BoolOf(bob->RoomProperties(), room_keys::IsPolice, true));
}

// Opening the settings again starts from the room: a later password edit keeps the city and the police chosen before,
// and the password stays with the relay.
TEST_F(RoomSettingsTest, ReopenedSettingsKeepTheRoomsCityAndPoliceThroughAPasswordEdit) {
  MakeRoom();
  InputField& password = AddRectChild(settings->Object(), "Password").Add<InputField>();
  settings->passwordInputTxt = password;
  selects->maplist->SetValue(1);
  ASSERT_TRUE(Pump([&] { return room_properties::BoolOf(bob->RoomProperties(), room_keys::IsPolice); }));
  settings->SelectPolice();
  ASSERT_TRUE(Pump([&] { return !room_properties::BoolOf(bob->RoomProperties(), room_keys::IsPolice, true); }));
  // Switching the object off and on stands for closing and reopening the panel, which must reload
  // the static choices from the room.
  settings->Object().SetActive(false);
  settings->Object().SetActive(true);
  EXPECT_EQ(RLobbyGameSettings::currentWeather, static_cast<int>(Weather::Day));
  EXPECT_FALSE(RLobbyGameSettings::isPolice) << "the ocean city's room holds the choice of no police";
  // The city and police choices have already announced themselves, so only a rise above this count
  // proves the password edit was sent.
  const int before = announcements;
  // The text is set without an event, leaving the direct call below as the one edit.
  password.SetTextWithoutNotify("kerb42");
  settings->OnPassChange("kerb42");
  ASSERT_TRUE(Pump([&] { return announcements > before; }));
  EXPECT_EQ(room_properties::MapOf(bob->RoomProperties()), Weather::Day);
  EXPECT_FALSE(room_properties::BoolOf(bob->RoomProperties(), room_keys::IsPolice, true));
  EXPECT_FALSE(room_properties::Find(bob->RoomProperties(), room_keys::Password)) << "the relay keeps the password";
}

TEST_F(RoomSettingsTest, EachCityOffersItsOwnMaximumOfPlayers) {
  MakeRoom();
  struct Case {
    std::optional<int> limit;  ///< The map's entry; none for a map without one.
    int options;
    int chosen;
  };
  // A limit of 12 gives 12 options with index 5 chosen. With a limit of 4, index 5 does not exist
  // and the choice is 0. A missing entry and a limit of 0 both give 10 options.
  for (const Case& c : {Case{12, 12, 5}, Case{std::nullopt, 10, 5}, Case{4, 4, 0}, Case{0, 10, 5}}) {
    selects->maxPlayerDD->SetOptions({});
    selects->maxPlayerDD->SetValueWithoutNotify(0);
    if (c.limit) {
      selects->mapPaxPlayersDict.SetData({Weather::Day}, {*c.limit});
    } else {
      selects->mapPaxPlayersDict.SetData({}, {});
    }
    // Going back to 0 silently makes the next line a real change in each round, so the callback
    // runs again.
    selects->maplist->SetValueWithoutNotify(0);
    selects->maplist->SetValue(1);
    EXPECT_EQ(static_cast<int>(selects->maxPlayerDD->Options().size()), c.options) << c.options;
    EXPECT_EQ(selects->maxPlayerDD->Value(), c.chosen) << c.options;
  }
  // Choosing a number sets the room's maximum.
  selects->maxPlayerDD->SetValueWithoutNotify(7);
  settings->CheckMaxPlayerAndSet();
  EXPECT_EQ(RelayClient::Client().RoomMaxPlayers(), 8);
}

TEST_F(RoomSettingsTest, AMapMarkedNewWearsItsBadge) {
  SceneObject& entry = SceneObject::Create("Entry");
  // The entry starts inactive, so each activation in the loop begins the badge's wait with the
  // label already set.
  entry.SetActive(false);
  DropDownMapSelects& dropdown = SceneObject::Create("Maps").Add<DropDownMapSelects>();
  dropdown.newsMaps = {"OCEAN CITY"};
  MapSelectItem& item = entry.Add<MapSelectItem>();
  item.drp = dropdown;
  item.label = entry.Add<Text>();
  item.isNewObj = entry.AddChild("New");
  item.isNewObj->SetActive(false);
  for (const char* label : {"BIG CITY", "OCEAN CITY"}) {
    item.label->text = label;
    entry.SetActive(true);
    RunSeconds(0.4);
    EXPECT_FALSE(item.isNewObj->ActiveSelf()) << "the badge waits half a second";
    // Together that is 0.6 seconds, just past the half second.
    RunSeconds(0.2);
    EXPECT_EQ(item.isNewObj->ActiveSelf(), std::string(label) == "OCEAN CITY") << label;
    entry.SetActive(false);
  }
}

}  // namespace
}  // namespace zt
