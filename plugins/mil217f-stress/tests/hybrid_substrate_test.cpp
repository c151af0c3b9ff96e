// Hybrid substrate: the children's multiplier against MIL-HDBK-217F 5.5 worked by hand, the
// refusals, the thermal-resistance sum of the layers, and the view cells.
#include "plugins/mil217f-stress/hybrid_substrate.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "plugins/framework/fieldtable.h"
#include "plugins/framework/item_record.h"
#include "plugins/mil217f-stress/semiconductor.h"
#include "plugins/mil217f-stress/tests/item_fixture.h"

namespace zenpr20 {
namespace {

using namespace framework;
using testing::Item;

constexpr std::uint8_t kNo = 1, kYes = 2;

// Makes an item of type 32. Choice and Both put a value into E(), which the view cells read, and
// into R(), which the calculation reads, so a test can later disturb one block and leave the other
// intact.
Item Substrate(std::uint8_t type, std::uint8_t quality, std::uint8_t env, float years) {
  Item it(32);
  it.Environment(env);
  it.Choice(kHybType, type);
  it.Choice(kHybQuality, quality);
  for (std::size_t i = 0; i < kScreens; ++i) it.Choice(kHybScreens + i, kNo);
  it.Both(kHybYears, years);
  // Refusals counts on these presets: after a refused calculation the multiplier must still be 1
  // and the addend 0.
  bytes::put_f32(it.rec.data(), kItemMultiplier, 1.0f);  // as CALC_ITEM presets them
  bytes::put_f32(it.rec.data(), kItemAddend, 0.0f);
  return it;
}

TEST(HybridSubstrate, MultiplierWorkedByHand) {
  struct Case {
    const char* name;
    Item item;
    float piQ, piE, piF, piL, multiplier;
  };
  Item screened = Substrate(2, 4, 8, 0.1f);  // video, custom screening, NU
  for (std::size_t screen : {0, 5, 7}) screened.Choice(kHybScreens + screen, kYes);
  // Custom screening with no screen at Yes has 0 points, so 87 / S has no value. The expected
  // answer is piQ = 0 and a multiplier of 0, still with RC_DONE.
  Item unscreened = Substrate(1, 4, 1, 2.0f);
  Case cases[] = {
      // (1 + 0.2 x 0.5) x 1.0 x 1.0 x 1.0
      {"B, digital, GB, 2 years", Substrate(1, 2, 1, 2.0f), 1.0f, 0.5f, 1.0f, 1.0f, 1.1f},
      // (1 + 0.2 x 220) x 21 x 0.01 exp(5.0) x 0.25
      {"S, power, CL, 1 year", Substrate(5, 1, 27, 1.0f), 0.25f, 220.0f, 21.0f, 1.484132f, 350.6262f},
      // Screens 1, 5 and 7: 5 and 7 give way to 1, S = 50, piQ = 3.74; (1 + 1.2) x 1.2 x 2 x 3.74
      {"custom screening", screened, 3.74f, 6.0f, 1.2f, 2.0f, 19.7472f},
      {"custom screening, all No", unscreened, 0.0f, 0.5f, 1.0f, 1.0f, 0.0f},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item& it = c.item;
    it.Rate(-7.0f);
    ASSERT_EQ(CalcItemHybridSubstrate(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    EXPECT_NEAR(it.F(kHybPiQ), c.piQ, 1e-6f);
    EXPECT_NEAR(it.F(kHybPiE), c.piE, 1e-5f);
    EXPECT_NEAR(it.F(kHybPiF), c.piF, 1e-6f);
    EXPECT_NEAR(it.F(kHybPiL), c.piL, 1e-6f);
    EXPECT_NEAR(it.F(kHybMultiplier), c.multiplier, c.multiplier * 1e-5f);
    EXPECT_EQ(it.F(kHybAddend), 0.0f);
    EXPECT_EQ(bytes::get_f32(it.rec.data(), kItemMultiplier), it.F(kHybMultiplier));
    EXPECT_EQ(bytes::get_f32(it.rec.data(), kItemAddend), 0.0f);
    EXPECT_EQ(it.Rate(), -7.0f);  // a substrate has no failure rate of its own
  }
  // The cleared screens stay cleared in the working copy.
  EXPECT_EQ(cases[2].item.R()[kHybScreens + 5], 0);
  EXPECT_EQ(cases[2].item.R()[kHybScreens + 7], 0);
  // R() counts from 0 after the calculation, so the stored Yes (2) of screen 1 reads 1 here. The 0
  // of screens 5 and 7 means No, although they too were stored as 2.
  EXPECT_EQ(cases[2].item.R()[kHybScreens + 0], 1);
}

TEST(HybridSubstrate, Refusals) {
  struct Case {
    const char* name;
    std::uint8_t type, quality, env;
    float years;
    const char* message;
  };
  // Each row spoils one input. A choice of 0 is "---", type 6 is the first value past the list,
  // and FLT_MAX marks a number not entered.
  const Case cases[] = {
      {"type ---", 0, 2, 1, 2.0f, " Circuit Type not defined\n"},
      {"type 6", 6, 2, 1, 2.0f, " Circuit Type not defined\n"},
      {"quality ---", 1, 0, 1, 2.0f, " Quality not defined\n"},
      {"environment 0", 1, 2, 0, 2.0f, " Illegal environment code 0\n"},
      {"years ---", 1, 2, 1, FLT_MAX, " Years in production not defined\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Substrate(c.type, c.quality, c.env, c.years);
    // Done after the item is set up: the bad input now stands only in R(), and a factor that reads
    // 0 must have been cleared by the calculation.
    std::memset(it.E(), 0xAB, kBlockSize);
    EXPECT_EQ(CalcItemHybridSubstrate(it.rec.data(), &it.msg), RC_MESSAGES);
    EXPECT_EQ(it.Messages(), c.message);
    EXPECT_TRUE(it.PointerAtEnd());
    for (std::size_t off = 0; off < kHybFactorBytes; off += 4) EXPECT_EQ(it.F(off), 0.0f) << off;
    EXPECT_EQ(bytes::get_f32(it.rec.data(), kItemMultiplier), 1.0f);
    EXPECT_EQ(bytes::get_f32(it.rec.data(), kItemAddend), 0.0f);
  }
  // For a complete substrate the check only looks: it leaves the whole record byte for byte as it
  // was.
  Item ok = Substrate(1, 2, 1, 2.0f);
  const auto before = ok.rec;
  EXPECT_EQ(CheckItemHybridSubstrate(&ok.msg, ok.rec.data()), RC_DONE);
  EXPECT_EQ(ok.rec, before);
  EXPECT_EQ(ok.Messages(), "");
}

// Mends: the sum reads a copy of the caller's block, and a layer count holding a marker
// counts as no layer.
TEST(HybridSubstrate, ThermalResistanceOfTheLayers) {
  struct Case {
    const char* name;
    std::uint8_t chip, insulating, substrate, attach, housing;
    std::uint16_t layers;
    float theta;
  };
  // The insulating choice counts once per layer, the others once. A choice of 0 or past its list
  // adds nothing, so the last two rows give 0 in spite of their 2 layers. 0xFFFF and 0xFFF5 are
  // the markers "---" and "***"; taken as a number, 65535 layers would add about 295.
  constexpr Case kCases[] = {
      // 1.4e-5 + 3 x 0.0045 + 0.039 + 0.0023 + 0.048
      {"Au, thick film x 3, alumina, solder, Kovar", 1, 1, 1, 1, 1, 3, 0.102814f},
      {"no insulating layer", 1, 1, 1, 1, 1, 0, 0.089314f},
      {"layers ---", 1, 1, 1, 1, 1, 0xFFFF, 0.089314f},
      {"layers ***", 1, 1, 1, 1, 1, 0xFFF5, 0.089314f},
      // 0.023 + 0.0045 + 0.0038 + 0.58 + 0.002
      {"conductive epoxy, BeO, dielectric epoxy, copper", 4, 1, 2, 2, 3, 1, 0.6133f},
      {"aluminum case, dielectric chip epoxy", 3, 1, 1, 1, 2, 0, 0.58f + 0.039f + 0.0023f + 0.0043f},
      {"nothing chosen", 0, 0, 0, 0, 0, 2, 0.0f},
      {"beyond the lists", 5, 2, 3, 3, 4, 2, 0.0f},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::uint8_t block[kBlockSize];
    std::memset(block, 0x5A, sizeof block);
    block[kHybChipAttach] = c.chip;
    block[kHybInsulating] = c.insulating;
    block[kHybSubstrate] = c.substrate;
    block[kHybSubstrateAttach] = c.attach;
    block[kHybCase] = c.housing;
    bytes::put_u16(block, kHybLayers, c.layers);
    std::uint8_t before[kBlockSize];
    std::memcpy(before, block, sizeof block);
    // Starts at -1 so that the rows expecting 0 prove that theta was written.
    float theta = -1.0f;
    EXPECT_EQ(CalcSubsSum(block, &theta), RC_DONE);
    EXPECT_NEAR(theta, c.theta, 1e-6f);
    EXPECT_EQ(0, std::memcmp(block, before, sizeof block));
  }
}

TEST(HybridSubstrate, Columns) {
  std::int16_t count = 0, columns[12] = {};
  EXPECT_EQ(GetViewFieldsHybridSubstrate(MODE_ITEM, &count, columns), 0);
  EXPECT_EQ(std::vector<std::int16_t>(columns, columns + count), (std::vector<std::int16_t>{1, 2, 9, 3, 4, 8, 5, 6, 7}));
  EXPECT_EQ(GetViewFieldsHybridSubstrate(MODE_RESULTS, &count, columns), 0);
  EXPECT_EQ(std::vector<std::int16_t>(columns, columns + count), (std::vector<std::int16_t>{1, 2, 3, 4}));
  std::int16_t width = 0;
  char title[64];
  EXPECT_EQ(GetFieldLengthHybridSubstrate(MODE_ITEM, 4, &width), 0);
  EXPECT_EQ(width, 21);
  EXPECT_EQ(GetFieldTitleHybridSubstrate(MODE_ITEM, title, 1, 3), 0);
  // Two title lines run together, each as wide as the column: 18 + 18 characters, the width of
  // cell 3 below.
  EXPECT_STREQ(title, "    Chip attach           (B)       ");
  EXPECT_EQ(GetFieldLengthHybridSubstrate(MODE_RESULTS, 2, &width), 0);
  EXPECT_EQ(width, 8);

  Item it = Substrate(1, 2, 1, 2.0f);
  // Treats the offsets from chip attach to case as one run of list bytes; the layer count is a
  // separate 16-bit value.
  for (std::size_t off = kHybChipAttach; off <= kHybCase; ++off) it.Choice(off, 1);
  bytes::put_u16(it.E(), kHybLayers, 3);
  const auto cell = [&](std::int16_t column) { return it.Cell(GetFieldHybridSubstrate, MODE_ITEM, column); };
  EXPECT_EQ(cell(1), " Digital  ");
  EXPECT_EQ(cell(2), " B" + std::string(21, ' '));
  EXPECT_EQ(cell(3), "Au Eutectic" + std::string(7, ' '));
  EXPECT_EQ(cell(4), "Thick Film Dielectric");
  EXPECT_EQ(cell(5), "Alumina" + std::string(8, ' '));
  EXPECT_EQ(cell(6), "Solder" + std::string(12, ' '));
  EXPECT_EQ(cell(7), "Kovar   ");
  EXPECT_EQ(cell(8), " 3" + std::string(10, ' '));
  EXPECT_EQ(cell(9), "  2.0" + std::string(7, ' '));
  // Changes E() only, which is what the cells show. R() keeps quality B, so the calculation
  // further down still finds piQ = 1.0.
  it.E()[kHybQuality] = 5;
  it.E()[kHybCase] = 0;
  bytes::put_u16(it.E(), kHybLayers, 0xFFFF);
  EXPECT_EQ(cell(2), " Commercial or Unknown ");
  EXPECT_EQ(cell(7), "---     ");
  EXPECT_EQ(cell(8), " ---" + std::string(8, ' '));

  ASSERT_EQ(CalcItemHybridSubstrate(it.rec.data(), &it.msg), RC_DONE);
  it.MoveFactorsToResults();
  const auto result = [&](std::int16_t column) { return it.Cell(GetFieldHybridSubstrate, MODE_RESULTS, column); };
  EXPECT_EQ(result(1), "  1.0 ");
  EXPECT_EQ(result(2), "    0.5 ");
  EXPECT_EQ(result(3), "  1.0 ");
  EXPECT_EQ(result(4), "  1.0 ");
  // The results view has four columns; a number past them fills the cell with 127 # signs.
  EXPECT_EQ(result(5), std::string(127, '#'));
}

TEST(HybridSubstrate, FieldTable) {
  // Entries are checked by position, so a field added in the middle shifts those after it. The
  // count is asserted first because index 21 is the last entry there is.
  ASSERT_EQ(kHybridSubstrateFields.count, 22);
  EXPECT_EQ(kHybridSubstrateFields.fields[19].type, FT_LIST);
  EXPECT_EQ(kHybridSubstrateFields.fields[20].type, FT_WORD);
  EXPECT_EQ(kHybridSubstrateFields.fields[20].offset, kHybLayers);
  EXPECT_EQ(kHybridSubstrateFields.fields[21].type, FT_FLOAT);
  EXPECT_EQ(kHybridSubstrateFields.fields[21].offset, kHybYears);
}

}  // namespace
}  // namespace zenpr20
