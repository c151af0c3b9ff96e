// What the family tests share: the host's substrate value as a test scripts it; a computed and
// a refused calculation; a view's display order, column titles and cells; one family dialog
// run as EDIT_ITEM runs it, under a scripted user, in this test program that carries ZENPR20's
// identity and templates; and which block bytes a dialog takes from a library part and which
// it never writes.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/bytes.h"
#include "platform/ui/scripted.h"
#include "plugins/framework/edit_item.h"
#include "plugins/framework/family.h"
#include "plugins/framework/fieldtable.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/method_app.h"
#include "plugins/framework/plugin_exports.h"
#include "plugins/framework/tests/dialog_reading.h"
#include "plugins/mil217f-stress/semiconductor.h"
#include "plugins/mil217f-stress/tests/item_fixture.h"

namespace zenpr20::testing {

inline constexpr const char* kPluginCaption = "MIL-HDBK-217FN2";
inline constexpr const char* kNoTypeMessage = "You must define Type of the part.";

// The host gives no substrate value unless a test installs HostValue (0.5) or HostGives.
class SubstrateHostTest : public ::testing::Test {
 protected:
  static std::int16_t NoValue(float*) { return 1; }
  static std::int16_t HostValue(float* v) {
    *v = 0.5f;
    return 0;
  }
  // The host answers `value` from here on.
  static void HostGives(float value) {
    given_ = value;
    (void)SetSubstrateQuery(Given);
  }
  void TearDown() override { (void)SetSubstrateQuery(previous_); }
  SubstrateQuery previous_ = SetSubstrateQuery(NoValue);

 private:
  static std::int16_t Given(float* v) {
    *v = given_;
    return 0;
  }
  static inline float given_ = 0.0f;
};

// A computed semiconductor: no message, each factor slot as worked by hand (to 1e-5 of its
// value), the failure rate lambda_p of slot 0, and theta from the substrate (at
// `substrateTheta`) "---".
inline void ExpectComputed(const framework::FamilyWorkers& w, Item it,
                           std::initializer_list<std::pair<std::size_t, float>> factors, std::size_t substrateTheta) {
  ASSERT_EQ(w.calc(it.rec.data(), &it.msg), framework::RC_DONE) << it.Messages();
  EXPECT_EQ(it.Messages(), "");
  for (const auto& [slot, want] : factors) EXPECT_NEAR(it.F(slot), want, std::fabs(want) * 1e-5f) << "slot " << slot;
  EXPECT_EQ(it.Rate(), it.F(0));
  EXPECT_EQ(it.F(substrateTheta), FLT_MAX);
}

using CalcWorker = std::int16_t (*)(std::uint8_t* item, char** msg);

// `calc` refuses `it`, its factor block 0xAB before: result 1 with `message` alone, the message
// pointer at its end, +68 unchanged, and the bytes behind the first `factorBytes` untouched.
inline void RunRefused(CalcWorker calc, Item& it, const char* message, std::size_t factorBytes) {
  std::memset(it.E(), 0xAB, framework::kBlockSize);
  it.Rate(-7.0f);
  EXPECT_EQ(calc(it.rec.data(), &it.msg), framework::RC_MESSAGES);
  EXPECT_EQ(it.Messages(), message);
  EXPECT_TRUE(it.PointerAtEnd());
  EXPECT_EQ(it.Rate(), -7.0f);
  for (std::size_t off = factorBytes; off < framework::kBlockSize; ++off) EXPECT_EQ(it.E()[off], 0xAB) << off;
}

// The calculator refuses `it` (RunRefused), the first `factorBytes` bytes of the factor block
// as `factors` (zeros when empty).
inline void ExpectRefused(CalcWorker calc, Item it, const char* message, std::size_t factorBytes,
                          std::span<const std::uint8_t> factors = {}) {
  ASSERT_LE(factorBytes, framework::kBlockSize);
  ASSERT_TRUE(factors.empty() || factors.size() == factorBytes) << factors.size() << " factor bytes given";
  RunRefused(calc, it, message, factorBytes);
  std::vector<std::uint8_t> want(factorBytes, 0);
  if (!factors.empty()) std::memcpy(want.data(), factors.data(), factorBytes);
  EXPECT_EQ(std::vector<std::uint8_t>(it.E(), it.E() + factorBytes), want);
}

// One factor a refusal leaves as worked by hand: exactly, to 4 ulps (kUlps), or to `relTol` of it.
inline constexpr float kUlps = -1.0f;
struct FactorSlot {
  std::size_t slot;
  float value;
  float relTol = 0.0f;
};

// As ExpectRefused for a model that writes its factors as it goes: the `slots` given as worked
// by hand; `it` is left as refused.
inline void ExpectRefusedAt(CalcWorker calc, Item& it, const char* message, std::size_t factorBytes,
                            std::initializer_list<FactorSlot> slots = {}) {
  ASSERT_LE(factorBytes, framework::kBlockSize);
  RunRefused(calc, it, message, factorBytes);
  for (const FactorSlot& s : slots) {
    EXPECT_LE(s.slot + sizeof(float), factorBytes) << "slot " << s.slot;
    if (s.relTol == 0.0f) {
      EXPECT_EQ(it.F(s.slot), s.value) << "slot " << s.slot;
    } else if (s.relTol == kUlps) {
      EXPECT_FLOAT_EQ(it.F(s.slot), s.value) << "slot " << s.slot;
    } else {
      EXPECT_NEAR(it.F(s.slot), s.value, std::fabs(s.value) * s.relTol) << "slot " << s.slot;
    }
  }
}

inline void ExpectRefused(const framework::FamilyWorkers& w, const Item& it, const char* message,
                          std::size_t factorBytes, std::span<const std::uint8_t> factors = {}) {
  ExpectRefused(w.calc, it, message, factorBytes, factors);
}

// The factors a refused semiconductor leaves: 0 up to theta from the substrate (its last slot,
// at `substrateTheta`), that theta "---".
inline std::vector<std::uint8_t> SubstrateThetaOnly(std::size_t substrateTheta) {
  std::vector<std::uint8_t> factors(substrateTheta + 4, 0);
  bytes::put_f32(factors.data(), substrateTheta, FLT_MAX);
  return factors;
}

// The column numbers a view shows, in display order.
inline std::vector<std::int16_t> ViewOrder(const framework::FamilyWorkers& w, std::uint8_t mode) {
  std::int16_t count = 0, columns[32] = {};
  EXPECT_EQ(w.view_fields(mode, &count, columns), 0);
  EXPECT_GE(count, 0);
  EXPECT_LE(count, 32);
  if (count < 0 || count > 32) return {};
  return {columns, columns + count};
}
inline void ExpectViewOrder(const framework::FamilyWorkers& w, std::uint8_t mode,
                            std::initializer_list<std::int16_t> order) {
  EXPECT_EQ(ViewOrder(w, mode), std::vector<std::int16_t>(order)) << int{mode};
}

// A column's width and title text, the same on each of the three title lines.
struct ColumnTitle {
  std::uint8_t mode;
  std::int16_t column, width;
  const char* title;
};
inline void ExpectColumnTitles(const framework::FamilyWorkers& w, std::span<const ColumnTitle> titles) {
  for (const ColumnTitle& t : titles) {
    SCOPED_TRACE(t.title);
    for (std::int16_t line : {1, 2, 3}) {
      std::int16_t width = -1;
      char title[128] = {};
      EXPECT_EQ(w.field_length(t.mode, t.column, &width), 0);
      EXPECT_EQ(w.field_title(t.mode, title, line, t.column), 0);
      EXPECT_EQ(width, t.width);
      EXPECT_STREQ(title, t.title);
    }
  }
}
inline void ExpectColumnTitles(const framework::FamilyWorkers& w, std::initializer_list<ColumnTitle> titles) {
  ExpectColumnTitles(w, std::span<const ColumnTitle>(titles.begin(), titles.size()));
}

// Columns 1..n of the item's view in `mode` hold `cells`; column n + 1 is left untouched.
inline void ExpectCells(const framework::FamilyWorkers& w, Item& it, std::uint8_t mode,
                        const std::vector<std::string>& cells) {
  for (std::size_t k = 0; k < cells.size(); ++k)
    EXPECT_EQ(it.Cell(w.field, mode, static_cast<std::int16_t>(k + 1)), cells[k]) << "column " << k + 1;
  EXPECT_EQ(it.Cell(w.field, mode, static_cast<std::int16_t>(cells.size() + 1)), std::string(127, '#'));
}

// A family's dialog run by EDIT_ITEM under `ui_`, on EDIT_ITEM's record of the family with its
// bytes 0x5A where nobody may write, and an environment list of three entries.
class ScriptedEdit : public ::testing::Test {
 protected:
  using EditRecord = std::array<std::uint8_t, framework::kEditRecordSize>;

  void SetUp() override {
    ClearMessageBoxLog();
    dir_ = std::filesystem::temp_directory_path() / ("zenpr20-edit-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    env_ = (dir_ / "ENV.LST").string();
    std::ofstream(env_) << "None\nGB\nGMS\n";
  }
  void TearDown() override {
    EXPECT_EQ(ui_.Failures(), "");
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  void Record(std::uint8_t code) {
    using namespace framework;
    rec_.fill(0x5A);
    rec_[kItemClass] = rec_[kDescClass] = kClassElectronic;
    rec_[kItemFamily] = rec_[kDescFamily] = code;
    rec_[kItemEnvironment] = 1;
    bytes::put_f32(rec_.data(), kItemTemperature, 25.0f);
    bytes::put_i16(rec_.data(), kItemChildren, 0);
    bytes::put_u16(rec_.data(), kDescQuantity, 1);
    char* r = reinterpret_cast<char*>(rec_.data());
    bytes::put_text(r + kDescRefDes, kDescRefDesSize - 1, "U1");
    for (std::size_t off : {kDescPartName, kDescMilNum, kDescCatNum}) bytes::put_text(r + off, kDescKeySize - 1, "");
    bytes::put_text(r + kDescGenericName, kDescGenericNameSize - 1, "");
  }
  // The environment list counts only in MODE_ITEM.
  std::int16_t Edit(std::uint8_t mode, std::int16_t bNew) {
    return framework::EditItem(framework::FindFamilyDialog(rec_[framework::kDescFamily]), 0, mode, bNew,
                               env_.c_str(), rec_.data());
  }
  std::uint8_t* E() { return rec_.data() + framework::kItemEntered; }
  std::uint8_t* R() { return rec_.data() + framework::kItemResolved; }
  float Ef(std::size_t off) { return bytes::get_f32(E(), off); }

  // A block of the family's not-applicable markers, as EDIT_ITEM presets a new one.
  static std::array<std::uint8_t, framework::kBlockSize> NewBlock(std::uint8_t code) {
    const framework::FieldTable* table = nullptr;
    framework::kPlugin.scr_info(code, &table);
    std::array<std::uint8_t, framework::kBlockSize> block;
    block.fill(0x5A);
    if (table != nullptr) framework::SetFieldsNotApplicable(*table, block.data());
    return block;
  }
  static void ExpectEnabled(HWND d, std::span<const int> ids, bool enabled) {
    for (int id : ids) EXPECT_EQ(framework::testing::Enabled(d, id), enabled) << id;
  }

  ui::ScriptedUi ui_;
  EditRecord rec_{};
  std::filesystem::path dir_;
  std::string env_;
};

// A combo box of the template: its entries, "---" first, and one entry's text.
struct ListCase {
  int id, count, index;
  const char* text;
};
inline void ExpectLists(HWND d, std::initializer_list<ListCase> lists) {
  for (const ListCase& l : lists) {
    SCOPED_TRACE(l.text);
    EXPECT_EQ(framework::testing::Count(d, l.id), l.count);
    EXPECT_EQ(framework::testing::Entry(d, l.id, 0), "---");
    EXPECT_EQ(framework::testing::Entry(d, l.id, l.index), l.text);
  }
}

// Byte ranges of a parameter block, first and last inclusive.
struct ByteRange {
  std::size_t first, last;
};

// The block the family's dialog stores over 0xEE after loading one of 0x00 in full, then one
// of 0x11 as a library part: 0x11 marks a library field, 0x00 the item's own, 0xEE a byte it
// never writes.
inline std::array<std::uint8_t, framework::kBlockSize> LibraryLoadImage(std::uint8_t code) {
  std::array<std::uint8_t, framework::kBlockSize> out{};
  const framework::FamilyDialog* family = framework::FindFamilyDialog(code);
  if (family == nullptr || family->create == nullptr) {
    ADD_FAILURE() << "no dialog for family " << int{code};
    return out;
  }
  const std::unique_ptr<framework::CEditItemDlg> dlg(family->create(family->template_id, nullptr));
  std::uint8_t block[framework::kBlockSize];
  std::memset(block, 0x00, sizeof block);
  dlg->LoadParams(block, 0);
  std::memset(block, 0x11, sizeof block);
  dlg->LoadParams(block, 1);
  out.fill(0xEE);
  dlg->StoreParams(out.data());
  return out;
}

// A block of `rest` with the `library` ranges 0x11 and the `marked` ones `mark`.
inline std::array<std::uint8_t, framework::kBlockSize> BlockImage(std::span<const ByteRange> library,
                                                                std::span<const ByteRange> marked, std::uint8_t mark,
                                                                std::uint8_t rest) {
  std::array<std::uint8_t, framework::kBlockSize> image{};
  image.fill(rest);
  const auto paint = [&image](std::span<const ByteRange> ranges, std::uint8_t byte) {
    for (const ByteRange& r : ranges) {
      if (r.first > r.last || r.last >= image.size()) {
        ADD_FAILURE() << "byte range " << r.first << ".." << r.last << " outside the block";
        continue;
      }
      std::memset(image.data() + r.first, byte, r.last - r.first + 1);
    }
  };
  paint(library, 0x11);
  paint(marked, mark);
  return image;
}

// What a library part brings (`library`), the bytes the dialog never writes (`kept`), and the
// rest the item's own.
inline void ExpectLibraryFields(std::uint8_t code, const std::vector<ByteRange>& library,
                                const std::vector<ByteRange>& kept) {
  SCOPED_TRACE(int{code});
  const std::array<std::uint8_t, framework::kBlockSize> got = LibraryLoadImage(code);
  const std::array<std::uint8_t, framework::kBlockSize> want = BlockImage(library, kept, 0xEE, 0x00);
  for (std::size_t i = 0; i < framework::kBlockSize; ++i) EXPECT_EQ(got[i], want[i]) << "byte " << i;
}

}  // namespace zenpr20::testing
