/*
 * Writes JSON as one line or indented text, encodes bytes as Base64 and searches a document for
 * members by name. Pretty printing and the search both walk the tree recursively and append to one
 * output passed by reference, so their results come out in document order.
 */
#include "game/core/json_utils.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/base/text.h"

#include <fmt/format.h>

namespace zt::Utils {

namespace {

void Indent(std::string& out, int depth) { out.append(static_cast<size_t>(depth) * 2, ' '); }

// The caller has already written the indent of the first line, so a nested value starts right
// after its key. Empty objects and arrays go to Dump and stay on one line.
void WritePretty(const Json& json, int depth, std::string& out) {
  if (json.IsObject() && json.Size() > 0) {
    out += "{\n";
    bool first = true;
    for (const auto& [key, value] : json.Members()) {
      if (!first) out += ",\n";
      first = false;
      Indent(out, depth + 1);
      // Dumping the key as a JSON string adds its quotes and escapes.
      out += Json(key).Dump();
      out += ": ";
      WritePretty(value, depth + 1, out);
    }
    out += "\n";
    Indent(out, depth);
    out += "}";
  } else if (json.IsArray() && json.Size() > 0) {
    out += "[\n";
    bool first = true;
    for (const Json& item : json.Items()) {
      if (!first) out += ",\n";
      first = false;
      Indent(out, depth + 1);
      WritePretty(item, depth + 1, out);
    }
    out += "\n";
    Indent(out, depth);
    out += "]";
  } else {
    out += json.Dump(Nulls::Omit);
  }
}

void Collect(const Json& json, std::string_view name, std::vector<Json>& found) {
  if (json.IsObject()) {
    for (const auto& [key, value] : json.Members()) {
      // Added before descending, which puts an outer match ahead of those inside it.
      if (key == name) found.push_back(value);
      Collect(value, name, found);
    }
  } else if (json.IsArray()) {
    for (const Json& item : json.Items()) Collect(item, name, found);
  }
}

}  // namespace

std::string DumpJson(const Json& json, bool pretty) {
  if (!pretty) return json.Dump(Nulls::Omit);
  std::string out;
  WritePretty(json, 0, out);
  return out;
}

std::string JsonToPretty(std::string_view text) {
  const std::optional<Json> json = Json::TryParse(text);
  return json ? DumpJson(*json, true) : std::string(text);
}

bool HoldsNoJson(std::string_view text) { return Trim(text).empty(); }

void LogReadFailure(std::string_view message, std::string_view text) {
  Log::Error("FromJson Error: {} json\n{}", message, JsonToPretty(text));
}

// "Ma" is the bytes 77 and 97: the chunk splits into 19, 22, 4 and 0, the first three give "TWE",
// and the missing third byte turns the last digit into "=".
std::string Base64Encode(std::string_view plainText) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((plainText.size() + 2) / 3 * 4);
  for (size_t i = 0; i < plainText.size(); i += 3) {
    const size_t left = plainText.size() - i;
    // Goes through uint8_t because a negative char would sign-extend and fill the chunk's upper
    // bits.
    uint32_t chunk = static_cast<uint8_t>(plainText[i]) << 16;
    if (left > 1) chunk |= static_cast<uint8_t>(plainText[i + 1]) << 8;
    if (left > 2) chunk |= static_cast<uint8_t>(plainText[i + 2]);
    out += kDigits[chunk >> 18 & 63];
    out += kDigits[chunk >> 12 & 63];
    out += left > 1 ? kDigits[chunk >> 6 & 63] : '=';
    out += left > 2 ? kDigits[chunk & 63] : '=';
  }
  return out;
}

std::vector<Json> FindTokens(const Json& container, std::string_view name) {
  std::vector<Json> found;
  Collect(container, name, found);
  return found;
}

}  // namespace zt::Utils
