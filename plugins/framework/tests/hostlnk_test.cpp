// The HOSTLNK convention, driven against the test double: every call loads and frees the
// library once, also when the function is missing; arguments arrive in order and width; an
// absent library or function makes each wrapper give up quietly.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "plugins/framework/hostlnk.h"
#include "plugins/framework/tests/hostlnk_double.h"

namespace {

using namespace framework;

// The process id keeps parallel runs apart. HostlnkDirectory creates the directory, and nothing is
// ever put in it.
std::filesystem::path AbsentDir() {
  return std::filesystem::temp_directory_path() / ("hostlnk-absent-" + std::to_string(getpid()));
}

struct Buffers {
  char key[kHostKeySize] = "M39003/01";
  char name[kHostGenericNameSize] = "CSR13";
  char file[kHostResultFileSize] = "";
  std::array<std::uint8_t, kHostBlockSize> block{};
};

struct Case {
  const char* function;
  // Returns the wrapper's HL_ status, not the host's own result.
  std::function<int(Buffers&)> call;
  std::vector<long> args;
  std::vector<std::string> texts;
  bool block;
};

// One call of each wrapper, with the arguments the host must see.
std::vector<Case> Cases() {
  // The expected arguments include the constant 0 that the wrappers add: HostGetFromLib's 3, 20,
  // 1, 7 reach the host as 3, 0, 20, 1, 7, whereas PutToLib and GetDflt get the zero in front.
  return {
      {"SetCurrentWndParent", [](Buffers&) { return HostSetCurrentWndParent(0x1234); }, {0x1234}, {}, false},
      {"GetFromLib",
       [](Buffers& b) {
         std::int16_t r = -1;
         return HostGetFromLib(KEY_MILITARY_NUMBER, 20, 1, 7, b.key, b.name, b.block.data(), &r);
       },
       {3, 0, 20, 1, 7}, {"M39003/01", "CSR13"}, true},
      {"PutToLib", [](Buffers& b) { return HostPutToLib(6, 1, 5, b.name, b.block.data()); }, {0, 6, 1, 5}, {"CSR13"}, true},
      {"GetDflt", [](Buffers& b) { return HostGetDflt(19, 1, 25, 2, 0, b.block.data()); }, {0, 19, 1, 25, 2, 0}, {}, true},
      {"SearchInLib",
       [](Buffers& b) {
         // Receives the host's result, which these cases do not look at; the results test below
         // does.
         std::int16_t r = -1;
         return HostSearchInLib(2, KEY_CATALOG_NUMBER, 1, 32, b.key, b.file, &r);
       },
       {2, 2, 1, 32}, {"M39003/01"}, false},
      {"PutToXref",
       [](Buffers& b) {
         const XrefKey keys[] = {{KEY_PART_NAME, b.key}};
         return HostPutToXref(keys, b.name);
       },
       {4}, {"M39003/01", "CSR13"}, false},
  };
}

// The reset has to come before each call, since the counts and the call list are compared as
// totals. Fresh buffers per case keep one wrapper's output from becoming the next one's input.
TEST(Hostlnk, EveryCallLoadsAndFreesTheLibraryOnceAndPassesItsArgumentsInOrder) {
  HostlnkDirectory dir(HOSTLNK_FULL_DIR);
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.function);
    ResetHostlnkDouble();
    Buffers b;
    b.block.fill(0xA5);
    EXPECT_EQ(c.call(b), HL_CALLED);
    const HostlnkDouble& d = TheHostlnkDouble();
    EXPECT_EQ(d.loads, 1);
    EXPECT_EQ(d.unloads, 1);
    // An assertion rather than an expectation, because calls[0] is read next; the block's size is
    // asserted for the same reason before its last byte is read.
    ASSERT_EQ(d.calls.size(), 1u);
    EXPECT_EQ(d.calls[0].function, c.function);
    EXPECT_EQ(d.calls[0].args, c.args);
    EXPECT_EQ(d.calls[0].texts, c.texts);
    ASSERT_EQ(d.calls[0].block.size(), c.block ? kHostBlockSize : 0u);
    if (c.block) {
      // The last of the 64 bytes carries the fill only if the block arrived in full.
      EXPECT_EQ(d.calls[0].block[63], 0xA5);
    }
  }
}

TEST(Hostlnk, AnAbsentLibraryMakesEveryWrapperGiveUpQuietly) {
  HostlnkDirectory dir(AbsentDir());
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.function);
    ResetHostlnkDouble();
    Buffers b;
    EXPECT_EQ(c.call(b), HL_NO_LIBRARY);
    EXPECT_STREQ(b.key, "M39003/01");
    EXPECT_STREQ(b.name, "CSR13");
  }
  float value = 7.5f;
  // Without the library the query reports 1 and leaves the caller's float as it was.
  EXPECT_EQ(QueryHybridSubstrate(&value), 1);
  EXPECT_EQ(value, 7.5f);
  EXPECT_EQ(TheHostlnkDouble().loads, 0);
}

TEST(Hostlnk, TheHostsResultsAndWhatItWritesComeBack) {
  HostlnkDirectory dir(HOSTLNK_FULL_DIR);
  ResetHostlnkDouble();
  // The reference stays good across ResetHostlnkDouble, but scripts must be set after it, since it
  // clears them.
  HostlnkDouble& d = TheHostlnkDouble();
  d.results["GetFromLib"] = 1;
  d.results["SearchInLib"] = 1;
  d.block.assign(kHostBlockSize, 0x11);
  // Longer than the caller's buffer on purpose, to show that it is cut and still terminated.
  d.generic_name = "A generic name far longer than twenty-one";
  d.result_file = "/tmp/found.txt";
  Buffers b;
  std::int16_t r = 0;
  EXPECT_EQ(HostGetFromLib(KEY_GENERIC_NAME, 20, 1, 5, b.key, b.name, b.block.data(), &r), HL_CALLED);
  EXPECT_EQ(r, 1);
  EXPECT_EQ(b.block[0], 0x11);
  EXPECT_EQ(std::string(b.name), "A generic name far lo");  // 21 characters: the caller's buffer
  EXPECT_EQ(HostSearchInLib(1, KEY_GENERIC_NAME, 1, 5, b.key, b.file, &r), HL_CALLED);
  EXPECT_EQ(r, 1);
  EXPECT_STREQ(b.file, "/tmp/found.txt");

  // Three cross references, one load of the library.
  ResetHostlnkDouble();
  char cat[kHostKeySize] = "CAT-1";
  char mil[kHostKeySize] = "MIL-2";
  char part[kHostKeySize] = "PART-3";
  // The wrapper takes the whole list and makes one host call per key, in list order: the second
  // call carries the military number's kind, 3, and the third the part name's text.
  const XrefKey keys[] = {{KEY_CATALOG_NUMBER, cat}, {KEY_MILITARY_NUMBER, mil}, {KEY_PART_NAME, part}};
  EXPECT_EQ(HostPutToXref(keys, b.name), HL_CALLED);
  EXPECT_EQ(TheHostlnkDouble().loads, 1);
  EXPECT_EQ(TheHostlnkDouble().unloads, 1);
  ASSERT_EQ(TheHostlnkDouble().calls.size(), 3u);
  EXPECT_EQ(TheHostlnkDouble().calls[1].args, std::vector<long>{3});
  EXPECT_EQ(TheHostlnkDouble().calls[2].texts[0], "PART-3");
}

// On 0 the value 2.25 is copied. On 4 that result is passed through and the float keeps -1. In the
// directory whose double lacks the function the scripted 0 is never asked for: the query returns 1
// with no call recorded.
TEST(Hostlnk, TheSubstrateValueIsCopiedOnlyWhenTheHostDeliversIt) {
  struct SubstrateCase {
    const char* dir;
    std::int16_t host;  // the host's result
    std::int16_t want;
    float value;        // what the caller's float holds after
    int calls;
  };
  const SubstrateCase cases[] = {
      {HOSTLNK_FULL_DIR, 0, 0, 2.25f, 1},
      {HOSTLNK_FULL_DIR, 4, 4, -1.0f, 1},
      {HOSTLNK_NOSUBS_DIR, 0, 1, -1.0f, 0},
  };
  for (const SubstrateCase& c : cases) {
    SCOPED_TRACE(std::string(c.dir) + " " + std::to_string(c.host));
    // Scoped to one pass, so the old directory and PATH are back before the next case chooses its
    // double.
    HostlnkDirectory dir(c.dir);
    ResetHostlnkDouble();
    // For the double without the function this entry has no effect; the expected 1 comes from the
    // wrapper itself.
    TheHostlnkDouble().results["HskGetSubs217F"] = c.host;
    TheHostlnkDouble().substrate = 2.25f;
    float value = -1.0f;
    EXPECT_EQ(QueryHybridSubstrate(&value), c.want);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(TheHostlnkDouble().calls.size(), static_cast<std::size_t>(c.calls));
    // Loaded and freed once, also when the function is missing.
    EXPECT_EQ(TheHostlnkDouble().loads, 1);
    EXPECT_EQ(TheHostlnkDouble().unloads, 1);
  }
}

}  // namespace
