/*
 * Holds the JSON value type: its conversions, its lookups and edits, and its writer; the text is
 * parsed in json_parser.cpp. `DumpValue` walks a value recursively through the public accessors
 * and appends to one string. The accessors check the stored type first, then try the conversions
 * that lose nothing, and throw `JsonError` through `ThrowExpected` when none fits. Objects are
 * plain vectors of pairs, so a lookup by key is a linear search and the order of insertion
 * survives.
 */
#include "engine/base/json.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/base/text.h"

namespace zt {
namespace {

void DumpString(std::string_view text, std::string& out) {
  // Text that is not UTF-8 would make the whole document unreadable.
  const bool isAscii = std::ranges::all_of(text, [](char c) { return (c & 0x80) == 0; });
  // Decoding and encoding again yields valid UTF-8. Pure ASCII needs no repair and skips the copy.
  const std::string repaired = isAscii ? std::string() : EncodeUtf8(DecodeUtf8(text));
  out += '"';
  for (const char c : isAscii ? text : repaired) {
    constexpr std::string_view kSpecial = "\"\\\n\r\t\b\f";
    if (const size_t index = kSpecial.find(c); index != kSpecial.npos) {
      // The two strings run in parallel: a line feed is at index 2 in `kSpecial`, and index 2 here
      // is 'n'.
      out += {'\\', "\"\\nrtbf"[index]};
    } else if (static_cast<unsigned char>(c) < 0x20) {
      out += fmt::format("\\u{:04x}", static_cast<int>(c));
    } else {
      out += c;
    }
  }
  out += '"';
}

void DumpFraction(double value, std::string& out) {
  // JSON has no way to write an infinity or a NaN.
  const std::string text = fmt::format("{}", std::isfinite(value) ? value : 0.0);
  out += text;
  // 2.0 formats as "2" and gets ".0", so that it parses as a fraction again and not as an integer.
  // 1e+20 has an 'e' and stays as it is.
  if (text.find_first_of(".e") == text.npos) out += ".0";
}

void DumpValue(const Json& json, Nulls nulls, std::string& out) {
  const char* separator = "";
  if (json.IsArray()) {
    out += '[';
    for (const Json& item : json.Items()) {
      // The separator is empty for the first item and a comma from then on.
      out += std::exchange(separator, ",");
      DumpValue(item, nulls, out);
    }
    out += ']';
  } else if (json.IsObject()) {
    out += '{';
    for (const auto& [key, value] : json.Members()) {
      // Skipped before the separator is touched, so an omitted member leaves no stray comma. Nulls
      // inside arrays are written in either mode.
      if (value.IsNull() && nulls == Nulls::Omit) continue;
      out += std::exchange(separator, ",");
      DumpString(key, out);
      out += ':';
      DumpValue(value, nulls, out);
    }
    out += '}';
  } else if (json.IsString()) {
    DumpString(json.AsString(), out);
  } else if (json.IsNumber() && !json.IsInteger()) {
    DumpFraction(json.AsDouble(), out);
  } else {
    // Booleans and integers are left here, and their text form is already valid JSON.
    out += json.IsNull() ? "null" : json.AsString();
  }
}

[[noreturn]] void ThrowExpected(const char* kind) { throw JsonError(fmt::format("expected {} in JSON", kind)); }

}  // namespace

Json::Json() = default;
Json::Json(std::nullptr_t) {}
Json::Json(bool value) : value_(value) {}
Json::Json(int64_t value) : value_(value) {}
// Going through the short text makes 0.1f the double 0.1; a plain cast would give
// 0.10000000149011612.
Json::Json(float value) : value_(std::strtod(FormatFloat(value).c_str(), nullptr)) {}
Json::Json(double value) : value_(value) {}
Json::Json(const char* value) : value_(std::string(value)) {}
Json::Json(std::string_view value) : value_(std::string(value)) {}
Json::Json(std::string value) : value_(std::move(value)) {}
Json::Json(Array items) : value_(std::move(items)) {}
Json::Json(Object members) : value_(std::move(members)) {}
Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json::~Json() = default;

/// Both assignments go through a temporary, since `other` may be a part of this value.
Json& Json::operator=(const Json& other) { return *this = Json(other); }

Json& Json::operator=(Json&& other) noexcept {
  Json taken(std::move(other));
  // The old tree ends up in `taken` and is destroyed on return, after the new value has been moved
  // out of it.
  value_.swap(taken.value_);
  return *this;
}

std::optional<Json> Json::TryParse(std::string_view text) {
  try {
    return Parse(text);
  } catch (const JsonError&) {
    return std::nullopt;
  }
}

std::string Json::Dump(Nulls nulls) const {
  std::string text;
  DumpValue(*this, nulls, text);
  return text;
}

bool Json::AsBool() const {
  if (const auto* value = std::get_if<bool>(&value_)) return *value;
  if (IsNumber()) return AsDouble() != 0;
  const std::string word = IsString() ? ToLower(AsString()) : "";
  // Null, arrays and objects leave `word` empty and throw here, as does the text "1", although the
  // number 1 is true.
  if (word != "true" && word != "false") ThrowExpected("true or false");
  return word == "true";
}

int Json::AsInt() const {
  const int64_t value = AsInt64();
  // 3000000000 throws here instead of wrapping to a negative number.
  if (!std::in_range<int>(value)) ThrowExpected("a 32-bit number");
  return static_cast<int>(value);
}

int64_t Json::AsInt64() const {
  if (const auto* value = std::get_if<int64_t>(&value_)) return *value;
  // 3.0 gives 3, while 3.5 falls through and throws. The limit lies below 2^63, about 9.22e18,
  // beyond which the cast would be undefined; it also stops infinities, and a NaN fails the
  // equality.
  if (const auto* value = std::get_if<double>(&value_); value && *value == std::trunc(*value) && std::abs(*value) < 9e18) {
    return static_cast<int64_t>(*value);
  }
  const auto parsed = IsString() ? ParseInt64(AsString()) : std::nullopt;
  if (!parsed) ThrowExpected("a whole number");
  return *parsed;
}

double Json::AsDouble() const {
  if (const auto* value = std::get_if<double>(&value_)) return *value;
  if (const auto* value = std::get_if<int64_t>(&value_)) return static_cast<double>(*value);
  // `ParseFloat` only decides whether the text is a number; `strtod` then reads the value in
  // double precision.
  if (!IsString() || !ParseFloat(AsString())) ThrowExpected("a number");
  return std::strtod(AsString().c_str(), nullptr);
}

std::string Json::AsString() const {
  if (const auto* value = std::get_if<std::string>(&value_)) return *value;
  if (IsBool()) return AsBool() ? "true" : "false";
  if (!IsNumber()) ThrowExpected("a text");
  // Integers must not go through `Dump`, because `DumpValue` calls back here for them and the two
  // would recurse without end.
  return IsInteger() ? std::to_string(AsInt64()) : Dump();
}

const Json::Array& Json::Items() const {
  if (!IsArray()) ThrowExpected("an array");
  return std::get<Array>(value_);
}

const Json::Object& Json::Members() const {
  if (!IsObject()) ThrowExpected("an object");
  return std::get<Object>(value_);
}

size_t Json::Size() const { return IsArray() ? Items().size() : IsObject() ? Members().size() : 0; }

const Json* Json::Find(std::string_view key) const {
  if (!IsObject()) return nullptr;
  for (const auto& [name, value] : Members()) {
    // Parsed text may repeat a key, and the first occurrence wins: {"a":1,"a":2} gives 1.
    if (name == key) return &value;
  }
  return nullptr;
}

const Json& Json::operator[](std::string_view key) const {
  // One shared null outlives the call, so the reference stays valid and json["a"]["b"] works even
  // when "a" is absent.
  static const Json kAbsent;
  const Json* found = Find(key);
  return found ? *found : kAbsent;
}

Json& Json::Set(std::string_view key, Json value) {
  if (IsNull()) value_ = Object{};
  if (!IsObject()) ThrowExpected("an object");
  auto& members = std::get<Object>(value_);
  const auto found = std::ranges::find(members, key, &Member::first);
  // A replaced member keeps its position. The returned reference lasts only until the vector of
  // members reallocates, which adding another member may cause.
  return found != members.end() ? found->second = std::move(value) : members.emplace_back(key, std::move(value)).second;
}

void Json::Erase(std::string_view key) {
  if (IsObject()) std::erase_if(std::get<Object>(value_), [&](const Member& member) { return member.first == key; });
}

void Json::Append(Json item) {
  if (IsNull()) value_ = Array{};
  if (!IsArray()) ThrowExpected("an array");
  std::get<Array>(value_).push_back(std::move(item));
}

// The stored types must match too, so 1 differs from 1.0, and objects with the same members in
// another order are unequal.
bool Json::operator==(const Json& other) const { return value_ == other.value_; }

}  // namespace zt
