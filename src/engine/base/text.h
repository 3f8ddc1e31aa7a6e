#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// All text is UTF-8. Padded and fixed forms ("07", "1.50") come from fmt: "{:02}", "{:.2f}".
namespace zt {

/// Rounded, with thousands grouped and at least `minDigits` digits: 25000 gives "25,000" and 5 gives "05".
std::string FormatGrouped(double value, char separator = ',', int minDigits = 2);
/// The shortest text that reads back as the same value: "109.18", "3".
std::string FormatFloat(float value);
/// Whole minutes and seconds: 75 gives "01:15".
std::string FormatMinutesSeconds(double seconds);

/// These accept blanks around the number and a sign, and nothing else.
std::optional<int> ParseInt(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }
std::string_view Trim(std::string_view text);
/// Keeps empty pieces.
std::vector<std::string> Split(std::string_view text, char separator);
std::string Join(const std::vector<std::string>& pieces, std::string_view separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
/// Change ASCII letters only.
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);

/// A malformed sequence gives U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view codePoints);
/// These count code points.
int Utf8Length(std::string_view text);
std::string Utf8Prefix(std::string_view text, int length);

/// The same on every machine and in every run; good for seeding a builder from a name.
uint32_t StableHash(std::string_view text);

}  // namespace zt
