// Messages appended one after another where the message pointer points, each as sprintf would
// write it, the pointer left on the terminating NUL.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "plugins/framework/messages.h"

namespace framework::testing {
namespace {

TEST(AppendMessage, WritesEachMessageAsSprintfAndMovesPastIt) {
  char buffer[256];
  std::memset(buffer, 'x', sizeof buffer);
  char* p = buffer;
  AppendMessage(&p, " Wrong style\n");
  AppendMessage(&p, "%s\n", " stress may not exceed 1 ");
  AppendMessage(&p, "%s %s\n", "<KW >", "< MW >");
  AppendMessage(&p, "100%% %s", "sure");
  // A text conversion with a width and a precision: "ab" right-aligned in five.
  AppendMessage(&p, "[%5.2s]", "abc");
  // Conversions other than %s: 0.5 at the default six decimals, 40 as it is.
  AppendMessage(&p, "%s %3f\n", " may not exceed -", 0.5);
  AppendMessage(&p, " Illegal item code %d\n", 40);
  const std::string expected =
      " Wrong style\n stress may not exceed 1 \n<KW > < MW >\n100% sure[   ab] may not exceed - 0.500000\n"
      " Illegal item code 40\n";
  EXPECT_EQ(std::string(buffer), expected);
  EXPECT_EQ(p, buffer + expected.size());
  EXPECT_EQ(*p, '\0');
}

TEST(AppendMessage, NullTextIsWrittenAsTheLibraryWritesIt) {
  const char* volatile none = nullptr;
  char expected[64];
  std::snprintf(expected, sizeof expected, "[%s]\n", static_cast<const char*>(none));
  char buffer[64];
  char* p = buffer;
  AppendMessage(&p, "[%s]\n", static_cast<const char*>(none));
  EXPECT_STREQ(buffer, expected);
  EXPECT_EQ(p, buffer + std::strlen(expected));
}

}  // namespace
}  // namespace framework::testing
