#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zt {

/// A length of time in ticks of 100 ns.
struct TimeSpan {
  static constexpr int64_t kTicksPerSecond = 10'000'000;

  int64_t ticks = 0;

  static TimeSpan FromSeconds(double seconds);
  static TimeSpan FromMilliseconds(double milliseconds) { return FromSeconds(milliseconds / 1000); }
  static TimeSpan FromMinutes(double minutes) { return FromSeconds(minutes * 60); }
  static TimeSpan FromHours(double hours) { return FromSeconds(hours * 3600); }
  static TimeSpan FromDays(double days) { return FromSeconds(days * 86400); }

  double TotalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
  double TotalMilliseconds() const { return TotalSeconds() * 1000; }
  double TotalMinutes() const { return TotalSeconds() / 60; }
  double TotalHours() const { return TotalSeconds() / 3600; }
  double TotalDays() const { return TotalSeconds() / 86400; }

  /// The parts that a countdown shows; each has the sign of the whole.
  int Days() const { return static_cast<int>(ticks / kTicksPerSecond / 86400); }
  int Hours() const { return static_cast<int>(ticks / kTicksPerSecond / 3600 % 24); }
  int Minutes() const { return static_cast<int>(ticks / kTicksPerSecond / 60 % 60); }
  int Seconds() const { return static_cast<int>(ticks / kTicksPerSecond % 60); }
  int Milliseconds() const { return static_cast<int>(ticks / 10'000 % 1000); }

  auto operator<=>(const TimeSpan&) const = default;
  TimeSpan operator+(TimeSpan other) const { return {ticks + other.ticks}; }
  TimeSpan operator-(TimeSpan other) const { return {ticks - other.ticks}; }
};

/// A moment in ticks of 100 ns since 0001-01-01. It carries no time zone; the game keeps UTC.
struct DateTime {
  int64_t ticks = 0;

  static DateTime FromDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  static DateTime FromUnixSeconds(double seconds);
  /// From ticks since 1601-01-01.
  static DateTime FromFileTime(int64_t fileTime);
  /// Reads ISO 8601: a date, optionally with a time, a fraction and a zone, which is converted to UTC.
  static std::optional<DateTime> Parse(std::string_view text);

  int Year() const;
  int Month() const;
  int Day() const;
  int DayOfYear() const;
  int DayOfWeek() const;  ///< 0 is Sunday.
  int Hour() const { return TimeOfDay().Hours(); }
  int Minute() const { return TimeOfDay().Minutes(); }
  int Second() const { return TimeOfDay().Seconds(); }
  TimeSpan TimeOfDay() const { return {ticks % (86400 * TimeSpan::kTicksPerSecond)}; }
  /// The midnight that began this day.
  DateTime Date() const { return *this - TimeOfDay(); }
  double UnixSeconds() const;
  int64_t FileTime() const;

  DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
  DateTime AddMinutes(double minutes) const { return *this + TimeSpan::FromMinutes(minutes); }
  DateTime AddHours(double hours) const { return *this + TimeSpan::FromHours(hours); }
  DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }

  /// "2026-03-01T09:05:00Z", with a fraction only where there is one.
  std::string ToString() const;
  /// Replaces yyyy, MM, dd, HH, mm, ss and fff in `pattern`.
  std::string Format(std::string_view pattern) const;

  auto operator<=>(const DateTime&) const = default;
  DateTime operator+(TimeSpan span) const { return {ticks + span.ticks}; }
  DateTime operator-(TimeSpan span) const { return {ticks - span.ticks}; }
  TimeSpan operator-(DateTime other) const { return {ticks - other.ticks}; }
};

}  // namespace zt
