// Status-line messages, prompts and the error window.
#include <string>

#include "vaze/tests/fixture.h"

namespace {

using vazetest::Heard;
using vazetest::Screen;
using vazetest::Tones;

// Each case parks the cursor at (5, 6) with attribute 0x13 first, so the checks after the call
// show that a message puts both back.
TEST_F(Screen, StatusLineTexts) {
  const std::string eighty(80, 'x');
  struct Case {
    const char* name;
    void (*show)();
    std::string want;  // the status line, 80 columns
    // -1 marks the case that passes a raw attribute; 0x4E is then expected instead of a colour
    // table entry.
    int attr_slot;
  };
  const Case cases[] = {
      {"message", [] { scr_msg("Saved"); }, "Saved" + std::string(75, ' '), COL_MESSAGE},
      {"80 characters show 79", [] { scr_msg(std::string(80, 'x').c_str()); }, std::string(79, 'x') + " ", COL_MESSAGE},
      {"formatted", [] { scr_msgf("%d of %s", 3, "7"); }, "3 of 7" + std::string(74, ' '), COL_MESSAGE},
      {"formatting is bounded", [] { scr_msgf("%s", std::string(400, 'y').c_str()); }, std::string(79, 'y') + " ", COL_MESSAGE},
      {"in an attribute", [] { scr_msg_attr("Hot", 0x4E); }, "Hot" + std::string(77, ' '), -1},
      {"cleared", [] { scr_msg("gone"); scr_msg_clr(); }, std::string(80, ' '), COL_NORMAL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scr_setattr(0x13);
    scr_gotoxy(5, 6);
    c.show();
    EXPECT_EQ(Text(24), c.want);
    // Column 79 is blank in each of the texts, so its attribute shows that the colour covers the
    // padding as well as the words.
    EXPECT_EQ(Attr(24, 79), c.attr_slot >= 0 ? Slot(c.attr_slot) : 0x4E);
    int row = -1, col = -1;
    scr_getxy(&row, &col);
    EXPECT_EQ(row, 5);
    EXPECT_EQ(col, 6);
    EXPECT_EQ(scr_getattr(), 0x13);
  }
  // The loop leaves 0x13 in force, and the call hands back that earlier attribute, not the 0x4E it
  // was given.
  EXPECT_EQ(scr_msg_attr("x", 0x4E), 0x13);
  // The result is the formatting bound, neither the 400 characters asked for nor the 79 that fit
  // on the line.
  EXPECT_EQ(scr_msgf("%s", std::string(400, 'y').c_str()), kMsgfSize);
}

// The prompts block, so what the user does and what is checked meanwhile is queued in mb_
// beforehand and runs while the prompt waits.
TEST_F(Screen, PromptsWaitWithTheCursorAfterThem) {
  struct Case {
    const char* name;
    void (*prompt)();
    std::string line;  // the first characters of the status line
    // Stops at the last column: the 9-character wait message puts the cursor at 44, so 50
    // characters would put it at 85, and 79 is expected.
    int col;           // the cursor while waiting
    int slot;
    bool beep;
  };
  const Case cases[] = {
      {"prompt", [] { scr_prompt("Done"); }, " Done. Press any key to continue ...", 37, COL_MESSAGE, false},
      {"formatted prompt", [] { scr_promptf("%d done", 12); }, " 12 done. Press any key", 42, COL_MESSAGE, false},
      {"wait message", [] { scr_wait_msg("Disk full"); }, " Disk full. Press any key", 44, COL_ERROR, true},
      {"a 50-character wait message", [] { scr_wait_msg(std::string(50, 'w').c_str()); }, " " + std::string(50, 'w'), 79,
       COL_ERROR, true},
      {"formatted wait message is bounded", [] { scr_wait_msgf("%s", std::string(300, 'z').c_str()); },
       " " + std::string(78, 'z'), 79, COL_ERROR, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scr_gotoxy(3, 4);
    // Without this the beep of an earlier wait message would be counted again in the next case.
    dosports::ClearToneLog();
    int row = -1, col = -1;
    // A key during the beep would cut it short: the user answers after it.
    mb_.Wait(150).Check([&] {
      scr_getxy(&row, &col);
      EXPECT_EQ(Text(24, 0, static_cast<int>(c.line.size()) - 1), c.line);
      EXPECT_EQ(Attr(24, 0), Slot(c.slot));
      // Compares the cursor of the video hardware too, since scr_getxy alone would not show that
      // the user sees it there.
      EXPECT_EQ(dosm::video_state().cursor_col, c.col);
    });
    mb_.Key(dosm::keys::kEnter);
    c.prompt();
    EXPECT_EQ(row, 24);
    EXPECT_EQ(col, c.col);
    scr_getxy(&row, &col);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(col, 4);
    EXPECT_EQ(Tones(), (c.beep ? std::vector<Heard>{{100, 100}} : std::vector<Heard>{}));
    // Steps left over would mean that the prompt returned before the key was used, and they would
    // leak into the next case.
    EXPECT_TRUE(mb_.ScriptDone());
  }
}

TEST_F(Screen, WaitKeyReadsKeysAndWaitsForTheButtonsToBeReleased) {
  mb_.Key(dosm::keys::kF1);
  EXPECT_EQ(scr_wait_key(1), 0x3B);  // an extended key gives its second code
  mb_.Keys("q");
  EXPECT_NE(scr_wait_key(0), 0);
  EXPECT_EQ(dosm::dos_getch(), 'q');  // flag 0 left it waiting

  // A click ends the wait only once the button is up again.
  bool released = false;
  // The press comes at once and the release 200 ms later. The check sits just before the release,
  // so a wait that ended on the press would leave the flag false.
  mb_.Mouse(4, 4, 1).Wait(200).Check([&] { released = true; }).Mouse(4, 4, 0);
  EXPECT_EQ(scr_wait_key(1), 0);
  EXPECT_TRUE(released);
  EXPECT_GE(mb_.Now(), 200u);
  // A count of 0 means a visible pointer and -1 a hidden one, so the wait has to undo its own
  // showing of the pointer.
  EXPECT_EQ(dosm::mouse_state().hide_count, -1);  // the pointer is hidden again
}

TEST_F(Screen, MemoryFailureOfAFormattedMessage) {
  dosm::heap_fail(dosm::Heap::Far, 0, 1);
  scr_gotoxy(2, 2);
  int col = -1;
  // The cursor is sampled while the error waits for its key, because it is back on row 2 once
  // scr_msgf returns.
  mb_.Wait(500).Check([&] { col = dosm::video_state().cursor_col; }).Key(dosm::keys::Char('k'));
  EXPECT_EQ(scr_msgf("%d", 5), 0);
  EXPECT_EQ(Text(24, 0, 51), "Memory allocation error. Hit any key to continue ...");
  EXPECT_EQ(Attr(24, 0), Slot(COL_ERROR));
  // The text is 52 characters long and fills columns 0 to 51, so the cursor stands right behind
  // it.
  EXPECT_EQ(col, 52);
  EXPECT_EQ(Tones(), (std::vector<Heard>{{440, 100}, {110, 100}, {330, 100}, {220, 100}}));
  EXPECT_EQ(dosm::video_state().cursor_row, 2);
}

TEST_F(Screen, ErrorWindowText) {
  struct Case {
    const char* name;
    std::string text;
    // A row holds 48 characters. 150 characters make three full rows and a rest of 6, centred with
    // (48 - 6) / 2 = 21 blanks on each side. 288 characters would need six rows, and the last two
    // are dropped.
    std::vector<std::string> rows;  // rows 10.., columns 11..58
  };
  const std::string a48(48, 'a'), b48(48, 'b'), c48(48, 'c');
  const Case cases[] = {
      {"short and centred", "Oops", {std::string(22, ' ') + "Oops" + std::string(22, ' ')}},
      {"150 characters: four rows", a48 + b48 + c48 + "dddddd",
       {a48, b48, c48, std::string(21, ' ') + "dddddd" + std::string(21, ' ')}},
      {"the window's last row ends the text", a48 + b48 + c48 + a48 + b48 + c48, {a48, b48, c48, a48}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Pattern();
    ScrSaveBlock* b = scr_errw_opn();
    ASSERT_NE(b, nullptr);
    scr_errw_text(c.text.c_str(), 0);
    for (std::size_t i = 0; i < c.rows.size(); ++i) EXPECT_EQ(Text(10 + static_cast<int>(i), 11, 58), c.rows[i]);
    // Rows the text did not reach must be blank over the full inner width of 49 columns, one more
    // than the text uses.
    for (std::size_t i = c.rows.size(); i < 4; ++i) EXPECT_EQ(Text(10 + static_cast<int>(i), 11, 59), std::string(49, ' '));
    EXPECT_EQ(Text(14, 10, 60), "\xC8" + std::string(49, '\xCD') + "\xBC");  // the frame stays whole
    EXPECT_EQ(Attr(9, 11), Slot(COL_ERROR));
    int row = -1, col = -1;
    scr_getxy(&row, &col);
    // The cursor ends at the same place for each text length, on the first text row just right of
    // the text columns.
    EXPECT_EQ(row, 10);
    EXPECT_EQ(col, 59);
    const auto before = Video(4000);
    scr_errw_cls(b);
    EXPECT_NE(Video(4000), before);
    // A null block has to be accepted, because scr_errw_opn returns one when it cannot save the
    // screen.
    scr_errw_cls(nullptr);
  }
}

TEST_F(Screen, ErrorWindowForATimeOrUntilAKey) {
  Pattern();
  const auto before = Video(4000);
  bool shown = false;
  // 0xC9 is the window's top left corner, looked for halfway through the 2000 ms.
  mb_.Wait(1000).Check([&] { shown = Ch(8, 10) == 0xC9; });
  scr_errw("Printer not ready", 2000);
  EXPECT_TRUE(shown);
  EXPECT_GE(mb_.Now(), 2000u);
  EXPECT_LT(mb_.Now(), 2100u);
  EXPECT_EQ(Video(4000), before);

  // The clock runs on from the first window, so the second one is measured from here.
  const std::uint64_t t0 = mb_.Now();
  mb_.Wait(500).Key(dosm::keys::Char('x'));
  scr_errw("Printer not ready", 2000);
  EXPECT_LT(mb_.Now() - t0, 600u);
  EXPECT_EQ(Video(4000), before);
  EXPECT_EQ(dosm::dos_getch(), 'x');  // the key stays

  // No wait time: a key closes it, through the wait message.
  mb_.Check([&] { shown = Text(24, 0, 4) == " . Pr"; }).Key(dosm::keys::kEsc);
  // The wait message gets an empty text, which leaves a blank followed directly by \". Press any
  // key\".
  scr_errw("Read error", 0);
  EXPECT_TRUE(shown);
  EXPECT_EQ(Video(4000), before);
}

// Only saving the background needs memory. The window is drawn all the same, and the null result
// tells the caller that there is nothing to restore.
TEST_F(Screen, ErrorWindowWithoutMemoryIsStillShown) {
  dosm::heap_fail(dosm::Heap::Far, 0, -1);
  dosm::heap_fail(dosm::Heap::Near, 0, -1);
  std::string seen;
  mb_.Check([&] { seen = Text(24, 0, 37); }).Key(dosm::keys::kEnter);
  EXPECT_EQ(scr_errw_opn(), nullptr);
  EXPECT_EQ(seen, " scr_errw_opn-Memory allocation error.");
  EXPECT_EQ(Ch(8, 10), 0xC9);
  dosm::heap_fail(dosm::Heap::Far, 0, 0);
  dosm::heap_fail(dosm::Heap::Near, 0, 0);
}

}  // namespace
