// Packed dates and times, their checks and texts, and the clock.
#include "services/datetime.h"

#include <array>
#include <cstring>
#include <ctime>

namespace {

// Days per month, January first; February of a leap year has one more.
constexpr std::array<int, 12> kDaysInMonth = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// struct tm counts months from 0 and years from 1900, hence the two corrections. The context
// argument is not needed for the host clock.
void HostNow(void*, DateParts* date, TimeParts* time) {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  date->day = static_cast<std::uint8_t>(tm.tm_mday);
  date->month = static_cast<std::uint8_t>(tm.tm_mon + 1);
  date->year = static_cast<std::int16_t>(tm.tm_year + 1900);
  time->hours = static_cast<std::uint8_t>(tm.tm_hour);
  time->minutes = static_cast<std::uint8_t>(tm.tm_min);
  time->seconds = static_cast<std::uint8_t>(tm.tm_sec);
}

const DtClock kHostClock = {HostNow, nullptr};

// "%02d" of a value the checks have bounded (0..999), then `sep`; returns the next position.
char* PutField(char* p, unsigned v, char sep) {
  if (v >= 100) *p++ = static_cast<char>('0' + v / 100 % 10);
  *p++ = static_cast<char>('0' + v / 10 % 10);
  *p++ = static_cast<char>('0' + v % 10);
  *p++ = sep;
  return p;
}
// Points at the clock in use and is never null, so the dt_now functions call through it without a
// test.
const DtClock* g_clock = &kHostClock;

}  // namespace

int dt_is_leap(int year) { return (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)) ? 1 : 0; }

// Returns 0 for a month outside 1..12, which also keeps the table index in range.
int dt_days_in_month(int month, int year) {
  if (month < 1 || month > 12) return 0;
  if (month == 2 && dt_is_leap(year)) return 29;
  return kDaysInMonth[static_cast<std::size_t>(month - 1)];
}

// The result names the first bad field: 1 hours, 2 minutes, 3 seconds.
int dt_check_time(int hours, int minutes, int seconds) {
  if (hours < 0 || hours > 23) return 1;
  if (minutes < 0 || minutes > 59) return 2;
  if (seconds < 0 || seconds > 59) return 3;
  return 0;
}

// The month is checked before the day because the day's limit depends on it. The result is 1 for
// the year, 2 for the month and 3 for the day.
int dt_check_date(int day, int month, int year) {
  if (year < 0) return 1;
  if (month < 1 || month > 12) return 2;
  if (day < 1 || day > dt_days_in_month(month, year)) return 3;
  return 0;
}

// Hours take the top 5 bits, minutes 6 and half the seconds 5, so odd seconds are lost: 13:45:31
// packs to 26624 + 1440 + 15 = 28079 and unpacks as 13:45:30.
std::uint16_t dt_pack_time(const TimeParts* parts) {
  return static_cast<std::uint16_t>(((parts->hours & 31u) << 11) | ((parts->minutes & 63u) << 5) |
                                    ((parts->seconds / 2u) & 31u));
}

// Seven bits hold the year from 1980, so only 1980..2107 survive; 1979 would wrap round to 2107.
// 15 March 2024 packs to 22528 + 96 + 15 = 22639.
std::uint16_t dt_pack_date(const DateParts* parts) {
  const unsigned year = static_cast<unsigned>(parts->year - 1980) & 127u;
  return static_cast<std::uint16_t>((year << 9) | ((parts->month & 15u) << 5) | (parts->day & 31u));
}

TimeParts* dt_unpack_time(std::uint16_t packed, TimeParts* parts) {
  parts->seconds = static_cast<std::uint8_t>((packed & 31u) * 2u);
  parts->minutes = static_cast<std::uint8_t>((packed >> 5) & 63u);
  parts->hours = static_cast<std::uint8_t>(packed >> 11);
  return parts;
}

DateParts* dt_unpack_date(std::uint16_t packed, DateParts* parts) {
  parts->day = static_cast<std::uint8_t>(packed & 31u);
  parts->month = static_cast<std::uint8_t>((packed >> 5) & 15u);
  parts->year = static_cast<std::int16_t>((packed >> 9) + 1980);
  return parts;
}

int dt_time_text(std::uint16_t packed, char* text) {
  TimeParts t;
  dt_unpack_time(packed, &t);
  // Unpacking can yield hours up to 31, minutes up to 63 and seconds up to 62, so a packed value
  // need not be a real time.
  const int rc = dt_check_time(t.hours, t.minutes, t.seconds);
  if (rc != 0) {
    std::memcpy(text, "--:--:--", kDtTimeTextSize);
    return rc;
  }
  char* p = PutField(text, t.hours, ':');
  p = PutField(p, t.minutes, ':');
  PutField(p, t.seconds, '\0');
  return 0;
}

int dt_date_text(std::uint16_t packed, char* text) {
  DateParts d;
  dt_unpack_date(packed, &d);
  // A packed 0 has month 0 and so gives dashes and the result 2, whereas a packed time of 0 is a
  // valid midnight.
  const int rc = dt_check_date(d.day, d.month, d.year);
  if (rc != 0) {
    std::memcpy(text, "--/--/--", 9);
    return rc;
  }
  // 1999 gives 99 and 2000 gives 00. From 2100 on the year has three digits, 2107 giving 107, so
  // `text` needs ten bytes and not nine.
  const int yy = d.year - 1900 < 100 ? d.year - 1900 : d.year - 2000;
  char* p = PutField(text, d.day, '/');
  p = PutField(p, d.month, '/');
  PutField(p, static_cast<unsigned>(yy), '\0');
  return 0;
}

std::uint16_t dt_now_time() {
  DateParts d{};
  TimeParts t{};
  g_clock->now(g_clock->ctx, &d, &t);
  return dt_pack_time(&t);
}

// Reads the clock separately from dt_now_time, so a date and time fetched around midnight may
// belong to different days.
std::uint16_t dt_now_date() {
  DateParts d{};
  TimeParts t{};
  g_clock->now(g_clock->ctx, &d, &t);
  return dt_pack_date(&d);
}

// Only the pointer is kept, so the clock must outlive its use; null brings back the host clock.
void dt_set_clock(const DtClock* clock) { g_clock = clock != nullptr ? clock : &kHostClock; }
