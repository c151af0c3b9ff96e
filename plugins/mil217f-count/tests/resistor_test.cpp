// Resistors, variable resistors and capacitors of the parts-count method: lambda_g by style and
// environment and piQ by quality, worked by hand from the generic failure rate tables of
// MIL-HDBK-217F N2 Appendix A; the styles not rated in an environment; the checks that tie the
// quality to the style; the view columns; and the three dialogs under a scripted user.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "plugins/framework/item_record.h"
#include "plugins/mil217f-count/capacitor.h"
#include "plugins/mil217f-count/conventions.h"
#include "plugins/mil217f-count/resistor.h"
#include "plugins/mil217f-count/tests/count_family_kit.h"
#include "plugins/mil217f-count/tests/dialog_fixture.h"
#include "plugins/mil217f-count/variable_resistor.h"
#include "plugins/mil217f-stress/tests/item_fixture.h"

namespace zenpr19 {
namespace {

using namespace framework;
using zenpr20::testing::Item;
using namespace zenpr19::testing;

// Host environment codes.
enum : std::uint8_t { kGB = 1, kGF = 3, kGM = 4, kNU = 8, kARW = 11, kAIC = 12, kAIF = 16, kAUC = 17,
                      // The list holds the codes that the cases below use. The accepted range is 1
                      // to 27: Refusals expects 0 and 28, one step outside on either side, to be
                      // turned down.
                      kAUF = 21, kSF = 22, kMFF = 23, kML = 26, kCL = 27 };

using Calc = std::int16_t (*)(std::uint8_t*, char**);
using Check = std::int16_t (*)(char**, std::uint8_t*);

// A part of `family` with its style and quality (1-based) in both blocks.
Item Part(std::uint8_t family, std::uint8_t env, std::uint8_t style, std::uint8_t quality, std::uint8_t fill = 0) {
  // The fill value shows which bytes a calculation leaves alone. ExpectRates passes 0xFF and later
  // looks for it just behind the factors.
  Item it(family, fill);
  it.Environment(env);
  // In all three families byte 1 of the block is the style and byte 2 the quality. ExpectRates
  // reads the same two offsets back through R().
  it.Choice(1, style);
  it.Choice(2, quality);
  return it;
}

// The name goes into the failure trace and, where the rate comes from a table cell, often spells
// out the division, so a wrong lambdaG can be checked against the table without other notes. The
// product of the two factors is not stored here; ExpectRates forms it.
struct RateCase {
  const char* name;
  std::uint8_t env, style, quality;
  float lambdaG, piQ;
};

// Runs one calculation per case on a fresh item. A fresh one is needed because the calculation
// changes its input: it puts the factors over the entered choices and decrements the choices in
// the working copy, so a second run on the same item would start from different values.
void ExpectRates(std::uint8_t family, Calc calc, const std::vector<RateCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Part(family, c.env, c.style, c.quality, 0xFF);
    // A fatal failure returns from this helper, so the remaining cases of the same table are not
    // run.
    ASSERT_EQ(calc(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    EXPECT_EQ(it.Messages(), "");
    // The comparison allows a few units in the last place, not a fixed distance, so a rate of
    // 5.7e-6 is held as tightly as one of 30.
    EXPECT_FLOAT_EQ(it.F(kFactorLambdaG), c.lambdaG);
    EXPECT_FLOAT_EQ(it.F(kFactorFirst), c.piQ);
    EXPECT_FLOAT_EQ(it.F(kFactorLambda), c.lambdaG * c.piQ);
    // Exact equality is meant here: the rate handed to the host has to be the very float stored as
    // the last factor, not a second computation of it.
    EXPECT_EQ(it.Rate(), it.F(kFactorLambda));
    EXPECT_EQ(it.E()[12], 0xFF);  // past the 12 factor bytes, untouched
    // The cast matters for the case without a style: 0 - 1 is -1 as an int, but the byte in the
    // record wraps to 255. Style 95 becomes 94 in the same way.
    EXPECT_EQ(it.R()[1], static_cast<std::uint8_t>(c.style - 1));  // decremented in the working copy
    EXPECT_EQ(it.R()[2], static_cast<std::uint8_t>(c.quality - 1));
  }
}

// The divisor belongs to the table cell and not to the whole row: RZ is 160 / 10^5 in GB but 36000
// / 10^4 in CL. With the quality applied, RER60 in AUF gives 0.98 * 0.03 = 0.0294. The last two
// cases pin the fallback: a style of 0 or beyond 94 is computed with the RC row instead of being
// refused.
TEST(ResistorRate, GenericFailureRatesAndQuality) {
  // Styles 1 RC, 2 RCR, 3 RZ, 4 RBR, 5 RB, 6 RD, 7 RE, 18 RER60, 21 RER75, 22 RL, 25 RNR, 26 RW,
  // 61 RW81, 70 RWR89, 71 RTH, 91 RTH42, 92 RNC, 94 RM; qualities 1 S .. 4 M, 5 MIL, 6 LOWER.
  ExpectRates(5, CalcItemResistor, {
      {"RC, MIL, GB: 22 / 10^4", kGB, 1, 5, 0.0022f, 3.0f},
      {"RCR, R, ARW (column 9): 2500 / 10^4", kARW, 2, 2, 0.25f, 0.1f},
      {"RZ, S, CL: 36000 / 10^4", kCL, 3, 1, 3.6f, 0.03f},
      {"RZ, LOWER, GB: 160 / 10^5", kGB, 3, 6, 0.0016f, 10.0f},
      {"RBR, P, CL: 45000 / 10^4", kCL, 4, 3, 4.5f, 0.3f},
      {"RB, M, SF: 12 / 10^4", kSF, 5, 4, 0.0012f, 1.0f},
      {"RD, CL: 18000 / 10^3", kCL, 6, 5, 18.0f, 3.0f},
      {"RD, NU: 4300 / 10^4", kNU, 6, 5, 0.43f, 3.0f},
      {"RE, GB: 16 / 10^3", kGB, 7, 5, 0.016f, 3.0f},
      {"RER60, AUF: 980 / 10^3", kAUF, 18, 1, 0.98f, 0.03f},
      {"RER75, CL: 30000 / 10^3", kCL, 21, 2, 30.0f, 0.1f},
      {"RL, CL: 7000 / 10^3", kCL, 22, 5, 7.0f, 3.0f},
      {"RNR, AIC: 800 / 10^4", kAIC, 25, 3, 0.08f, 0.3f},
      {"RW, CL: 16000 / 10^3", kCL, 26, 6, 16.0f, 10.0f},
      {"RW81, MF: 3600 / 10^4", kMFF, 61, 5, 0.36f, 3.0f},
      {"RWR89, GM: 1600 / 10^4", kGM, 70, 4, 0.16f, 1.0f},
      {"RTH, GB: 14 / 10^4", kGB, 71, 5, 0.0014f, 3.0f},
      {"RTH42, CL: 25000 / 10^4", kCL, 91, 5, 2.5f, 3.0f},
      {"RNC, ML: 4000 / 10^4", kML, 92, 1, 0.4f, 0.03f},
      {"RM, CL: 7000 / 10^3", kCL, 94, 4, 7.0f, 1.0f},
      {"no style: the RC row", kGF, 0, 5, 0.011f, 3.0f},
      {"style past the list: the RC row", kGB, 95, 5, 0.0022f, 3.0f},
  });
}

// The six quality codes carry the same piQ values as for fixed resistors, 0.03 for code 1 up to 10
// for code 6. The fallback row differs, though: without a style the rate comes from RP, not from
// the first style in the list. RTR with quality P in CL gives 4.5 * 0.3 = 1.35.
TEST(VariableResistorRate, GenericFailureRatesAndQuality) {
  // Styles 1 RA, 2 RK, 3 RJ, 4 RJR, 5 RP, 9 RQ, 12 RTR, 13 RV, 14 RVC. The handbook's rates:
  // divisors 10^4 (RJ row's CL 10^3) and 10^3 (RQ row), RK's AUC 1900, RQ's GB 4 and SF 2.
  ExpectRates(6, CalcItemVariableResistor, {
      {"RA, MIL, GB: 26 / 10^4", kGB, 1, 5, 0.0026f, 3.0f},
      {"RK, AUC: 1900 / 10^4", kAUC, 2, 6, 0.19f, 10.0f},
      {"RK, SF: 13 / 10^4", kSF, 2, 1, 0.0013f, 0.03f},
      {"RJ, GB: 37 / 10^4", kGB, 3, 5, 0.0037f, 3.0f},
      {"RJ, CL: 7000 / 10^3", kCL, 3, 5, 7.0f, 3.0f},
      {"RJR, S, CL: 7000 / 10^3", kCL, 4, 1, 7.0f, 0.03f},
      {"RV, CL: 7000 / 10^3", kCL, 13, 5, 7.0f, 3.0f},
      {"RV, ML: 4000 / 10^4", kML, 13, 5, 0.4f, 3.0f},
      {"RQ, GB: 4 / 10^3", kGB, 9, 5, 0.004f, 3.0f},
      {"RQ, GF: 20 / 10^3", kGF, 9, 5, 0.02f, 3.0f},
      {"RVC, SF: 2 / 10^3", kSF, 14, 5, 0.002f, 3.0f},
      {"RVC, CL: 8700 / 10^3", kCL, 14, 2, 8.7f, 0.1f},
      {"RP, GB: 24 / 10^4", kGB, 5, 5, 0.0024f, 3.0f},
      {"RTR, P, CL: 45000 / 10^4", kCL, 12, 3, 4.5f, 0.3f},
      {"no style: the RP row, AIF 690 / 10^4", kAIF, 0, 4, 0.069f, 1.0f},
  });
}

TEST(CapacitorRate, GenericFailureRatesAndQuality) {
  // Styles 1 CM, 4 CK, 5 CKR, 8 CDR, 9 CSR, 10 CWR, 12 CLR, 14 CU, 16 CE, 17 CP, 21 CH, 22 CHR,
  // 26 CRH, 28 CYR, 29 CV, 30 CT, 31 PC, 32 CG; qualities 1 D .. 8 L, 9 MIL, 10 LOWER, piQ the
  // handbook's D 0.001, C 0.01, S 0.03, B 0.03, R 0.1, P 0.3, M 1.0, L 1.5, Non-ER 3, commercial 10.
  ExpectRates(7, CalcItemCapacitor, {
      {"CT, MIL, GB: 57 / 10^7", kGB, 30, 9, 5.7e-6f, 3.0f},
      {"CWR, CL: 9300 / 10^5", kCL, 10, 9, 0.093f, 3.0f},
      {"CWR, GB: 140 / 10^6", kGB, 10, 1, 0.00014f, 0.001f},
      {"CM, D, GB: 57 / 10^5", kGB, 1, 1, 0.00057f, 0.001f},
      {"CK, GB: 170 / 10^5", kGB, 4, 9, 0.0017f, 3.0f},
      {"CKR, C, CL: 15000 / 10^4", kCL, 5, 2, 1.5f, 0.01f},
      {"CDR, S, GB: 35 / 10^4", kGB, 8, 3, 0.0035f, 0.03f},
      {"CSR, B, CL: 9600 / 10^4", kCL, 9, 4, 0.96f, 0.03f},
      {"CLR, R, AIF: 500 / 10^4", kAIF, 12, 5, 0.05f, 0.1f},
      {"CU, NU: 3600 / 10^5", kNU, 14, 10, 0.036f, 10.0f},
      {"CE, CL: 11000 / 10^4", kCL, 16, 9, 1.1f, 3.0f},
      {"CP, GB: 51 / 10^5", kGB, 17, 9, 0.00051f, 3.0f},
      {"CH, CL: 35000 / 10^5", kCL, 21, 9, 0.35f, 3.0f},
      {"CHR, P, GB: 70 / 10^5", kGB, 22, 6, 0.0007f, 0.3f},
      {"CRH, M, CL: 48000 / 10^5", kCL, 26, 7, 0.48f, 1.0f},
      {"CYR, L, CL: 9000 / 10^4", kCL, 28, 8, 0.9f, 1.5f},
      {"CV, GB: 55 / 10^4", kGB, 29, 9, 0.0055f, 3.0f},
      {"PC, AUC: 5700 / 10^4", kAUC, 31, 9, 0.57f, 3.0f},
      {"CG, CL: 29000 / 10^4", kCL, 32, 9, 2.9f, 3.0f},
      {"no style: the CP row", kGB, 0, 9, 0.00051f, 3.0f},
  });
}

// The order of the tests inside the calculation shows in the RK case: its quality is 0 as well,
// yet the expected text is the one about the style, so the environment rating is examined before
// the quality.
TEST(PassiveRate, Refusals) {
  struct Case {
    const char* name;
    std::uint8_t family;
    Calc calc;
    std::uint8_t env, style, quality;
    const char* message;
  };
  // The bad qualities sit at the edges of the lists: 0 for nothing chosen, 7 just past the six
  // resistor codes and 11 just past the ten capacitor codes. The messages are compared with their
  // leading space and closing newline.
  const Case cases[] = {
      {"RA in AUF is not rated", 6, CalcItemVariableResistor, kAUF, 1, 5,
       " This style not normally used in this environment\n"},
      {"RK in ARW is not rated", 6, CalcItemVariableResistor, kARW, 2, 0,
       " This style not normally used in this environment\n"},
      {"RA in CL is not rated", 6, CalcItemVariableResistor, kCL, 1, 5,
       " This style not normally used in this environment\n"},
      {"resistor without quality", 5, CalcItemResistor, kGB, 1, 0, " Quality not defined\n"},
      {"resistor quality past the list", 5, CalcItemResistor, kGB, 2, 7, " Quality not defined\n"},
      {"variable resistor without quality", 6, CalcItemVariableResistor, kGB, 1, 0, " Quality not defined\n"},
      {"capacitor quality past the list", 7, CalcItemCapacitor, kGB, 1, 11, " Quality not defined\n"},
      {"environment 0", 7, CalcItemCapacitor, 0, 1, 9, " Illegal environment code 0\n"},
      {"environment 28", 5, CalcItemResistor, 28, 1, 5, " Illegal environment code 28\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    zenpr20::testing::ExpectRefused(c.calc, Part(c.family, c.env, c.style, c.quality, 0xFF), c.message, 12);
  }
}

// Styles fall into two groups, those that take the graded levels and those that take only MIL or
// LOWER. The cases pair styles from both groups with a quality that fits and one that does not.
TEST(PassiveCheck, QualityByStyle) {
  struct Case {
    const char* name;
    std::uint8_t family;
    Check check;
    std::uint8_t style, quality;
    const char* message;  // "" when the check passes
  };
  // The wording differs by family, down to <Lower> against <LOWER> and "or" against commas, and
  // the texts are compared exactly. Only the MIL or LOWER text of variable resistors and
  // capacitors is shared.
  const char* kResLevel = " Quality level must be <S> or <R> or <P> or <M>\n";
  const char* kResMil = " Quality level must be <MIL> or <Lower>\n";
  const char* kVarLevel = " Quality level must be <S>,<R>,<P> or <M>\n";
  const char* kMil = " Quality level must be <MIL> or <LOWER>\n";
  const char* kCapLevel = " Quality level must be <D>,<C>,<S>,<B>,<R>,<P>,<M> or <L>\n";
  // A missing style is treated differently by each family. Resistors handle it like a MIL or LOWER
  // style, so quality 0 fails and 5 passes; variable resistors let it through even with S;
  // capacitors reject it as a wrong style. RER without a quality passes the check, so a passing
  // check does not prove that a quality was chosen.
  const Case cases[] = {
      {"RER60, MIL", 5, CheckItemResistor, 18, 5, kResLevel},
      {"RNN, LOWER", 5, CheckItemResistor, 93, 6, kResLevel},
      {"RWR, M", 5, CheckItemResistor, 62, 4, ""},
      {"RCR, S", 5, CheckItemResistor, 2, 1, ""},
      {"RC, S", 5, CheckItemResistor, 1, 1, kResMil},
      {"RW81, P", 5, CheckItemResistor, 61, 3, kResMil},
      {"RC, LOWER", 5, CheckItemResistor, 1, 6, ""},
      {"no style, no quality", 5, CheckItemResistor, 0, 0, kResMil},
      {"no style, MIL", 5, CheckItemResistor, 0, 5, ""},
      {"RER, no quality", 5, CheckItemResistor, 14, 0, ""},
      {"RJR, MIL", 6, CheckItemVariableResistor, 4, 5, kVarLevel},
      {"RTR, LOWER", 6, CheckItemVariableResistor, 12, 6, kVarLevel},
      {"RJR, S", 6, CheckItemVariableResistor, 4, 1, ""},
      {"RJ, S", 6, CheckItemVariableResistor, 3, 1, kMil},
      {"RA, MIL", 6, CheckItemVariableResistor, 1, 5, ""},
      {"no style, S", 6, CheckItemVariableResistor, 0, 1, ""},
      {"style past the list, S", 6, CheckItemVariableResistor, 15, 1, ""},
      {"no style", 7, CheckItemCapacitor, 0, 9, " Wrong style\n"},
      {"style past the list", 7, CheckItemCapacitor, 33, 9, " Wrong style\n"},
      {"CMR, MIL", 7, CheckItemCapacitor, 2, 9, kCapLevel},
      {"CYR, LOWER", 7, CheckItemCapacitor, 28, 10, kCapLevel},
      {"CRH, L", 7, CheckItemCapacitor, 26, 8, ""},
      {"CM, D", 7, CheckItemCapacitor, 1, 1, kMil},
      {"CRL, B", 7, CheckItemCapacitor, 13, 4, kMil},
      {"CM, MIL", 7, CheckItemCapacitor, 1, 9, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Part(c.family, kGB, c.style, c.quality);
    // Unlike the calculations, the check may not alter the record, so the whole of it is compared
    // afterwards.
    const auto before = it.rec;
    // The check takes the message pointer first and the record second, the reverse of the
    // calculations.
    EXPECT_EQ(c.check(&it.msg, it.rec.data()), *c.message != '\0' ? RC_MESSAGES : RC_DONE);
    EXPECT_EQ(it.Messages(), c.message);
    EXPECT_TRUE(it.PointerAtEnd());
    EXPECT_EQ(it.rec, before);
  }
}

// The entry points of one family, gathered so that a single loop can drive all three. The five
// function signatures differ from each other, so pointers listed in the wrong order do not
// compile.
struct Workers {
  std::uint8_t family;
  Calc calc;
  std::int16_t (*view)(std::uint8_t, std::int16_t*, std::int16_t*);
  std::int16_t (*length)(std::uint8_t, std::int16_t, std::int16_t*);
  std::int16_t (*title)(std::uint8_t, char*, std::int16_t, std::int16_t);
  std::int16_t (*field)(std::uint8_t, std::int16_t, char*, std::uint8_t*);
};
constexpr Workers kResistor = {5, CalcItemResistor, GetViewFieldsResistor, GetFieldLengthResistor,
                               GetFieldTitleResistor, GetFieldResistor};
constexpr Workers kVariable = {6, CalcItemVariableResistor, GetViewFieldsVariableResistor,
                               GetFieldLengthVariableResistor, GetFieldTitleVariableResistor,
                               GetFieldVariableResistor};
constexpr Workers kCapacitor = {7, CalcItemCapacitor, GetViewFieldsCapacitor, GetFieldLengthCapacitor,
                                GetFieldTitleCapacitor, GetFieldCapacitor};

// Follows an item as the host shows it: the column list, then widths and titles, then the input
// cells, the calculation, and finally the result cells.
TEST(PassiveView, ColumnsAndCells) {
  // Width and text belong together: the expected titles and cells are padded to exactly the column
  // width, for example 10 characters for "  0.00220 " under "    Lg    ". A change to one needs
  // the same change to the other.
  struct Column {
    std::int16_t width;
    const char* title;
  };
  struct Case {
    const char* name;
    const Workers* w;
    std::uint8_t env, style, quality;
    Column input[2], results[2];
    const char* cells[2];   // input view
    const char* rcells[2];  // result view
  };
  // The number format follows the size of the value: 7.0 is shown with three decimals and 0.0022
  // with five. 5.7e-6 would round to 0.00001 with five decimals, so it appears in exponent form,
  // with a three-digit exponent.
  const Case cases[] = {
      {"RC, MIL, GB: 0.0022, 3.0", &kResistor, kGB, 1, 5,
       {{7, " Style "}, {7, " Qual  "}}, {{10, "    Lg    "}, {7, " PI  q "}},
       {" RC    ", " MIL   "}, {"  0.00220 ", "  3.00 "}},
      {"RWR89, LOWER, GB: 0.0085, 10.0", &kResistor, kGB, 70, 6,
       {{7, " Style "}, {7, " Qual  "}}, {{10, "    Lg    "}, {7, " PI  q "}},
       {" RWR89 ", " LOWER "}, {"  0.00850 ", " 10.00 "}},
      {"RV, MIL, CL: 7000 / 10^3 = 7.0, 3.0", &kVariable, kCL, 13, 5,
       {{7, " Style "}, {7, " Qual  "}}, {{10, "    Lg    "}, {7, " PI  q "}},
       {" RV    ", " MIL   "}, {"    7.000 ", "  3.00 "}},
      {"CWR, MIL, CL: 0.093, 3.0", &kCapacitor, kCL, 10, 9,
       {{7, " Style "}, {7, "  Qual "}}, {{11, "     Lg    "}, {9, "  PI  q  "}},
       {" CWR   ", " MIL   "}, {"   0.09300 ", "    3.00 "}},
      {"CT, B, GB: 5.7e-6 in the exponent form, 0.03", &kCapacitor, kGB, 30, 4,
       {{7, " Style "}, {7, "  Qual "}}, {{11, "     Lg    "}, {9, "  PI  q  "}},
       {" CT    ", " B     "}, {" 5.70E-006 ", "    0.03 "}},
  };
  using V = std::vector<std::int16_t>;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The three modes are expected to offer the same two columns; only their meaning changes, from
    // style and quality to the two factors.
    for (std::uint8_t mode : {MODE_ITEM, MODE_GLOBAL, MODE_RESULTS}) {
      std::int16_t count = 0, columns[4] = {};
      ASSERT_EQ(c.w->view(mode, &count, columns), 0);
      EXPECT_EQ(V(columns, columns + count), (V{1, 2}));
    }
    for (std::int16_t col = 1; col <= 2; ++col) {
      for (const auto& [mode, want] : {std::pair{MODE_ITEM, c.input[col - 1]}, std::pair{MODE_RESULTS, c.results[col - 1]}}) {
        std::int16_t width = 0;
        char title[64] = {};
        ASSERT_EQ(c.w->length(mode, col, &width), 0);
        ASSERT_EQ(c.w->title(mode, title, 2, col), 0);
        EXPECT_EQ(width, want.width) << col;
        EXPECT_STREQ(title, want.title) << col;
      }
    }
    Item it = Part(c.w->family, c.env, c.style, c.quality);
    // The input cells have to be read before the calculation, which overwrites the entered choices
    // with factors and decrements those in the working copy.
    for (std::int16_t col = 1; col <= 2; ++col) EXPECT_EQ(it.Cell(c.w->field, MODE_ITEM, col), c.cells[col - 1]);
    ASSERT_EQ(c.w->calc(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    // This stands in for the host, which moves the factor block into the result block before it
    // shows results.
    it.MoveFactorsToResults();
    for (std::int16_t col = 1; col <= 2; ++col) EXPECT_EQ(it.Cell(c.w->field, MODE_RESULTS, col), c.rcells[col - 1]);
    EXPECT_EQ(it.Cell(c.w->field, MODE_RESULTS, 3), std::string(127, '#'));  // no such column
  }
  // Nothing chosen, or a choice past the list, shows "---".
  Item it = Part(5, kGB, 0, 7);
  EXPECT_EQ(it.Cell(GetFieldResistor, MODE_ITEM, 1), " ---   ");
  EXPECT_EQ(it.Cell(GetFieldResistor, MODE_ITEM, 2), " ---   ");
}

using PassiveDialog = CountDialogTest;

// A new resistor: only the style is open until one is chosen; the check keeps the dialog open
// until the quality suits the style.
TEST_F(PassiveDialog, ResistorStyleThenQuality) {
  // The script must be complete before Edit is called, because Edit comes back only once the
  // dialog has been closed.
  Record(5);
  ui_.Dialog(kResistorTemplate)
      .Inspect([](HWND d) {
        EXPECT_EQ(Caption(d), "RESISTOR   MIL-HDBK-217FN2 Part Count");
        // That is 94 styles plus entry 0 for no choice, so an entry's index equals the style code
        // kept in the record: entry 18 is RER60, and selecting it stores 18.
        EXPECT_EQ(Count(d, IDC_TYPE), 95);
        EXPECT_EQ(Entry(d, IDC_TYPE, 18), "RER60");
        EXPECT_EQ(Entry(d, IDC_TYPE, 93), "RNN ");
        EXPECT_EQ(Entry(d, IDC_RES_QUALITY, 6), "LOWER");
        EXPECT_FALSE(Enabled(d, IDC_RES_QUALITY));
      })
      .Select(IDC_TYPE, 18)
      .Inspect([](HWND d) { EXPECT_TRUE(Enabled(d, IDC_RES_QUALITY)); })
      .Select(IDC_RES_QUALITY, 5)
      .Click(IDOK)
      .Answer(IDOK, " Quality level must be <S> or <R> or <P> or <M>\n")
      .Select(IDC_RES_QUALITY, 2)
      .Click(IDOK);
  // The second argument is 1 for a new block and 0 for an existing one, as in the next test.
  ASSERT_EQ(Edit(MODE_BLOCK, 1), IDOK);
  EXPECT_EQ(E()[kResStyle], 18);
  EXPECT_EQ(E()[kResQuality], 2);
  EXPECT_EQ(R()[0], 0x5A);  // MODE_BLOCK writes the entered block only
  // One box in the log shows that MIL was refused for RER60 and that R was then accepted without a
  // further message.
  ASSERT_EQ(MessageBoxLog().size(), 1u);
  EXPECT_EQ(MessageBoxLog()[0].caption, kCaption);
}

// The other two templates: their captions and lists; an existing block keeps its style.
TEST_F(PassiveDialog, VariableResistorAndCapacitorTemplates) {
  Record(6);
  // RJR with S already satisfies the check, so OK closes the dialog at once and the script needs
  // no answer to a message box.
  E()[kVarStyle] = 4;  // RJR
  E()[kVarQuality] = 1;
  ui_.Dialog(kVariableResistorTemplate)
      .Inspect([](HWND d) {
        EXPECT_EQ(Caption(d), "VARIABLE RESISTOR   MIL-HDBK-217FN2 Part Count");
        EXPECT_EQ(Count(d, IDC_TYPE), 15);
        EXPECT_EQ(Entry(d, IDC_TYPE, 14), "RVC ");
        // The quality list is open from the start because the block already has a style, in
        // contrast to the new resistor above.
        EXPECT_TRUE(Enabled(d, IDC_VAR_QUALITY));
      })
      .Click(IDOK);
  ASSERT_EQ(Edit(MODE_BLOCK, 0), IDOK);
  EXPECT_EQ(E()[kVarStyle], 4);

  Record(7);
  ui_.Dialog(kCapacitorTemplate)
      .Inspect([](HWND d) {
        EXPECT_EQ(Caption(d), "CAPACITOR  MIL-HDBK-217FN2 Part Count");
        EXPECT_EQ(Count(d, IDC_TYPE), 33);
        EXPECT_EQ(Entry(d, IDC_TYPE, 31), "PC ");
        EXPECT_EQ(Count(d, IDC_CAP_QUALITY), 11);
        // List entries are compared with their padding: this one ends in a space, while the
        // resistor's LOWER does not.
        EXPECT_EQ(Entry(d, IDC_CAP_QUALITY, 10), "LOWER ");
      })
      .Select(IDC_TYPE, 30)
      .Select(IDC_CAP_QUALITY, 9)
      .Click(IDOK);
  ASSERT_EQ(Edit(MODE_BLOCK, 1), IDOK);
  EXPECT_EQ(E()[kCapStyle], 30);
  EXPECT_EQ(E()[kCapQuality], 9);
}

}  // namespace
}  // namespace zenpr19
