/*
 * Gives typed access to the stored mirror of the backend's data, one getter and setter per key,
 * with no values cached in the object. Plain values go straight to the key/value store, while
 * friends, the information dictionary and the queues pass through `ReadJsonKey` and `WriteJsonKey`
 * as JSON text. The lookups near the end build on those getters and parse the stored text again on
 * each call. `SetClanInfos` and `ResetClanInfos` fill the clan card through the single setters.
 */
#include "game/data/external_database.h"

#include "engine/base/json_fields.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/prefs/prefs.h"
#include "game/backend/emit_queue_element.h"
#include "game/data/database_keys.h"
#include "game/data/orvane_prefs.h"
#include "game/social/clan.h"
#include "game/social/ov_friend_player_data.h"

namespace zt {

namespace {

/// A list or dictionary kept as JSON text; blank or unreadable text gives the empty value.
template <class T>
T ReadJsonKey(std::string_view key) {
  // A missing value and a stored JSON null both end in an empty `T`, so callers cannot tell them
  // from a stored empty list.
  const std::optional<Json> json = profile::ReadStoredJson(key);
  if (!json || json->IsNull()) return T{};
  try {
    return zt::FromJson<T>(*json);
  } catch (const JsonError& error) {
    Utils::LogReadFailure(error.what(), json->Dump());
    // The text parsed as JSON but did not fit `T`. It is set aside before the empty value is
    // returned, because a caller that then writes its changes back would overwrite it.
    OrvanePrefs::SetAside(key, json->Dump());
    return T{};
  }
}

template <class T>
void WriteJsonKey(std::string_view key, const T& value) {
  profile::WriteStoredJson(key, zt::ToJson(value));
}

}  // namespace

ExternalDatabase& ExternalDatabase::Instance() {
  // Created on first use, which C++ makes thread-safe, and never deleted, so it can still be used
  // while other static objects are destroyed at exit.
  static ExternalDatabase* instance = new ExternalDatabase();
  return *instance;
}

ExternalDatabase::ExternalDatabase() { Log::Info("ExternalDatabase Instance Created"); }

// Returns a copy parsed from the store; a change to it is kept only by passing the list to
// `SetFriendInfos`.
std::vector<OVFriendPlayerData> ExternalDatabase::FriendInfos() const {
  return ReadJsonKey<std::vector<OVFriendPlayerData>>("FriendInfosR2");
}
void ExternalDatabase::SetFriendInfos(const std::vector<OVFriendPlayerData>& friends) {
  WriteJsonKey("FriendInfosR2", friends);
}

std::string ExternalDatabase::clanId() const { return OrvanePrefs::GetString("clanId", ""); }
void ExternalDatabase::SetClanId(const std::string& value) { OrvanePrefs::SetString("clanId", value); }
std::string ExternalDatabase::clanName() const { return OrvanePrefs::GetString("clanName", ""); }
void ExternalDatabase::SetClanName(const std::string& value) { OrvanePrefs::SetString("clanName", value); }
// A missing rank reads as -1, the same value `ResetClanInfos` writes, so both mean that there is
// no clan.
int ExternalDatabase::clanRank() const { return OrvanePrefs::GetInt("clanRank", -1); }
void ExternalDatabase::SetClanRank(int value) { OrvanePrefs::SetInt("clanRank", value); }
std::string ExternalDatabase::clanIcon() const { return OrvanePrefs::GetString("clanIcon", ""); }
void ExternalDatabase::SetClanIcon(const std::string& value) { OrvanePrefs::SetString("clanIcon", value); }
int ExternalDatabase::clanMaxCount() const { return OrvanePrefs::GetInt("clanMaxCount", 30); }
void ExternalDatabase::SetClanMaxCount(int value) { OrvanePrefs::SetInt("clanMaxCount", value); }
// Empty when no colour was ever stored, so check the size before reading components; after
// `ResetClanInfos` it holds three.
std::vector<float> ExternalDatabase::clanColor() const {
  return PlayerPrefsArray::GetFloat("clanColor").value_or(std::vector<float>{});
}
void ExternalDatabase::SetClanColor(const std::vector<float>& value) { PlayerPrefsArray::SetFloat("clanColor", value); }
std::string ExternalDatabase::clanDescription() const {
  return Prefs::GetString("clanDescription", "clan description ...");
}
void ExternalDatabase::SetClanDescription(const std::string& value) { Prefs::SetString("clanDescription", value); }
std::string ExternalDatabase::clanCountry() const { return Prefs::GetString("clanCountry", "International"); }
void ExternalDatabase::SetClanCountry(const std::string& value) { Prefs::SetString("clanCountry", value); }
// Kept as 1 or 0. A key never written reads as true, whereas after `ResetClanInfos` it reads as
// false; `clanVisibility` follows the same pattern.
bool ExternalDatabase::clanHasPrivate() const { return Prefs::GetInt("clanHasPrivate", 1) > 0; }
void ExternalDatabase::SetClanHasPrivate(bool value) { Prefs::SetInt("clanHasPrivate", value ? 1 : 0); }
bool ExternalDatabase::clanVisibility() const { return Prefs::GetInt("clanVisibility", 1) > 0; }
void ExternalDatabase::SetClanVisibility(bool value) { Prefs::SetInt("clanVisibility", value ? 1 : 0); }
// The stored key differs from the method's name; changing the key would make existing counts read
// as 0.
int ExternalDatabase::winCount() const { return Prefs::GetInt("RankedWinCount", 0); }
void ExternalDatabase::SetWinCount(int value) { Prefs::SetInt("RankedWinCount", value); }
int ExternalDatabase::loseCount() const { return Prefs::GetInt("RankedLoseCount", 0); }
void ExternalDatabase::SetLoseCount(int value) { Prefs::SetInt("RankedLoseCount", value); }
std::string ExternalDatabase::BanEndDate() const { return Prefs::GetString("banEndDate", "0"); }
void ExternalDatabase::SetBanEndDate(const std::string& value) { Prefs::SetString("banEndDate", value); }
int ExternalDatabase::inviteCompleteFriendCount() const { return OrvanePrefs::GetInt("inviteCompleteFriendCount", 0); }
void ExternalDatabase::SetInviteCompleteFriendCount(int value) {
  OrvanePrefs::SetInt("inviteCompleteFriendCount", value);
}
ExternalDatabase::Infos ExternalDatabase::infosFromServer() const { return ReadJsonKey<Infos>("infosFromServer"); }
void ExternalDatabase::SetInfosFromServer(const Infos& value) { WriteJsonKey("infosFromServer", value); }
// The queue comes back by value, so adding or removing an element means reading it, changing the
// copy and calling `SetEmitQueue`.
ExternalDatabase::EmitQueue ExternalDatabase::emitQueue() const { return ReadJsonKey<EmitQueue>("emitQueue"); }
void ExternalDatabase::SetEmitQueue(const EmitQueue& value) { WriteJsonKey("emitQueue", value); }
std::vector<int64_t> ExternalDatabase::elemsToDelete() const {
  return ReadJsonKey<std::vector<int64_t>>("elemsToDelete");
}
void ExternalDatabase::SetElemsToDelete(const std::vector<int64_t>& value) { WriteJsonKey("elemsToDelete", value); }
// The default of 14400 seconds is four hours.
float ExternalDatabase::dailyQuestCounter() const { return OrvanePrefs::GetFloat("dailyQuestCounter", 14400); }
void ExternalDatabase::SetDailyQuestCounter(float value) { OrvanePrefs::SetFloat("dailyQuestCounter", value); }

std::vector<std::string> ExternalDatabase::OVFriends() const {
  std::vector<std::string> names;
  for (const OVFriendPlayerData& player : FriendInfos()) names.push_back(player.username);
  return names;
}

// Keeps the order of `FriendInfos`, as `OVFriends` does, so equal positions in the two lists mean
// the same player as long as the friends are not rewritten in between.
std::vector<std::string> ExternalDatabase::OVFriendIds() const {
  std::vector<std::string> ids;
  for (const OVFriendPlayerData& player : FriendInfos()) ids.push_back(player.idnumber);
  return ids;
}

bool ExternalDatabase::IsCarShopActive() const {
  // The dictionary is held in a local because `found` points into it; two separate calls would
  // give iterators of two different copies.
  const Infos infos = infosFromServer();
  const auto found = infos.find("IsCarShopActive");
  // Only the exact text "1" switches the shop on; "true" or a missing key leaves it off.
  return found != infos.end() && found->second == "1";
}

std::vector<std::string> ExternalDatabase::NotSaleCars() const {
  const Infos infos = infosFromServer();
  const auto found = infos.find("NotSaleCars");
  if (found == infos.end()) return {};
  // The dictionary's values are plain strings, so this list is JSON inside a string and needs a
  // second parse.
  return Utils::FromJson<std::vector<std::string>>(found->second, {});
}

int ExternalDatabase::menuTypeValue() const {
  const Infos infos = infosFromServer();
  const auto found = infos.find("multi_menu_system_type");
  // Missing or non-numeric text gives 0, the normal menu, and "2" gives 2. Other numbers pass
  // through unchecked, so `menuType` can hold a value outside its named ones.
  return found == infos.end() ? 0 : ParseInt(found->second).value_or(0);
}

void ExternalDatabase::ResetClanInfos() {
  SetClanId("");
  SetClanName("");
  SetClanIcon("0");
  SetClanRank(-1);
  SetClanMaxCount(30);
  SetClanHasPrivate(false);
  SetClanVisibility(false);
  SetClanColor({255, 255, 255});
}

void ExternalDatabase::SetClanInfos(const Clan& clan) {
  SetClanId(clan.clanId);
  SetClanName(clan.clanName);
  // The clan carries its icon as a number but the store keeps text, so 7 is written as "7".
  SetClanIcon(std::to_string(clan.icon));
  SetClanColor(clan.color);
  SetClanDescription(clan.clanDescription);
  SetClanCountry(clan.clanLocation);
  SetClanMaxCount(clan.maxplayerCount);
  SetClanHasPrivate(clan.clanHasPrivate);
  SetClanVisibility(clan.clanVisibility);
}

}  // namespace zt
