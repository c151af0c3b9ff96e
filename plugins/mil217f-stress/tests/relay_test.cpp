// Relays: the mechanical and solid-state models against MIL-HDBK-217F 13.1 and 13.2 worked by
// hand, the cycling factor's bands, the refusals, the check, the view cells and the dialog.
#include "plugins/mil217f-stress/relay.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <string>
#include <vector>

#include "plugins/framework/item_record.h"
#include "plugins/mil217f-stress/switch.h"
#include "plugins/mil217f-stress/tests/family_kit.h"

namespace zenpr20 {
namespace {

using namespace framework;
using namespace framework::testing;
using namespace zenpr20::testing;

// Stored (1-based) choices.
constexpr std::uint8_t kGpArmature = 7, kGpBalancedArmature = 8, kSensitiveMeter = 13, kContactorSolenoid = 37,
                       kSolidState = 38, kHybridTdr = 39;
// The load type sets both piL and the highest stress ratio accepted: inductive passes at 0.7 and
// is refused at 0.71, lamp is refused at 0.41.
constexpr std::uint8_t kResistive = 1, kInductive = 2, kLamp = 3;
constexpr std::uint8_t kSpst = 1, kDpdt = 6, k6pdt = 9;
constexpr std::uint8_t k85C = 1, k125C = 2;
// The order matters to the check: for a solid-state relay it objects to the qualities tried from
// kR to kNonEr and accepts only the last two, kMilSpec and kCommercial.
constexpr std::uint8_t kR = 1, kL = 6, kNonEr = 7, kMilSpec = 8, kCommercial = 9;

// The defaults describe a mechanical relay that computes without a message, so a case names only
// what it changes. Keep the member order: positional rows rely on it, and designated initializers
// must follow it.
struct Relay {
  std::uint8_t type = kGpArmature, load = kResistive, form = kDpdt, rating = k85C, quality = kMilSpec;
  float cycles = 5.0f, csr = 0.5f, temperature = 60.0f;
  std::uint8_t env = 1;

  Item Make() const {
    Item it(9);
    it.Environment(env);
    it.Temperature(temperature);
    it.Choice(kRlyType, type);
    it.Choice(kRlyLoadType, load);
    it.Choice(kRlyContactForm, form);
    it.Choice(kRlyTempRating, rating);
    it.Choice(kRlyQuality, quality);
    it.Both(kRlyCycles, cycles);
    it.Both(kRlyCsr, csr);
    // Both currents start unset, so no stress ratio can be derived from them unless a test enters
    // its own.
    it.Both(kRlyOperating, FLT_MAX);
    it.Both(kRlyRated, FLT_MAX);
    return it;
  }
};

// Expected values in the order the tables list them. For a mechanical relay lambdaP is the product
// of the other seven: 0.01284096 x 1.477904 x 1.0 x 1.5 x 3 x 0.5 x 3 = 0.1280995.
struct Factors {
  float lambdaB, piL, piE, piQ, piF, piCyc, piC, lambdaP;
};

// The tolerance is relative, so an expected 0 would have to match exactly. A failure prints the
// field's byte offset. The rate is compared without tolerance because it must be the same float as
// lambda_p.
void ExpectFactors(Item& it, const Factors& w) {
  const std::pair<std::size_t, float> fields[] = {
      {kRlyLambdaB, w.lambdaB}, {kRlyPiL, w.piL}, {kRlyPiE, w.piE},     {kRlyPiQ, w.piQ},
      {kRlyPiF, w.piF},         {kRlyPiCyc, w.piCyc}, {kRlyPiC, w.piC}, {kRlyLambdaP, w.lambdaP},
  };
  for (const auto& [off, v] : fields) EXPECT_NEAR(it.F(off), v, v * 2e-5f) << off;
  EXPECT_EQ(it.Rate(), it.F(kRlyLambdaP));
}

TEST(Relay, MechanicalModelWorkedByHand) {
  struct Case {
    const char* name;
    Relay relay;
    bool onSubstrate;
    Factors want;
  };
  // lambda_b = 0.0059 exp(-11604.9668 Ea (1/(T + 273) - 1/298)):
  //   60 C, 0.19 eV: 0.0059 x 2.176433 = 0.01284096; 125 C, 0.17 eV: 0.0059 x 5.277158 = 0.03113523.
  // piL = exp((S / divisor)^2): 0.5 resistive 1.477904; 0.7 inductive exp(3.0625) = 21.38094.
  const Case cases[] = {
      // GP armature: piF 3, DPDT piC 3.0, MIL-SPEC piQ 1.5, 5 cycles: 0.5; GB.
      {"GP armature", {}, false, {0.01284096f, 1.477904f, 1.0f, 1.5f, 3.0f, 0.5f, 3.0f, 0.1280995f}},
      // Contactor solenoid (piF 5), 6PDT (8.0), commercial (2.9) at 1500 cycles: (15)^2 = 225;
      // inductive at exactly 0.7, 125 C at exactly its rating, AUF 12.
      {"contactor, commercial",
       {kContactorSolenoid, kInductive, k6pdt, k125C, kCommercial, 1500.0f, 0.7f, 125.0f, 21},
       false,
       {0.03113523f, 21.38094f, 12.0f, 2.9f, 5.0f, 225.0f, 8.0f, 208497.4f}},
      // Sensitive meter movement (piF 100), lamp at 0.2: e; R 0.1; 0.5 cycles: 0.1; SF 0.5; 25 C.
      {"meter movement, R, SF",
       {kSensitiveMeter, kLamp, kSpst, k85C, kR, 0.5f, 0.2f, 25.0f, 22},
       false,
       {0.0059f, 2.718282f, 0.5f, 0.1f, 100.0f, 0.1f, 1.0f, 0.008018932f}},
      // On a substrate in CL: piE = piQ = 1, no message.
      {"on a substrate in CL", {.env = 27}, true, {0.01284096f, 1.477904f, 1.0f, 1.0f, 3.0f, 0.5f, 3.0f, 0.08539966f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = c.relay.Make();
    // Done after Make, so environment and quality are still stored as given and the model itself
    // has to override them. Without the substrate the same relay in CL ends with a message, as the
    // next test shows.
    if (c.onSubstrate) it.OnSubstrate();
    ASSERT_EQ(CalcItemRelay(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    EXPECT_EQ(it.Messages(), "");
    ExpectFactors(it, c.want);
  }
}

// CL is no place for a mechanical relay: the message, lambda_p 0 written, result 1.
TEST(Relay, MechanicalInClComputesZero) {
  Item it = Relay{.env = 27}.Make();
  // A value the model cannot produce. Reading 0 afterwards proves that the calculation wrote the
  // rate, unlike a refusal, which also returns RC_MESSAGES but leaves the rate as it was.
  it.Rate(-7.0f);
  EXPECT_EQ(CalcItemRelay(it.rec.data(), &it.msg), RC_MESSAGES);
  EXPECT_EQ(it.Messages(), "This type not used in this environment\n");
  EXPECT_TRUE(it.PointerAtEnd());
  EXPECT_EQ(it.Rate(), 0.0f);
  // The zero enters through piE and carries into the product, while the quality factor is still
  // stored with its normal value.
  EXPECT_EQ(it.F(kRlyPiE), 0.0f);
  EXPECT_NEAR(it.F(kRlyPiQ), 1.5f, 1e-6f);
}

TEST(Relay, CyclingFactorBands) {
  struct Case {
    std::uint8_t quality;
    float cycles, piCyc;
  };
  // Commercial: 1 up to 10 cycles, then cycles / 10, and above 1000 (cycles / 100)^2. Both
  // formulas give 100 at 1000, so 1001 is the telling case: 10.01^2 = 100.2001 against 100.1. The
  // other qualities use cycles / 10 but not less than 0.1, which 0.5 and 0.99 cycles reach.
  const Case cases[] = {
      {kCommercial, 9.9f, 1.0f},   {kCommercial, 10.0f, 1.0f},     {kCommercial, 1000.0f, 100.0f},
      {kCommercial, 1001.0f, 100.2001f}, {kMilSpec, 0.5f, 0.1f},   {kMilSpec, 1.0f, 0.1f},
      {kMilSpec, 20.0f, 2.0f},     {kL, 0.99f, 0.1f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cycles);
    Item it = Relay{.quality = c.quality, .cycles = c.cycles}.Make();
    ASSERT_EQ(CalcItemRelay(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    EXPECT_NEAR(it.F(kRlyPiCyc), c.piCyc, c.piCyc * 1e-6f);
  }
}

TEST(Relay, SolidStateModelWorkedByHand) {
  struct Case {
    const char* name;
    Relay relay;
    bool onSubstrate;
    float piE, piQ, lambdaP;
  };
  // Here lambda_p is only lambda_b x piE x piQ, for example 0.029 x 0.4 x 1.0 = 0.0116. The first
  // row also leaves load, contact form and rating unset, which a mechanical relay would be refused
  // for, and runs in CL, where a mechanical one computes to 0.
  const Case cases[] = {
      // 0.029 x 590 x 1.9; the mechanical limits do not apply (CSR ---, 150 C).
      {"commercial in CL", {kSolidState, 0, 0, 0, kCommercial, FLT_MAX, FLT_MAX, 150.0f, 27}, false, 590.0f, 1.9f,
       32.509f},
      {"MIL-SPEC hybrid TDR in SF", {.type = kHybridTdr, .env = 22}, false, 0.4f, 1.0f, 0.0116f},
      {"on a substrate", {.type = kSolidState, .quality = kCommercial, .env = 27}, true, 1.0f, 1.0f, 0.029f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = c.relay.Make();
    if (c.onSubstrate) it.OnSubstrate();
    ASSERT_EQ(CalcItemRelay(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    EXPECT_FLOAT_EQ(it.F(kRlyLambdaB), 0.029f);
    EXPECT_FLOAT_EQ(it.F(kRlyPiE), c.piE);
    EXPECT_FLOAT_EQ(it.F(kRlyPiQ), c.piQ);
    EXPECT_NEAR(it.F(kRlyLambdaP), c.lambdaP, c.lambdaP * 1e-6f);
    EXPECT_EQ(it.Rate(), it.F(kRlyLambdaP));
    // The factors that only the mechanical model uses must read 0, not whatever the block held
    // before.
    for (std::size_t off : {kRlyPiL, kRlyPiF, kRlyPiCyc, kRlyPiC}) EXPECT_EQ(it.F(off), 0.0f) << off;
  }
}

// The documented stress and temperature refusals, and (mends) unset choices and markers
// refused before any table use: result 1, +68 untouched, the factor fields cleared.
TEST(Relay, Refusals) {
  struct Case {
    const char* name;
    Relay relay;
    const char* message;
  };
  // A ratio above 1 is reported before the limit of the load is looked at, so inductive at 1.01
  // gives one message, not two. Stress and temperature are judged independently and their messages
  // add up in that order. The unset ratio is FLT_MAX and so counts as above 1. A ratio of -30 is
  // refused as well: piL squares it, and exp((30 / 0.8)^2) would overflow.
  const Case cases[] = {
      {"above 1, resistive", {.csr = 1.01f}, " stress factor may not exceed 1 \n"},
      {"above 1, inductive", {.load = kInductive, .csr = 1.01f}, " stress factor may not exceed 1 \n"},
      {"CSR ---", {.csr = FLT_MAX}, " stress factor may not exceed 1 \n"},
      {"inductive at 0.71", {.load = kInductive, .csr = 0.71f}, " overstress for current load type \n"},
      {"lamp at 0.41", {.load = kLamp, .csr = 0.41f}, " overstress for current load type \n"},
      {"85 C rating at 86 C", {.temperature = 86.0f}, " temperature overstress \n"},
      {"both", {.rating = k125C, .csr = 1.5f, .temperature = 130.0f},
       " stress factor may not exceed 1 \n temperature overstress \n"},
      {"type ---", {.type = 0}, " Apllication and construction not defined\n"},
      {"type beyond the list", {.type = 41}, " Apllication and construction not defined\n"},
      {"load ---", {.load = 0}, " Load Type not defined\n"},
      {"contact form ---", {.form = 0}, " Contact form not defined\n"},
      {"rating ---", {.rating = 0}, " Temperature Rating not defined\n"},
      {"quality ---", {.quality = 0}, " Quality not defined\n"},
      {"cycles ---", {.cycles = FLT_MAX}, " Cycles/Hours not defined\n"},
      {"cycles ***", {.cycles = kFloatAny}, " Cycles/Hours not defined\n"},
      {"CSR far below 0", {.csr = -30.0f}, " stress factor may not exceed 1 \n"},
      {"environment 28", {.env = 28}, " Illegal environment code 28\n"},
      {"solid state, environment 0", {.type = kSolidState, .env = 0}, " Illegal environment code 0\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets a fresh item, so nothing written for one refusal can hide a fault in the next.
    ExpectRefused(kRelayWorkers, c.relay.Make(), c.message, kRlyFactorBytes);
  }
}

TEST(Relay, CheckMessages) {
  struct Case {
    const char* name;
    std::uint8_t type, quality;
    float csr, operating, rated;
    const char* messages;
    float resolvedCsr;
  };
  // The ratio is derived only when none was entered: 2 / 4 = 0.5. With a rated current of 0 there
  // is no division and the ratio stays unset. 5 / 4 = 1.25 is stored even though it draws a
  // message. An unset type is held to the same quality rule as a solid-state relay.
  const Case cases[] = {
      {"derived ratio", kGpArmature, kR, FLT_MAX, 2.0f, 4.0f, "", 0.5f},
      {"rated current 0", kGpArmature, kR, FLT_MAX, 1.0f, 0.0f, " Rated current = 0\n", FLT_MAX},
      {"derived above 1", kGpArmature, kR, FLT_MAX, 5.0f, 4.0f, " Contact current stress > 1.0\n", 1.25f},
      {"solid state, R", kSolidState, kR, 0.5f, FLT_MAX, FLT_MAX, " Quality must be <MIL_SPEC> or <Commercial> \n",
       0.5f},
      {"solid state, NON_ER", kHybridTdr, kNonEr, 0.5f, FLT_MAX, FLT_MAX,
       " Quality must be <MIL_SPEC> or <Commercial> \n", 0.5f},
      {"solid state, MIL-SPEC", kSolidState, kMilSpec, 0.5f, FLT_MAX, FLT_MAX, "", 0.5f},
      {"solid state, commercial", kSolidState, kCommercial, 0.5f, FLT_MAX, FLT_MAX, "", 0.5f},
      {"type ---, L", 0, kL, 0.5f, FLT_MAX, FLT_MAX, " Quality must be <MIL_SPEC> or <Commercial> \n", 0.5f},
      {"two messages", kSolidState, kL, 1.5f, FLT_MAX, FLT_MAX,
       " Contact current stress > 1.0\n Quality must be <MIL_SPEC> or <Commercial> \n", 1.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Relay{.type = c.type, .quality = c.quality, .csr = c.csr}.Make();
    // The currents go into the entered block only; the resolved block keeps the unset markers from
    // Make. The derived ratio therefore has to come from the entered values.
    bytes::put_f32(it.E(), kRlyOperating, c.operating);
    bytes::put_f32(it.E(), kRlyRated, c.rated);
    // Copied after the currents are set and before the check runs. The resolved ratio is then the
    // one field allowed to differ from the input.
    auto want = it.rec;
    bytes::put_f32(want.data() + kItemResolved, kRlyCsr, c.resolvedCsr);
    EXPECT_EQ(CheckItemRelay(&it.msg, it.rec.data()), *c.messages ? RC_MESSAGES : RC_DONE);
    EXPECT_EQ(it.Messages(), c.messages);
    EXPECT_TRUE(it.PointerAtEnd());
    EXPECT_EQ(it.rec, want);  // list bytes read, not decremented
  }
}

TEST(Relay, Columns) {
  std::int16_t count = 0, columns[8] = {};
  EXPECT_EQ(GetViewFieldsRelay(MODE_GLOBAL, &count, columns), 0);
  // Column numbers in view order, which is not their numeric order: the stress ratio, column 7,
  // comes third.
  EXPECT_EQ(std::vector<std::int16_t>(columns, columns + count), (std::vector<std::int16_t>{1, 2, 7, 4, 6, 3, 5}));
  EXPECT_EQ(GetViewFieldsRelay(MODE_RESULTS, &count, columns), 0);
  EXPECT_EQ(std::vector<std::int16_t>(columns, columns + count), (std::vector<std::int16_t>{1, 3, 7, 6, 5, 2, 4}));

  std::int16_t width = -1;
  char title[64];
  EXPECT_EQ(GetFieldLengthRelay(MODE_ITEM, 1, &width), 0);
  // Room for the longest type name shown below, GENERAL PURPOSE BALANCED ARMATURE with 33
  // characters, and a blank on each side.
  EXPECT_EQ(width, 35);
  EXPECT_EQ(GetFieldTitleRelay(MODE_ITEM, title, 1, 4), 0);
  EXPECT_STREQ(title, " T max  rated ");
  EXPECT_EQ(GetFieldLengthRelay(MODE_RESULTS, 6, &width), 0);
  EXPECT_EQ(width, 11);
  EXPECT_EQ(GetFieldTitleRelay(MODE_RESULTS, title, 2, 4), 0);
  EXPECT_STREQ(title, "PI q ");

  // The ratio is left unset and no check is run, so the 0.5 expected in column 7 must be worked
  // out by the cell itself from the currents 2.0 and 4.0.
  Item it = Relay{kGpBalancedArmature, kInductive, k6pdt, k125C, kMilSpec, 1500.0f, FLT_MAX}.Make();
  it.Both(kRlyOperating, 2.0f);
  it.Both(kRlyRated, 4.0f);
  const std::vector<std::string> row = {" GENERAL PURPOSE BALANCED ARMATURE ", " INDUCTIVE ", " 6PDT    ",
                                        " 125\260C ", " MIL_SPEC    ", "   1500.0 ", " 0.5 "};
  for (std::int16_t col = 1; col <= 7; ++col) EXPECT_EQ(it.Cell(GetFieldRelay, MODE_ITEM, col), row[col - 1u]) << col;
  // 40 is the last type in the list. The value 41 further down is past its end and must show as
  // --- instead of reading beyond the names.
  it.Choice(kRlyType, 40);
  it.Choice(kRlyLoadType, kLamp);
  it.Choice(kRlyQuality, 0);
  EXPECT_EQ(it.Cell(GetFieldRelay, MODE_ITEM, 1), " SOLID_STATE_TDR" + std::string(19, ' '));
  EXPECT_EQ(it.Cell(GetFieldRelay, MODE_ITEM, 2), " LAMP      ");
  EXPECT_EQ(it.Cell(GetFieldRelay, MODE_ITEM, 5), " ---         ");
  it.Choice(kRlyType, 41);
  EXPECT_EQ(it.Cell(GetFieldRelay, MODE_ITEM, 1), " ---" + std::string(31, ' '));

  Item rl = Relay{}.Make();
  ASSERT_EQ(CalcItemRelay(rl.rec.data(), &rl.msg), RC_DONE);
  // Needed before the results cells are read: the calculation leaves its factors in the item's
  // factor fields, not where the results view looks for them.
  rl.MoveFactorsToResults();
  // lambda_b 0.01284 is 0.0 at one decimal: the exponent form; piQ 1.5 in 3 characters keeps
  // one decimal.
  const std::vector<std::string> results = {" 1.3E-002 ", "  1.48 ", "  1.00 ", " 1.5 ", "  3.00 ", "     0.500 ",
                                            " 3.00 "};
  for (std::int16_t col = 1; col <= 7; ++col)
    EXPECT_EQ(rl.Cell(GetFieldRelay, MODE_RESULTS, col), results[col - 1u]) << col;
}

// Adds nothing to the base. TEST_F uses the fixture's name as the suite name, so these tests are
// listed under RelayDialog.
class RelayDialog : public ScriptedEdit {};

// A new relay: the template's lists; the Type waits; OK shows the check's quality message for a
// solid-state relay of an ER quality and closes once the quality is right.
TEST_F(RelayDialog, WaitsForItsTypeAndChecksTheQuality) {
  // The controls that must follow the Type as a group: disabled while it is unset, enabled once
  // one is chosen.
  constexpr int kParameters[] = {IDC_CONTACT_FORM, IDC_LOAD_TYPE, IDC_RLY_QUALITY, IDC_RLY_TEMP_RATING,
                                 IDC_RLY_CYCLES,   IDC_I_OPER,    IDC_I_RATE,      IDC_CSR};
  Record(9);
  // Setting the Type back to its empty entry raises the first message box by itself, without a
  // click on OK, and disables the parameters again. The first OK then raises the quality message
  // and leaves the dialog open, so the script can correct the quality and press OK a second time.
  ui_.Dialog(kRelayTemplate)
      .Inspect([&](HWND d) {
        EXPECT_EQ(Caption(d), "RELAYS  MIL-HDBK-217FN2");
        // The unset entry plus 40 types, so the list index is also the stored byte. The other
        // lists work the same way: 3 is --- and two ratings, 10 is --- and nine qualities.
        EXPECT_EQ(Count(d, IDC_TYPE), 41);
        EXPECT_EQ(Entry(d, IDC_TYPE, 20), "HIGH DRY REED");
        EXPECT_EQ(Entry(d, IDC_TYPE, 38), "SOLID STATE RELAY");
        EXPECT_EQ(Entry(d, IDC_TYPE, 40), "SOLID STATE TDR");
        EXPECT_EQ(Count(d, IDC_RLY_TEMP_RATING), 3);
        EXPECT_EQ(Entry(d, IDC_RLY_TEMP_RATING, 1), "85\260C");
        EXPECT_EQ(Count(d, IDC_RLY_QUALITY), 10);
        EXPECT_EQ(Entry(d, IDC_RLY_QUALITY, 8), "MIL-SPEC");
        EXPECT_EQ(Entry(d, IDC_LOAD_TYPE, 1), "Resistive");
        EXPECT_EQ(Entry(d, IDC_CONTACT_FORM, 9), "6PDT");
        ExpectEnabled(d, kParameters, false);
        EXPECT_TRUE(Enabled(d, IDC_TYPE));
      })
      .Select(IDC_TYPE, 38)
      .Inspect([&](HWND d) { ExpectEnabled(d, kParameters, true); })
      .Select(IDC_TYPE, 0)
      .Answer(IDOK, kNoTypeMessage)
      .Inspect([&](HWND d) { ExpectEnabled(d, kParameters, false); })
      .Select(IDC_TYPE, 38)
      .Select(IDC_RLY_QUALITY, 1)
      .Type(IDC_RLY_CYCLES, "12.5")
      .Click(IDOK)
      .Answer(IDOK, " Quality must be <MIL_SPEC> or <Commercial> \n")
      .Select(IDC_RLY_QUALITY, 9)
      .Click(IDOK);
  ASSERT_EQ(Edit(MODE_BLOCK, 1), IDOK);
  // Must be an ASSERT: the next line reads entry 1, which exists only if both boxes were shown.
  ASSERT_EQ(MessageBoxLog().size(), 2u);
  EXPECT_EQ(MessageBoxLog()[1].caption, kPluginCaption);
  EXPECT_EQ(E()[kRlyType], kSolidState);
  EXPECT_EQ(E()[kRlyQuality], kCommercial);
  // Fields the script never touched keep the unset markers of a new block, 0 for a list and
  // FLT_MAX for a number. OK does not insist on them.
  EXPECT_EQ(E()[kRlyLoadType], 0);
  EXPECT_EQ(Ef(kRlyCycles), 12.5f);
  EXPECT_EQ(Ef(kRlyCsr), FLT_MAX);
}

TEST_F(RelayDialog, LibraryFields) {
  // Ranges include both ends. Bytes 2, 6 to 13 and 22 to 25 appear in neither list.
  ExpectLibraryFields(9, {{1, 1}, {3, 5}, {14, 17}}, {{0, 0}, {18, 21}, {26, 63}});
}

TEST(Relay, FieldTable) {
  // Asserted first because the indexes below go up to 10, the last of the 11 fields. A field
  // inserted earlier in the table shifts these indexes.
  ASSERT_EQ(kRelayFields.count, 11);
  EXPECT_EQ(kRelayFields.fields[5].type, FT_LIST);
  EXPECT_EQ(kRelayFields.fields[5].offset, kRlyQuality);
  EXPECT_EQ(kRelayFields.fields[10].type, FT_FLOAT);
  EXPECT_EQ(kRelayFields.fields[10].offset, kRlyCsr);
}

}  // namespace
}  // namespace zenpr20
