// What the tests of the discrete semiconductor families share: the host's substrate value as a
// case scripts it, what every refusal of a calculator promises, and the dialog's new block and
// library fields.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/bytes.h"
#include "plugins/framework/edit_item.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/plugin_exports.h"
#include "plugins/framework/tests/dialog_reading.h"
#include "plugins/mil217f-stress/semiconductor.h"
#include "plugins/mil217f-stress/tests/item_fixture.h"

namespace zenpr20::testing {
// Its own namespace: other family kits use some of the same names.
inline namespace semiconductor_kit {

// The host gives no substrate value unless a case installs HostValue (0.5).
class SubstrateQueryTest : public ::testing::Test {
 protected:
  static std::int16_t NoValue(float*) { return 1; }
  static std::int16_t HostValue(float* v) {
    *v = 0.5f;
    return 0;
  }
  void TearDown() override { (void)SetSubstrateQuery(previous_); }
  SubstrateQuery previous_ = SetSubstrateQuery(NoValue);
};

// A computed item: no message, each factor slot as worked by hand (to 1e-5 of its value), the
// failure rate lambda_p of slot 0, and theta from the substrate (at `substrateTheta`) "---".
inline void ExpectComputed(std::int16_t (*calc)(std::uint8_t*, char**), Item it,
                           std::initializer_list<std::pair<std::size_t, float>> factors, std::size_t substrateTheta) {
  ASSERT_EQ(calc(it.rec.data(), &it.msg), framework::RC_DONE) << it.Messages();
  EXPECT_EQ(it.Messages(), "");
  for (const auto& [slot, want] : factors) EXPECT_NEAR(it.F(slot), want, std::fabs(want) * 1e-5f) << "slot " << slot;
  EXPECT_EQ(it.Rate(), it.F(0));
  EXPECT_EQ(it.F(substrateTheta), FLT_MAX);
}

// A refusal appends `message` where the pointer stood and leaves it at the end, writes no
// failure rate and shows no factor: the factor block up to theta from the substrate (at
// `substrateTheta`, the last slot) reads 0, that slot "---", and nothing behind it is written.
inline void ExpectRefusal(std::int16_t (*calc)(std::uint8_t*, char**), Item it, const char* message,
                          std::size_t substrateTheta) {
  std::memset(it.E(), 0xAB, framework::kBlockSize);
  it.Rate(-7.0f);
  EXPECT_EQ(calc(it.rec.data(), &it.msg), framework::RC_MESSAGES);
  EXPECT_EQ(it.Messages(), message);
  EXPECT_TRUE(it.PointerAtEnd());
  EXPECT_EQ(it.Rate(), -7.0f);
  for (std::size_t off = 0; off < substrateTheta; off += 4) EXPECT_EQ(it.F(off), 0.0f) << off;
  EXPECT_EQ(it.F(substrateTheta), FLT_MAX);
  EXPECT_EQ(bytes::get_u32(it.E(), substrateTheta + 4), 0xABABABABu);
}

// The column numbers a view shows, in order.
inline std::vector<std::int16_t> ViewOrder(std::int16_t (*viewFields)(std::uint8_t, std::int16_t*, std::int16_t*),
                                           std::uint8_t mode) {
  std::int16_t count = 0, columns[32] = {};
  EXPECT_EQ(viewFields(mode, &count, columns), 0);
  return std::vector<std::int16_t>(columns, columns + count);
}

// Columns 1..n of a view of `it`: row[k] is column k's cell (row[0] unused).
inline void ExpectRow(Item& it, std::int16_t (*field)(std::uint8_t, std::int16_t, char*, std::uint8_t*),
                      std::uint8_t mode, std::span<const char* const> row) {
  for (std::size_t col = 1; col < row.size(); ++col)
    EXPECT_EQ(it.Cell(field, mode, static_cast<std::int16_t>(col)), row[col]) << "column " << col;
}

inline void ExpectEnabled(HWND dialog, std::span<const int> ids, bool enabled) {
  for (int id : ids) EXPECT_EQ(framework::testing::Enabled(dialog, id), enabled) << id;
}

// EDIT_ITEM's record of an item of family `code`, 0x5A where nobody writes.
inline std::array<std::uint8_t, framework::kEditRecordSize> EditRecord(std::uint8_t code) {
  std::array<std::uint8_t, framework::kEditRecordSize> rec;
  rec.fill(0x5A);
  rec[framework::kItemClass] = rec[framework::kDescClass] = framework::kClassElectronic;
  rec[framework::kItemFamily] = rec[framework::kDescFamily] = code;
  bytes::put_i16(rec.data(), framework::kItemChildren, 0);
  return rec;
}

// Byte ranges of a block, for what a dialog stores.
struct ByteRange {
  std::size_t first, count;
};

// The family's dialog loads a block of 0x00 in full, then the library fields of one of 0x11,
// and stores over 0xEE: the library fields read 0x11, the bytes it never writes 0xEE, the
// item's own 0x00.
inline void ExpectLibraryFields(std::uint8_t code, std::initializer_list<ByteRange> library,
                                std::initializer_list<ByteRange> kept) {
  const framework::FamilyDialog* family = framework::FindFamilyDialog(code);
  ASSERT_NE(family, nullptr);
  const std::unique_ptr<framework::CEditItemDlg> dlg(family->create(family->template_id, nullptr));
  std::uint8_t block[framework::kBlockSize] = {};
  dlg->LoadParams(block, 0);
  std::memset(block, 0x11, sizeof block);
  dlg->LoadParams(block, 1);
  std::uint8_t out[framework::kBlockSize];
  std::memset(out, 0xEE, sizeof out);
  dlg->StoreParams(out);
  std::uint8_t want[framework::kBlockSize] = {};
  for (const ByteRange& r : library) std::memset(want + r.first, 0x11, r.count);
  for (const ByteRange& r : kept) std::memset(want + r.first, 0xEE, r.count);
  for (std::size_t i = 0; i < framework::kBlockSize; ++i) EXPECT_EQ(out[i], want[i]) << "byte " << i;
}

}  // namespace semiconductor_kit
}  // namespace zenpr20::testing
