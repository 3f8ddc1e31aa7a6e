#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/json.h"

/// Maps records to JSON and back. A record lists its keys once, for both directions:
///
///     void Gift::Fields(JsonFields& f) {
///       f("cash", cash);
///       f("car_id", carId);
///     }
///
/// Members may be scalars, enumerations (as numbers), texts, dates, vectors, colours, `Json`, records, and lists, maps,
/// optionals and shared pointers of those. An empty optional or pointer is null. Reading leaves a member alone when its
/// key is absent, replaces collections whole, and throws `JsonError` for a wrong type.
///
/// An enumeration that keys a map is written by name if a function `EnumNames(E)` beside it returns the names of the
/// values 0, 1, 2 and so on.
namespace zt {

struct DateTime;

template <class T>
Json ToJson(const T& value);
template <class T>
void ReadJson(const Json& json, T& value);

template <class T>
T FromJson(const Json& json) {
  T value{};
  ReadJson(json, value);
  return value;
}

/// Nothing when the text is malformed or of the wrong shape.
template <class T>
std::optional<T> TryFromJsonText(std::string_view text) {
  try {
    return FromJson<T>(Json::Parse(text));
  } catch (const JsonError&) {
    return std::nullopt;
  }
}

/// What a record's `Fields` is given. The first listing of a key counts, so a derived record hides a key of its base by
/// listing its own keys before it calls the base's `Fields`.
class JsonFields {
 public:
  JsonFields() = default;
  explicit JsonFields(const Json& source);

  bool IsReading() const { return source_ != nullptr; }

  template <class T>
  void operator()(std::string_view key, T& member) {
    if (!IsReading()) {
      Write(key, ToJson(member));
    } else if (const Json* found = Claim(key)) {
      ReadJson(*found, member);
    }
  }

  /// A key that is computed when written and handed to `set` when read.
  template <class Get, class Set>
  void Property(std::string_view key, Get get, Set set) {
    if (!IsReading()) {
      Write(key, ToJson(get()));
    } else if (const Json* found = Claim(key)) {
      set(FromJson<std::remove_cvref_t<decltype(get())>>(*found));
    }
  }

  /// A key that is only written.
  void Write(std::string_view key, Json value);
  Json TakeWritten() { return std::move(written_); }

 private:
  const Json* Claim(std::string_view key);

  const Json* source_ = nullptr;
  std::vector<const Json*> claimed_;
  Json written_ = Json::Object{};
};

void Fields(JsonFields& f, Vec2& value);
void Fields(JsonFields& f, Vec3& value);
void Fields(JsonFields& f, Quat& value);
void Fields(JsonFields& f, Color& value);
/// Dates travel as text in their fixed form.
void ReadDate(const Json& json, DateTime& value);
std::string DateToJson(const DateTime& value);

namespace json_detail {

template <class T>
concept Record = requires(T& value, JsonFields& f) {
  value.Fields(f);
};
template <class T>
concept EngineRecord = requires(T& value, JsonFields& f) {
  Fields(f, value);
};
template <class T>
concept Map = requires {
  typename T::mapped_type;
};
template <class T>
concept Pointer = requires {
  typename T::weak_type;
};
template <class T>
concept Optional = requires(T& value) {
  value.has_value();
};
template <class T>
concept NamedEnum = std::is_enum_v<T> && requires(T value) {
  EnumNames(value);
};

template <class Key>
std::string KeyText(const Key& key) {
  if constexpr (NamedEnum<Key>) {
    const auto& names = EnumNames(key);
    if (static_cast<size_t>(key) < std::size(names)) return std::string(names[static_cast<size_t>(key)]);
  }
  return ToJson(key).AsString();
}

template <class Key>
Key KeyFrom(const Json& json) {
  if constexpr (NamedEnum<Key>) {
    const auto& names = EnumNames(Key{});
    for (size_t i = 0; json.IsString() && i < std::size(names); ++i) {
      if (json.AsString() == names[i]) return static_cast<Key>(i);
    }
  }
  if constexpr (std::is_enum_v<Key>) {
    return static_cast<Key>(json.AsInt());
  } else {
    return FromJson<Key>(json);
  }
}

}  // namespace json_detail

template <class T>
Json ToJson(const T& value) {
  using namespace json_detail;
  if constexpr (Record<T> || EngineRecord<T>) {
    JsonFields writer;  // A writer only reads the members that it is shown.
    if constexpr (Record<T>) {
      const_cast<T&>(value).Fields(writer);
    } else {
      Fields(writer, const_cast<T&>(value));
    }
    return writer.TakeWritten();
  } else if constexpr (std::is_enum_v<T>) {
    return static_cast<int64_t>(value);
  } else if constexpr (std::is_same_v<T, DateTime>) {
    return DateToJson(value);
  } else if constexpr (Pointer<T> || Optional<T>) {
    return value ? ToJson(*value) : Json();
  } else if constexpr (std::is_convertible_v<T, Json>) {
    return value;
  } else if constexpr (Map<T>) {
    Json::Object members;
    for (const auto& [key, item] : value) members.emplace_back(KeyText(key), ToJson(item));
    return members;
  } else {
    Json::Array items;
    for (const auto& item : value) items.push_back(ToJson<typename T::value_type>(item));
    return items;
  }
}

template <class T>
void ReadJson(const Json& json, T& value) {
  using namespace json_detail;
  if constexpr (std::is_same_v<T, Json>) {
    value = json;
  } else if constexpr (std::is_same_v<T, bool>) {
    value = json.AsBool();
  } else if constexpr (std::is_enum_v<T>) {
    value = KeyFrom<T>(json);
  } else if constexpr (std::is_integral_v<T>) {
    if (!std::in_range<T>(json.AsInt64())) throw JsonError("number out of range");
    value = static_cast<T>(json.AsInt64());
  } else if constexpr (std::is_floating_point_v<T>) {
    value = static_cast<T>(json.AsDouble());
  } else if (json.IsNull()) {
    value = T{};
  } else if constexpr (std::is_same_v<T, std::string>) {
    value = json.AsString();
  } else if constexpr (std::is_same_v<T, DateTime>) {
    ReadDate(json, value);
  } else if constexpr (Record<T>) {
    JsonFields reader(json);
    value.Fields(reader);
  } else if constexpr (EngineRecord<T>) {
    JsonFields reader(json);
    Fields(reader, value);
  } else if constexpr (Pointer<T>) {
    value = std::make_shared<typename T::element_type>(FromJson<typename T::element_type>(json));
  } else if constexpr (Optional<T>) {
    value = FromJson<typename T::value_type>(json);
  } else if constexpr (Map<T>) {
    T map;
    for (const auto& [key, item] : json.Members()) {
      map[KeyFrom<typename T::key_type>(key)] = FromJson<typename T::mapped_type>(item);
    }
    value = std::move(map);
  } else if constexpr (requires { value.clear(); }) {
    T list;
    for (const Json& item : json.Items()) list.insert(list.end(), FromJson<typename T::value_type>(item));
    value = std::move(list);
  } else {
    if (json.Items().size() != value.size()) throw JsonError("array of the wrong length");
    for (size_t i = 0; i < value.size(); ++i) ReadJson(json.Items()[i], value[i]);
  }
}

}  // namespace zt
