// Memory microcircuits: the model against MIL-HDBK-217F 5.2 worked by hand, the EEPROM cycle
// term, the refusals, the check and the view cells.
#include "plugins/mil217f-stress/ic_memory.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "plugins/framework/fieldtable.h"
#include "plugins/framework/item_record.h"
#include "plugins/mil217f-stress/semiconductor.h"
#include "plugins/mil217f-stress/tests/family_kit.h"
#include "plugins/mil217f-stress/tests/item_fixture.h"

namespace zenpr20 {
namespace {

using namespace framework;
using testing::Item;

// Stored (1-based) list values.
constexpr std::uint8_t kRom = 1, kUvEprom = 3, kEeprom = 4, kEaProm = 5, kDram = 6, kSram = 7;
// The values are the entries' places in the dialog lists, which the dialog test confirms for
// BiCMOS at 11. Zero is the unset "---" entry, so cases store a literal 0 to clear a choice.
constexpr std::uint8_t kTTL = 1, kBiCMOS = 11, kISL = 14, kNMOS = 15, kCMOS = 17;
constexpr std::uint8_t kDipHermetic = 1;
constexpr std::uint8_t kQualityB = 2, kQualityB1 = 3, kCustom = 4;
constexpr std::uint8_t kNo = 1;
constexpr std::uint8_t kFlotox = 1, kTexturedPoly = 2;
constexpr std::uint8_t kHamming = 2;

// A CMOS DRAM of 65536 bits in a hermetic DIP of 16 pins, quality B, 3 years, Tj = 40 + 10, AIC.
Item Example() {
  // This item computes without a message as it stands. The tests copy it and change one or two
  // fields, so a change here shifts the expected numbers of the model, view and refusal cases
  // together.
  Item it(1);
  it.Environment(12);
  it.Temperature(40.0f);
  it.Choice(kIcmType, kDram);
  it.Choice(kIcmTechnology, kCMOS);
  it.Choice(kIcmPackage, kDipHermetic);
  it.Choice(kIcmQuality, kQualityB);
  // Screens are all No so that choosing custom quality gives piQ = 0; with quality B they have no
  // effect on the result.
  for (std::size_t i = 0; i < kScreens; ++i) it.Choice(kIcmScreens + i, kNo);
  it.BothU16(kIcmPins, 16);
  it.BothU32(kIcmBits, 65536);
  // All bits set marks an unset 32-bit field, 0xFFFF an unset 16-bit one and FLT_MAX an unset
  // float. A DRAM does not need cycles, so they stay unset here.
  it.BothU32(kIcmCycles, 0xFFFFFFFF);
  it.Both(kIcmYears, 3.0f);
  // The rise is entered directly, so theta and power can stay unset and Tj is 10 degrees above
  // whatever temperature a case sets.
  it.Both(kIcmDeltaTjc, 10.0f);
  it.Both(kIcmTheta, FLT_MAX);
  it.Both(kIcmPower, FLT_MAX);
  return it;
}

// An EEPROM of `cell` technology at Tj = T + 10.
void Eeprom(Item& it, std::uint8_t cell, std::uint32_t bits, std::uint32_t cycles, float t) {
  // Error correction is left as it was, that is unset, and the model then drops the cycle term.
  // Cases that want the term choose kIcmEcc themselves after this call. The 10 degree rise comes
  // from Example(), so t = 50 gives Tj = 60.
  it.Choice(kIcmType, kEeprom);
  it.Choice(kIcmCellTechnology, cell);
  it.BothU32(kIcmBits, bits);
  it.BothU32(kIcmCycles, cycles);
  it.Temperature(t);
}

// Stand for the host's substrate lookup. Zero means a value was stored through the pointer;
// nonzero means there is none, and the pointer is left alone so the model has to take its own
// default rise.
std::int16_t ReturnsNothing(float*) { return 1; }
std::int16_t HalfOhm(float* v) {
  *v = 0.5f;
  return 0;
}

// One edit of Example() and the factors it must lead to. The fields follow the order of the
// initialisers below, with piE left out because each case keeps environment 12 and its 4.0.
struct ModelCase {
  const char* name;
  std::function<void(Item&)> setup;
  float piT, c1, c2, piL, piQ, lambdaCyc, piECC, lambdaP;
};

TEST(IcMemory, ModelWorkedByHand) {
  // piT(50) = 0.1 exp(-6962.98 x (1/323 - 1/298)) = 0.610123; C2 = 0.00028 x 16^1.08 = 0.0055925;
  // piE AIC 4.0; lambda_p = piT C1 + 4.0 C2 at piL = piQ = 1.
  constexpr float kPiT50 = 0.610123f, kC2 = 0.0055925f;
  // Sizes sit on both sides of a table row: 65536 bits still takes 0.0025 and 65537 takes 0.005.
  // Above 1M bits the model still returns a rate, with no die term; the limit itself is reported
  // by the check.
  const ModelCase cases[] = {
      {"MOS DRAM of 65536 bits", [](Item&) {}, kPiT50, 0.0025f, kC2, 1, 1, 0, 0, 0.0238954f},
      {"65537 bits: the next row", [](Item& it) { it.BothU32(kIcmBits, 65537); }, kPiT50, 0.005f, kC2, 1, 1, 0, 0,
       0.0254207f},
      {"bipolar ROM of size range 1",
       [](Item& it) {
         // Bits are cleared so that the size range selects the C1 row. With a number of bits
         // present the range would not be put to the test.
         it.Choice(kIcmType, kRom), it.Choice(kIcmTechnology, kTTL), it.BothU32(kIcmBits, 0xFFFFFFFF);
         it.Choice(kIcmSizeRange, 1);
       },
       kPiT50, 0.0094f, kC2, 1, 1, 0, 0, 0.0281052f},
      {"SRAM in BiCMOS takes the MOS table",
       [](Item& it) { it.Choice(kIcmType, kSram), it.Choice(kIcmTechnology, kBiCMOS), it.BothU32(kIcmBits, 16384); },
       kPiT50, 0.0078f, kC2, 1, 1, 0, 0, 0.0271290f},
      {"bipolar SRAM",
       [](Item& it) { it.Choice(kIcmType, kSram), it.Choice(kIcmTechnology, kTTL), it.BothU32(kIcmBits, 16384); },
       kPiT50, 0.0052f, kC2, 1, 1, 0, 0, 0.0255427f},
      {"above 1M bits: C1 = 0", [](Item& it) { it.BothU32(kIcmBits, 1024001); }, kPiT50, 0.0f, kC2, 1, 1, 0, 0,
       0.0223701f},
      {"new part: piL 2.0", [](Item& it) { it.Both(kIcmYears, 0.1f); }, kPiT50, 0.0025f, kC2, 2, 1, 0, 0, 0.0477908f},
      {"one year: piL = 0.01 exp(5.0)", [](Item& it) { it.Both(kIcmYears, 1.0f); }, kPiT50, 0.0025f, kC2, 1.484132f, 1,
       0, 0, 0.0238954f * 1.484132f},
      {"no package: C2 = 0 and no pins needed",
       [](Item& it) { it.Choice(kIcmPackage, 0), it.BothU16(kIcmPins, 0xFFFF); }, kPiT50, 0.0025f, 0.0f, 1, 1, 0, 0,
       0.0015253f},
      {"custom screening, every screen No: piQ = 0", [](Item& it) { it.Choice(kIcmQuality, kCustom); }, kPiT50,
       0.0025f, kC2, 1, 0, 0, 0, 0.0f},
      // FLOTOX, 16000 bits at Tj 60: B1 = 1; A1 = 6.817e-6 x 100000 = 0.6817; no ECC: piECC 1.0;
      // piT(60) = 1.165640, C1 0.00085.
      {"FLOTOX EEPROM", [](Item& it) { Eeprom(it, kFlotox, 16000, 100000, 50.0f), it.Choice(kIcmEcc, 1); },
       1.165640f, 0.00085f, kC2, 1, 1, 0.6817f, 1.0f, 0.705061f},
      // FLOTOX by range 2 (32768 bits): B1 = (32768/16000)^0.5 = 1.431084; 1000 cycles.
      {"FLOTOX EEPROM by range",
       [](Item& it) {
         // Range 2 covers more than 16K up to 64K, and the cycle term works with 32768 bits for
         // it. A1 = 6.817e-6 x 1000 = 0.006817, times 1.431084 gives 0.0097557.
         Eeprom(it, kFlotox, 0xFFFFFFFF, 1000, 50.0f), it.Choice(kIcmSizeRange, 2), it.Choice(kIcmEcc, 1);
       },
       1.165640f, 0.0017f, kC2, 1, 1, 0.0097557f, 1.0f, 0.0341074f},
      // Textured poly, 64000 bits at Tj 30 (B1 = B2 = 1), 350000 cycles: A1 0.3, A2 1.1; B-1 piQ 2;
      // Hamming 0.72: lambda_cyc = (0.3 + 1.1 / 2) x 0.72 = 0.612; piT(30) = 0.147046.
      {"textured-poly EEPROM",
       [](Item& it) {
         // Quality enters twice: piQ = 2 divides the A2 part inside lambda_cyc, then multiplies
         // the whole sum. (0.147046 x 0.0017 + 0.02237 + 0.612) x 2 = 1.26924.
         Eeprom(it, kTexturedPoly, 64000, 350000, 20.0f), it.Choice(kIcmEcc, kHamming);
         it.Choice(kIcmQuality, kQualityB1);
       },
       0.147046f, 0.0017f, kC2, 1, 2, 0.612f, 0.72f, 1.269240f},
      {"EEPROM without ECC: no cycle term, whatever the cells and cycles",
       [](Item& it) { Eeprom(it, 0, 16000, 0xFFFFFFFF, 50.0f); }, 1.165640f,
       0.00085f, kC2, 1, 1, 0.0f, 0.0f, 0.0233609f},
      // On a substrate: piQ = piL = 1, C2 = 0; quality and years are not read.
      {"on a substrate",
       [](Item& it) { it.OnSubstrate(), it.Choice(kIcmQuality, 0), it.Both(kIcmYears, FLT_MAX); }, kPiT50, 0.0025f,
       0.0f, 1, 1, 0, 0, 0.0015253f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh item for each case keeps one edit from leaking into the next.
    Item it = Example();
    c.setup(it);
    ASSERT_EQ(CalcItemIcMemory(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    EXPECT_EQ(it.Messages(), "");
    // The tolerance is relative to the expected value, so where a factor is expected to be 0 the
    // tolerance is 0 too and the result must be exactly zero.
    EXPECT_NEAR(it.F(kIcmPiT), c.piT, c.piT * 1e-5f);
    EXPECT_FLOAT_EQ(it.F(kIcmPiE), 4.0f);
    EXPECT_NEAR(it.F(kIcmC1), c.c1, c.c1 * 1e-6f);
    EXPECT_NEAR(it.F(kIcmC2), c.c2, c.c2 * 1e-5f);
    // The tolerance is absolute here, since piL is of the order of one in each case.
    EXPECT_NEAR(it.F(kIcmPiL), c.piL, 1e-5f);
    EXPECT_FLOAT_EQ(it.F(kIcmPiQ), c.piQ);
    EXPECT_NEAR(it.F(kIcmLambdaCyc), c.lambdaCyc, c.lambdaCyc * 1e-5f);
    EXPECT_FLOAT_EQ(it.F(kIcmPiECC), c.piECC);
    EXPECT_NEAR(it.F(kIcmLambdaP), c.lambdaP, c.lambdaP * 1e-5f);
    // Compared exactly: the rate handed to the host and the one kept among the factors must be the
    // same float, not two roundings of it.
    EXPECT_EQ(it.Rate(), it.F(kIcmLambdaP));
    // No theta is derived when a rise was entered, not even for the case on a substrate, so the
    // field keeps its unset marker.
    EXPECT_EQ(it.F(kIcmSubstrateTheta), FLT_MAX);
  }
}

// A part on a substrate with no rise of its own: theta from the host's value, written into the
// resolved block and the factor block; without a value, Tj = T + 10.
TEST(IcMemory, SubstrateTheta) {
  // A lookup to install, with the theta and junction temperature that must follow from it.
  struct Case {
    SubstrateQuery query;
    float theta, tj;
  };
  // theta = (0.5 + 0.0045) / (0.00278 x 16 + 0.0417)^2 = 67.92790; Tj = 40 + 67.9279 x 0.1.
  const Case cases[] = {{HalfOhm, 67.92790f, 46.79279f}, {ReturnsNothing, FLT_MAX, 50.0f}};
  for (const Case& c : cases) {
    // The lookup is shared by whatever is calculated after this call, so the previous one is kept
    // and put back once the calculation is done.
    const SubstrateQuery previous = SetSubstrateQuery(c.query);
    Item it = Example();
    it.OnSubstrate();
    // Without an entered rise the model must use theta x power. With 67.9279 and 0.1 W that is
    // 6.79279 degrees above 40.
    it.Both(kIcmDeltaTjc, FLT_MAX);
    it.Both(kIcmPower, 0.1f);
    ASSERT_EQ(CalcItemIcMemory(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    SetSubstrateQuery(previous);
    EXPECT_NEAR(it.F(kIcmSubstrateTheta), c.theta, c.theta * 1e-5f);
    // The rise is read back from the resolved block and the ambient 40 added, which shows that the
    // model stores the rise it used, the default 10 included.
    EXPECT_NEAR(it.Rf(kIcmDeltaTjc) + 40.0f, c.tj, 1e-4f);
    // 0.1 exp(-6962.98 x (1/(Tj + 273) - 1/298)) x 0.0025
    const double piT = 0.1 * std::exp(-6962.9804321905294 * (1.0 / (c.tj + 273.0) - 1.0 / 298.0));
    // On a substrate C2 is 0 and piQ and piL are 1, so only piT C1 is left of the rate.
    EXPECT_NEAR(it.Rate(), piT * 0.0025, 1e-8);
  }
}

// The model refuses what it cannot compute; the factor fields of the result view are cleared
// and the failure rate is not written.
constexpr const char* kBipolarNotValid = " Bipolar technology is not valid for this type\n";

TEST(IcMemory, Refusals) {
  // An edit that spoils Example() and the exact text that must come back, newline included.
  struct Case {
    const char* name;
    std::function<void(Item&)> setup;
    const char* message;
  };
  // Each case breaks one requirement, so just one message is expected. Type 8, technology 19 and
  // error correction 4 are the first values past the end of their lists, and must be treated like
  // the unset entry.
  const Case cases[] = {
      {"Type ---", [](Item& it) { it.Choice(kIcmType, 0); }, " Type not defined\n"},
      {"Type 8", [](Item& it) { it.Choice(kIcmType, 8); }, " Type not defined\n"},
      {"environment 30", [](Item& it) { it.Environment(30); }, " Illegal environment code 30\n"},
      {"quality ---", [](Item& it) { it.Choice(kIcmQuality, 0); }, " Quality not defined\n"},
      {"years ---", [](Item& it) { it.Both(kIcmYears, FLT_MAX); }, " Years in production not defined\n"},
      {"pins ---", [](Item& it) { it.BothU16(kIcmPins, 0xFFFF); }, " # of Pins not defined\n"},
      // The technology picks the C1 table: unset, it picks none.
      {"technology ---", [](Item& it) { it.Choice(kIcmTechnology, 0); }, " Tech not defined\n"},
      {"technology 19", [](Item& it) { it.Choice(kIcmTechnology, 19); }, " Tech not defined\n"},
      // MIL-HDBK-217F N2 gives no bipolar C1 for these: no die term is no rate.
      {"bipolar DRAM", [](Item& it) { it.Choice(kIcmTechnology, kTTL); }, kBipolarNotValid},
      {"UVEPROM in BiCMOS",
       [](Item& it) { it.Choice(kIcmType, kUvEprom), it.Choice(kIcmTechnology, kBiCMOS); }, kBipolarNotValid},
      {"no rise", [](Item& it) { it.Both(kIcmDeltaTjc, FLT_MAX); }, " Delta Tjc not defined\n"},
      {"bits --- and no range", [](Item& it) { it.BothU32(kIcmBits, 0xFFFFFFFF); }, " Range not defined\n"},
      {"EEPROM cell technology ---", [](Item& it) { Eeprom(it, 0, 16000, 1000, 50.0f), it.Choice(kIcmEcc, 1); },
       " Subtype not defined\n"},
      {"EEPROM cycles ---",
       [](Item& it) { Eeprom(it, kFlotox, 16000, 0xFFFFFFFF, 50.0f), it.Choice(kIcmEcc, 1); },
       " # of programming cycles not defined\n"},
      {"EEPROM error correction 4",
       [](Item& it) { Eeprom(it, kFlotox, 16000, 1000, 50.0f), it.Choice(kIcmEcc, 4); },
       " Error correction code not defined\n"},
      {"textured poly next to absolute zero: no finite rate",
       [](Item& it) { Eeprom(it, kTexturedPoly, 16000, 350000, -282.9f), it.Choice(kIcmEcc, 1); }, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Example();
    c.setup(it);
    // Done after the setup, which also writes to this block. The pattern tells a field the model
    // cleared from one it never touched. The expected messages still appear, so the model does not
    // take its inputs from here.
    std::memset(it.E(), 0xAB, kBlockSize);
    // A value no calculation would give, to show below that a refusal leaves the host's rate
    // alone.
    it.Rate(-7.0f);
    EXPECT_EQ(CalcItemIcMemory(it.rec.data(), &it.msg), RC_MESSAGES);
    // The last case expects no text at all, although the return is RC_MESSAGES. Its Tj is -282.9 +
    // 10 = -272.9, which is 0.1 K with the 273 offset, and the missing finite rate is signalled by
    // the return code alone.
    EXPECT_EQ(it.Messages(), c.message);
    // The message pointer has to stay at the end of the text, so that whoever writes next appends
    // and does not overwrite.
    EXPECT_TRUE(it.PointerAtEnd());
    EXPECT_EQ(it.Rate(), -7.0f);
    // Lambda P is the one factor field that keeps the pattern; the others below are set to zero.
    EXPECT_EQ(bytes::get_u32(it.E(), kIcmLambdaP), 0xABABABABu);
    for (std::size_t off : {kIcmLambdaCyc, kIcmPiE, kIcmPiT, kIcmPiECC, kIcmC1, kIcmC2, kIcmPiL, kIcmPiQ})
      EXPECT_EQ(it.F(off), 0.0f) << off;
    // Cleared to the unset marker and not to zero, because a theta of 0 would read as a real
    // value.
    EXPECT_EQ(it.F(kIcmSubstrateTheta), FLT_MAX);
  }
}

// Unlike the model, the check collects its messages and goes on, so two faults in an item give two
// texts, in a fixed order: technology before cycles, bits before cycles.
TEST(IcMemory, Check) {
  // Compared byte for byte, the space before the newline included.
  constexpr const char* kBits = " Number of bits may not exseed 1M \n";
  constexpr const char* kCycles = " Number of of programming cycles may not exceed 500000\n";
  // An edit of Example() and the whole text expected; an empty string means the item passes.
  struct Case {
    const char* name;
    std::function<void(Item&)> setup;
    std::string messages;
  };
  // Both limits are inclusive: 1024000 bits (1000 x 1024) and 500000 cycles pass, one more does
  // not. Unset cycles are all bits set and get the same message as too many. The EEPROM cases
  // leave error correction unset, and cycles are asked for all the same.
  const Case cases[] = {
      {"1024000 bits", [](Item& it) { it.BothU32(kIcmBits, 1024000); }, ""},
      {"1024001 bits", [](Item& it) { it.BothU32(kIcmBits, 1024001); }, kBits},
      {"EEPROM of 500000 cycles", [](Item& it) { Eeprom(it, kFlotox, 16000, 500000, 50.0f); }, ""},
      {"EEPROM of 500001 cycles", [](Item& it) { Eeprom(it, kFlotox, 16000, 500001, 50.0f); }, kCycles},
      {"EEPROM cycles ---", [](Item& it) { Eeprom(it, kFlotox, 16000, 0xFFFFFFFF, 50.0f); }, kCycles},
      {"a DRAM needs no cycles", [](Item&) {}, ""},
      {"bipolar DRAM", [](Item& it) { it.Choice(kIcmTechnology, kTTL); }, kBipolarNotValid},
      {"EAPROM in ISL", [](Item& it) { it.Choice(kIcmType, kEaProm), it.Choice(kIcmTechnology, kISL); },
       kBipolarNotValid},
      {"UVEPROM in NMOS", [](Item& it) { it.Choice(kIcmType, kUvEprom), it.Choice(kIcmTechnology, kNMOS); }, ""},
      {"bipolar ROM", [](Item& it) { it.Choice(kIcmType, kRom), it.Choice(kIcmTechnology, kTTL); }, ""},
      {"SRAM in BiCMOS", [](Item& it) { it.Choice(kIcmType, kSram), it.Choice(kIcmTechnology, kBiCMOS); }, ""},
      {"bipolar EEPROM, and the check goes on",
       [](Item& it) { Eeprom(it, kFlotox, 16000, 0xFFFFFFFF, 50.0f), it.Choice(kIcmTechnology, kTTL); },
       std::string(kBipolarNotValid) + kCycles},
      {"both, and the check goes on",
       [](Item& it) { Eeprom(it, kFlotox, 2000000, 0xFFFFFFFF, 50.0f); }, std::string(kBits) + kCycles},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Example();
    c.setup(it);
    // A nonzero start value, so that the 0 expected below can only come from the check writing it.
    it.R()[kIcmDeclared] = 9;
    // The return code must agree with the text: RC_DONE exactly when nothing was reported.
    EXPECT_EQ(CheckItemIcMemory(&it.msg, it.rec.data()), c.messages.empty() ? RC_DONE : RC_MESSAGES);
    EXPECT_EQ(it.Messages(), c.messages);
    EXPECT_TRUE(it.PointerAtEnd());
    EXPECT_EQ(it.R()[kIcmDeclared], 0);  // written whatever the messages
  }
}

// The entered block takes precedence over what the library left in the resolved block. An entered
// size range displaces the library's number of bits, and an entered theta displaces its Delta Tjc.
TEST(IcMemory, CheckResolvesTheSizeAndTheJunction) {
  Item it = Example();
  // Written to one block only, where BothU32 would write both, because the test needs the entered
  // and the resolved values to differ.
  bytes::put_u32(it.E(), kIcmBits, 0xFFFFFFFF);
  it.E()[kIcmSizeRange] = 3;
  bytes::put_u32(it.R(), kIcmBits, 2000000);  // the library's number, over the limit
  bytes::put_f32(it.E(), kIcmDeltaTjc, FLT_MAX);
  bytes::put_f32(it.E(), kIcmTheta, 50.0f);  // theta entered: the library's Delta Tjc gives way
  // RC_DONE also proves the order: the size is resolved before the limit is tested, otherwise the
  // library's 2000000 bits would raise the bits message.
  EXPECT_EQ(CheckItemIcMemory(&it.msg, it.rec.data()), RC_DONE) << it.Messages();
  EXPECT_EQ(bytes::get_u32(it.R(), kIcmBits), 0xFFFFFFFFu);
  EXPECT_EQ(it.Rf(kIcmDeltaTjc), FLT_MAX);
}

TEST(IcMemory, Columns) {
  const FamilyWorkers& w = kIcMemoryWorkers;
  // The global view has the item view's order without its last two columns, the temperatures shown
  // as 40.0 and 50.0 in the cells below.
  testing::ExpectViewOrder(w, MODE_ITEM, {2, 1, 6, 5, 8, 7, 3, 9, 10, 4, 11, 12, 13, 14});
  testing::ExpectViewOrder(w, MODE_GLOBAL, {2, 1, 6, 5, 8, 7, 3, 9, 10, 4, 11, 12});
  testing::ExpectViewOrder(w, MODE_RESULTS, {1, 8, 5, 3, 6, 2, 7, 4});
  testing::ExpectColumnTitles(w, {{MODE_ITEM, 5, 9, " Correct.  code   "},
                                  {MODE_ITEM, 8, 15, "     Memory        size-Bits  "},
                                  {MODE_ITEM, 9, 8, "# progr. cycles "},
                                  {MODE_RESULTS, 1, 11, "Lambda cycl"},
                                  {MODE_RESULTS, 7, 6, " PI  l"}});

  // Delta Tjc entered: theta and P show "---".
  Item it = Example();
  testing::ExpectCells(w, it, MODE_ITEM,
                       {" DRAM    ", " CMOS   ", " DIP Herm ", " B      ", " ---     ", " ---     ", " 16     ",
                        " 65536         ", " ---    ", "      3.0 ", "   --- ", "      --- ", "  40.0 ", "  50.0 "});
  // With the number of bits unset, the size cell has to fall back on the text of the size range.
  bytes::put_u32(it.E(), kIcmBits, 0xFFFFFFFF);
  it.E()[kIcmSizeRange] = 2;
  it.E()[kIcmType] = kEeprom;
  it.E()[kIcmEcc] = kHamming;
  it.E()[kIcmCellTechnology] = kTexturedPoly;
  bytes::put_u32(it.E(), kIcmCycles, 350000);
  // Cells are numbered from 1 in the order of the list above: 1 is the type, 5 the error
  // correction, 6 the cell technology, 8 the size and 9 the cycles. Only the entered block was
  // changed, so this is where these cells come from.
  EXPECT_EQ(it.Cell(GetFieldIcMemory, MODE_ITEM, 1), " EEPROM  ");
  EXPECT_EQ(it.Cell(GetFieldIcMemory, MODE_ITEM, 5), " On-CHIP ");
  EXPECT_EQ(it.Cell(GetFieldIcMemory, MODE_ITEM, 6), " Texture ");
  EXPECT_EQ(it.Cell(GetFieldIcMemory, MODE_ITEM, 8), "  >16K to 64K  ");
  EXPECT_EQ(it.Cell(GetFieldIcMemory, MODE_ITEM, 9), " 350000 ");

  // lambda_cyc 0, piE 4, piT 0.6101, piECC 0, C1 0.0025 and C2 0.0056 below 0.05 in the
  // exponent form, piL 1, piQ 1.
  Item done = Example();
  // The calculation has to come first, as the move below carries the factors it has just written
  // to where the results view reads them.
  ASSERT_EQ(CalcItemIcMemory(done.rec.data(), &done.msg), RC_DONE);
  done.MoveFactorsToResults();
  testing::ExpectCells(w, done, MODE_RESULTS,
                       {"      0.00 ", "   4.00 ", "   0.6101 ", "  0.00 ", " 2.5E-003 ", " 5.6E-003 ", "    1.000 ",
                        "   1.0 "});
}

TEST(IcMemory, FieldTable) {
  // Stops the test on a mismatch, since the lines below index the table up to its last entry, 41.
  ASSERT_EQ(kIcMemoryFields.count, 42);
  // Spot checks that tie a field number to its place in the block. A field inserted or removed in
  // the middle moves these and is caught here.
  EXPECT_EQ(kIcMemoryFields.fields[18].type, FT_BYTE);
  EXPECT_EQ(kIcMemoryFields.fields[18].offset, kIcmDeclared);
  EXPECT_EQ(kIcMemoryFields.fields[22].type, FT_DWORD);
  EXPECT_EQ(kIcMemoryFields.fields[22].offset, kIcmCycles);
  EXPECT_EQ(kIcMemoryFields.fields[27].offset, kIcmSizeRange);
  EXPECT_EQ(kIcMemoryFields.fields[41].offset, 60);
}

using IcMemoryDialog = testing::ScriptedEdit;
using framework::testing::Caption;
using framework::testing::Text;

// A new block: the template's lists; nothing but the Type until one is chosen, "---" asks for
// it again; OK stores the typed values over the block's markers.
TEST_F(IcMemoryDialog, WaitsForItsTypeAndStoresTheBlock) {
  // The controls that must stay disabled until a type is chosen. IDC_TYPE is left out, as it has
  // to remain usable.
  constexpr int kParameters[] = {IDC_ICM_TECHNOLOGY, IDC_ICM_BITS, IDC_ICM_SIZE_RANGE, IDC_ICM_PACKAGE, IDC_ICM_PINS,
                                 IDC_ICM_YEARS, IDC_ICM_CELL_TECHNOLOGY, IDC_ICM_CYCLES, IDC_ICM_ECC,
                                 IDC_JUNCTION_DELTA_TJC, IDC_JUNCTION_THETA, IDC_JUNCTION_POWER,
                                 IDC_MICROCIRCUIT_QUALITY, 1062, 1063, 1064, 1065, 1066, 1067, 1068, 1069, 1070, 1071,
                                 1073, 1074, IDC_LEAD_CONFIGURATION, IDC_DISTANCE};
  Record(1);
  // The steps are only queued here and play when Edit() opens the dialog, so the expectations
  // inside them run during that call.
  ui_.Dialog(kIcMemoryTemplate)
      .Inspect([&](HWND d) {
        EXPECT_EQ(Caption(d), "IC Memory  MIL-HDBK-217FN2");
        // Each row gives a control, its number of entries, an index and the text there. The counts
        // include "---" at index 0, which is why the type list has 8 entries and SRAM stands at 7,
        // the value of kSram.
        testing::ExpectLists(d, {{IDC_TYPE, 8, 7, "SRAM"},
                                 {IDC_ICM_TECHNOLOGY, 19, 11, "BICMOS"},
                                 {IDC_ICM_SIZE_RANGE, 5, 1, "    up   to  16K"},
                                 {IDC_ICM_SIZE_RANGE, 5, 4, ">256K  to 1M"},
                                 {IDC_ICM_PACKAGE, 10, 8, "Flatpack with Axial Leads"},
                                 {IDC_ICM_CELL_TECHNOLOGY, 3, 2, "TEXTURED POLY"},
                                 {IDC_ICM_ECC, 4, 3, "Two-Needs-One Redundant Cell Approach"},
                                 {IDC_MICROCIRCUIT_QUALITY, 6, 5, "Commerc./Unknown Screen."},
                                 {1064, 3, 2, "Yes"}});  // screen 3B
        // The unset marker of a new block must be shown as "---" and not as a large number.
        EXPECT_EQ(Text(d, IDC_ICM_CYCLES), "---");
        ExpectEnabled(d, kParameters, false);
        EXPECT_TRUE(framework::testing::Enabled(d, IDC_TYPE));
      })
      .Select(IDC_TYPE, kEeprom)
      .Inspect([&](HWND d) { ExpectEnabled(d, kParameters, true); })
      .Select(IDC_TYPE, 0)
      .Answer(IDOK, testing::kNoTypeMessage)
      .Inspect([&](HWND d) { ExpectEnabled(d, kParameters, false); })
      .Select(IDC_TYPE, kDram)
      .Select(IDC_ICM_TECHNOLOGY, kCMOS)
      .Type(IDC_ICM_BITS, "65536")
      .Select(IDC_ICM_PACKAGE, kDipHermetic)
      .Type(IDC_ICM_PINS, "16")
      .Type(IDC_ICM_YEARS, "3")
      .Type(IDC_JUNCTION_DELTA_TJC, "10")
      .Select(IDC_MICROCIRCUIT_QUALITY, kQualityB)
      .Select(1062, kNo)
      .Click(IDOK);
  // OK is accepted only at the end: the earlier attempt, with the type back at "---", is answered
  // with the message and leaves the dialog open.
  ASSERT_EQ(Edit(MODE_BLOCK, 1), IDOK);
  // Starts from a new block and sets just what was typed, so each field the script left alone must
  // keep its initial marker.
  std::array<std::uint8_t, kBlockSize> want = NewBlock(1);
  want[kIcmType] = kDram;
  want[kIcmTechnology] = kCMOS;
  want[kIcmPackage] = kDipHermetic;
  want[kIcmQuality] = kQualityB;
  // Control 1062 is the first screen, so its No lands at the start of the screens.
  want[kIcmScreens] = kNo;
  bytes::put_u32(want.data(), kIcmBits, 65536);
  bytes::put_u16(want.data(), kIcmPins, 16);
  bytes::put_f32(want.data(), kIcmYears, 3.0f);
  bytes::put_f32(want.data(), kIcmDeltaTjc, 10.0f);
  // Comparing the whole block also catches a value stored at a wrong offset or a marker
  // overwritten without input.
  EXPECT_EQ(0, std::memcmp(E(), want.data(), kBlockSize));
}

TEST(IcMemory, LibraryFieldsAndUntouchedBytes) {
  // The first list holds inclusive ranges of field numbers, none above 41. It takes in 22, the
  // cycles, but not 18, the declared byte, nor 27, the size range. The second list goes beyond 41
  // and so counts bytes of the block, not fields.
  testing::ExpectLibraryFields(1, {{1, 4}, {17, 17}, {19, 25}, {30, 41}}, {{0, 0}, {18, 18}, {47, 57}, {59, 59}});
}

}  // namespace
}  // namespace zenpr20
