// The only file that includes the JSON library, which is slow to compile.
#include <nlohmann/json.hpp>

#include "engine/base/json.h"

namespace zt {
namespace {

/// Builds a `Json` from the parser's events, without recursion.
class TreeBuilder : public nlohmann::json_sax<nlohmann::json> {
 public:
  Json result;

  // The braces make a default `Json`, which is null.
  bool null() override { return Put({}); }
  bool boolean(bool value) override { return Put(value); }
  bool number_integer(int64_t value) override { return Put(value); }
  bool number_unsigned(uint64_t value) override {
    // Values above the signed 64-bit maximum become doubles: 18446744073709551615 is kept as about
    // 1.8e19.
    return std::in_range<int64_t>(value) ? Put(value) : Put(static_cast<double>(value));
  }
  bool number_float(double value, const std::string&) override { return Put(value); }
  bool string(std::string& value) override { return Put(std::move(value)); }
  bool binary(binary_t&) override { return false; }
  bool start_object(size_t) override { return Open(true); }
  bool start_array(size_t) override { return Open(false); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }

  bool key(std::string& name) override {
    // The null holds the place until `Put` stores the value that follows the key.
    open_.back().members.emplace_back(std::move(name), Json());
    return true;
  }

  /// The library's message quotes the text, which may hold a secret.
  bool parse_error(size_t position, const std::string&, const nlohmann::json::exception&) override {
    throw JsonError("malformed JSON at byte " + std::to_string(position));
  }

 private:
  // An array or object whose end has not been reached. Only the list that `isObject` selects is
  // filled.
  struct Container {
    bool isObject = false;
    Json::Object members;
    Json::Array items;
  };

  // Stores a finished value in the innermost open container, or as the result when none is open.
  bool Put(Json value) {
    if (open_.empty()) {
      result = std::move(value);
    } else if (open_.back().isObject) {
      open_.back().members.back().second = std::move(value);
    } else {
      open_.back().items.push_back(std::move(value));
    }
    return true;
  }

  bool Open(bool isObject) {
    // 64 open containers are allowed; opening the 65th throws.
    if (open_.size() >= Json::kMaxDepth) throw JsonError("JSON is nested too deeply");
    open_.push_back({.isObject = isObject});
    return true;
  }

  bool Close() {
    // Moved out and popped before `Put`, so that the finished container lands in its parent and
    // not in itself.
    Container closed = std::move(open_.back());
    open_.pop_back();
    return Put(closed.isObject ? Json(std::move(closed.members)) : Json(std::move(closed.items)));
  }

  // The innermost container is last. For {"a":[1]} the object opens, "a" is added with a null, the
  // array opens and takes 1, then closes into "a"; closing the object makes it the result.
  std::vector<Container> open_;
};

}  // namespace

Json Json::Parse(std::string_view text) {
  TreeBuilder builder;
  // Syntax errors throw from `parse_error`; this covers a handler that stopped the parser by
  // returning false.
  if (!nlohmann::json::sax_parse(text, &builder)) throw JsonError("malformed JSON");
  // A member is not moved implicitly on return, so without the move the whole tree would be
  // copied.
  return std::move(builder.result);
}

}  // namespace zt
