// The menu file loader: the tree it builds, and its errors on small fixture files.
#include <string>
#include <vector>

#include "vaze/tests/drive.h"
#include "vaze/tests/fixture.h"
#include "vaze/tests/menu_files.h"

namespace {

using vazetest::kMenuFile;
using vazetest::kMenuFuncs;

class MenuLoad : public vazetest::Screen {
 protected:
  vazetest::TempDrive drive_;
};

// The text with the first occurrence of `from` replaced.
std::string Edited(const std::string& from, const std::string& to, std::string text = kMenuFile) {
  const std::size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST_F(MenuLoad, BuildsTheTree) {
  drive_.Write("T.MNU", kMenuFile);
  scr_state.menu_result = 9;
  MenuHandle* h = nullptr;
  ASSERT_EQ(menu_load("\\T.MNU", &h, kMenuFuncs), MENU_OK);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(scr_state.menu_result, 0);
  EXPECT_EQ(h->func_count, 4);
  ASSERT_EQ(h->node_count, 8);
  EXPECT_EQ(h->enabled[0], 1);
  EXPECT_EQ(h->enabled[1], 0);
  struct Want {
    const char* title;
    int level, is_item, row, column, next, children, function, hot, hot_pos, key1, key2;
    const char* description;
  };
  const Want want[] = {
      {"Main", 1, 0, 0, 0, 0, 2, 0, 'M', 0, 0, 0, "The bar"},
      {"File", 2, 0, 1, 1, 6, 3, 0, 'F', 0, 0x2100, 0, "File commands"},
      {"Open", 3, 1, 0, 0, 3, 0, 0, 'O', 0, 0x3C00, 0x1800, "Open a file"},
      {"Save", 3, 1, 0, 0, 4, 0, 1, 'S', 0, 0, 0, "Save the file"},
      {"More", 3, 0, 3, 10, 0, 1, 0, 'M', 0, 0, 0, "More commands"},
      {"About", 4, 1, 0, 0, 0, 0, 3, 'A', 0, 0, 0, "About the program"},
      {"Help", 2, 0, 1, 8, 0, 1, 0, 'H', 0, 0x2300, 0, "Help and the end"},
      {"Quit", 3, 1, 0, 0, 0, 0, 2, 'Q', 0, 0x2D00, 0, "Leave the program"},
  };
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(want[i].title);
    const MenuNode& n = h->nodes[i];
    EXPECT_STREQ(n.title, want[i].title);
    EXPECT_EQ(n.level, want[i].level);
    EXPECT_EQ(n.is_item, want[i].is_item);
    EXPECT_EQ(n.row, want[i].row);
    EXPECT_EQ(n.column, want[i].column);
    EXPECT_EQ(n.next, want[i].next);
    EXPECT_EQ(n.children, want[i].children);
    EXPECT_EQ(n.function, want[i].function);
    EXPECT_EQ(n.hot & 0xFF, want[i].hot);
    EXPECT_EQ(n.hot_pos, want[i].hot_pos);
    EXPECT_EQ(static_cast<std::uint16_t>(n.key1), want[i].key1);
    EXPECT_EQ(static_cast<std::uint16_t>(n.key2), want[i].key2);
    EXPECT_STREQ(n.description, want[i].description);
  }
  scr_state.menu_result = 9;
  EXPECT_EQ(menu_free(&h), MENU_OK);
  EXPECT_EQ(h, nullptr);
  EXPECT_EQ(scr_state.menu_result, 0);
  EXPECT_EQ(menu_free(&h), MENU_NO_HANDLE);
  EXPECT_EQ(dosm::heap_errors(), 0);
}

TEST_F(MenuLoad, TitlesAsTheyStandAndCrLfLineEnds) {
  // A title keeps its inner and trailing blanks, is cut at 39 characters, and one without an
  // upper-case letter has a blank hot letter at 0.
  const std::string text =
      Edited("  M 1 8 Help\n", "  M 1 8 " + std::string(45, 'h') + "\n", Edited("   I open Open\n", "   I open to open it  \n"));
  // Every line end a CR LF: each counts as one line end, and no CR stays in a text.
  std::string crlf;
  for (char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  drive_.Write("T.MNU", crlf);
  MenuHandle* h = nullptr;
  ASSERT_EQ(menu_load("\\T.MNU", &h, kMenuFuncs), MENU_OK);
  EXPECT_STREQ(h->nodes[2].title, "to open it  ");
  EXPECT_EQ(h->nodes[2].hot & 0xFF, ' ');
  EXPECT_EQ(h->nodes[2].hot_pos, 0);
  EXPECT_EQ(std::string(h->nodes[6].title), std::string(39, 'h'));
  EXPECT_STREQ(h->nodes[7].description, "Leave the program");
  EXPECT_EQ(static_cast<std::uint16_t>(h->nodes[2].key2), 0x1800);
  EXPECT_EQ(menu_free(&h), MENU_OK);
}

TEST_F(MenuLoad, ErrorsGiveTheirMessageAndLeaveNothing) {
  struct Case {
    const char* name;
    std::string file;  // empty: no file at all
    int funcs;
    int want;
    const char* message;  // the status line's text after its blank, nullptr: none
  };
  const std::string ok = kMenuFile;
  const Case cases[] = {
      {"no file", "", 4, MENU_NO_FILE, nullptr},
      {"program supplies 6, file has 5", Edited(" 4 8\n", " 5 8\n"), 6, MENU_FORMAT,
       "menu:HDR error Need 6 funcs got 5 funcs"},
      {"header of one number", Edited(" 4 8\n", " 4\n"), 4, MENU_FORMAT, nullptr},
      {"only comments", "a comment\nanother\n", 4, MENU_FORMAT, nullptr},
      {"function line without its value", Edited(" save 0\n", " save\n"), 4, MENU_FORMAT,
       "menu:Func line error ( save)"},
      {"functions end early", " 4 8\n open 1\n", 4, MENU_FORMAT, nullptr},
      {"unknown function", Edited("   I save Save\n", "   I print Print\n"), 4, MENU_FORMAT,
       "menu:Func print not found on list"},
      {"submenu line without a title", Edited("  M 1 8 Help\n", "  M 1 8\n"), 4, MENU_FORMAT,
       "menu:Menu line error on   M 1 8"},
      {"item line without a title", Edited("   I quit Quit\n", "   I quit\n"), 4, MENU_FORMAT,
       "menu:Menu item line error on    I quit"},
      {"nodes end early", ok.substr(0, ok.find("  M 1 8 Help")), 4, MENU_FORMAT, "menu:Premature EOF on node 6"},
      {"ends after a node line", ok.substr(0, ok.find(" 2d00")), 4, MENU_FORMAT, "menu:node second line error on 7"},
      {"ends after the second line of the last node", ok.substr(0, ok.find(" Leave the program")), 4, MENU_FORMAT,
       "menu:3rd line error on node 7"},
      // The checks of what the file says before the engine follows it.
      {"announces one node", Edited(" 4 8\n", " 4 1\n"), 4, MENU_FORMAT, nullptr},
      {"announces no nodes", Edited(" 4 8\n", " 4 0\n"), 4, MENU_FORMAT, nullptr},
      {"announces a negative count", Edited(" 4 8\n", " 4 -3\n"), 4, MENU_FORMAT, nullptr},
      {"announces more nodes than links can reach", Edited(" 4 8\n", " 4 40000\n"), 4, MENU_FORMAT, nullptr},
      {"announces more nodes than it has", Edited(" 4 8\n", " 4 9\n"), 4, MENU_FORMAT,
       "menu:Premature EOF on node 8"},
      {"root is an item", Edited(" M 0 0 Main\n", " I open Main\n"), 4, MENU_FORMAT,
       "menu:Menu item line error on  I open Main"},
  };
  const int far_blocks = dosm::heap_blocks(dosm::Heap::Far), near_blocks = dosm::heap_blocks(dosm::Heap::Near);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Boot();
    if (c.file.empty()) {
      (void)std::remove((drive_.root() + "/T.MNU").c_str());
    } else {
      drive_.Write("T.MNU", c.file);
    }
    std::string seen;
    if (c.message != nullptr)
      mb_.Wait(150).Check([&] { seen = Text(24); }).Key(dosm::keys::kEnter);
    MenuHandle* h = reinterpret_cast<MenuHandle*>(this);  // must come back null
    EXPECT_EQ(menu_load("\\T.MNU", &h, c.funcs), c.want);
    EXPECT_EQ(h, nullptr);
    if (c.message != nullptr) {
      EXPECT_EQ(seen.substr(0, std::string(c.message).size() + 1), " " + std::string(c.message));
    }
    EXPECT_TRUE(mb_.ScriptDone());
    EXPECT_EQ(dosm::heap_blocks(dosm::Heap::Far), far_blocks);
    EXPECT_EQ(dosm::heap_blocks(dosm::Heap::Near), near_blocks);
  }
}

TEST_F(MenuLoad, LevelsAndPlacesAsTheyStand) {
  // Nodes as in menu_files.h: 0 Main, 1 File, 2 Open, 3 Save, 4 More, 5 About, 6 Help, 7 Quit.
  struct Want {
    int node, level, row, column, next, children;
  };
  struct Case {
    const char* name;
    std::string file;
    std::vector<Want> want;
  };
  const Case cases[] = {
      // Help on the root's level: the bar is File alone (its next stops at the lower Help),
      // and Help keeps Quit.
      {"a node beside the root", Edited("  M 1 8 Help\n", " M 1 8 Help\n"),
       {{0, 1, 0, 0, 0, 1}, {1, 2, 1, 1, 0, 3}, {6, 1, 1, 8, 0, 1}}},
      // More an item: About, one level deeper, is nobody's child and nobody's sibling.
      {"a node below an item", Edited("   M 3 10 More\n", "   I about More\n"),
       {{1, 2, 1, 1, 6, 3}, {4, 3, 0, 0, 0, 0}, {5, 4, 0, 0, 0, 0}}},
      // Open a level deeper than Save and More: File's children are Open alone.
      {"children on two levels", Edited("   I open Open\n", "    I open Open\n"),
       {{1, 2, 1, 1, 6, 1}, {2, 4, 0, 0, 0, 0}, {3, 3, 0, 0, 4, 0}}},
      // Places past the working area of 25 lines, and off the screen.
      {"pull-down below the working area", Edited("  M 1 1 File\n", "  M 30 1 File\n"), {{1, 2, 30, 1, 6, 3}}},
      {"pull-down past the last column", Edited("  M 1 1 File\n", "  M 1 74 File\n"), {{1, 2, 1, 74, 6, 3}}},
      {"row off the screen", Edited("   M 3 10 More\n", "   M -1 10 More\n"), {{4, 3, -1, 10, 0, 1}}},
      {"column off the screen", Edited("   M 3 10 More\n", "   M 3 80 More\n"), {{4, 3, 3, 80, 0, 1}}},
      // A submenu followed by its own sibling is empty.
      {"an empty submenu", Edited("    I about About\n", "   I about About\n"), {{4, 3, 3, 10, 5, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    drive_.Write("T.MNU", c.file);
    MenuHandle* h = nullptr;
    ASSERT_EQ(menu_load("\\T.MNU", &h, kMenuFuncs), MENU_OK);
    for (const Want& w : c.want) {
      SCOPED_TRACE(w.node);
      const MenuNode& n = h->nodes[w.node];
      EXPECT_EQ(n.level, w.level);
      EXPECT_EQ(n.row, w.row);
      EXPECT_EQ(n.column, w.column);
      EXPECT_EQ(n.next, w.next);
      EXPECT_EQ(n.children, w.children);
    }
    EXPECT_EQ(menu_free(&h), MENU_OK);
  }
}

TEST_F(MenuLoad, OutOfMemoryFreesWhatWasTaken) {
  drive_.Write("T.MNU", kMenuFile);
  const int far_blocks = dosm::heap_blocks(dosm::Heap::Far), near_blocks = dosm::heap_blocks(dosm::Heap::Near);
  for (int taken = 0; taken < 5; ++taken) {
    SCOPED_TRACE(taken);
    // Both heaps fail after `taken` blocks were had (the near heap is the fallback).
    dosm::heap_fail(dosm::Heap::Far, taken, -1);
    dosm::heap_fail(dosm::Heap::Near, 0, -1);
    MenuHandle* h = nullptr;
    EXPECT_EQ(menu_load("\\T.MNU", &h, kMenuFuncs), MENU_NO_MEMORY);
    EXPECT_EQ(h, nullptr);
    EXPECT_EQ(dosm::heap_blocks(dosm::Heap::Far), far_blocks);
  }
  // With the far heap gone the near heap serves.
  dosm::heap_fail(dosm::Heap::Far, 0, -1);
  dosm::heap_fail(dosm::Heap::Near, 0, 0);
  MenuHandle* h = nullptr;
  ASSERT_EQ(menu_load("\\T.MNU", &h, kMenuFuncs), MENU_OK);
  EXPECT_EQ(dosm::heap_blocks(dosm::Heap::Near), near_blocks + 3);
  EXPECT_EQ(menu_free(&h), MENU_OK);
  EXPECT_EQ(dosm::heap_blocks(dosm::Heap::Near), near_blocks);
  EXPECT_EQ(dosm::heap_errors(), 0);
  dosm::heap_fail(dosm::Heap::Far, 0, 0);
}

}  // namespace
