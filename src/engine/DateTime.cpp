/*
 * Converts between calendar fields, local time and seconds since the Unix epoch. Conversions try
 * the system's time functions first, through ToEpoch and FromEpoch, and fall back to plain day
 * arithmetic without time zones when those give no answer. FromFields is the gate that validates
 * fields, so parsed text and converted moments both pass through it. The clock override is kept
 * per thread and feeds Now and NowSecondsSinceEpoch.
 */
#include "engine/DateTime.h"

#include <cstdio>
#include <ctime>
#include <limits>

namespace engine {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Days since 1970-01-01 in the proleptic Gregorian calendar (H. Hinnant's algorithm), so
// dates far outside what time_t or mktime cover still have a place on one line.
constexpr std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
  // Counts years from March, which puts the leap day at the very end of a year, where it shifts no
  // later month.
  year -= month <= 2 ? 1 : 0;
  // Rounds down for negative years too, as plain division would round toward zero: year -1 belongs
  // to era -1, not 0.
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  // March is month 0 and February month 11; (153 * m + 2) / 5 gives the days before month m: 0 for
  // March, 31 for April, 61 for May.
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // An era of 400 years has 146097 days, and 719468 days separate 0000-03-01 from 1970-01-01. For
  // 1970-01-01 itself, era 4 gives 584388 and dayOfEra is 135080, so the result is 0.
  return era * 146097 + dayOfEra - 719468;
}

struct CivilDate {
  int year;
  int month;
  int day;
};

// The inverse of DaysFromCivil, using the same March-based years and eras; the two must change
// together.
constexpr CivilDate CivilFromDays(std::int64_t days) {
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  // Takes out the leap days before dividing by 365. On the era's last day, 146096, this is (146096
  // - 100 + 4 - 1) / 365 = 399; without the last term it would give 400, a year too many.
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  // January and February were counted with the March-based year before, so they get one year back.
  return {static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0)), month, day};
}

constexpr bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

constexpr int DaysInMonth(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Wall-clock seconds on a line without time zones: the fallback where mktime cannot help.
std::int64_t NaiveSeconds(const DateTime& value) {
  return DaysFromCivil(value.Year(), value.Month(), value.Day()) * kSecondsPerDay + value.Hour() * 3600 +
         value.Minute() * 60 + value.Second();
}

const std::int64_t kMinNaive = DaysFromCivil(1, 1, 1) * kSecondsPerDay;
const std::int64_t kMaxNaive = DaysFromCivil(9999, 12, 31) * kSecondsPerDay + kSecondsPerDay - 1;

DateTime FromNaive(std::int64_t seconds) {
  // Clamping to years 1 to 9999 guarantees that FromFields below returns a value, which is
  // dereferenced unchecked.
  if (seconds < kMinNaive) seconds = kMinNaive;
  if (seconds > kMaxNaive) seconds = kMaxNaive;
  std::int64_t days = seconds / kSecondsPerDay;
  std::int64_t rest = seconds % kSecondsPerDay;
  // Division truncates toward zero, so a moment before 1970 leaves a negative rest. For -1, days
  // becomes -1 and rest 86399, which is 1969-12-31 23:59:59.
  if (rest < 0) {
    rest += kSecondsPerDay;
    --days;
  }
  const CivilDate date = CivilFromDays(days);
  return *DateTime::FromFields(date.year, date.month, date.day, static_cast<int>(rest / 3600),
                               static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60));
}

// Where the platform's time_t cannot hold the moment (a 32-bit time_t past 2038, or year 1).
std::optional<std::int64_t> ToEpoch(const DateTime& value) {
  if constexpr (sizeof(std::time_t) < 8) {
    if (value.Year() < 1902 || value.Year() > 2037) return std::nullopt;
  }
  std::tm fields{};
  fields.tm_year = value.Year() - 1900;
  fields.tm_mon = value.Month() - 1;
  fields.tm_mday = value.Day();
  fields.tm_hour = value.Hour();
  fields.tm_min = value.Minute();
  fields.tm_sec = value.Second();
  // A negative value asks mktime to work out itself whether daylight saving applies.
  fields.tm_isdst = -1;
  const std::time_t epoch = std::mktime(&fields);
  // mktime reports failure as -1, which is also the second before the epoch, so that moment takes
  // the callers' fallback too.
  if (epoch == static_cast<std::time_t>(-1)) return std::nullopt;
  return static_cast<std::int64_t>(epoch);
}

std::optional<DateTime> FromEpoch(std::int64_t seconds) {
  // Checked before the cast, which could otherwise change the value where time_t is narrower than
  // 64 bits.
  if (seconds < std::numeric_limits<std::time_t>::min() || seconds > std::numeric_limits<std::time_t>::max())
    return std::nullopt;
  const std::time_t epoch = static_cast<std::time_t>(seconds);
  std::tm fields{};
#if defined(_WIN32)
  if (localtime_s(&fields, &epoch) != 0) return std::nullopt;
#else
  if (localtime_r(&epoch, &fields) == nullptr) return std::nullopt;
#endif
  // A leap second read from the system is folded into the minute so that Parse accepts every ToString.
  return DateTime::FromFields(fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour,
                              fields.tm_min, fields.tm_sec > 59 ? 59 : fields.tm_sec);
}

std::function<std::int64_t()>& Clock() {
  static thread_local std::function<std::int64_t()> clock;
  return clock;
}

// Letters in the pattern are digits of the named field; anything else must appear as written.
bool MatchPattern(std::string_view text, std::string_view pattern, int (&fields)[6]) {
  // Equal lengths keep text[i] in range below and rule out trailing characters.
  if (text.size() != pattern.size()) return false;
  constexpr std::string_view kLetters = "yMdHms";
  for (int& field : fields) field = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // The position in kLetters is the index into fields, and case matters: M is the month at 1, m
    // the minute at 4.
    const std::size_t field = kLetters.find(pattern[i]);
    if (field == std::string_view::npos) {
      if (text[i] != pattern[i]) return false;
      continue;
    }
    if (text[i] < '0' || text[i] > '9') return false;
    fields[field] = fields[field] * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

std::int64_t DateTime::NowSecondsSinceEpoch() {
  return Clock() ? Clock()() : static_cast<std::int64_t>(std::time(nullptr));
}

std::string DateTime::ToIso8601(std::int64_t secondsSinceEpoch) {
  const std::int64_t naiveEpoch = DaysFromCivil(1970, 1, 1) * kSecondsPerDay;
  // Where the system cannot place the moment in local time it is written in UTC.
  const std::optional<DateTime> local = FromEpoch(secondsSinceEpoch);
  const DateTime shown = local ? *local : FromNaive(naiveEpoch + secondsSinceEpoch);
  // The local wall clock read as if it were UTC, minus the true moment, is the zone's offset:
  // moment 0 shown as 01:00:00 gives 3600, written +01:00.
  std::int64_t offset = local ? NaiveSeconds(shown) - naiveEpoch - secondsSinceEpoch : 0;
  // A folded leap second would read as an offset of one second.
  offset = (offset + (offset >= 0 ? 30 : -30)) / 60 * 60;
  const char sign = offset < 0 ? '-' : '+';
  // The sign is printed separately, so the parts come from the magnitude: -12600 gives 210
  // minutes, hence -03:30.
  const std::int64_t minutes = (offset < 0 ? -offset : offset) / 60;
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", shown.Year(), shown.Month(),
                shown.Day(), shown.Hour(), shown.Minute(), shown.Second(), sign, static_cast<int>(minutes / 60),
                static_cast<int>(minutes % 60));
  return text;
}

std::optional<std::int64_t> DateTime::ParseIso8601(std::string_view text) {
  constexpr std::string_view kFields = "yyyy-MM-ddTHH:mm:ss";
  // At least one character of zone must follow, so a text without a zone is refused.
  if (text.size() < kFields.size() + 1) return std::nullopt;
  int f[6];  // year, month, day, hour, minute, second
  if (!MatchPattern(text.substr(0, kFields.size()), kFields, f)) return std::nullopt;
  const std::optional<DateTime> fields = FromFields(f[0], f[1], f[2], f[3], f[4], f[5]);
  if (!fields) return std::nullopt;
  const std::string_view zone = text.substr(kFields.size());
  std::int64_t offset = 0;
  if (zone != "Z") {
    int z[6];
    const bool ahead = zone.size() == 6 && zone[0] == '+';
    const bool behind = zone.size() == 6 && zone[0] == '-';
    // Hour and minute of the offset reuse the pattern's hour and minute letters.
    if (!(ahead || behind) || !MatchPattern(zone.substr(1), "HH:mm", z) || z[3] > 23 || z[4] > 59)
      return std::nullopt;
    offset = (ahead ? 1 : -1) * (z[3] * 3600 + z[4] * 60);
  }
  // The offset is subtracted to get back to UTC: 1970-01-01T01:00:00+01:00 is 3600 - 3600 = 0.
  return NaiveSeconds(*fields) - DaysFromCivil(1970, 1, 1) * kSecondsPerDay - offset;
}

DateTime DateTime::Now() {
  const std::int64_t seconds = NowSecondsSinceEpoch();
  if (std::optional<DateTime> local = FromEpoch(seconds)) return *local;
  return FromNaive(DaysFromCivil(1970, 1, 1) * kSecondsPerDay + seconds);
}

DateTime DateTime::Default() { return DateTime(1, 1, 1, 0, 0, 0); }

std::optional<DateTime> DateTime::FromFields(int year, int month, int day, int hour, int minute, int second) {
  if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
  // The month must be checked before this, since DaysInMonth uses it as an array index.
  if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
  return DateTime(year, month, day, hour, minute, second);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  int f[6];  // year, month, day, hour, minute, second
  // MatchPattern clears the fields on entry when lengths agree, so digits from a failed first try
  // do not leak into the second.
  if (MatchPattern(text, "MM/dd/yyyy HH:mm:ss", f) || MatchPattern(text, "yyyy-MM-dd HH:mm:ss", f))
    return FromFields(f[0], f[1], f[2], f[3], f[4], f[5]);
  return std::nullopt;
}

void DateTime::SetClockForTesting(std::function<std::int64_t()> secondsSinceEpoch) {
  Clock() = std::move(secondsSinceEpoch);
}

std::string DateTime::ToString() const {
  char text[32];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", month_, day_, year_, hour_, minute_, second_);
  return text;
}

std::int64_t DateTime::SecondsSince(const DateTime& earlier) const {
  const std::optional<std::int64_t> to = ToEpoch(*this);
  const std::optional<std::int64_t> from = ToEpoch(earlier);
  // Both moments must come from the same scale; mixing an epoch value with a naive one would add
  // the zone's offset to the difference.
  if (to && from) return *to - *from;
  return NaiveSeconds(*this) - NaiveSeconds(earlier);
}

DateTime DateTime::AddSeconds(std::int64_t seconds) const {
  std::int64_t target = 0;
  // Adding on the epoch scale counts real seconds across a clock change. Overflow, or a result
  // FromEpoch cannot express, such as year 10000, falls through to the naive sum.
  if (const std::optional<std::int64_t> epoch = ToEpoch(*this)) {
    if (!__builtin_add_overflow(*epoch, seconds, &target)) {
      if (std::optional<DateTime> local = FromEpoch(target)) return *local;
    }
  }
  const std::int64_t naive = NaiveSeconds(*this);
  // Saturate rather than overflow: both bounds lie far inside int64.
  if (seconds > kMaxNaive - naive) return FromNaive(kMaxNaive);
  if (seconds < kMinNaive - naive) return FromNaive(kMinNaive);
  return FromNaive(naive + seconds);
}

}  // namespace engine
