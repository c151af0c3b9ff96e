// HOSTLNK.so as the plug-ins and the host see it: opened with dlopen by path, every function
// bound by name, each test on a library file of its own in a temporary directory.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "host/hostlnk/hostlnk.h"

namespace {

using Block = std::array<std::uint8_t, hostlnk::kBlockSize>;
using Names = std::vector<std::string>;

// Extra bytes placed behind each caller's buffer, so that a write past the promised size lands in
// memory the test owns and can compare.
constexpr std::size_t kGuard = 8;
// Neither zero nor text, so a stray NUL, a zero fill or a copied character shows as a change. It
// does not fit a signed char, hence the casts to uint8_t wherever a char buffer is compared with
// it.
constexpr std::uint8_t kGuardByte = 0xA5;

// The loaded library and its functions as a plug-in sees them. The pointers are null until Open
// has run, and Open must run again after a dlclose, because it binds them to the handle it has
// just obtained.
struct Module {
  void* handle = nullptr;
  SetCurrentWndParentFn setWndParent = nullptr;
  GetFromLibFn getFromLib = nullptr;
  PutToLibFn putToLib = nullptr;
  GetDfltFn getDflt = nullptr;
  PutToXrefFn putToXref = nullptr;
  SearchInLibFn searchInLib = nullptr;
  HskGetSubs217FFn getSubs = nullptr;
  HskSetSubs217FFn setSubs = nullptr;
  HskClearSubs217FFn clearSubs = nullptr;
  HskPutDfltFn putDflt = nullptr;
  HskPutManyToLibFn putMany = nullptr;
  HskListDfltFn listDflt = nullptr;
  HskGetCurrentWndParentFn getWndParent = nullptr;

  // F is deduced from the member, so the alias in hostlnk.h alone decides the signature of the
  // call. dlsym knows only the name and cannot check it; a changed parameter list has to be
  // changed in the alias as well.
  template <typename F>
  void Bind(F& fn, const char* name) {
    fn = reinterpret_cast<F>(dlsym(handle, name));
    ASSERT_NE(fn, nullptr) << name;
  }

  // Must return void for ASSERT_NE to be usable. A fatal failure inside Bind leaves only Bind, so
  // a missing function is reported by its name and the remaining ones are still bound.
  void Open() {
    // RTLD_NOW resolves the library's function references at load, so a missing dependency fails
    // here and not in the middle of a test. RTLD_LOCAL keeps its symbols out of the global scope,
    // which leaves dlsym on the handle as the way to reach them.
    handle = dlopen(HOSTLNK_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    Bind(setWndParent, "SetCurrentWndParent");
    Bind(getFromLib, "GetFromLib");
    Bind(putToLib, "PutToLib");
    Bind(getDflt, "GetDflt");
    Bind(putToXref, "PutToXref");
    Bind(searchInLib, "SearchInLib");
    Bind(getSubs, "HskGetSubs217F");
    Bind(setSubs, "HskSetSubs217F");
    Bind(clearSubs, "HskClearSubs217F");
    Bind(putDflt, "HskPutDflt");
    Bind(putMany, "HskPutManyToLib");
    Bind(listDflt, "HskListDflt");
    Bind(getWndParent, "HskGetCurrentWndParent");
  }
};

// Byte i is seed + 7 * i modulo 256. Pattern(1) starts 1, 8, 15 and its byte 37 wraps from 260 to
// 4. As 7 is odd, the 64 bytes of a block all differ, and two seeds differ in every byte, so a
// partly copied or mixed-up block cannot compare equal.
Block Pattern(std::uint8_t seed) {
  Block b;
  for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(seed + 7 * i);
  return b;
}

// Sets an environment variable for one scope and restores it after.
class ScopedEnv {
 public:
  // A null value removes the variable, while an empty string sets it to empty. Objects for the
  // same variable must end in reverse order of their creation, as nested scopes do, or the wrong
  // value is restored.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied at once, because the text getenv points to may change or go away with the setenv or
    // unsetenv that follows.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the callers pass string
  // literals.
  const char* name_;
  // Empty means the variable did not exist, which the destructor must tell apart from one that
  // existed with an empty value.
  std::optional<std::string> old_;
};

// Reads the bytes unchanged, newlines included. A file that cannot be opened gives an empty
// string, so a match with non-empty text also shows that the file is there.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// lstat does not follow a symbolic link, so a dangling link counts as existing. Every failure
// counts as absent, also that of a path whose parent cannot be entered.
bool Exists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

// At namespace scope because Collect and ExpectNothingWorks, which are not members of the fixture,
// call the library too. The fixture's m_ refers to this same object.
Module g_lib;

// The library is loaded once for the suite, while each test gets a fresh directory and its own
// HOSTLNK_DB. The tests therefore depend on the library following a changed path between calls
// without being reloaded. The helpers are public so that free functions can use them.
class Hostlnk : public ::testing::Test {
 public:
  static void SetUpTestSuite() { m_.Open(); }
  static void TearDownTestSuite() {
    if (m_.handle != nullptr) dlclose(m_.handle);
    m_.handle = nullptr;
  }

  void SetUp() override {
    // mkdtemp writes the chosen name over the six X characters, so this has to be a writable array
    // and not a pointer to a literal.
    char tmpl[] = "/tmp/hostlnk-test-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    db_ = dir_ + "/library.db";
    env_.emplace("HOSTLNK_DB", db_.c_str());
  }
  void TearDown() override {
    // The optional is reset by hand so that HOSTLNK_DB stops naming the test's file before the
    // directory goes.
    env_.reset();
    std::error_code ec;
    // A test may leave the directory at mode 0555, in which an ordinary user can delete nothing,
    // so the owner's rights come back first. Errors go into ec and are ignored: cleaning up
    // neither throws nor fails a test, even after a SetUp that stopped before dir_ was set.
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(dir_, ec);
  }

  // Passes on PutToLib's result, where 0 means stored. Fetch, Default and Search answer the other
  // way round, with 1 for success.
  static std::int16_t Put(std::uint16_t method, std::uint16_t cls, std::uint16_t family, const char* name,
                          const Block& block) {
    return m_.putToLib(0, method, cls, family, name, block.data());
  }

  // GetFromLib with the caller's buffers of 32 (key), 22 (generic name) and 64 bytes, each
  // followed by guard bytes: nothing past them may change, the key never, and nothing at all
  // when the part is not found.
  static std::int16_t Fetch(std::uint16_t kind, std::uint16_t method, std::uint16_t cls, std::uint16_t family,
                            const char* key, const char* name, std::string* gotName = nullptr,
                            Block* gotBlock = nullptr) {
    // This helper returns a value, so it can use only EXPECT checks; the ASSERT macros need a void
    // function. A failed check is recorded and the caller still gets the result code.
    std::array<char, hostlnk::kKeyLen + 1 + kGuard> keyBuf;
    std::array<char, hostlnk::kGenericNameLen + 1 + kGuard> nameBuf;
    std::array<std::uint8_t, hostlnk::kBlockSize + kGuard> blockBuf;
    keyBuf.fill(static_cast<char>(kGuardByte));
    nameBuf.fill(static_cast<char>(kGuardByte));
    blockBuf.fill(kGuardByte);
    // Copies the text with its NUL, but no more than the buffer is wide. "CAT-100" takes 8 of the
    // 32 bytes and the other 24 stay 0xA5, so a function that read beyond the NUL would pick up
    // bytes that are no part of the key. A text of 32 or more characters fills the buffer and
    // leaves no NUL.
    std::memcpy(keyBuf.data(), key, std::min(std::strlen(key) + 1, hostlnk::kKeyLen + 1));
    std::memcpy(nameBuf.data(), name, std::min(std::strlen(name) + 1, hostlnk::kGenericNameLen + 1));
    const auto keyBefore = keyBuf;
    const auto nameBefore = nameBuf;
    const auto blockBefore = blockBuf;
    const std::int16_t rc =
        m_.getFromLib(kind, 0, method, cls, family, keyBuf.data(), nameBuf.data(), blockBuf.data());
    EXPECT_EQ(keyBuf, keyBefore);
    // The copies include the guard bytes, so these two comparisons cover the buffers and what lies
    // behind them. gotName and gotBlock keep their old contents on this path.
    if (rc != 1) {
      EXPECT_EQ(nameBuf, nameBefore);
      EXPECT_EQ(blockBuf, blockBefore);
      return rc;
    }
    for (std::size_t i = hostlnk::kGenericNameLen + 1; i < nameBuf.size(); ++i)
      EXPECT_EQ(static_cast<std::uint8_t>(nameBuf[i]), kGuardByte);
    for (std::size_t i = hostlnk::kBlockSize; i < blockBuf.size(); ++i) EXPECT_EQ(blockBuf[i], kGuardByte);
    // The last byte must be NUL for short names too. For "RN55D" the text ends at index 5, yet
    // index 21 was preset to 0xA5, so the function has to write the field up to its end.
    EXPECT_EQ(nameBuf[hostlnk::kGenericNameLen], '\0');
    if (gotName != nullptr) *gotName = nameBuf.data();
    if (gotBlock != nullptr) std::copy_n(blockBuf.begin(), hostlnk::kBlockSize, gotBlock->begin());
    return rc;
  }

  // GetDflt on a block preset with 0x7F; rc 0 must leave the preset.
  static std::int16_t Default(std::uint16_t method, std::uint16_t cls, std::uint16_t family, std::uint16_t type,
                              std::uint16_t subType, Block* got) {
    // The preset stands for the values a caller puts in before asking for a default. The guard
    // bytes hold it as well, so one fill serves both checks.
    std::array<std::uint8_t, hostlnk::kBlockSize + kGuard> buf;
    buf.fill(0x7F);
    const std::int16_t rc = m_.getDflt(0, method, cls, family, type, subType, buf.data());
    for (std::size_t i = hostlnk::kBlockSize; i < buf.size(); ++i) EXPECT_EQ(buf[i], 0x7F);
    if (rc != 1) {
      for (std::size_t i = 0; i < hostlnk::kBlockSize; ++i) EXPECT_EQ(buf[i], 0x7F);
    }
    // Unlike in Fetch, got is written on a miss too and then holds 64 bytes of 0x7F.
    std::copy_n(buf.begin(), hostlnk::kBlockSize, got->begin());
    return rc;
  }

  // SearchInLib into a 100-byte buffer followed by guard bytes; the listed lines, or nothing.
  static std::int16_t Search(std::uint16_t which, std::uint16_t kind, std::uint16_t cls, std::uint16_t family,
                             const char* key, Names* lines, std::string* path = nullptr) {
    std::array<char, hostlnk::kResultPathSize + kGuard> buf;
    buf.fill(static_cast<char>(kGuardByte));
    const auto before = buf;
    const std::int16_t rc = m_.searchInLib(which, kind, cls, family, key, buf.data());
    // Cleared before the result is looked at, so that a search without a hit leaves an empty list
    // and not the lines of the previous one.
    lines->clear();
    if (rc != 1) {
      EXPECT_EQ(buf, before);
      return rc;
    }
    for (std::size_t i = hostlnk::kResultPathSize; i < buf.size(); ++i)
      EXPECT_EQ(static_cast<std::uint8_t>(buf[i]), kGuardByte);
    EXPECT_EQ(buf[hostlnk::kResultPathSize - 1], '\0');
    // Read at once, since the next search replaces or removes the file. getline would also accept
    // a last line without its newline; the exact bytes are checked in
    // ResultFileIsReplacedByTheNextSearch.
    std::ifstream in(buf.data());
    EXPECT_TRUE(in.good()) << buf.data();
    for (std::string line; std::getline(in, line);) lines->push_back(line);
    if (path != nullptr) *path = buf.data();
    return rc;
  }

  static inline Module& m_ = g_lib;
  std::string dir_;
  std::string db_;
  // Optional because the path it sets is known only once SetUp has made the directory, and because
  // TearDown has to end it early.
  std::optional<ScopedEnv> env_;
};

// Many parts in one transaction: all stored, or, with one name that cannot be stored, none.
TEST_F(Hostlnk, ManyPartsAreStoredAllOrNone) {
  std::array<HskLibPart, 3> parts{};
  const char* names[] = {"RC-4K7", "SN74HC00", "rc-4k7"};
  // The first and third part share family 5 and, but for case, their name, so they compete for one
  // entry. The second lies in family 1 and stays apart.
  const std::uint16_t families[] = {5, 1, 5};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    parts[i].family = families[i];
    std::strcpy(parts[i].genericName, names[i]);
    const Block b = Pattern(static_cast<std::uint8_t>(i + 1));
    std::memcpy(parts[i].block, b.data(), b.size());
  }
  // The bad name sits in the middle on purpose: RC-4K7 comes before it and could be stored by
  // itself, so the look-up below misses only if the whole batch was dropped.
  std::strcpy(parts[1].genericName, "BAD\tNAME");
  EXPECT_EQ(m_.putMany(20, 1, parts.data(), parts.size()), 1);
  EXPECT_EQ(Fetch(1, 20, 1, 5, "", "RC-4K7"), 0);

  std::strcpy(parts[1].genericName, "SN74HC00");
  ASSERT_EQ(m_.putMany(20, 1, parts.data(), parts.size()), 0);
  // The later of two names equal but for case replaces the earlier, spelling and all.
  std::string name;
  Block got{};
  ASSERT_EQ(Fetch(1, 20, 1, 5, "", "RC-4K7", &name, &got), 1);
  EXPECT_EQ(name, "rc-4k7");
  // The seed is the index plus one, so 3 marks the block of the third part, the one that came
  // last.
  EXPECT_EQ(got, Pattern(3));
  ASSERT_EQ(Fetch(1, 20, 1, 1, "", "SN74HC00", &name, &got), 1);
  EXPECT_EQ(got, Pattern(2));
  // With a count of 0 there is nothing to store, which is a success even without an array.
  EXPECT_EQ(m_.putMany(20, 1, nullptr, 0), 0);
}

TEST_F(Hostlnk, PartRoundTripByGenericName) {
  const Block a = Pattern(1);
  ASSERT_EQ(Put(20, 1, 5, "RN55D-1K", a), 0);

  std::string name;
  Block got{};
  ASSERT_EQ(Fetch(1, 20, 1, 5, "", "rn55d-1k", &name, &got), 1);
  EXPECT_EQ(name, "RN55D-1K");  // the stored spelling
  EXPECT_EQ(got, a);

  struct Miss {
    const char* what;
    std::uint16_t method, cls, family;
    const char* name;
  };
  // Each entry departs from the stored part (method 20, class 1, family 5, RN55D-1K) in one field
  // only, so a hit tells which field was not compared.
  constexpr Miss kMisses[] = {
      {"other method", 6, 1, 5, "RN55D-1K"}, {"other class", 20, 2, 5, "RN55D-1K"},
      {"other family", 20, 1, 6, "RN55D-1K"}, {"prefix only", 20, 1, 5, "RN55D-1"},
      {"empty name", 20, 1, 5, ""},
  };
  for (const Miss& m : kMisses) {
    SCOPED_TRACE(m.what);
    EXPECT_EQ(Fetch(1, m.method, m.cls, m.family, "", m.name), 0);
  }

  // A second store under the same name in another case replaces block and spelling.
  const Block b = Pattern(2);
  ASSERT_EQ(Put(20, 1, 5, "rn55d-1k", b), 0);
  ASSERT_EQ(Fetch(1, 20, 1, 5, "", "RN55D-1K", &name, &got), 1);
  EXPECT_EQ(name, "rn55d-1k");
  EXPECT_EQ(got, b);

  EXPECT_EQ(Put(20, 1, 5, "", a), 1);
  EXPECT_EQ(Put(20, 1, 5, "A\nB", a), 1);
  // Calls the bound function directly, because Put takes a Block by reference and cannot pass a
  // null pointer.
  EXPECT_EQ(m_.putToLib(0, 20, 1, 5, "X", nullptr), 1);
}

TEST_F(Hostlnk, LibraryRemovedWhileInUseStartsAfresh) {
  ASSERT_EQ(Put(20, 1, 5, "RN55D", Pattern(1)), 0);
  // SQLite in WAL mode keeps recent writes in the -wal file and an index to them in the -shm file,
  // so all three go. Removing one that does not exist is no error here.
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(db_ + suffix);
  EXPECT_EQ(Fetch(1, 20, 1, 5, "", "RN55D"), 0);
  // The store has to reach a new file at the same path. A connection still holding the deleted
  // file would accept the part, but the file would be missing in the check at the end.
  ASSERT_EQ(Put(20, 1, 5, "RN60", Pattern(2)), 0);
  EXPECT_EQ(Fetch(1, 20, 1, 5, "", "RN60"), 1);
  EXPECT_TRUE(Exists(db_));
}

TEST_F(Hostlnk, ByteArgumentsReadOnlyTheirLowByte) {
  // Class 0x0101 counts as 1 and family 0xFF05 as 5. The fetch below finds the part under the
  // plain values, with 0x0301 read as key kind 1.
  ASSERT_EQ(Put(20, 0x0101, 0xFF05, "CRCW0805", Pattern(3)), 0);
  EXPECT_EQ(Fetch(0x0301, 20, 1, 5, "", "CRCW0805"), 1);
  // The low byte of 0x0114 is 0x14, which is 20, so this would be a hit if the method were cut
  // down to a byte too.
  EXPECT_EQ(Fetch(1, 0x0114, 1, 5, "", "CRCW0805"), 0);  // the method is a whole WORD

  // Type 0x0102 counts as 2 and SubType 0xAB00 as 0, which is what the look-up below asks for.
  ASSERT_EQ(m_.putDflt(20, 1, 5, 0x0102, 0xAB00, Pattern(4).data()), 0);
  Block got{};
  EXPECT_EQ(Default(20, 0x7701, 0x0005, 2, 0, &got), 1);
  EXPECT_EQ(got, Pattern(4));
}

TEST_F(Hostlnk, CrossReferencesLeadToThePart) {
  const Block a = Pattern(10);
  ASSERT_EQ(Put(20, 1, 5, "RN55D", a), 0);
  // The reference spells the part in lower case although it is stored as RN55D; following it must
  // ignore case as a direct look-up does.
  ASSERT_EQ(m_.putToXref(2, "CAT-100", "rn55d"), 0);
  ASSERT_EQ(m_.putToXref(3, "M39017/1-100", "RN55D"), 0);
  ASSERT_EQ(m_.putToXref(4, "Film resistor", "RN55D"), 0);
  ASSERT_EQ(m_.putToXref(2, "CAT-200", "NOT-STORED"), 0);  // may come before the part

  struct Case {
    const char* what;
    std::uint16_t kind;
    const char* key;
    std::int16_t want;
  };
  constexpr Case kCases[] = {
      {"catalog number", 2, "cat-100", 1},        {"military number", 3, "M39017/1-100", 1},
      {"part name", 4, "FILM RESISTOR", 1},       {"key of another kind", 3, "CAT-100", 0},
      {"unknown key", 2, "CAT-999", 0},           {"empty key", 2, "", 0},
      {"reference to no part", 2, "CAT-200", 0},  {"no such kind", 5, "CAT-100", 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    std::string name;
    Block got{};
    // "typed" stands for whatever text the caller's name buffer happens to hold. With kinds 2 to 4
    // it must not influence the look-up: a hit replaces it with RN55D, and on a miss Fetch checks
    // that it is still there.
    ASSERT_EQ(Fetch(c.kind, 20, 1, 5, c.key, "typed", &name, &got), c.want);
    if (c.want != 1) continue;
    EXPECT_EQ(name, "RN55D");
    EXPECT_EQ(got, a);
  }

  // A second reference of the same key replaces the first.
  const Block b = Pattern(11);
  ASSERT_EQ(Put(20, 1, 5, "RN60", b), 0);
  // Differs from the first reference in case only, so it must replace that one and not become a
  // second entry beside it.
  ASSERT_EQ(m_.putToXref(2, "Cat-100", "RN60"), 0);
  std::string name;
  Block got{};
  ASSERT_EQ(Fetch(2, 20, 1, 5, "CAT-100", "", &name, &got), 1);
  EXPECT_EQ(name, "RN60");
  EXPECT_EQ(got, b);

  // Kind 1 is the generic name itself and has no cross reference, so it is refused like the
  // unknown kind 5. The other three calls each spoil one text: an empty key, an empty name, a
  // control character in the key.
  EXPECT_EQ(m_.putToXref(1, "RN55D", "RN55D"), 1);
  EXPECT_EQ(m_.putToXref(5, "K", "RN55D"), 1);
  EXPECT_EQ(m_.putToXref(2, "", "RN55D"), 1);
  EXPECT_EQ(m_.putToXref(2, "K", ""), 1);
  EXPECT_EQ(m_.putToXref(2, "K\tL", "RN55D"), 1);
}

TEST_F(Hostlnk, LongNamesCountByTheirWidth) {
  // These are 25 letters, A to Y. The first 21 end at U, so the part is stored and found under the
  // name that stops there.
  ASSERT_EQ(Put(20, 1, 5, "ABCDEFGHIJKLMNOPQRSTUVWXY", Pattern(5)), 0);
  std::string name;
  ASSERT_EQ(Fetch(1, 20, 1, 5, "", "abcdefghijklmnopqrstu", &name), 1);
  EXPECT_EQ(name, "ABCDEFGHIJKLMNOPQRSTU");

  // A caller's buffers full to the brim, with no NUL: read no further than their width.
  std::array<char, hostlnk::kGenericNameLen + 1> fullName;
  // All 22 bytes are filled, so the name that counts is the first 21 and the last byte is ignored.
  // The key works alike: 31 of its 32 bytes count.
  fullName.fill('A');
  std::array<char, hostlnk::kKeyLen + 1> fullKey;
  fullKey.fill('K');
  Block block{};
  EXPECT_EQ(m_.putToLib(0, 20, 1, 5, fullName.data(), block.data()), 0);
  EXPECT_EQ(m_.putToXref(2, fullKey.data(), fullName.data()), 0);
  ASSERT_EQ(m_.getFromLib(2, 0, 20, 1, 5, fullKey.data(), fullName.data(), block.data()), 1);
  EXPECT_EQ(std::string(fullName.data()), std::string(hostlnk::kGenericNameLen, 'A'));
  // The fetch before has written a NUL into the buffer. Filling it again makes the look-up by
  // generic name face a buffer without an end mark as well.
  fullName.fill('A');
  ASSERT_EQ(m_.getFromLib(1, 0, 20, 1, 5, fullKey.data(), fullName.data(), block.data()), 1);
}

TEST_F(Hostlnk, DefaultsByTypeAndSubType) {
  ASSERT_EQ(m_.putDflt(20, 1, 5, 1, 0, Pattern(21).data()), 0);
  ASSERT_EQ(m_.putDflt(20, 1, 5, 2, 0, Pattern(22).data()), 0);
  ASSERT_EQ(m_.putDflt(20, 1, 5, 2, 3, Pattern(23).data()), 0);
  ASSERT_EQ(m_.putDflt(6, 1, 5, 1, 0, Pattern(24).data()), 0);
  ASSERT_EQ(m_.putDflt(20, 1, 5, 1, 0, Pattern(25).data()), 0);  // replaces the first

  struct Case {
    std::uint16_t method, type, subType;
    std::int16_t want;
    std::uint8_t seed;
  };
  // Besides the hits, the entry 20/2/1 asks for a SubType between two stored ones (0 and 3) and
  // must miss: no neighbouring default is used instead. The seed is 25 for 20/1/0 because the last
  // store replaced 21, and seeds of misses are not read.
  constexpr Case kCases[] = {
      {20, 1, 0, 1, 25}, {20, 2, 0, 1, 22}, {20, 2, 3, 1, 23}, {6, 1, 0, 1, 24},
      {20, 2, 1, 0, 0},  {20, 3, 0, 0, 0},  {19, 1, 0, 0, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.method << "/" << c.type << "/" << c.subType);
    Block got{};
    ASSERT_EQ(Default(c.method, 1, 5, c.type, c.subType, &got), c.want);
    if (c.want == 1) {
      EXPECT_EQ(got, Pattern(c.seed));
    }
  }
  EXPECT_EQ(m_.putDflt(20, 1, 5, 1, 0, nullptr), 1);
}


// What Collect gathers during one listing; keys and blocks grow together, so equal indexes belong
// to the same default.
struct Listed {
  std::vector<std::array<std::uint16_t, 5>> keys;
  std::vector<Block> blocks;
  // More than these tests store, so a listing runs to its end unless a test lowers the limit.
  std::size_t stopAfter = 100;
  // Starts true and stays false after the first default that could not be fetched again with the
  // same bytes.
  bool refetched = true;
};

std::int16_t Collect(void* context, std::uint16_t method, std::uint16_t cls, std::uint16_t family,
                     std::uint16_t type, std::uint16_t subType, const void* block) {
  auto* listed = static_cast<Listed*>(context);
  Block b;
  // Copied, because the pointer is good only during this visit.
  std::memcpy(b.data(), block, b.size());
  listed->keys.push_back({method, cls, family, type, subType});
  listed->blocks.push_back(b);
  // The listing is read in full before the first visit: the visitor may call HOSTLNK itself.
  Block again{};
  listed->refetched = listed->refetched && g_lib.getDflt(0, method, cls, family, type, subType, again.data()) == 1 &&
                      again == b;
  // The key has already been added at this point, so a stopAfter of 1 ends the listing after
  // exactly one visit.
  return listed->keys.size() >= listed->stopAfter ? 1 : 0;
}

TEST_F(Hostlnk, ListsTheStoredDefaultsInOrder) {
  Listed empty;
  ASSERT_EQ(m_.listDflt(Collect, &empty), 0);
  EXPECT_TRUE(empty.keys.empty());

  ASSERT_EQ(m_.putDflt(20, 1, 5, 2, 3, Pattern(31).data()), 0);
  ASSERT_EQ(m_.putDflt(20, 1, 5, 1, 0, Pattern(32).data()), 0);
  ASSERT_EQ(m_.putDflt(6, 1, 7, 1, 0, Pattern(33).data()), 0);
  ASSERT_EQ(m_.putDflt(20, 1, 3, 4, 0, Pattern(34).data()), 0);

  Listed all;
  ASSERT_EQ(m_.listDflt(Collect, &all), 0);
  // The stores above are made in another order on purpose. Family weighs more than Type, so
  // 20/1/3/4/0 comes before 20/1/5/1/0 although its Type is higher.
  const std::vector<std::array<std::uint16_t, 5>> want = {
      {6, 1, 7, 1, 0}, {20, 1, 3, 4, 0}, {20, 1, 5, 1, 0}, {20, 1, 5, 2, 3}};
  EXPECT_EQ(all.keys, want);
  EXPECT_EQ(all.blocks, (std::vector<Block>{Pattern(33), Pattern(34), Pattern(32), Pattern(31)}));
  EXPECT_TRUE(all.refetched);

  Listed first;
  first.stopAfter = 1;
  // A listing that the visitor stops still counts as listed and returns 0.
  ASSERT_EQ(m_.listDflt(Collect, &first), 0);
  EXPECT_EQ(first.keys.size(), 1u);
  EXPECT_EQ(m_.listDflt(nullptr, nullptr), 1);
}

// One search and its expected lines, in order. The class is not part of a case, because
// RunSearches asks for class 1 throughout.
struct SearchCase {
  const char* what;
  std::uint16_t which, kind, family;
  const char* key;
  Names want;  // empty: nothing found
};

void RunSearches(const std::vector<SearchCase>& cases, std::int16_t (*search)(std::uint16_t, std::uint16_t,
                                                                                std::uint16_t, std::uint16_t,
                                                                                const char*, Names*, std::string*)) {
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.what);
    Names got;
    // The expected result code follows from want: an empty list means 0, any other 1. EXPECT lets
    // the remaining cases run after a failure.
    EXPECT_EQ(search(c.which, c.kind, 1, c.family, c.key, &got, nullptr), c.want.empty() ? 0 : 1);
    EXPECT_EQ(got, c.want);
  }
}

TEST_F(Hostlnk, SearchesListKeysThatBeginWithOrContainTheText) {
  // Mixed case tests the order. Compared byte by byte, rn60C would come after RN65, since
  // lower-case letters have higher codes; ignoring case it belongs between RN55D and RN65.
  for (const char* name : {"RN55D", "rn60C", "CRCW0805", "XRN-1"}) ASSERT_EQ(Put(20, 1, 5, name, Pattern(0)), 0);
  ASSERT_EQ(Put(6, 1, 5, "RN65", Pattern(0)), 0);
  ASSERT_EQ(Put(6, 1, 5, "rn55d", Pattern(0)), 0);  // the same name under another method: listed once
  ASSERT_EQ(Put(20, 1, 7, "RN99", Pattern(0)), 0);
  // The searches below ask for class 1, so this class 2 part must not show up although its family
  // and its beginning fit.
  ASSERT_EQ(Put(20, 2, 5, "RN77", Pattern(0)), 0);
  ASSERT_EQ(m_.putToXref(2, "CAT-RN1", "RN55D"), 0);
  ASSERT_EQ(m_.putToXref(2, "cat-xrn", "XRN-1"), 0);
  ASSERT_EQ(m_.putToXref(2, "CAT-RN99", "RN99"), 0);   // a part of another family
  ASSERT_EQ(m_.putToXref(2, "CAT-RN0", "NOPART"), 0);  // no part at all
  // Names the part in lower case, and the search must still recognise it as rn60C of family 5.
  ASSERT_EQ(m_.putToXref(3, "M-RN", "rn60c"), 0);

  RunSearches(
      {
          {"SEARCH1 generic names", 1, 1, 5, "rn", {"RN55D", "rn60C", "RN65"}},
          {"SEARCH2 generic names", 2, 1, 5, "rn", {"RN55D", "rn60C", "RN65", "XRN-1"}},
          {"SEARCH1 one letter", 1, 1, 5, "x", {"XRN-1"}},
          {"SEARCH1 nothing", 1, 1, 5, "zz", {}},
          {"SEARCH2 whole name", 2, 1, 5, "crcw0805", {"CRCW0805"}},
          {"SEARCH1 other family", 1, 1, 7, "RN", {"RN99"}},
          {"SEARCH1 catalog numbers", 1, 2, 5, "cat-rn", {"CAT-RN1"}},
          {"SEARCH2 catalog numbers", 2, 2, 5, "XRN", {"cat-xrn"}},
          {"SEARCH2 military numbers", 2, 3, 5, "rn", {"M-RN"}},
          {"SEARCH2 no part names", 2, 4, 5, "RN", {}},
          {"no such search", 3, 1, 5, "RN", {}},
          {"no such key kind", 1, 5, 5, "RN", {}},
      },
      Search);
}

TEST_F(Hostlnk, QuotesPercentAndUnderscoreAreMatchedAsTyped) {
  // Percent and underscore are wildcards of SQL's LIKE, and quotes end SQL strings, so the names
  // hold them as plain text. Neighbours such as AXB beside A_B would appear in a result if an
  // underscore matched any character. The longest name has 20 characters and is stored whole.
  const char* const names[] = {"50%", "5000", "A_B", "AXB", "O'Brien", "say \"hi\"", "a');DROP TABLE parts", "100%_off"};
  for (const char* name : names) ASSERT_EQ(Put(20, 1, 5, name, Pattern(40)), 0);
  ASSERT_EQ(m_.putToXref(4, "it's 50%", "50%"), 0);

  RunSearches(
      {
          {"percent", 2, 1, 5, "%", {"100%_off", "50%"}},
          {"begins with 5", 1, 1, 5, "5", {"50%", "5000"}},
          {"underscore", 2, 1, 5, "_", {"100%_off", "A_B"}},
          {"underscore after a letter", 1, 1, 5, "A_", {"A_B"}},
          {"percent and underscore", 2, 1, 5, "%_", {"100%_off"}},
          {"single quote", 2, 1, 5, "'", {"a');DROP TABLE parts", "O'Brien"}},
          {"double quote", 2, 1, 5, "\"", {"say \"hi\""}},
          {"cross reference with a quote", 1, 4, 5, "IT'S", {"it's 50%"}},
      },
      Search);

  // Every name must still lead to its part after the searches, which also shows that the text with
  // DROP TABLE in it was stored as a name and not run.
  for (const char* name : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Fetch(1, 20, 1, 5, "", name), 1);
  }
  std::string name;
  ASSERT_EQ(Fetch(4, 20, 1, 5, "IT'S 50%", "", &name), 1);
  EXPECT_EQ(name, "50%");
}

TEST_F(Hostlnk, ResultFileIsReplacedByTheNextSearch) {
  ASSERT_EQ(Put(20, 1, 5, "ALPHA", Pattern(0)), 0);
  ASSERT_EQ(Put(20, 1, 5, "BETA", Pattern(0)), 0);

  Names lines;
  std::string first;
  ASSERT_EQ(Search(1, 1, 1, 5, "a", &lines, &first), 1);
  EXPECT_EQ(lines, Names{"ALPHA"});
  EXPECT_EQ(ReadFile(first), "ALPHA\n");
  struct stat st {};
  const std::string dir = std::filesystem::path(first).parent_path();
  ASSERT_EQ(stat(dir.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(st.st_uid, geteuid());

  std::string second;
  // An empty text is contained in every name, so this lists all generic names of the family.
  ASSERT_EQ(Search(2, 1, 1, 5, "", &lines, &second), 1);
  EXPECT_EQ(second, first);
  EXPECT_EQ(ReadFile(first), "ALPHA\nBETA\n");

  // A search that finds nothing takes the old list away.
  ASSERT_EQ(Search(1, 1, 1, 5, "GAMMA", &lines), 0);
  EXPECT_FALSE(Exists(first));
  // Finding nothing removes only the file. Its directory stays in use, so the next result has the
  // same path again.
  ASSERT_EQ(Search(1, 1, 1, 5, "b", &lines, &second), 1);
  EXPECT_EQ(second, first);
  EXPECT_EQ(ReadFile(first), "BETA\n");

  // A directory that vanished is made again, under TMPDIR when its path fits the buffer.
  std::error_code ec;
  // TMPDIR is consulted only when a directory has to be made. Removing the current one here, and
  // once more at the end of the next scope, makes each new TMPDIR take effect.
  std::filesystem::remove_all(dir, ec);
  {
    ScopedEnv tmp("TMPDIR", dir_.c_str());
    ASSERT_EQ(Search(1, 1, 1, 5, "A", &lines, &second), 1);
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(second.rfind(dir_ + "/valtrix-hostlnk-", 0), 0u) << second;
    std::filesystem::remove_all(std::filesystem::path(second).parent_path(), ec);
  }
  {
    // The test directory's path takes 24 characters; with the slash and 90 letters that makes 115,
    // more than the 100-byte result buffer holds. The search must then fall back to /tmp and still
    // succeed.
    const std::string deep = dir_ + "/" + std::string(90, 'd');
    ASSERT_TRUE(std::filesystem::create_directory(deep));
    ScopedEnv tmp("TMPDIR", deep.c_str());
    ASSERT_EQ(Search(1, 1, 1, 5, "A", &lines, &second), 1);
    EXPECT_EQ(second.rfind("/tmp/valtrix-hostlnk-", 0), 0u) << second;
    EXPECT_EQ(lines, Names{"ALPHA"});
  }
}

// Every function on a library that cannot be used: not found or not stored, buffers untouched.
void ExpectNothingWorks() {
  // Which library fails is decided by the HOSTLNK_DB of the moment, so callers prepare the file or
  // the variable first. The expected codes differ: stores, getSubs and listDflt report failure
  // with 1, look-ups and searches with 0.
  Block block = Pattern(50);
  EXPECT_EQ(g_lib.putToLib(0, 20, 1, 5, "RN55D", block.data()), 1);
  EXPECT_EQ(g_lib.putToXref(2, "CAT-1", "RN55D"), 1);
  EXPECT_EQ(g_lib.putDflt(20, 1, 5, 1, 0, block.data()), 1);
  EXPECT_EQ(g_lib.setSubs(1.0f), 1);
  EXPECT_EQ(g_lib.clearSubs(), 1);
  EXPECT_EQ(Hostlnk::Fetch(1, 20, 1, 5, "", "RN55D"), 0);
  EXPECT_EQ(Hostlnk::Fetch(2, 20, 1, 5, "CAT-1", ""), 0);
  Block got{};
  EXPECT_EQ(Hostlnk::Default(20, 1, 5, 1, 0, &got), 0);
  Names lines;
  EXPECT_EQ(Hostlnk::Search(2, 1, 1, 5, "", &lines), 0);
  // A value that no call here could deliver by chance as a zero fill, so an overwritten result
  // shows.
  float value = -1.0f;
  EXPECT_EQ(g_lib.getSubs(&value), 1);
  EXPECT_EQ(value, -1.0f);
  Listed listed;
  EXPECT_EQ(g_lib.listDflt(Collect, &listed), 1);
}

TEST_F(Hostlnk, MissingDirectoryFindsNothing) {
  const std::string missing = dir_ + "/missing";
  // setenv copies the text, so the temporary string may end with this statement. The object ends
  // with the test body, before TearDown resets the fixture's own setting, which keeps the order of
  // restoring right.
  ScopedEnv db("HOSTLNK_DB", (missing + "/library.db").c_str());
  ExpectNothingWorks();
  EXPECT_FALSE(Exists(missing));
}

TEST_F(Hostlnk, FileThatIsNoLibraryOfOursFindsNothing) {
  {
    // The unnamed stream is closed at the end of the statement, so the text is in the file before
    // the library opens it.
    std::ofstream(db_) << "not a library\n";
    ExpectNothingWorks();
    EXPECT_EQ(ReadFile(db_), "not a library\n");
  }
  // A library of a later layout is left alone.
  std::filesystem::remove(db_);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(db_.c_str(), &db), SQLITE_OK);
  // SQLite creates the file only when something is written; storing the version in its header does
  // that and leaves a valid database without tables.
  ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version = 2", nullptr, nullptr, nullptr), SQLITE_OK);
  // Closed before the bytes are read, so that the copy taken next is the finished file and no
  // connection of the test holds it.
  sqlite3_close(db);
  const std::string before = ReadFile(db_);
  ExpectNothingWorks();
  EXPECT_EQ(ReadFile(db_), before);
}

// Runs body in a child process; when this one runs as root, the child drops to an unprivileged
// user first so that file modes hold for it.
template <typename Body>
void InUnprivilegedChild(Body body) {
  // EXPECT_EXIT runs the block in a forked child, whose failed checks do not reach the parent's
  // record. The child therefore counts the failures that body added and turns them into its exit
  // code. Of what body does, only changes to files outlast it. Groups are dropped before the user,
  // because afterwards the right to change them is gone.
  EXPECT_EXIT(
      {
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) {
          std::fprintf(stderr, "cannot drop privileges\n");
          // Code 2 keeps a failed set-up apart from failed checks, which end with 1. _exit skips
          // exit handlers and static destructors, so the child does not clean up things that
          // belong to the parent.
          _exit(2);
        }
        const testing::TestResult& result = *testing::UnitTest::GetInstance()->current_test_info()->result();
        const int before = result.total_part_count();
        body();
        int failed = 0;
        for (int i = before; i < result.total_part_count(); ++i) {
          const testing::TestPartResult& part = result.GetTestPartResult(i);
          if (!part.failed()) continue;
          ++failed;  // told on stderr, which the parent's report shows
          std::fprintf(stderr, "%s:%d: %s\n", part.file_name(), part.line_number(), part.message());
        }
        std::fflush(nullptr);
        _exit(failed == 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(Hostlnk, ReadOnlyLibraryAnswersButStoresNothing) {
  const Block a = Pattern(60);
  const Block b = Pattern(61);
  ASSERT_EQ(Put(20, 1, 5, "RN55D", a), 0);
  ASSERT_EQ(m_.putToXref(2, "CAT-1", "RN55D"), 0);
  ASSERT_EQ(m_.putDflt(20, 1, 5, 1, 0, b.data()), 0);
  ASSERT_EQ(m_.setSubs(2.5f), 0);
  ASSERT_EQ(chmod(db_.c_str(), 0444), 0);
  // mkdtemp made the directory 0700, which the unprivileged child could not even enter. Write
  // permission lets SQLite create the -wal and -shm files it needs to read a WAL library, while
  // the library file itself stays read-only.
  ASSERT_EQ(chmod(dir_.c_str(), 0777), 0);
  const std::string before = ReadFile(db_);
  // If the child has to make its own result directory, it lands inside the test's directory, where
  // TearDown removes it; the child's _exit would leave it behind.
  ScopedEnv tmp("TMPDIR", dir_.c_str());

  InUnprivilegedChild([&] {
    const Block other = Pattern(62);
    // One store would replace a part and the next would add one; both must be refused.
    EXPECT_EQ(Put(20, 1, 5, "RN55D", other), 1);
    EXPECT_EQ(Put(20, 1, 5, "RN60", other), 1);
    EXPECT_EQ(m_.putToXref(2, "CAT-1", "RN60"), 1);
    EXPECT_EQ(m_.putDflt(20, 1, 5, 1, 0, other.data()), 1);
    EXPECT_EQ(m_.setSubs(1.0f), 1);
    EXPECT_EQ(m_.clearSubs(), 1);

    std::string name;
    Block got{};
    EXPECT_EQ(Fetch(2, 20, 1, 5, "CAT-1", "", &name, &got), 1);
    EXPECT_EQ(got, a);
    EXPECT_EQ(Default(20, 1, 5, 1, 0, &got), 1);
    EXPECT_EQ(got, b);
    float value = 0.0f;
    EXPECT_EQ(m_.getSubs(&value), 0);
    EXPECT_EQ(value, 2.5f);
    Names lines;
    EXPECT_EQ(Search(1, 1, 1, 5, "rn", &lines), 1);
    EXPECT_EQ(lines, Names{"RN55D"});
  });
  EXPECT_EQ(ReadFile(db_), before);

  // Neither the file nor its directory writable: nothing is stored and nothing breaks.
  ASSERT_EQ(chmod(dir_.c_str(), 0555), 0);
  InUnprivilegedChild([&] {
    const Block other = Pattern(63);
    EXPECT_EQ(Put(20, 1, 5, "RN55D", other), 1);
    EXPECT_EQ(m_.putDflt(20, 1, 5, 1, 0, other.data()), 1);
    Block got{};
    // Both answers are accepted, but a part that is reported as found must carry the stored block.
    if (Fetch(1, 20, 1, 5, "", "RN55D", nullptr, &got) == 1) {
      EXPECT_EQ(got, a);  // whether SQLite can read WAL here is its own business
    }
  });
  EXPECT_EQ(ReadFile(db_), before);
}

TEST_F(Hostlnk, UnwritableDirectoryWithoutALibraryFindsNothing) {
  const std::string locked = dir_ + "/locked";
  ASSERT_EQ(mkdir(locked.c_str(), 0555), 0);
  // Lets the child pass through the outer directory, so that the calls fail at the locked one,
  // which is the case meant here.
  ASSERT_EQ(chmod(dir_.c_str(), 0755), 0);
  ScopedEnv db("HOSTLNK_DB", (locked + "/library.db").c_str());
  InUnprivilegedChild([] { ExpectNothingWorks(); });
  EXPECT_FALSE(Exists(locked + "/library.db"));
}

TEST_F(Hostlnk, SubstrateValueAsTheHostSetIt) {
  float value = -1.0f;
  EXPECT_EQ(m_.getSubs(&value), 1);
  EXPECT_EQ(value, -1.0f);

  ASSERT_EQ(m_.setSubs(0.0125f), 0);
  ASSERT_EQ(m_.getSubs(&value), 0);
  // Compared exactly: 0.0125 has no finite binary form, so a value kept with less than float
  // precision would come back different.
  EXPECT_EQ(value, 0.0125f);
  ASSERT_EQ(m_.setSubs(3.5f), 0);
  // Refused values must leave the last good one in place, hence the check for 3.5 afterwards.
  EXPECT_EQ(m_.setSubs(std::nanf("")), 1);
  EXPECT_EQ(m_.setSubs(INFINITY), 1);
  ASSERT_EQ(m_.getSubs(&value), 0);
  EXPECT_EQ(value, 3.5f);

  ASSERT_EQ(m_.clearSubs(), 0);
  // Set again because value still holds 3.5, and only a fresh marker shows that the cleared
  // library writes nothing.
  value = -1.0f;
  EXPECT_EQ(m_.getSubs(&value), 1);
  EXPECT_EQ(value, -1.0f);
  EXPECT_EQ(m_.getSubs(nullptr), 1);
}

TEST_F(Hostlnk, RecordsTheDialogWindowWhileLoadedAgainAndAgain) {
  m_.setWndParent(0x1234);
  EXPECT_EQ(m_.getWndParent(), 0x1234);
  // Freed and loaded again as the plug-ins do around every call.
  ASSERT_EQ(dlclose(m_.handle), 0);
  // Binds every pointer anew to the new handle and leaves one open handle for TearDownTestSuite to
  // close.
  m_.Open();
  // The number survives the dlclose only because the library really stays in memory; a true unload
  // would start it at 0 again.
  EXPECT_EQ(m_.getWndParent(), 0x1234);
  m_.setWndParent(0x0042);
  EXPECT_EQ(m_.getWndParent(), 0x0042);
}

TEST_F(Hostlnk, DefaultLibraryUnderTheDataDirectory) {
  // Set to empty rather than removed, which must count as unset and lead to the default path.
  ScopedEnv unset("HOSTLNK_DB", "");
  struct Case {
    const char* what;
    std::string home, data, file;
  };
  // The first case sets both variables, so it also shows that XDG_DATA_HOME goes before HOME. The
  // empty data of the second is passed on as null and removes the variable.
  const Case cases[] = {
      {"XDG_DATA_HOME", dir_ + "/home", dir_ + "/data", dir_ + "/data/valtrix/hostlnk.db"},
      {"HOME", dir_ + "/home", "", dir_ + "/home/.local/share/valtrix/hostlnk.db"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedEnv home("HOME", c.home.c_str());
    ScopedEnv data("XDG_DATA_HOME", c.data.empty() ? nullptr : c.data.c_str());
    // Neither home nor data exists yet, so the store succeeds only if the whole chain of
    // directories is created.
    ASSERT_EQ(Put(20, 1, 5, "RN55D", Pattern(70)), 0);
    struct stat st {};
    ASSERT_EQ(stat(std::filesystem::path(c.file).parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    sqlite3* db = nullptr;
    // Opened read-only, so the check itself can neither create the file nor change it.
    ASSERT_EQ(sqlite3_open_v2(c.file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    // WAL mode is recorded in the database file, so this separate connection sees what the library
    // chose.
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    // A statement must be finalized before its pointer is used again and before the close, which
    // SQLite refuses while statements are open.
    sqlite3_finalize(stmt);
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM parts", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // Exactly one, because each case has a library file of its own; a 2 would mean that both cases
    // wrote to the same one.
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 1);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
  }
}

}  // namespace
