// Delays, the speaker through the shared tunes, the clock test and the DOS shell.
#include <string>

#include "vaze/tests/fixture.h"

namespace {

using dosm::Adapter;
using vazetest::Heard;
using vazetest::Screen;
using vazetest::Tones;

TEST_F(Screen, DelaysRunOnTheWallClockAndEndAtAKey) {
  std::uint64_t t0 = mb_.Now();
  tm_delay(1000);
  EXPECT_GE(mb_.Now() - t0, 1000u);
  EXPECT_LT(mb_.Now() - t0, 1010u);
  t0 = mb_.Now();
  tm_sleep(2);
  EXPECT_GE(mb_.Now() - t0, 2000u);

  ASSERT_TRUE(dosm::kbd_push(dosm::keys::Char('k')));
  t0 = mb_.Now();
  tm_delay(1000);
  EXPECT_EQ(mb_.Now(), t0);  // a key already waiting: at once
  EXPECT_EQ(dosm::dos_getch(), 'k');  // and it is not read

  mb_.Wait(300).Key(dosm::keys::kEsc);
  t0 = mb_.Now();
  tm_delay(1000);
  EXPECT_LT(mb_.Now() - t0, 310u);
  EXPECT_EQ(dosm::dos_getch(), 27);
}

TEST_F(Screen, TunesOnTheSpeaker) {
  struct Case {
    const char* name;
    void (*play)();
    std::vector<Heard> want;
  };
  const Case cases[] = {
      {"error", snd_error, {{440, 100}, {110, 100}, {330, 100}, {220, 100}}},
      {"low beep", snd_low_beep, {{100, 100}}},
      {"beep", snd_beep, {{1200, 300}}},
      {"fast sweep", snd_sweep_fast, {{100, 1}, {500, 1}, {900, 1}, {1300, 1}, {1700, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dosports::ClearToneLog();
    c.play();
    EXPECT_EQ(Tones(), c.want);
    EXPECT_EQ(dosports::inp(dosports::kPortSpeaker) & 3, 0);  // nothing left sounding
  }
  // A key waiting ends every tone of a tune at once.
  dosports::ClearToneLog();
  ASSERT_TRUE(dosm::kbd_push(dosm::keys::kEnter));
  snd_error();
  EXPECT_EQ(Tones(), (std::vector<Heard>{{440, 0}, {110, 0}, {330, 0}, {220, 0}}));
}

TEST_F(Screen, ClockTestAndTheWindowSpeed) {
  EXPECT_EQ(tm_rtc_silent(), 0);
  EXPECT_EQ(tm_has_rtc(), 1);
  Boot({Adapter::Vga, 3, 25, true, 2, false});
  EXPECT_EQ(tm_rtc_silent(), 1);
  EXPECT_EQ(tm_has_rtc(), 0);
}

TEST_F(Screen, DatesAndTimesReadTheMachineClock) {
  mb_.SetStartTime({1994, 3, 5, 14, 7, 59, 0});
  char text[kDtDateTextSize];
  EXPECT_EQ(dt_time_text(dt_now_time(), text), 0);
  EXPECT_STREQ(text, "14:07:58");
  EXPECT_EQ(dt_date_text(dt_now_date(), text), 0);
  EXPECT_STREQ(text, "05/03/94");
}

TEST_F(Screen, ShellRunsTheCommandInterpreterAndStartsAgain) {
  Boot({dosm::Adapter::Vga, 3, 50, true, 2, true});
  scr_setattr(0x1E);
  scr_msg("busy");
  std::string top;
  int rows_inside = 0;
  mb_.OnCommand([&] {
    top = Text(0, 0, 19);
    rows_inside = dosm::video_state().rows;
  });
  const int releases = dosm::heap_release_count();
  EXPECT_EQ(scr_shell(), 0);
  EXPECT_EQ(mb_.Commands(), std::vector<std::string>{"COMMAND.COM"});
  EXPECT_EQ(top, "Type EXIT to return.");
  EXPECT_EQ(rows_inside, 50);  // scrbye kept the line mode found at start
  EXPECT_EQ(dosm::heap_release_count(), releases + 1);
  // Set up again as start-up does: its colours, its line mode, the status line blank.
  EXPECT_EQ(scr_getattr(), Slot(COL_NORMAL));
  EXPECT_EQ(dosm::video_state().rows, 50);
  EXPECT_EQ(Text(49), std::string(80, ' '));
  EXPECT_TRUE(vaze::core::S().initialised);

  mb_.SetCommandResult(-1);
  std::string seen;
  mb_.Wait(150).Check([&] { seen = Text(49, 0, 23); }).Key(dosm::keys::kEnter);
  EXPECT_EQ(scr_shell(), 0);
  EXPECT_EQ(seen, " Can't load COMMAND.COM.");
}

}  // namespace
