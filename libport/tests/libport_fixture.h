// Test fixture of the converter: an installation on drive C (data directory C:\DATA with LIB
// and TMP, root directory TVEX), the DOS library directory C:\TVEX\LIB, and helpers that build
// library files with the record manager and read tables back in key order.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/btrieve/record_manager.h"
#include "platform/mfc/afxwin.h"
#include "platform/tblkeep/dictionary.h"
#include "services/btrieve.h"
#include "services/config.h"
#include "services/tests/installation.h"

namespace testing_libport {

using Record = std::vector<std::uint8_t>;

// A record of `length` bytes filled with `tag`, with a text at `at`.
inline Record Rec(std::size_t length, std::uint8_t tag, std::size_t at, const char* text, std::size_t size) {
  Record r(length, tag);
  bytes::put_text(reinterpret_cast<char*>(r.data() + at), size - 1, text);
  return r;
}

class Converter : public testing_services::Installation {
 protected:
  void SetUp() override {
    Installation::SetUp();
    for (const char* d : {"c/DATA/LIB", "c/DATA/TMP", "c/TVEX/LIB"}) ASSERT_EQ(::mkdir((dir_ / d).c_str(), 0755), 0);
    SetDir(gconfig::kRootDir, "TVEX");
    AfxSetAppTitle("Libport");
  }
  // A record-manager file of the table's layout holding the records, in this physical order.
  static void MakeFile(const std::string& dos, std::uint8_t table, const std::vector<Record>& records) {
    const tblkeep::TableDef* def = tblkeep::FindTableDef(table);
    ASSERT_NE(def, nullptr);
    ASSERT_EQ(btrieve::CreateFile(dos.c_str(), def->spec, true), 0);
    BtHandle h = nullptr;
    ASSERT_EQ(bt_open(&h, dos.c_str(), 0, ""), 0);
    std::uint8_t key[BT_KEY_LENGTH];
    for (const Record& r : records)
      ASSERT_EQ(bt_insert(h, 0, const_cast<std::uint8_t*>(r.data()), key, static_cast<std::uint16_t>(r.size()), 0), 0);
    ASSERT_EQ(bt_close(&h), 0);
  }
  // Every record of a file in the order of the record manager's key `key`.
  static std::vector<Record> Read(const std::string& dos, std::uint16_t length, int key = 0) {
    std::vector<Record> out;
    BtHandle h = nullptr;
    EXPECT_EQ(bt_open(&h, dos.c_str(), 0, ""), 0);
    if (h == nullptr) return out;
    Record r(length);
    std::uint8_t k[BT_KEY_LENGTH];
    std::uint16_t len = length;
    for (int st = bt_get_first(h, key, r.data(), k, &len, 0); st == 0; st = bt_get_next(h, key, r.data(), k, &len, 0))
      out.push_back(r);
    EXPECT_EQ(bt_close(&h), 0);
    return out;
  }
  std::string Host(const std::string& rel) const { return dir_ / rel; }
  bool Exists(const std::string& rel) const {
    struct stat sb;
    return ::stat(Host(rel).c_str(), &sb) == 0;
  }
};

}  // namespace testing_libport
