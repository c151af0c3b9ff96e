// Connections: the model against MIL-HDBK-217F 17.1 worked by hand, counts that hold a marker,
// the refusal of an unknown environment, and the view cells.
#include "plugins/mil217f-stress/connection.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "plugins/framework/item_record.h"
#include "plugins/mil217f-stress/tests/item_fixture.h"

namespace zenpr20 {
namespace {

using namespace framework;
using testing::Item;

// Counts in block order: hand, crimp, weld, wrap, wrapped and soldered, clip, reflow, spring,
// terminal block.
using Counts = std::array<std::uint16_t, kConnKinds>;

// Stores the same counts in both blocks of the record, R() and E(), so a test works with one set
// of inputs whichever block the code under test reads. A count takes two bytes, so kind k lies at
// kConnCounts + 2 x k.
Item Connections(const Counts& counts, std::uint8_t env) {
  Item it(19);
  it.Environment(env);
  for (std::size_t k = 0; k < kConnKinds; ++k) {
    bytes::put_u16(it.R(), kConnCounts + 2 * k, counts[k]);
    bytes::put_u16(it.E(), kConnCounts + 2 * k, counts[k]);
  }
  return it;
}

TEST(Connection, ModelWorkedByHand) {
  struct Case {
    const char* name;
    Counts counts;
    std::uint8_t env;
    bool onSubstrate;
    float piE, lambdaP;
  };
  // The last row also shows that 0xFFF5 counts as no connection: taken as 65525 terminal blocks it
  // would add 65525 x 0.062 x 16, about 65000, to the expected 0.01152.
  const Case cases[] = {
      // (100 x 0.0013 + 10 x 0.00026) x 1.0
      {"hand and crimp, GB", {100, 10, 0, 0, 0, 0, 0, 0, 0}, 1, false, 1.0f, 0.1326f},
      {"no connections", {0, 0, 0, 0, 0, 0, 0, 0, 0}, 1, false, 1.0f, 0.0f},
      // On a hybrid substrate piE is 1.0 whatever the environment (AIF would be 6.0).
      {"hand, AIF on a substrate", {100, 0, 0, 0, 0, 0, 0, 0, 0}, 16, true, 1.0f, 0.13f},
      // (50 x 6.8e-6 + 20 x 0.062) x 6.0 = (0.00034 + 1.24) x 6
      {"wrap and terminal block, AIF", {0, 0, 0, 50, 0, 0, 0, 0, 20}, 16, false, 6.0f, 7.44204f},
      // 1 x 0.17 x 420
      {"spring contact, CL", {0, 0, 0, 0, 0, 0, 0, 1, 0}, 27, false, 420.0f, 71.4f},
      // A not-applicable count is no connection: 10 x 0.000069 x 11.0
      {"marker and reflow, NU", {0xFFFF, 0, 0, 0, 0, 0, 10, 0, 0}, 8, false, 11.0f, 0.00759f},
      // 2 weld + 3 wrapped and soldered + 4 clip, ARW (host 11, column 9: 16.0):
      // (0.00003 + 0.00021 + 0.00048) x 16
      {"weld, soldered, clip, ARW", {0, 0, 2, 0, 3, 4, 0, 0, 0xFFF5}, 11, false, 16.0f, 0.01152f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Connections(c.counts, c.env);
    if (c.onSubstrate) it.OnSubstrate();
    // The explicit length matters, as the block holds zero bytes that would end a C string early.
    // The copy is taken after OnSubstrate(), so that later differences come from the check or the
    // model.
    const auto resolved = std::string(reinterpret_cast<const char*>(it.R()), kBlockSize);
    EXPECT_EQ(CheckItemConnection(&it.msg, it.rec.data()), RC_DONE);
    EXPECT_EQ(CalcItemConnection(it.rec.data(), &it.msg), RC_DONE);
    EXPECT_FLOAT_EQ(it.F(kConnPiE), c.piE);
    // The tolerance is relative, so for the row without connections it is 0 and the sum must come
    // out as exactly 0.
    EXPECT_NEAR(it.F(kConnLambdaP), c.lambdaP, c.lambdaP * 1e-5f);
    // The item's rate is lambdaP itself with no further factor, hence the exact comparison.
    EXPECT_EQ(it.Rate(), it.F(kConnLambdaP));
    // The factors go to the block that E() points to; the counts in R() must survive both calls
    // byte for byte.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(it.R()), kBlockSize), resolved);
    EXPECT_EQ(it.Messages(), "");
  }
}

TEST(Connection, UnknownEnvironmentRefuses) {
  // 0 and 28 are the codes just outside the valid range 1 to 27.
  for (std::uint8_t env : {0, 28}) {
    Item it = Connections({1, 0, 0, 0, 0, 0, 0, 0, 0}, env);
    // A rate no model can produce, so the check below can tell "not written" from "written as 0".
    it.Rate(-1.0f);
    // Factors share the entered block with the counts, so old bytes could pass for a result. The
    // 99 stands for such a leftover and has to be cleared on refusal.
    bytes::put_f32(it.E(), kConnPiE, 99.0f);
    EXPECT_EQ(CalcItemConnection(it.rec.data(), &it.msg), RC_MESSAGES);
    EXPECT_EQ(it.Messages(), " Illegal environment code " + std::to_string(env) + "\n");
    EXPECT_TRUE(it.PointerAtEnd());
    EXPECT_EQ(it.Rate(), -1.0f);
    EXPECT_EQ(it.F(kConnPiE), 0.0f);  // a refusal never shows the counts as a factor
  }
}

TEST(Connection, Columns) {
  std::int16_t count = 0, columns[16] = {};
  EXPECT_EQ(GetViewFieldsConnection(MODE_ITEM, &count, columns), 0);
  ASSERT_EQ(count, 9);
  for (std::int16_t i = 0; i < 9; ++i) EXPECT_EQ(columns[i], i + 1);
  EXPECT_EQ(GetViewFieldsConnection(MODE_GLOBAL, &count, columns), 0);
  EXPECT_EQ(count, 9);
  // The results view has one column, piE, while the item and global views have one for each of the
  // nine kinds.
  EXPECT_EQ(GetViewFieldsConnection(MODE_RESULTS, &count, columns), 0);
  EXPECT_EQ(count, 1);

  struct Title {
    std::uint8_t mode;
    std::int16_t column, width;
    const char* title;
  };
  // A width includes the blanks around the title: " SOLDERED " is 8 letters and 2 blanks, so 10.
  for (const Title& t : {Title{MODE_ITEM, 1, 6, " HAND "}, Title{MODE_ITEM, 5, 10, " SOLDERED "},
                         Title{MODE_ITEM, 9, 9, " T.BLOCK "}, Title{MODE_RESULTS, 1, 7, " PI  e "}}) {
    std::int16_t width = 0;
    char title[32] = {};
    EXPECT_EQ(GetFieldLengthConnection(t.mode, t.column, &width), 0);
    EXPECT_EQ(width, t.width);
    EXPECT_EQ(GetFieldTitleConnection(t.mode, title, 2, t.column), 0);
    EXPECT_STREQ(title, t.title);
  }

  // 65534 lies above the signed 16-bit range and one below the marker 0xFFFF, so it must print as
  // an unsigned number and not as "---".
  Item it = Connections({100, 0xFFFF, 7, 0, 12345, 0, 65534, 0, 3}, 1);
  EXPECT_EQ(it.Cell(GetFieldConnection, MODE_ITEM, 1), " 100  ");
  EXPECT_EQ(it.Cell(GetFieldConnection, MODE_ITEM, 2), " ---   ");
  EXPECT_EQ(it.Cell(GetFieldConnection, MODE_ITEM, 3), " 7    ");
  EXPECT_EQ(it.Cell(GetFieldConnection, MODE_ITEM, 5), " 12345    ");
  EXPECT_EQ(it.Cell(GetFieldConnection, MODE_ITEM, 7), " 65534  ");
  EXPECT_EQ(it.Cell(GetFieldConnection, MODE_ITEM, 9), " 3       ");
  EXPECT_EQ(it.Cell(GetFieldConnection, MODE_ITEM, 10).substr(0, 4), "####");  // unknown: untouched
  // Result cells read the block behind G(), not the entered block that the item cells above show.
  bytes::put_f32(it.G(), kConnPiE, 1.0f);
  EXPECT_EQ(it.Cell(GetFieldConnection, MODE_RESULTS, 1), "  1.00 ");
  EXPECT_EQ(it.Cell(GetFieldConnection, MODE_RESULTS, 2).substr(0, 4), "####");
}

TEST(Connection, FieldTableCountsTheNineKinds) {
  // Two list bytes and the nine counts make 11 fields.
  ASSERT_EQ(kConnectionFields.count, 11);
  EXPECT_EQ(kConnectionFields.fields[0].type, FT_LIST);
  EXPECT_EQ(kConnectionFields.fields[1].type, FT_LIST);
  for (std::size_t k = 0; k < kConnKinds; ++k) {
    EXPECT_EQ(kConnectionFields.fields[2 + k].type, FT_WORD);
    // The two lists take bytes 0 and 1, so the counts start at 2 and the ninth lies at 2 + 2 x 8 =
    // 18.
    EXPECT_EQ(kConnectionFields.fields[2 + k].offset, 2 + 2 * k);
  }
}

}  // namespace
}  // namespace zenpr20
