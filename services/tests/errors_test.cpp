// Status texts, the fatal-error block and log lines, byte for byte.
#include "services/errors.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "services/tests/installation.h"

namespace {

using testing_services::Installation;

// Codes 23, 40 and 65535 share one pair of texts, so a number far out of range still gets an
// answer. 0, 6 and 17 have a class of their own but the same action as those. The odd spellings
// and the trailing space of code 4 are compared as they stand.
TEST(StatusTexts, ClassAndActionByCode) {
  struct Case { unsigned code; const char* cls; const char* action; };
  constexpr Case kCases[] = {
      {0, "Status code O.K.", "Call Corvessa technical support (Tel. 555-0-1203894)"},
      {1, "Disk I/O error", "Check Disk(ete) / data"},
      {2, "Global config file err", "Check PATH to include TVEX"},
      {4, "Project config file err", "Use maintanance to fix your project file "},
      {5, "Too old version to handle", "Use version translation utility supplied"},
      {6, "Version match error (too new)", "Call Corvessa technical support (Tel. 555-0-1203894)"},
      {10, "Memory allocation error", "Expand your computer memory/Remove residents (640K required)"},
      {17, "Network locking error", "Call Corvessa technical support (Tel. 555-0-1203894)"},
      {19, "Expaneded memory problem", "Enlarge Swap file on your windows control panel"},
      {20, "Text file contents error", "Check Disk(ete) / data"},
      {23, "Duplicate key / name", "Call Corvessa technical support (Tel. 555-0-1203894)"},
      {40, "Duplicate key / name", "Call Corvessa technical support (Tel. 555-0-1203894)"},
      {65535, "Duplicate key / name", "Call Corvessa technical support (Tel. 555-0-1203894)"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.code);
    EXPECT_STREQ(err_class_text(c.code), c.cls);
    EXPECT_STREQ(err_action_text(c.code), c.action);
  }
}

class Errors : public Installation {};

TEST_F(Errors, FatalErrorWritesTheBlockAndShowsTheBox) {
  // The message comes from the caller, the class and action from the code, so 40 pairs this text
  // with a class that has nothing to do with it. The log adds a full stop to each, while the box
  // shows the message without one.
  err_fatal(40, "Global config not found");
  EXPECT_EQ(Log(),
            "\r\n\f->>-----Valtrix error. 31/12/99 14:07:58\r\n"
            "Error message :Global config not found.\r\n"
            "Error class   :Duplicate key / name.\r\n"
            "Action to take:Call Corvessa technical support (Tel. 555-0-1203894).\r\n"
            "->>-----Secondary error screen\r\n"
            "\r\n->>-----Valtrix error end\r\n---------\r\n");
  ASSERT_EQ(MessageBoxLog().size(), 1u);
  EXPECT_EQ(MessageBoxLog()[0].text, "Fatal error\nGlobal config not found");
  EXPECT_EQ(MessageBoxLog()[0].caption, "User Manager");
  EXPECT_EQ(MessageBoxLog()[0].type, MB_ICONSTOP | MB_OK);
  ASSERT_EQ(dosports::ToneLog().size(), 4u);  // the error tune: 440 110 330 220 Hz
  // A divisor is the timer's rate of about 1193180 Hz over the pitch, cut to a whole number:
  // 1193180 / 440 gives 2711 and 1193180 / 220 gives 5423.
  EXPECT_EQ(dosports::ToneLog()[0].divisor, 2711u);
  EXPECT_EQ(dosports::ToneLog()[3].divisor, 5423u);
}

// Plain lines and fatal blocks go to the same file in the order of the calls. err_log shows no box
// when it succeeds, so the single box at the end is err_fatal's.
TEST_F(Errors, LogLinesAppend) {
  EXPECT_EQ(err_log("Check version: Old version for %s. Fixed.", "Login check"), 0);
  EXPECT_EQ(err_log("User %s: status %ld", "ADAM", 21L), 0);
  err_fatal(19, "EMS");
  EXPECT_EQ(Log(),
            "31/12/99 14:07:58 - Check version: Old version for Login check. Fixed.\r\n"
            "31/12/99 14:07:58 - User ADAM: status 21\r\n"
            "\r\n\f->>-----Valtrix error. 31/12/99 14:07:58\r\n"
            "Error message :EMS.\r\n"
            "Error class   :Expaneded memory problem.\r\n"
            "Action to take:Enlarge Swap file on your windows control panel.\r\n"
            "->>-----Secondary error screen\r\n"
            "\r\n->>-----Valtrix error end\r\n---------\r\n");
  EXPECT_EQ(MessageBoxLog().size(), 1u);
}

TEST_F(Errors, WithoutTheDataDirectoryOnlyTheBoxAndTuneRemain) {
  // The directory does not exist, so the log cannot be opened. err_fatal then shows its usual one
  // box without a second about the log; err_log returns 1 and reports the problem itself. Neither
  // creates the directory.
  SetDir(gconfig::kDataDir, "C:\\NODATA");
  err_fatal(1, "Disk");
  EXPECT_EQ(dosports::ToneLog().size(), 4u);
  ASSERT_EQ(MessageBoxLog().size(), 1u);
  EXPECT_EQ(MessageBoxLog()[0].text, "Fatal error\nDisk");
  EXPECT_EQ(err_log("Line"), 1);
  ASSERT_EQ(MessageBoxLog().size(), 2u);
  EXPECT_EQ(MessageBoxLog()[1].text, "Fatal error\nCan't open error log file");
  EXPECT_NE(::access((dir_ / "c/NODATA").c_str(), F_OK), 0);
  EXPECT_NE(::access(LogPath().c_str(), F_OK), 0);
}

TEST_F(Errors, RecordManagerUtilityErrors) {
  // The record manager's own code appears in the text alone: 3 and 46 both return 1, and the log
  // entry for 3 has the class and action of status 1.
  EXPECT_EQ(err_btutil(3, "open USERS.DAT"), 1);
  EXPECT_EQ(err_bttree(46, "tree"), 1);
  ASSERT_EQ(MessageBoxLog().size(), 2u);
  EXPECT_EQ(MessageBoxLog()[0].text, "Fatal error\n open USERS.DAT (BTUTIL error <3>)");
  EXPECT_EQ(MessageBoxLog()[1].text, "Fatal error\n tree (BTTREE error <46>)");
  EXPECT_NE(Log().find("Error message : open USERS.DAT (BTUTIL error <3>).\r\n"
                       "Error class   :Disk I/O error.\r\n"
                       "Action to take:Check Disk(ete) / data."),
            std::string::npos);
}

}  // namespace
