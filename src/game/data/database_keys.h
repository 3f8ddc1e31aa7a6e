/*
 * Ties each profile value to a kind, which decides how the value is stored, repaired on reading
 * and checked when it comes from the profile JSON. A `Key` joins that kind to a member name, a
 * store key and a fallback, so changing a key's kind changes its stored form as well as its C++
 * type. `Read` takes the whole key because it may need the fallback, while `Write` takes just the
 * store key. `Dump` and `Load` never touch the store. Simple kinds are defined out of line;
 * `JsonValue` is a template and has its reader here.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/base/json.h"
#include "engine/base/json_fields.h"
#include "engine/base/ordered_map.h"
#include "game/core/json_utils.h"
#include "game/customization/car_property.h"
#include "game/data/database.h"
#include "game/garage/car_sale_data.h"
#include "game/progression/daily_quest_db_info.h"
#include "game/progression/game_mission_save.h"
#include "game/ui/filter_info.h"
#include "game/ui/ui_property_info.h"
#include "game/workshop/workshop_item_type.h"

/// How each value of the player's profile is kept in the key/value store, and the one table of its keys.
namespace zt::profile {

// Declared ahead because the two depend on each other: the kinds name `Key` in their `Read`
// functions, and `Key` takes the type of its fallback from `Kind::Value`.
template <class Kind>
struct Key;

/// Each kind reads a key (giving the key's fallback when it is absent, of another type or unreadable), writes it, and
/// converts its value to and from the profile JSON. `Load` throws `JsonError` for a member of the wrong type.
struct Int {
  using Value = int;
  static int Read(const Key<Int>& key);
  static void Write(std::string_view key, int value);
  static Json Dump(int value) { return value; }
  // Throws instead of giving a fallback, since no key is passed and the caller must learn that the
  // member is wrong.
  static int Load(const Json& json);
};
/// A negative stored value reads as 0.
struct Counter : Int {
  // `Key<Counter>` and `Key<Int>` are unrelated types although `Counter` derives from `Int`, so a
  // derived kind needs a `Read` of its own. `Write`, `Dump` and `Load` take no `Key` and can be
  // inherited.
  static int Read(const Key<Counter>& key);
};
/// Stored as 1 or 0; any value other than 0 reads true.
struct Flag {
  using Value = bool;
  // The fallback is turned into 1 or 0 first, so a key such as `Sensor` with the fallback true
  // reads true while it is absent.
  static bool Read(const Key<Flag>& key);
  static void Write(std::string_view key, bool value);
  static Json Dump(bool value) { return value; }
  static bool Load(const Json& json);
};
/// True only for a stored value above 0.
struct PositiveFlag : Flag {
  // Ignores the fallback and reads an absent key as false, so keys of this kind should be declared
  // with false to agree with it.
  static bool Read(const Key<PositiveFlag>& key);
};
/// Stored as the text "1" or "0"; true only for "1".
struct TextFlag : Flag {
  // Compares the whole text with "1": a stored "true" or an empty text reads false. The fallback
  // is ignored here too.
  static bool Read(const Key<TextFlag>& key);
  // Must replace the inherited writer, which would store an integer that `Read` does not look for.
  static void Write(std::string_view key, bool value);
};
/// Stored as 0 for true and 1 for false; anything but 1 reads true.
struct InvertedFlag : Flag {
  // The fallback is not consulted; an absent key reads true, which is what a key of this kind
  // should declare.
  static bool Read(const Key<InvertedFlag>& key);
  // Only the stored number is inverted. The inherited `Dump` and `Load` keep the plain meaning, so
  // true in the profile JSON is stored as 0.
  static void Write(std::string_view key, bool value);
};
// Stored through the float functions of the store, not as text. The profile member may be any JSON
// number, but a number inside quotes is refused.
struct Float {
  using Value = float;
  static float Read(const Key<Float>& key);
  static void Write(std::string_view key, float value);
  static Json Dump(float value) { return value; }
  static float Load(const Json& json);
};
// Stored as the bare text, without JSON quoting, so it must not be read back through
// `ReadStoredJson`.
struct Text {
  using Value = std::string;
  static std::string Read(const Key<Text>& key);
  static void Write(std::string_view key, const std::string& value);
  static Json Dump(const std::string& value) { return value; }
  static std::string Load(const Json& json);
};
/// Writing an empty text keeps the stored one.
struct NonEmptyText : Text {
  static std::string Read(const Key<NonEmptyText>& key);
  // The check is on writing alone: `Load` accepts an empty text from a profile, and the write that
  // follows then leaves the stored one in place.
  static void Write(std::string_view key, const std::string& value);
};
/// Stored and sent in one fixed form, "2026-03-01T09:05:00" in UTC, whatever the device's language; absent or
/// unreadable text reads as the earliest date.
struct Date {
  using Value = DateTime;
  static DateTime Read(const Key<Date>& key);
  static void Write(std::string_view key, DateTime value);
  // Gives a JSON text in the same form as the store, so a date looks alike in both places.
  static Json Dump(DateTime value);
  // Throws on text that is no date, so a damaged profile is noticed before anything is written.
  static DateTime Load(const Json& json);
  static std::string Format(DateTime value);
  // The forgiving counterpart of `Load`, for text already in the store: unreadable input gives
  // `DateTime{}` and no error.
  static DateTime Parse(std::string_view text);
};
/// A JSON array of texts. With `writtenOnFirstRead`, finding it empty stores the fallback.
struct TextArray {
  using Value = Strings;
  // May write as well as read, when the key has `writtenOnFirstRead` and the stored list is empty.
  static Strings Read(const Key<TextArray>& key);
  static void Write(std::string_view key, const Strings& value);
  static Json Dump(const Strings& value);
  static Strings Load(const Json& json);
};
/// A JSON array of dates in the fixed form.
struct DateList {
  using Value = std::vector<DateTime>;
  // All or nothing: a single unreadable date discards the list in favour of the fallback, and the
  // stored JSON is logged and set aside.
  static Value Read(const Key<DateList>& key);
  static void Write(std::string_view key, const Value& value);
  static Json Dump(const Value& value);
  static Value Load(const Json& json);
};

/// Reads the stored JSON text of a key. Blank text gives nothing; unreadable text logs, is set aside and gives nothing.
std::optional<Json> ReadStoredJson(std::string_view key);
// Replaces the whole stored value. To change one entry, the caller reads the list or dictionary,
// edits its copy and writes all of it back.
void WriteStoredJson(std::string_view key, const Json& json);
/// A list or dictionary kept as one-line JSON text. A stored text of the wrong shape reads as the fallback and is set
/// aside.
template <class T>
struct JsonValue {
  using Value = T;
  // Turns a `JsonError` into the fallback, where `Load` lets the same error through to the caller.
  static T Read(const Key<JsonValue>& key);
  // `T` needs conversions that `zt::ToJson` and `zt::FromJson` can use; a new element type without
  // them does not compile here.
  static void Write(std::string_view key, const T& value) { WriteStoredJson(key, zt::ToJson(value)); }
  static Json Dump(const T& value) { return zt::ToJson(value); }
  static T Load(const Json& json) { return zt::FromJson<T>(json); }
};

/// One value of the profile: its member name in the profile JSON, its store key and the value of an absent key.
template <class Kind>
struct Key {
  // May differ from the store key: `PlayerRankedMatches` is stored as "playerRankedMatches". Both
  // fields are views that own nothing, so they must point to text that outlives the key, as
  // literals do.
  std::string_view name;
  // Renaming it makes values saved under the old spelling read as absent.
  std::string_view key;
  // Returned by value from the readers, so a caller that edits the result does not alter the
  // table.
  typename Kind::Value fallback;
  // Consulted by `TextArray::Read`; the readers of the other kinds ignore it.
  bool writtenOnFirstRead = false;
};

// Declared before the template below, which calls it.
void SetAsideUnreadable(std::string_view key, std::string_view text);

// Bad data is caught at two stages. `ReadStoredJson` handles text that is not JSON; the `try`
// block handles JSON that parses but does not fit `T`, such as a number where a dictionary
// belongs.
template <class T>
T JsonValue<T>::Read(const Key<JsonValue>& key) {
  const std::optional<Json> json = ReadStoredJson(key.key);
  // A stored JSON null counts as absent: it gives the fallback with no log entry and nothing set
  // aside.
  if (!json || json->IsNull()) return key.fallback;
  try {
    return zt::FromJson<T>(*json);
  } catch (const JsonError& error) {
    Utils::LogReadFailure(error.what(), json->Dump());
    // Passes on the JSON written out again, so spacing may differ from the stored text.
    SetAsideUnreadable(key.key, json->Dump());
    return key.fallback;
  }
}

/// Every stored value of the profile, in the order of the profile JSON.
namespace keys {
// The initializers follow the field order of `Key`: member name, store key, fallback, then the
// optional flag. `inline` gives the program one object per key, however many files include this
// header.
inline const Key<Int> Cash{"Cash", "Cash", 2000};
inline const Key<Int> Xp{"Xp", "Xp", 0};
inline const Key<Int> RankPoint{"RankPoint", "RankPoint", 1650};
inline const Key<Int> PlayerRankedMatches{"PlayerRankedMatches", "playerRankedMatches", 0};
inline const Key<Int> PlayerPlacementDone{"PlayerPlacementDone", "PlayerPlacementDone", 0};
// The fallback has to be -1, the value for no ban; with 0 a profile lacking this key would not
// read as unbanned.
inline const Key<Int> BanType{"BanType", "BanType", -1};
inline const Key<Int> Gold{"Gold", "Gold", 50};
inline const Key<Int> TotalEarnedCash{"TotalEarnedCash", "TotalEarnedCash", 0};
inline const Key<Int> TotalEarnedGold{"TotalEarnedGold", "TotalEarnedGold", 0};
inline const Key<Int> QuizCorrectCount{"QuizCorrectCount", "QuizCorrectCount", 0};
inline const Key<PositiveFlag> IsInvitedByFriend{"IsInvitedByFriend", "IsInvitedByFriend", false};
inline const Key<PositiveFlag> Banned{"Banned", "Banned", false};
// Kept as text under "PrivacyPolicy". Making this a `Flag` would look for an integer there, and an
// acceptance stored as "1" would read as the fallback false.
inline const Key<TextFlag> IsPrivacyPolicyAccepted{"IsPrivacyPolicyAccepted", "PrivacyPolicy", false};
inline const Key<TextFlag> OpenCh{"OpenCh", "OpenCh", false};
inline const Key<Int> CurrentCamera{"CurrentCamera", "CurrentCamera", 1};
// The same id as the fallback of `Cars`, so an empty profile selects a car it owns. Change the two
// together.
inline const Key<Text> CurrentCar{"CurrentCar", "CurrentCar", "m1"};
// The four-letter text "null", not a JSON null.
inline const Key<Text> GarageStoreManager{"GarageStoreManager", "GarageStoreManager", "null"};
// Without the fourth field an empty list stays empty and reading it writes nothing.
inline const Key<TextArray> SocialRewards{"SocialRewards", "socialRewards", {}};
inline const Key<Int> PrevLevel{"PrevLevel", "prevLevel", 0};
inline const Key<Flag> Sensor{"Sensor", "Sensor", true};
inline const Key<Int> QualityLevel{"QualityLevel", "QualityLevel", 5};
inline const Key<Float> ResollutionLevel{"ResollutionLevel", "ResollutionLevel", 0.0f};
inline const Key<JsonValue<OrderedMap<std::string, int>>> MostUsedCar{"MostUsedCar", "mostUsedCar", {}};
inline const Key<JsonValue<OrderedMap<std::string, FilterInfo>>> CameraFilterInfo{
    "CameraFilterInfo", "CameraFilterInfo", {}};
inline const Key<JsonValue<OrderedMap<std::string, int>>> TestDriveInfos{"TestDriveInfos", "TestDriveInfos", {}};
inline const Key<JsonValue<OrderedMap<std::string, int>>> MultiplayerStats{"MultiplayerStats", "MultiplayerStats", {}};
inline const Key<Int> FrameRate{"FrameRate", "FrameRate", 60};
inline const Key<Flag> Mute{"Mute", "Mute", false};
inline const Key<Flag> autoReverseEnabled{"autoReverseEnabled", "autoReverseEnabled", false};
inline const Key<Flag> MuteMusic{"MuteMusic", "MuteMusic", false};
inline const Key<Int> Lang{"Lang", "Lang", 0};
inline const Key<Int> GasType{"GasType", "GasType", 1};
inline const Key<Int> BrakeType{"BrakeType", "BrakeType", 1};
inline const Key<Flag> ShowOnlineHolder{"ShowOnlineHolder", "ShowOnlineHolder", true};
inline const Key<Flag> IsOpenPublic{"IsOpenPublic", "isOpenPublic", true};
inline const Key<Flag> IsPolice{"IsPolice", "isPolice", true};
inline const Key<Flag> UseSmokeEffect{"UseSmokeEffect", "UseSmokeEffect", true};
// Writing false stores 1, and reading that 1 gives false again.
inline const Key<InvertedFlag> UseDriver{"UseDriver", "UseDriver", true};
inline const Key<Int> ControllerType{"ControllerType", "ControllerType", 0};
// This and the account texts below keep their stored value when an empty one is written, so a
// profile with an empty id does not erase a known one.
inline const Key<NonEmptyText> UserId{"UserId", "UserId", ""};
inline const Key<NonEmptyText> IdNumber{"IdNumber", "IdNumber", ""};
inline const Key<NonEmptyText> GooglePlayId{"GooglePlayId", "GooglePlayId", ""};
inline const Key<NonEmptyText> HuaweiID{"HuaweiID", "huawei_id", ""};
inline const Key<NonEmptyText> GameCenterId{"GameCenterId", "GameCenterId", ""};
inline const Key<NonEmptyText> OrvaneId{"OrvaneId", "OrvaneId", ""};
inline const Key<NonEmptyText> Username{"Username", "Username", ""};
inline const Key<NonEmptyText> Email{"Email", "Email", ""};
// "0" is also in the fallback of `Icons`, so the icon selected by default is an owned one.
inline const Key<NonEmptyText> CurrentIcon{"CurrentIcon", "CurrentIcon", "0"};
inline const Key<NonEmptyText> CurrentSteeringPedalId{"CurrentSteeringPedalId", "CurrentSteeringPedalId", "0"};
inline const Key<NonEmptyText> CurrentBadge{"CurrentBadge", "CurrentBadge", "0"};
inline const Key<JsonValue<std::vector<int>>> DailyRewardCounter{"DailyRewardCounter", "DailyRewardCounter", {}};
// The earliest date makes a chest that was never given look as if it was given long ago.
inline const Key<Date> HediyeSandigiSonVerilmeTarihi{"HediyeSandigiSonVerilmeTarihi", "HediyeSandigiSonVerilmeTarihi",
                                                     DateTime{}};
inline const Key<JsonValue<std::vector<int>>> RedeemedGifts{"RedeemedGifts", "RedeemedGifts", {}};
// Two dates, so an absent key still gives entries 0 and 1. A stored list is returned at its own
// length, which may be shorter.
inline const Key<DateList> ReklamSandigiVerilmeGunleri{
    "ReklamSandigiVerilmeGunleri", "ReklamSandigiVerilmeGunleri", {DateTime{}, DateTime{}}};
inline const Key<Counter> QuizWinLimit{"QuizWinLimit", "QuizWinLimit", 0};
inline const Key<Counter> ParkingRaceWinLimit{"ParkingRaceWinLimit", "ParkingRaceWinLimit", 0};
inline const Key<Date> ParkingRaceWinLimitTime{"ParkingRaceWinLimitTime", "ParkingRaceWinLimitTime", DateTime{}};
// The store key has "OTD" in capitals while the member name does not; the "OBR" and "ZT" keys
// below differ in the same way.
inline const Key<Counter> OtdWinLimit{"OtdWinLimit", "OTDWinLimit", 0};
inline const Key<Date> OtdWinLimitTime{"OtdWinLimitTime", "OTDWinLimitTime", DateTime{}};
inline const Key<Counter> ObrWinLimit{"ObrWinLimit", "OBRWinLimit", 0};
inline const Key<Date> ObrWinLimitTime{"ObrWinLimitTime", "OBRWinLimitTime", DateTime{}};
inline const Key<Date> QuizWinLimitTime{"QuizWinLimitTime", "QuizWinLimitTime", DateTime{}};
inline const Key<Int> LocalKayitVersiyon{"LocalKayitVersiyon", "LocalKayitVersiyon", 0};
// With the flag set, an empty stored list is replaced by "m1" on the first read, so this key never
// reads as an empty list.
inline const Key<TextArray> Cars{"Cars", "Cars", {"m1"}, true};
inline const Key<TextArray> Levels{"Levels", "Levels", {"FunMap1", "cnst1"}, true};
inline const Key<TextArray> OpenLevels{"OpenLevels", "openLevels", {}};
inline const Key<TextArray> Icons{"Icons", "Icons", {"0", "1"}, true};
// The fallback is empty as well, so the write on reading just stores an empty list again.
inline const Key<TextArray> Badges{"Badges", "Badges", {}, true};
inline const Key<TextArray> ControlButtonsSteeringPedal{
    "ControlButtonsSteeringPedal", "ControlButtonsSteeringPedal", {}, true};
inline const Key<TextArray> StoredCustomParams{"StoredCustomParams", "StoredCustomParams", {}};
inline const Key<Flag> Subscription{"Subscription", "Subscription", false};
inline const Key<Int> VibrationPermission{"VibrationPermission", "VibrationPermission", 0};
inline const Key<JsonValue<CarProperties>> CarCustomizationInfos{"CarCustomizationInfos", "CarCustomizationInfos", {}};
inline const Key<JsonValue<std::vector<std::string>>> RedeemedUpdateRewardVersions{
    "RedeemedUpdateRewardVersions", "RedeemedUpdateRewardVersions", {}};
inline const Key<TextArray> PurchasedCarColors{"PurchasedCarColors", "PurchasedCarColors", {}, true};
inline const Key<Int> CarPowerParticle{"CarPowerParticle", "CarPowerParticle", 0};
inline const Key<Int> CarBrakeParticle{"CarBrakeParticle", "CarBrakeParticle", 0};
inline const Key<Int> CarGripParticle{"CarGripParticle", "CarGripParticle", 0};
inline const Key<Int> CarNitroParticle{"CarNitroParticle", "CarNitroParticle", 0};
inline const Key<JsonValue<OrderedMap<std::string, GameMissionSave>>> GameMissionInfos{
    "GameMissionInfos", "GameMissionInfos", {}};
inline const Key<JsonValue<std::vector<std::string>>> MutedPlayers{"MutedPlayers", "MutedPlayers", {}};
inline const Key<JsonValue<std::vector<std::string>>> ZtPassExclusiveSeasons{
    "ZtPassExclusiveSeasons", "ZTPassExclusiveSeasons", {}};
inline const Key<JsonValue<OrderedMap<std::string, std::vector<std::string>>>> ZtRedeemedNormalGifts{
    "ZtRedeemedNormalGifts", "ZTRedeemedNormalGifts", {}};
inline const Key<JsonValue<OrderedMap<std::string, std::vector<std::string>>>> ZtRedeemedGoldGifts{
    "ZtRedeemedGoldGifts", "ZTRedeemedGoldGifts", {}};
inline const Key<JsonValue<OrderedMap<WorkshopItemType, std::vector<std::string>>>> WorkshopGiftedItems{
    "WorkshopGiftedItems", "WorkshopGiftedItems", {}};
inline const Key<JsonValue<std::vector<std::string>>> MatchGuidsToSend{"MatchGuidsToSend", "MatchGuidsToSend", {}};
inline const Key<JsonValue<OrderedMap<std::string, OrderedMap<std::string, UIPropertyInfo>>>> GamePlayUIProperty{
    "GamePlayUIProperty", "GamePlayUIProperty", {}};
inline const Key<JsonValue<std::vector<int>>> FindCarReward{"FindCarReward", "FindCarReward", {}};
inline const Key<JsonValue<OrderedMap<std::string, int>>> EarningMoneyInfo{"EarningMoneyInfo", "EarningMoneyInfo", {}};
inline const Key<JsonValue<std::vector<std::string>>> CharacterHouseInfo{
    "CharacterHouseInfo", "CharacterHouseInfo", {}};
inline const Key<JsonValue<OrderedMap<std::string, std::vector<CarSaleData>>>> CarSaleHistory{
    "CarSaleHistory", "CarSaleHistory", {}};
inline const Key<NonEmptyText> GarageCurrentWallpaperId{"GarageCurrentWallpaperId", "GarageCurrentWallpaperId",
                                                        "beton_c"};
// Red, green, blue and alpha in that order: full white, fully opaque.
inline const Key<NonEmptyText> GarageCurrentLightColor{"GarageCurrentLightColor", "GarageCurrentLightColor",
                                                       "RGBA(1.000, 1.000, 1.000, 1.000)"};
inline const Key<JsonValue<std::vector<std::string>>> GarageRedeemPassWallpapers{
    "GarageRedeemPassWallpapers", "GarageRedeemPassWallpapers", {}};
// The light counts as switched on until a 0 is stored.
inline const Key<Flag> GarageIsLightActive{"GarageIsLightActive", "GarageIsLightActive", true};
inline const Key<JsonValue<OrderedMap<std::string, DailyQuestDBInfo>>> DailyQuestDBInfos{
    "DailyQuestDBInfos", "DailyQuestDBInfos", {}};
inline const Key<JsonValue<std::vector<std::string>>> FavoriteCarsInGarage{
    "FavoriteCarsInGarage", "FavoriteCarsInGarage", {}};
inline const Key<JsonValue<OrderedMap<std::string, OrderedMap<int, std::string>>>> DailyQuestErrorInfo{
    "DailyQuestErrorInfo", "DailyQuestErrorInfo", {}};
inline const Key<Int> ReputationPoint{"ReputationPoint", "ReputationPoint", 0};
inline const Key<Int> DragRaceWinCount{"DragRaceWinCount", "DragRaceWinCount", 0};
inline const Key<JsonValue<OrderedMap<std::string, std::string>>> DailyQuestLog{"DailyQuestLog", "DailyQuestLog", {}};
inline const Key<Flag> NicknameChangeTrialUsed{"NicknameChangeTrialUsed", "NicknameChangeTrialUsed", false};
// An absent key reads false, meaning not yet done, so the mark must be written once the step has
// run.
inline const Key<Flag> IsCarJeskoControled{"IsCarJeskoControled", "IsCarJeskoControled", false};
}  // namespace keys

}  // namespace zt::profile
