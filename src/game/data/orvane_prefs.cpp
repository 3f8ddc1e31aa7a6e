/*
 * Forwards typed reads and writes to the `Prefs` store and keeps arrays there as JSON text under a
 * single key. Array reads go through one template, which hands text it cannot read to `SetAside`
 * before it returns nothing, so that the next write under the same key does not destroy the last
 * copy. Writes are not committed here until `Save` is called.
 */
#include "game/data/orvane_prefs.h"

#include <array>

#include "engine/base/json_fields.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/prefs/prefs.h"
#include "game/core/json_utils.h"

namespace zt {

namespace {

// `ClearPrefs` carries these over with `GetString` and `SetString`, so a key added here must hold
// text.
constexpr std::array<std::string_view, 3> kKeptKeys = {"infosFromServer", "PrivacyPolicy", "ChooseLang"};

template <class T>
std::optional<std::vector<T>> ReadArray(std::string_view name) {
  // The "[]" default makes an absent key parse as an empty array instead of falling into the
  // blank-text case below.
  const std::string text = Prefs::GetString(name, "[]");
  // Blank text and a JSON null hold nothing worth keeping, so both return nothing without a copy
  // being set aside.
  if (Trim(text).empty()) return std::nullopt;
  std::optional<Json> json = Json::TryParse(text);
  if (json && json->IsNull()) return std::nullopt;
  std::optional<std::vector<T>> array = Utils::FromJson<std::vector<T>>(text);
  if (!array) OrvanePrefs::SetAside(name, text);
  return array;
}

}  // namespace

int OrvanePrefs::GetInt(std::string_view key, int defaultVal) { return Prefs::GetInt(key, defaultVal); }
std::string OrvanePrefs::GetString(std::string_view key, std::string_view defaultVal) {
  return Prefs::GetString(key, defaultVal);
}
float OrvanePrefs::GetFloat(std::string_view key, float defaultVal) { return Prefs::GetFloat(key, defaultVal); }
void OrvanePrefs::SetInt(std::string_view key, int val) { Prefs::SetInt(key, val); }
void OrvanePrefs::SetString(std::string_view key, std::string_view val) { Prefs::SetString(key, val); }
void OrvanePrefs::SetFloat(std::string_view key, float val) { Prefs::SetFloat(key, val); }
bool OrvanePrefs::HasKey(std::string_view key) { return Prefs::HasKey(key); }
bool OrvanePrefs::Save() { return Prefs::Commit(); }

void OrvanePrefs::ClearPrefs() {
  std::array<std::string, kKeptKeys.size()> kept;
  // The texts must be read before `DeleteAll`, which removes them with the rest.
  for (size_t i = 0; i < kKeptKeys.size(); ++i) kept[i] = Prefs::GetString(kKeptKeys[i], "");
  Prefs::DeleteAll();
  for (size_t i = 0; i < kKeptKeys.size(); ++i) Prefs::SetString(kKeptKeys[i], kept[i]);
}

std::string OrvanePrefs::AsideKey(std::string_view key) { return fmt::format("{}.unreadable", key); }

void OrvanePrefs::SetAside(std::string_view key, std::string_view text) {
  const std::string aside = AsideKey(key);
  // There is one copy per key: a different unreadable text replaces the earlier one. Repeated
  // reads of the same bad text stop here and do not log again.
  if (Prefs::GetString(aside, "") == text) return;
  Prefs::SetString(aside, text);
  Log::Warning("[PREFS] The unreadable value of {} is kept under {}", key, aside);
}

void PlayerPrefsArray::SetInt(std::string_view name, const std::vector<int>& array) {
  Prefs::SetString(name, Utils::ToJson(array));
}
void PlayerPrefsArray::SetFloat(std::string_view name, const std::vector<float>& array) {
  Prefs::SetString(name, Utils::ToJson(array));
}
void PlayerPrefsArray::SetString(std::string_view name, const std::vector<std::string>& array) {
  Prefs::SetString(name, Utils::ToJson(array));
}
std::optional<std::vector<int>> PlayerPrefsArray::GetInt(std::string_view name) { return ReadArray<int>(name); }
std::optional<std::vector<float>> PlayerPrefsArray::GetFloat(std::string_view name) { return ReadArray<float>(name); }
std::optional<std::vector<std::string>> PlayerPrefsArray::GetString(std::string_view name) {
  return ReadArray<std::string>(name);
}

}  // namespace zt
