// The small families of the parts-count method whose model is one generic failure rate times
// at most one factor: rotating devices, quartz crystals, meters, lamps and filters. Rates worked
// by hand from the generic failure rate tables of MIL-HDBK-217F N2 Appendix A; the refusals of
// unrated environments and of what indexes no table; the view columns; the dialogs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugins/framework/item_record.h"
#include "plugins/framework/tests/dialog_reading.h"
#include "plugins/mil217f-count/filter.h"
#include "plugins/mil217f-count/lamp.h"
#include "plugins/mil217f-count/meter.h"
#include "plugins/mil217f-count/quartz_crystal.h"
#include "plugins/mil217f-count/rotating_device.h"
#include "plugins/mil217f-count/tests/count_family_kit.h"

namespace zenpr19 {
namespace {

using namespace framework;
using namespace zenpr19::testing;

// The names give entry and divisor as in 69 / 10 = 6.9, and the divisor changes within a family:
// for rotating devices it is 1 for the sensor motor, 10 for the stepper motor and 10^3 for
// synchros. A missing quality is computed as Non-MIL for quartz (2.1) and meters (3.4), whereas
// filters refuse it.
TEST(SmallFamiliesRate, GenericFailureRatesAndFactors) {
  struct Case {
    const char* name;
    const FamilyWorkers* w;
    // Rotating devices use b1 for the Type. The other families leave b1 at 0 and start at b2:
    // quality for quartz, application for meters and lamps, construction for filters. Meters and
    // filters have their quality in b3.
    std::uint8_t family, env, b1, b2, b3;
    float lambdaG, piQ;  // piQ 0: the family has none
  };
  const FamilyWorkers* rot = &kRotatingDeviceWorkers;
  const FamilyWorkers* qcr = &kQuartzCrystalWorkers;
  const FamilyWorkers* met = &kMeterWorkers;
  const FamilyWorkers* lmp = &kLampWorkers;
  const FamilyWorkers* flt = &kFilterWorkers;
  const Case cases[] = {
      // Rotating devices by Type 1..9.
      {"motors, general, GB: 69 / 10", rot, 21, kGB, 1, 0, 0, 6.9f, 0},
      {"sensor motor, GB: 27 / 1", rot, 21, kGB, 2, 0, 0, 27.0f, 0},
      {"servo motor, AUC: 230 / 10", rot, 21, kAUC, 3, 0, 0, 23.0f, 0},
      {"stepper motor, CL: 12 / 10", rot, 21, kCL, 4, 0, 0, 1.2f, 0},
      {"synchros, CL: 24000 / 10^3", rot, 21, kCL, 5, 0, 0, 24.0f, 0},
      {"resolvers, ARW: 1800 / 10^3", rot, 21, kARW, 6, 0, 0, 1.8f, 0},
      {"elapsed time meter AC, NU: 180 / 1", rot, 21, kNU, 7, 0, 0, 180.0f, 0},
      {"elapsed time meter inverter, SF: 75 / 10", rot, 21, kSF, 8, 0, 0, 7.5f, 0},
      {"elapsed time meter commutator, MFF: 560 / 1", rot, 21, kMFF, 9, 0, 0, 560.0f, 0},
      // Quartz crystals: MIL-SPEC 1.0, anything else 2.1.
      {"quartz Non-MIL, GB: 32 / 10^3", qcr, 22, kGB, 0, 2, 0, 0.032f, 2.1f},
      {"quartz MIL-SPEC, CL: 16000 / 10^3", qcr, 22, kCL, 0, 1, 0, 16.0f, 1.0f},
      {"quartz without quality, NU", qcr, 22, kNU, 0, 0, 0, 0.51f, 2.1f},
      // Meters: direct current / 10^3, alternating / 10^2; MIL-SPEC 1.0, anything else 3.4.
      {"meter AC Non-MIL, AUC: 890 / 10^2", met, 24, kAUC, 0, 2, 2, 8.9f, 3.4f},
      {"meter DC MIL-SPEC, GB: 90 / 10^3", met, 24, kGB, 0, 1, 1, 0.09f, 1.0f},
      {"meter DC without quality, GF: 360 / 10^3", met, 24, kGF, 0, 1, 0, 0.36f, 3.4f},
      {"meter DC MIL-SPEC, MF (its own generic rate, not a part-stress piE): 5400 / 10^3", met, 24, kMFF, 0, 1, 1,
       5.4f, 1.0f},
      // Lamps: alternating current / 10, direct current / 1.
      {"lamp DC, GB", lmp, 28, kGB, 0, 2, 0, 13.0f, 0},
      {"lamp AC, GB: 39 / 10", lmp, 28, kGB, 0, 1, 0, 3.9f, 0},
      {"lamp AC, CL: 1000 / 10", lmp, 28, kCL, 0, 1, 0, 100.0f, 0},
      {"lamp DC, SF", lmp, 28, kSF, 0, 2, 0, 9.0f, 0},
      // Filters: LC and crystal / 10^2, the others / 10^3; MIL-SPEC 1.0, Non-MIL 2.9.
      {"filter LC & crystal Non-MIL, GB: 27 / 10^2", flt, 31, kGB, 0, 3, 2, 0.27f, 2.9f},
      {"filter ceramic-ferrite MIL-SPEC, CL: 2600 / 10^3", flt, 31, kCL, 0, 1, 1, 2.6f, 1.0f},
      {"filter discrete LC Non-MIL, AIF: 1100 / 10^3", flt, 31, kAIF, 0, 2, 2, 1.1f, 2.9f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both fills have to give the same factors, so that the result cannot hang on bytes the part
    // does not set. The last argument is the size of the factor area: two floats, 8 bytes, for
    // families without a piQ, and three floats, 12 bytes, for the others.
    for (std::uint8_t fill : {0x00, 0xFF})
      ExpectComputed(*c.w, ListPart(c.family, c.env, c.b1, c.b2, c.b3, fill), c.lambdaG, c.piQ, c.piQ != 0 ? 12 : 8);
  }
}

TEST(SmallFamiliesRate, HandbookEdgeCases) {
  // Quartz Non-MIL in GB: 0.032 x 2.1; filter LC & crystal Non-MIL: 0.27 x 2.9.
  Item quartz = ListPart(22, kGB, 0, 2, 0);
  ASSERT_EQ(kQuartzCrystalWorkers.calc(quartz.rec.data(), &quartz.msg), RC_DONE);
  // A tolerance instead of equality, as neither 0.032 nor 2.1 is exact in binary and the float
  // product may differ from the literal in its last bits.
  EXPECT_NEAR(quartz.Rate(), 0.0672f, 1e-7f);
  Item filter = ListPart(31, kGB, 0, 3, 2);
  ASSERT_EQ(kFilterWorkers.calc(filter.rec.data(), &filter.msg), RC_DONE);
  // The expected value is 0.27 x 2.9 = 0.783. The allowance is ten times the one for quartz
  // because the value, and with it the spacing of floats, is about ten times larger.
  EXPECT_NEAR(filter.Rate(), 0.783f, 1e-6f);
  // The calculators make their lists 0-based in the working copy.
  EXPECT_EQ(filter.R()[2], 2);
  // Non-MIL was entered as 2 and becomes index 1, just as construction 3 became 2 above.
  EXPECT_EQ(filter.R()[3], 1);
  EXPECT_EQ(filter.R()[1], 0);  // no control: not decremented
}

// Two kinds of refusal are mixed here. A valid choice can lack a rate in one environment:
// resolvers are refused in CL although synchros have 24.0 there, and a direct current meter is
// refused in ML although it is rated in GB. Other cases index no table, such as Type 10 after nine
// types or environment 28 after the last code, 27.
TEST(SmallFamiliesRate, Refusals) {
  struct Case {
    const char* name;
    const FamilyWorkers* w;
    std::uint8_t family, env, b1, b2, b3;
    const char* message;
    // Size of the factor area, 8 or 12 bytes, by the same rule as for the computed cases: 12 where
    // the family has a piQ.
    std::size_t factorBytes;
  };
  // Rotating devices and meters word the same situation differently, so the two texts are not
  // interchangeable.
  const char* kStyle = " This style not normally used in this environment\n";
  const char* kApplication = " This application not applicable for this environment\n";
  const Case cases[] = {
      {"motors, general in ML", &kRotatingDeviceWorkers, 21, kML, 1, 0, 0, kStyle, 8},
      {"motors, general in USL (ML)", &kRotatingDeviceWorkers, 21, kUSL, 1, 0, 0, kStyle, 8},
      {"resolvers in CL", &kRotatingDeviceWorkers, 21, kCL, 6, 0, 0, kStyle, 8},
      {"rotating device without Type", &kRotatingDeviceWorkers, 21, kGB, 0, 0, 0, " Type not defined\n", 8},
      {"rotating device Type past the list", &kRotatingDeviceWorkers, 21, kGB, 10, 0, 0, " Type not defined\n", 8},
      {"rotating device, environment 0", &kRotatingDeviceWorkers, 21, 0, 1, 0, 0, " Illegal environment code 0\n", 8},
      {"meter DC in ML", &kMeterWorkers, 24, kML, 0, 1, 1, kApplication, 12},
      {"meter AC in CL", &kMeterWorkers, 24, kCL, 0, 2, 1, kApplication, 12},
      {"meter without application", &kMeterWorkers, 24, kGB, 0, 0, 1, " Application not defined\n", 12},
      {"lamp without application", &kLampWorkers, 28, kGB, 0, 0, 0, " Application not defined\n", 8},
      {"lamp application past the list", &kLampWorkers, 28, kGB, 0, 3, 0, " Application not defined\n", 8},
      {"filter without construction", &kFilterWorkers, 31, kGB, 0, 0, 1, " Construction not defined\n", 12},
      {"filter without quality", &kFilterWorkers, 31, kGB, 0, 1, 0, " Quality not defined\n", 12},
      {"quartz, environment 28", &kQuartzCrystalWorkers, 22, 28, 0, 1, 0, " Illegal environment code 28\n", 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    zenpr20::testing::ExpectRefused(*c.w, ListPart(c.family, c.env, c.b1, c.b2, c.b3), c.message, c.factorBytes);
  }
}

TEST(SmallFamiliesCheck, FindsNothing) {
  for (const FamilyWorkers* w :
       {&kRotatingDeviceWorkers, &kQuartzCrystalWorkers, &kMeterWorkers, &kLampWorkers, &kFilterWorkers}) {
    // One record with family 21 serves all five checks, since each is called directly through its
    // own worker table. With 0xFF in the list bytes it also shows that codes past the lists raise
    // no message here; range errors are left to calc.
    Item it(21, 0xFF);  // nothing chosen, markers everywhere
    // The full record is kept for comparison, because a check that reports nothing must not alter
    // anything either.
    const auto before = it.rec;
    EXPECT_EQ(w->check(&it.msg, it.rec.data()), RC_DONE);
    EXPECT_EQ(it.Messages(), "");
    EXPECT_EQ(it.rec, before);
  }
}

TEST(SmallFamiliesView, ColumnsTitlesAndCells) {
  using zenpr20::testing::ExpectColumnTitles;
  using zenpr20::testing::ExpectViewOrder;
  // Item, block and global views must agree, so a column added for one of these modes has to be
  // added for the other two.
  for (std::uint8_t mode : {MODE_ITEM, MODE_BLOCK, MODE_GLOBAL}) {
    ExpectViewOrder(kRotatingDeviceWorkers, mode, {1});
    ExpectViewOrder(kQuartzCrystalWorkers, mode, {1});
    ExpectViewOrder(kMeterWorkers, mode, {1, 2});
    ExpectViewOrder(kLampWorkers, mode, {1});
    ExpectViewOrder(kFilterWorkers, mode, {1, 2});
  }
  // Rotating devices and lamps have no piQ and thus a single result column; the other three show
  // lambda_g and then piQ.
  ExpectViewOrder(kRotatingDeviceWorkers, MODE_RESULTS, {1});
  ExpectViewOrder(kQuartzCrystalWorkers, MODE_RESULTS, {1, 2});
  ExpectViewOrder(kMeterWorkers, MODE_RESULTS, {1, 2});
  ExpectViewOrder(kLampWorkers, MODE_RESULTS, {1});
  ExpectViewOrder(kFilterWorkers, MODE_RESULTS, {1, 2});

  // Each entry gives mode, column, width and title. Padding is part of the title: "Type" sits
  // between 17 blanks on either side to fill 38 characters.
  ExpectColumnTitles(kRotatingDeviceWorkers, {{MODE_ITEM, 1, 38, "                 Type                 "},
                                              {MODE_RESULTS, 1, 10, "    Lg    "}});
  ExpectColumnTitles(kQuartzCrystalWorkers, {{MODE_ITEM, 1, 10, "   Qual   "},
                                             {MODE_RESULTS, 1, 10, "    Lg    "},
                                             {MODE_RESULTS, 2, 7, " PI  q "}});
  ExpectColumnTitles(kMeterWorkers, {{MODE_ITEM, 1, 21, "     Application     "},
                                     {MODE_ITEM, 2, 10, "   Qual   "},
                                     {MODE_RESULTS, 2, 7, " PI  q "}});
  // The lamp's input title is asked for in block mode, where the other families use item mode, so
  // that this mode is covered for titles as well.
  ExpectColumnTitles(kLampWorkers, {{MODE_BLOCK, 1, 21, "     Application     "},
                                    {MODE_RESULTS, 1, 10, "    Lg    "}});
  ExpectColumnTitles(kFilterWorkers, {{MODE_ITEM, 1, 23, "     Construction      "},
                                      {MODE_ITEM, 2, 9, " Quality "},
                                      {MODE_RESULTS, 1, 10, "    Lg    "}});

  // Cells are listed by column. An empty results list belongs to the two cases without a Type or
  // application, which the calculators refuse and which therefore have no rate to display.
  struct Case {
    const char* name;
    const FamilyWorkers* w;
    std::uint8_t family, env, b1, b2, b3;
    std::vector<std::string> input, results;
  };
  // Number formats differ by family and are part of what is tested: the quartz rate 0.032 appears
  // in exponent form as 3.2E-002, the meter rate with three decimals and the lamp rate with two.
  const Case cases[] = {
      {"elapsed time meter, commutator DC, NU: 720", &kRotatingDeviceWorkers, 21, kNU, 9, 0, 0,
       {" ELAPSED TIME METER - Commutator DC   "}, {"   720.00 "}},
      {"rotating device without Type", &kRotatingDeviceWorkers, 21, kNU, 0, 0, 0, {" ---                                  "}, {}},
      {"quartz Non-MIL, GB", &kQuartzCrystalWorkers, 22, kGB, 0, 2, 0, {" Non-MIL  "}, {" 3.2E-002 ", "  2.10 "}},
      {"meter AC Non-MIL, AUC", &kMeterWorkers, 24, kAUC, 0, 2, 2, {" Alternating current   ", " Non-MIL  "},
       {"    8.900 ", "  3.40 "}},
      {"lamp AC, GB", &kLampWorkers, 28, kGB, 0, 1, 0, {" Altermating Current "}, {"     3.90 "}},
      {"lamp without application", &kLampWorkers, 28, kGB, 0, 0, 0, {" --                  "}, {}},
      {"filter LC & crystal Non-MIL, GB", &kFilterWorkers, 31, kGB, 0, 3, 2,
       {" DISCRETE LC & CRYSTAL ", " Non-MIL               "}, {"    0.270 ", "  2.90 "}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectViewCells(*c.w, ListPart(c.family, c.env, c.b1, c.b2, c.b3), c.input, c.results);
  }
}

TEST(SmallFamiliesDialog, TemplatesAndLibraryFields) {
  // Each entry names a template, its caption, one list control, the number of entries and some
  // texts by index. The count includes entry 0 for no choice, so nine rotating types make 10.
  // Filters appear twice because their template has two lists to look at.
  ExpectTemplateLists({
      {kRotatingDeviceTemplate, "ROTATING DEVICES MIL-HDBK-217FN2 Part Count", IDC_TYPE, 10,
       {{0, "---"}, {1, "Motors, General"}, {2, "Sensor Motor"}, {6, "Resolvers"},
        {8, "ELAPSED TIME METER - Inverter Driver"}, {9, "ELAPSED TIME METER - Ccmmutator DC"}}},
      {kQuartzCrystalTemplate, "QUARTZ CRYSTALS  MIL-HDBK-217FN2 Part Count", IDC_QCR_QUALITY, 3,
       {{0, "---"}, {1, "MIL-SPEC"}, {2, "Non-MIL"}}},
      {kMeterTemplate, "METERS  MIL-HDBK-217FN2 Part Count", IDC_MET_APPLICATION, 3,
       {{1, "Direct current"}, {2, "Alternating current"}}},
      {kLampTemplate, "LAMPS INCANDESCENT MIL-HDBK-217FN2 Part Count", IDC_LMP_APPLICATION, 3,
       {{0, "--"}, {1, "Altermating Current"}, {2, "Direct Current"}}},
      {kFilterTemplate, "FILTERS MIL-HDBK-217FN2 Part Count", IDC_FLT_CONSTRUCTION, 4,
       {{1, "CERAMIC-FERRITE"}, {3, "DISCRETE LC & CRYSTAL "}}},
      {kFilterTemplate, "FILTERS MIL-HDBK-217FN2 Part Count", IDC_FLT_QUALITY, 3, {{2, "Non-MIL"}}},
  });
  // Every control is a library field.
  ExpectLibraryFields(21, {{1, 1}});
  // The pairs bound the block bytes the lists occupy: {2, 2} is byte 2 alone and {2, 3} takes in
  // bytes 2 and 3, matching b2 and b3 of the rate cases. A control added to a dialog needs its
  // byte included here.
  ExpectLibraryFields(22, {{2, 2}});
  ExpectLibraryFields(24, {{2, 3}});
  ExpectLibraryFields(28, {{2, 2}});
  ExpectLibraryFields(31, {{2, 3}});
}

// Adds nothing to its base; it gives the dialog tests below a group name of their own.
class SmallFamiliesEdit : public zenpr20::testing::ScriptedEdit {};

// A meter needs no Type: its lists are enabled from the start and OK takes what was chosen.
TEST_F(SmallFamiliesEdit, MeterBlock) {
  using framework::testing::Caption;
  using framework::testing::Enabled;
  // The record has to be of the meter family before Edit runs, and the script after it has to name
  // the meter template that the family opens.
  Record(24);
  ui_.Dialog(kMeterTemplate)
      .Inspect([](HWND d) {
        EXPECT_EQ(Caption(d), "METERS  MIL-HDBK-217FN2 Part Count");
        EXPECT_TRUE(Enabled(d, IDC_MET_APPLICATION));
        EXPECT_TRUE(Enabled(d, IDC_MET_QUALITY));
      })
      .Select(IDC_MET_APPLICATION, 2)
      .Select(IDC_MET_QUALITY, 1)
      .Click(IDOK);
  // The scripted steps run inside this call. It is asserted fatally because the block read below
  // is meaningful only after an accepted OK.
  ASSERT_EQ(Edit(MODE_BLOCK, 1), IDOK);
  EXPECT_TRUE(MessageBoxLog().empty());
  // Stored as the list index, so 2 is Alternating current and, on the next line, 1 is MIL-SPEC.
  // They become 0-based later, in the working copy of the calculation.
  EXPECT_EQ(E()[kMetApplication], 2);
  EXPECT_EQ(E()[kMetQuality], 1);
  EXPECT_EQ(E()[1], 0);     // the preset "---" of the list without control
  EXPECT_EQ(E()[4], 0x5A);  // past the block's fields
  EXPECT_EQ(R()[2], 0x5A);  // a block edit writes the entered block only
}

}  // namespace
}  // namespace zenpr19
