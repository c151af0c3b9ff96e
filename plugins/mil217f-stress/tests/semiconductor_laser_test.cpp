// Semiconductor lasers: the model against MIL-HDBK-217F 6.13 worked by hand, its limits and
// refusals, the check, the view cells and the dialog.
#include "plugins/mil217f-stress/semiconductor_laser.h"

#include <gtest/gtest.h>

#include <cfloat>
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
constexpr std::uint8_t kGaAs = 1, kInGaAs = 2;
// The dialog's combo boxes use the same numbers: Select(IDC_TYPE, 2) stores kInGaAs, and entry 0
// there is the empty choice that OK refuses.
constexpr std::uint8_t kCw = 1, kPulsed = 2;
// In the model cases only the third value raises piQ, to 3.3; hermetic and facet-coated lasers
// both get 1.0.
constexpr std::uint8_t kHermetic = 1, kFacetCoating = 2, kNoFacetCoating = 3;

// A test that does not call HostGives gets no substrate value, which is why the substrate case of
// the model falls back to the default rise of 20.
class SemiconductorLaser : public testing::SubstrateHostTest {};

// A hermetic GaAs CW laser at GB, 1 A, 10 mW rated for 5 mW, Tj = 25 + 0:
// lambda_p = 3.23 x 4.4 with piI = piP = piQ = piE = piT = 1.
Item Example() {
  Item it(26);
  it.Choice(kSldType, kGaAs);
  it.Choice(kSldApplication, kCw);
  it.Choice(kSldConstruction, kHermetic);
  // Both writes the entered and the resolved block alike. With 10 rated and 5 required, piP = 0.5
  // x 10 / (10 - 5) = 1; equal powers would divide by zero, so the calculation refuses them.
  it.Both(kSldRatedPower, 10.0f);
  it.Both(kSldRequiredPower, 5.0f);
  // FLT_MAX is the "not given" marker. A CW laser calculates without a duty cycle, while the same
  // item set to pulsed is refused until it has one.
  it.Both(kSldDutyCycle, FLT_MAX);
  it.Both(kSldCurrent, 1.0f);
  // Zero is a given rise, not a missing one: Tj stays 25, the exponent is 0 and piT is 1. Theta
  // and power can therefore stay undefined below.
  it.Both(kSldDeltaTjc, 0.0f);
  it.Both(kSldTheta, FLT_MAX);
  it.Both(kSldPower, FLT_MAX);
  return it;
}

// One variation of Example() with the factors expected from it. lambdaP is the product of the
// seven before it, so a new case needs every factor worked out, not just the one it changes.
struct ModelCase {
  const char* name;
  std::function<void(Item&)> setup;
  float lambdaB, piA, piI, piP, piQ, piE, piT, lambdaP;
};

TEST_F(SemiconductorLaser, ModelWorkedByHand) {
  const ModelCase cases[] = {
      {"GaAs, CW", [](Item&) {}, 3.23f, 4.4f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 14.212f},
      // Duty 0.25: piA 0.5; 2 A: 2^0.68 = 1.6021398; 10 over 8 mW: 0.5 x 10 / 2; NS: 5.0;
      // Tj 50: exp(4635 x (1/298 - 1/323)) = 3.332911.
      {"InGaAs, pulsed",
       [](Item& it) {
         // For a pulsed laser piA is the square root of the duty cycle, 0.25^0.5 = 0.5, in place
         // of the fixed 4.4 of CW.
         it.Choice(kSldType, kInGaAs), it.Choice(kSldApplication, kPulsed), it.Both(kSldDutyCycle, 0.25f);
         // The rated power stays at Example's 10 mW, so the margin in piP is 10 - 8 = 2 and the
         // factor 2.5.
         it.Both(kSldCurrent, 2.0f), it.Both(kSldRequiredPower, 8.0f), it.Choice(kSldConstruction, kNoFacetCoating);
         it.Environment(6), it.Both(kSldDeltaTjc, 25.0f);
       },
       5.65f, 0.5f, 1.6021398f, 2.5f, 3.3f, 5.0f, 3.332911f, 622.2523f},
      {"facet coating", [](Item& it) { it.Choice(kSldConstruction, kFacetCoating); }, 3.23f, 4.4f, 1.0f, 1.0f, 1.0f,
       1.0f, 1.0f, 14.212f},
      // 25 A is accepted: 25^0.68 = 8.924815.
      {"25 A", [](Item& it) { it.Both(kSldCurrent, 25.0f); }, 3.23f, 4.4f, 8.924815f, 1.0f, 1.0f, 1.0f, 1.0f,
       14.212f * 8.924815f},
      // Tj 20: exp(4635 x (1/298 - 1/293)) = 0.7668828; Tj 75: exp(2.2347258) = 9.343919.
      {"Tj 20", [](Item& it) { it.Temperature(20.0f); }, 3.23f, 4.4f, 1.0f, 1.0f, 1.0f, 1.0f, 0.7668828f,
       14.212f * 0.7668828f},
      {"Tj 75", [](Item& it) { it.Both(kSldDeltaTjc, 50.0f); }, 3.23f, 4.4f, 1.0f, 1.0f, 1.0f, 1.0f, 9.343919f,
       14.212f * 9.343919f},
      // On a substrate: piQ = piE = piA = 1, neither environment nor duty read; no host value:
      // rise 20, Tj 45: exp(4635 x (1/298 - 1/318)) = 2.6597166.
      {"on a substrate",
       [](Item& it) {
         // Off a substrate these settings would be refused: codes from 28 up are outside the
         // environments, and pulsed needs a duty cycle that Example leaves undefined. Getting
         // RC_DONE is what proves that neither is read.
         it.OnSubstrate(), it.Environment(40), it.Choice(kSldApplication, kPulsed);
         // Example's rise of 0 has to be cleared first. As a given value it would win over the
         // default, leaving Tj at 25 and piT at 1.
         it.Choice(kSldConstruction, kNoFacetCoating), it.Both(kSldDeltaTjc, FLT_MAX), it.Both(kSldPower, 1.0f);
       },
       3.23f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 2.6597166f, 3.23f * 2.6597166f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh item, because the calculation writes its factors into the
    // record and a second run would start from changed data.
    Item it = Example();
    c.setup(it);
    // ASSERT rather than EXPECT: after a refusal the factor slots hold no result, and the
    // comparisons below would only add noise.
    ASSERT_EQ(CalcItemSemiconductorLaser(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    EXPECT_EQ(it.Messages(), "");
    const std::pair<std::size_t, float> want[] = {{kSldLambdaB, c.lambdaB}, {kSldPiA, c.piA}, {kSldPiI, c.piI},
                                                  {kSldPiP, c.piP},         {kSldPiQ, c.piQ}, {kSldPiE, c.piE},
                                                  {kSldPiT, c.piT},         {kSldLambdaP, c.lambdaP}};
    // The tolerance is relative, one part in ten thousand, since the values run from 0.5 to 622;
    // for 622.2523 it allows about 0.06.
    for (const auto& [off, v] : want) EXPECT_NEAR(it.F(off), v, v * 1e-4f) << "factor " << off;
    // The item's rate is lambda_p itself with no conversion of units, so the two must be equal to
    // the last bit.
    EXPECT_EQ(it.Rate(), it.F(kSldLambdaP));
    // No case derives a theta from the host, not even the one on a substrate, so the slot must
    // hold the marker and not a leftover number.
    EXPECT_EQ(it.F(kSldSubstrateTheta), FLT_MAX);
  }
}

// theta = (0.05 + 0.0092) / 0.04726^2 = 26.50539, rise = theta x 1 W, Tj = 51.50539:
// piT = exp(4635 x (1/298 - 1/324.50539)) = 3.5623323.
TEST_F(SemiconductorLaser, SubstrateTheta) {
  // The value has to be scripted before the calculation, which asks for it only when the item has
  // neither its own rise nor its own theta.
  HostGives(0.05f);
  Item it = Example();
  it.OnSubstrate();
  // Clears Example's given rise of 0; with it in place the host would not be asked and the
  // substrate theta would stay undefined.
  it.Both(kSldDeltaTjc, FLT_MAX);
  it.Both(kSldPower, 1.0f);
  ASSERT_EQ(CalcItemSemiconductorLaser(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
  // The derived theta goes to two places, the factor slot and the resolved block, and the resolved
  // rise is replaced too. At 1 W theta and rise are the same number, hence three equal
  // expectations.
  EXPECT_NEAR(it.F(kSldSubstrateTheta), 26.50539f, 1e-4f);
  EXPECT_NEAR(it.Rf(kSldTheta), 26.50539f, 1e-4f);
  EXPECT_NEAR(it.Rf(kSldDeltaTjc), 26.50539f, 1e-4f);
  EXPECT_NEAR(it.F(kSldPiT), 3.5623323f, 4e-4f);
  // On a substrate only lambda_b and piT differ from 1 here, so the rate is 3.23 x 3.5623323 =
  // 11.506. The tolerance is roughly that of piT times 3.23.
  EXPECT_NEAR(it.Rate(), 3.23f * 3.5623323f, 1.2e-3f);
}

TEST_F(SemiconductorLaser, Refusals) {
  struct Case {
    const char* name;
    std::function<void(Item&)> setup;
    const char* message;
  };
  // An undefined current gets this message as well, because FLT_MAX lies above the upper limit.
  // The limit itself is allowed: 25 A calculates in the model test, 25.1 A does not.
  constexpr const char* kCurrent = " Acceptable Current is beetwen 0 and 25A\n";
  // Required "---" ends here since FLT_MAX exceeds any rated power. Rated "---" would pass such a
  // comparison, so it needs a message of its own.
  constexpr const char* kPower = " The Rated Power must exceed the Required Power \n";
  // The literal is split before each C because C is a hex digit and would otherwise be read as
  // part of the \xF8 escape. The cases sit just outside the accepted ends: Tj 20 and 75 calculate
  // in the model test, 19.5 and 75.5 are refused.
  constexpr const char* kTemperature = " \xE3t is valid for +25\xF8" "C <= T <= +100\xF8" "C\n";
  const Case cases[] = {
      {"25.1 A", [](Item& it) { it.Both(kSldCurrent, 25.1f); }, kCurrent},
      {"-0.1 A", [](Item& it) { it.Both(kSldCurrent, -0.1f); }, kCurrent},
      {"current ---", [](Item& it) { it.Both(kSldCurrent, FLT_MAX); }, kCurrent},
      {"rated = required", [](Item& it) { it.Both(kSldRatedPower, 5.0f); }, kPower},
      {"required ---", [](Item& it) { it.Both(kSldRequiredPower, FLT_MAX); }, kPower},
      {"rated ---", [](Item& it) { it.Both(kSldRatedPower, FLT_MAX); }, " Power Rated not defined\n"},
      {"pulsed, duty ---", [](Item& it) { it.Choice(kSldApplication, kPulsed); }, " Duty Cycle not defined\n"},
      // Physical ranges: no negative power or duty, no duty above 100 %.
      {"pulsed, negative duty",
       [](Item& it) { it.Choice(kSldApplication, kPulsed), it.Both(kSldDutyCycle, -0.5f); },
       " Duty Cycle out of range\n"},
      {"pulsed, duty 150", [](Item& it) { it.Choice(kSldApplication, kPulsed), it.Both(kSldDutyCycle, 150.0f); },
       " Duty Cycle out of range\n"},
      {"required negative", [](Item& it) { it.Both(kSldRequiredPower, -5.0f); }, " Power Required out of range\n"},
      {"both negative", [](Item& it) { it.Both(kSldRatedPower, -1.0f), it.Both(kSldRequiredPower, -5.0f); },
       " Power Rated out of range\n"},
      {"environment 28", [](Item& it) { it.Environment(28); }, " Illegal environment code 28\n"},
      {"no rise", [](Item& it) { it.Both(kSldDeltaTjc, FLT_MAX); }, " Delta Tjc not defined\n"},
      {"Tj 19.5", [](Item& it) { it.Temperature(19.5f); }, kTemperature},
      {"Tj 75.5", [](Item& it) { it.Both(kSldDeltaTjc, 50.5f); }, kTemperature},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Example();
    c.setup(it);
    // The last factor slot starts at kSldSubstrateTheta and is a four-byte float, so adding 4
    // gives the end of the factors.
    testing::ExpectRefused(kSemiconductorLaserWorkers, it, c.message, kSldSubstrateTheta + 4,
                           testing::SubstrateThetaOnly(kSldSubstrateTheta));
  }
}

// The check needs no host, so this is a plain TEST. It covers two separate duties: refusing a
// rated power of 0, and clearing library values for rise and theta that the user's own entries
// overrule.
TEST(SemiconductorLaserCheck, RatedPowerAndJunction) {
  struct Case {
    const char* name;
    // The three values with an e prefix go into the entered block only; the rated power goes into
    // both.
    float rated, eDeltaTjc, eTheta, ePower;
    bool onSubstrate;
    const char* message;
    float rDeltaTjc, rTheta;  // afterwards; the library's are 7 and 8
  };
  const Case cases[] = {
      {"rated 10", 10.0f, FLT_MAX, FLT_MAX, FLT_MAX, false, "", 7.0f, 8.0f},
      {"rated ---", FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX, false, "", 7.0f, 8.0f},
      {"rated 0", 0.0f, FLT_MAX, FLT_MAX, FLT_MAX, false, " Rated optical power = 0\n", 7.0f, 8.0f},
      // Mend: an entered Delta Tjc does not turn the refusal into a pass.
      {"rated 0, Delta Tjc entered", 0.0f, 5.0f, 30.0f, 1.0f, false, " Rated optical power = 0\n", 7.0f, 8.0f},
      {"theta entered", 10.0f, FLT_MAX, 30.0f, FLT_MAX, false, "", FLT_MAX, 8.0f},
      {"P entered on a substrate", 10.0f, FLT_MAX, FLT_MAX, 1.0f, true, "", FLT_MAX, FLT_MAX},
      {"P entered off a substrate", 10.0f, FLT_MAX, FLT_MAX, 1.0f, false, "", FLT_MAX, 8.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Example();
    it.Both(kSldRatedPower, c.rated);
    // These stand for what the library supplied. 7 and 8 are distinct and differ from Example's
    // values, so a cleared, kept or swapped field can be told apart afterwards.
    bytes::put_f32(it.R(), kSldDeltaTjc, 7.0f);
    bytes::put_f32(it.R(), kSldTheta, 8.0f);
    bytes::put_f32(it.E(), kSldDeltaTjc, c.eDeltaTjc);
    bytes::put_f32(it.E(), kSldTheta, c.eTheta);
    bytes::put_f32(it.E(), kSldPower, c.ePower);
    // This decides the fate of the library's theta when only P is entered. Off a substrate it
    // stays, as P needs a theta to multiply; on one it is cleared to make room for the
    // substrate's.
    if (c.onSubstrate) it.OnSubstrate();
    EXPECT_EQ(CheckItemSemiconductorLaser(&it.msg, it.rec.data()), *c.message == '\0' ? RC_DONE : RC_MESSAGES);
    EXPECT_EQ(it.Messages(), c.message);
    // The message pointer must stand behind the last text, so that the next writer appends instead
    // of overwriting.
    EXPECT_TRUE(it.PointerAtEnd());
    EXPECT_EQ(it.Rf(kSldDeltaTjc), c.rDeltaTjc);
    EXPECT_EQ(it.Rf(kSldTheta), c.rTheta);
  }
}

TEST_F(SemiconductorLaser, Columns) {
  std::int16_t count = 0, columns[16] = {};
  EXPECT_EQ(GetViewFieldsSemiconductorLaser(MODE_ITEM, &count, columns), 0);
  // The numbers identify columns and their sequence is the display order: duty, column 6, is shown
  // ahead of the rated and required powers, columns 4 and 5.
  EXPECT_EQ(std::vector<std::int16_t>(columns, columns + count),
            (std::vector<std::int16_t>{1, 2, 3, 6, 4, 5, 7, 8, 9, 10, 11}));
  EXPECT_EQ(GetViewFieldsSemiconductorLaser(MODE_GLOBAL, &count, columns), 0);
  EXPECT_EQ(count, 9);
  EXPECT_EQ(GetViewFieldsSemiconductorLaser(MODE_RESULTS, &count, columns), 0);
  EXPECT_EQ(std::vector<std::int16_t>(columns, columns + count), (std::vector<std::int16_t>{6, 7, 5, 2, 3, 4, 1}));

  std::int16_t width = 0;
  char title[64];
  EXPECT_EQ(GetFieldLengthSemiconductorLaser(MODE_ITEM, 3, &width), 0);
  EXPECT_EQ(width, 35);
  // The title is a run of lines, each padded to the column's width: thirty characters make three
  // lines of ten here. Changing a width means padding the title again.
  EXPECT_EQ(GetFieldTitleSemiconductorLaser(MODE_ITEM, title, 3, 7), 0);
  EXPECT_STREQ(title, " Forward   Current    (mA)    ");
  EXPECT_EQ(GetFieldLengthSemiconductorLaser(MODE_RESULTS, 1, &width), 0);
  EXPECT_EQ(width, 13);
  EXPECT_EQ(GetFieldTitleSemiconductorLaser(MODE_RESULTS, title, 2, 4), 0);
  EXPECT_STREQ(title, " PI  p    ");

  // InGaAs, pulsed, facet coating; theta 20 x P 0.5 over 25.
  Item it = Example();
  it.Choice(kSldType, kInGaAs);
  it.Choice(kSldApplication, kPulsed);
  it.Choice(kSldConstruction, kFacetCoating);
  it.Both(kSldDutyCycle, 0.25f);
  it.Both(kSldCurrent, 1.5f);
  // The given rise must go, or theta and power would be shown as "---". Now the rise is 20 x 0.5 =
  // 10 and the last cell shows Tj = 25 + 10 = 35.
  it.Both(kSldDeltaTjc, FLT_MAX);
  it.Both(kSldTheta, 20.0f);
  it.Both(kSldPower, 0.5f);
  const std::vector<std::string> want = {" InGaAs/InGaAsP ",
                                         " PULSED   ",
                                         " NONHERMETIC WITH FACET COATING    ",
                                         "   10.000 ",
                                         "    5.000 ",
                                         "  0.25 ",
                                         "    1.500 ",
                                         "  20.0 ",
                                         "  0.50000 ",
                                         "  25.0 ",
                                         "  35.0 "};
  testing::ExpectCells(kSemiconductorLaserWorkers, it, MODE_ITEM, want);
  // An unknown column must leave the caller's buffer alone, so the '#' filling survives whole.
  EXPECT_EQ(it.Cell(GetFieldSemiconductorLaser, MODE_ITEM, 12), std::string(127, '#'));
  // A given Delta Tjc hides theta and power, a global change's mask included.
  it.Both(kSldDeltaTjc, 5.0f);
  // This differs from the kit's ShowJunction, which still shows an entered theta and P in a global
  // change when Delta Tjc is entered.
  EXPECT_EQ(it.Cell(GetFieldSemiconductorLaser, MODE_GLOBAL, 8), "   --- ");
  EXPECT_EQ(it.Cell(GetFieldSemiconductorLaser, MODE_GLOBAL, 9), "      --- ");
  EXPECT_EQ(it.Cell(GetFieldSemiconductorLaser, MODE_ITEM, 11), "  30.0 ");

  // The pulsed InGaAs laser of the model.
  Item done = Example();
  done.Choice(kSldType, kInGaAs);
  done.Choice(kSldApplication, kPulsed);
  done.Both(kSldDutyCycle, 0.25f);
  done.Both(kSldCurrent, 2.0f);
  done.Both(kSldRequiredPower, 8.0f);
  done.Choice(kSldConstruction, kNoFacetCoating);
  done.Environment(6);
  done.Both(kSldDeltaTjc, 25.0f);
  ASSERT_EQ(CalcItemSemiconductorLaser(done.rec.data(), &done.msg), RC_DONE);
  // The results view reads the result block, so the factors have to be moved there after the
  // calculation and before any cell is read.
  done.MoveFactorsToResults();
  // Listed by column number, not in the display order checked above: column 4, titled "PI  p", is
  // 2.500. The cells round, so 1.6021 shows as 1.60 and 3.3329 as 3.33.
  const std::vector<std::string> results = {"       5.650 ", " 0.5 ",  "  1.60 ", "    2.500 ",
                                            "  3.30 ",       "  5.00 ", "  3.33 "};
  testing::ExpectCells(kSemiconductorLaserWorkers, done, MODE_RESULTS, results);
}

TEST(SemiconductorLaserFields, Table) {
  ASSERT_EQ(kSemiconductorLaserFields.count, 11);
  EXPECT_EQ(kSemiconductorLaserFields.fields[3].type, FT_LIST);
  // The index counts from 0 and the view's columns from 1, so the two do not line up: rated power
  // is fields[4] but column 4.
  EXPECT_EQ(kSemiconductorLaserFields.fields[4].type, FT_FLOAT);
  EXPECT_EQ(kSemiconductorLaserFields.fields[4].offset, kSldRatedPower);
  EXPECT_EQ(kSemiconductorLaserFields.fields[10].offset, kSldPower);
}

class SemiconductorLaserDialog : public testing::ScriptedEdit {};

// The controls that depend on the technology. They are disabled while Type stands on its empty
// entry and must follow it in both directions.
constexpr int kParameters[] = {IDC_SLD_APPLICATION, IDC_SLD_CONSTRUCTION,   IDC_JUNCTION_DELTA_TJC,
                               IDC_SLD_DUTY_CYCLE,  IDC_SLD_CURRENT,        IDC_SLD_RATED_POWER,
                               IDC_SLD_REQUIRED_POWER, IDC_JUNCTION_THETA,  IDC_JUNCTION_POWER};

// The Technology handler; the check's refusal keeps the dialog open; the bytes behind the
// family's fields stay as they were.
TEST_F(SemiconductorLaserDialog, TechnologyHandlerAndCheck) {
  using framework::testing::Caption;
  using framework::testing::Count;
  using framework::testing::Entry;
  Record(26);
  // This only records the script; the steps run in this order once Edit opens the dialog below.
  ui_.Dialog(kSemiconductorLaserTemplate)
      .Inspect([](HWND d) {
        EXPECT_EQ(Caption(d), "SEMICONDUCTOR LASER DEVICES   MIL-HDBK-217FN2");
        // One more than the two technologies, because entry 0 is the empty choice; an entry's
        // index is thus the stored value.
        EXPECT_EQ(Count(d, IDC_TYPE), 3);
        EXPECT_EQ(Entry(d, IDC_TYPE, 2), "InGaAs|InGaAsP");
        EXPECT_EQ(Count(d, IDC_SLD_CONSTRUCTION), 4);
        EXPECT_EQ(Entry(d, IDC_SLD_CONSTRUCTION, 3), "NONHERMETIC WITHOUT FACET COATING");
        EXPECT_EQ(Entry(d, IDC_SLD_APPLICATION, 2), "PULSED");
        ExpectEnabled(d, kParameters, false);
      })
      .Select(IDC_TYPE, 1)
      .Inspect([](HWND d) { ExpectEnabled(d, kParameters, true); })
      .Select(IDC_TYPE, 0)
      .Answer(IDOK, testing::kNoTypeMessage)
      .Inspect([](HWND d) { ExpectEnabled(d, kParameters, false); })
      .Select(IDC_TYPE, 2)
      .Type(IDC_SLD_RATED_POWER, "0")
      .Click(IDOK)
      .Answer(IDOK, " Rated optical power = 0\n")
      .Type(IDC_SLD_RATED_POWER, "10")
      .Type(IDC_SLD_CURRENT, "1.5")
      .Click(IDOK);
  ASSERT_EQ(Edit(MODE_BLOCK, 1), IDOK);
  EXPECT_EQ(E()[kSldType], kInGaAs);
  EXPECT_EQ(bytes::get_f32(E(), kSldRatedPower), 10.0f);
  EXPECT_EQ(bytes::get_f32(E(), kSldCurrent), 1.5f);
  // Fields the user never touched keep the "not given" marker. OK accepts such an incomplete item,
  // and it is the calculation that later refuses what it misses.
  EXPECT_EQ(bytes::get_f32(E(), kSldDutyCycle), FLT_MAX);
  EXPECT_EQ(E()[0], 0);
  EXPECT_EQ(E()[32], 0x5A);
}

TEST_F(SemiconductorLaserDialog, LibraryFieldsAndUntouchedBytes) {
  // The first list holds the byte ranges of the fields, the second those that must not change.
  // Bytes 20 to 23 are in neither.
  testing::ExpectLibraryFields(26, {{1, 19}, {24, 31}}, {{0, 0}, {32, 63}});
}

}  // namespace
}  // namespace zenpr20
