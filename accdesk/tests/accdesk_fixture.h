// Test fixture of the user manager: an installation with BIN\DEFAULT.INR, a private window
// registry, and helpers that build and read back the users file.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "accdesk/accdesk.h"
#include "accdesk/resource.h"
#include "platform/btrieve/record_manager.h"
#include "platform/tblkeep/dictionary.h"
#include "platform/ui/scripted.h"
#include "services/btrieve.h"
#include "services/files.h"
#include "services/tests/installation.h"
#include "services/users.h"

namespace testing_accdesk {

using Record = std::vector<std::uint8_t>;
constexpr const char* kUsers = "C:\\DATA\\DAT\\USERS.DAT";

// Builds a whole record in which the bytes not set below hold `fill`. A test that gives each user
// its own fill can tell whether the rest of a record was kept, and from which user it came. An
// empty holder means no lock.
inline Record User(const char* name, bool manager, const char* holder, std::uint8_t fill) {
  Record r(urec::kSize, fill);
  r[0] = 6;
  r[1] = 10;
  r[urec::kSystemManager] = manager ? 1 : 0;
  urec::put_name(r.data(), urec::kUserName, name);
  urec::put_name(r.data(), urec::kLockHolder, holder);
  urec::put_name(r.data(), urec::kPassword, "PW");
  bytes::put_text(urec::text(r.data(), urec::kGroup), urec::kGroupSize - 1, "OLDGROUP");
  r[urec::kLevel] = 0;
  return r;
}

class Accdesk : public testing_services::Installation {
 protected:
  void SetUp() override {
    // The base class goes first because the directories below are made inside its dir_.
    Installation::SetUp();
    ASSERT_EQ(::mkdir((dir_ / "c/DATA/BIN").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((dir_ / "windows").c_str(), 0700), 0);
    // Set before a test forks, so a child process registers its windows in the same place.
    SetWindowRegistryDir((dir_ / "windows").c_str());
    testing_services::WriteFile(dir_ / "c/DATA/BIN/DEFAULT.INR", "settings\r\n");
    WriteGlobalConfig();
    cfg_set_pointers();
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp, before the base class takes down the installation.
    SetWindowRegistryDir(nullptr);
    Installation::TearDown();
  }
  static void MakeUsers(const std::vector<Record>& records) {
    ASSERT_EQ(btrieve::CreateFile(kUsers, tblkeep::FindTableDef(urec::kTable)->spec, true), 0);
    BtHandle h = nullptr;
    ASSERT_EQ(bt_open(&h, kUsers, 0, ""), 0);
    std::uint8_t key[BT_KEY_LENGTH];
    // The const_cast is there because bt_insert takes a pointer to non-const bytes.
    for (const Record& r : records)
      ASSERT_EQ(bt_insert(h, 0, const_cast<std::uint8_t*>(r.data()), key, urec::kSize, 0), 0);
    ASSERT_EQ(bt_close(&h), 0);
  }
  // Reads through key 0, the user name, so the records come back in name order and not in the
  // order of insertion. Tests rely on that when they index the result.
  static std::vector<Record> Users() {
    std::vector<Record> out;
    BtHandle h = nullptr;
    // EXPECT and not ASSERT, since an ASSERT can only return from a void function.
    EXPECT_EQ(bt_open(&h, kUsers, 0, ""), 0);
    Record r(urec::kSize);
    std::uint8_t key[BT_KEY_LENGTH];
    std::uint16_t len = urec::kSize;
    for (int st = bt_get_first(h, 0, r.data(), key, &len, 0); st == 0; st = bt_get_next(h, 0, r.data(), key, &len, 0)) {
      out.push_back(r);
      len = urec::kSize;
    }
    (void)bt_close(&h);
    return out;
  }
  // The program from InitInstance to its exit code.
  static int RunProgram() {
    CAccdeskApp app;
    // A failed start gives -1, apart from the exit codes 0 and 1 that the tests expect.
    if (app.InitInstance() == FALSE) return -1;
    return app.Run();
  }
  // The manager dialog filled in and confirmed, from the menu.
  static void NewManagerScript(ui::ScriptedUi& ui, const char* name, const char* password, const char* group, int level) {
    // Only queues the steps; they are played when RunProgram runs. The level is an index into the
    // list, from 0.
    ui.Command(ID_NEW_MANAGER)
        .Dialog(IDD_EDIT_USER)
        .Type(IDC_NAME, name)
        .Type(IDC_PASSWORD, password)
        .Type(IDC_GROUP, group)
        .Select(IDC_LEVEL, level)
        .Click(IDOK);
  }
};

}  // namespace testing_accdesk
