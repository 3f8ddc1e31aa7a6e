/*
 * Turns dynamically typed values into a compact byte string and back. The writer puts a one-byte
 * tag before each value and recurses through arrays and tables. The reader switches on that tag,
 * moves one position through the input and throws as soon as a length, count or tag does not fit.
 * Both sides share the tag list and the variable-length integer form, so a change to one needs the
 * matching change in the other. Table lookup and merging work on the decoded values alone.
 */
#include "platform/realtime/realtime_value.h"

#include <cstring>
#include <stdexcept>

#include "engine/base/geometry.h"

namespace zt::realtime {

namespace {

// These numbers are the wire format: the writer emits them and the reader switches on them. A tag
// put in the middle would shift those after it and make existing bytes decode as another type, so
// new ones belong at the end.
enum Tag : uint8_t {
  kNull,
  kBool,
  kByte,
  kInt,
  kLong,
  kFloat,
  kDouble,
  kText,
  kVector,
  kQuaternion,
  kArray,
  kTable,
  kBoolArray,
};

// The most items the reader accepts in one array, table or bool array: 65536. Texts are bounded by
// the remaining input instead.
constexpr size_t kMaxItems = 1 << 16;

}  // namespace

// A bool is not a number here and gives nothing. A 64-bit integer beyond 2^53 may lose its lowest
// digits in the double.
std::optional<double> Value::Number() const {
  if (Is<uint8_t>()) return As<uint8_t>();
  if (Is<int32_t>()) return As<int32_t>();
  if (Is<int64_t>()) return static_cast<double>(As<int64_t>());
  if (Is<float>()) return As<float>();
  if (Is<double>()) return As<double>();
  return std::nullopt;
}

// Scans from the front, so the first of several equal keys wins. The pointer leads into this
// value's own table and dangles once that table grows, shrinks or is destroyed.
const Value* Value::Find(std::string_view key) const {
  if (!Is<ValueTable>()) return nullptr;
  for (const auto& [name, value] : As<ValueTable>()) {
    if (name == key) return &value;
  }
  return nullptr;
}

// Applies the changes in order. An existing key keeps its place and a new one goes to the end. The
// merge is shallow: a table inside the changes replaces the old member whole, and nulls within it
// delete nothing.
void Merge(ValueTable& table, const ValueTable& changes) {
  for (const auto& [key, value] : changes) {
    auto found = std::find_if(table.begin(), table.end(), [&](const auto& member) { return member.first == key; });
    if (value.IsNull()) {
      if (found != table.end()) table.erase(found);
    } else if (found != table.end()) {
      found->second = value;
    } else {
      table.emplace_back(key, value);
    }
  }
}

// Small magnitudes of either sign stay short: 0, -1, 1, -2 become 0, 1, 2, 3. For example 300
// becomes 600, written as the bytes D8 04, low seven bits first. A full 64-bit value takes ten
// bytes.
void ValueWriter::Int(int64_t value) {
  // Zigzag, then seven bits a byte.
  uint64_t bits = (static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63);
  while (bits >= 0x80) {
    // The cast keeps the low eight bits, and the set top bit tells the reader that another byte
    // follows.
    Byte(static_cast<uint8_t>(bits | 0x80));
    bits >>= 7;
  }
  Byte(static_cast<uint8_t>(bits));
}

void ValueWriter::Text(std::string_view text) {
  Int(static_cast<int64_t>(text.size()));
  bytes_.append(text);
}

void ValueWriter::Raw(std::string_view bytes) { bytes_.append(bytes); }

void ValueWriter::Write(const Value& value) {
  // Floats go out as their memory bytes, with no conversion of byte order, so both ends must agree
  // on it.
  const auto floats = [this](std::initializer_list<float> values) {
    for (const float f : values) {
      char raw[4];
      std::memcpy(raw, &f, 4);
      bytes_.append(raw, 4);
    }
  };
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          Byte(kNull);
        } else if constexpr (std::is_same_v<T, bool>) {
          Byte(kBool);
          Byte(v ? 1 : 0);
        } else if constexpr (std::is_same_v<T, uint8_t>) {
          Byte(kByte);
          Byte(v);
        } else if constexpr (std::is_same_v<T, int32_t>) {
          Byte(kInt);
          Int(v);
        } else if constexpr (std::is_same_v<T, int64_t>) {
          Byte(kLong);
          Int(v);
        } else if constexpr (std::is_same_v<T, float>) {
          Byte(kFloat);
          floats({v});
        } else if constexpr (std::is_same_v<T, double>) {
          Byte(kDouble);
          char raw[8];
          std::memcpy(raw, &v, 8);
          bytes_.append(raw, 8);
        } else if constexpr (std::is_same_v<T, std::string>) {
          Byte(kText);
          Text(v);
        } else if constexpr (std::is_same_v<T, Vec3>) {
          Byte(kVector);
          floats({v.x, v.y, v.z});
        } else if constexpr (std::is_same_v<T, Quat>) {
          Byte(kQuaternion);
          floats({v.x, v.y, v.z, v.w});
        } else if constexpr (std::is_same_v<T, ValueArray>) {
          Byte(kArray);
          Int(static_cast<int64_t>(v.size()));
          for (const Value& item : v) Write(item);
        } else if constexpr (std::is_same_v<T, ValueTable>) {
          Byte(kTable);
          Int(static_cast<int64_t>(v.size()));
          for (const auto& [key, item] : v) {
            Text(key);
            Write(item);
          }
        } else {
          // The last alternative, the bool array, has no type test of its own. A type added to the
          // variant without a branch above would land here. Items take a byte each, as the reader
          // expects.
          Byte(kBoolArray);
          Int(static_cast<int64_t>(v.size()));
          for (const bool item : v) Byte(item ? 1 : 0);
        }
      },
      value.data);
}

// All reading passes through here, so this is the one bounds check on raw bytes. Comparing with
// the remainder avoids the overflow that adding a huge count to the position could cause. The
// result is a view into the caller's buffer, which must outlive it.
std::string_view ValueReader::Take(size_t count) {
  if (count > bytes_.size() - at_) throw std::runtime_error("truncated");
  const std::string_view part = bytes_.substr(at_, count);
  at_ += count;
  return part;
}

uint8_t ValueReader::Byte() { return static_cast<uint8_t>(Take(1)[0]); }

int64_t ValueReader::Int() {
  uint64_t bits = 0;
  // Shifts run 0, 7, up to 63, so at most ten bytes are consumed. If the tenth still has its top
  // bit set, the number is refused.
  for (int shift = 0; shift < 64; shift += 7) {
    const uint8_t byte = Byte();
    bits |= static_cast<uint64_t>(byte & 0x7f) << shift;
    // Undoes the zigzag: the low bit is the sign. With bits 1, 0 ^ -1 gives -1; with bits 600, 300
    // ^ 0 gives 300.
    if (!(byte & 0x80)) return static_cast<int64_t>(bits >> 1) ^ -static_cast<int64_t>(bits & 1);
  }
  throw std::runtime_error("number too long");
}

std::string ValueReader::Text() {
  const int64_t size = Int();
  // Must come before the cast to an unsigned size, which would turn -1 into an enormous length.
  if (size < 0) throw std::runtime_error("negative length");
  return std::string(Take(static_cast<size_t>(size)));
}

std::string_view ValueReader::Rest() { return Take(bytes_.size() - at_); }

Value ValueReader::Read() { return Read(0); }

Value ValueReader::Read(int depth) {
  // The outermost value has depth 0, so depth 16 is still read and 17 throws. This bounds the
  // recursion, whatever the input claims.
  if (depth > kMaxDepth) throw std::runtime_error("nested too deeply");
  const auto count = [this] {
    const int64_t size = Int();
    // Every item takes at least one byte, so a count above the remaining bytes cannot be honest.
    // Refusing it here keeps a few bytes of input from causing a large allocation.
    if (size < 0 || static_cast<size_t>(size) > kMaxItems || static_cast<size_t>(size) > bytes_.size() - at_) {
      throw std::runtime_error("bad count");
    }
    return static_cast<size_t>(size);
  };
  const auto floats = [this](float* out, int n) {
    const std::string_view raw = Take(4 * static_cast<size_t>(n));
    std::memcpy(out, raw.data(), raw.size());
  };
  switch (Byte()) {
    case kNull:
      return {};
    case kBool:
      return Value(Byte() != 0);
    case kByte:
      return Value(Byte());
    case kInt: {
      const int64_t v = Int();
      // The integer form can carry 64 bits even under this tag, so the range is checked before
      // narrowing.
      if (v < INT32_MIN || v > INT32_MAX) throw std::runtime_error("int out of range");
      return Value(static_cast<int32_t>(v));
    }
    case kLong:
      return Value(Int());
    case kFloat: {
      float f;
      floats(&f, 1);
      return Value(f);
    }
    case kDouble: {
      double d;
      const std::string_view raw = Take(8);
      std::memcpy(&d, raw.data(), 8);
      return Value(d);
    }
    case kText:
      return Value(Text());
    case kVector: {
      float f[3];
      floats(f, 3);
      return Value(Vec3(f[0], f[1], f[2]));
    }
    case kQuaternion: {
      float f[4];
      floats(f, 4);
      // The wire order is x, y, z, w, while this constructor takes w first.
      return Value(Quat(f[3], f[0], f[1], f[2]));
    }
    case kArray: {
      ValueArray items(count());
      for (Value& item : items) item = Read(depth + 1);
      return Value(std::move(items));
    }
    case kTable: {
      const size_t n = count();
      ValueTable table;
      table.reserve(n);
      for (size_t i = 0; i < n; ++i) {
        // The key is read in a statement of its own because the evaluation order of function
        // arguments is unspecified; read inside the call, the value could be consumed first.
        // Duplicate keys are kept as they come.
        std::string key = Text();
        table.emplace_back(std::move(key), Read(depth + 1));
      }
      return Value(std::move(table));
    }
    case kBoolArray: {
      std::vector<bool> items(count());
      for (size_t i = 0; i < items.size(); ++i) items[i] = Byte() != 0;
      return Value(std::move(items));
    }
    default:
      throw std::runtime_error("unknown type");
  }
}

}  // namespace zt::realtime
