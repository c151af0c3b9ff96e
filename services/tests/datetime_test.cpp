// Packed dates and times, worked by hand from the bit layouts.
#include "services/datetime.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A year divisible by 100 is a leap year when 400 divides it as well: 2000 is one, 1900 and 2100
// are not.
TEST(DateTime, LeapYearsAndMonthLengths) {
  struct Case { int year, leap; };
  constexpr Case kLeap[] = {{1996, 1}, {2000, 1}, {1900, 0}, {2100, 0}, {2004, 1}, {1995, 0}};
  for (const Case& c : kLeap) EXPECT_EQ(dt_is_leap(c.year), c.leap) << c.year;
  EXPECT_EQ(dt_days_in_month(2, 1996), 29);
  EXPECT_EQ(dt_days_in_month(2, 1900), 28);
  EXPECT_EQ(dt_days_in_month(4, 1995), 30);
  EXPECT_EQ(dt_days_in_month(12, 1995), 31);
  EXPECT_EQ(dt_days_in_month(13, 1995), 0);
  EXPECT_EQ(dt_days_in_month(0, 1995), 0);
}

// The result numbers the failing part from the largest unit: 1 for year or hours, 2 for month or
// minutes, 3 for day or seconds. So 40/0/1995 gives 2 for its month although the day is wrong too.
// The day comes last because its limit depends on the other two.
TEST(DateTime, ChecksReportTheFirstFailingPart) {
  struct Case { int a, b, c, want; };
  constexpr Case kDates[] = {  // day, month, year
      {29, 2, 2000, 0}, {29, 2, 1999, 3}, {31, 4, 1995, 3}, {1, 13, 1995, 2},
      {0, 1, 1995, 3},  {31, 12, 1999, 0}, {1, 1, -1, 1},   {0, 0, -1, 1}, {40, 0, 1995, 2},
  };
  for (const Case& c : kDates) EXPECT_EQ(dt_check_date(c.a, c.b, c.c), c.want) << c.a << "/" << c.b << "/" << c.c;
  constexpr Case kTimes[] = {  // hours, minutes, seconds
      {0, 0, 0, 0}, {23, 59, 59, 0}, {24, 0, 0, 1}, {23, 60, 0, 2}, {23, 59, 60, 3}, {24, 60, 60, 1}, {-1, 0, 0, 1},
  };
  for (const Case& c : kTimes) EXPECT_EQ(dt_check_time(c.a, c.b, c.c), c.want) << c.a << ":" << c.b << ":" << c.c;
}

TEST(DateTime, PackingAndUnpacking) {
  // 14:07:59 -> (14 << 11) | (7 << 5) | 29 = 28672 + 224 + 29
  const TimeParts t{59, 7, 14};
  // Seconds are stored in pairs: 59 / 2 = 29, so the odd second is lost and unpacking gives 58
  // below.
  EXPECT_EQ(dt_pack_time(&t), 28925);
  // 5 March 1994 -> (14 << 9) | (3 << 5) | 5 = 7168 + 96 + 5
  const DateParts d{5, 3, 1994};
  EXPECT_EQ(dt_pack_date(&d), 7269);
  // Each part is taken modulo its field: day 33 -> 1, month 17 -> 1, 2108 -> 1980.
  const DateParts wrap{33, 17, 2108};
  EXPECT_EQ(dt_pack_date(&wrap), (1 << 5) | 1);

  TimeParts ut{};
  EXPECT_EQ(dt_unpack_time(28925, &ut), &ut);
  EXPECT_EQ(ut.hours, 14);
  EXPECT_EQ(ut.minutes, 7);
  EXPECT_EQ(ut.seconds, 58);
  DateParts ud{};
  // Unpacking does not check its input: with all bits set the fields are 31, 15 and 127, and 1980
  // + 127 = 2107.
  EXPECT_EQ(dt_unpack_date(0xFFFF, &ud), &ud);  // damaged: 31/15/2107
  EXPECT_EQ(ud.day, 31);
  EXPECT_EQ(ud.month, 15);
  EXPECT_EQ(ud.year, 2107);
}

// A stamp that fails the check returns the check's code and gets dashes. Years from 2000 on are
// written less 2000 with at least two digits: field 123 is 2103 and prints as 103, so a date can
// take nine characters.
TEST(DateTime, Texts) {
  struct Case { std::uint16_t packed; int want; const char* text; };
  constexpr Case kDates[] = {
      {(14 << 9) | (3 << 5) | 5, 0, "05/03/94"},     // 5 March 1994
      {(20 << 9) | (1 << 5) | 1, 0, "01/01/00"},     // 1 January 2000
      {(123 << 9) | (6 << 5) | 9, 0, "09/06/103"},   // 9 June 2103
      {(19 << 9) | (12 << 5) | 31, 0, "31/12/99"},   // 31 December 1999
      {(24 << 9) | (2 << 5) | 29, 0, "29/02/04"},    // 29 February 2004
      {(19 << 9) | (2 << 5) | 29, 3, "--/--/--"},    // 29 February 1999
      {(15 << 9) | (13 << 5) | 1, 2, "--/--/--"},    // month 13
      {0, 2, "--/--/--"},                            // an empty stamp
  };
  for (const Case& c : kDates) {
    char text[kDtDateTextSize];
    // Filling with x makes a missing terminator show up in the string comparison.
    std::memset(text, 'x', sizeof text);
    EXPECT_EQ(dt_date_text(c.packed, text), c.want) << c.text;
    EXPECT_STREQ(text, c.text);
  }
  constexpr Case kTimes[] = {
      {(14 << 11) | (7 << 5) | 29, 0, "14:07:58"},
      {(9 << 11) | (5 << 5) | 0, 0, "09:05:00"},
      {(23 << 11) | (59 << 5) | 29, 0, "23:59:58"},
      {(12 << 11) | (0 << 5) | 31, 3, "--:--:--"},   // seconds field 31 -> 62
      {(12 << 11) | (0 << 5) | 30, 3, "--:--:--"},   // 60
      {(12 << 11) | (60 << 5) | 0, 2, "--:--:--"},
      {(24 << 11) | (0 << 5) | 0, 1, "--:--:--"},
  };
  for (const Case& c : kTimes) {
    char text[kDtTimeTextSize];
    std::memset(text, 'x', sizeof text);
    EXPECT_EQ(dt_time_text(c.packed, text), c.want) << c.text;
    EXPECT_STREQ(text, c.text);
  }
}

void At140759(void*, DateParts* d, TimeParts* t) {
  *d = {31, 12, 1999};
  *t = {59, 7, 14};
}

TEST(DateTime, ClockIsPackedFromTheInstalledClock) {
  const DtClock clock = {At140759, nullptr};
  dt_set_clock(&clock);
  char text[kDtDateTextSize];
  EXPECT_EQ(dt_time_text(dt_now_time(), text), 0);
  EXPECT_STREQ(text, "14:07:58");
  EXPECT_EQ(dt_date_text(dt_now_date(), text), 0);
  EXPECT_STREQ(text, "31/12/99");
  // The host's clock comes back before the local clock structure ends; its date is not known here,
  // so the check is limited to the return code.
  dt_set_clock(nullptr);
  EXPECT_EQ(dt_date_text(dt_now_date(), text), 0);  // the host's clock reads a valid date
}

}  // namespace
