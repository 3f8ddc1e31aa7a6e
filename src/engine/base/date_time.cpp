/*
 * Converts moments between tick counts, calendar fields, text and the Unix and file time epochs.
 * Calendar work goes through whole days since 1970, which is what the chrono types count, and the
 * day constants shift between the epochs. FromDate does not check its fields, so Parse validates
 * them before calling it. Parsed text ends up in UTC, and text without a zone is taken as UTC
 * already.
 */
#include "engine/base/date_time.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/base/math.h"
#include "engine/base/text.h"

namespace zt {
namespace {

namespace chrono = std::chrono;

constexpr int64_t kTicksPerDay = 86400 * TimeSpan::kTicksPerSecond;
// Both constants count days from 0001-01-01, this one to 1970-01-01 and the next to 1601-01-01.
constexpr int64_t kDaysBeforeUnixEpoch = 719'162;
constexpr int64_t kDaysBeforeFileTimeEpoch = 584'388;

chrono::sys_days DayOf(DateTime moment) {
  return chrono::sys_days(chrono::days(moment.ticks / kTicksPerDay - kDaysBeforeUnixEpoch));
}

chrono::year_month_day CalendarDate(int year, int month, int day) { return chrono::year(year) / month / day; }

/// Reads ".1234567" from the front of `text`.
TimeSpan TakeFraction(std::string_view& text) {
  TimeSpan fraction;
  if (!text.starts_with('.')) return fraction;
  text.remove_prefix(1);
  // ".25" adds 2 * 1,000,000 and 5 * 100,000 ticks. After seven digits the unit is 0, so further
  // digits add nothing but are still consumed, leaving the zone at the front of `text`.
  for (int64_t unit = TimeSpan::kTicksPerSecond / 10; !text.empty() && text[0] >= '0' && text[0] <= '9'; unit /= 10) {
    fraction.ticks += (text[0] - '0') * unit;
    text.remove_prefix(1);
  }
  return fraction;
}

std::optional<TimeSpan> ZoneOffset(std::string_view zone) {
  if (zone.empty() || zone == "Z") return TimeSpan{};
  if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || zone[3] != ':') return std::nullopt;
  const auto hours = ParseInt(zone.substr(1, 2));
  const auto minutes = ParseInt(zone.substr(4));
  if (!hours || !minutes) return std::nullopt;
  // The sign covers hours and minutes alike: "-02:30" is -150 minutes.
  return TimeSpan::FromMinutes((*hours * 60 + *minutes) * (zone[0] == '-' ? -1 : 1));
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
  constexpr double kLongest = 3.2e11;  // Ten thousand years.
  // The limit keeps the product near 3.2e18, within 64 bits, since llround has no defined result
  // beyond them. NaN becomes a length of 0.
  return {std::isnan(seconds) ? 0 : std::llround(Clamp(seconds, -kLongest, kLongest) * kTicksPerSecond)};
}

DateTime DateTime::FromDate(int year, int month, int day, int hour, int minute, int second) {
  const int64_t days = chrono::sys_days(CalendarDate(year, month, day)).time_since_epoch().count();
  return {(days + kDaysBeforeUnixEpoch) * kTicksPerDay +
          (hour * 3600LL + minute * 60LL + second) * TimeSpan::kTicksPerSecond};
}

DateTime DateTime::FromUnixSeconds(double seconds) {
  return DateTime{kDaysBeforeUnixEpoch * kTicksPerDay}.AddSeconds(seconds);
}

DateTime DateTime::FromFileTime(int64_t fileTime) { return {fileTime + kDaysBeforeFileTimeEpoch * kTicksPerDay}; }

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  const std::string whole(Trim(text));
  unsigned year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  int used = 0;
  // Each %n records how far the text has matched and does not count towards the result. `used`
  // thus stays at the end of the last complete part: 10 for a bare date, 16 after minutes, 19
  // after seconds. A half-written time such as "T09" is left in the rest and fails as a zone.
  if (std::sscanf(whole.c_str(), "%4u-%2u-%2u%n%*1[T ]%2u:%2u%n:%2u%n", &year, &month, &day, &used, &hour, &minute,
                  &used, &second, &used) < 3) {
    return std::nullopt;
  }
  // A second of 60 is let through for leap seconds and becomes the first second of the next
  // minute. The calendar check turns away dates such as 30 February.
  if (year < 1 || year > 9999 || !CalendarDate(year, month, day).ok() || hour > 23 || minute > 59 || second > 60) {
    return std::nullopt;
  }
  std::string_view rest = std::string_view(whole).substr(used);
  const TimeSpan fraction = TakeFraction(rest);
  const auto offset = ZoneOffset(rest);
  if (!offset) return std::nullopt;
  // The offset is how far local time is ahead of UTC, so it is subtracted: 12:00+02:30 is 09:30
  // UTC.
  return FromDate(year, month, day, hour, minute, second) + fraction - *offset;
}

int DateTime::Year() const { return static_cast<int>(chrono::year_month_day(DayOf(*this)).year()); }
int DateTime::Month() const { return static_cast<unsigned>(chrono::year_month_day(DayOf(*this)).month()); }
int DateTime::Day() const { return static_cast<unsigned>(chrono::year_month_day(DayOf(*this)).day()); }
// Days are counted from 1, so 1 January is 1.
int DateTime::DayOfYear() const { return (*this - FromDate(Year(), 1, 1)).Days() + 1; }
int DateTime::DayOfWeek() const { return chrono::weekday(DayOf(*this)).c_encoding(); }
double DateTime::UnixSeconds() const { return (*this - FromUnixSeconds(0)).TotalSeconds(); }
int64_t DateTime::FileTime() const { return ticks - kDaysBeforeFileTimeEpoch * kTicksPerDay; }

std::string DateTime::ToString() const {
  std::string text = Format("yyyy-MM-ddTHH:mm:ss");
  if (const int64_t fraction = ticks % TimeSpan::kTicksPerSecond) {
    text += fmt::format(".{:07}", fraction);
    // 2,500,000 ticks give ".2500000", trimmed to ".25". The fraction is not 0 here, so trimming
    // stops at one of its digits and never reaches the point.
    text.erase(text.find_last_not_of('0') + 1);
  }
  return text + 'Z';
}

std::string DateTime::Format(std::string_view pattern) const {
  const std::pair<std::string_view, int> parts[] = {
      {"yyyy", Year()}, {"MM", Month()},  {"dd", Day()},
      {"HH", Hour()},   {"mm", Minute()}, {"ss", Second()}, {"fff", TimeOfDay().Milliseconds()}};
  std::string text(pattern);
  // Pads each value with zeros to the length of its mark, so March is "03" for MM. Marks are
  // replaced wherever they occur, even inside words, while the digits put in can't match a later
  // mark.
  for (const auto& [mark, value] : parts) text = ReplaceAll(text, mark, fmt::format("{:0{}}", value, mark.size()));
  return text;
}

}  // namespace zt
