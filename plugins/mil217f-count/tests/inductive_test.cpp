// Inductive devices of the parts-count method: lambda_g by Type and environment, piQ from the
// quality list the Type selects, worked by hand from the generic failure rate table of
// MIL-HDBK-217F N2 Appendix A; the check; the view columns; and the dialog under a scripted user.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugins/framework/item_record.h"
#include "plugins/mil217f-count/conventions.h"
#include "plugins/mil217f-count/inductive.h"
#include "plugins/mil217f-count/tests/count_family_kit.h"
#include "plugins/mil217f-count/tests/dialog_fixture.h"
#include "plugins/mil217f-stress/tests/item_fixture.h"

namespace zenpr19 {
namespace {

using namespace framework;
using zenpr20::testing::Item;
using namespace zenpr19::testing;

// Host environment codes.
enum : std::uint8_t { kGB = 1, kARW = 11, kAUC = 17, kSF = 22, kMFF = 23, kCL = 27 };
// Types: 1 flyback, 2 audio, 3 low power pulse, 4 high power, 5 high power pulse, 6 RF,
// 7 fixed coil, 8 variable coil. Transformer qualities 1 MIL-SPEC, 2 Non-MIL; coil qualities
// 1 ER, 2 MIL-SPEC, 3 Non-MIL.
Item Inductive(std::uint8_t env, std::uint8_t type, std::uint8_t transformerQuality, std::uint8_t coilQuality,
               std::uint8_t fill = 0) {
  // 18 is the family number of the inductive devices. The fill goes in first and the environment
  // and the three lists are written over it, so a fill of 0xFF makes the bytes that a calculation
  // leaves alone easy to recognise.
  Item it(18, fill);
  it.Environment(env);
  it.Choice(kIndType, type);
  it.Choice(kIndTransformerQuality, transformerQuality);
  it.Choice(kIndCoilQuality, coilQuality);
  return it;
}

// Where both qualities are set, most rows give them different codes, so a factor taken from the
// wrong list shows up: a flyback with transformer quality 1 and coil quality 3 must give piQ 1.0,
// while the coil list would give 3.0. Lambda_g is a table integer over a power of ten, and that
// power changes with the Type and also with the environment: audio is divided by 10^3 in CL but by
// 10^4 in MF.
TEST(InductiveRate, GenericFailureRatesAndTheQualityOfTheType) {
  struct Case {
    const char* name;
    // tq and cq are the codes for the transformer and coil quality lists; 0 stands for nothing
    // chosen.
    std::uint8_t env, type, tq, cq;
    float lambdaG, piQ;
  };
  // piQ: transformers MIL-SPEC 1.0, Non-MIL 3.0; coils ER 0.25, MIL-SPEC 1.0, Non-MIL 3.0.
  const Case cases[] = {
      {"flyback, MIL-SPEC, GB: 58 / 10^4, 1.0", kGB, 1, 1, 3, 0.0058f, 1.0f},
      {"audio, Non-MIL, CL: 10000 / 10^3", kCL, 2, 2, 0, 10.0f, 3.0f},
      {"audio, MF: 2400 / 10^4 (the 16-bit entry 24000 gave 2.4)", kMFF, 2, 1, 0, 0.24f, 1.0f},
      {"low power pulse, GB: 61 / 10^5", kGB, 3, 2, 0, 0.00061f, 3.0f},
      {"high power, CL: 37000 / 10^3", kCL, 4, 1, 0, 37.0f, 1.0f},
      {"high power pulse, ARW (column 9): 1700 / 10^3", kARW, 5, 2, 0, 1.7f, 3.0f},
      {"RF, Non-MIL, GB: 14 / 10^2, whatever the coil quality", kGB, 6, 2, 1, 0.14f, 3.0f},
      {"RF, SF: 7 / 10^2 (the 16-bit entry 70 gave 0.7)", kSF, 6, 1, 0, 0.07f, 1.0f},
      {"fixed coil, ER, GB: 32 / 10^6", kGB, 7, 0, 1, 3.2e-5f, 0.25f},
      {"fixed coil, SF: 16 / 10^6, half of GB's", kSF, 7, 0, 2, 1.6e-5f, 1.0f},
      {"fixed coil, Non-MIL, CL: 22000 / 10^6", kCL, 7, 1, 3, 0.022f, 3.0f},
      {"variable coil, MIL-SPEC, GB: 5 / 10^5", kGB, 8, 0, 2, 5e-5f, 1.0f},
      {"variable coil, Non-MIL, AUC: 61 / 10^5", kAUC, 8, 2, 3, 0.00061f, 3.0f},
      {"no Type: row 0 over 10^4, the coil's quality", kGB, 0, 2, 2, 0.0061f, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Inductive(c.env, c.type, c.tq, c.cq, 0xFF);
    // A refused calculation leaves no factors worth comparing, so the test stops here and prints
    // the messages.
    ASSERT_EQ(CalcItemInductive(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    EXPECT_FLOAT_EQ(it.F(kFactorLambdaG), c.lambdaG);
    EXPECT_FLOAT_EQ(it.F(kFactorFirst), c.piQ);
    // The rate is the plain product of the two factors: audio, Non-MIL, in CL gives 10.0 x 3.0 =
    // 30.
    EXPECT_FLOAT_EQ(it.Rate(), c.lambdaG * c.piQ);
    // Compared exactly, without a tolerance, because the factor block and the failure rate of the
    // record must hold the same float.
    EXPECT_EQ(it.F(kFactorLambda), it.Rate());
    EXPECT_EQ(it.E()[12], 0xFF);  // past the 12 factor bytes, untouched
  }
}

// In the quality rows the list that the Type does not use holds a valid code, so the refusal also
// proves that the calculator does not fall back on the other list.
TEST(InductiveRate, Refusals) {
  struct Case {
    const char* name;
    std::uint8_t env, type, tq, cq;
    const char* message;
  };
  const Case cases[] = {
      {"transformer without quality", kGB, 1, 0, 2, " Quality not defined\n"},
      {"transformer quality past its list", kGB, 6, 3, 2, " Quality not defined\n"},
      {"coil without quality", kGB, 7, 1, 0, " Quality not defined\n"},
      {"environment 0", 0, 1, 1, 1, " Illegal environment code 0\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // 12 is the size of the factor block: three floats for lambda, lambda_g and piQ.
    zenpr20::testing::ExpectRefused(CalcItemInductive, Inductive(c.env, c.type, c.tq, c.cq, 0xFF), c.message, 12);
  }
}

// Types 1 and 6 are judged by the transformer list; 7 and 8, but also 0 and 9, by the coil list. A
// variable coil accepts one quality fewer than a fixed one: ER is refused, with a message of its
// own. A code past its list is treated like a missing one.
TEST(InductiveCheck, QualityByType) {
  struct Case {
    const char* name;
    std::uint8_t type, tq, cq;
    const char* message;  // "" when the check passes
  };
  const char* kTransformer = " Quality level must be <Mil-Spec> or <Lower>\n";
  const char* kCoil = " Quality level must be <ER>,<Mil> or <Lower>\n";
  const Case cases[] = {
      {"flyback without quality", 1, 0, 2, kTransformer},
      {"flyback, quality past the list", 1, 3, 2, kTransformer},
      {"RF, Non-MIL, no coil quality", 6, 2, 0, ""},
      {"fixed coil without quality", 7, 1, 0, kCoil},
      {"fixed coil, ER", 7, 0, 1, ""},
      {"variable coil, ER", 8, 1, 1, " Quality level must be <Mil> or <Lower>\n"},
      {"variable coil, MIL-SPEC", 8, 0, 2, ""},
      {"no Type is a coil", 0, 1, 0, kCoil},
      {"no Type, Non-MIL", 0, 0, 3, ""},
      {"Type past the list, quality past the list", 9, 1, 4, kCoil},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Inductive(kGB, c.type, c.tq, c.cq);
    // The check may report but must not alter the record, so a copy taken before the call is
    // compared with the record afterwards.
    const auto before = it.rec;
    EXPECT_EQ(CheckItemInductive(&it.msg, it.rec.data()), *c.message != '\0' ? RC_MESSAGES : RC_DONE);
    EXPECT_EQ(it.Messages(), c.message);
    // The check receives the address of the message pointer and has to leave the pointer behind
    // whatever text it wrote, also when it wrote none.
    EXPECT_TRUE(it.PointerAtEnd());
    EXPECT_EQ(it.rec, before);
  }
}

TEST(InductiveView, ColumnsAndCells) {
  using zenpr20::testing::ColumnTitle;
  for (std::uint8_t mode : {MODE_ITEM, MODE_GLOBAL, MODE_RESULTS})
    zenpr20::testing::ExpectViewOrder(kInductiveWorkers, mode, {1, 2});
  zenpr20::testing::ExpectColumnTitles(
      kInductiveWorkers, {ColumnTitle{MODE_ITEM, 1, 30, "        Family type           "},
                          ColumnTitle{MODE_ITEM, 2, 10, "   Qual   "},
                          ColumnTitle{MODE_RESULTS, 1, 10, "    Lg    "},
                          ColumnTitle{MODE_RESULTS, 2, 7, " PI  q "}});
  struct Case {
    const char* name;
    std::uint8_t type, tq, cq;
    const char* cells[2];
  };
  // The last two rows fix which quality appears for a Type outside 1 to 8. Type 0 shows the
  // transformer's: 2 reads Non-MIL, where the coil's 1 would read ER. The calculator and the check
  // use the coil list for Type 0, so the view follows a rule of its own. Type 9 shows the coil's:
  // 3 reads Non-MIL, where the transformer's 1 would read MIL-SPEC.
  const Case cases[] = {
      {"flyback, MIL-SPEC", 1, 1, 3, {" Transformer flyback          ", " MIL-SPEC "}},
      {"fixed coil, ER", 7, 2, 1, {" Coil,Fixed Inductor or Choke ", " ER       "}},
      {"no Type shows the transformer quality", 0, 2, 1, {" ---                          ", " Non-MIL  "}},
      {"Type past the list shows the coil quality", 9, 1, 3, {" ---                          ", " Non-MIL  "}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Inductive(kGB, c.type, c.tq, c.cq);
    EXPECT_EQ(it.Cell(GetFieldInductive, MODE_ITEM, 1), c.cells[0]);
    EXPECT_EQ(it.Cell(GetFieldInductive, MODE_ITEM, 2), c.cells[1]);
  }
  struct Result {
    std::uint8_t type, tq, cq;
    const char* cells[2];
  };
  // Flyback, MIL-SPEC, GB: 0.0058 and 1.0; variable coil, MIL-SPEC, GB: 0.00005 rounds to 0 at
  // 3 decimals, so it takes the exponent form; fixed coil, ER, GB: 3.2e-5 and 0.25.
  const Result results[] = {{1, 1, 0, {"  0.00580 ", "  1.00 "}},
                            {8, 0, 2, {" 5.0E-005 ", "  1.00 "}},
                            {7, 0, 1, {" 3.2E-005 ", "  0.25 "}}};
  for (const auto& r : results) {
    Item it = Inductive(kGB, r.type, r.tq, r.cq);
    ASSERT_EQ(CalcItemInductive(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    // The results view does not read the factors from where the calculator leaves them, so this
    // move has to stay between the calculation and the cells.
    it.MoveFactorsToResults();
    EXPECT_EQ(it.Cell(GetFieldInductive, MODE_RESULTS, 1), r.cells[0]);
    EXPECT_EQ(it.Cell(GetFieldInductive, MODE_RESULTS, 2), r.cells[1]);
    EXPECT_EQ(it.Cell(GetFieldInductive, MODE_RESULTS, 3), std::string(127, '#'));  // no such column
  }
}

using InductiveDialog = CountDialogTest;

// Both quality lists open once a Type is chosen, whatever it is; the check keeps the dialog
// open until a variable coil has a quality other than ER.
TEST_F(InductiveDialog, TypeThenQualities) {
  // The record and the script must both be in place before Edit opens the dialog; the steps below
  // run against the open window.
  Record(18);
  ui_.Dialog(kInductiveTemplate)
      .Inspect([](HWND d) {
        EXPECT_EQ(Caption(d), "INDUCTIVE DEVICES  MIL-HDBK-217FN2 Part Count");
        // Nine entries are the empty choice at index 0 and the eight Types, so the index of an
        // entry equals the Type code stored in the record.
        EXPECT_EQ(Count(d, IDC_TYPE), 9);
        EXPECT_EQ(Entry(d, IDC_TYPE, 7), "Coil, Fixed Inductor or Choke");
        EXPECT_EQ(Entry(d, IDC_IND_TRANSFORMER_QUALITY, 2), "Non-MIL");
        EXPECT_EQ(Entry(d, IDC_IND_COIL_QUALITY, 1), "ER");
        EXPECT_FALSE(Enabled(d, IDC_IND_TRANSFORMER_QUALITY));
        EXPECT_FALSE(Enabled(d, IDC_IND_COIL_QUALITY));
      })
      .Select(IDC_TYPE, 8)
      .Inspect([](HWND d) {
        EXPECT_TRUE(Enabled(d, IDC_IND_TRANSFORMER_QUALITY));
        EXPECT_TRUE(Enabled(d, IDC_IND_COIL_QUALITY));
      })
      .Select(IDC_IND_COIL_QUALITY, 1)
      .Click(IDOK)
      .Answer(IDOK, " Quality level must be <Mil> or <Lower>\n")
      .Select(IDC_IND_COIL_QUALITY, 2)
      .Click(IDOK);
  ASSERT_EQ(Edit(MODE_BLOCK, 1), IDOK);
  EXPECT_EQ(E()[kIndType], 8);
  // No transformer quality was selected, so 0 is stored; the check lets it pass because Type 8 is
  // judged by the coil list.
  EXPECT_EQ(E()[kIndTransformerQuality], 0);
  EXPECT_EQ(E()[kIndCoilQuality], 2);
  // A single box means that ER was refused once and that the second OK, with MIL-SPEC, went
  // through without a message.
  ASSERT_EQ(MessageBoxLog().size(), 1u);
  EXPECT_EQ(MessageBoxLog()[0].caption, kCaption);
}

}  // namespace
}  // namespace zenpr19
