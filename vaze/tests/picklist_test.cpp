// The pick list and the yes/no question on scripted keys and mouse.
#include <string>
#include <vector>

#include "vaze/tests/fixture.h"

namespace {

namespace keys = dosm::keys;
using vazetest::Screen;

using PickList = Screen;

// Holds the strings together with the pointer array that getltgl takes. The pointers lead into
// texts, so an Items has to outlive the call, and a copy would still point at the strings of its
// source.
struct Items {
  std::vector<std::string> texts;
  std::vector<const char*> ptrs;
  explicit Items(std::vector<std::string> t) : texts(std::move(t)) {
    // Pointers are taken once texts is complete; adding a string later could move the others and
    // leave them dangling.
    for (const auto& s : texts) ptrs.push_back(s.c_str());
  }
  static Items Numbered(int n) {
    std::vector<std::string> t;
    for (int i = 0; i < n; ++i) t.push_back("Item " + std::to_string(i));
    return Items(t);
  }
};

TEST_F(PickList, TheWindowTheHintAndTheChoice) {
  Pattern();
  const auto before = Video(4000);
  Items items({"Resistor", "Capacitor", "Inductive device"});
  int current = 1;
  // Eight characters of the entry and the terminator, matching the width of 8 passed to getltgl.
  char result[9];
  mb_.Check([] {
    // A single frame from (5, 10) to (9, 20); entries from column 12, the current one lit.
    EXPECT_EQ(Text(5, 10, 20), "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF");
    EXPECT_EQ(Text(6, 10, 20), "\xB3 Resistor\xB3");
    EXPECT_EQ(Text(7, 10, 20), "\xB3 Capacito\xB3");
    EXPECT_EQ(Text(8, 10, 20), "\xB3 Inductiv\xB3");
    EXPECT_EQ(Attr(7, 12), Slot(COL_CURRENT));
    EXPECT_EQ(Attr(6, 12), Slot(COL_PICK));
    const std::string hint = " Use \x18/\x19/<PgUp>/<PgDn> to move/scroll, <ENTER> to select, <ESC> to abort";
    // The hint goes on row 23, the last working row, and leaves the status line alone.
    EXPECT_EQ(Text(23, 0, 79), hint + std::string(80 - hint.size(), ' '));
    EXPECT_EQ(Attr(23, 0), Slot(COL_HINT));
    const auto m = dosm::mouse_state();
    // The driver reports pixels, 8 to a cell. The window spans columns 10 to 20, so its middle is
    // 15.
    EXPECT_EQ(m.y / 8, 6);  // the pointer on the first row, middle column
    EXPECT_EQ(m.x / 8, 15);
  });
  mb_.Key(keys::kDown).Key(keys::kEnter);
  EXPECT_EQ(getltgl(&current, 0, 2, items.ptrs.data(), 8, 5, 10, 3, result), 13);
  EXPECT_EQ(current, 2);
  EXPECT_STREQ(result, "Inductiv");
  // Both the window and the hint must be gone, with the pattern back beneath them.
  EXPECT_EQ(Video(4000), before);
}

TEST_F(PickList, ScrollingByKeys) {
  Items items = Items::Numbered(100);
  struct Step {
    std::uint16_t key;
    int times;
    int current;
    const char* first_row;  // the entry on the window's first row
  };
  // A page moves the current entry by one less than the 10 rows: 10 + 9 = 19 with entry 10 on top,
  // then 19 - 9 = 10 with entry 1 on top. Two times Up leaves the top alone, because entry 8 is
  // still visible. The last pages stop at 0, as 8 - 9 would fall below it.
  const Step steps[] = {
      {keys::kDown, 10, 10, " Item 5 "},   // entry 10 in the middle row
      {keys::kPgDn, 1, 19, " Item 10"},
      {keys::kPgUp, 1, 10, " Item 1 "},    // top = max(0, 10 - 9)
      {keys::kUp, 2, 8, " Item 1 "},
      {keys::kPgUp, 2, 0, " Item 0 "},
      {keys::kUp, 1, 0, " Item 0 "},       // not below the first
  };
  int current = 0;
  char result[9];
  // All the steps are queued first and then run within the single getltgl call below, so each one
  // starts where the one before it ended.
  for (const auto& s : steps) {
    for (int i = 0; i < s.times; ++i) mb_.Key(s.key);
    mb_.Check([&s] {
      SCOPED_TRACE(s.current);
      EXPECT_EQ(Text(3, 2, 9), s.first_row);
      // Looks for the lit row wherever it is and compares its text. Seven columns are read, so a
      // one-digit entry needs a blank at its end.
      bool lit = false;
      for (int r = 3; r < 13; ++r)
        if (Attr(r, 3) == Slot(COL_CURRENT)) lit = Text(r, 3, 9) == "Item " + std::to_string(s.current) + (s.current < 10 ? " " : "");
      EXPECT_TRUE(lit);
    });
  }
  mb_.Key(keys::kTab);
  // Tab closes the list as well, and its code 9 is returned so that a caller can move on to
  // another field.
  EXPECT_EQ(getltgl(&current, 0, 99, items.ptrs.data(), 8, 2, 1, 10, result), 9);
  EXPECT_EQ(current, 0);
}

TEST_F(PickList, FirstLettersAndEndings) {
  Items items({"Alpha", "mike", "Max", "7 up"});
  struct Case {
    const char* name;
    std::vector<std::uint16_t> keys;
    int want, current;
    const char* result;
  };
  // Each case starts on \"mike\". The letter m looks beyond the current entry and finds \"Max\",
  // and a then wraps round to \"Alpha\". End closes the list with 79 on the entry reached, without
  // going to the last one.
  const Case cases[] = {
      {"m then a, wrapping", {keys::Char('m'), keys::Char('a'), keys::kEnter}, 13, 0, "Alpha"},
      {"a digit", {keys::Char('7'), keys::kCtrlEnter}, 10, 3, "7 up"},
      {"no such letter beeps", {keys::Char('z'), keys::kShiftTab}, 15, 1, "mike"},
      {"End", {keys::kDown, keys::kEnd}, 79, 2, "Max"},
      {"Esc keeps the index and gives the entry of the start", {keys::kDown, keys::kEsc}, 27, 1, "mike"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int current = 1;
    char result[6];
    for (auto k : c.keys) mb_.Key(k);
    EXPECT_EQ(getltgl(&current, 0, 3, items.ptrs.data(), 5, 4, 4, 4, result), c.want);
    // For Esc the index is that of the start, though Down had already moved the bar.
    EXPECT_EQ(current, c.current);
    EXPECT_STREQ(result, c.result);
    EXPECT_TRUE(mb_.ScriptDone());
  }
}

TEST_F(PickList, TheMouse) {
  Items items = Items::Numbered(20);
  int current = 0;
  char result[9];
  // Window rows 2..7 (4 entries, frame at 2 and 7), columns 1..11, markers at column 3.
  mb_.Check([] {
    EXPECT_EQ(Ch(2, 3), 0xC4);  // nothing hidden above
    EXPECT_EQ(Ch(7, 3), 0x19);  // more below
  });
  // Entry 0 is on row 3, so row 4 is entry 1.
  mb_.Click(4, 5);               // a left click makes entry 1 current
  // A page is 4 - 1 = 3 entries, which takes the current entry from 1 to 4 and the top to 4 - 3 =
  // 1.
  mb_.Click(7, 3);               // the bottom marker: a page down
  mb_.Check([] {
    EXPECT_EQ(Ch(2, 3), 0x18);
    EXPECT_EQ(Text(3, 2, 7), " Item ");
  });
  mb_.Click(12, 40).Wait(150);   // outside: a beep
  mb_.Click(5, 5, 2);            // a right click chooses
  dosports::ClearToneLog();
  EXPECT_EQ(getltgl(&current, 0, 19, items.ptrs.data(), 8, 2, 1, 4, result), 13);
  EXPECT_EQ(current, 3);         // after the page down the top is entry 1; row 5 is its third
  EXPECT_STREQ(result, "Item 3");
  // Just the click outside may beep; the marker and the two entries are silent.
  EXPECT_EQ(vazetest::Tones().size(), 1u);
  EXPECT_TRUE(mb_.ScriptDone());
}

// The failures return 27, the same as Esc, so a caller cannot tell them apart by the result.
TEST_F(PickList, Failures) {
  Items items({"One", "Two"});
  int current = 5;  // clamped to the last
  char result[4];
  Pattern();
  const auto before = Video(4000);
  std::string seen;
  bool window = false;
  mb_.Wait(150).Check([&] {
    seen = Text(24, 0, 33);
    // The frame is already on the screen when the row count is refused, so this path also has to
    // take the window down again.
    window = Ch(3, 3) == 0xDA;
  }).Key(keys::kEnter);
  EXPECT_EQ(getltgl(&current, 0, 1, items.ptrs.data(), 3, 3, 3, 0, result), 27);
  EXPECT_EQ(seen, " To few rows on window for getltgl");
  EXPECT_TRUE(window);
  // The clamped index serves to pick the result text but is not written back to the caller.
  EXPECT_EQ(current, 5);
  EXPECT_STREQ(result, "Two");
  EXPECT_EQ(Video(4000), before);

  // The failure lasts over both getltgl and getyn below, until the calls with 0 at the end.
  dosm::heap_fail(dosm::Heap::Far, 0, -1);
  dosm::heap_fail(dosm::Heap::Near, 0, -1);
  mb_.Wait(150).Check([&] { seen = Text(24, 0, 42); }).Key(keys::kEnter);
  EXPECT_EQ(getltgl(&current, 0, 1, items.ptrs.data(), 3, 3, 3, 2, result), 27);
  EXPECT_EQ(seen, " Memory allocation error on get long toggle");
  mb_.Wait(150).Check([&] { seen = Text(24, 0, 37); }).Key(keys::kEnter);
  int answer = 1;
  EXPECT_EQ(getyn("Sure?", &answer), 27);
  EXPECT_EQ(seen, " Memory allocation error on get yes/no");
  dosm::heap_fail(dosm::Heap::Far, 0, 0);
  dosm::heap_fail(dosm::Heap::Near, 0, 0);
}

TEST_F(PickList, TheYesNoQuestion) {
  struct Case {
    const char* name;
    std::string question;
    // Lines are 30 characters wide. The blank after \"delete\" is the 29th character and \"this\"
    // would cross the edge, so the cut falls there. A blank that is the 31st character is not
    // dropped but starts the next line. Five lines hold 150 of the 200 q's, and the sixth row read
    // is the frame.
    std::vector<std::string> lines;  // rows 16.., columns 20..49
  };
  const std::string a30(30, 'a'), b30(30, 'b'), c30(30, 'c');
  const Case cases[] = {
      {"95 characters without blanks", a30 + b30 + c30 + "ddddd", {a30, b30, c30, "ddddd" + std::string(25, ' ')}},
      {"cut after the last blank", "Do you really want to delete this file now?",
       {"Do you really want to delete  ", "this file now?" + std::string(16, ' ')}},
      {"a blank as the 31st character", a30 + " end", {a30, " end" + std::string(26, ' ')}},
      // The window's last line ends the question: nothing on its frame or below.
      {"longer than the window", std::string(200, 'q'),
       {std::string(30, 'q'), std::string(30, 'q'), std::string(30, 'q'), std::string(30, 'q'), std::string(30, 'q'),
        "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
        "\xC4\xC4\xC4"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Filled while the question is open, since the window is gone by the time getyn returns.
    std::vector<std::string> shown;
    mb_.Check([&] {
      for (std::size_t i = 0; i < c.lines.size(); ++i) shown.push_back(Text(16 + static_cast<int>(i), 20, 49));
      EXPECT_EQ(Text(17, 52, 55), " No ");
      EXPECT_EQ(Text(18, 52, 55), " Yes");
      EXPECT_EQ(Attr(17, 53), Slot(COL_CURRENT));
      EXPECT_EQ(Attr(15, 18), Slot(COL_QUESTION));
      EXPECT_EQ(Text(24, 0, 3), "    ");
    });
    // The bar starts on No, so one step down reaches Yes, and the answer is the row's index: 0 for
    // No, 1 for Yes.
    mb_.Key(keys::kDown).Key(keys::kEnter);
    int answer = 0;
    EXPECT_EQ(getyn(c.question.c_str(), &answer), 13);
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(shown, c.lines);
  }
  // Esc is no answer: the loop asks again.
  std::string seen;
  // The first Enter only dismisses the reminder; the second question is answered by the Down and
  // Enter queued next.
  mb_.Key(keys::kEsc).Wait(150).Check([&] { seen = Text(24, 0, 29); }).Key(keys::kEnter);
  mb_.Key(keys::kDown).Key(keys::kEnter);
  EXPECT_EQ(getyn_loop("Quit?"), 1);
  EXPECT_EQ(seen, "  You must select yes or no !.");
  // Enter alone takes the entry lit at the start, which is No.
  mb_.Key(keys::kEnter);
  EXPECT_EQ(getyn_loop("Quit?"), 0);
}

}  // namespace
