#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A local date and time to the second, years 0001 to 9999.
class DateTime {
 public:
  // Through the injectable clock, converted to local time.
  [[nodiscard]] static DateTime Now();
  // The earliest value, 01/01/0001 00:00:00: "long ago" for anything that never happened.
  [[nodiscard]] static DateTime Default();
  // Empty if the fields name no real moment (13th month, 30 February, 24:00, year 0).
  [[nodiscard]] static std::optional<DateTime> FromFields(int year, int month, int day, int hour = 0,
                                                          int minute = 0, int second = 0);
  // "MM/dd/yyyy HH:mm:ss" (what ToString writes) or "yyyy-MM-dd HH:mm:ss", exactly.
  [[nodiscard]] static std::optional<DateTime> Parse(std::string_view text);

  // Seconds since the Unix epoch, on this thread; an empty function restores the system clock.
  static void SetClockForTesting(std::function<std::int64_t()> secondsSinceEpoch);

  // The injectable clock itself: seconds since the Unix epoch.
  [[nodiscard]] static std::int64_t NowSecondsSinceEpoch();
  // "yyyy-MM-ddTHH:mm:ss+hh:mm": local time with its offset from UTC, digits only, whatever the
  // user's locale. The offset makes the text name one moment, so it still reads right after a
  // change of time zone or daylight saving.
  [[nodiscard]] static std::string ToIso8601(std::int64_t secondsSinceEpoch);
  // The moment such a text names ("Z" is accepted for +00:00); empty for anything else.
  [[nodiscard]] static std::optional<std::int64_t> ParseIso8601(std::string_view text);

  [[nodiscard]] int Year() const { return year_; }
  [[nodiscard]] int Month() const { return month_; }
  [[nodiscard]] int Day() const { return day_; }
  [[nodiscard]] int Hour() const { return hour_; }
  [[nodiscard]] int Minute() const { return minute_; }
  [[nodiscard]] int Second() const { return second_; }

  // "MM/dd/yyyy HH:mm:ss", 24-hour.
  [[nodiscard]] std::string ToString() const;

  // Elapsed seconds from `earlier` to this; negative if `earlier` is later. Counts real
  // seconds across daylight-saving changes wherever the system can place both moments.
  [[nodiscard]] std::int64_t SecondsSince(const DateTime& earlier) const;
  // Clamped to the years 0001 to 9999.
  [[nodiscard]] DateTime AddSeconds(std::int64_t seconds) const;

  friend auto operator<=>(const DateTime&, const DateTime&) = default;

 private:
  DateTime(int year, int month, int day, int hour, int minute, int second)
      : year_(year), month_(month), day_(day), hour_(hour), minute_(minute), second_(second) {}

  // Field order matters: the defaulted comparison reads them from year down.
  int year_;
  int month_;
  int day_;
  int hour_;
  int minute_;
  int second_;
};

}  // namespace engine
