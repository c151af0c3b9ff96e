// 217E tubes: the table rates with the learning factor and the computed rates of magnetrons,
// klystrons, traveling wave tubes and transmitting tubes against MIL-HDBK-217E N1 worked
// by hand, the refusals, the check's units and ranges, the view columns and the dialog.
#include "plugins/mil217e-stress/tube.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cstring>
#include <string>

#include "platform/bytes.h"
#include "platform/ui/scripted.h"
#include "plugins/framework/edit_item.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/plugin_exports.h"
#include "plugins/framework/tests/dialog_reading.h"
#include "plugins/mil217f-stress/tests/family_test_kit.h"
#include "plugins/mil217f-stress/tests/item_fixture.h"
#include "plugins/mil217f-stress/tests/view_fixture.h"

namespace zenpr06 {
namespace {

using namespace framework;
using zenpr20::testing::Item;

// Types and units as stored (1-based).
constexpr std::uint8_t kReceiver = 1, kKlystronCw = 30, kMagnetron = 60, kMagnetronCw = 61, kCoaxial = 62,
                       kConventional = 63, kCwKlystron = 64, kPulsedKlystron = 65, kTravelingWave = 66,
                       kTransmitting = 67, kTriode = 68, kTetrode = 69, kPentode = 70;
// Codes as stored, with 0 for a unit that was not chosen. The calculation brings values to its own
// units, so 9000 with kMHz and 9 with kGHz are the same frequency.
constexpr std::uint8_t kMHz = 1, kGHz = 2, kW = 1, kKW = 2, kMW = 3;
// The same code can mean a different piE for another kind of tube: kEnvGB gives 0.5 for receivers
// and klystrons but 1 for magnetrons in the cases below.
constexpr std::uint8_t kEnvGB = 1, kEnvGF = 3, kEnvNS = 7, kEnvAIC = 12, kEnvCL = 27;
// The marker for a value not given. It must be caught before any arithmetic, where it would act as
// a huge number; zero is different, and a klystron may be entered with frequency and power 0.
constexpr float NA = FLT_MAX;

// One tube with defaults for what a case doesn't care about. The cases use designated
// initializers, which C++ accepts only in the order of declaration, so moving a member here breaks
// the tables below.
struct Tube {
  std::uint8_t type;
  float frequency = NA;
  std::uint8_t frequencyUnit = kGHz;
  float power = NA;
  std::uint8_t powerUnit = kKW;
  // Five years put the learning factor at 1, so a case that is silent about age isn't affected by
  // it. The formula 10 x years^-2.1 would give 0.34 there; the factor doesn't fall below 1 and
  // stands at 10 for less than a year.
  float years = 5, utilization = NA;
  std::uint8_t env = kEnvGB;
};

// Puts the values into a family 30 record exactly as given, without converting units or replacing
// markers. Both are the work of the code under test, and doing either here would hide a mistake in
// it.
Item Make(const Tube& t) {
  Item it(30);
  it.Environment(t.env);
  it.Choice(kTubeType, t.type);
  it.Choice(kTubeFrequencyUnit, t.frequencyUnit);
  it.Choice(kTubePowerUnit, t.powerUnit);
  it.Both(kTubeFrequency, t.frequency);
  it.Both(kTubeYears, t.years);
  it.Both(kTubeUtilization, t.utilization);
  it.Both(kTubePower, t.power);
  return it;
}

// Covers the two ways to a base rate: a table lookup by type, such as 10 for the receiver, and a
// formula in frequency and power, such as the one for pulsed magnetrons. Environment, learning,
// utilization and construction factors are then multiplied in where the type has them.
TEST(Tube217E, ModelWorkedByHand) {
  struct Case {
    const char* name;
    Tube tube;
    // A 0 means that the factor doesn't belong to the type and is left out of the product. The
    // receiver shows piU 0 and piC 0 and still has a rate: 10 x 0.5 x 1 = 5. Magnetrons have piU
    // but no piL, klystrons the reverse.
    float lambdaB, piE, piL, piU, piC, lambdaP;
  };
  // The transmitting tubes step between fixed rates instead of following a formula. The triode has
  // 75 at 0.1 GHz and 250 at 0.3 GHz, both at 100 kW; the tetrode has 100 at 2 kW and the pentode
  // 250 at 3 kW. Klystrons entered with frequency and power 0 get the fixed rates 230 and 190 in
  // place of their formulas.
  const Case cases[] = {
      {"receiver, GB, 5 years", {.type = kReceiver}, 10, 0.5f, 1, 0, 0, 5},
      // piL = 10 x 2^-2.1 = 2.332582; 250 x 7.6 x 2.332582.
      {"transmitting from the table, NS, 2 years", {.type = kTransmitting, .years = 2, .env = kEnvNS},
       250, 7.6f, 2.332582f, 0, 0, 4431.907f},
      {"klystron CW from the table, under a year", {.type = kKlystronCw, .years = 0.5f}, 120, 0.5f, 10, 0, 0, 600},
      {"CW magnetron in CL, utilization 1", {.type = kMagnetronCw, .utilization = 1, .env = kEnvCL},
       18, 2000, 0, 1, 0, 36000},
      // piU = 0.56 x 0.5 + 0.44.
      {"magnetron, utilization 0.5", {.type = kMagnetron, .utilization = 0.5f}, 18, 1, 0, 0.72f, 0, 12.96f},
      // 19 x 9^0.73 x (1000 x 0.001)^0.2 = 94.48234; x 1 x 0.72 x 5.4.
      {"conventional pulsed magnetron, 9 GHz, 1 MW",
       {.type = kConventional, .frequency = 9, .power = 1, .powerUnit = kMW, .utilization = 0.5f},
       94.48234f, 1, 0, 0.72f, 5.4f, 367.3473f},
      // 9000 MHz and 100000 W: 19 x 9^0.73 x 0.1^0.2 = 59.61433; GF 2.
      {"coaxial pulsed magnetron in MHz and W, GF",
       {.type = kCoaxial, .frequency = 9000, .frequencyUnit = kMHz, .power = 100000, .powerUnit = kW,
        .utilization = 1, .env = kEnvGF},
       59.61433f, 2, 0, 1, 1, 119.2287f},
      // 1000 MHz = 1 GHz: 46.1 x 1 + 1.09 x 1 + 29.
      {"CW klystron, 1000 MHz, 1 kW", {.type = kCwKlystron, .frequency = 1000, .frequencyUnit = kMHz, .power = 1},
       76.19f, 0.5f, 1, 0, 0, 38.095f},
      {"CW klystron without frequency and power", {.type = kCwKlystron, .frequency = 0, .power = 0},
       230, 0.5f, 1, 0, 0, 115},
      // 2.94 x 3 x 5000 x 0.001 + 66; under a year: piL 10.
      {"pulsed klystron, 3 GHz, 5 MW", {.type = kPulsedKlystron, .frequency = 3, .power = 5, .powerUnit = kMW,
                                        .years = 0.5f},
       110.1f, 0.5f, 10, 0, 0, 550.5f},
      {"pulsed klystron without frequency and power", {.type = kPulsedKlystron, .frequency = 0, .power = 0},
       190, 0.5f, 1, 0, 0, 95},
      // 11 x 1.00012^10 x 1.16^10 = 48.58405; AIC 5; no learning factor.
      {"traveling wave tube, 0.01 kW at 10 GHz, AIC",
       {.type = kTravelingWave, .frequency = 10, .power = 0.01f, .env = kEnvAIC}, 48.58405f, 5, 0, 0, 0, 242.9202f},
      {"triode at 0.1 GHz and 100 kW", {.type = kTriode, .frequency = 0.1f, .power = 100}, 75, 0.5f, 1, 0, 0, 37.5f},
      {"triode at 0.3 GHz", {.type = kTriode, .frequency = 0.3f, .power = 100}, 250, 0.5f, 1, 0, 0, 125},
      {"tetrode at 2 kW", {.type = kTetrode, .power = 2}, 100, 0.5f, 1, 0, 0, 50},
      {"pentode at 3 kW", {.type = kPentode, .power = 3}, 250, 0.5f, 1, 0, 0, 125},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Make(c.tube);
    // Overwrites the entered block after Make has filled it. The right rate can then come only
    // from the resolved values, and the pattern also shows how far the calculation writes.
    std::memset(it.E(), 0xAB, kBlockSize);
    ASSERT_EQ(CalcItemTube(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    EXPECT_EQ(it.Messages(), "");
    // Pairs a factor's offset in the block with its expected value, so one loop covers them and a
    // failure names the offset.
    const std::pair<std::size_t, float> factors[] = {
        {kTubeLambdaB, c.lambdaB}, {kTubePiE, c.piE}, {kTubePiL, c.piL},
        {kTubePiU, c.piU},         {kTubePiC, c.piC}, {kTubeLambdaP, c.lambdaP},
    };
    // The tolerance is relative, as the expected values run from 0.5 to 36000. For an expected 0
    // it becomes 0 as well, so a factor that doesn't apply must be exactly 0.
    for (const auto& [off, want] : factors) EXPECT_NEAR(it.F(off), want, want * 2e-5f) << "factor at " << off;
    // The rate in the record must be the very float of the lambdaP factor, hence the exact
    // comparison.
    EXPECT_EQ(it.Rate(), it.F(kTubeLambdaP));
    // The factors are written from the start of the entered block. The first byte behind them must
    // still hold the pattern, or the calculation wrote too far.
    EXPECT_EQ(it.E()[kTubeFactorBytes], 0xAB);
  }
}

// Calls CalcItemTube directly, without the check before it. The calculation therefore has to catch
// missing or impossible input by itself and must not count on CheckItemTube having run.
TEST(Tube217E, Refusals) {
  struct Case {
    const char* name;
    Tube tube;
    const char* message;
  };
  // Type 71 is one past the last type, kPentode. The last two rows guard the arithmetic: a million
  // kW is 1e9 W, and 1.00012^1e9 is past any float, while -1 GHz raised to 0.73 is not a number.
  // Both are refused with the same range messages that the check uses.
  const Case cases[] = {
      {"unset Type", {.type = 0}, " Wrong style\n"},
      {"Type 71", {.type = 71}, " Wrong style\n"},
      // Mends: a marker never enters the arithmetic, a rate that is no number is not reported.
      {"receiver without years", {.type = kReceiver, .years = NA}, " # of years not defined\n"},
      {"magnetron without utilization", {.type = kMagnetron}, " Utilization not defined\n"},
      {"traveling wave tube without frequency", {.type = kTravelingWave, .power = 1}, " Frequency not defined\n"},
      {"pentode without power", {.type = kPentode}, " Power not defined\n"},
      {"environment 28", {.type = kReceiver, .env = 28}, " Illegal environment code 28\n"},
      {"traveling wave tube of a million kW", {.type = kTravelingWave, .frequency = 10, .power = 1e6f},
       " Average output power value must be between  .000001 to 20 kW\n"},
      {"pulsed magnetron below 0 GHz", {.type = kCoaxial, .frequency = -1, .power = 100, .utilization = 1},
       " Operating Frequency value must be between 0.1 to 100 GHz\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Passes the number of factor bytes along with the message, so that the helper can look at the
    // factors as well as the text.
    zenpr20::testing::ExpectRefused(CalcItemTube, Make(c.tube), c.message, kTubeFactorBytes);
  }
}

// CheckItemTube looks at units first, then at the ranges of the type. Type 23 with neither unit
// set reports only the frequency unit, so the first fault ends the check.
TEST(Tube217E, CheckUnitsAndRanges) {
  struct Case {
    const char* name;
    Tube tube;
    const char* messages;  // "" passes
  };
  // The two openings shared by the range messages. The limits are added below, and their spacing
  // differs from one message to the next, so the strings must be kept to the letter.
  constexpr const char* kPower = " Average output power value must be between";
  constexpr const char* kFrequency = " Operating Frequency value must be between";
  // These strings have to live as long as the table, since its rows hold only the pointers from
  // c_str(). Building them inside the rows would leave the pointers dangling.
  const std::string powerRange = std::string(kPower) + " 10 to 5000 KW\n";
  const std::string twtPower = std::string(kPower) + "  .000001 to 20 kW\n";
  // The unit in the text is fixed and not the one entered: 0.2 GHz is refused as being outside 300
  // to 8000 MHz. The value is brought to the message's unit before it is compared.
  const std::string cwFrequency = std::string(kFrequency) + " 300 to 8000 MHz\n";
  // The klystrons have a second limit that falls with frequency. 20 MW at 5 GHz is inside 0.01 to
  // 25 MW but above 490 / 5^2.2 = 14.2 MW, so it gets the other message. At 3 GHz that limit is
  // about 43.7 MW, so 30 MW fails on the plain range.
  const std::string pulsedPower = std::string(kPower) + "  0.01 to 25 MW\n";
  const std::string pulsedFrequency = std::string(kFrequency) + " 0.2 to 6 GHz\n";
  const std::string magnetronFrequency = std::string(kFrequency) + " 0.1 to 100 GHz\n";
  const std::string twtFrequency = std::string(kFrequency) + " 0.1 to 18 GHz\n";
  // Limits are inclusive: the traveling wave tube passes at 0.000001 and at 20 kW and fails at
  // 20.001, and a utilization of exactly 1 passes. An unset Type is not refused as such here, but
  // it does need its units.
  const Case cases[] = {
      {"a receiver needs no units", {.type = 5, .frequencyUnit = 0, .powerUnit = 0}, ""},
      {"Type 23 does", {.type = 23, .frequencyUnit = 0, .powerUnit = 0}, " Frequency must be in < MHz > or < GHz >\n"},
      {"so does an unset Type", {.type = 0, .powerUnit = 0},
       " Average output power must be in < W > , <KW > or < MW >\n"},
      {"pulsed magnetron without a power unit", {.type = kCoaxial, .frequency = 9, .power = 100, .powerUnit = 0},
       " Average output power must be in < W > , <KW > or < MW >\n"},
      {"magnetron used above 1", {.type = kMagnetronCw, .utilization = 1.5f},
       " The ratio of radiate hours to filament hours may not exceed 1 \n"},
      {"magnetron used at 1", {.type = kMagnetronCw, .utilization = 1}, ""},
      {"pulsed magnetron at 5001 kW", {.type = kConventional, .frequency = 9, .power = 5001, .utilization = 1},
       powerRange.c_str()},
      {"pulsed magnetron at 100.5 GHz", {.type = kConventional, .frequency = 100.5f, .power = 10, .utilization = 1},
       magnetronFrequency.c_str()},
      {"CW klystron, 1000 MHz at 1 kW", {.type = kCwKlystron, .frequency = 1000, .frequencyUnit = kMHz, .power = 1},
       ""},
      {"CW klystron without frequency and power", {.type = kCwKlystron, .frequency = 0, .power = 0}, ""},
      {"CW klystron at 200 MHz", {.type = kCwKlystron, .frequency = 0.2f, .power = 1}, cwFrequency.c_str()},
      // L = 8000000 / 8000^1.7 = 1.852836.
      {"CW klystron at 8 GHz and 50 kW", {.type = kCwKlystron, .frequency = 8, .power = 50},
       " Average output power for given frequency may not exceed 1.852836\n"},
      {"pulsed klystron at 30 MW", {.type = kPulsedKlystron, .frequency = 3, .power = 30, .powerUnit = kMW},
       pulsedPower.c_str()},
      {"pulsed klystron at 6.5 GHz", {.type = kPulsedKlystron, .frequency = 6.5f, .power = 1, .powerUnit = kMW},
       pulsedFrequency.c_str()},
      // L = 490 / 5^2.2 = 14.205681 MW.
      {"pulsed klystron at 5 GHz and 20 MW", {.type = kPulsedKlystron, .frequency = 5, .power = 20, .powerUnit = kMW},
       " Average output power for given frequency may not exceed 14.205681\n"},
      {"traveling wave tube at 0.000001 kW", {.type = kTravelingWave, .frequency = 10, .power = 0.000001f}, ""},
      {"traveling wave tube at 20 kW", {.type = kTravelingWave, .frequency = 10, .power = 20}, ""},
      {"traveling wave tube at 20.001 kW", {.type = kTravelingWave, .frequency = 10, .power = 20.001f},
       twtPower.c_str()},
      {"traveling wave tube at 18.5 GHz", {.type = kTravelingWave, .frequency = 18.5f, .power = 1},
       twtFrequency.c_str()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Make(c.tube);
    // Must be copied before the check runs, as the comparison at the end of the loop needs the
    // untouched record.
    const auto before = it.rec;
    // The expected return code follows from the text: no message means RC_DONE, any message
    // RC_MESSAGES. The table needs no column for it.
    EXPECT_EQ(CheckItemTube(&it.msg, it.rec.data()), c.messages[0] == '\0' ? RC_DONE : RC_MESSAGES);
    EXPECT_EQ(it.Messages(), c.messages);
    EXPECT_TRUE(it.rec == before);  // the check changes nothing
  }
}

TEST(Tube217E, ViewColumns) {
  const framework::FamilyWorkers& w = kTubeWorkers;
  // ViewOrder gives the column numbers in the order they are shown. Power, column 4, stands before
  // column 3 here, and the base rate comes last in the results.
  EXPECT_EQ(zenpr20::testing::ViewOrder(w, MODE_GLOBAL), (std::vector<std::int16_t>{1, 2, 4, 3}));
  EXPECT_EQ(zenpr20::testing::ViewOrder(w, MODE_RESULTS), (std::vector<std::int16_t>{2, 3, 1}));
  // The third value is the column width, and a title can fill more than one line of it: the 16
  // characters of the learning factor's title make two lines of 8.
  zenpr20::testing::ExpectColumnTitles(w, {
      {MODE_ITEM, 1, 34, "               Type               "},
      {MODE_ITEM, 3, 8, " Learn   factor "},
      {MODE_ITEM, 4, 16, " Power average     or peak      "},
      {MODE_RESULTS, 2, 8, " PI  e  "},
      {MODE_RESULTS, 3, 6, " PI  l"},
  });

  Item klystron = Make({.type = kCwKlystron, .frequency = 9.5f, .power = 1});
  // The cells go by column number, not by display order: type, frequency, years, power. The
  // learning column shows the years entered, 5.0, and not the factor, which is 1 at that age.
  zenpr20::testing::ExpectCells(w, klystron, MODE_ITEM,
                                {" KLYSTRON CONTIN WAVE             ", "  9.5 GHz ", "    5.0 ", "       1.000 KW "});
  // With no values and no units, the number and its unit are dashed separately, and the cells keep
  // their full width so the columns stay aligned.
  Item magnetron = Make({.type = kMagnetron, .frequencyUnit = 0, .powerUnit = 0, .years = NA});
  zenpr20::testing::ExpectCells(w, magnetron, MODE_ITEM,
                                {" MAGNETRON CW                     ", "  --- --- ", "    --- ", "         --- -- "});
  Item pentode = Make({.type = kPentode});
  EXPECT_EQ(pentode.Cell(w.field, MODE_ITEM, 1), " TRANSMITTING PENTODE             ");

  Item receiver = Make({.type = kReceiver});
  // The results view needs factors to show, so the calculation runs first and MoveFactorsToResults
  // then puts them where that view reads them.
  ASSERT_EQ(CalcItemTube(receiver.rec.data(), &receiver.msg), RC_DONE);
  receiver.MoveFactorsToResults();
  zenpr20::testing::ExpectCells(w, receiver, MODE_RESULTS, {"   10.000 ", "   0.50 ", "  1.0 "});
}

// The Type list as the template holds it, the parameters waiting for a Type, the check's unit
// message on OK, and the seven fields in the entered block.
TEST(Tube217E, Dialog) {
  // The log is shared by the whole test program, and the count of two boxes below would be off
  // with entries left by an earlier test.
  ClearMessageBoxLog();
  auto rec = Item(30, 0x5A).EditRecord();  // bytes nobody may write hold 0x5A
  constexpr int kParameters[] = {IDC_TUBE_FREQUENCY_UNIT, IDC_TUBE_POWER_UNIT, IDC_TUBE_FREQUENCY,
                                 IDC_TUBE_POWER,          IDC_TUBE_YEARS,      IDC_TUBE_UTILIZATION};
  // Checks the whole group in one state and prints the id of a control that differs, since the
  // dialog switches these fields together with the Type.
  const auto expectEnabled = [&](HWND d, bool enabled) {
    for (int id : kParameters) EXPECT_EQ(framework::testing::Enabled(d, id), enabled) << id;
  };
  ui::ScriptedUi ui;
  ui.Dialog(kTubeTemplate)
      .Inspect([&](HWND d) {
        using namespace framework::testing;
        EXPECT_EQ(Caption(d), "TUBES  MIL-HDBK-217EN1");
        // One unset entry and 70 types, so an entry's number is the stored type code. The trailing
        // blanks in some of the names below belong to the text and are compared too.
        EXPECT_EQ(Count(d, IDC_TYPE), 71);
        EXPECT_EQ(Entry(d, IDC_TYPE, 1), "RECEIVER");
        EXPECT_EQ(Entry(d, IDC_TYPE, 2), "RECEIVER TRIODE            ");
        EXPECT_EQ(Entry(d, IDC_TYPE, 60), "MAGNETRON                  ");
        EXPECT_EQ(Entry(d, IDC_TYPE, 61), "MAGNETRON CW");
        EXPECT_EQ(Entry(d, IDC_TYPE, 70), "TRANSMITTING  PENTODE");
        EXPECT_EQ(Entry(d, IDC_TUBE_POWER_UNIT, 0), "--");
        EXPECT_EQ(Entry(d, IDC_TUBE_FREQUENCY_UNIT, 2), "GHz");
        expectEnabled(d, false);
      })
      .Select(IDC_TYPE, kCoaxial)
      .Inspect([&](HWND d) { expectEnabled(d, true); })
      .Select(IDC_TYPE, 0)
      .Answer(IDOK, "You must define Type of the part.")
      .Inspect([&](HWND d) { expectEnabled(d, false); })
      .Select(IDC_TYPE, kCoaxial)
      .Type(IDC_TUBE_FREQUENCY, "9")
      .Select(IDC_TUBE_FREQUENCY_UNIT, kGHz)
      .Type(IDC_TUBE_POWER, "100")
      .Type(IDC_TUBE_YEARS, "2")
      .Type(IDC_TUBE_UTILIZATION, "0.5")
      .Click(IDOK)
      .Answer(IDOK, " Average output power must be in < W > , <KW > or < MW >\n")
      .Select(IDC_TUBE_POWER_UNIT, kKW)
      .Click(IDOK);
  // Plays the script. The first OK fails on the missing power unit, yet the dialog stays open with
  // its contents, so choosing kKW and pressing OK again is enough to end with IDOK.
  ASSERT_EQ(EditItem(FindFamilyDialog(30), 0, MODE_BLOCK, 1, "", rec.data()), IDOK);
  EXPECT_EQ(ui.Failures(), "");
  // One box for the Type set back to unset, one for the missing power unit. A third would mean
  // that the corrected entries were still refused.
  ASSERT_EQ(MessageBoxLog().size(), 2u);
  EXPECT_EQ(MessageBoxLog()[1].caption, "MIL-HDBK-217EN1");

  const std::uint8_t* e = rec.data() + kItemEntered;
  EXPECT_EQ(e[0], 0);
  EXPECT_EQ(e[kTubeType], kCoaxial);
  EXPECT_EQ(e[kTubeFrequencyUnit], kGHz);
  EXPECT_EQ(e[kTubePowerUnit], kKW);
  // The float at offset 20 was never typed in and must hold the not-given marker. It takes up
  // bytes 20 to 23, which makes 24 the first byte that has to keep the filler.
  const std::pair<std::size_t, float> floats[] = {
      {kTubeFrequency, 9}, {kTubePower, 100}, {kTubeYears, 2}, {kTubeUtilization, 0.5f}, {20, FLT_MAX}};
  // Exact comparison is sound here, since 9, 100, 2 and 0.5 have exact float values.
  for (const auto& [off, v] : floats) EXPECT_EQ(bytes::get_f32(e, off), v) << off;
  EXPECT_EQ(e[24], 0x5A);  // behind the last field
}

}  // namespace
}  // namespace zenpr06
