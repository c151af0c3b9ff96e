// 217E memory microcircuits: the model against MIL-HDBK-217E N1 worked by hand, C1 by
// type, technology and size, the refusals, the check's rules and messages, the view cells and
// the dialog.
#include "plugins/mil217e-stress/ic_memory.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <string>

#include "platform/bytes.h"
#include "platform/ui/scripted.h"
#include "plugins/framework/edit_item.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/plugin_exports.h"
#include "plugins/framework/tests/dialog_reading.h"
#include "plugins/mil217e-stress/ic_digital.h"
#include "plugins/mil217f-stress/tests/family_test_kit.h"
#include "plugins/mil217f-stress/tests/item_fixture.h"

namespace zenpr06 {
namespace {

using namespace framework;
using framework::testing::Caption;
using framework::testing::Count;
using framework::testing::Enabled;
using framework::testing::Entry;
using zenpr20::testing::Item;

// Choices as stored (1-based).
constexpr std::uint8_t kRom = 1, kRam = 2, kProm = 3, kUveprom = 4, kEprom = 5, kEeprom = 6, kDram = 8, kSram = 9;
// kTtl is the bipolar example in the cases below and kNmos the MOS one. The two cases that depend
// on the supply voltage use kCmosTech: 15 V raises piV to about 1.69, while the NMOS part at 5 V
// keeps piV 1.
constexpr std::uint8_t kTtl = 3, kNmos = 17, kCmosTech = 20;
constexpr std::uint8_t kDipSwsPkg = 1, kDipNPkg = 8, kCansPkg = 10;
constexpr std::uint8_t kQualS = 1, kQualB = 3;
constexpr std::uint8_t kEnvGB = 1, kEnvNS = 7;

// The empty value of a float parameter. A part gives its junction rise either as deltaTjc or as
// theta x power, so the unused route is filled with NA.
constexpr float NA = FLT_MAX;
// The empty value of the bit count. It must be exactly this number for the size range to be used
// instead, since any smaller count would be read as a real size.
constexpr std::int32_t kNoBits = 0x7FFFFFFF;

// The cases fill this by position, so a field that is moved or inserted shifts the values in each
// braced list. Temperatures are in degrees C.
struct Memory {
  std::uint8_t type, tech, package, quality, env;
  float ambient, deltaTjc, theta, power;
  // The empty pin count is 0xFFFF, not 0. A learning value of 1 gives piL 1 and a value of 10
  // gives piL 10 in the worked cases.
  std::uint16_t pins, learning;
  std::int32_t bits;
  // Codes run 1 up to 4K, 2 to 16K, 3 to 64K, 4 to 256K and 5 to 1M, with 0 for no choice. They
  // matter here when bits is kNoBits.
  std::uint8_t bitRange;
  float vdd, vcc;
};

// Family 1 is the same number the dialog test passes to FindFamilyDialog. Starting from a whole
// Memory lets a test copy a good part and spoil one field.
Item MemoryItem(const Memory& m) {
  Item it(1);
  it.Environment(m.env);
  it.Temperature(m.ambient);
  it.Choice(kIcmType, m.type);
  it.Choice(kIcmTechnology, m.tech);
  it.Choice(kIcmPackage, m.package);
  it.Choice(kIcmQuality, m.quality);
  it.Choice(kIcmCountRange, m.bitRange);
  it.BothU16(kIcmPins, m.pins);
  it.BothU16(kIcmLearning, m.learning);
  it.BothU32(kIcmCount, static_cast<std::uint32_t>(m.bits));
  it.Both(kIcmDeltaTjc, m.deltaTjc);
  it.Both(kIcmTheta, m.theta);
  it.Both(kIcmPower, m.power);
  it.Both(kIcmVccRecommended, m.vdd);
  it.Both(kIcmVccActual, m.vcc);
  return it;
}

// An NMOS DRAM of 64K bits in a 16-pin DIP SWS at Tj 35, GB.
constexpr Memory kDram64K = {kDram, kNmos, kDipSwsPkg, kQualB, kEnvGB, 25, 10, NA, NA, 16, 1, 65536, 0, 5, 5};

// The model is lambda_p = (piT x piV x C1 + C2 x piE) x piQ x piL. The first part has piV, piQ and
// piL at 1, which leaves the short sum in its note; the second moves every factor away from 1.
TEST(IcMemory217E, ModelWorkedByHand) {
  struct Case {
    const char* name;
    Memory part;
    float piT, piV, c1, c2, piE, piQ, piL, lambdaP;
  };
  const Case cases[] = {
      // piT = 0.1 exp(-5794 (1/308 - 1/298)) = 0.1879987; C2 = 0.00028 x 16^1.08 = 0.0055925;
      // lambda_p = 0.1879987 x 0.05 + 0.38 x 0.0055925.
      {"NMOS DRAM of 64K bits", kDram64K, 0.1879987f, 1.0f, 0.05f, 0.0055925f, 0.38f, 1.0f, 1.0f, 0.0115251f},
      // theta x P = 10 over 40: Tj 50; DIP N takes the nonhermetic A 9270: piT 1.1108295;
      // piV = 0.11 exp(0.168 / 298 x 323 x 15) = 1.6889964; range above 16K to 64K: C1 0.2;
      // C2 = 0.0002 x 24^1.23 = 0.0099699; lambda_p = (1.1108295 x 1.6889964 x 0.2 + 4 x 0.0099699) x 10 x 0.25.
      {"CMOS SRAM at Vdd 15 by range, NS, S",
       {kSram, kCmosTech, kDipNPkg, kQualS, kEnvNS, 40, NA, 20, 0.5f, 24, 10, kNoBits, 3, 15, 15},
       1.1108295f, 1.6889964f, 0.2f, 0.0099699f, 4.0f, 0.25f, 10.0f, 1.0377923f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = MemoryItem(c.part);
    // The calculation runs with no check before it. A refusal has to end the test here, because
    // the factors compared below would then mean nothing; the messages are printed to show the
    // reason.
    ASSERT_EQ(CalcItemIcMemory(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    // The tolerances are relative, being the expected value times a small number. C2 and lambda_p
    // get the wider 1e-4 because their hand-worked values carry fewer digits.
    EXPECT_NEAR(it.F(kIcePiT), c.piT, c.piT * 1e-5);
    EXPECT_NEAR(it.F(kIcePiV), c.piV, c.piV * 1e-5);
    EXPECT_FLOAT_EQ(it.F(kIceC1), c.c1);
    EXPECT_NEAR(it.F(kIceC2), c.c2, c.c2 * 1e-4);
    EXPECT_FLOAT_EQ(it.F(kIcePiE), c.piE);
    EXPECT_FLOAT_EQ(it.F(kIcePiQ), c.piQ);
    EXPECT_FLOAT_EQ(it.F(kIcePiL), c.piL);
    EXPECT_FLOAT_EQ(it.F(kIceUnity), 1.0f);
    EXPECT_NEAR(it.F(kIceLambdaP), c.lambdaP, c.lambdaP * 1e-4);
    // Compared exactly, without a tolerance: the item's rate must be the very float stored as
    // lambda_p, not a second calculation that rounds differently.
    EXPECT_EQ(it.Rate(), it.F(kIceLambdaP));
  }
}

// The upper end of a size band belongs to that band: 65536 bits give C1 0.05 and 65537 give 0.1. A
// count above the last band still computes, with a default C1, although CheckRules shows the check
// reporting the same sizes.
TEST(IcMemory217E, ComplexityByTypeTechnologyAndSize) {
  struct Case {
    const char* name;
    std::uint8_t type, tech;
    // Each case gives the size one way, either a count with range 0 or kNoBits with a range code,
    // so it is clear which of the two picked C1.
    std::int32_t bits;
    std::uint8_t range;
    float c1;
  };
  const Case cases[] = {
      {"MOS DRAM of 65536 bits", kDram, kNmos, 65536, 0, 0.05f},
      {"MOS DRAM of 65537 bits", kDram, kNmos, 65537, 0, 0.1f},
      {"MOS DRAM above 1M keeps the default", kDram, kNmos, 2000000, 0, 0.025f},
      {"MOS DRAM above 256K to 1M by range", kDram, kNmos, kNoBits, 5, 0.2f},
      {"MOS SRAM above 64K to 256K", kSram, kNmos, 100000, 0, 0.4f},
      {"MOS SRAM above 256K keeps the default", kSram, kNmos, 500000, 0, 0.05f},
      {"unchecked RAM counts as SRAM", kRam, kNmos, 20000, 0, 0.2f},
      {"bipolar SRAM above 4K to 16K by range", kSram, kTtl, kNoBits, 2, 0.1f},
      {"bipolar SRAM above 16K keeps the default", kSram, kTtl, 20000, 0, 0.05f},
      {"MOS ROM of 4096 bits", kRom, kNmos, 4096, 0, 0.035f},
      {"MOS ROM above 64K to 256K", kRom, kNmos, 262144, 0, 0.14f},
      {"MOS EEPROM above 256K to 1M", kEeprom, kNmos, 1048576, 0, 0.48f},
      {"MOS UVEPROM by range above 4K to 16K", kUveprom, kNmos, kNoBits, 2, 0.06f},
      {"unchecked EPROM counts as PROM", kEprom, kNmos, 70000, 0, 0.24f},
      {"bipolar PROM of 50000 bits", kProm, kTtl, 50000, 0, 0.12f},
      {"bipolar ROM above 64K keeps the default", kRom, kTtl, 100000, 0, 0.06f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Package, pins, temperature and voltages stay those of the good DRAM, so the calculation gets
    // through to C1 and nothing else varies between the cases.
    Memory m = kDram64K;
    m.type = c.type, m.tech = c.tech, m.bits = c.bits, m.bitRange = c.range;
    Item it = MemoryItem(m);
    ASSERT_EQ(CalcItemIcMemory(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    EXPECT_FLOAT_EQ(it.F(kIceC1), c.c1);
  }
}

// These are the calculation's own refusals, met without running the check first. The message text
// is compared as a whole, including the leading space, the doubled spaces and the line feed.
TEST(IcMemory217E, Refusals) {
  struct Case {
    const char* name;
    Memory part;
    std::string messages;
  };
  // Each variant starts as the part that computes cleanly in the first test, so its message can
  // come only from the fields changed below.
  Memory hot = kDram64K, noPackage = kDram64K, noType = kDram64K, noTech = kDram64K, bipolarDram = kDram64K,
         bipolarEeprom = kDram64K, noRange = kDram64K, sramRange = kDram64K, noPins = kDram64K, noRise = kDram64K,
         overvolted = kDram64K;
  // Tj is 25 + 150.5 = 175.5, just past the limit of 175.
  hot.deltaTjc = 150.5f;
  // A missing package is refused as well, but with an empty message, so a caller has to look at
  // the result code and not at the text.
  noPackage.package = 0;
  noType.type = 0;
  noTech.tech = 0;
  bipolarDram.tech = kTtl;
  bipolarEeprom.tech = kTtl, bipolarEeprom.type = kEeprom;
  // bitRange is already 0 in the copied part, so clearing the count leaves no size at all.
  noRange.bits = kNoBits;
  // Range 5 is above 256K, where a MOS SRAM has no C1. By range this is refused, whereas the count
  // of 500000 in the complexity test falls back to the default C1.
  sramRange.type = kSram, sramRange.bits = kNoBits, sramRange.bitRange = 5;
  noPins.pins = 0xFFFF;
  // Theta is NA in the copied part, so power alone cannot give the rise as theta x P, and no Delta
  // Tjc is entered to replace it.
  noRise.deltaTjc = NA, noRise.power = 0.5f;
  // Tj 35: 0.11 exp(0.168 / 298 x 308 x 1000) is past any float.
  overvolted.tech = kCmosTech, overvolted.vdd = 15, overvolted.vcc = 1000;
  const Case cases[] = {
      {"Tj above 175", hot, " The component is overheated. Tj is greater than 175\n"},
      {"no package: no word", noPackage, ""},
      {"no type", noType, " Type not defined\n"},
      {"no technology", noTech, " Tech not defined\n"},
      {"bipolar DRAM", bipolarDram, " Only MOS technologies are applicable for Dynamic RAM\n"},
      {"bipolar EEPROM", bipolarEeprom, " Only MOS technologies are applicable for  UVEPROM, EEPROM, EAPROM\n"},
      {"no count and no range", noRange, " Range not defined\n"},
      {"MOS SRAM by a range it has no C1 for", sramRange, " Number of bits may not exceed  256K\n"},
      {"no pins", noPins, " # of Pins not defined\n"},
      {"P without theta", noRise, " Delta Tjc not defined\n"},
      {"CMOS at Vcc 1000", overvolted, " Vcc out of range\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh item for each case keeps the factors and messages of one part from being taken for
    // those of the next.
    Item it = MemoryItem(c.part);
    // What the entered block held never shows as a factor.
    zenpr20::testing::ExpectRefusedAt(CalcItemIcMemory, it, c.messages.c_str(), kIceFactorBytes, {{kIcePiL, 0.0f}});
  }
}

// The check and the calculation judge differently: a 2M bit DRAM gets a message here but computes
// there with the default C1.
TEST(IcMemory217E, CheckRules) {
  struct Case {
    const char* name;
    Memory part;
    std::int16_t result;
    std::string messages;
  };
  Memory dram2M = kDram64K, sramBip = kDram64K, sramBipRange = kDram64K, promBip = kDram64K, promBipRange = kDram64K,
         eepromBip = kDram64K, dramBip = kDram64K, dramBipCans = kDram64K, cans = kDram64K, sramMosNone = kDram64K,
         ramBip = kDram64K;
  dram2M.bits = 2000000;
  // 20000 is above the bipolar SRAM limit of 16K, which is 16384 bits.
  sramBip.type = kSram, sramBip.tech = kTtl, sramBip.bits = 20000;
  sramBipRange.type = kSram, sramBipRange.tech = kTtl, sramBipRange.bits = kNoBits, sramBipRange.bitRange = 2;
  // The bipolar PROM limit is 64K, so 50000 bits pass, while range 4 in the next variant starts
  // above 64K and does not.
  promBip.type = kProm, promBip.tech = kTtl, promBip.bits = 50000;
  promBipRange.type = kProm, promBipRange.tech = kTtl, promBipRange.bits = kNoBits, promBipRange.bitRange = 4;
  eepromBip.type = kEeprom, eepromBip.tech = kTtl;
  dramBip.tech = kTtl;
  // This part breaks two rules at once, with 20 pins where CANS takes 3 to 16 and a bipolar
  // technology for a DRAM. One message is expected, which fixes the order of the rules.
  dramBipCans.tech = kTtl, dramBipCans.package = kCansPkg, dramBipCans.pins = 20;
  cans.package = kCansPkg, cans.pins = 2;
  // With neither count nor range the check answers with the size limit, not with the "Range not
  // defined" that the calculation gives for a DRAM in the same state.
  sramMosNone.type = kSram, sramMosNone.bits = kNoBits;
  // 16385 is one bit over 16K, so the message also shows that the type RAM is held to the SRAM
  // limit.
  ramBip.type = kRam, ramBip.tech = kTtl, ramBip.bits = 16385;
  const Case cases[] = {
      {"MOS DRAM of 64K", kDram64K, RC_DONE, ""},
      {"MOS DRAM of 2M bits", dram2M, RC_MESSAGES, " Number of bits may not exceed  1M\n"},
      {"bipolar SRAM of 20000 bits", sramBip, RC_MESSAGES, " Number of bits may not exceed  16K\n"},
      {"bipolar SRAM by range above 4K to 16K", sramBipRange, RC_DONE, ""},
      {"bipolar RAM is checked as SRAM", ramBip, RC_MESSAGES, " Number of bits may not exceed  16K\n"},
      {"bipolar PROM of 50000 bits", promBip, RC_DONE, ""},
      {"bipolar PROM by range above 64K to 256K", promBipRange, RC_MESSAGES, " Number of bits may not exceed  64K\n"},
      {"MOS SRAM with no count and no range", sramMosNone, RC_MESSAGES, " Number of bits may not exceed  256K\n"},
      {"bipolar EEPROM", eepromBip, RC_MESSAGES,
       " Only MOS technologies are applicable for  UVEPROM, EEPROM, EAPROM\n"},
      {"bipolar DRAM", dramBip, RC_MESSAGES, " Only MOS technologies are applicable for Dynamic RAM\n"},
      {"the pins rule comes before the DRAM rule", dramBipCans, RC_MESSAGES,
       " Number of pins for this package must greater than  3 to 16\n"},
      {"CANS with 2 pins", cans, RC_MESSAGES, " Number of pins for this package must greater than  3 to 16\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = MemoryItem(c.part);
    // The check takes the message first and the record second, the reverse of the calculation's
    // order.
    EXPECT_EQ(CheckItemIcMemory(&it.msg, it.rec.data()), c.result);
    EXPECT_EQ(it.Messages(), c.messages);
  }
}

TEST(IcMemory217E, CheckRewritesTheResolvedBlock) {
  // A RAM checked into SRAM computes as one; the range entered wins over the library's count;
  // theta entered without Delta Tjc clears the resolved Delta Tjc; byte 5 becomes 0.
  Memory ram = {kRam, kNmos, kDipSwsPkg, kQualB, kEnvGB, 25, NA, 20, 0.5f, 16, 1, kNoBits, 2, 5, 5};
  Item it = MemoryItem(ram);
  // The next lines change the resolved block alone. The entered block still has no count and no
  // Delta Tjc, so the check must choose between two differing sources.
  bytes::put_i32(it.R(), kIcmCount, 300000);
  bytes::put_f32(it.R(), kIcmDeltaTjc, 12.0f);
  // A nonzero start value, so that the 0 expected later proves the check wrote the byte.
  it.R()[kIcmDeclared] = 9;
  bytes::put_u16(it.R(), 36, 0xABCD);  // beyond the field table
  ASSERT_EQ(CheckItemIcMemory(&it.msg, it.rec.data()), RC_DONE);
  EXPECT_EQ(it.R()[kIcmType], kSram);
  EXPECT_EQ(bytes::get_i32(it.R(), kIcmCount), kNoBits);
  EXPECT_EQ(it.Rf(kIcmDeltaTjc), FLT_MAX);
  EXPECT_EQ(it.R()[kIcmDeclared], 0);
  // The marker survives, so the check must replace the resolved block field by field; copying a
  // whole block over it would lose these bytes.
  EXPECT_EQ(bytes::get_u16(it.R(), 36), 0xABCD);
  // Range above 4K to 16K of a MOS SRAM: C1 0.1.
  ASSERT_EQ(CalcItemIcMemory(it.rec.data(), &it.msg), RC_DONE);
  EXPECT_FLOAT_EQ(it.F(kIceC1), 0.1f);
}

// Cells, titles and widths have to agree, since the view pads each text to its column. Column 7 is
// 15 places wide, and its title and every cell below fill exactly that.
TEST(IcMemory217E, Columns) {
  struct Width {
    std::uint8_t mode;
    std::int16_t column, width;
  };
  const Width widths[] = {{MODE_ITEM, 1, 9}, {MODE_ITEM, 7, 15}, {MODE_ITEM, 11, 10}, {MODE_ITEM, 13, 7},
                          {MODE_RESULTS, 2, 10}, {MODE_RESULTS, 6, 6}, {MODE_RESULTS, 7, 7}};
  for (const Width& w : widths) {
    std::int16_t width = 0;
    ASSERT_EQ(GetFieldLengthIcMemory(w.mode, w.column, &width), 0);
    EXPECT_EQ(width, w.width) << int(w.mode) << "/" << w.column;
  }
  char title[64] = {};
  ASSERT_EQ(GetFieldTitleIcMemory(MODE_ITEM, title, 1, 7), 0);
  EXPECT_STREQ(title, "   # of bits   ");
  std::int16_t count = 0, columns[16] = {};
  ASSERT_EQ(GetViewFieldsIcMemory(MODE_GLOBAL, &count, columns), 0);
  EXPECT_EQ(count, 11);
  ASSERT_EQ(GetViewFieldsIcMemory(MODE_ITEM, &count, columns), 0);
  EXPECT_EQ(count, 13);
  // The view order is not the column number: the third column shown is number 7, the bit count.
  EXPECT_EQ(columns[2], 7);

  Item it = MemoryItem(kDram64K);
  EXPECT_EQ(it.Cell(GetFieldIcMemory, MODE_ITEM, 1), " DRAM    ");
  EXPECT_EQ(it.Cell(GetFieldIcMemory, MODE_ITEM, 2), " NMOS   ");
  EXPECT_EQ(it.Cell(GetFieldIcMemory, MODE_ITEM, 7), " 65536         ");
  EXPECT_EQ(it.Cell(GetFieldIcMemory, MODE_ITEM, 10), "   --- ");
  // Tj is 25 + 10 = 35, and the calculation has not yet run on this item, so the cell works the
  // sum out from the parameters.
  EXPECT_EQ(it.Cell(GetFieldIcMemory, MODE_ITEM, 13), "  35.0 ");
  // Without a count the range shows, each text whole in the 15 places.
  const std::pair<std::uint8_t, const char*> ranges[] = {
      {0, " ---           "}, {1, "     up to 4K  "}, {4, "   >64K to 256K"}, {5, "  >256K to 1M  "}};
  for (const auto& [range, text] : ranges) {
    Memory m = kDram64K;
    m.bits = kNoBits, m.bitRange = range;
    EXPECT_EQ(MemoryItem(m).Cell(GetFieldIcMemory, MODE_ITEM, 7), text);
  }
  ASSERT_EQ(CalcItemIcMemory(it.rec.data(), &it.msg), RC_DONE);
  // The results columns need the factors moved first, so this step has to stand between the
  // calculation and the cells read below.
  it.MoveFactorsToResults();
  EXPECT_EQ(it.Cell(GetFieldIcMemory, MODE_RESULTS, 4), "    0.050 ");
  EXPECT_EQ(it.Cell(GetFieldIcMemory, MODE_RESULTS, 1), "   0.38 ");
}

// The dialog as EDIT_ITEM runs it for a new block: caption and lists, the parameters disabled
// until a Type is chosen, "---" asking for one again, and OK storing the entered block.
TEST(IcMemory217EDialog, TypeEnablesTheParametersAndOkStores) {
  Item it(1);
  auto rec = it.EditRecord();
  // The steps are queued here and played when EditItem opens the dialog, so the script must be
  // complete before that call.
  ui::ScriptedUi ui;
  ui.Dialog(kIcMemoryTemplate)
      .Inspect([&](HWND d) {
        EXPECT_EQ(Caption(d), "IC Memory   MIL-HDBK-217EN1");
        // Nine types and the empty entry at index 0, which is why a list index equals the stored
        // 1-based code.
        EXPECT_EQ(Count(d, IDC_TYPE), 10);
        EXPECT_EQ(Entry(d, IDC_ICM_BIT_RANGE, 4), "  >64K to 256K");
        EXPECT_FALSE(Enabled(d, IDC_ICM_BITS));
        EXPECT_FALSE(Enabled(d, IDC_ICM_QUALITY));
      })
      .Select(IDC_TYPE, kDram)
      .Inspect([&](HWND d) { EXPECT_TRUE(Enabled(d, IDC_ICM_BITS) && Enabled(d, IDC_ICM_BIT_RANGE)); })
      .Select(IDC_TYPE, 0)
      .Answer(IDOK, "You must define Type of the part.")
      .Inspect([&](HWND d) { EXPECT_FALSE(Enabled(d, IDC_ICM_BIT_RANGE)); })
      .Select(IDC_TYPE, kRom)
      .Select(IDC_ICM_TECHNOLOGY, kNmos)
      .Type(IDC_ICM_BITS, "70000")
      .Click(IDOK);
  ASSERT_EQ(EditItem(FindFamilyDialog(1), 0, MODE_BLOCK, 1, "", rec.data()), IDOK);
  EXPECT_EQ(ui.Failures(), "");
  // OK writes to the entered block, so the values are read from there. Theta was never typed and
  // must hold the empty value, not 0.
  const std::uint8_t* e = rec.data() + kItemEntered;
  EXPECT_EQ(e[kIcmType], kRom);
  EXPECT_EQ(e[kIcmTechnology], kNmos);
  EXPECT_EQ(bytes::get_i32(e, kIcmCount), 70000);
  EXPECT_EQ(bytes::get_f32(e, kIcmTheta), FLT_MAX);
  EXPECT_EQ(MessageBoxLog().back().caption, "MIL-HDBK-217EN1");
}

}  // namespace
}  // namespace zenpr06
