// The line editor on scripted keys.
#include <cstring>
#include <string>
#include <vector>

#include "vaze/editor.h"
#include "vaze/tests/fixture.h"

namespace {

namespace keys = dosm::keys;
using vazetest::Screen;

using Editor = Screen;

// A field of `length` in a buffer of 40 bytes filled with a sentinel after the text, so a
// write past the field shows.
struct Field {
  char buf[40];
  explicit Field(const char* text) {
    std::memset(buf, '#', sizeof buf);
    std::memcpy(buf, text, std::strlen(text) + 1);
  }
};

TEST_F(Editor, AFieldOfNoLength) {
  Pattern();
  const auto before = Video(4000);
  Field f("abc");
  int cursor = 1;
  EXPECT_EQ(getstr_edit(f.buf, 0, 0, &cursor), 27);
  EXPECT_EQ(Video(4000), before);
}

TEST_F(Editor, EndingKeys) {
  struct Case {
    const char* name;
    std::uint16_t key;
    int flags;
    int want;
  };
  const Case cases[] = {
      {"Enter", keys::kEnter, 0, 13},         {"Ctrl-Enter", keys::kCtrlEnter, 0, 10},
      {"Tab", keys::kTab, 0, 9},              {"Ctrl-Z", keys::kCtrlZ, 0, 26},
      {"Esc", keys::kEsc, 0, 27},             {"Shift-Tab", keys::kShiftTab, 0, 15},
      {"Up", keys::kUp, 0, 72},               {"End", keys::kEnd, 0, 79},
      {"Down", keys::kDown, 0, 80},           {"F1 with flag 2", keys::kF1, EDIT_FKEYS, 59},
      {"F10 with flag 2", keys::kF10, EDIT_FKEYS, 68},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Field f("abc");
    int cursor = 254;
    mb_.Key(c.key);
    EXPECT_EQ(getstr_edit(f.buf, 10, c.flags, &cursor), c.want);
    EXPECT_EQ(cursor, c.want == 27 ? 254 : 3);
  }
  // Without flag 2 a function key only beeps; a click ends the edit with 26.
  Field f("abc");
  int cursor = 0;
  dosports::ClearToneLog();
  mb_.Key(keys::kF1).Wait(150).Click(5, 5);
  EXPECT_EQ(getstr_edit(f.buf, 10, 0, &cursor), 26);
  EXPECT_EQ(vazetest::Tones().size(), 1u);
}

TEST_F(Editor, TheFieldOnTheScreenWhileAndAfterEditing) {
  scr_setattr(0x1E);
  scr_gotoxy(5, 10);
  Field f("hello world");  // cut to the field of 8
  mb_.Check([] {
    EXPECT_EQ(Text(5, 10, 17), "hello wo");
    EXPECT_EQ(Attr(5, 10), Slot(COL_CURRENT));
  });
  mb_.Key(keys::Alt('d')).Check([] {
    EXPECT_EQ(Text(5, 10, 17), "        ");
    EXPECT_EQ(Attr(5, 10), Slot(COL_CURRENT_REST));
    EXPECT_EQ(dosm::video_state().cursor_col, 10);
  });
  mb_.Keys("hi").Key(keys::kEnter);
  int cursor = 254;
  EXPECT_EQ(getstr_edit(f.buf, 8, 0, &cursor), 13);
  EXPECT_STREQ(f.buf, "hi");
  EXPECT_EQ(f.buf[3], 'l');  // nothing written past the copy and its NUL
  EXPECT_EQ(cursor, 2);
  EXPECT_EQ(Text(5, 10, 17), "hi      ");
  EXPECT_EQ(Attr(5, 10), Slot(COL_PICK));
  EXPECT_EQ(Attr(5, 12), Slot(COL_PICK_REST));
  EXPECT_EQ(scr_getattr(), 0x1E);
}

TEST_F(Editor, EscapeLeavesTheTextAsItWas) {
  Field f("abcdefghij");
  int cursor = 3;
  mb_.Keys("xyz").Key(keys::kEsc);
  EXPECT_EQ(getstr_edit(f.buf, 6, 0, &cursor), 27);
  EXPECT_STREQ(f.buf, "abcdef");  // cut to the field, the changes dropped
  EXPECT_EQ(cursor, 3);
  EXPECT_EQ(Text(0, 0, 5), "abcdef");
  EXPECT_EQ(Attr(0, 0), Slot(COL_PICK));
}

TEST_F(Editor, TheFirstKeyClears) {
  struct Case {
    const char* name;
    std::vector<std::uint16_t> keys;
    const char* want;
  };
  const Case cases[] = {
      {"a letter first replaces the text", {keys::Char('Q'), keys::kEnter}, "Q"},
      {"Right first keeps it", {keys::kRight, keys::Char('Q'), keys::kEnter}, "oldQ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Field f("old");
    for (auto k : c.keys) mb_.Key(k);
    EXPECT_EQ(getstr(f.buf, 10, 1), 13);
    EXPECT_STREQ(f.buf, c.want);
  }
}

TEST_F(Editor, InsertAndOverwriteOnAFullField) {
  struct Case {
    const char* name;
    std::uint8_t shift;
    int start;
    const char* want;
    std::size_t beeps;
  };
  const Case cases[] = {
      {"overwrite at the start", 0, 0, "Xbcd", 0},
      {"overwrite before the end", 0, 3, "abcX", 0},
      {"insert beeps", dosm::kShiftInsert, 1, "abcd", 1},
      {"insert on a shorter field", dosm::kShiftInsert, 1, "aXbcd", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const bool shorter = std::string(c.want).size() == 5;
    Field f("abcd");
    dosm::set_shift_flags(c.shift);
    dosports::ClearToneLog();
    int cursor = c.start;
    mb_.Key(keys::Char('X')).Wait(150).Key(keys::kEnter);
    EXPECT_EQ(getstr_edit(f.buf, shorter ? 5 : 4, 0, &cursor), 13);
    EXPECT_STREQ(f.buf, c.want);
    EXPECT_EQ(vazetest::Tones().size(), c.beeps);
  }
  dosm::set_shift_flags(0);
}

TEST_F(Editor, AltCommandsAndMoves) {
  struct Case {
    const char* name;
    const char* text;
    int start;
    std::vector<std::uint16_t> keys;
    const char* want;
    int cursor;
  };
  const Case cases[] = {
      {"Alt-E erases to the end", "abcdef", 2, {keys::Alt('e')}, "ab", 2},
      {"Alt-B erases from the start", "abcdef", 2, {keys::Alt('b')}, "cdef", 0},
      {"Alt-D erases the field", "abcdef", 2, {keys::Alt('d')}, "", 0},
      {"Alt-1, Alt-2, Alt-3", "abcdefg", 2, {keys::Alt('3'), keys::Alt('1'), keys::Alt('2')}, "abcdefg", 3},
      {"Alt-6 and Alt-7", "MiXed 1", 0, {keys::Alt('6')}, "MIXED 1", 0},
      {"Alt-7", "MiXed 1", 0, {keys::Alt('7')}, "mixed 1", 0},
      {"Delete and Backspace", "abcdef", 2, {keys::kDelete, keys::kBackspace}, "adef", 1},
      {"Left and Right", "abc", 3, {keys::kLeft, keys::kLeft, keys::kRight}, "abc", 2},
      {"Alt-9 forward", "f(a(b)c)d", 1, {keys::Alt('9')}, "f(a(b)c)d", 7},
      {"Alt-9 backward", "f(a(b)c)d", 7, {keys::Alt('9')}, "f(a(b)c)d", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Field f(c.text);
    int cursor = c.start;
    for (auto k : c.keys) mb_.Key(k);
    mb_.Key(keys::kEnter);
    EXPECT_EQ(getstr_edit(f.buf, 20, 0, &cursor), 13);
    EXPECT_STREQ(f.buf, c.want);
    EXPECT_EQ(cursor, c.cursor);
  }
  // An unmatched "(" sweeps and keeps the cursor; a beep at either end of the text.
  Field f("(ab");
  int cursor = 0;
  dosports::ClearToneLog();
  mb_.Key(keys::Alt('9')).Wait(50).Key(keys::kLeft).Wait(150).Key(keys::kEnter);
  EXPECT_EQ(getstr_edit(f.buf, 20, 0, &cursor), 13);
  EXPECT_EQ(cursor, 0);
  EXPECT_EQ(vazetest::Tones(),
            (std::vector<vazetest::Heard>{{100, 1}, {500, 1}, {900, 1}, {1300, 1}, {1700, 1}, {100, 100}}));
}

TEST_F(Editor, StartPositions) {
  struct Case {
    int start, want;
  };
  const Case cases[] = {{-5, 0}, {0, 0}, {2, 2}, {4, 4}, {9, 4}, {254, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    Field f("abcd");
    int cursor = c.start;
    mb_.Key(keys::kEnter);
    EXPECT_EQ(getstr_edit(f.buf, 10, 0, &cursor), 13);
    EXPECT_EQ(cursor, c.want);
  }
}

TEST_F(Editor, HebrewRightToLeft) {
  // t, e, s, t on an empty field: right to left from the first key, the first letter rightmost.
  Field f("");
  mb_.Keys("test").Key(keys::kEnter);
  int cursor = 254;
  EXPECT_EQ(getstr_edit(f.buf, 10, EDIT_BILINGUAL, &cursor), 13);
  EXPECT_STREQ(f.buf, "\x80\x83\x97\x80");
  EXPECT_EQ(cursor, 0);
  EXPECT_EQ(Text(0, 0, 3), "\x80\x83\x97\x80");

  // With Caps Lock on the keys stay Latin; an upper-case letter or a digit turns back to left
  // to right; a text with a Hebrew letter starts right to left with the cursor at 0.
  struct Case {
    const char* name;
    const char* text;
    std::uint8_t shift;
    const char* typed;
    const char* want;
    int cursor;
  };
  const Case cases[] = {
      {"caps lock", "", dosm::kShiftCaps, "ab", "ab", 2},
      {"back to Latin, inserting", "", dosm::kShiftInsert, "tA1", "A1\x80", 2},
      {"a Hebrew text", "\x81\x82", 0, "t", "\x80\x81\x82", 0},
      // w gives ' typed left to right; "," gives 9Ah, which turns to right to left beside it at
      // 1, the cursor staying there; q gives "/", which keeps the direction and goes in at 1.
      {"the table's own keys", "", 0, "w,q", "'/\x9A", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Field g(c.text);
    dosm::set_shift_flags(c.shift);
    mb_.Keys(c.typed).Key(keys::kEnter);
    EXPECT_EQ(getstr_far(g.buf, 10, 0), 13);
    EXPECT_STREQ(g.buf, c.want);
  }
  dosm::set_shift_flags(0);
  EXPECT_EQ(getstr_xlat('t'), 0x80);
  EXPECT_EQ(getstr_xlat('T'), 'T');
  dosm::set_shift_flags(dosm::kShiftCaps);
  EXPECT_EQ(getstr_xlat('t'), 't');
  dosm::set_shift_flags(0);
}

TEST_F(Editor, AChangeOfDirectionKeepsEveryCharacterTyped) {
  // Each key of a text as typed.
  auto typed = [](const char* text) {
    std::vector<std::uint16_t> k;
    for (const char* p = text; *p != '\0'; ++p) k.push_back(keys::Char(static_cast<unsigned char>(*p)));
    return k;
  };
  auto then = [](std::vector<std::uint16_t> a, const std::vector<std::uint16_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  struct Case {
    const char* name;
    std::uint8_t shift;
    std::vector<std::uint16_t> keys;
    const char* want;
    int cursor;
  };
  // a 99h, b 90h and the blank go in at 0 right to left: " " 90h 99h. The digit 1 turns to left
  // to right and goes in at 0 ahead of them, 2 after it: "12 " 90h 99h, the cursor at 2.
  // shalom: s 83h, h 89h, a 99h, l 8Ah, o 8Dh, m 96h, each at 0, so m leftmost; then the blank,
  // and 123 in front of it. Latin A, B (upper case keys map to themselves) left to right, then
  // t 80h and e 97h right to left at 2, the end of the Latin text: "AB" 97h 80h.
  const Case cases[] = {
      {"digits after a blank, overwrite", 0, typed("ab 12"), "12 \x90\x99", 2},
      {"digits after a blank, insert", dosm::kShiftInsert, typed("ab 12"), "12 \x90\x99", 2},
      {"a word and a number", 0, typed("shalom 123"), "123 \x96\x8D\x8A\x99\x89\x83", 3},
      {"Hebrew after Latin, overwrite", 0, typed("ABte"), "AB\x97\x80", 2},
      // A move ends the run: back at 0 the 9 overwrites the 1 as the insert state says.
      {"overwrite again after a move", 0, then(then(typed("ab 12"), {keys::kLeft, keys::kLeft}), typed("9")),
       "92 \x90\x99", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Field f("");
    dosm::set_shift_flags(c.shift);
    for (auto k : c.keys) mb_.Key(k);
    mb_.Key(keys::kEnter);
    int cursor = 254;
    EXPECT_EQ(getstr_edit(f.buf, 20, EDIT_BILINGUAL, &cursor), 13);
    EXPECT_STREQ(f.buf, c.want);
    EXPECT_EQ(cursor, c.cursor);
  }
  dosm::set_shift_flags(0);
}

TEST_F(Editor, TheCaretStaysWhenTheShiftFlagsChange) {
  // Caps Lock on, then off after a move: the indicator is redrawn and the caret stays where
  // the editor put it, at the end of "abc" (column 13), then one left.
  scr_gotoxy(5, 10);
  Field f("abc");
  std::vector<std::string> seen;
  auto note = [&] {
    const auto v = dosm::video_state();
    seen.push_back(std::to_string(v.cursor_row) + "," + std::to_string(v.cursor_col) + " " +
                   static_cast<char>(Ch(24, 75)));
  };
  mb_.Check(note);
  mb_.Shift(dosm::kShiftCaps).Wait(10).Check(note);
  mb_.Key(keys::kLeft).Shift(0).Wait(10).Check(note);
  mb_.Key(keys::kEnter);
  int cursor = 254;
  EXPECT_EQ(getstr_edit(f.buf, 8, 0, &cursor), 13);
  EXPECT_EQ(seen, (std::vector<std::string>{"5,13  ", "5,13 C", "5,12  "}));
}

TEST_F(Editor, OverwritingRightToLeftAtTheEndOfAFullFieldBeeps) {
  // A full Hebrew field of 3, the cursor moved to its end, overwrite mode: the letter would
  // have grown the text past the field.
  Field f("\x81\x82\x83");
  dosports::ClearToneLog();
  int cursor = 0;
  mb_.Key(keys::kRight).Key(keys::kRight).Key(keys::kRight).Keys("t").Wait(150).Key(keys::kEnter);
  EXPECT_EQ(getstr_edit(f.buf, 3, EDIT_BILINGUAL, &cursor), 13);
  EXPECT_STREQ(f.buf, "\x81\x82\x83");
  EXPECT_EQ(f.buf[4], '#');
  EXPECT_EQ(cursor, 3);
  EXPECT_EQ(vazetest::Tones().size(), 1u);
  // Before the end it overwrites and moves left.
  cursor = 0;
  mb_.Key(keys::kRight).Key(keys::kRight).Keys("t").Key(keys::kEnter);
  EXPECT_EQ(getstr_edit(f.buf, 3, EDIT_BILINGUAL, &cursor), 13);
  EXPECT_STREQ(f.buf, "\x81\x82\x80");
  EXPECT_EQ(cursor, 1);
}

}  // namespace
