// The DOS machine: adapters and line modes, the BIOS services, the C runtime pieces and the
// memory backend's script.
#include "platform/dos/machine.h"

#include <gtest/gtest.h>

#include "platform/dos/keys.h"
#include "platform/dos/memory_backend.h"

namespace {

using dosm::Adapter;
using dosm::Regs;

// Runs one interrupt and returns the registers as the service left them. Registers a service does
// not touch keep the values passed in, and several tests use that to tell an answer from silence.
Regs Call(int intno, std::uint16_t ax, std::uint16_t bx = 0, std::uint16_t cx = 0, std::uint16_t dx = 0) {
  Regs r;
  r.ax = ax;
  r.bx = bx;
  r.cx = cx;
  r.dx = dx;
  dosm::int86(intno, &r);
  return r;
}

TEST(Machine, AdaptersDecideTheLineModes) {
  struct Case {
    const char* name;
    Adapter adapter;
    std::uint8_t mode;
    int rows_8x8;     // after loading the 8x8 font (int 10h 1112h)
    int rows_8x16;    // after loading the 8x16 font (1114h) over it
    bool ega_answers;  // int 10h 12h BL 10h
    bool vga_answers;  // int 10h 1A00h
  };
  // The row counts are scan lines divided by font height: 350 / 8 gives 43 on EGA, 400 / 8 gives
  // 50 and 400 / 16 gives 25 on VGA. CGA and MDA ignore both font calls and stay at 25.
  const Case cases[] = {
      {"CGA", Adapter::Cga, 3, 25, 25, false, false},
      {"MDA", Adapter::Mda, 7, 25, 25, false, false},
      {"EGA", Adapter::Ega, 3, 43, 43, true, false},  // EGA has no 8x16 font
      {"VGA", Adapter::Vga, 3, 50, 25, true, true},
      {"VGA mono", Adapter::Vga, 7, 50, 25, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The fourth field says whether a mouse answers and the last whether the real-time clock does,
    // as the tests that turn them off show.
    ASSERT_EQ(dosm::Reset({c.adapter, c.mode, 25, true, 2, true}, nullptr), 0);
    EXPECT_EQ(dosm::video_state().rows, 25);
    EXPECT_EQ(dosm::video_state().segment, c.mode == 7 ? dosm::kMonoTextSeg : dosm::kColourTextSeg);
    Call(0x10, 0x1112);
    EXPECT_EQ(dosm::video_state().rows, c.rows_8x8);
    Call(0x10, 0x1114);
    EXPECT_EQ(dosm::video_state().rows, c.rows_8x16);
    // The query is recognised by BL changing: an adapter that does not know it leaves the 10h that
    // was passed in.
    EXPECT_EQ(Call(0x10, 0x1200, 0x0010).bl() != 0x10, c.ega_answers);
    EXPECT_EQ(Call(0x10, 0x1A00).al() == 0x1A, c.vga_answers);
  }
  // What the adapter cannot show is refused.
  EXPECT_EQ(dosm::Reset({Adapter::Cga, 3, 43, true, 2, true}, nullptr), 1);
  // EGA's 350 scan lines hold only 43 rows of the 8x8 font, so 50 is refused; mode 7 on CGA and
  // mode 3 on MDA fail for lack of the mode itself.
  EXPECT_EQ(dosm::Reset({Adapter::Ega, 3, 50, true, 2, true}, nullptr), 1);
  EXPECT_EQ(dosm::Reset({Adapter::Cga, 7, 25, true, 2, true}, nullptr), 1);
  EXPECT_EQ(dosm::Reset({Adapter::Mda, 3, 25, true, 2, true}, nullptr), 1);
  ASSERT_EQ(dosm::Reset({Adapter::Ega, 3, 43, true, 2, true}, nullptr), 0);
  // The BIOS data area stores the last row's number, not the count: 43 rows read as 42.
  EXPECT_EQ(dosm::real_readb(dosm::kBiosDataSeg, dosm::kBdaRowsMinus1), 42);
  EXPECT_EQ(dosm::real_readw(dosm::kBiosDataSeg, dosm::kBdaCharHeight), 8);
}

TEST(Machine, MemoryWrapsAtOneMegabyteAndTheTextScreenStartsBlank) {
  ASSERT_EQ(dosm::Reset({}, nullptr), 0);
  dosm::real_writeb(0x0000, 0x0000, 0x5A);
  // FFFF:0010 is linear 100000h, one past the megabyte, and comes back to address 0, where the
  // byte was just written.
  EXPECT_EQ(dosm::real_readb(0xFFFF, 0x0010), 0x5A);
  EXPECT_EQ(dosm::real_readw(dosm::kColourTextSeg, 0), 0x0720);
  // The last cell of an 80 by 25 screen is at 4000 - 2 = 3998; 0720h is a blank in attribute 07h.
  EXPECT_EQ(dosm::real_readw(dosm::kColourTextSeg, 80 * 25 * 2 - 2), 0x0720);
  EXPECT_EQ(dosm::real_readw(dosm::kBiosDataSeg, dosm::kBdaColumns), 80);
}

TEST(Machine, TeletypeWritesAtTheCursorAndScrollsAtTheBottom) {
  ASSERT_EQ(dosm::Reset({}, nullptr), 0);
  // CR returns to column 0 and LF moves down a row, so C lands at the start of row 1, byte 80 * 2
  // = 160.
  dosm::dos_cputs("AB\r\nC");
  EXPECT_EQ(dosm::real_readb(dosm::kColourTextSeg, 0), 'A');
  EXPECT_EQ(dosm::real_readb(dosm::kColourTextSeg, 160), 'C');
  EXPECT_EQ(dosm::console_log(), "AB\r\nC");
  Call(0x10, 0x0200, 0, 0, 0x1805);  // row 24, column 5
  dosm::dos_putch('\n');
  EXPECT_EQ(dosm::video_state().cursor_row, 24);
  // A line feed alone keeps the column, even when it scrolls.
  EXPECT_EQ(dosm::video_state().cursor_col, 5);
  EXPECT_EQ(dosm::real_readb(dosm::kColourTextSeg, 0), 'C');  // row 1 moved up to row 0
  EXPECT_EQ(dosm::real_readb(dosm::kColourTextSeg, 1), 0x07);
}

TEST(Machine, KeyboardRingAndExtendedKeys) {
  ASSERT_EQ(dosm::Reset({}, nullptr), 0);
  for (int i = 0; i < 15; ++i) EXPECT_TRUE(dosm::kbd_push(dosm::keys::Char('a')));
  EXPECT_FALSE(dosm::kbd_push(dosm::keys::Char('b')));  // 16 slots hold 15 keys
  for (int i = 0; i < 15; ++i) EXPECT_EQ(dosm::dos_getch(), 'a');
  EXPECT_EQ(dosm::dos_kbhit(), 0);
  ASSERT_TRUE(dosm::kbd_push(dosm::keys::kF1));
  EXPECT_EQ(Call(0x16, 0x0100).ax, dosm::keys::kF1);  // peeking leaves it
  // F1 has no character, so dos_getch gives it in two calls: 0 first, then the scan code 3Bh.
  // Between them dos_kbhit must report a key although the ring is already empty.
  EXPECT_EQ(dosm::dos_getch(), 0);
  EXPECT_EQ(dosm::dos_kbhit(), 1);  // the second code waits
  EXPECT_EQ(dosm::dos_getch(), 0x3B);
  dosm::set_shift_flags(dosm::kShiftCaps | dosm::kShiftInsert);
  // Caps Lock is 40h and Insert is 80h, together C0h.
  EXPECT_EQ(Call(0x16, 0x0200).al(), 0xC0);
  // A key word has the scan code in the high byte and the character in the low one; with Alt the
  // low byte is 0.
  EXPECT_EQ(dosm::keys::Char('A'), 0x1E41);
  EXPECT_EQ(dosm::keys::Alt('9'), 0x8000);
  EXPECT_EQ(dosm::keys::Alt('E'), 0x1200);
}

TEST(Machine, MousePresentAndAbsent) {
  ASSERT_EQ(dosm::Reset({}, nullptr), 0);
  EXPECT_EQ(Call(0x33, 0x0000).ax, 0xFFFF);
  Call(0x33, 0x0008, 0, 0, 80);      // rows 0..10
  // The column 300 falls in cell 37, which starts at 37 * 8 = 296. The row 190 is first cut to the
  // limit of 80.
  Call(0x33, 0x0004, 0, 300, 190);   // clamped into the range, snapped to cells
  Regs r = Call(0x33, 0x0003);
  EXPECT_EQ(r.cx, 296);
  EXPECT_EQ(r.dx, 80);
  dosm::mouse_set_buttons(2);
  EXPECT_EQ(Call(0x33, 0x0003).bx, 2);

  ASSERT_EQ(dosm::Reset({Adapter::Vga, 3, 25, false, 2, true}, nullptr), 0);
  EXPECT_EQ(Call(0x33, 0x0000).ax, 0x0000);  // nothing answers
  // The registers carry marker values; BX coming back as 1111h shows that no driver touched it.
  r = Call(0x33, 0x0003, 0x1111, 0x2222, 0x3333);
  EXPECT_EQ(r.bx, 0x1111);
}

TEST(Machine, RealTimeClockAnswersOnlyWhenPresent) {
  dosm::MemoryBackend mb;
  mb.SetStartTime({1995, 3, 5, 14, 7, 59, 0});
  ASSERT_EQ(mb.Install({Adapter::Vga, 3, 25, true, 2, true}), 0);
  Regs r = Call(0x1A, 0x0200, 0, 0xFFFF);
  // The clock answers in BCD: 14:07 is 1407h, with the hour in CH and the minute in CL, and the
  // seconds are 59h in DH.
  EXPECT_EQ(r.cx, 0x1407);
  EXPECT_EQ(r.dh(), 0x59);
  ASSERT_EQ(mb.Install({Adapter::Vga, 3, 25, true, 2, false}), 0);
  EXPECT_EQ(Call(0x1A, 0x0200, 0, 0xFFFF).cx, 0xFFFF);
}

TEST(Machine, HeapsFailOnRequestAndKnowTheirBlocks) {
  ASSERT_EQ(dosm::Reset({}, nullptr), 0);
  // Counts are compared with their values at the start, so the test does not depend on blocks or
  // errors left from before.
  const int near0 = dosm::heap_blocks(dosm::Heap::Near), errors0 = dosm::heap_errors();
  // Lets one far allocation through, then fails the next two; the fourth succeeds again.
  dosm::heap_fail(dosm::Heap::Far, 1, 2);
  void* a = dosm::dos_farmalloc(10);
  EXPECT_NE(a, nullptr);
  EXPECT_EQ(dosm::dos_farmalloc(10), nullptr);
  EXPECT_EQ(dosm::dos_farmalloc(10), nullptr);
  void* b = dosm::dos_farmalloc(10);
  EXPECT_NE(b, nullptr);
  void* c = dosm::dos_malloc(4);
  EXPECT_EQ(dosm::heap_blocks(dosm::Heap::Near), near0 + 1);
  // The wrong heap counts an error and leaves the block alone, so the dos_farfree below is still
  // the one that releases it.
  dosm::dos_free(a);  // a far block given to the near heap
  EXPECT_EQ(dosm::heap_errors(), errors0 + 1);
  dosm::dos_farfree(a);
  dosm::dos_farfree(b);
  dosm::dos_free(c);
  EXPECT_EQ(dosm::heap_blocks(dosm::Heap::Near), near0);
}

TEST(Machine, RandIsFifteenBits) {
  dosm::dos_srand(7);
  for (int i = 0; i < 1000; ++i) {
    const int v = dosm::dos_rand();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, dosm::kRandMax);
  }
  dosm::set_rand_sequence({0xFFFF, 3});
  // A given sequence is cut to fifteen bits, so FFFFh comes out as 32767, and it starts over after
  // its last value.
  EXPECT_EQ(dosm::dos_rand(), 32767);
  EXPECT_EQ(dosm::dos_rand(), 3);
  EXPECT_EQ(dosm::dos_rand(), 32767);
  dosm::set_rand_sequence({});
}

TEST(MemoryBackend, EventsComeOneLookAtATimeOnTheVirtualClock) {
  dosm::MemoryBackend mb;
  ASSERT_EQ(mb.Install(), 0);
  // Events are handed out in order: Esc stands behind the click, so dos_kbhit stays 0 even after
  // the 500 ms have passed, until the mouse has been read.
  mb.Wait(500).Click(3, 4).Key(dosm::keys::kEsc);
  // Polling the keyboard alone: the click waits until the mouse is looked at.
  while (mb.Now() < 600) EXPECT_EQ(dosm::dos_kbhit(), 0);
  Regs r = Call(0x33, 0x0003);
  // Click takes row and column, and the mouse reports pixels of 8 by 8 cells: column 4 is 32, row
  // 3 is 24. The release is an event of its own, seen by the second look.
  EXPECT_EQ(r.bx, 1);
  EXPECT_EQ(r.cx, 32);
  EXPECT_EQ(r.dx, 24);
  EXPECT_EQ(Call(0x33, 0x0003).bx, 0);
  EXPECT_EQ(dosm::dos_getch(), 27);
  EXPECT_TRUE(mb.ScriptDone());
  EXPECT_GE(mb.Now(), 500u);
}

TEST(MemoryBackend, CommandsAndExit) {
  dosm::MemoryBackend mb;
  ASSERT_EQ(mb.Install(), 0);
  mb.SetCommandResult(-1);
  EXPECT_EQ(dosm::dos_system("COMMAND.COM"), -1);
  EXPECT_EQ(mb.Commands(), std::vector<std::string>{"COMMAND.COM"});
  // The exit runs in a child process, so this one goes on; the text is matched against what the
  // child wrote to stderr.
  EXPECT_EXIT(dosm::dos_exit(25), ::testing::ExitedWithCode(25), "exit 25");
}

TEST(MemoryBackendDeathTest, AScriptThatRunsOutFailsInsteadOfHanging) {
  dosm::MemoryBackend mb;
  ASSERT_EQ(mb.Install(), 0);
  mb.Key(dosm::keys::Char('x'));
  EXPECT_EQ(dosm::dos_getch(), 'x');
  // A blocking read with nothing left to deliver can never return, so it ends the process. Polling
  // does return each time, and so it needs the idle limit set below before it counts as a hang.
  EXPECT_DEATH(dosm::dos_getch(), "script ran out");
  mb.SetIdleLimit(1000);
  EXPECT_DEATH(
      while (dosm::dos_kbhit() == 0) {}, "script ran out");
}

}  // namespace
