/*
 * Builds the property tables that describe the local player to a room and reads such tables and
 * event contents back. On the writing side the profile is gathered into a ZtPlayerData, dumped as
 * JSON and placed beside the plain members under their keys. On the reading side the typed getters
 * go through Find and check a value's type before they take it, so an absent or mistyped member
 * gives the caller's fallback. Content that cannot be read comes back as an empty result and not
 * as an exception raised here.
 */
#include "game/online/net/room_properties.h"

#include <charconv>

#include "engine/base/json.h"
#include "engine/base/json_fields.h"
#include "engine/base/log.h"
#include "engine/base/ordered_map.h"
#include "engine/base/text.h"
#include "game/customization/car_property.h"
#include "game/data/database.h"
#include "game/data/external_database.h"
#include "game/data/game_configs.h"
#include "game/data/player_level.h"

namespace zt {

// Leaves car at its default 0, which is also a valid catalogue index, so a 0 there does not by
// itself tell that the writer gave a car.
ZtPlayerData::ZtPlayerData(std::string icon, std::string xp, CarProperty carProperty, int level)
    : icon(std::move(icon)), xp(std::move(xp)), level(level), carProperty(std::move(carProperty)) {}

// The fourth argument is the car here but the level in the shorter constructor; dropping one
// integer still compiles and changes its meaning.
ZtPlayerData::ZtPlayerData(std::string icon, std::string xp, CarProperty carProperty, int car, int level)
    : icon(std::move(icon)), xp(std::move(xp)), car(car), level(level), carProperty(std::move(carProperty)) {}

void ZtPlayerData::Fields(JsonFields& f) {
  f("icon", icon);
  f("xp", xp);
  f("carColorIndex", carColorIndex);
  f("car", car);
  f("level", level);
  f("carProperty", carProperty);
}

ZtPlayerData ZtPlayerData::OfLocalPlayer(bool withCar) {
  const Database& db = Database::Instance();
  const std::string carId = db.CurrentCar();
  // Held in a local so that the iterator found below stays valid while the record is copied.
  const Database::CarProperties records = db.CarCustomizationInfos();
  const auto record = records.find(carId);
  // A car that has no customization record yet is described by a default CarProperty.
  CarProperty property = record != records.end() ? record->second : CarProperty{};
  const int xp = db.Xp();
  Ref<PlayerLevel> levels = PlayerLevel::Instance();
  const int level = levels ? levels->CalculateLevel(xp) : PlayerLevel::LevelOf({}, xp);
  if (withCar) return {db.CurrentIcon(), std::to_string(xp), std::move(property), GameConfigs::GetCarID(carId), level};
  return {db.CurrentIcon(), std::to_string(xp), std::move(property), level};
}

std::string ZtPlayerData::ToText() const { return ToJson(*this).Dump(Nulls::Omit); }

// Only this constructor turns a maximum of 0 into 6; a default-constructed object keeps its 0.
RoomInfoForFriends::RoomInfoForFriends(std::string roomName, int numberOfPeople, int numberOfMaxPeople, Weather map,
                                       std::string region, std::string gameVersion)
    : roomName(std::move(roomName)),
      numberOfPeople(numberOfPeople),
      numberOfMaxPeople(numberOfMaxPeople == 0 ? 6 : numberOfMaxPeople),
      map(map),
      region(std::move(region)),
      gameVersion(std::move(gameVersion)) {}

void RoomInfoForFriends::Fields(JsonFields& f) {
  f("room_name", roomName);
  f("region", region);
  f("num_of_people", numberOfPeople);
  f("num_of_max_people", numberOfMaxPeople);
  f("map", map);
  f("game_version", gameVersion);
}

namespace room_properties {

// Channels 0.5 and 0.25 give "0.5,0.25". An empty list gives an empty text, which ParseClanColor
// reads back as an empty list.
std::string ClanColorText(const std::vector<float>& channels) {
  std::string text;
  for (size_t i = 0; i < channels.size(); ++i) {
    if (i > 0) text += ',';
    // fmt formats independently of the locale: always a decimal point.
    text += fmt::format("{}", channels[i]);
  }
  return text;
}

// An empty text is a valid colour without channels; nullopt is kept for text that does not read.
std::optional<std::vector<float>> ParseClanColor(std::string_view text) {
  std::vector<float> channels;
  if (text.empty()) return channels;
  size_t start = 0;
  // The bound includes text.size() so that an empty part after a last comma is still seen: for
  // "1," the second round starts at 2, finds nothing and rejects the text. After a regular last
  // part, start is size + 1 and the loop ends.
  while (start <= text.size()) {
    const size_t end = std::min(text.find(',', start), text.size());
    const std::string_view part = Trim(text.substr(start, end - start));
    float value = 0;
    const auto [at, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // The whole part must be used up, so "0.5x" is refused although from_chars reads 0.5 from it.
    if (error != std::errc() || at != part.data() + part.size() || part.empty()) return std::nullopt;
    channels.push_back(value);
    start = end + 1;
  }
  return channels;
}

realtime::ValueTable ClanAndBadge() {
  ExternalDatabase& external = ExternalDatabase::Instance();
  return {{player_keys::BadgeId, Database::Instance().CurrentBadge()},
          {player_keys::ClanName, external.clanName()},
          {player_keys::ClanIcon, external.clanIcon()},
          {player_keys::ClanColor, ClanColorText(external.clanColor())}};
}

// The car id goes out under CarName whether or not withCar is set, so a reader can learn the car
// even when the summary has no index.
realtime::ValueTable CityPlayerProperties(bool withCar) {
  const Database& db = Database::Instance();
  ExternalDatabase& external = ExternalDatabase::Instance();
  return {{player_keys::Data, ZtPlayerData::OfLocalPlayer(withCar).ToText()},
          {player_keys::IsSub, db.Subscription()},
          {player_keys::BadgeId, db.CurrentBadge()},
          {player_keys::IdNumber, db.IdNumber()},
          {player_keys::ClanName, external.clanName()},
          {player_keys::ClanIcon, external.clanIcon()},
          {player_keys::ClanColor, ClanColorText(external.clanColor())},
          {player_keys::CarName, db.CurrentCar()}};
}

// The pointer leads into the table and is good only while that table lives unchanged; do not pass
// a temporary.
const realtime::Value* Find(const realtime::ValueTable& table, std::string_view key) {
  for (const auto& [name, value] : table) {
    if (name == key) return &value;
  }
  return nullptr;
}

// Text is not converted: a member holding "2" gives the fallback.
int IntOf(const realtime::ValueTable& table, std::string_view key, int fallback) {
  const realtime::Value* value = Find(table, key);
  if (!value) return fallback;
  if (value->Is<int32_t>()) return value->As<int32_t>();
  if (value->Is<uint8_t>()) return value->As<uint8_t>();
  if (value->Is<int64_t>()) return static_cast<int>(value->As<int64_t>());
  return fallback;
}

std::string TextOf(const realtime::ValueTable& table, std::string_view key, std::string fallback) {
  const realtime::Value* value = Find(table, key);
  return value && value->Is<std::string>() ? value->As<std::string>() : fallback;
}

bool BoolOf(const realtime::ValueTable& table, std::string_view key, bool fallback) {
  const realtime::Value* value = Find(table, key);
  return value && value->Is<bool>() ? value->As<bool>() : fallback;
}

std::optional<Weather> MapOf(const realtime::ValueTable& roomProperties) {
  // The fallback -1 lies outside the range, so an absent or non-integer map fails the same test as
  // a bad number.
  const int map = IntOf(roomProperties, room_keys::Map, -1);
  if (map < 0 || map > 2) return std::nullopt;
  return static_cast<Weather>(map);
}

std::string CarIdOf(const realtime::Value& carName) {
  if (!carName.Is<std::string>()) return {};
  const std::string& text = carName.As<std::string>();
  int index = -1;
  const auto [at, error] = std::from_chars(text.data(), text.data() + text.size(), index);
  // Only a text that is a number from end to end counts as an index: "3" names the entry at 3, or
  // nothing when the catalogue is shorter, while "3x" is looked up as an id below.
  if (error == std::errc() && at == text.data() + text.size()) {
    return index >= 0 && index < static_cast<int>(GameConfigs::Cars.size()) ? GameConfigs::Cars.at(index)
                                                                            : std::string();
  }
  // A negative result marks an id that the catalogue does not know; it becomes an empty text.
  return GameConfigs::GetCarID(text) >= 0 ? text : std::string();
}

}  // namespace room_properties

namespace NetworkExtensions {

std::optional<std::string> DeserializeStringData(const realtime::Value& content, size_t index) {
  if (!content.Is<realtime::ValueArray>()) {
    Log::Warning("[realtime] dropped event content that is not a list");
    return std::nullopt;
  }
  const realtime::ValueArray& items = content.As<realtime::ValueArray>();
  if (index >= items.size()) {
    Log::Warning("[realtime] dropped event content without an element {}", index);
    return std::nullopt;
  }
  // A null element gives nothing without a log line, unlike the other refusals.
  if (items[index].IsNull()) return std::nullopt;
  if (!items[index].Is<std::string>()) {
    Log::Warning("[realtime] dropped event content whose element {} is not a text", index);
    return std::nullopt;
  }
  return items[index].As<std::string>();
}

}  // namespace NetworkExtensions

}  // namespace zt
