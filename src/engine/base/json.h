#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace zt {

/// Malformed text, or a value of another type than the one asked for.
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Whether an object's null members are written.
enum class Nulls { Omit, Write };

/// A JSON value. Objects keep their members in insertion order. For records, see json_fields.h.
class Json {
 public:
  using Array = std::vector<Json>;
  using Member = std::pair<std::string, Json>;
  using Object = std::vector<Member>;

  static constexpr int kMaxDepth = 64;

  Json();
  Json(std::nullptr_t);
  Json(bool value);
  Json(int64_t value);
  template <std::integral T>
  Json(T value) : Json(static_cast<int64_t>(value)) {}
  Json(float value);  ///< Written in its shortest single-precision form.
  Json(double value);
  Json(const char* value);
  Json(std::string_view value);
  Json(std::string value);
  Json(Array items);
  Json(Object members);  ///< `Json::Object{{"status", 1}, {"name", name}}`
  Json(const Json&);
  Json(Json&&) noexcept;
  Json& operator=(const Json&);
  Json& operator=(Json&&) noexcept;
  ~Json();

  /// Throws `JsonError` for malformed text, and for nesting beyond `kMaxDepth`.
  static Json Parse(std::string_view text);
  static std::optional<Json> TryParse(std::string_view text);
  /// Compact text; floats always have a decimal point.
  std::string Dump(Nulls nulls = Nulls::Write) const;

  bool IsNull() const { return value_.index() == 0; }
  bool IsBool() const { return std::holds_alternative<bool>(value_); }
  bool IsInteger() const { return std::holds_alternative<int64_t>(value_); }
  bool IsNumber() const { return IsInteger() || std::holds_alternative<double>(value_); }
  bool IsString() const { return std::holds_alternative<std::string>(value_); }
  bool IsArray() const { return std::holds_alternative<Array>(value_); }
  bool IsObject() const { return std::holds_alternative<Object>(value_); }

  /// Scalars convert where nothing is lost ("12" is a number, 12 a text, 1 true); anything else throws `JsonError`.
  bool AsBool() const;
  int AsInt() const;
  int64_t AsInt64() const;
  float AsFloat() const { return static_cast<float>(AsDouble()); }
  double AsDouble() const;
  std::string AsString() const;
  const Array& Items() const;
  const Object& Members() const;

  /// The number of items or members; 0 for a scalar.
  size_t Size() const;
  /// Null when this is no object or lacks the key.
  const Json* Find(std::string_view key) const;
  bool Has(std::string_view key) const { return Find(key) != nullptr; }
  /// The member, or a null value where there is none.
  const Json& operator[](std::string_view key) const;

  /// Adds or replaces a member and returns it. A null value becomes an object first.
  Json& Set(std::string_view key, Json value);
  void Erase(std::string_view key);
  /// A null value becomes an array first.
  void Append(Json item);

  bool operator==(const Json& other) const;

 private:
  std::variant<std::monostate, bool, int64_t, double, std::string, Array, Object> value_;
};

/// Lists a record's keys; defined in json_fields.h.
class JsonFields;

}  // namespace zt
