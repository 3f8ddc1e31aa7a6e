/*
 * The part of the record mapping that needs no templates: it tracks which keys were written or
 * claimed, lists the keys of the engine's own small types, and converts dates. One `Fields`
 * function serves both directions, as `JsonFields` either fills `written_` or looks into
 * `source_`.
 */
#include "engine/base/json_fields.h"

#include <algorithm>

#include "engine/base/date_time.h"

namespace zt {

// Keeps a pointer, not a copy: `source` must outlive the reader and stay unchanged, since
// `claimed_` also holds addresses inside it.
JsonFields::JsonFields(const Json& source) : source_(&source) {
  if (!source.IsObject()) throw JsonError("expected an object in JSON");
}

void JsonFields::Write(std::string_view key, Json value) {
  if (!IsReading() && !written_.Has(key)) written_.Set(key, std::move(value));
}

const Json* JsonFields::Claim(std::string_view key) {
  const Json* found = source_->Find(key);
  // A key listed twice is claimed once; the second listing gets null and its member keeps its
  // value.
  if (!found || std::ranges::find(claimed_, found) != claimed_.end()) return nullptr;
  return claimed_.emplace_back(found);
}

void Fields(JsonFields& f, Vec2& value) {
  f("x", value.x);
  f("y", value.y);
}

void Fields(JsonFields& f, Vec3& value) {
  f("x", value.x);
  f("y", value.y);
  f("z", value.z);
}

void Fields(JsonFields& f, Quat& value) {
  f("x", value.x);
  f("y", value.y);
  f("z", value.z);
  f("w", value.w);
}

void Fields(JsonFields& f, Color& value) {
  f("r", value.r);
  f("g", value.g);
  f("b", value.b);
  f("a", value.a);
}

void ReadDate(const Json& json, DateTime& value) {
  const auto date = DateTime::Parse(json.AsString());
  // Thrown before the assignment, so `value` is untouched on failure.
  if (!date) throw JsonError("expected a date in JSON");
  value = *date;
}

std::string DateToJson(const DateTime& value) { return value.ToString(); }

}  // namespace zt
