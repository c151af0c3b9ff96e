// DOS paths onto a temporary drive tree.
#include "platform/dos/dosfs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Gives each test a drive tree of its own under /tmp and points the drive map at it. TearDown
// resets the map before the tree is deleted, so no later test resolves names against a directory
// that is gone.
class DosFs : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/dosfs-XXXXXX";
    // mkdtemp writes the final name over the X's, which is why tmpl is a writable array and not a
    // pointer to a literal.
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = tmpl;
    ASSERT_EQ(mkdir((root_ + "/c").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((root_ + "/c/Tvex").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((root_ + "/c/Tvex/lib").c_str(), 0755), 0);
    Touch("/c/Tvex/lib/Library.dat");
    Touch("/c/Tvex/lib/XREF.DAT");
    Touch("/c/Tvex/lib/notes.txt");
    // The directory behind D is not created: the checks on D look at how names and drive kinds
    // map, and they hold without it.
    const std::string spec = "C=" + root_ + "/c;D=" + root_ + "/d,cdrom";
    dosfs::SetDriveMap(spec.c_str());
  }
  void TearDown() override {
    dosfs::SetDriveMap(nullptr);
    std::string cmd = "rm -rf " + root_;
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }
  void Touch(const std::string& rel) {
    FILE* f = std::fopen((root_ + rel).c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
  }
  std::string root_;
};

TEST_F(DosFs, PathsResolveWithoutCase) {
  struct Case {
    const char* dos;
    const char* host;  // after the temporary root
  };
  // Parts that exist take the host's spelling: TVEX becomes Tvex. A drive letter without a
  // backslash, as in C:TVEX, starts here at the drive's root, because no test has changed the
  // directory.
  const Case cases[] = {
      {"C:\\TVEX\\LIB\\LIBRARY.DAT", "/c/Tvex/lib/Library.dat"},
      {"c:\\tvex\\lib\\xref.dat", "/c/Tvex/lib/XREF.DAT"},
      {"C:\\TVEX\\LIB\\NEW.DAT", "/c/Tvex/lib/NEW.DAT"},  // a name to create stays as given
      {"\\TVEX\\..\\..\\..\\etc", "/c/etc"},               // never above the drive's root
      {"C:TVEX", "/c/Tvex"},
      {"D:\\X", "/d/X"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dos);
    std::string host;
    ASSERT_EQ(dosfs::HostPath(c.dos, &host), dosfs::DOS_OK);
    EXPECT_EQ(host, root_ + c.host);
  }
  std::string host;
  // An unmapped letter and an empty path are different errors.
  EXPECT_EQ(dosfs::HostPath("E:\\X", &host), dosfs::DOS_NO_DRIVE);
  EXPECT_EQ(dosfs::HostPath("", &host), dosfs::DOS_BAD_PATH);
}

TEST_F(DosFs, DriveTableAndKinds) {
  dosfs::Drive d;
  // Drive numbers count from 0 for A, so 3 is D and 2 is C; 0 fails because A is not in the map.
  ASSERT_EQ(dosfs::GetDrive(3, &d), dosfs::DOS_OK);
  EXPECT_EQ(d.letter, 'D');
  EXPECT_EQ(d.kind, dosfs::DriveKind::Cdrom);
  ASSERT_EQ(dosfs::GetDrive(2, &d), dosfs::DOS_OK);
  EXPECT_EQ(d.kind, dosfs::DriveKind::Fixed);
  EXPECT_EQ(dosfs::GetDrive(0, &d), dosfs::DOS_NO_DRIVE);
  EXPECT_EQ(dosfs::Drives().size(), 2u);

  struct Case {
    const char* path;
    dosfs::DriveKind kind;
  };
  const Case cases[] = {
      {"d:\\TVEX\\LIB\\LIBRARY.DAT", dosfs::DriveKind::Cdrom},
      {"C:\\TVEX", dosfs::DriveKind::Fixed},
      {"\\TVEX", dosfs::DriveKind::Fixed},  // the current drive, C
      {"LIB\\X.DAT", dosfs::DriveKind::Fixed},
      {"E:\\X", dosfs::DriveKind::None},
      {"", dosfs::DriveKind::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(dosfs::PathDriveKind(c.path), c.kind);
    // Only the kind of the drive decides: an unknown drive or an empty path does not count as
    // read-only.
    EXPECT_EQ(dosfs::ReadOnlyPath(c.path), c.kind == dosfs::DriveKind::Cdrom);
  }
}

TEST_F(DosFs, FindFilesByPattern) {
  std::vector<std::string> names;
  ASSERT_EQ(dosfs::FindFiles("C:\\TVEX\\LIB\\*.DAT", false, &names), dosfs::DOS_OK);
  EXPECT_EQ(names, (std::vector<std::string>{"Library.dat", "XREF.DAT"}));
  // names still holds the two files of the call before, so an empty result also shows that
  // FindFiles clears the list. The subdirectory lib is left out until the flag is true.
  ASSERT_EQ(dosfs::FindFiles("C:\\TVEX\\*", false, &names), dosfs::DOS_OK);
  EXPECT_TRUE(names.empty());
  ASSERT_EQ(dosfs::FindFiles("C:\\TVEX\\*", true, &names), dosfs::DOS_OK);
  EXPECT_EQ(names, (std::vector<std::string>{"lib"}));
  EXPECT_TRUE(dosfs::MatchPattern("X?EF.*", "xref.dat"));
  EXPECT_FALSE(dosfs::MatchPattern("*.DAT", "notes.txt"));
}

}  // namespace
