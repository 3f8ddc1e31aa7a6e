#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/base/geometry.h"

namespace zt::realtime {

struct Value;
using ValueArray = std::vector<Value>;
/// A table keeps its keys in the order they were set.
using ValueTable = std::vector<std::pair<std::string, Value>>;

/// What travels in properties, events and calls. The types stay distinct on the wire: a byte stays a byte, an int
/// an int, a float a float.
struct Value {
  using Data = std::variant<std::monostate, bool, uint8_t, int32_t, int64_t, float, double, std::string, Vec3, Quat,
                            ValueArray, ValueTable, std::vector<bool>>;
  Data data;

  Value() = default;
  Value(std::nullptr_t) {}
  template <class T>
  requires std::is_constructible_v<Data, T> Value(T value) : data(std::move(value)) {}
  Value(const char* text) : data(std::string(text)) {}
  Value(int value) : data(static_cast<int32_t>(value)) {}

  bool IsNull() const { return data.index() == 0; }
  template <class T>
  bool Is() const {
    return std::holds_alternative<T>(data);
  }
  template <class T>
  const T& As() const {
    return std::get<T>(data);
  }
  /// Any number as a double; nothing for other types.
  std::optional<double> Number() const;
  /// The member of a table, or null.
  const Value* Find(std::string_view key) const;

  bool operator==(const Value&) const = default;
};

/// Sets keys of `table`: a null value deletes the key.
void Merge(ValueTable& table, const ValueTable& changes);

/// A compact binary form. Reading checks every length and nests at most `kMaxDepth` deep.
class ValueWriter {
 public:
  void Write(const Value& value);
  void Byte(uint8_t value) { bytes_.push_back(static_cast<char>(value)); }
  void Int(int64_t value);
  void Text(std::string_view text);
  void Raw(std::string_view bytes);
  const std::string& Bytes() const { return bytes_; }
  std::string Take() { return std::move(bytes_); }

 private:
  std::string bytes_;
};

class ValueReader {
 public:
  static constexpr int kMaxDepth = 16;

  explicit ValueReader(std::string_view bytes) : bytes_(bytes) {}
  /// Each throws `std::runtime_error` for short or malformed input.
  Value Read();
  uint8_t Byte();
  int64_t Int();
  std::string Text();
  /// The rest of the input.
  std::string_view Rest();
  bool AtEnd() const { return at_ == bytes_.size(); }

 private:
  Value Read(int depth);
  std::string_view Take(size_t count);

  std::string_view bytes_;
  size_t at_ = 0;
};

}  // namespace zt::realtime
