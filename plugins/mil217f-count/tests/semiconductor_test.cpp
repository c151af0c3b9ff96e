// The discrete semiconductors of the parts-count method: low- and high-frequency diodes and
// transistors, optoelectronic devices and semiconductor lasers. lambda_g by style (application,
// power, technology) and environment and piQ (the construction factor) worked by hand from the
// generic failure rate tables of MIL-HDBK-217F N2 Appendix A; the refusals of what indexes no
// table; the checks; the view columns; and the dialogs under a scripted user.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "plugins/framework/item_record.h"
#include "plugins/mil217f-count/conventions.h"
#include "plugins/mil217f-count/discrete.h"
#include "plugins/mil217f-count/hf_diode.h"
#include "plugins/mil217f-count/hf_transistor.h"
#include "plugins/mil217f-count/lf_diode.h"
#include "plugins/mil217f-count/lf_transistor.h"
#include "plugins/mil217f-count/optoelectronic.h"
#include "plugins/mil217f-count/semiconductor_laser.h"
#include "plugins/mil217f-count/tests/count_family_kit.h"
#include "plugins/mil217f-count/tests/dialog_fixture.h"
#include "plugins/mil217f-stress/tests/item_fixture.h"

namespace zenpr19 {
namespace {

using namespace framework;
using zenpr20::testing::Item;
using namespace zenpr19::testing;

// Host environment codes.
enum : std::uint8_t { kGB = 1, kGF = 3, kGM = 4, kNU = 8, kARW = 11, kAIC = 12, kAIF = 16, kAUC = 17, kAUF = 21,
                      kSF = 22, kML = 26, kCL = 27 };
// Qualities, 1-based.
enum : std::uint8_t { kJantxv = 1, kJantx, kJan, kLower, kPlastic };

// One family's entry points behind shared signatures, so that the same loops can drive all six
// families. The constants below fill it by position: a member added or moved here shifts their
// initialisers too. calc takes the record first and the message pointer second, check the other
// way round; the pointer types differ, so a swapped call does not compile.
struct Workers {
  std::uint8_t family;
  std::int16_t (*calc)(std::uint8_t*, char**);
  std::int16_t (*check)(char**, std::uint8_t*);
  std::int16_t (*view)(std::uint8_t, std::int16_t*, std::int16_t*);
  std::int16_t (*length)(std::uint8_t, std::int16_t, std::int16_t*);
  std::int16_t (*title)(std::uint8_t, char*, std::int16_t, std::int16_t);
  std::int16_t (*field)(std::uint8_t, std::int16_t, char*, std::uint8_t*);
};
constexpr Workers kLfDiode = {11, CalcItemLfDiode, CheckItemLfDiode, GetViewFieldsLfDiode, GetFieldLengthLfDiode,
                              GetFieldTitleLfDiode, GetFieldLfDiode};
constexpr Workers kLfTransistor = {12, CalcItemLfTransistor, CheckItemLfTransistor, GetViewFieldsLfTransistor,
                                   GetFieldLengthLfTransistor, GetFieldTitleLfTransistor, GetFieldLfTransistor};
constexpr Workers kHfDiode = {13, CalcItemHfDiode, CheckItemHfDiode, GetViewFieldsHfDiode, GetFieldLengthHfDiode,
                              GetFieldTitleHfDiode, GetFieldHfDiode};
constexpr Workers kHfTransistor = {14, CalcItemHfTransistor, CheckItemHfTransistor, GetViewFieldsHfTransistor,
                                   GetFieldLengthHfTransistor, GetFieldTitleHfTransistor, GetFieldHfTransistor};
constexpr Workers kOpto = {15, CalcItemOptoelectronic, CheckItemOptoelectronic, GetViewFieldsOptoelectronic,
                           GetFieldLengthOptoelectronic, GetFieldTitleOptoelectronic, GetFieldOptoelectronic};
// Lasers read the list bytes differently from the other five families: byte 1 is the technology
// and byte 2 the construction, so where a case gives a laser's b2 it is a construction code and
// not a quality.
constexpr Workers kLaser = {26, CalcItemSemiconductorLaser, CheckItemSemiconductorLaser,
                            GetViewFieldsSemiconductorLaser, GetFieldLengthSemiconductorLaser,
                            GetFieldTitleSemiconductorLaser, GetFieldSemiconductorLaser};

// A part with bytes 1, 2 and 3 (style, quality, third list) in both blocks.
Item Part(const Workers& w, std::uint8_t env, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3 = 0,
          std::uint8_t fill = 0) {
  // The fill is laid down first and the environment and lists are written over it. With a fill of
  // 0xFF the bytes not set here stand out from zero, so a calculation that relies on a cleared
  // record, or writes where it should not, shows up.
  Item it(w.family, fill);
  it.Environment(env);
  it.Choice(1, b1);
  it.Choice(2, b2);
  it.Choice(3, b3);
  return it;
}

// One computed case. The list codes are 1-based as the dialogs store them, and 0 stands for
// nothing chosen. lambdaG and piQ are the two factors before multiplication; ExpectRates forms the
// product itself.
struct RateCase {
  const char* name;
  const Workers* w;
  std::uint8_t env, b1, b2, b3;
  float lambdaG, piQ;
};

// Each case computed on a record filled with 0xFF: its factors, +68, the 12 factor bytes and
// nothing past them, and the family's lists decremented in the working copy.
void ExpectRates(std::span<const RateCase> cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The record is built anew for each case because calc changes it in place: it writes factors
    // and the rate, and makes the lists 0-based. A second calc on the same record would start from
    // codes already decremented.
    Item it = Part(*c.w, c.env, c.b1, c.b2, c.b3, 0xFF);
    // A fatal assertion returns from this helper, so a refused case also ends the cases after it;
    // the messages of the calculator are printed to tell why it refused.
    ASSERT_EQ(c.w->calc(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    EXPECT_FLOAT_EQ(it.F(kFactorLambdaG), c.lambdaG);
    EXPECT_FLOAT_EQ(it.F(kFactorFirst), c.piQ);
    // The product is formed in float as well, and the comparison allows a few units in the last
    // place. For the germanium analog diode in CL it is 1.5 x 0.7 = 1.05.
    EXPECT_FLOAT_EQ(it.Rate(), c.lambdaG * c.piQ);
    // Compared exactly, unlike the lines above: the rate kept among the factors and the rate of
    // the record must be the same float, with no rounding between them.
    EXPECT_EQ(it.F(kFactorLambda), it.Rate());
    // Three floats take bytes 0 to 11, so byte 12 is the first one beyond them and must still hold
    // the fill.
    EXPECT_EQ(it.E()[12], 0xFF);  // past the 12 factor bytes, untouched
    // The lists are decremented in the working copy.
    EXPECT_EQ(it.R()[1], static_cast<std::uint8_t>(c.b1 - 1));
    // The cast matters for code 0. The subtraction is done in int and gives -1, while the byte in
    // the record wraps to 255; without the cast the comparison would fail for a list with nothing
    // chosen.
    EXPECT_EQ(it.R()[2], static_cast<std::uint8_t>(c.b2 - 1));
    const bool third = c.w->family == 11 || c.w->family == 12;  // the others have no third list
    // For the four families without a third list the cases pass 0 here and the byte must stay 0.
    // Decrementing it by mistake would leave 255.
    EXPECT_EQ(it.R()[3], static_cast<std::uint8_t>(third ? c.b3 - 1 : c.b3));
  }
}

// Case names give the table entry and its divisor: 94 / 10^5 is 0.00094. The divisor depends on
// the choices, not just on the family. An NPN_SI in GB has the entry 150 with or without a power,
// but P <= 1W divides by 10^6 (0.00015) and no power by 10^4 (0.015). Style 0 is computed rather
// than refused: the diode takes the analog rate even when switching is chosen, and the transistor
// takes row 0 over 10^4 even when P <= 1W is chosen.
TEST(DiscreteRate, GenericFailureRatesAndQuality) {
  // Low-frequency diodes: styles 1 DIODE_SI, 2 DIODE_GE, 3 THYRISTOR, 4 SCR; applications
  // 1 analog, 2 switching, 3 voltage regulator, 4 voltage reference, 5 fast recovery, 6 and 7
  // power rectifiers, 8 transient suppressor, 9 current regulator. piQ 0.7, 1.0, 2.4, 5.5, 8.0.
  // Low-frequency transistors: 1 NPN_SI, 2 NPN_GE, 4 PNP_GE, 5 MOSFET, 6 JFET, 7 unijunction;
  // power 1 "P <= 1W", 2 "P > 1W".
  const RateCase cases[] = {
      {"LF diode SI switching, JANTX, GB: 94 / 10^5", &kLfDiode, kGB, 1, kJantx, 2, 0.00094f, 1.0f},
      {"LF diode GE analog, JANTXV, CL: 15000 / 10^4", &kLfDiode, kCL, 2, kJantxv, 1, 1.5f, 0.7f},
      {"LF diode voltage regulator, JAN, AIC: 660 / 10^4", &kLfDiode, kAIC, 1, kJan, 3, 0.066f, 2.4f},
      {"LF diode voltage reference, ARW (column 9): 1200 / 10^4", &kLfDiode, kARW, 1, kJan, 4, 0.12f, 2.4f},
      {"LF diode fast recovery, LOWER, GB: 23 / 10^3", &kLfDiode, kGB, 1, kLower, 5, 0.023f, 5.5f},
      {"LF diode Schottky power rectifier, PLASTIC, AUF: 3500 / 10^4", &kLfDiode, kAUF, 2, kPlastic, 6, 0.35f, 8.0f},
      {"LF diode H.V. stacks, SF: 14 / 10^4", &kLfDiode, kSF, 1, kJantx, 7, 0.0014f, 1.0f},
      {"LF diode transient suppressor, ML: 1800 / 10^4", &kLfDiode, kML, 1, kJantx, 8, 0.18f, 1.0f},
      {"LF diode current regulator, GF: 400 / 10^4", &kLfDiode, kGF, 1, kJantx, 9, 0.04f, 1.0f},
      {"thyristor whatever the application, GB: 25 / 10^4", &kLfDiode, kGB, 3, kJantx, 2, 0.0025f, 1.0f},
      {"SCR, CL: 11000 / 10^4", &kLfDiode, kCL, 4, kJantx, 0, 1.1f, 1.0f},
      {"LF diode without application: analog", &kLfDiode, kGB, 1, kJantx, 0, 0.0036f, 1.0f},
      {"LF diode without style: analog", &kLfDiode, kGB, 0, kJantx, 2, 0.0036f, 1.0f},
      {"NPN_SI, P <= 1W, GB: 150 / 10^6", &kLfTransistor, kGB, 1, kJantx, 1, 0.00015f, 1.0f},
      {"NPN_SI without power, GB: 150 / 10^4", &kLfTransistor, kGB, 1, kJantx, 0, 0.015f, 1.0f},
      {"NPN_GE, P <= 1W, AUF: 13000 / 10^6", &kLfTransistor, kAUF, 2, kJan, 1, 0.013f, 2.4f},
      {"PNP_GE, P > 1W, CL: 22000 / 10^4", &kLfTransistor, kCL, 4, kJantxv, 2, 2.2f, 0.7f},
      {"MOSFET, AUC: 5300 / 10^4", &kLfTransistor, kAUC, 5, kLower, 0, 0.53f, 5.5f},
      {"JFET, GB: 140 / 10^4", &kLfTransistor, kGB, 6, kJantx, 1, 0.014f, 1.0f},
      {"unijunction, ML: 8800 / 10^4", &kLfTransistor, kML, 7, kPlastic, 0, 0.88f, 8.0f},
      {"LF transistor without style: row 0 over 10^4", &kLfTransistor, kGB, 0, kJantx, 1, 0.015f, 1.0f},
  };
  // The array converts to a span, so cases can be added without stating a count.
  ExpectRates(cases);
}

// Quality is looked up by style for diodes: PLASTIC gives 50 for PIN but 0 for Schottky. A factor
// of 0 is no refusal here; calc returns RC_DONE with a rate of 0, and it is the check, tested
// further down, that objects to the combination. Style 0 also parts the two families: the
// transistor computes with row 0 (0.64 in GM), while the diode is refused.
TEST(HighFrequencyRate, GenericFailureRatesAndQuality) {
  // High-frequency diodes: 1 SI IMPATT, 2 Gunn, 3 tunnel, 4 PIN, 5 Schottky, 6 varactor, 7 step
  // recovery; piQ 0.5, 1.0, 5.0, 25, 50, for Schottky 0.5, 1.0, 1.8, 2.5, 0. High-frequency
  // transistors: 1 low noise, 2 power microwave, 3 GaAs power FET, 4 GaAs FET, 5 MOSFET, 6 JFET;
  // piQ 0.5, 1.0, 2.0, 5.0, 0.
  const RateCase cases[] = {
      {"SI IMPATT, JANTXV, GB: 86 / 10^2", &kHfDiode, kGB, 1, kJantxv, 0, 0.86f, 0.5f},
      {"Gunn, JAN, CL: 9400 / 10^2", &kHfDiode, kCL, 2, kJan, 0, 94.0f, 5.0f},
      {"tunnel, LOWER, GB: 40 / 10^4", &kHfDiode, kGB, 3, kLower, 0, 0.004f, 25.0f},
      {"PIN, PLASTIC, NU: 410 / 10^3", &kHfDiode, kNU, 4, kPlastic, 0, 0.41f, 50.0f},
      {"Schottky, JAN, GB: 47 / 10^3, its own piQ", &kHfDiode, kGB, 5, kJan, 0, 0.047f, 1.8f},
      {"Schottky, LOWER, CL: 14000 / 10^3 (handbook 14; the 16-bit entry 1400 gave 1.4)", &kHfDiode, kCL, 5,
       kLower, 0, 14.0f, 2.5f},
      {"Schottky, PLASTIC: piQ 0, lambda 0", &kHfDiode, kGB, 5, kPlastic, 0, 0.047f, 0.0f},
      {"varactor, JANTX, CL: 33000 / 10^4", &kHfDiode, kCL, 6, kJantx, 0, 3.3f, 1.0f},
      {"step recovery takes the varactor row: 120 / 10^4", &kHfDiode, kGB, 7, kJantx, 0, 0.012f, 1.0f},
      {"low noise, JANTXV, GB: 94 / 10^3", &kHfTransistor, kGB, 1, kJantxv, 0, 0.094f, 0.5f},
      {"power microwave, JAN, CL: 11000 / 10^3", &kHfTransistor, kCL, 2, kJan, 0, 11.0f, 2.0f},
      {"GaAs power FET, LOWER, GB: 42 / 10^2", &kHfTransistor, kGB, 3, kLower, 0, 0.42f, 5.0f},
      {"GaAs FET, AIF: 2300 / 10^3", &kHfTransistor, kAIF, 4, kJantx, 0, 2.3f, 1.0f},
      {"RF MOSFET, GB: 99 / 10^3", &kHfTransistor, kGB, 5, kJantx, 0, 0.099f, 1.0f},
      {"RF JFET, ML: 3600 / 10^3", &kHfTransistor, kML, 6, kJantx, 0, 3.6f, 1.0f},
      {"HF transistor, PLASTIC: piQ 0", &kHfTransistor, kGB, 5, kPlastic, 0, 0.099f, 0.0f},
      {"HF transistor without style: row 0", &kHfTransistor, kGM, 0, kJantx, 0, 0.64f, 1.0f},
  };
  ExpectRates(cases);
}

// The divisor can depend on the environment too. The photodiode entry 57 is divided by 10^4 in SF
// (0.0057), but the entry 11 in GB by 10^3 (0.011). Without a style the same two entries appear,
// both over 10^4, so GB gives 0.0011, a tenth of the photodiode rate. For lasers the construction
// factor takes the place of piQ: 5.1 x 3.3 = 16.83 for GaAs/AlGaAs without facet coating in GB.
TEST(OptoAndLaserRate, GenericFailureRatesAndFactors) {
  // Optoelectronic: 1 LED, 2 IRED, 3 phototransistor, 4 photodiode, 5..12 isolators, 13 LED
  // display, 14 diode array display. Lasers: technology 1 GaAs/AlGaAs, 2 InGaAs/InGaAsP;
  // construction 1 hermetic 1.0, 2 with facet coating 1.0, 3 without 3.3.
  const RateCase cases[] = {
      {"photodiode, SF: 57 / 10^4", &kOpto, kSF, 4, kPlastic, 0, 0.0057f, 8.0f},
      {"photodiode, GB: 11 / 10^3", &kOpto, kGB, 4, kJantx, 0, 0.011f, 1.0f},
      {"phototransistor, CL: 6600 / 10^3", &kOpto, kCL, 3, kJantxv, 0, 6.6f, 0.7f},
      {"LED, GB: 47 / 10^5", &kOpto, kGB, 1, kJan, 0, 0.00047f, 2.4f},
      {"IRED, CL: 28000 / 10^5", &kOpto, kCL, 2, kJantx, 0, 0.28f, 1.0f},
      {"single isolator photodiode, GB: 27 / 10^3", &kOpto, kGB, 5, kJantx, 0, 0.027f, 1.0f},
      {"dual isolator photodarlington, SF: 13 / 10^3", &kOpto, kSF, 12, kLower, 0, 0.013f, 5.5f},
      {"LED display, GB: 62 / 10^4", &kOpto, kGB, 13, kJantx, 0, 0.0062f, 1.0f},
      {"diode array display, CL: 36000 / 10^4", &kOpto, kCL, 14, kJantx, 0, 3.6f, 1.0f},
      {"no style: row 0 over 10^4 in SF as elsewhere", &kOpto, kSF, 0, kJantx, 0, 0.0057f, 1.0f},
      {"no style, GB: 11 / 10^4", &kOpto, kGB, 0, kJantx, 0, 0.0011f, 1.0f},
      {"GaAs/AlGaAs, without facet coating, GB: 5.1 x 3.3", &kLaser, kGB, 1, 3, 0, 5.1f, 3.3f},
      {"InGaAs/InGaAsP, hermetic, CL: 62000 / 10", &kLaser, kCL, 2, 1, 0, 6200.0f, 1.0f},
      {"InGaAs/InGaAsP, with facet coating, GM: 1350 / 10", &kLaser, kGM, 2, 2, 0, 135.0f, 1.0f},
  };
  ExpectRates(cases);
}

// Each case spoils one input and leaves the others valid, so the expected text can come from one
// cause. The codes past a list are the first invalid ones: 8 after seven diode styles, 3 after two
// technologies, 6 after five qualities. Style 0 is missing for low-frequency parts,
// optoelectronics and high-frequency transistors because those compute with a fallback row.
TEST(DiscreteRate, WhatIndexesNoTableIsRefused) {
  struct Case {
    const char* name;
    const Workers* w;
    std::uint8_t env, b1, b2;
    // The full text expected from the calculator, with its leading blank and closing newline.
    const char* message;
  };
  const Case cases[] = {
      {"HF diode without style", &kHfDiode, kGB, 0, kJantx, " Style not defined\n"},
      {"HF diode style past the list", &kHfDiode, kGB, 8, kJantx, " Style not defined\n"},
      {"laser without technology", &kLaser, kGB, 0, 1, " Technology not defined\n"},
      {"laser technology past the list", &kLaser, kGB, 3, 1, " Technology not defined\n"},
      {"laser without construction", &kLaser, kGB, 1, 0, " Construction not defined\n"},
      {"LF diode without quality", &kLfDiode, kGB, 1, 0, " Quality not defined\n"},
      {"HF transistor quality past the list", &kHfTransistor, kGB, 1, 6, " Quality not defined\n"},
      {"optoelectronic, environment 0", &kOpto, 0, 1, kJantx, " Illegal environment code 0\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The 12 is the size of the factor area, the same three floats that ExpectRates looks at. The
    // record carries the 0xFF fill so that a refusal is tried on a block that is not already zero.
    zenpr20::testing::ExpectRefused(c.w->calc, Part(*c.w, c.env, c.b1, c.b2, 0, 0xFF), c.message, 12);
  }
}

// The check is narrower than the calculator. It objects to PLASTIC for a Schottky diode and for a
// high-frequency transistor, the choices whose piQ is 0, and lets empty lists pass. Codes past the
// lists pass as well for the low-frequency transistor (9 and 9), so calc has to do its own range
// tests and cannot lean on a passed check.
TEST(DiscreteCheck, Messages) {
  struct Case {
    const char* name;
    const Workers* w;
    std::uint8_t b1, b2;
    const char* message;  // "" when the check passes
  };
  const Case cases[] = {
      {"Schottky, PLASTIC", &kHfDiode, 5, kPlastic, " This Quality level not applicable for this style\n"},
      {"Schottky, LOWER", &kHfDiode, 5, kLower, ""},
      {"PIN, PLASTIC", &kHfDiode, 4, kPlastic, ""},
      {"HF transistor, PLASTIC", &kHfTransistor, 3, kPlastic, " Invalid quality\n"},
      {"HF transistor without style, PLASTIC", &kHfTransistor, 0, kPlastic, " Invalid quality\n"},
      {"HF transistor, LOWER", &kHfTransistor, 3, kLower, ""},
      {"LF diode with nothing chosen", &kLfDiode, 0, 0, ""},
      {"LF transistor past its lists", &kLfTransistor, 9, 9, ""},
      {"optoelectronic with nothing chosen", &kOpto, 0, 0, ""},
      {"laser with nothing chosen", &kLaser, 0, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Part(*c.w, kGB, c.b1, c.b2);
    // A copy of the whole record, taken before the call, since the check may report but must not
    // change anything; calc, by contrast, rewrites its working copy.
    const auto before = it.rec;
    // The return code follows from the expected text: an empty string means RC_DONE, anything else
    // RC_MESSAGES. A message with the wrong code, or a code with no message, fails.
    EXPECT_EQ(c.w->check(&it.msg, it.rec.data()), *c.message != '\0' ? RC_MESSAGES : RC_DONE);
    EXPECT_EQ(it.Messages(), c.message);
    EXPECT_TRUE(it.PointerAtEnd());
    EXPECT_EQ(it.rec, before);
  }
}

// Order and numbering of the columns are separate things. Low-frequency parts show 1, 3, 2, that
// is style, then application or power, then quality, while each column number still names its own
// list byte. A change that renumbers columns to match the screen would break the cells.
TEST(DiscreteView, ColumnsAndCells) {
  struct Column {
    // Width is in characters. Title and cell are written out with their padding, so comparing the
    // strings also tests the alignment: " DIODE_SI  " fills the 11 characters of its column.
    std::int16_t width;
    const char* title;
    const char* cell;
  };
  struct Case {
    const char* name;
    const Workers* w;
    std::uint8_t env, b1, b2, b3;
    std::vector<std::int16_t> order;
    // Indexed by column number less one, not by display order: for a low-frequency diode the
    // second entry is the quality, though it is shown last.
    std::vector<Column> input;  // by column number
    Column results[2];
  };
  // The number of decimals belongs to the family. Low-frequency transistors print six (0.000150),
  // low-frequency diodes five (0.00094), high-frequency diodes four (0.0470), high-frequency
  // transistors three (0.420) and lasers two (6200.00). Small rates would vanish with fewer.
  const Case cases[] = {
      {"LF diode SI switching, JANTX, GB: 0.00094", &kLfDiode, kGB, 1, kJantx, 2, {1, 3, 2},
       {{11, "   Style   ", " DIODE_SI  "}, {9, "  Qual   ", " JANTX   "},
        {33, "           Application           ", " Switching                       "}},
       {{10, "   Lg     ", "  0.00094 "}, {7, " PI  q ", "  1.00 "}}},
      {"NPN_SI, JAN, P <= 1W, GB: 0.00015", &kLfTransistor, kGB, 1, kJan, 1, {1, 3, 2},
       {{13, "    Style    ", " NPN_SI      "}, {9, "  Qual   ", " JAN     "}, {9, "  Power  ", " P <= 1W "}},
       {{10, "    Lg    ", " 0.000150 "}, {7, " PI  q ", "  2.40 "}}},
      {"PNP_SI, P > 1W", &kLfTransistor, kGB, 3, kJan, 2, {1, 3, 2},
       {{13, "    Style    ", " PNP_SI      "}, {9, "  Qual   ", " JAN     "}, {9, "  Power  ", " P > 1W  "}},
       {{10, "    Lg    ", " 0.005700 "}, {7, " PI  q ", "  2.40 "}}},
      {"Schottky, JAN, GB: 0.047", &kHfDiode, kGB, 5, kJan, 0, {1, 2},
       {{34, "               Style              ", " SCHOTTKY BARRIER & POINT CONTACT "},
        {9, "  Qual   ", " JAN     "}},
       {{10, "   Lg     ", "   0.0470 "}, {7, " PI  q ", "  1.80 "}}},
      {"GaAs power FET, LOWER, GB: 0.42", &kHfTransistor, kGB, 3, kLower, 0, {1, 2},
       {{31, "             Style             ", " GaAs POWER FET                "}, {8, "  Qual  ", " LOWER  "}},
       {{10, "    Lg    ", "    0.420 "}, {7, " PI  q ", "  5.00 "}}},
      {"photodiode, PLASTIC, SF: 0.0057", &kOpto, kSF, 4, kPlastic, 0, {1, 2},
       {{33, "              Style              ", " PHOTODIODE                      "},
        {9, "  Qual   ", " PLASTIC "}},
       {{10, "    Lg    ", "  0.00570 "}, {7, " PI  q ", "  8.00 "}}},
      {"InGaAs/InGaAsP, without facet coating, CL: 6200", &kLaser, kCL, 2, 3, 0, {1, 2},
       {{16, "  Technology    ", " InGaAs/InGaAsP "},
        {35, "        Construction               ", " NONHERMETIC WITHOUT FACET COATING "}},
       {{10, "    Lg    ", "  6200.00 "}, {7, " PI  q ", "  3.30 "}}},
  };
  using V = std::vector<std::int16_t>;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::int16_t count = 0, columns[4] = {};
    // Both modes must give the same columns in the same order; the count and the array are
    // overwritten by each call, so the comparison follows at once.
    for (std::uint8_t mode : {MODE_ITEM, MODE_GLOBAL}) {  // a global change shows them all
      ASSERT_EQ(c.w->view(mode, &count, columns), 0);
      EXPECT_EQ(V(columns, columns + count), c.order);
    }
    ASSERT_EQ(c.w->view(MODE_RESULTS, &count, columns), 0);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(V(columns, columns + count), (V{1, 2}));

    Item it = Part(*c.w, c.env, c.b1, c.b2, c.b3);
    // The three workers are asked about the same mode and column, because width, title and cell
    // have to agree. A fatal assertion in here leaves just the lambda, and the loop goes on with
    // the next column.
    const auto expect = [&](std::uint8_t mode, std::int16_t column, const Column& want) {
      std::int16_t width = 0;
      char title[64] = {};
      ASSERT_EQ(c.w->length(mode, column, &width), 0);
      ASSERT_EQ(c.w->title(mode, title, 1, column), 0);
      EXPECT_EQ(width, want.width) << column;
      EXPECT_STREQ(title, want.title) << column;
      EXPECT_EQ(it.Cell(c.w->field, mode, column), want.cell) << column;
    };
    // Input cells are read before the calculation. Afterwards the lists in the working copy are
    // 0-based, so JANTX, code 2, stands there as 1.
    for (std::size_t i = 0; i < c.input.size(); ++i) expect(MODE_ITEM, static_cast<std::int16_t>(i + 1), c.input[i]);
    ASSERT_EQ(c.w->calc(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    // calc leaves its factors at the start of the entered block; the result columns are read once
    // they have been moved to the results. Without this step, or before calc, there would be no
    // rates to show.
    it.MoveFactorsToResults();
    for (std::int16_t column : {1, 2}) expect(MODE_RESULTS, column, c.results[column - 1]);
  }
  // Nothing chosen shows "---".
  Item it = Part(kLaser, kGB, 0, 4);
  EXPECT_EQ(it.Cell(GetFieldSemiconductorLaser, MODE_ITEM, 1), " ---            ");
  // Construction 4 lies one past the three known ones, so this covers an out-of-range code, while
  // the technology above covers 0. Both show the same dashes, padded to the column width.
  EXPECT_EQ(it.Cell(GetFieldSemiconductorLaser, MODE_ITEM, 2), " ---                               ");
}

using DiscreteDialog = CountDialogTest;

// Each template's caption and Type list; the other controls wait for a Type.
TEST_F(DiscreteDialog, Templates) {
  // types counts the entries of the Type list including entry 0 for no choice, so lastType is one
  // less: four diode styles make 5 entries with SCR at index 4. lastText keeps the trailing blanks
  // of the list entry.
  struct Case {
    std::uint8_t family;
    UINT templateId;
    const char* caption;
    int types;
    int lastType;
    const char* lastText;
    std::vector<int> parameters;
  };
  const Case cases[] = {
      {11, kLfDiodeTemplate, "Low Frequency Diodes MIL-HDBK-217FN2 Part Count", 5, 4, "SCR        ",
       {IDC_DISCRETE_QUALITY, IDC_LFD_APPLICATION}},
      {12, kLfTransistorTemplate, "Low Frequency Transistors MIL-HDBK-217FN2 Part Count", 8, 7, "UNIJUNCTION",
       {IDC_DISCRETE_QUALITY, IDC_LFT_POWER}},
      {13, kHfDiodeTemplate, "HIGH FREQUENCY DIODES MIL-HDBK-217FN2 Part Count", 8, 7,
       "STEP RECOVERY                   ", {IDC_DISCRETE_QUALITY}},
      {14, kHfTransistorTemplate, "HIGH FREQUENCY TRANSISTORS MIL-HDBK-217FN2 Part Count", 7, 6,
       "RF SI FET JFET                  ", {IDC_DISCRETE_QUALITY}},
      {15, kOptoelectronicTemplate, "OPTOELECTRONIC DEVICES MIL-HDBK-217FN2 Part Count", 15, 14,
       "DIODE ARRAY DISPLAY           ", {IDC_DISCRETE_QUALITY}},
      {26, kSemiconductorLaserTemplate, "SEMICONDUCTOR LASER DEVICES MIL-HDBK-217FN2 Part Count", 3, 2,
       "InGaAs|InGaAsP", {IDC_SLD_CONSTRUCTION}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    Record(c.family);
    // This queues a script; the dialog itself opens when Edit is called below. The steps therefore
    // have to be complete before that call, and the case captured by reference has to outlive it.
    ui_.Dialog(c.templateId)
        .Inspect([&c](HWND d) {
          EXPECT_EQ(Caption(d), c.caption);
          EXPECT_EQ(Count(d, IDC_TYPE), c.types);
          EXPECT_EQ(Entry(d, IDC_TYPE, c.lastType), c.lastText);
          for (int id : c.parameters) EXPECT_FALSE(Enabled(d, id)) << id;
        })
        .Select(IDC_TYPE, 1)
        .Inspect([&c](HWND d) {
          // The first entry after the dashes is enough to release the other lists, whatever the
          // family.
          for (int id : c.parameters) EXPECT_TRUE(Enabled(d, id)) << id;
        })
        .Click(IDCANCEL);
    // The cancelled dialog has to pass IDCANCEL back through Edit.
    EXPECT_EQ(Edit(MODE_BLOCK, 1), IDCANCEL);
  }
  EXPECT_TRUE(MessageBoxLog().empty());
}

// A Schottky diode in plastic is refused by the check until another quality is chosen.
TEST_F(DiscreteDialog, HighFrequencyDiodeCheck) {
  Record(13);
  // The first OK runs the check, which refuses PLASTIC for style 5. The dialog stays open after
  // the message is answered, so the script can pick JAN and press OK again; a dialog that closed
  // on the refusal could not take the remaining steps.
  ui_.Dialog(kHfDiodeTemplate)
      .Inspect([](HWND d) { EXPECT_EQ(Entry(d, IDC_DISCRETE_QUALITY, 5), "PLASTIC"); })
      .Select(IDC_TYPE, 5)
      .Select(IDC_DISCRETE_QUALITY, 5)
      .Click(IDOK)
      .Answer(IDOK, " This Quality level not applicable for this style\n")
      .Select(IDC_DISCRETE_QUALITY, 3)
      .Click(IDOK);
  ASSERT_EQ(Edit(MODE_BLOCK, 1), IDOK);
  // The entered block holds the list indexes as chosen, 1-based: style 5 and the corrected quality
  // 3, not the refused 5.
  EXPECT_EQ(E()[kHfdStyle], 5);
  EXPECT_EQ(E()[kHfdQuality], 3);
  EXPECT_EQ(E()[3], 0x7F);  // the byte without control keeps its new-item marker
  // One entry in the log means that the second OK was accepted without a message. The size is
  // asserted fatally because the next line reads the first entry.
  ASSERT_EQ(MessageBoxLog().size(), 1u);
  EXPECT_EQ(MessageBoxLog()[0].caption, kCaption);
}

// Every field of these dialogs comes from the parts library.
TEST(DiscreteDialogMembers, LibraryLoadTakesEveryField) {
  std::unique_ptr<CPartsCountDlg> dialogs[] = {
      std::make_unique<CLfDiodeDlg>(kLfDiodeTemplate, nullptr),
      std::make_unique<CSemiconductorLaserDlg>(kSemiconductorLaserTemplate, nullptr)};
  // Block offsets of the fields of each dialog, in the order of the array above: style, quality
  // and application for the diode, technology and construction for the laser.
  const std::vector<std::size_t> fields[] = {{1, 2, 3}, {1, 2}};
  for (std::size_t i = 0; i < 2; ++i) {
    // Each buffer gets its own pattern, so a byte in the output tells where it came from: 0x11
    // from the entered load, 0x22 from the library load, 0xEE from neither.
    std::uint8_t entered[kBlockSize], library[kBlockSize], out[kBlockSize], want[kBlockSize];
    std::memset(entered, 0x11, sizeof entered);
    std::memset(library, 0x22, sizeof library);
    std::memset(out, 0xEE, sizeof out);
    std::memset(want, 0xEE, sizeof want);
    dialogs[i]->LoadParams(entered, 0);
    // The second load, marked by the argument 1, comes from the library and must replace what the
    // first one set. A field left out of the library load would keep 0x11 and be stored as that.
    dialogs[i]->LoadParams(library, 1);
    dialogs[i]->StoreParams(out);
    for (std::size_t off : fields[i]) want[off] = 0x22;
    // The whole block is compared, so bytes that are not fields must stay 0xEE. For the laser that
    // includes byte 3, which the diode dialog does store.
    EXPECT_EQ(0, std::memcmp(out, want, kBlockSize)) << i;
  }
}

}  // namespace
}  // namespace zenpr19
