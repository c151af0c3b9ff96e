// File utilities on a temporary drive C (and a CD-ROM drive D over the same tree).
#include "services/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "platform/dos/dosfs.h"
#include "services/tests/fixture.h"

namespace {

using testing_services::ReadFile;
using testing_services::TempDir;
using testing_services::WriteFile;

class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    // Parents come before their subdirectories because mkdir makes one level at a time.
    for (const char* d : {"c", "c/TVEX", "c/TVEX/LIB", "c/DATA", "c/DATA/LIB"})
      ASSERT_EQ(::mkdir((dir_ / d).c_str(), 0755), 0);
    // C and D lead to the same host directory, so a file written through the read-only drive would
    // turn up under c and can be looked for there.
    dosfs::SetDriveMap(("C=" + dir_ / "c" + ";D=" + dir_ / "c,cdrom;A=" + dir_ / "a,removable").c_str());
  }
  void TearDown() override { dosfs::SetDriveMap(nullptr); }
  // A file with a modification time of its own.
  void Make(const std::string& rel, const std::string& bytes, time_t mtime = 820497600) {
    WriteFile(dir_ / rel, bytes);
    // Set after the write, which would otherwise leave the current time on the file.
    const struct timespec times[2] = {{mtime, 0}, {mtime, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (dir_ / rel).c_str(), times, 0), 0);
  }
  // A missing file gives -1, which the copy tests use to show that nothing was created.
  time_t MTime(const std::string& rel) {
    struct stat sb;
    return ::stat((dir_ / rel).c_str(), &sb) == 0 ? sb.st_mtime : -1;
  }
  TempDir dir_;
};

TEST_F(Files, NamesAreCheckedAndNormalisedInPlace) {
  struct Case {
    const char* name;
    int result;
    const char* after;
  };
  // Accepted names come back in upper case, with '-' and space turned into '_'. The
  // eight-character limit applies to the part before a dot: ABCDEFGHI.TXT is refused, while the
  // ten letters of ABCDEFGHIJ pass.
  const Case cases[] = {
      {"my-file.t t", FL_NAME_OK, "MY_FILE.T_T"},
      {"1ABC", FL_NAME_NOT_LETTER, "1ABC"},
      {"AB*C", FL_NAME_BAD_CHAR, "AB*C"},
      {"A*b-", FL_NAME_BAD_CHAR, "A*B_"},  // the base is read from its end: '-' fixed before '*' stops it
      {"ABCDEFGHI.TXT", FL_NAME_TOO_LONG, "ABCDEFGHI.TXT"},
      {"ABCDEFGHIJ", FL_NAME_OK, "ABCDEFGHIJ"},
      {"A.B.C", FL_NAME_BAD_CHAR, "A.B.C"},
      {"-A", FL_NAME_NOT_LETTER, "-A"},
      {"", FL_NAME_EMPTY, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    char buf[16];
    std::strcpy(buf, c.name);
    EXPECT_EQ(fl_check_name(buf), c.result);
    EXPECT_STREQ(buf, c.after);
  }
  char report[] = "REPORT.TXT";
  EXPECT_EQ(fl_check_base_name(report), FL_NAME_HAS_EXT);
  char plain[] = "report";
  EXPECT_EQ(fl_check_base_name(plain), FL_NAME_OK);
  EXPECT_STREQ(plain, "REPORT");
}

TEST_F(Files, PathsAreRebuiltWithAnotherNameOrExtension) {
  using Fn = char* (*)(char*, const char*, const char*);
  struct Case {
    Fn fn;
    const char* path;
    const char* part;
    const char* want;
  };
  // fl_replace_name_ext cuts the name to eight characters and the extension to three:
  // LONGERNAME.TEXT becomes LONGERNA.TEX. fl_replace_ext adds the dot when the part has none, and
  // cuts ABCDE to four characters. A dot in a directory name, as in X.Y, does not count as the
  // start of an extension.
  const Case cases[] = {
      {fl_replace_name_ext, "A:\\LIB\\*.DAT", "XREF.DAT", "A:\\LIB\\XREF.DAT"},
      {fl_replace_name_ext, "A:\\LIB\\*.DAT", "NOEXT", "A:\\LIB\\NOEXT"},
      {fl_replace_name_ext, "A:\\LIB\\*.DAT", "LONGERNAME.TEXT", "A:\\LIB\\LONGERNA.TEX"},
      {fl_replace_name, "C:\\TVEX\\LIB\\LIBRARY.DAT", "NLIBRARYX", "C:\\TVEX\\LIB\\NLIBRARY.DAT"},
      {fl_replace_name, "LIBRARY.DAT", "X", "X.DAT"},
      {fl_replace_ext, "C:\\X\\A.DAT", "TXT", "C:\\X\\A.TXT"},
      {fl_replace_ext, "C:\\X\\A.DAT", ".$$$", "C:\\X\\A.$$$"},
      {fl_replace_ext, "C:\\X.Y\\A", "ABCDE", "C:\\X.Y\\A.ABCD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + c.part);
    char out[FL_PATH_SIZE];
    EXPECT_EQ(c.fn(out, c.path, c.part), out);
    EXPECT_STREQ(out, c.want);
  }
  // FL_PATH_SIZE characters leave no room for the NUL, and the result is an empty string rather
  // than a cut path.
  const std::string deep(FL_PATH_SIZE, 'D');
  char out[FL_PATH_SIZE];
  EXPECT_STREQ(fl_replace_ext(out, deep.c_str(), "X"), "");
}

TEST_F(Files, ExistenceAndTheCdromTest) {
  Make("c/TVEX/LIB/LIBRARY.DAT", "x");
  EXPECT_EQ(fl_file_exists("C:\\TVEX\\LIB\\LIBRARY.DAT"), 1);
  EXPECT_EQ(fl_file_exists("c:\\tvex\\lib\\*.dat"), 1);
  EXPECT_EQ(fl_file_exists("C:\\TVEX\\LIB\\XREF.DAT"), 0);
  EXPECT_EQ(fl_file_exists("C:\\TVEX\\LIB"), 0);
  EXPECT_EQ(fl_dir_exists("C:\\TVEX\\LIB"), 1);
  EXPECT_EQ(fl_file_exists_near("C:\\TVEX\\LIB\\L*.*"), 1);
  EXPECT_EQ(fl_file_exists(("C:\\" + std::string(FL_PATH_SIZE, 'L')).c_str()), 0);

  // Drives are numbered from 0 for A, so 3 is D and 2 is C; 25 is Z, which is not mapped.
  EXPECT_NE(fl_is_cdrom(3), 0);
  EXPECT_EQ(fl_is_cdrom(2), 0);
  EXPECT_EQ(fl_is_cdrom(0), 0);
  EXPECT_EQ(fl_is_cdrom(25), 0);
  dosfs::SetDriveMap(("C=" + dir_ / "c").c_str());
  EXPECT_EQ(fl_is_cdrom(3), 0);  // no CD-ROM extension: no drive letters
}

TEST_F(Files, CopiesKeepTheSourcesDateAndTime) {
  std::string big(40000, '\0');
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
  Make("c/TVEX/LIB/LIBRARY.DAT", big, 900000000);
  Make("c/TVEX/LIB/EMPTY.DAT", "", 800000000);
  Make("c/DATA/LIB/KEEP.DAT", "kept");

  struct Case {
    const char* name;
    const char* to;
    const char* from;
    int result;
  };
  // The failing cases also guard the destination: KEEP.DAT must keep its contents when the source
  // cannot be read, so a copy has to be sure of its source before it empties or creates the
  // target.
  const Case cases[] = {
      {"several buffers", "C:\\DATA\\LIB\\LIBRARY.DAT", "C:\\TVEX\\LIB\\LIBRARY.DAT", FL_COPY_OK},
      {"empty", "C:\\DATA\\LIB\\EMPTY.DAT", "C:\\TVEX\\LIB\\EMPTY.DAT", FL_COPY_OK},
      {"missing source", "C:\\DATA\\LIB\\KEEP.DAT", "C:\\TVEX\\LIB\\NONE.DAT", FL_NO_SOURCE},
      {"a directory as source", "C:\\DATA\\LIB\\KEEP.DAT", "C:\\TVEX\\LIB", FL_NO_SOURCE},
      {"no such directory", "C:\\NODIR\\X.DAT", "C:\\TVEX\\LIB\\EMPTY.DAT", FL_NO_DESTINATION},
      {"read-only medium", "D:\\DATA\\LIB\\X.DAT", "C:\\TVEX\\LIB\\EMPTY.DAT", FL_NO_DESTINATION},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fl_copy_file(c.to, c.from), c.result);
  }
  EXPECT_EQ(ReadFile(dir_ / "c/DATA/LIB/LIBRARY.DAT"), big);
  EXPECT_EQ(MTime("c/DATA/LIB/LIBRARY.DAT"), 900000000);
  EXPECT_EQ(ReadFile(dir_ / "c/DATA/LIB/EMPTY.DAT"), "");
  EXPECT_EQ(MTime("c/DATA/LIB/EMPTY.DAT"), 800000000);
  EXPECT_EQ(ReadFile(dir_ / "c/DATA/LIB/KEEP.DAT"), "kept");
  EXPECT_EQ(MTime("c/DATA/LIB/X.DAT"), -1);
}

TEST_F(Files, CopyingAFileOntoItselfNeverEmptiesIt) {
  Make("c/DATA/LIB/DEFAULT.INR", "settings\r\n");
  ASSERT_EQ(::link((dir_ / "c/DATA/LIB/DEFAULT.INR").c_str(), (dir_ / "c/DATA/LINK.INR").c_str()), 0);
  // Opening the destination for writing would empty the source here before it is read. The second
  // name differs in case and the third is a hard link, so comparing path texts would not be enough
  // to notice that they are one file.
  for (const char* to : {"C:\\DATA\\LIB\\DEFAULT.INR", "c:\\data\\lib\\default.inr", "C:\\DATA\\LINK.INR"}) {
    SCOPED_TRACE(to);
    EXPECT_EQ(fl_copy_file(to, "C:\\DATA\\LIB\\DEFAULT.INR"), FL_COPY_OK);
    EXPECT_EQ(ReadFile(dir_ / "c/DATA/LIB/DEFAULT.INR"), "settings\r\n");
    EXPECT_EQ(MTime("c/DATA/LIB/DEFAULT.INR"), 820497600);
  }
}

TEST_F(Files, CopyingByPattern) {
  Make("c/TVEX/LIB/XREF.DAT", "xref", 900000000);
  Make("c/TVEX/LIB/LIBRARY.DAT", "library");
  Make("c/TVEX/LIB/NOTES.TXT", "notes");
  // Both arguments are arrays because the call turns them into upper case in place; a string
  // literal could not be changed.
  char dir[] = "c:\\data\\lib";
  char pattern[] = "c:\\tvex\\lib\\*.dat";
  EXPECT_EQ(fl_copy_files(dir, pattern, 0), FL_COPY_OK);
  EXPECT_STREQ(dir, "C:\\DATA\\LIB");
  EXPECT_STREQ(pattern, "C:\\TVEX\\LIB\\*.DAT");
  EXPECT_EQ(ReadFile(dir_ / "c/DATA/LIB/XREF.DAT"), "xref");
  EXPECT_EQ(MTime("c/DATA/LIB/XREF.DAT"), 900000000);
  EXPECT_EQ(ReadFile(dir_ / "c/DATA/LIB/LIBRARY.DAT"), "library");
  EXPECT_EQ(MTime("c/DATA/LIB/NOTES.TXT"), -1);

  char none[] = "C:\\TVEX\\LIB\\*.XYZ";
  // A pattern without matches counts as success, but a missing target directory is an error.
  EXPECT_EQ(fl_copy_files(dir, none, 0), FL_COPY_OK);
  char nowhere[] = "C:\\NODIR";
  EXPECT_EQ(fl_copy_files(nowhere, pattern, 0), FL_NO_DESTINATION);
}

}  // namespace
