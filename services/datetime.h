// Dates and times in the packed 16-bit forms of DOS directory entries: checks, packing, texts
// and the clock. Shared by the Windows services and the DOS library.
//   packed time: bits 0..4 seconds / 2, 5..10 minutes, 11..15 hours
//   packed date: bits 0..4 day, 5..8 month, 9..15 year - 1980
#pragma once

#include <cstdint>

struct TimeParts {
  std::uint8_t seconds;
  std::uint8_t minutes;
  std::uint8_t hours;
};

struct DateParts {
  std::uint8_t day;
  std::uint8_t month;
  std::int16_t year;  // full year, 1995
};

// Text buffer sizes: "hh:mm:ss" and "dd/mm/yy"; a year from 2100 on prints three digits.
constexpr int kDtTimeTextSize = 9;
constexpr int kDtDateTextSize = 10;

int dt_is_leap(int year);
// Days of `month` (1..12) in `year`; 0 for a month outside 1..12.
int dt_days_in_month(int month, int year);
// 0 valid; 1 hours outside 0..23, 2 minutes outside 0..59, 3 seconds outside 0..59.
int dt_check_time(int hours, int minutes, int seconds);
// 0 valid; 1 year negative, 2 month outside 1..12, 3 day outside 1..days of the month.
int dt_check_date(int day, int month, int year);

std::uint16_t dt_pack_time(const TimeParts* parts);
std::uint16_t dt_pack_date(const DateParts* parts);
TimeParts* dt_unpack_time(std::uint16_t packed, TimeParts* parts);
DateParts* dt_unpack_date(std::uint16_t packed, DateParts* parts);

// The check's result; the text gets "hh:mm:ss" or "--:--:--".
int dt_time_text(std::uint16_t packed, char* text);
// The check's result; the text gets "dd/mm/yy" or "--/--/--".
int dt_date_text(std::uint16_t packed, char* text);

std::uint16_t dt_now_time();
std::uint16_t dt_now_date();

// The clock behind dt_now_*; nullptr restores the host's local time.
struct DtClock {
  void (*now)(void* ctx, DateParts* date, TimeParts* time);
  void* ctx;
};
void dt_set_clock(const DtClock* clock);
