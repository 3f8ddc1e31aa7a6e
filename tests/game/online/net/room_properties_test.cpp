/*
 * Pins down the forms in which room and player data travel: the clan colour's text, the JSON of
 * player and room records, text read from event lists, the car's name and the option tables of
 * city rooms. Each test calls the conversion directly, without a relay or a scene. Other clients
 * read these values, so key names, key order and the answers to malformed input are compared
 * exactly.
 */
#include "game/online/net/room_properties.h"

#include <clocale>

#include "engine/base/json.h"
#include "engine/base/json_fields.h"
#include "game/data/game_configs.h"
#include "game/online/net/lobby.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

using realtime::Value;
using realtime::ValueArray;

class RoomPropertiesTest : public EngineTest {};

TEST_F(RoomPropertiesTest, ClanColourKeepsItsDecimalPointUnderAnyLocale) {
  // A machine whose language writes decimal commas must not split one channel into two.
  const char* before = std::setlocale(LC_NUMERIC, nullptr);
  // The text returned by setlocale may be overwritten by the next call, so it is copied before the
  // locale changes.
  const std::string kept = before ? before : "C";
  // Where this locale is not installed the call changes nothing and the test runs under the old
  // one, so it proves the point only on machines that have it.
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  const std::string text = room_properties::ClanColorText({0.5f, 0.25f, 1, 0.75f});
  // The locale belongs to the whole process, so it is put back before the checks and does not leak
  // into later tests.
  std::setlocale(LC_NUMERIC, kept.c_str());
  EXPECT_EQ(text, "0.5,0.25,1,0.75");
  EXPECT_EQ(room_properties::ParseClanColor(text), (std::vector<float>{0.5f, 0.25f, 1, 0.75f}));
  // Empty text is valid and gives an empty list, while malformed text gives no list at all.
  // Callers can tell "no clan" from "unreadable".
  EXPECT_EQ(room_properties::ParseClanColor(""), std::vector<float>{}) << "no clan: no colour";
  EXPECT_FALSE(room_properties::ParseClanColor("0,5;1")) << "text that is no list of numbers is refused whole";
  EXPECT_FALSE(room_properties::ParseClanColor("0.5,,1"));
}

TEST_F(RoomPropertiesTest, PlayerSummaryAndPresenceRecordsKeepTheirWireForm) {
  const Json summary = ToJson(ZtPlayerData("3", "120", CarProperty{}, 7));
  ASSERT_TRUE(summary.IsObject());
  std::vector<std::string> keys;
  for (const auto& [key, value] : summary.Members()) keys.push_back(key);
  // The comparison covers the order as well as the names, so moving a field in the record fails
  // here.
  EXPECT_EQ(keys, (std::vector<std::string>{"icon", "xp", "carColorIndex", "car", "level", "carProperty"}));
  EXPECT_EQ(summary["car"].AsInt(), 0) << "a summary without a car id says 0";
  EXPECT_EQ(summary["carColorIndex"].AsInt(), 0);

  // The limit passed in is 0, which stands for none and must come out as 6.
  const Json room = ToJson(RoomInfoForFriends("Ann's Room", 2, 0, Weather::BigCity, "eu", "1.0.0"));
  EXPECT_EQ(room["num_of_max_people"].AsInt(), 6) << "a room without a limit reports 6";
  EXPECT_EQ(room["room_name"].AsString(), "Ann's Room");
  EXPECT_EQ(room["map"].AsInt(), 2);
}

TEST_F(RoomPropertiesTest, EventTextIsTakenOnlyFromAWellFormedList) {
  const struct {
    const char* name;
    Value content;
    size_t index;
    std::optional<std::string> expected;
  } cases[] = {
      {"a text element", ValueArray{Value("hello"), Value(true)}, 0, "hello"},
      {"a null element", ValueArray{Value()}, 0, std::nullopt},
      {"a number where text belongs", ValueArray{Value(12)}, 0, std::nullopt},
      {"an index past the end", ValueArray{Value("x")}, 1, std::nullopt},
      {"content that is no list", Value("hello"), 0, std::nullopt},
  };
  for (const auto& c : cases) {
    // Anything but text at the given index yields nullopt, whether the element is null, a number
    // or missing, or the content is no list. Other elements do not matter, as the true beside
    // "hello" shows.
    EXPECT_EQ(NetworkExtensions::DeserializeStringData(c.content, c.index), c.expected) << c.name;
  }
}

TEST_F(RoomPropertiesTest, CarNameIsReadAsAnIdOrAsTheBaseLobbysIndex) {
  // The index is asked from the catalogue and not written down, so the test holds when cars are
  // added or moved.
  const std::string index = std::to_string(GameConfigs::GetCarID("m1"));
  EXPECT_EQ(room_properties::CarIdOf(Value(index)), "m1");
  EXPECT_EQ(room_properties::CarIdOf(Value("m1")), "m1");
  EXPECT_EQ(room_properties::CarIdOf(Value("-1")), "") << "a car that the catalogue lacks";
  EXPECT_EQ(room_properties::CarIdOf(Value("99999")), "");
  // Text that is neither an index nor a known id gives an empty name, so a member's arbitrary text
  // never passes on as a car id.
  EXPECT_EQ(room_properties::CarIdOf(Value("../secret")), "");
  EXPECT_EQ(room_properties::CarIdOf(Value(3)), "") << "only text names a car";
}

TEST_F(RoomPropertiesTest, CityRoomsListSevenKeysAndKeepTheSceneInside) {
  // Eight properties are written but only seven are listed for the lobby. Scene is the one left
  // out, so it can be read only inside the room. The two lists also differ in order, and both
  // orders are checked.
  const realtime::RoomOptions full = Lobby::GetRoomOptions(PlayMode::Realtime, 6, "", Weather::BigCity,
                                                           GameStatus::Lobby, SceneType::CITY, "Ann's Room");
  std::vector<std::string> written;
  for (const auto& [key, value] : full.properties) written.push_back(key);
  EXPECT_EQ(written,
            (std::vector<std::string>{"Map", "Mode", "Password", "Status", "Scene", "IsPolice", "IsVipRoom", "DName"}));
  EXPECT_EQ(full.lobbyProperties,
            (std::vector<std::string>{"Mode", "Password", "Status", "Map", "DName", "IsPolice", "IsVipRoom"}));
  EXPECT_EQ(full.maxPlayers, 6);
  EXPECT_TRUE(full.isOpen && full.isVisible && full.cleanupCacheOnLeave);
  EXPECT_EQ(full.playerTtl, 0);

  // What a random join into a running city expects.
  const realtime::RoomOptions running = Lobby::GetRoomOptions(PlayMode::Realtime, 6, "", GameStatus::Ingame);
  // The shorter overload names only three properties, so a random join is not narrowed by the map
  // or the room's name. Realtime travels as 0 and Ingame as 1, both as 32-bit integers.
  EXPECT_EQ(running.properties, (realtime::ValueTable{{"Mode", int32_t{0}}, {"Password", ""}, {"Status", int32_t{1}}}));
}

}  // namespace
}  // namespace zt
