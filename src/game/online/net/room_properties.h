#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/customization/car_property.h"
#include "game/data/constants.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

class JsonFields;

/// Whether a room's members still wait in the room lobby of the menu or already drive in its city.
enum class GameStatus : int32_t { Lobby = 0, Ingame = 1 };
/// The kind of scene a room plays.
enum class SceneType : int32_t { CITY = 0 };

/// The keys of the room and player properties that every mode shares.
namespace room_keys {
inline constexpr const char* Map = "Map";
inline constexpr const char* Mode = "Mode";
inline constexpr const char* Password = "Password";
inline constexpr const char* Status = "Status";
inline constexpr const char* Scene = "Scene";
inline constexpr const char* DName = "DName";
inline constexpr const char* IsPolice = "IsPolice";
inline constexpr const char* IsVipRoom = "IsVipRoom";
}  // namespace room_keys

namespace player_keys {
inline constexpr const char* Data = "data";
inline constexpr const char* IsSub = "issub";
inline constexpr const char* BadgeId = "badgeId";
inline constexpr const char* IdNumber = "idnumber";
inline constexpr const char* ClanName = "clanName";
inline constexpr const char* ClanIcon = "clanIcon";
inline constexpr const char* ClanColor = "clanColor";
inline constexpr const char* CarName = "carName";
inline constexpr const char* IconName = "iconName";
inline constexpr const char* Xp = "xp";
inline constexpr const char* CarMat = "carMat";
inline constexpr const char* IsGc = "isGc";
inline constexpr const char* ColorInfo = "ColorInfo";
}  // namespace player_keys

/// The summary of a player that travels as JSON in the player property "data".
struct ZtPlayerData {
  std::string icon;
  std::string xp;
  int carColorIndex = 0;  ///< Always 0.
  int car = 0;            ///< The current car's catalogue index when the writer gives it.
  int level = 0;
  CarProperty carProperty;

  ZtPlayerData() = default;
  ZtPlayerData(std::string icon, std::string xp, CarProperty carProperty, int level);
  ZtPlayerData(std::string icon, std::string xp, CarProperty carProperty, int car, int level);
  void Fields(JsonFields& f);

  /// The local player's summary, from the profile; `withCar` gives the car's catalogue index.
  static ZtPlayerData OfLocalPlayer(bool withCar);
  /// JSON text, with null members left out.
  std::string ToText() const;
};

/// A car of the room registry: the networked car, its owner's realtime name and the network id of its view.
struct PlayerInfo {
  Ref<SceneObject> playerObj;
  std::string playerName;
  int id = 0;

  PlayerInfo() = default;
  PlayerInfo(Ref<SceneObject> playerObj, std::string playerName, int id)
      : playerObj(std::move(playerObj)), playerName(std::move(playerName)), id(id) {}
};

/// The room the player is in, as the presence updates tell the backend.
struct RoomInfoForFriends {
  std::string roomName;
  int numberOfPeople = 0;
  int numberOfMaxPeople = 0;  ///< A room without a limit reports 6.
  Weather map = Weather::Day;
  std::string region;
  std::string gameVersion;

  RoomInfoForFriends() = default;
  RoomInfoForFriends(std::string roomName, int numberOfPeople, int numberOfMaxPeople, Weather map, std::string region,
                     std::string gameVersion);
  void Fields(JsonFields& f);
};

/// Readers and writers of the shared properties.
namespace room_properties {

/// The clan colour's channels joined with ",", always with a decimal point whatever the machine's language.
std::string ClanColorText(const std::vector<float>& channels);
/// The channels of a "clanColor" text; nothing when any of them does not read.
std::optional<std::vector<float>> ParseClanColor(std::string_view text);

/// "data", "issub", "badgeId", "idnumber", "clanName", "clanIcon", "clanColor" and "carName" (the car id) of the city
/// lobbies, in that order; `withCar` puts the catalogue index into the summary.
realtime::ValueTable CityPlayerProperties(bool withCar);
/// "badgeId", "clanName", "clanIcon", "clanColor" of the local player, in that order.
realtime::ValueTable ClanAndBadge();

/// A member of a table, or null.
const realtime::Value* Find(const realtime::ValueTable& table, std::string_view key);
/// An integer member (any integer width), or `fallback` when it is absent or of another type.
int IntOf(const realtime::ValueTable& table, std::string_view key, int fallback);
std::string TextOf(const realtime::ValueTable& table, std::string_view key, std::string fallback = {});
bool BoolOf(const realtime::ValueTable& table, std::string_view key, bool fallback = false);

/// The room's "Map", when it reads as one of the maps.
std::optional<Weather> MapOf(const realtime::ValueTable& roomProperties);
/// The car id that a "carName" names: an id, or, as the base lobby writes it, the catalogue index as text.
std::string CarIdOf(const realtime::Value& carName);

}  // namespace room_properties

namespace NetworkExtensions {
/// The text at `index` of a raised event's array content. Content that is no array, an index out of range or an
/// element that is no text is logged and gives nothing.
std::optional<std::string> DeserializeStringData(const realtime::Value& content, size_t index);
}  // namespace NetworkExtensions

}  // namespace zt
