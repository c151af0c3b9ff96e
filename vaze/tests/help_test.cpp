// The help viewer over help files built by the builder from small text sources.
#include <cstdio>
#include <string>
#include <vector>

#include "vaze/helpc/helpc.h"
#include "vaze/tests/drive.h"
#include "vaze/tests/fixture.h"

namespace {

namespace keys = dosm::keys;

// Topics: 0 Contents (links 1, 3, 4), 1 Files (link 2), 2 Opening, 3 Editing, 4 Aliased (shown
// through Contents), 5 Appendix (the next of Contents; links 6, 7), 6 Long (50 text lines),
// 7 Short (23 lines with its title). Ten keys, so N is 9; in key order a higher topic comes
// first for the program's and for the context's keys.
std::string Source() {
  std::string s =
      "@# the help of the tests\n"
      "@topic 1 TEST - Contents\n"
      "@key test||\n"
      "@key test||Zeta\n"
      "Line one of the contents.\n"
      "Line two.\n"
      "@topic 2 TEST - Files\n"
      "@key test|File menu|\n"
      "@key test|File menu|Open\n"
      "All about files.\n"
      "@topic 3 TEST - Opening a file\n"
      "@key test|File menu|Open file\n"
      "Opening.\n"
      "@topic 2 TEST - Editing\n"
      "@key test|Edit|\n"
      "@key test|Edit|Alpha\n"
      "Editing text.\n"
      "@topic 2 TEST - Aliased\n"
      "@via-up\n"
      "Never shown.\n"
      "@topic 1 TEST - Appendix\n"
      "@key other|Edit|Alpha\n"
      "The end.\n"
      "@topic 2 TEST - Long\n"
      "@key test||Long\n";
  for (int i = 1; i <= 50; ++i) s += "Long line " + std::to_string(i) + "\n";
  s += "@topic 2 TEST - Short\n@key test|Edit|Aaa\n";
  for (int i = 1; i <= 22; ++i) s += "Short line " + std::to_string(i) + "\n";
  return s;
}

class Help : public vazetest::Screen {
 protected:
  void SetUp() override {
    Screen::SetUp();
    Install(Source());
  }
  void Install(const std::string& source) {
    std::string error;
    ASSERT_EQ(helpc::Build(source, &file_, &error), 0) << error;
    drive_.Write("TVEX/HLP/TVEX.HLP", file_);
  }
  // Rewrites the directory line of topic t of the file with N = 9.
  void SetDir(int t, long offset, int next, int up, int lines, int links) {
    constexpr int n = 9;
    char line[31];
    std::snprintf(line, sizeof line, " %ld %d %d %d %d", offset, next, up, lines, links);
    std::string fixed = line;
    fixed.resize(30, ' ');
    file_.replace(static_cast<std::size_t>(56 * n + 69 + 32 * t), 30, fixed);
    drive_.Write("TVEX/HLP/TVEX.HLP", file_);
  }
  long Offset(const std::string& title) const { return static_cast<long>(file_.find(title + "\r\n")); }
  // The title on the top frame row, without the frame and its padding.
  static std::string Title() {
    const std::string row = Text(0, 1, 77);
    const std::size_t a = row.find_first_not_of('\xCD'), b = row.find_last_not_of('\xCD');
    return a == std::string::npos ? "" : row.substr(a + 1, b - a - 1);
  }
  // A row without its trailing blanks.
  static std::string Trimmed(int row) {
    std::string s = Text(row);
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  }
  static bool Starts(int row, const std::string& text) {
    return Text(row, 0, static_cast<int>(text.size()) - 1) == text;
  }
  // Rows 1..21 of the scroll bar in column 79.
  static std::string Bar() {
    std::string s;
    for (int r = 1; r <= 21; ++r) s += static_cast<char>(Ch(r, 79));
    return s;
  }
  // Records the title shown when the script gets there.
  void See(std::vector<std::string>* titles) {
    mb_.Check([titles] { titles->push_back(Title()); });
  }

  vazetest::TempDrive drive_;
  std::string file_;
};

TEST_F(Help, TheKeyOfProgramContextAndItem) {
  char key[kHelpKeySize + 1];
  help_key(key, "ABC", "File menu", "");
  EXPECT_EQ(std::string(key), "abc_____File_menu___________" + std::string(20, '_'));
  help_key(key, "LONGPROGRAM", std::string(30, 'c').c_str(), "an item");
  EXPECT_EQ(std::string(key), "longprog" + std::string(20, 'c') + "an_item" + std::string(13, '_'));
}

TEST_F(Help, BestTopic) {
  struct Case {
    const char* name;
    const char *program, *context, *item;
    const char* title;
  };
  const Case cases[] = {
      {"an exact key", "TEST", "File menu", "Open", "TEST - Files"},
      {"the lowest topic of the context", "test", "Edit", "Beta", "TEST - Editing"},
      {"the lowest topic of the program", "Test", "Nothing", "", "TEST - Contents"},
      {"nothing of the program", "nobody", "Edit", "Alpha", "TEST - Contents"},
      {"another program's exact key", "other", "Edit", "Alpha", "TEST - Appendix"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    char program[16];
    std::snprintf(program, sizeof program, "%s", c.program);
    std::vector<std::string> titles;
    mb_.Wait(10);
    See(&titles);
    mb_.Key(keys::kEsc);
    EXPECT_EQ(help_show(program, c.context, c.item), HELP_OK);
    EXPECT_STREQ(program, c.program);  // the caller's text is left as it was
    EXPECT_EQ(titles, std::vector<std::string>{c.title});
  }
}

TEST_F(Help, APrefixAnywhereInAKeyCounts) {
  // Topic 1's key is x_______ ab______Menu________ and twenty "_": it holds the context prefix
  // ab______Menu________________ from its ninth character, topic 2's key begins with it. Topic
  // 3's key y_______ab and 38 "_" holds the program prefix ab and 26 "_", topic 4's begins
  // with it. The lowest topic among the keys that contain the prefix wins.
  Install("@topic 1 AB - Contents\n@key zz||\n"
          "@topic 1 AB - Context inside\n@key x|ab      Menu|\n"
          "@topic 1 AB - Context first\n@key ab|Menu|Save\n"
          "@topic 1 AB - Program inside\n@key y|ab|\n"
          "@topic 1 AB - Program first\n@key ab||Other\n");
  struct Case {
    const char *context, *item, *title;
  };
  const Case cases[] = {{"Menu", "Open", "AB - Context inside"}, {"Nothing", "", "AB - Program inside"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    char program[] = "ab";
    std::vector<std::string> titles;
    mb_.Wait(10);
    See(&titles);
    mb_.Key(keys::kEsc);
    EXPECT_EQ(help_show(program, c.context, c.item), HELP_OK);
    EXPECT_EQ(titles, std::vector<std::string>{c.title});
  }
}

TEST_F(Help, TheScreenOfATopicAndItsRestore) {
  Pattern();
  const auto before = Video(4000);
  mb_.Wait(10).Check([] {
    // Contents has links: the text area ends at row 15, the separator joins the frame.
    EXPECT_EQ(Text(1, 1, 26), "Line one of the contents. ");
    EXPECT_EQ(Text(2, 0, 10), "\xBALine two. ");
    EXPECT_EQ(Ch(16, 0), 0xC7);
    EXPECT_EQ(Ch(16, 40), 0xC4);
    EXPECT_EQ(Ch(16, 78), 0xB6);
    EXPECT_EQ(Text(17, 1, 30), "Files" + std::string(25, ' '));
    EXPECT_EQ(Text(17, 41, 70), "Editing" + std::string(23, ' '));
    EXPECT_EQ(Text(18, 1, 30), "Aliased" + std::string(23, ' '));
    EXPECT_EQ(Attr(17, 1), Slot(COL_CURRENT));  // links have the focus, the first selected
    EXPECT_EQ(Attr(17, 41), Slot(COL_PICK));
    EXPECT_EQ(Attr(18, 41), Slot(COL_NORMAL));   // a free place
    EXPECT_EQ(Attr(0, 35), Slot(COL_NORMAL));    // the title while the links have the focus
    EXPECT_TRUE(Starts(23, " Use \x18/\x19/<TAB>/<PgUp>/<PgDn> to move/scroll,<ENTER> to select,<ESC> to abort"));
    const std::string bar = "1Help   2Up     3Back   4Next   5       6       7       8       9       10Quit  ";
    EXPECT_EQ(Text(24), bar);
    EXPECT_EQ(Attr(24, 0), Slot(COL_NORMAL));
    EXPECT_EQ(Attr(24, 1), Slot(COL_HINT));
  });
  mb_.Key(keys::kTab).Check([] {
    EXPECT_EQ(Attr(0, 35), Slot(COL_HINT));
    EXPECT_EQ(Attr(17, 1), Slot(COL_PICK));
    EXPECT_TRUE(Starts(23, " Use \x18/\x19/<TAB>/<PgUp>/<PgDn>/<Home>/<End> to move/scroll,<ESC>/<F10> to exit "));
  });
  mb_.Key(keys::kF10);
  EXPECT_EQ(help_show("test", "", ""), HELP_OK);
  EXPECT_EQ(Video(4000), before);
  EXPECT_TRUE(mb_.ScriptDone());
}

TEST_F(Help, LinksHistoryAndNeighbours) {
  std::vector<std::string> titles;
  std::string notice;
  auto notice_of = [&] { notice = Trimmed(23); };
  mb_.Wait(10);
  See(&titles);                                           // Contents
  mb_.Key(keys::kF3).Wait(150).Check(notice_of).Key(keys::kEnter);  // no previous topic yet
  mb_.Key(keys::kEnter);                                  // the link Files
  See(&titles);
  mb_.Key(keys::kF3);                                     // back to Contents
  See(&titles);
  mb_.Key(keys::kF3);                                     // and F3 again: where the first F3 began
  See(&titles);
  mb_.Key(keys::kEnter);                                  // Files' link: Opening a file
  See(&titles);
  mb_.Key(keys::Char('-'));                               // up
  See(&titles);
  mb_.Key(keys::kF1);                                     // the main topic
  See(&titles);
  mb_.Key(keys::kRight).Key(keys::kDown).Key(keys::kEnter);  // the lone last link: Aliased
  See(&titles);                                           // shown through its up topic
  mb_.Key(keys::kF4);                                     // Contents' next
  See(&titles);
  mb_.Key(keys::kEsc);
  EXPECT_EQ(help_show("test", "", ""), HELP_OK);
  EXPECT_EQ(notice, " Previous explanation dosn't exist. Press any key to continue ...");
  EXPECT_EQ(titles, (std::vector<std::string>{"TEST - Contents", "TEST - Files", "TEST - Contents", "TEST - Files",
                                              "TEST - Opening a file", "TEST - Files", "TEST - Contents",
                                              "TEST - Contents", "TEST - Appendix"}));
  EXPECT_TRUE(mb_.ScriptDone());
}

TEST_F(Help, NoticesWithoutNextOrLinks) {
  std::vector<std::string> notices;
  auto note = [&] { notices.push_back(Trimmed(23)); };
  mb_.Wait(10).Key(keys::kF4).Key(keys::kF4).Wait(150).Check(note).Key(keys::kEnter);  // Appendix has no next
  mb_.Key(keys::kEnter).Key(keys::kTab).Wait(150).Check(note).Key(keys::kEnter);  // Long: no links
  mb_.Check([&] { EXPECT_EQ(Attr(0, 35), Slot(COL_HINT)); });  // the text kept the focus
  mb_.Key(keys::kEsc);
  EXPECT_EQ(help_show("test", "", ""), HELP_OK);
  EXPECT_EQ(notices, (std::vector<std::string>{" Next explanation dosn't exist. Press any key to continue ...",
                                               " Additional explanation dosn't exist. Press any key to continue ..."}));
}

TEST_F(Help, ScrollingAndTheThumb) {
  const std::string shade(21, '\xB0');
  auto with = [&](std::initializer_list<std::pair<int, char>> marks) {
    std::string s = shade;
    for (const auto& [row, ch] : marks) s[static_cast<std::size_t>(row - 1)] = ch;
    return s;
  };
  struct Step {
    std::uint16_t key;
    const char* first_text;  // row 1 after the key
    std::string bar;
  };
  // Long: 50 text lines in 21 rows, first lines 1..30. Thumb = 20 * first / 29.
  const Step long_steps[] = {
      {0, "Long line 1", with({{1, '\xB2'}, {21, '\x19'}})},
      {keys::kDown, "Long line 2", with({{1, '\x18'}, {2, '\xB2'}, {21, '\x19'}})},
      {keys::kPgDn, "Long line 22", with({{1, '\x18'}, {15, '\xB2'}, {21, '\x19'}})},  // 20 * 22 / 29 = 15
      {keys::kEnd, "Long line 30", with({{1, '\x18'}, {20, '\xB2'}})},                // 20 * 30 / 29 = 20
      {keys::kHome, "Long line 1", with({{1, '\xB2'}, {21, '\x19'}})},
  };
  // Short: 22 text lines in 21 rows: the thumb once fell far below the bar (20 / 1 * 2 = 40).
  const Step short_steps[] = {
      {0, "Short line 1", with({{20, '\xB2'}, {21, '\x19'}})},
      {keys::kEnd, "Short line 2", with({{1, '\x18'}, {21, '\xB2'}})},
  };
  auto run = [&](const Step* steps, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
      if (steps[i].key != 0) mb_.Key(steps[i].key);
      mb_.Check([=] {
        SCOPED_TRACE(steps[i].first_text);
        EXPECT_EQ(Text(1, 1, static_cast<int>(std::string(steps[i].first_text).size())), steps[i].first_text);
        EXPECT_EQ(Bar(), steps[i].bar);
        EXPECT_EQ(Ch(22, 79), ' ');  // nothing of the bar below it
      });
    }
  };
  // From Appendix (topic 5) to its links Long and Short, which have the text focus.
  mb_.Wait(10).Key(keys::kF4).Key(keys::kEnter);
  run(long_steps, std::size(long_steps));
  mb_.Key(keys::kF2).Key(keys::kRight).Key(keys::kEnter);
  run(short_steps, std::size(short_steps));
  mb_.Key(keys::kUp).Key(keys::kUp).Wait(150).Check([] { EXPECT_EQ(Text(1, 1, 12), "Short line 1"); });
  mb_.Key(keys::kEsc);
  dosports::ClearToneLog();
  EXPECT_EQ(help_show("test", "", ""), HELP_OK);
  EXPECT_EQ(vazetest::Tones().size(), 1u);  // the Up at the first line
  EXPECT_TRUE(mb_.ScriptDone());
}

TEST_F(Help, ATopicThatFits) {
  std::string source = "@topic 1 T - Ten\n@key t||\n";
  for (int i = 1; i <= 9; ++i) source += "Text " + std::to_string(i) + "\n";
  Install(source);
  mb_.Wait(10).Check([] {
    EXPECT_EQ(Text(9, 1, 6), "Text 9");
    EXPECT_EQ(Text(10, 1, 6), "      ");
    EXPECT_EQ(Bar(), std::string(20, '\xB0') + "\xB2");  // thumb on the last text row, no arrows
  });
  mb_.Key(keys::kDown).Key(keys::kEsc);
  EXPECT_EQ(help_show("t", "", ""), HELP_OK);
}

TEST_F(Help, ALinkChainWithACycleEnds) {
  // Contents claims 254 links and Aliased is its own next: each later step is the same text,
  // skipped, and would never fill the table.
  SetDir(0, Offset("TEST - Contents"), 5, 0, 3, 254);
  SetDir(4, Offset("TEST - Aliased"), 4, 0, 2, 255);
  mb_.Wait(10).Check([] {
    EXPECT_EQ(Text(17, 1, 5), "Files");
    EXPECT_EQ(Text(17, 41, 47), "Editing");
    EXPECT_EQ(Text(18, 1, 7), "Aliased");
    EXPECT_EQ(Text(18, 41, 45), "     ");
  });
  mb_.Key(keys::kEsc);
  EXPECT_EQ(help_show("test", "", ""), HELP_OK);
}

TEST_F(Help, TheMouse) {
  std::vector<std::string> titles;
  mb_.Wait(10).Click(17, 45, 2);  // right button on Editing: follows it
  See(&titles);
  mb_.Click(24, 17);               // Back on the command bar
  See(&titles);
  mb_.Click(24, 50).Wait(150);     // entry 6: a beep
  mb_.Click(5, 10).Check([] { EXPECT_EQ(Attr(0, 35), Slot(COL_HINT)); });  // above the links: text focus
  mb_.Click(24, 73);               // Quit
  dosports::ClearToneLog();
  EXPECT_EQ(help_show("test", "", ""), HELP_OK);
  EXPECT_EQ(titles, (std::vector<std::string>{"TEST - Editing", "TEST - Contents"}));
  EXPECT_EQ(vazetest::Tones().size(), 1u);
  EXPECT_TRUE(mb_.ScriptDone());
}

TEST_F(Help, FailuresAndTheLineMode) {
  // No help file: the wait message, the screen as it was, error 1.
  (void)std::remove((drive_.root() + "/TVEX/HLP/TVEX.HLP").c_str());
  Pattern();
  auto before = Video(4000);
  std::string seen;
  mb_.Wait(150).Check([&] { seen = Text(24, 0, 34); }).Key(keys::kEnter);
  EXPECT_EQ(help_show("test", "", ""), HELP_NO_FILE);
  EXPECT_EQ(seen, " Open \\TVEX\\HLP\\TVEX.HLP file error");
  EXPECT_EQ(Video(4000), before);

  // No memory for the links of the first topic.
  Install(Source());
  dosm::heap_fail(dosm::Heap::Far, 1, -1);
  dosm::heap_fail(dosm::Heap::Near, 0, -1);
  mb_.Wait(150).Check([&] { seen = Text(24, 0, 23); }).Key(keys::kEnter);
  EXPECT_EQ(help_show("test", "", ""), HELP_NO_MEMORY);
  EXPECT_EQ(seen, " Memory allocation error");
  dosm::heap_fail(dosm::Heap::Far, 0, 0);
  dosm::heap_fail(dosm::Heap::Near, 0, 0);

  // Opened in 50 lines, left in 25; Alt-F9 switches inside.
  Boot({dosm::Adapter::Vga, 3, 50, true, 2, true});
  int rows_inside = 0;
  mb_.Wait(10).Check([&] { EXPECT_EQ(Text(49, 0, 4), "1Help"); });
  mb_.Key(keys::kAltF9).Check([&] {
    rows_inside = dosm::video_state().rows;
    EXPECT_EQ(Text(24, 0, 4), "1Help");
    EXPECT_EQ(Ch(22, 0), 0xC8);  // the frame's bottom on the row above the hint
  });
  mb_.Key(keys::kEsc);
  EXPECT_EQ(help_show("test", "", ""), HELP_OK);
  EXPECT_EQ(rows_inside, 25);
  EXPECT_EQ(dosm::video_state().rows, 25);
}

}  // namespace
