#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/json_fields.h"

/// The game's own JSON path, with one fixed behaviour: absent (null) record members are left out when writing and
/// skipped when reading, collections are replaced whole on reading, and unknown members are ignored.
namespace zt::Utils {

/// Indented, one member per line; the text unchanged when it is not JSON.
std::string JsonToPretty(std::string_view text);
/// One line, or indented with `pretty`.
std::string DumpJson(const Json& json, bool pretty = false);
/// Whether the text is empty or blank, which reads as no value without a log line.
bool HoldsNoJson(std::string_view text);
/// The "FromJson Error: " line that every failed read logs.
void LogReadFailure(std::string_view message, std::string_view text);
/// Standard Base64 of the text's bytes, without line breaks.
std::string Base64Encode(std::string_view plainText);

template <class T>
std::string ToJson(const T& value, bool pretty = false) {
  return DumpJson(zt::ToJson(value), pretty);
}

/// Nothing, without a log line, for text that holds no JSON value (empty or blank) or the value null. Nothing, with
/// one error line, for text that does not read as a T.
template <class T>
std::optional<T> FromJson(std::string_view text) {
  if (HoldsNoJson(text)) return std::nullopt;
  try {
    const Json json = Json::Parse(text);
    if (json.IsNull()) return std::nullopt;
    return zt::FromJson<T>(json);
  } catch (const JsonError& error) {
    LogReadFailure(error.what(), text);
    return std::nullopt;
  }
}

/// The same, with `fallback` for a failure.
template <class T>
T FromJson(std::string_view text, T fallback) {
  std::optional<T> value = FromJson<T>(text);
  return value ? std::move(*value) : std::move(fallback);
}

/// Every value stored under a member named exactly `name`, at any depth, in document order; an outer match comes
/// before the matches inside its value.
std::vector<Json> FindTokens(const Json& container, std::string_view name);

}  // namespace zt::Utils
