// String and line-reader utilities.
#include "vaze/text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "vaze/lines.h"

namespace {

// Checks the string helpers and the line readers against fixed inputs and exact results. The
// string cases call one helper at a time and look at both its return value and the buffer it
// filled. The Lines fixture writes bytes to a temporary file, rewinds it and lets the readers take
// lines from it in turn, so an expectation depends on the reads since the last rewind.
TEST(Text, ArgumentsAndParentheses) {
  struct Case {
    const char* name;
    int (*fn)(char*, const char*, int);
    const char* text;
    int max;
    const char* want;
    int result;
  };
  const Case cases[] = {
      {"arg with a nested comma", txt_arg, "f(a,b),c", 20, "f(a,b)", 6},
      {"arg without a comma", txt_arg, "abc", 20, "", 0},
      {"arg with an open parenthesis", txt_arg, "f(a,b", 20, "", 0},
      {"arg comma beyond max", txt_arg, "abcdef,g", 5, "", 0},
      {"paren nested", txt_paren, "(a(b)c)d", 20, "a(b)c", 5},
      {"paren unclosed", txt_paren, "(ab", 20, "", 0},
      {"paren not at the start", txt_paren, "a(b)", 20, "", 0},
      {"paren match beyond max", txt_paren, "(abcdef)", 4, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    char buf[32];
    // The X fill makes an untouched buffer or a missing NUL fail the string comparison, which
    // matters for the cases that expect an empty text.
    std::memset(buf, 'X', sizeof buf);
    EXPECT_EQ(c.fn(buf, c.text, c.max), c.result);
    EXPECT_STREQ(buf, c.want);
  }
  char buf[8];
  EXPECT_EQ(txt_copy_until(buf, "key=value", "=:", 7), 3);
  EXPECT_STREQ(buf, "key");
  // The delimiter stands at index 7, so here the limit of 4 decides the length.
  EXPECT_EQ(txt_copy_until(buf, "keyword=value", "=", 4), 4);
  EXPECT_STREQ(buf, "keyw");
  EXPECT_EQ(txt_copy_until(buf, "nothing", "=", 7), 0);
  EXPECT_STREQ(buf, "");
}

TEST(Text, FixedWidths) {
  char buf[16];
  // Five blanks are left over: 5 / 2 = 2 go in front and 3 behind.
  EXPECT_STREQ(txt_center(buf, "abc", 8), "  abc   ");
  EXPECT_STREQ(txt_center(buf, "abcdefghij", 4), "abcd");
  EXPECT_STREQ(txt_pad_right(buf, "ab", 5), "ab   ");
  EXPECT_STREQ(txt_pad_left(buf, "ab", 5), "   ab");
  EXPECT_STREQ(txt_pad_left(buf, "abcdef", 3), "abc");
  EXPECT_STREQ(txt_pad_right(buf, "ab", -3), "");
}

TEST(Text, ReplaceStopsAtMax) {
  char out[32];
  int count = -1;
  EXPECT_EQ(txt_replace(" ", "_", "File menu", out, 20, &count), 0);
  EXPECT_STREQ(out, "File_menu");
  EXPECT_EQ(count, 1);
  // File takes all 4 places, so the underscore finds no room: the result is 1 and no replacement
  // is counted.
  EXPECT_EQ(txt_replace(" ", "_", "File menu", out, 4, &count), 1);
  EXPECT_STREQ(out, "File");
  EXPECT_EQ(count, 0);
  EXPECT_EQ(txt_replace("aa", "a", "aaaa", out, 20, &count), 0);  // replaced text is not rescanned
  EXPECT_STREQ(out, "aa");
  EXPECT_EQ(count, 2);
  // The marker text shows that the output stays untouched, while the count still drops from 2 to
  // 0.
  std::strcpy(out, "keep");
  EXPECT_EQ(txt_replace("", "x", "text", out, 20, &count), 0);
  EXPECT_STREQ(out, "keep");
  EXPECT_EQ(count, 0);
}

TEST(Text, SmallHelpers) {
  char text[] = " a b  c ";
  EXPECT_EQ(txt_remove_blanks(text), 'c');
  EXPECT_STREQ(text, "abc");
  char blanks[] = "   ";
  EXPECT_EQ(txt_remove_blanks(blanks), 0);
  EXPECT_STREQ(txt_skip_ws(" \t\r\nx y"), "x y");
  EXPECT_EQ(txt_index("hello", 'l'), 2);
  EXPECT_EQ(txt_index("hello", 'z'), -1);
  const char* names[] = {"Open", "Save", "Quit"};
  // The last argument is an index, not a count: 2 covers three names, and 1 below leaves Quit out.
  EXPECT_EQ(txt_find_name("Save", names, 2), 1);
  EXPECT_EQ(txt_find_name("Quit", names, 1), -1);
  EXPECT_EQ(txt_find_name("save", names, 2), -1);
  const std::uint8_t words[] = {5, 0, 5, 0, 7, 0};
  // The bytes form the words 5, 5 and 7. Over three words the first difference is at index 2; over
  // two there is none, and the count 2 comes back.
  EXPECT_EQ(words_scan(words, 3, 5), 2);
  EXPECT_EQ(words_scan(words, 2, 5), 2);
  EXPECT_EQ(bit_first_zero(0x0007), 3);
  EXPECT_EQ(bit_first_zero(0xFFFF), 16);
  // Three words take six bytes; the seventh is a guard that must survive the fill.
  std::uint8_t cells[7] = {0, 0, 0, 0, 0, 0, 0xEE};
  words_fill(cells, 0x0720, 3);
  EXPECT_EQ(cells[0], 0x20);
  EXPECT_EQ(cells[5], 0x07);
  EXPECT_EQ(cells[6], 0xEE);
}

class Lines : public ::testing::Test {
 protected:
  void Open(const std::string& bytes) {
    // A temporary file is opened in binary mode, so the carriage returns reach the readers as
    // written.
    f_ = std::tmpfile();
    ASSERT_NE(f_, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f_);
    std::rewind(f_);
  }
  void TearDown() override {
    if (f_ != nullptr) std::fclose(f_);
  }
  std::FILE* f_ = nullptr;
  char buf_[8];
};

TEST_F(Lines, ReadersAsOnADosTextStream) {
  Open("one\r\n\r\n;note\r\nlong line\r\nlast");
  EXPECT_STREQ(ln_read(f_, buf_, 8), "one");
  EXPECT_STREQ(ln_next_nonempty(f_, buf_, 8), ";note");
  EXPECT_STREQ(ln_read(f_, buf_, 8), "long li");  // 7 characters: the rest comes next
  EXPECT_STREQ(ln_read(f_, buf_, 8), "ne");
  EXPECT_STREQ(ln_read(f_, buf_, 8), "last");  // a last line without its line end
  EXPECT_EQ(ln_read(f_, buf_, 8), nullptr);
}

TEST_F(Lines, SearchesByFirstCharacter) {
  Open(";c1\n;c2\n item\n;c3\n\x1A ignored\n");
  int count = 0;
  EXPECT_STREQ(ln_next_with_count(f_, buf_, 8, ' ', &count), " item");
  // The matching line is counted too: two notes, then the item.
  EXPECT_EQ(count, 3);
  EXPECT_EQ(ln_next_without(f_, buf_, 8, ';'), nullptr);  // Ctrl-Z ends the file
  std::rewind(f_);
  EXPECT_STREQ(ln_next_without(f_, buf_, 8, ';'), " item");
  std::rewind(f_);
  // The last of the lines read is returned, so 2 gives the second note. Asking for 5 fails because
  // four lines stand before the Ctrl-Z.
  EXPECT_STREQ(ln_skip(f_, buf_, 8, 2), ";c2");
  EXPECT_EQ(ln_skip(f_, buf_, 8, 5), nullptr);
  std::rewind(f_);
  EXPECT_EQ(ln_next_with(f_, buf_, 8, '#'), nullptr);
}

}  // namespace
