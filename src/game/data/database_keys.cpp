/*
 * Moves every kind of profile value between `OrvanePrefs` and C++ values, and between those and
 * the profile JSON. The two directions treat bad data differently: the `Read` functions recover
 * with a usable value, while the `Load` functions throw `JsonError` so that the caller can refuse
 * the whole profile. Date lists and JSON values share `ReadStoredJson` and `WriteStoredJson`; text
 * that fails there, or later by its shape, is logged and set aside before the fallback is
 * returned.
 */
#include "game/data/database_keys.h"

#include "engine/base/json_fields.h"
#include "engine/base/text.h"
#include "game/data/orvane_prefs.h"

namespace zt::profile {

namespace {

// Without a fraction, so anything finer than a second is dropped when a date is written.
constexpr std::string_view kDateForm = "yyyy-MM-ddTHH:mm:ss";

template <class T>
T Checked(const Json& json) {
  return zt::FromJson<T>(json);
}

}  // namespace

int Int::Read(const Key<Int>& key) { return OrvanePrefs::GetInt(key.key, key.fallback); }
void Int::Write(std::string_view key, int value) { OrvanePrefs::SetInt(key, value); }
int Int::Load(const Json& json) { return Checked<int>(json); }

// Only the reading is clamped: a stored -3 reads 0, yet the inherited `Write` still stores a
// negative number unchanged.
int Counter::Read(const Key<Counter>& key) { return std::max(0, OrvanePrefs::GetInt(key.key, key.fallback)); }

bool Flag::Read(const Key<Flag>& key) { return OrvanePrefs::GetInt(key.key, key.fallback ? 1 : 0) != 0; }
void Flag::Write(std::string_view key, bool value) { OrvanePrefs::SetInt(key, value ? 1 : 0); }
bool Flag::Load(const Json& json) {
  // The stored form is not accepted here: a member holding 1 or 0 instead of true or false throws.
  if (!json.IsBool()) throw JsonError("a flag must be true or false");
  return json.AsBool();
}

// -1 reads false here but true through `Flag`. The key's fallback is not consulted.
bool PositiveFlag::Read(const Key<PositiveFlag>& key) { return OrvanePrefs::GetInt(key.key, 0) > 0; }

bool TextFlag::Read(const Key<TextFlag>& key) { return OrvanePrefs::GetString(key.key, "") == "1"; }
void TextFlag::Write(std::string_view key, bool value) { OrvanePrefs::SetString(key, value ? "1" : "0"); }

// An absent key gives 0, which is not 1 and so reads true.
bool InvertedFlag::Read(const Key<InvertedFlag>& key) { return OrvanePrefs::GetInt(key.key, 0) != 1; }
void InvertedFlag::Write(std::string_view key, bool value) { OrvanePrefs::SetInt(key, value ? 0 : 1); }

float Float::Read(const Key<Float>& key) { return OrvanePrefs::GetFloat(key.key, key.fallback); }
void Float::Write(std::string_view key, float value) { OrvanePrefs::SetFloat(key, value); }
float Float::Load(const Json& json) {
  if (!json.IsNumber()) throw JsonError("a number was expected");
  return json.AsFloat();
}

std::string Text::Read(const Key<Text>& key) { return OrvanePrefs::GetString(key.key, key.fallback); }
void Text::Write(std::string_view key, const std::string& value) { OrvanePrefs::SetString(key, value); }
std::string Text::Load(const Json& json) {
  if (!json.IsString()) throw JsonError("a text was expected");
  return json.AsString();
}

std::string NonEmptyText::Read(const Key<NonEmptyText>& key) { return OrvanePrefs::GetString(key.key, key.fallback); }
void NonEmptyText::Write(std::string_view key, const std::string& value) {
  // This writer therefore cannot clear a text once it is stored.
  if (!value.empty()) OrvanePrefs::SetString(key, value);
}

std::string Date::Format(DateTime value) { return value.Format(kDateForm); }
DateTime Date::Parse(std::string_view text) { return DateTime::Parse(text).value_or(DateTime{}); }
DateTime Date::Read(const Key<Date>& key) {
  const std::string text = OrvanePrefs::GetString(key.key, "");
  // The fallback covers absent or empty text only; unreadable text goes through `Parse` and
  // becomes `DateTime{}`, without being set aside.
  return text.empty() ? key.fallback : Parse(text);
}
void Date::Write(std::string_view key, DateTime value) { OrvanePrefs::SetString(key, Format(value)); }
Json Date::Dump(DateTime value) { return Format(value); }
DateTime Date::Load(const Json& json) {
  if (!json.IsString()) throw JsonError("a date must be a text");
  const std::optional<DateTime> date = DateTime::Parse(json.AsString());
  // Stricter than `Parse`, which would turn a bad date into the earliest one and let it overwrite
  // a good value.
  if (!date) throw JsonError("unreadable date " + json.AsString());
  return *date;
}

Strings TextArray::Read(const Key<TextArray>& key) {
  std::optional<Strings> stored = PlayerPrefsArray::GetString(key.key);
  if (!stored) return key.fallback;
  // A read can write here: an empty stored `Cars` becomes "m1" in the store too. Without the flag
  // an empty list is returned as it is.
  if (stored->empty() && key.writtenOnFirstRead) {
    Write(key.key, key.fallback);
    return key.fallback;
  }
  return *stored;
}
void TextArray::Write(std::string_view key, const Strings& value) { PlayerPrefsArray::SetString(key, value); }
Json TextArray::Dump(const Strings& value) { return zt::ToJson(value); }
Strings TextArray::Load(const Json& json) { return Checked<Strings>(json); }

DateList::Value DateList::Read(const Key<DateList>& key) {
  const std::optional<Json> json = ReadStoredJson(key.key);
  if (!json || json->IsNull()) return key.fallback;
  try {
    // One unreadable date makes `Load` throw, so the whole list gives way to the fallback.
    return Load(*json);
  } catch (const JsonError& error) {
    Utils::LogReadFailure(error.what(), json->Dump());
    SetAsideUnreadable(key.key, json->Dump());
    return key.fallback;
  }
}
void DateList::Write(std::string_view key, const Value& value) { WriteStoredJson(key, Dump(value)); }
Json DateList::Dump(const Value& value) {
  Json::Array items;
  for (DateTime date : value) items.push_back(Date::Dump(date));
  return items;
}
DateList::Value DateList::Load(const Json& json) {
  Value dates;
  for (const Json& item : json.Items()) dates.push_back(Date::Load(item));
  return dates;
}

std::optional<Json> ReadStoredJson(std::string_view key) {
  const std::string text = OrvanePrefs::GetString(key, "");
  // Keeps blank text from reaching the parser and being logged as a failure.
  if (Trim(text).empty()) return std::nullopt;
  try {
    return Json::Parse(text);
  } catch (const JsonError& error) {
    Utils::LogReadFailure(error.what(), text);
    SetAsideUnreadable(key, text);
    return std::nullopt;
  }
}

void WriteStoredJson(std::string_view key, const Json& json) { OrvanePrefs::SetString(key, Utils::DumpJson(json)); }

// Gives `JsonValue<T>::Read`, a template in the header, its way to the store without naming
// `OrvanePrefs` there.
void SetAsideUnreadable(std::string_view key, std::string_view text) { OrvanePrefs::SetAside(key, text); }

}  // namespace zt::profile
