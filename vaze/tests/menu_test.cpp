// The menu engine driven by scripted keys and mouse over the test menu (menu_files.h).
#include <string>
#include <vector>

#include "vaze/helpc/helpc.h"
#include "vaze/tests/drive.h"
#include "vaze/tests/fixture.h"
#include "vaze/tests/menu_files.h"

namespace {

namespace keys = dosm::keys;

std::vector<std::string> g_log;
int g_result[4];     // of the functions open, save, quit, about
int g_callback[12];  // of the callback, by code

std::int16_t Callback(int code, int argument) {
  std::string entry = "cb" + std::to_string(code);
  if (code == MNU_KEY) {
    char hex[8];
    std::snprintf(hex, sizeof hex, ":%04X", argument);
    entry += hex;
  }
  g_log.push_back(entry);
  return static_cast<std::int16_t>(g_callback[code]);
}

std::int16_t Function(int k, const char* name) {
  g_log.push_back(std::string(name) + ":" + scr_state.item_title);
  return static_cast<std::int16_t>(g_result[k]);
}
std::int16_t Open() { return Function(0, "open"); }
std::int16_t Save() { return Function(1, "save"); }
std::int16_t Quit() { return Function(2, "quit"); }
std::int16_t About() { return Function(3, "about"); }
const MenuFunc kFunctions[4] = {Open, Save, Quit, About};

class Menu : public vazetest::Screen {
 protected:
  void SetUp() override {
    Screen::SetUp();
    g_log.clear();
    for (int& r : g_result) r = 0;
    for (int& r : g_callback) r = 0;
    Load(vazetest::kMenuFile);
  }
  void TearDown() override {
    if (h_ != nullptr) {
      EXPECT_EQ(menu_free(&h_), MENU_OK);
    }
  }
  void Load(const std::string& text) {
    if (h_ != nullptr) (void)menu_free(&h_);
    drive_.Write("T.MNU", text);
    ASSERT_EQ(menu_load("\\T.MNU", &h_, vazetest::kMenuFuncs), MENU_OK);
  }
  // Runs the menu; the run's value.
  int Run(int flags) {
    EXPECT_EQ(menu_proc(flags, h_, Callback, kFunctions), MENU_OK);
    EXPECT_TRUE(mb_.ScriptDone());
    return scr_state.menu_result;
  }
  // Notes the status line (the selected entry's description) when the script gets there.
  void Note(std::vector<std::string>* seen) {
    mb_.Check([seen] {
      std::string s = Text(24);
      s.erase(s.find_last_not_of(' ') + 1);
      seen->push_back(s);
    });
  }

  vazetest::TempDrive drive_;
  MenuHandle* h_ = nullptr;
};

TEST_F(Menu, ANullHandle) {
  EXPECT_EQ(menu_proc(0, nullptr, Callback, kFunctions), MENU_NO_HANDLE);
  EXPECT_TRUE(g_log.empty());
}

TEST_F(Menu, AStartCallbackEndsAtOnce) {
  g_callback[MNU_START] = 5;
  Pattern();
  const auto before = Video(4000);
  EXPECT_EQ(Run(MNU_KEEP_OPEN | MNU_SHOW_BAR), 5);
  EXPECT_EQ(g_log, std::vector<std::string>{"cb0"});
  EXPECT_EQ(Video(4000), before);
}

TEST_F(Menu, AnItemEndsTheRunWithItsValueAndTheEndCallback) {
  struct Case {
    const char* name;
    int function, before, end, want;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {"the function's 3", 3, 0, 0, 3, {"cb0", "cb3", "open:Open", "cb1"}},
      {"the end callback's greater 7", 3, 0, 7, 7, {"cb0", "cb3", "open:Open", "cb1"}},
      {"the before callback keeps the function from running", 0, 2, 0, 2, {"cb0", "cb3", "cb1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g_log.clear();
    g_result[0] = c.function;
    g_callback[MNU_BEFORE] = c.before;
    g_callback[MNU_END] = c.end;
    Pattern();
    const auto before = Video(4000);
    mb_.Key(keys::kEnter);
    EXPECT_EQ(Run(MNU_KEEP_OPEN), c.want);
    EXPECT_EQ(g_log, c.log);
    EXPECT_EQ(Video(4000), before);  // the saved screen is back
    EXPECT_STREQ(scr_state.item_title, "---");
  }
  // An item that returns 0 calls the after callback, whose value ends the run.
  g_log.clear();
  g_result[0] = 0;
  g_callback[MNU_BEFORE] = g_callback[MNU_END] = 0;
  g_callback[MNU_AFTER] = 4;
  mb_.Key(keys::kEnter);
  EXPECT_EQ(Run(MNU_KEEP_OPEN), 4);
  EXPECT_EQ(g_log, (std::vector<std::string>{"cb0", "cb3", "open:Open", "cb4", "cb1"}));
}

TEST_F(Menu, TheBarAndAPullDown) {
  Pattern();
  mb_.Check([] {
    // The bar: File selected with its hot letter on the selection's background, Help normal.
    EXPECT_EQ(Text(0, 0, 14), "  File   Help  ");
    EXPECT_EQ(Attr(0, 0), Slot(COL_MENU_BAR));
    EXPECT_EQ(Attr(0, 2), (Slot(COL_MENU_SELECTED) & 0xF0) | (Slot(COL_HOT) & 0x0F));
    EXPECT_EQ(Attr(0, 3), Slot(COL_MENU_SELECTED));
    EXPECT_EQ(Attr(0, 9), Slot(COL_HOT));
    EXPECT_EQ(Attr(0, 10), Slot(COL_MENU_ENTRY));
    // File's pull-down: Open selected, Save disabled, More with its arrow, a shadow.
    EXPECT_EQ(Text(1, 1, 7), "\xDA\xC4\xC4\xC4\xC4\xC4\xBF");
    EXPECT_EQ(Text(2, 1, 7), "\xB3Open \xB3");
    EXPECT_EQ(Text(4, 1, 7), "\xB3More\xAF\xB3");
    EXPECT_EQ(Text(5, 1, 7), "\xC0\xC4\xC4\xC4\xC4\xC4\xD9");
    EXPECT_EQ(Attr(2, 3), Slot(COL_MENU_SELECTED));
    EXPECT_EQ(Attr(3, 3), Slot(COL_MENU_ENTRY) & 0xF0);
    EXPECT_EQ(Attr(3, 2), Slot(COL_HOT) & 0xF0);
    EXPECT_EQ(Attr(4, 2), Slot(COL_HOT));
    EXPECT_EQ(Attr(1, 1), Slot(COL_MENU_BAR));
    EXPECT_EQ(Attr(6, 4), 0x07);  // the shadow row of the bar colour 30h
    EXPECT_EQ(Text(24, 0, 11), " Open a file");
    EXPECT_EQ(Attr(24, 1), Slot(COL_HINT));
    const auto m = dosm::mouse_state();
    EXPECT_EQ(m.y / 8, 2);  // the pointer moved into the pull-down
    EXPECT_EQ(m.x / 8, 5);
  });
  mb_.Key(keys::Alt('x'));
  g_result[2] = 1;
  EXPECT_EQ(Run(MNU_KEEP_OPEN | MNU_SHOW_BAR), 1);
}

TEST_F(Menu, KeysMoveOpenAndCloseTheMenus) {
  std::vector<std::string> seen;
  Note(&seen);                                     // Open
  mb_.Key(keys::kDown);                             // Save is disabled: More
  Note(&seen);
  mb_.Key(keys::kDown);                             // wraps to Open
  Note(&seen);
  mb_.Key(keys::kUp);                               // wraps back to More
  mb_.Key(keys::kEnter);                            // opens More
  Note(&seen);
  mb_.Key(keys::kEsc);                              // back to More in File
  Note(&seen);
  mb_.Key(keys::kRight);                            // Help's pull-down
  Note(&seen);
  mb_.Key(keys::kRight);                            // wraps to File: Quit's path has no entry of it
  Note(&seen);
  mb_.Key(keys::kLeft).Key(keys::kEnter);           // Help, Quit
  g_result[2] = 9;
  EXPECT_EQ(Run(MNU_KEEP_OPEN), 9);
  EXPECT_EQ(seen, (std::vector<std::string>{" Open a file", " More commands", " Open a file", " About the program",
                                            " More commands", " Leave the program", " Open a file"}));
  EXPECT_EQ(g_log, (std::vector<std::string>{"cb0", "cb3", "quit:Quit", "cb1"}));
}

TEST_F(Menu, EscapeInTheFirstPullDownWithKeepOpen) {
  mb_.Key(keys::kEsc).Wait(150).Key(keys::Alt('x'));
  dosports::ClearToneLog();
  g_result[2] = 1;
  EXPECT_EQ(Run(MNU_KEEP_OPEN), 1);
  EXPECT_EQ(vazetest::Tones().size(), 1u);  // a beep, nothing closed
  // Unless a node has Esc for an accelerator.
  std::string text = vazetest::kMenuFile;
  text.replace(text.find(" 2d00\n"), 6, " 2d00 011b\n");
  Load(text);
  g_log.clear();
  mb_.Key(keys::kEsc);
  EXPECT_EQ(Run(MNU_KEEP_OPEN), 1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"cb0", "cb3", "quit:Quit", "cb1"}));
}

TEST_F(Menu, EscapeWithoutKeepOpenClosesLevelByLevel) {
  g_callback[MNU_ESCAPE] = 6;
  std::vector<std::string> seen;
  mb_.Key(keys::Alt('f')).Key(keys::Char('m'));  // File by its accelerator, More by its letter
  Note(&seen);
  mb_.Key(keys::kEsc).Key(keys::kEsc);            // to More in File, to File on the bar
  Note(&seen);
  mb_.Key(keys::kEsc);                             // off the bar: code 9 ends the run
  EXPECT_EQ(Run(MNU_SHOW_BAR), 6);
  EXPECT_EQ(seen, (std::vector<std::string>{" About the program", " File commands"}));
  EXPECT_EQ(g_log, (std::vector<std::string>{"cb0", "cb10", "cb9", "cb1"}));
}

TEST_F(Menu, HotLettersAndAccelerators) {
  std::vector<std::string> seen;
  g_callback[MNU_KEY] = 3;  // stored, the run goes on
  mb_.Key(keys::Char('z'));                        // no accelerator: code 11 with the key
  mb_.Key(keys::kF2);                              // Open's accelerator runs it from the bar
  mb_.Key(keys::Alt('h'));                         // opens Help (code 10)
  Note(&seen);
  mb_.Key(keys::kEsc).Key(keys::Alt('f'));         // Esc: the bar; Alt-F: File
  mb_.Key(keys::Char('m')).Key(keys::Char('a'));   // More, then About by its letter
  mb_.Key(keys::Alt('f')).Key(keys::Char('q')).Wait(150);  // no letter Q in File, no accelerator: beep
  mb_.Key(keys::Alt('x'));                         // Quit's accelerator from inside a pull-down
  g_result[2] = 2;
  dosports::ClearToneLog();
  EXPECT_EQ(Run(0), 2);  // an item's value ends the run in place of the stored 3
  EXPECT_EQ(seen, std::vector<std::string>{" Leave the program"});
  EXPECT_EQ(g_log, (std::vector<std::string>{"cb0", "cb11:2C7A", "cb3", "open:Open", "cb4", "cb10", "cb3", "about:About",
                                             "cb4", "cb10", "cb3", "quit:Quit", "cb1"}));
  EXPECT_EQ(vazetest::Tones().size(), 1u);
}

TEST_F(Menu, DisabledEntries) {
  std::string shown;
  // Save by its letter: disabled, the window, then File again.
  mb_.Key(keys::Char('s')).Wait(20).Check([&] { shown = Text(10, 11, 58); }).Key(keys::kEnter);
  std::vector<std::string> seen;
  Note(&seen);
  // A pull-down whose entries are all disabled says so and closes.
  mb_.Check([this] { h_->enabled[3] = 0; });
  mb_.Key(keys::kDown).Key(keys::kEnter).Wait(20).Check([&] { seen.push_back(Text(10, 11, 58)); }).Key(keys::kEnter);
  Note(&seen);
  mb_.Key(keys::Alt('x'));
  g_result[2] = 1;
  EXPECT_EQ(Run(MNU_KEEP_OPEN), 1);
  EXPECT_EQ(shown, "         This function is disabled !!!          ");
  EXPECT_EQ(seen, (std::vector<std::string>{" Open a file", "            No enabled function !!!             ",
                                            " More commands"}));
  EXPECT_EQ(g_log, (std::vector<std::string>{"cb0", "cb3", "quit:Quit", "cb1"}));
}

TEST_F(Menu, TheMouse) {
  std::vector<std::string> seen;
  g_callback[MNU_MOUSECL] = 8;
  mb_.Click(10, 40);          // off the bar, no pull-down open: code 2
  mb_.Click(0, 9);            // the bar entry nearest column 9: Help
  Note(&seen);
  mb_.Click(15, 40);          // outside the pull-down: closes to Help on the bar
  Note(&seen);
  mb_.Click(0, 3);            // File
  mb_.Click(4, 3);            // a left click selects More
  Note(&seen);
  mb_.Click(3, 3);            // the disabled Save: nothing
  mb_.Click(1, 3);            // the frame: nothing
  Note(&seen);
  mb_.Click(2, 3, 2);         // a right click runs Open
  mb_.Click(20, 20);          // the menu is closed again: code 2
  mb_.Key(keys::Alt('x'));
  g_result[2] = 1;
  EXPECT_EQ(Run(MNU_SHOW_BAR | MNU_CLICKS), 1);  // Quit's value in place of the stored 8
  EXPECT_EQ(seen, (std::vector<std::string>{" Leave the program", " Help and the end", " More commands", " More commands"}));
  EXPECT_EQ(g_log, (std::vector<std::string>{"cb0", "cb2", "cb3", "open:Open", "cb4", "cb2", "cb3", "quit:Quit", "cb1"}));
  EXPECT_EQ(menu_bar_hit(h_, 5), 6);   // |5 - 1| = 4, |5 - 8| = 3
  EXPECT_EQ(menu_bar_hit(h_, 4), 1);   // nearer to File
  EXPECT_EQ(menu_pull_hit(h_, 1, 4, 3), 1);  // More is the second enabled entry
  EXPECT_EQ(menu_pull_hit(h_, 1, 8, 3), -2);
}

TEST_F(Menu, ClicksOnScreenRowZeroReachTheBar) {
  // The bar drawn on row 2: a click there is a click outside the menu, one on row 0 opens the
  // bar entry nearest its column.
  std::string text = vazetest::kMenuFile;
  text.replace(text.find(" M 0 0 Main\n"), 12, " M 2 0 Main\n");
  Load(text);
  std::vector<std::string> seen;
  g_callback[MNU_MOUSECL] = 8;
  mb_.Click(2, 9);  // no pull-down open: code 2
  mb_.Click(0, 9);  // Help, nearest column 9
  Note(&seen);
  mb_.Click(2, 3);  // outside Help's pull-down, not row 0: one level up, Help on the bar
  Note(&seen);
  mb_.Click(0, 3);  // File
  Note(&seen);
  mb_.Key(keys::Alt('x'));
  g_result[2] = 1;
  EXPECT_EQ(Run(MNU_SHOW_BAR | MNU_CLICKS), 1);
  EXPECT_EQ(seen, (std::vector<std::string>{" Leave the program", " Help and the end", " Open a file"}));
  EXPECT_EQ(g_log, (std::vector<std::string>{"cb0", "cb2", "cb3", "quit:Quit", "cb1"}));
}

TEST_F(Menu, TreesAsTheFileHasThem) {
  // Help on the root's level lies off the bar's chain: its accelerator opens it, Left has no
  // bar entry beside it to go to (a beep), Esc goes up to the bar, Alt-X runs Quit.
  std::string text = vazetest::kMenuFile;
  text.replace(text.find("  M 1 8 Help\n"), 13, " M 1 8 Help\n");
  Load(text);
  std::string quit;
  std::vector<std::string> seen;
  mb_.Key(keys::Alt('h')).Wait(10).Check([&] { quit = Text(2, 8, 14); });
  mb_.Key(keys::kLeft).Wait(150).Key(keys::kEsc);
  Note(&seen);
  mb_.Key(keys::Alt('x'));
  g_result[2] = 1;
  dosports::ClearToneLog();
  EXPECT_EQ(Run(0), 1);
  EXPECT_EQ(quit, "\xB3Quit \xB3");
  EXPECT_EQ(vazetest::Tones().size(), 1u);
  EXPECT_EQ(seen, std::vector<std::string>{" File commands"});
  EXPECT_EQ(g_log, (std::vector<std::string>{"cb0", "cb10", "cb3", "quit:Quit", "cb1"}));

  // A pull-down past the working area of 25 lines, loaded then, is shown whole in 50 lines.
  text = vazetest::kMenuFile;
  text.replace(text.find("  M 1 1 File\n"), 13, "  M 30 1 File\n");
  Load(text);
  ASSERT_EQ(scr_lines(1), 0);
  std::vector<std::string> rows;
  mb_.Wait(10).Check([&] {
    for (int r : {30, 31, 34}) rows.push_back(Text(r, 1, 7));
  });
  mb_.Key(keys::Alt('x'));
  g_log.clear();
  EXPECT_EQ(Run(MNU_KEEP_OPEN), 1);
  EXPECT_EQ(rows, (std::vector<std::string>{"\xDA\xC4\xC4\xC4\xC4\xC4\xBF", "\xB3Open \xB3",
                                            "\xC0\xC4\xC4\xC4\xC4\xC4\xD9"}));
}

TEST_F(Menu, ShiftKeysAndTimers) {
  mb_.Shift(dosm::kShiftAlt).Shift(0).Key(keys::kEsc);
  g_callback[MNU_ESCAPE] = 1;
  EXPECT_EQ(Run(0), 1);
  ASSERT_EQ(g_log.size(), 4u);
  EXPECT_EQ(g_log[1], "cb8");
  EXPECT_EQ(g_log.back(), "cb1");

  // Each second code 6, the sixtieth code 7; its nonzero ends the run.
  g_log.clear();
  g_callback[MNU_ESCAPE] = 0;
  g_callback[MNU_MINUTE] = 12;
  mb_.SetStep(50);
  EXPECT_EQ(Run(MNU_TIMERS), 12);
  std::vector<std::string> want{"cb0"};
  for (int i = 0; i < 59; ++i) want.push_back("cb6");
  want.push_back("cb7");
  want.push_back("cb1");
  EXPECT_EQ(g_log, want);
}

TEST_F(Menu, TheClock) {
  // 14:07:00 at the start; in odd seconds the colon is blank.
  std::vector<std::string> seen;
  mb_.Wait(10).Check([&] { seen.push_back(Text(0, 75, 79)); });
  mb_.Wait(1000).Check([&] { seen.push_back(Text(0, 75, 79)); });
  mb_.Key(keys::Alt('x'));
  g_result[2] = 1;
  EXPECT_EQ(Run(MNU_SHOW_BAR | MNU_CLOCK), 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"14:07", "14 07"}));
  EXPECT_EQ(Attr(0, 75), Slot(COL_CLOCK));
}

TEST_F(Menu, TheScreenSaver) {
  struct Case {
    const char* name;
    int flags;
    bool top_right;  // the pointer rests on the top-right cell
    bool saver;
  };
  const Case cases[] = {
      {"five idle minutes", MNU_SHOW_BAR | MNU_SAVER, false, true},
      {"not with the timers", MNU_SHOW_BAR | MNU_SAVER | MNU_TIMERS, false, false},
      {"the top-right cell", MNU_SHOW_BAR | MNU_SAVER | MNU_TIMERS, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Boot();
    mb_.SetStep(100);
    bool blank = false;
    if (c.top_right) mb_.Mouse(0, 79, 0);
    mb_.Wait(c.top_right ? 500 : 5 * 60 * 1000 + 2000).Check([&] { blank = Text(0, 2, 5) != "File"; });
    mb_.Key(keys::kF10);  // ends the saver (thrown away) or is a key without accelerator
    if (!c.saver) mb_.Wait(300);
    mb_.Key(keys::kEsc);
    g_callback[MNU_ESCAPE] = 1;
    EXPECT_EQ(Run(c.flags), 1);
    EXPECT_EQ(blank, c.saver);
  }
}

TEST_F(Menu, HelpForTheProgramAndTheEntry) {
  std::string help, error;
  ASSERT_EQ(helpc::Build("@topic 1 TEST - Program help\n@key test||\n"
                         "@topic 2 TEST - About Open\n@key test|Menu|Open\n",
                         &help, &error),
            0)
      << error;
  drive_.Write("TVEX/HLP/TVEX.HLP", help);
  dosm::set_program_path("C:\\TVEX\\BIN\\TEST.EXE");
  std::vector<std::string> titles;
  auto title = [&] {
    std::string row = Text(0, 1, 77);
    row.erase(0, row.find_first_not_of("\xCD "));
    row.erase(row.find_last_not_of("\xCD ") + 1);
    titles.push_back(row);
  };
  mb_.Key(keys::kF1).Wait(10).Check(title).Key(keys::kEsc);  // no pull-down open
  mb_.Key(keys::Alt('f')).Key(keys::kF1).Wait(10).Check(title).Key(keys::kEsc);
  mb_.Key(keys::Alt('x'));
  g_result[2] = 1;
  EXPECT_EQ(Run(MNU_SHOW_BAR), 1);
  EXPECT_EQ(titles, (std::vector<std::string>{"TEST - Program help", "TEST - About Open"}));
}

}  // namespace
