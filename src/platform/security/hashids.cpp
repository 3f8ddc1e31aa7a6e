/*
 * Turns lists of non-negative numbers into short texts and back, with alphabets shuffled by a
 * salt. The constructor splits the characters into three disjoint sets: digits, separators between
 * numbers, and guards around the payload. Encoding reshuffles the digit alphabet before each
 * number, and decoding repeats the same shuffles in the same order. Any change to the shuffling,
 * the split or the order of steps therefore makes texts already handed out undecodable.
 */
#include "platform/security/hashids.h"

#include <cmath>
#include <stdexcept>

namespace zt {

namespace {

// Permutes the alphabet in place, the same way for the same salt; an empty salt leaves it as it
// is. For "abc" and the salt "x" (120), i = 2 gives j = 240 % 2 = 0 and "cba", then i = 1 gives j
// = 0 and "bca".
void Shuffle(std::string& alphabet, std::string_view salt) {
  if (salt.empty() || alphabet.size() < 2) return;
  size_t v = 0;
  int64_t p = 0;
  for (size_t i = alphabet.size() - 1; i > 0; --i, ++v) {
    v %= salt.size();
    const int64_t integer = static_cast<unsigned char>(salt[v]);
    p += integer;
    const size_t j = static_cast<size_t>((integer + static_cast<int64_t>(v) + p) % static_cast<int64_t>(i));
    std::swap(alphabet[i], alphabet[j]);
  }
}

// Writes the number in the base of the alphabet's size, highest digit first: 5 in "abc" is "bc".
// The loop body runs once even for 0, which yields the first character and not an empty text.
std::string Hash(int64_t number, std::string_view alphabet) {
  std::string text;
  const auto base = static_cast<int64_t>(alphabet.size());
  do {
    text.insert(text.begin(), alphabet[static_cast<size_t>(number % base)]);
    number /= base;
  } while (number > 0);
  return text;
}

std::optional<int64_t> Unhash(std::string_view text, std::string_view alphabet) {
  int64_t number = 0;
  for (const char c : text) {
    const size_t position = alphabet.find(c);
    if (position == std::string_view::npos) return std::nullopt;
    // Tests before multiplying, since overflow of a signed integer is undefined: a further digit
    // is refused if the result would pass INT64_MAX.
    if (number > (INT64_MAX - static_cast<int64_t>(position)) / static_cast<int64_t>(alphabet.size())) {
      return std::nullopt;
    }
    number = number * static_cast<int64_t>(alphabet.size()) + static_cast<int64_t>(position);
  }
  return number;
}

}  // namespace

Hashids::Hashids(std::string salt, size_t minLength, std::string alphabet)
    : salt_(std::move(salt)), minLength_(minLength) {
  // Drops repeats and spaces. A character must have one position, or a digit would have two
  // readings.
  for (const char c : alphabet) {
    if (alphabet_.find(c) == std::string::npos && c != ' ') alphabet_ += c;
  }
  // Separators leave the digit alphabet, so a digit can never be taken for the end of a number.
  for (const char c : std::string_view("cfhistuCFHISTU")) {
    const size_t found = alphabet_.find(c);
    if (found == std::string::npos) continue;
    separators_ += c;
    alphabet_.erase(found, 1);
  }
  if (alphabet_.size() + separators_.size() < 16) throw std::invalid_argument("the alphabet needs 16 characters");
  Shuffle(separators_, salt_);
  const double ratio = 3.5;
  // Keeps at most 3.5 digits per separator. The default 62 characters give 48 digits and 14
  // separators, about 3.43, and stay so. The 16 characters "0123456789abcdef" give 14 and 2, so 4
  // are wanted and two digits move over.
  if (separators_.empty() || static_cast<double>(alphabet_.size()) / separators_.size() > ratio) {
    size_t wanted = static_cast<size_t>(std::ceil(alphabet_.size() / ratio));
    if (wanted == 1) wanted = 2;
    if (wanted > separators_.size()) {
      const size_t missing = wanted - separators_.size();
      separators_ += alphabet_.substr(0, missing);
      alphabet_.erase(0, missing);
    } else {
      separators_.resize(wanted);
    }
  }
  Shuffle(alphabet_, salt_);
  // One guard for every twelve digits, rounded up: 48 digits give 4 guards and leave 44.
  const auto guardCount = static_cast<size_t>(std::ceil(alphabet_.size() / 12.0));
  if (alphabet_.size() < 3) {
    guards_ = separators_.substr(0, guardCount);
    separators_.erase(0, guardCount);
  } else {
    guards_ = alphabet_.substr(0, guardCount);
    alphabet_.erase(0, guardCount);
  }
}

std::string Hashids::Encode(const std::vector<int64_t>& numbers) const {
  if (numbers.empty()) return {};
  int64_t valuesHash = 0;
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (numbers[i] < 0) throw std::invalid_argument("only non-negative numbers can be encoded");
    valuesHash += numbers[i] % static_cast<int64_t>(i + 100);
  }
  std::string alphabet = alphabet_;
  // The first character depends on all the numbers and seeds the shuffles below. It stays in the
  // text because Decode needs it to repeat them.
  const char lottery = alphabet[static_cast<size_t>(valuesHash) % alphabet.size()];
  std::string text(1, lottery);
  for (size_t i = 0; i < numbers.size(); ++i) {
    std::string buffer = std::string(1, lottery) + salt_ + alphabet;
    // The key is cut to the alphabet's length and comes from a copy, since the alphabet changes
    // during the shuffle. Each round starts from the previous result, so equal numbers usually
    // look different.
    Shuffle(alphabet, std::string_view(buffer).substr(0, alphabet.size()));
    const std::string last = Hash(numbers[i], alphabet);
    text += last;
    if (i + 1 < numbers.size()) {
      const int64_t reduced = numbers[i] % (static_cast<unsigned char>(last[0]) + static_cast<int64_t>(i));
      text += separators_[static_cast<size_t>(reduced) % separators_.size()];
    }
  }
  if (text.size() < minLength_) {
    text.insert(text.begin(),
                guards_[static_cast<size_t>(valuesHash + static_cast<unsigned char>(text[0])) % guards_.size()]);
    // With the front guard, the first character and at least one digit, the text has three
    // characters by now, so index 2 exists.
    if (text.size() < minLength_) {
      text += guards_[static_cast<size_t>(valuesHash + static_cast<unsigned char>(text[2])) % guards_.size()];
    }
  }
  const size_t half = alphabet.size() / 2;
  while (text.size() < minLength_) {
    Shuffle(alphabet, std::string(alphabet));
    // Padding goes outside the guards, where Decode discards it. An excess is cut evenly from both
    // ends, which keeps the payload in the middle.
    text = alphabet.substr(half) + text + alphabet.substr(0, half);
    if (text.size() > minLength_) {
      const size_t excess = text.size() - minLength_;
      text = text.substr(excess / 2, minLength_);
    }
  }
  return text;
}

std::optional<std::vector<int64_t>> Hashids::Decode(std::string_view text) const {
  if (text.empty() || text.size() > 4096) return std::nullopt;
  // Strip the guards: the payload sits between the first and the second, if there are any.
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || guards_.find(text[i]) != std::string::npos) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  // Two or three parts mean that guards are present: padding, payload and perhaps padding again. A
  // front guard without padding leaves an empty first part, so the payload is still the second.
  std::string_view body = parts.size() == 2 || parts.size() == 3 ? parts[1] : parts[0];
  if (body.empty()) return std::nullopt;
  const char lottery = body[0];
  body.remove_prefix(1);
  std::vector<std::string_view> chunks;
  start = 0;
  for (size_t i = 0; i <= body.size(); ++i) {
    if (i == body.size() || separators_.find(body[i]) != std::string::npos) {
      chunks.push_back(body.substr(start, i - start));
      start = i + 1;
    }
  }
  std::string alphabet = alphabet_;
  std::vector<int64_t> numbers;
  for (std::string_view chunk : chunks) {
    std::string buffer = std::string(1, lottery) + salt_ + alphabet;
    Shuffle(alphabet, std::string_view(buffer).substr(0, alphabet.size()));
    const auto number = Unhash(chunk, alphabet);
    // An empty chunk, as between two adjacent separators, would read as 0, so it is refused
    // explicitly.
    if (!number || chunk.empty()) return std::nullopt;
    numbers.push_back(*number);
  }
  // Only a text that encodes back to itself is genuine.
  if (Encode(numbers) != text) return std::nullopt;
  return numbers;
}

}  // namespace zt
