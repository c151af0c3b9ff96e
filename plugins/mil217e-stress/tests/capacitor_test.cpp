// 217E capacitors: the model worked by hand (picofarad and microfarad styles, the series
// resistance, construction and configuration factors, the styles without a capacitance
// factor, the refusals), the check's messages, the view cells and the dialog's Style handler.
#include "plugins/mil217e-stress/capacitor.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "platform/bytes.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/plugin_exports.h"
#include "plugins/mil217e-stress/tests/family_checks.h"
#include "plugins/mil217f-stress/tests/family_test_kit.h"
#include "plugins/mil217f-stress/tests/item_fixture.h"

namespace zenpr06 {
namespace {

using namespace framework;
using namespace zenpr06::testing;
using zenpr20::testing::Item;

// The codes a record stores for its choices, which are also entry numbers in the dialog's lists:
// DialogStyleEnablesTheParameters expects "CG " at entry 30 of the Style list, the value of kCG.
// Reordering a list would change what a stored code means.
constexpr std::uint8_t kCMR = 2, kCK = 4, kCSR = 9, kCL = 10, kCLR = 11, kCZ = 16, kCA = 17, kCV = 27, kCG = 30;
constexpr std::uint8_t kS = 3, kM = 8, kMil = 9;
// Codes, not degrees. The hand calculations use the degrees behind them as TR: k125 gives 125 +
// 273 = 398 and k85 gives 85 + 273 = 358.
constexpr std::uint8_t k85 = 3, k125 = 6, k175 = 9;
constexpr std::uint8_t kMkF = 1, kNF = 2;
constexpr std::uint8_t kSlugAllTantalum = 1, kFixed = 1, kVariable = 2;
constexpr std::uint8_t kGB = 1, kGF = 3, kMFF = 23;
// Marks a float field that was not entered; the view prints it as "---". It is a huge number, not
// a NaN, so it compares as greater than any limit: a missing VSR gets the same "must be <= 1"
// message as 1.01.
constexpr float NA = FLT_MAX;

// The cases fill this by position, so moving a field silently changes the meaning of each row.
// Resistance comes last and defaults to NA because just the CSR rows need to give it.
struct Part {
  std::uint8_t style, quality, temperature, unit, construction, configuration, env;
  float capacitance, t, dT, vsr, resistance = NA;
};

// Builds a family 7 item from a Part. Applied and rated voltage are left not entered, so the ratio
// in vsr is what counts until a test writes the two voltages itself.
Item Capacitor(const Part& p) {
  Item it(7, 0x5A);
  it.Environment(p.env);
  it.Temperature(p.t);
  it.Choice(kCapStyle, p.style);
  it.Choice(kCapQuality, p.quality);
  it.Choice(kCapTemperature, p.temperature);
  it.Choice(kCapUnit, p.unit);
  it.Choice(kCapConstruction, p.construction);
  it.Choice(kCapConfiguration, p.configuration);
  it.Both(kCapCapacitance, p.capacitance);
  it.Both(kCapDeltaT, p.dT);
  it.Both(kCapVsr, p.vsr);
  it.Both(kCapResistance, p.resistance);
  it.Both(kCapApplied, NA);
  it.Both(kCapRated, NA);
  return it;
}

TEST(Capacitor217E, ModelWorkedByHand) {
  // A refused row still lists the factors worked out before the refusal, with 0 for those not
  // reached. The rows thus pin the order: style, environment, unit and capacitance come before
  // piE, rated temperature and VSR before lambda_b, then piQ, then construction. A 0 in a row that
  // passes means the factor does not apply and is left out of the product: CV gives 0.0645213 x
  // 1.0 x 4.0 = 0.258085 although its piCV is 0.
  struct Case {
    const char* name;
    Part part;
    std::int16_t result;
    float lambdaB, piE, piQ, piCV, piC, piCF, piSR, lambdaP;
    std::string messages;
  };
  // lambda_b = A x ((S / NS)^H + 1) x exp(B x ((T + 273) / (TR + 273))^G).
  const Case cases[] = {
      // 0.0003 x ((0.5 / 0.3)^3 + 1) x exp(298 / 398) = 0.00357089; 10 nF = 10000 pF:
      // 0.41 x 10000^0.11 = 1.129234; MIL 3.0.
      {"CK, 10 nF", {kCK, kMil, k125, kNF, 0, 0, kGB, 10, 25, 0, 0.5f}, RC_DONE, 0.00357089f, 1.0f, 3.0f, 1.129234f, 0,
       0, 0, 0.0120971f, ""},
      // T = TR and VSR 1.0 pass: 0.0003 x ((1 / 0.3)^3 + 1) x e = 0.0310186.
      {"CK at TR 85, VSR 1", {kCK, kMil, k85, kNF, 0, 0, kGB, 10, 85, 0, 1.0f}, RC_DONE, 0.0310186f, 1.0f, 3.0f,
       1.129234f, 0, 0, 0, 0.1050818f, ""},
      {"CK at 85.1", {kCK, kMil, k85, kNF, 0, 0, kGB, 10, 85, 0.1f, 0.5f}, RC_MESSAGES, 0, 1.0f, 0, 0, 0, 0, 0, 0,
       " Actual temperature may not exceed -  85\n"},
      {"CK at VSR 1.01", {kCK, kMil, k85, kNF, 0, 0, kGB, 10, 25, 0, 1.01f}, RC_MESSAGES, 0, 1.0f, 0, 0, 0, 0, 0, 0,
       " Ratio of operating to rated voltage must be <= 1\n"},
      {"CK without VSR", {kCK, kMil, k85, kNF, 0, 0, kGB, 10, 25, 0, NA}, RC_MESSAGES, 0, 1.0f, 0, 0, 0, 0, 0, 0,
       " Ratio of operating to rated voltage must be <= 1\n"},
      // (-0.5 / 0.3)^3 + 1 = -3.63 would make lambda_b negative.
      {"CK at VSR -0.5", {kCK, kMil, k85, kNF, 0, 0, kGB, 10, 25, 0, -0.5f}, RC_MESSAGES, 0, 1.0f, 0, 0, 0, 0, 0, 0,
       " VSR out of range\n"},
      // 0.00375 x 2 x exp(2.6 x (313 / 398)^9) = 0.0101156 in GF 2.4, S 0.03; 10 uF: 10^0.12 = 1.318257;
      // piSR 1.0 at 0.8 ohms/volt (MIL-HDBK-217E N1 and 217F N2: 3.3, 2.7, 2.0, 1.3, 1.0, 0.66):
      // 0.0101156 x 2.4 x 0.03 x 1.318257 = 0.000960116.
      {"CSR at 0.8 ohms/volt", {kCSR, kS, k125, kMkF, 0, 0, kGF, 10, 40, 0, 0.4f, 0.8f}, RC_DONE, 0.0101156f, 2.4f,
       0.03f, 1.318257f, 0, 0, 1.0f, 0.000960116f, ""},
      {"CSR at 0.1", {kCSR, kS, k125, kMkF, 0, 0, kGF, 10, 40, 0, 0.4f, 0.1f}, RC_DONE, 0.0101156f, 2.4f, 0.03f,
       1.318257f, 0, 0, 3.3f, 0.00316838f, ""},
      {"CSR at 0.81", {kCSR, kS, k125, kMkF, 0, 0, kGF, 10, 40, 0, 0.4f, 0.81f}, RC_DONE, 0.0101156f, 2.4f, 0.03f,
       1.318257f, 0, 0, 0.66f, 0.000633677f, ""},
      // 0.00165 x (1.25^3 + 1) x exp(2.6 x (298 / 398)^9) = 0.00590581; 100 uF: 0.82 x 100^0.066 = 1.111255.
      {"CL, Slug,All Tantalum", {kCL, kMil, k125, kMkF, kSlugAllTantalum, 0, kGB, 100, 25, 0, 0.5f}, RC_DONE,
       0.00590581f, 1.0f, 3.0f, 1.111255f, 0.3f, 0, 0, 0.00590657f, ""},
      {"CLR takes no construction", {kCLR, kS, k125, kMkF, kSlugAllTantalum, 0, kGB, 100, 25, 0, 0.5f}, RC_DONE,
       0.00590581f, 1.0f, 0.03f, 1.111255f, 0, 0, 0, 0.000196886f, ""},
      // 0.00086 x (1.25^5 + 1) x exp(2.5 x (298 / 358)^18) = 0.00382042; no capacitance, no unit.
      {"CA", {kCA, kMil, k85, 0, 0, 0, kGB, NA, 25, 0, 0.5f}, RC_DONE, 0.00382042f, 1.0f, 3.0f, 1.0f, 0, 0, 0,
       0.0114613f, ""},
      // 0.00224 x ((0.5 / 0.17)^3 + 1) x exp(1.59 x (298 / 398)^10.1) = 0.0645213.
      {"CV", {kCV, kMil, k125, 0, 0, 0, kGB, NA, 25, 0, 0.5f}, RC_DONE, 0.0645213f, 1.0f, 4.0f, 0, 0, 0, 0, 0.258085f,
       ""},
      // 1.12 x ((0.5 / 0.17)^3 + 1) x exp(1.59 x (298 / 358)^10.1) = 0.380017.
      {"CG FIXED", {kCG, kMil, k85, 0, 0, kFixed, kGB, NA, 25, 0, 0.5f}, RC_DONE, 0.380017f, 1.0f, 3.0f, 0, 0, 0.1f, 0,
       0.114005f, ""},
      {"CG VARIABLE", {kCG, kMil, k85, 0, 0, kVariable, kGB, NA, 25, 0, 0.5f}, RC_DONE, 0.380017f, 1.0f, 3.0f, 0, 0,
       1.0f, 0, 1.140052f, ""},
      {"CG without configuration", {kCG, kMil, k85, 0, 0, 0, kGB, NA, 25, 0, 0.5f}, RC_DONE, 0.380017f, 1.0f, 3.0f, 0,
       0, 1.0f, 0, 1.140052f, ""},
      {"CG in MFF", {kCG, kMil, k85, 0, 0, kFixed, kMFF, NA, 25, 0, 0.5f}, RC_MESSAGES, 0, 0, 0, 0, 0, 0, 0, 0,
       " Environment not allowed for this style\n"},
      {"no style", {0, kMil, k85, kNF, 0, 0, kGB, 10, 25, 0, 0.5f}, RC_MESSAGES, 0, 0, 0, 0, 0, 0, 0, 0,
       " Wrong style\n"},
      {"CK without unit", {kCK, kMil, k85, 0, 0, 0, kGB, 10, 25, 0, 0.5f}, RC_MESSAGES, 0, 0, 0, 0, 0, 0, 0, 0,
       " Capacitance must be in < mkF >,< pF> or < nF >\n"},
      {"CK without capacitance", {kCK, kMil, k85, kNF, 0, 0, kGB, NA, 25, 0, 0.5f}, RC_MESSAGES, 0, 0, 0, 0, 0, 0, 0, 0,
       " Capacitance not defined\n"},
      {"CK without rated temperature", {kCK, kMil, 0, kNF, 0, 0, kGB, 10, 25, 0, 0.5f}, RC_MESSAGES, 0, 1.0f, 0, 0, 0,
       0, 0, 0, " Max. Rated Temp not defined\n"},
      {"CK without quality", {kCK, 0, k125, kNF, 0, 0, kGB, 10, 25, 0, 0.5f}, RC_MESSAGES, 0.00357089f, 1.0f, 0, 0, 0,
       0, 0, 0, " Quality not defined\n"},
      {"CK with a quality it has not", {kCK, kS, k125, kNF, 0, 0, kGB, 10, 25, 0, 0.5f}, RC_MESSAGES, 0.00357089f, 1.0f,
       0, 0, 0, 0, 0, 0, " Quality not defined\n"},
      {"CL without construction", {kCL, kMil, k125, kMkF, 0, 0, kGB, 100, 25, 0, 0.5f}, RC_MESSAGES, 0.00590581f, 1.0f,
       3.0f, 0, 0, 0, 0, 0, " Construction not defined\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Capacitor(c.part);
    // A refusal is compared factor by factor as well as by message. Values worked by hand get a
    // relative tolerance of 2e-5, since they carry about six figures; factors picked from a table
    // have to match to within a few float steps.
    if (c.result == RC_MESSAGES) {
      zenpr20::testing::ExpectRefusedAt(CalcItemCapacitor, it, c.messages.c_str(), kCapFactorBytes,
                                        {{kCapLambdaB, c.lambdaB, 2e-5f},
                                         {kCapPiE, c.piE, zenpr20::testing::kUlps},
                                         {kCapPiQ, c.piQ, zenpr20::testing::kUlps},
                                         {kCapPiCV, c.piCV, 2e-5f},
                                         {kCapPiC, c.piC, zenpr20::testing::kUlps},
                                         {kCapPiCF, c.piCF, zenpr20::testing::kUlps},
                                         {kCapPiSR, c.piSR, zenpr20::testing::kUlps},
                                         {kCapLambdaP, c.lambdaP, 2e-5f}});
      continue;
    }
    // A rate the model cannot produce, so the comparison at the end of the loop fails if the
    // calculation leaves the item's rate alone.
    it.Rate(-1.0f);
    // A failed ASSERT leaves the whole test, so the cases after it are not run; the trace names
    // the case that stopped it.
    ASSERT_EQ(CalcItemCapacitor(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    EXPECT_EQ(it.Messages(), c.messages);
    EXPECT_TRUE(it.PointerAtEnd());
    // The tolerance scales with the expected value because base rates run from about 0.0036 to
    // 0.38 in this table. For CK it is 0.00357089 x 2e-5, about 7e-8.
    EXPECT_NEAR(it.F(kCapLambdaB), c.lambdaB, c.lambdaB * 2e-5f);
    EXPECT_FLOAT_EQ(it.F(kCapPiE), c.piE);
    EXPECT_FLOAT_EQ(it.F(kCapPiQ), c.piQ);
    // For the styles without a capacitance factor the expected value is 0, and so is the
    // tolerance: the stored factor must then be exactly 0.
    EXPECT_NEAR(it.F(kCapPiCV), c.piCV, c.piCV * 2e-5f);
    EXPECT_FLOAT_EQ(it.F(kCapPiC), c.piC);
    EXPECT_FLOAT_EQ(it.F(kCapPiCF), c.piCF);
    EXPECT_FLOAT_EQ(it.F(kCapPiSR), c.piSR);
    EXPECT_NEAR(it.F(kCapLambdaP), c.lambdaP, c.lambdaP * 2e-5f);
    // Compared exactly: the item's rate is lambda_p itself, with no further factor or rounding
    // between the two.
    EXPECT_EQ(it.Rate(), it.F(kCapLambdaP));
  }
  // The working copy holds the capacitance in pF, or back in uF for the styles that use uF.
  Item ck = Capacitor({kCK, kMil, k125, kNF, 0, 0, kGB, 10, 25, 0, 0.5f});
  ASSERT_EQ(CalcItemCapacitor(ck.rec.data(), &ck.msg), RC_DONE);
  // 10 nF x 1000 = 10000 pF, the figure that goes into 0.41 x C^0.11 for CK.
  EXPECT_FLOAT_EQ(ck.Rf(kCapCapacitance), 10000.0f);
  // Entered in nF on purpose: CSR works in uF, so the value has to be converted back, and 2200 nF
  // must end as 2.2 rather than as 2200000 pF.
  Item csr = Capacitor({kCSR, kS, k125, kNF, 0, 0, kGF, 2200, 40, 0, 0.4f, 0.8f});
  ASSERT_EQ(CalcItemCapacitor(csr.rec.data(), &csr.msg), RC_DONE);
  EXPECT_FLOAT_EQ(csr.Rf(kCapCapacitance), 2.2f);
}

TEST(Capacitor217E, CheckMessages) {
  // The vsr here is the ratio expected after the check, not the one entered; that one sits in the
  // part.
  struct Case {
    const char* name;
    Part part;
    float applied, rated, libraryApplied, libraryRated;  // entered; the library's in the resolved block only
    std::int16_t result;
    float vsr;
    std::string messages;
  };
  // The base part has no VSR, so the check must derive it from voltages: 50 / 100 = 0.5. Each row
  // below departs from this part only in the fields it names.
  const Part ck = {kCK, kMil, k125, kNF, 0, 0, kGB, 10, 25, 0, NA};
  // Takes the part by value, so a row changes its own copy and the base stays as it is for the
  // next row.
  auto with = [](Part p, auto change) {
    change(p);
    return p;
  };
  // The rows fix how the check proceeds. Entered voltages give the ratio first, the library's 30 /
  // 60 serve when none are entered, and without either an entered VSR stays. A rated voltage of 0
  // is reported and the ratio stays NA. The ratio is set even when the style is wrong, and most
  // findings add up: VSR 1.2 and a bad temperature give two messages. A CSR resistance above 1.0
  // stops the check instead, so the missing quality in that row goes unreported.
  const Case cases[] = {
      {"VSR from the entered voltages", ck, 50, 100, NA, NA, RC_DONE, 0.5f, ""},
      {"from the resolved ones", ck, NA, NA, 30, 60, RC_DONE, 0.5f, ""},
      {"rated 0", ck, 50, 0, NA, NA, RC_MESSAGES, NA, " Rated voltage = 0\n"},
      {"VSR 1.0", with(ck, [](Part& p) { p.vsr = 1.0f; }), NA, NA, NA, NA, RC_DONE, 1.0f, ""},
      {"VSR 1.2, and a temperature CK has not", with(ck, [](Part& p) { p.vsr = 1.2f, p.temperature = k175; }), NA, NA,
       NA, NA, RC_MESSAGES, 1.2f,
       " Voltage stress ratio > 1.0\n Max rated temperature for current style must be  85 , 125 or 150\n"},
      {"CSR above 1.0 ohm/volt ends the check",
       with(ck, [](Part& p) { p.style = kCSR, p.quality = 0, p.resistance = 1.01f; }), 50, 100, NA, NA, RC_MESSAGES,
       0.5f, " Circuit resistance must be <= 1.0\n"},
      {"CSR at 1.0", with(ck, [](Part& p) { p.style = kCSR, p.quality = kS, p.resistance = 1.0f; }), 50, 100, NA, NA,
       RC_DONE, 0.5f, ""},
      {"no style", with(ck, [](Part& p) { p.style = 0; }), 50, 100, NA, NA, RC_MESSAGES, 0.5f, " Wrong style\n"},
      {"CMR without quality", with(ck, [](Part& p) { p.style = kCMR, p.quality = 0; }), 50, 100, NA, NA, RC_MESSAGES,
       0.5f, " Quality level must be  <S>,<T>,<R>,<P>,<M> or <L>\n"},
      {"CK with S, without temperature", with(ck, [](Part& p) { p.quality = kS, p.temperature = 0; }), 50, 100, NA, NA,
       RC_MESSAGES, 0.5f,
       " Quality level must be  <MIL> or <LOWER>\n Max rated temperature for current style must be  85 , 125 or 150\n"},
      {"CZ with M", with(ck, [](Part& p) { p.style = kCZ, p.quality = kM; }), 50, 100, NA, NA, RC_DONE, 0.5f, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Capacitor(c.part);
    // Has to follow Capacitor(), which has just set both voltages to not entered. Entered and
    // library values are written separately so that a row can supply either pair alone.
    bytes::put_f32(it.E(), kCapApplied, c.applied);
    bytes::put_f32(it.E(), kCapRated, c.rated);
    bytes::put_f32(it.R(), kCapApplied, c.libraryApplied);
    bytes::put_f32(it.R(), kCapRated, c.libraryRated);
    // The check takes the message pointer first and the record second, the reverse of
    // CalcItemCapacitor.
    EXPECT_EQ(CheckItemCapacitor(&it.msg, it.rec.data()), c.result);
    EXPECT_EQ(it.Messages(), c.messages);
    // Exact comparison works here: 0.5 and 1.0 have exact binary forms, and 1.2f and NA must come
    // through the check unchanged.
    EXPECT_EQ(it.Rf(kCapVsr), c.vsr);
  }
}

TEST(Capacitor217E, Columns) {
  // The numbers are column ids in the order they appear on screen. The cell tests below go by id,
  // so their arrays follow 1, 2, 3 and not this order: capacitance is id 6 but stands second in
  // the view.
  EXPECT_EQ(ViewOrder(kCapacitorWorkers, MODE_ITEM), (std::vector<std::int16_t>{1, 6, 4, 9, 7, 3, 5, 8, 2}));
  EXPECT_EQ(ViewOrder(kCapacitorWorkers, MODE_GLOBAL), (std::vector<std::int16_t>{1, 6, 4, 9, 7, 3, 5, 8, 2}));
  EXPECT_EQ(ViewOrder(kCapacitorWorkers, MODE_RESULTS), (std::vector<std::int16_t>{1, 2, 4, 3}));
  // The third number is the column's width. A title of two lines is stored as one string with each
  // line padded to that width: " Construction " and "   (CL,CLR)   " make 28 characters for a
  // width of 14.
  const ColumnTitle titles[] = {
      {MODE_ITEM, 3, 14, " Construction    (CL,CLR)   "}, {MODE_ITEM, 5, 12, " Configura-  tion (CG)  "},
      {MODE_ITEM, 7, 14, " Circuit       resist.(CSR) "}, {MODE_ITEM, 9, 5, " VSR "},
      {MODE_RESULTS, 1, 11, "    Lb     "},                 {MODE_RESULTS, 3, 7, " PI  cv"},
      {MODE_RESULTS, 4, 9, "  PI  q  "},
  };
  ExpectColumnTitles(kCapacitorWorkers, titles);

  // A CL of 100 mkF rated 125 C, dT 5, VSR from 50 V over 100 V.
  Item it = Capacitor({kCL, kMil, k125, kMkF, kSlugAllTantalum, 0, kGB, 100, 25, 5, NA});
  // The part has no VSR and no check or calculation runs before the cells are read, so the 0.5 in
  // column 9 has to be worked out for display from 50 / 100.
  bytes::put_f32(it.E(), kCapApplied, 50);
  bytes::put_f32(it.E(), kCapRated, 100);
  // Padding is part of the expected text, since each cell fills its column. "Slug,All Tantalum" is
  // cut to "Slug,All Tan" to fit 14 characters with a blank on each side.
  const char* const row[] = {" CL    ",        " MIL     ",       " Slug,All Tan ", " 125   ", " ---        ",
                             "  100.000 mkF ", "          --- ", "   5.0 ",        " 0.5 "};
  for (std::int16_t col = 1; col <= 9; ++col) EXPECT_EQ(it.Cell(GetFieldCapacitor, MODE_ITEM, col), row[col - 1]) << col;
  // Code 13 is "CM-molded" in the dialog's list but "CM-Mold" in the view, so the two texts have
  // to be maintained separately.
  it.E()[kCapQuality] = 13;
  EXPECT_EQ(it.Cell(GetFieldCapacitor, MODE_ITEM, 2), " CM-Mold ");
  // Without a unit the number still prints, followed by "--"; the calculation is what refuses such
  // a part.
  it.E()[kCapUnit] = 0;
  EXPECT_EQ(it.Cell(GetFieldCapacitor, MODE_ITEM, 6), "  100.000 --  ");

  // The CK of the model: lambda_b 0.00357089, piE 1, piCV 1.129, piQ 3; a CV shows piCV 0.00.
  Item ck = Capacitor({kCK, kMil, k125, kNF, 0, 0, kGB, 10, 25, 0, 0.5f});
  ASSERT_EQ(CalcItemCapacitor(ck.rec.data(), &ck.msg), RC_DONE);
  ck.MoveFactorsToResults();
  // Listed by column id, so piCV (3) comes before piQ (4), although the view shows them the other
  // way round. Rounding to the cell's decimals turns 0.00357089 into 0.003571 and 1.129234 into
  // 1.13.
  const char* const results[] = {"  0.003571 ", "   1.0 ", "  1.13 ", "    3.00 "};
  for (std::int16_t col = 1; col <= 4; ++col) EXPECT_EQ(ck.Cell(GetFieldCapacitor, MODE_RESULTS, col), results[col - 1]) << col;
  Item cv = Capacitor({kCV, kMil, k125, 0, 0, 0, kGB, NA, 25, 0, 0.5f});
  ASSERT_EQ(CalcItemCapacitor(cv.rec.data(), &cv.msg), RC_DONE);
  cv.MoveFactorsToResults();
  EXPECT_EQ(cv.Cell(GetFieldCapacitor, MODE_RESULTS, 3), "  0.00 ");
}

TEST(Capacitor217E, DialogStyleEnablesTheParameters) {
  // Each entry ties a code to its text in one list, trailing blanks included. Checking high codes
  // such as 30 and 13 also catches an entry dropped or added further up.
  const ListText lists[] = {
      {IDC_TYPE, 30, "CG "},         {IDC_CAP_TEMPERATURE, 10, "200"},     {IDC_CAP_UNIT, 0, "--"},
      {IDC_CAP_UNIT, 1, "mkF"},      {IDC_CAP_CONFIGURATION, 1, "FIXED   "}, {IDC_CAP_CONSTRUCTION, 2, "Foil,Hermetic    "},
      {IDC_CAP_QUALITY, 8, "M        "}, {IDC_CAP_QUALITY, 13, "CM-molded"},
  };
  // Configuration, construction and circuit resistance are listed although the style passed below
  // is CK, whose model uses none of them: choosing a style opens the whole set, and the check and
  // the calculation sort out what applies.
  const int parameters[] = {IDC_CAP_UNIT,        IDC_CAP_CONFIGURATION, IDC_CAP_CONSTRUCTION, IDC_CAP_TEMPERATURE,
                            IDC_CAP_QUALITY,     IDC_CAP_CAPACITANCE,   IDC_CAP_RESISTANCE,   IDC_CAP_DELTA_T,
                            IDC_CAP_RATED,       IDC_CAP_VSR,           IDC_CAP_APPLIED};
  ExpectStyleEnablesParameters(7, kCapacitorTemplate, "CAPACITOR  MIL-HDBK-217EN1", lists, parameters, kCK);
}

}  // namespace
}  // namespace zenpr06
