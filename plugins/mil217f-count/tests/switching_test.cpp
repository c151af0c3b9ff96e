// The switching families of the parts-count method: switches, relays and circuit breakers.
// Rates worked by hand from the generic failure rate tables of MIL-HDBK-217F N2 Appendix A; the
// checks that send the styles the method does not rate to the part-stress method; the view
// columns; the dialogs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugins/framework/item_record.h"
#include "plugins/framework/tests/dialog_reading.h"
#include "plugins/mil217f-count/circuit_breaker.h"
#include "plugins/mil217f-count/relay.h"
#include "plugins/mil217f-count/switch.h"
#include "plugins/mil217f-count/tests/count_family_kit.h"

namespace zenpr19 {
namespace {

using namespace framework;
using namespace zenpr19::testing;

// Qualities of switches and circuit breakers, and of relays, 1-based.
enum : std::uint8_t { kMil = 1, kNonMil = 2 };
// A relay has one quality level more than a switch or breaker, so MIL-SPEC is 2 here and 1 above.
// A relay row that used kMil would select ER and expect the wrong factor.
enum : std::uint8_t { kEr = 1, kRelayMil = 2, kRelayNonMil = 3 };

// Each row goes through the family's calc and is compared by its two factors, not by their
// product, so two wrong factors cannot cancel out. The toggle row, for example, expects 2.9 and
// 2.0 rather than 5.8.
TEST(SwitchingRate, GenericFailureRatesAndQualityFactors) {
  struct Case {
    const char* name;
    const FamilyWorkers* w;
    // The bytes are 1-based list positions, 0 meaning no choice. Switches and relays keep the Type
    // in b1 and the quality in b2; a breaker has only a quality, in b3, so its rows leave b1 and
    // b2 at 0.
    std::uint8_t family, env, b1, b2, b3;
    float lambdaG, piQ;
  };
  const FamilyWorkers* sw = &kSwitchWorkers;
  const FamilyWorkers* rly = &kRelayWorkers;
  const FamilyWorkers* cb = &kCircuitBreakerWorkers;
  // The divisor belongs to the row and may change with the environment, so both sides are covered:
  // rotary is 13000 / 10^2 = 130 in CL but 110 / 10^3 = 0.11 in GB. A missing quality has no
  // common rule either: a switch then takes 1.0, a breaker 8.4.
  const Case cases[] = {
      // Switches by Type 1..14; Non-MIL 2.0, anything else 1.0.
      {"reed, MIL-SPEC, GB: 10 / 10^4", sw, 8, kGB, 8, kMil, 0, 0.001f, 1.0f},
      {"pushbutton without quality, GB: 10 / 10^2", sw, 8, kGB, 7, 0, 0, 0.1f, 1.0f},
      {"toggle, Non-MIL, NU: 290 / 10^2", sw, 8, kNU, 14, kNonMil, 0, 2.9f, 2.0f},
      {"rotary, Non-MIL, CL: 13000 / 10^2", sw, 8, kCL, 10, kNonMil, 0, 130.0f, 2.0f},
      {"rotary, MIL-SPEC, GB: 110 / 10^3", sw, 8, kGB, 10, kMil, 0, 0.11f, 1.0f},
      {"microwave, CL: 20000 / 10", sw, 8, kCL, 5, kMil, 0, 2000.0f, 1.0f},
      {"microwave, GB: 170 / 10^2", sw, 8, kGB, 5, kMil, 0, 1.7f, 1.0f},
      {"dual-in-line package, GB: 12 / 10^5", sw, 8, kGB, 2, kMil, 0, 0.00012f, 1.0f},
      {"limit, AIC: 430 / 10", sw, 8, kAIC, 3, kMil, 0, 43.0f, 1.0f},
      {"rocker, ARW: 1100 / 10^3", sw, 8, kARW, 9, kMil, 0, 1.1f, 1.0f},
      {"sensitive, ML: 3300 / 10^2", sw, 8, kML, 11, kMil, 0, 33.0f, 1.0f},
      {"thermal, SF: 15 / 10^3", sw, 8, kSF, 12, kMil, 0, 0.015f, 1.0f},
      {"thumbwheel, MFF: 450 / 10^2", sw, 8, kMFF, 13, kMil, 0, 4.5f, 1.0f},
      {"pressure (refused by the check): row 0 / 10^2", sw, 8, kGB, 6, kMil, 0, 0.12f, 1.0f},
      {"no Type: row 0 / 10^2", sw, 8, kGB, 0, kNonMil, 0, 0.12f, 2.0f},
      // Relays: mechanical ER 0.6, MIL-SPEC 1.5, Non-MIL 2.9; solid state Non-MIL 1.9, else 1.0.
      {"general purpose balanced armature, MIL-SPEC, GB: 49 / 10^3", rly, 9, kGB, 8, kRelayMil, 0, 0.049f, 1.5f},
      {"solid state relay, Non-MIL, GB: 29 / 10^3", rly, 9, kGB, 38, kRelayNonMil, 0, 0.029f, 1.9f},
      {"solid state relay, MIL-SPEC, CL: 17000 / 10^3", rly, 9, kCL, 38, kRelayMil, 0, 17.0f, 1.0f},
      {"dry reed, ER, ARW: 4400 / 10^3 (the 16-bit entry copied the row above, 7900)", rly, 9, kARW, 2, kEr, 0,
       4.4f, 0.6f},
      {"sensitive balanced armature, Non-MIL, ML", rly, 9, kML, 14, kRelayNonMil, 0, 11.0f, 2.9f},
      {"thermal time delay bimetal, MIL-SPEC, AUF", rly, 9, kAUF, 21, kRelayMil, 0, 2.8f, 1.5f},
      {"hybrid TDR, ER, SF", rly, 9, kSF, 39, kEr, 0, 0.012f, 1.0f},
      {"solid state TDR without quality, GM", rly, 9, kGM, 40, 0, 0, 0.35f, 1.0f},
      {"latching magnetic reed, Non-MIL, NS", rly, 9, kNS, 23, kRelayNonMil, 0, 0.6f, 2.9f},
      {"contactor solenoid, ER, AIC", rly, 9, kAIC, 37, kEr, 0, 0.6f, 0.6f},
      {"no Type, Non-MIL (refused by the check): row 0, solid state factor", rly, 9, kGB, 0, kRelayNonMil, 0,
       0.049f, 1.9f},
      // Circuit breakers: MIL-SPEC 1.0, anything else 8.4.
      {"breaker Non_MIL, GB: 68 / 10^2", cb, 23, kGB, 0, 0, kNonMil, 0.68f, 8.4f},
      {"breaker MIL-SPEC, ARW: 3100 / 10^2", cb, 23, kARW, 0, 0, kMil, 31.0f, 1.0f},
      {"breaker without quality, AUA is AUF: 820 / 10^2", cb, 23, kAUA, 0, 0, 0, 8.2f, 8.4f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Two opposite fill patterns must give the same factors, so a result that depends on the fill
    // value cannot pass both runs.
    for (std::uint8_t fill : {0x00, 0xFF})
      ExpectComputed(*c.w, ListPart(c.family, c.env, c.b1, c.b2, c.b3, fill), c.lambdaG, c.piQ, 12);
  }
}

// Calls calc directly to see two things the table test does not show: the final rate, and which
// list bytes calc has lowered in the working copy.
TEST(SwitchingRate, HandbookEdgeCases) {
  // General purpose balanced armature, MIL-SPEC, GB: 0.049 x 1.5.
  Item relay = ListPart(9, kGB, 8, kRelayMil, 0);
  // ASSERT, because after a refusal neither the rate nor the bytes read below would mean anything.
  ASSERT_EQ(kRelayWorkers.calc(relay.rec.data(), &relay.msg), RC_DONE);
  EXPECT_NEAR(relay.Rate(), 0.0735f, 1e-7f);
  EXPECT_EQ(relay.R()[1], 7);  // 0-based in the working copy
  // The quality went in as kRelayMil, 2, and comes out as 1, the index of its factor counted from
  // 0.
  EXPECT_EQ(relay.R()[2], 1);
  // Non_MIL breaker in GB: 0.68 x 8.4; its byte 3 is the decremented one.
  Item breaker = ListPart(23, kGB, 5, 5, kNonMil);
  ASSERT_EQ(kCircuitBreakerWorkers.calc(breaker.rec.data(), &breaker.msg), RC_DONE);
  EXPECT_NEAR(breaker.Rate(), 5.712f, 1e-5f);
  // kNonMil went in as 2, so one decrement leaves 1.
  EXPECT_EQ(breaker.R()[3], 1);
  // Bytes 1 and 2 mean nothing to a breaker and carry 5 only as a mark; a calc that also lowered
  // them would leave 4.
  EXPECT_EQ(breaker.R()[1], 5);
  EXPECT_EQ(breaker.R()[2], 5);
}

// Parts that calc must turn down, each with its exact text. The reasons are kept apart: a style
// not rated in the environment, a missing quality and an environment code outside the list.
TEST(SwitchingRate, Refusals) {
  struct Case {
    const char* name;
    const FamilyWorkers* w;
    std::uint8_t family, env, b1, b2, b3;
    const char* message;
  };
  // Shared by the two CL relay rows. A relay without a Type is handled as table row 0, so calc
  // answers with the style message; naming the missing Type is left to the check.
  const char* kStyle = " This style not normally used in this environment\n";
  // Relay Type 2 without a quality is refused here, while Type 40 without one is rated with 1.0 in
  // the test above: the solid state types have a factor to fall back on, the mechanical ones do
  // not. Environment codes 0 and 28 try both ends of the range.
  const Case cases[] = {
      {"general purpose balanced armature in CL", &kRelayWorkers, 9, kCL, 8, kRelayMil, 0, kStyle},
      {"no Type in CL", &kRelayWorkers, 9, kCL, 0, kRelayMil, 0, kStyle},
      {"mechanical relay without quality", &kRelayWorkers, 9, kGB, 2, 0, 0, " Quality not defined\n"},
      {"relay, environment 0", &kRelayWorkers, 9, 0, 2, kEr, 0, " Illegal environment code 0\n"},
      {"breaker in CL", &kCircuitBreakerWorkers, 23, kCL, 0, 0, kMil, " Environment is not applicable for this style\n"},
      {"switch, environment 28", &kSwitchWorkers, 8, 28, 8, kMil, 0, " Illegal environment code 28\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    zenpr20::testing::ExpectRefused(*c.w, ListPart(c.family, c.env, c.b1, c.b2, c.b3), c.message, 12);
  }
}

// The check looks only at how Type and quality fit together and is independent of calc. Relay Type
// 37 without a quality passes here, though calc refuses a mechanical relay that has none, so a
// passed check does not promise a rate.
TEST(SwitchingCheck, MessagesByTypeAndQuality) {
  struct Case {
    const char* name;
    const FamilyWorkers* w;
    std::uint8_t b1, b2, b3;
    std::string message;  // "" when the check passes
  };
  // A std::string, so that the row that expects two messages can join it with kNotValidMessage.
  const std::string kQuality = " Quality level must be <MIL> or <LOWER>\n";
  // Relay Types 38 to 40 need MIL-SPEC or Non-MIL, so ER and no quality are both reported. Type 41
  // lies past the list and gets only the Type message, even with ER. Type 0 gets the Type message
  // too, and the quality message before it when the quality is 0 as well.
  const Case cases[] = {
      {"switch centrifugal", &kSwitchWorkers, 1, kMil, 0, kNotValidMessage},
      {"switch liquid level", &kSwitchWorkers, 4, kMil, 0, kNotValidMessage},
      {"switch pressure", &kSwitchWorkers, 6, kNonMil, 0, kNotValidMessage},
      {"switch dual-in-line package", &kSwitchWorkers, 2, 0, 0, ""},
      {"switch without Type", &kSwitchWorkers, 0, kMil, 0, ""},
      {"relay solid state, ER", &kRelayWorkers, 38, kEr, 0, kQuality},
      {"relay hybrid TDR without quality", &kRelayWorkers, 39, 0, 0, kQuality},
      {"relay solid state TDR, Non-MIL", &kRelayWorkers, 40, kRelayNonMil, 0, ""},
      {"relay solid state, MIL-SPEC", &kRelayWorkers, 38, kRelayMil, 0, ""},
      {"relay dry armature", &kRelayWorkers, 1, kRelayMil, 0, kNotValidMessage},
      {"relay neither Type nor quality: both, quality first", &kRelayWorkers, 0, 0, 0, kQuality + kNotValidMessage},
      {"relay no Type, MIL-SPEC", &kRelayWorkers, 0, kRelayMil, 0, kNotValidMessage},
      {"relay Type past the list, ER", &kRelayWorkers, 41, kEr, 0, kNotValidMessage},
      {"relay latching balanced armature, ER", &kRelayWorkers, 25, kEr, 0, ""},
      {"relay contactor solenoid without quality", &kRelayWorkers, 37, 0, 0, ""},
      {"relay dry reed, ER", &kRelayWorkers, 2, kEr, 0, ""},
      {"breaker without quality", &kCircuitBreakerWorkers, 0, 0, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Switch and breaker rows use a family 9 record as well. The worker comes from the row and is
    // not looked up by family, so only the three parameter bytes matter.
    Item it = ListPart(9, kGB, c.b1, c.b2, c.b3);
    // The check must leave the record as it was, unlike calc, which lowers the list bytes in
    // place; the copy is compared at the end.
    const auto before = it.rec;
    // The check takes the message pointer first and the record second, the reverse of calc.
    EXPECT_EQ(c.w->check(&it.msg, it.rec.data()), c.message.empty() ? RC_DONE : RC_MESSAGES);
    EXPECT_EQ(it.Messages(), c.message);
    // The check gets the address of the pointer because it moves it past the text it wrote. The
    // next message then continues there, as the row with two messages needs.
    EXPECT_TRUE(it.PointerAtEnd());
    EXPECT_EQ(it.rec, before);
  }
}

// Checks the view in three layers: the order of the columns, their widths and titles, and the text
// of the cells for sample parts.
TEST(SwitchingView, ColumnsTitlesAndCells) {
  using zenpr20::testing::ExpectColumnTitles;
  using zenpr20::testing::ExpectViewOrder;
  for (std::uint8_t mode : {MODE_ITEM, MODE_BLOCK, MODE_GLOBAL, MODE_RESULTS}) {
    ExpectViewOrder(kSwitchWorkers, mode, {1, 2});
    ExpectViewOrder(kRelayWorkers, mode, {1, 2});
  }
  // A breaker has no Type column, so its input view has one column and its result view two; it
  // cannot share the loop above.
  ExpectViewOrder(kCircuitBreakerWorkers, MODE_ITEM, {1});
  ExpectViewOrder(kCircuitBreakerWorkers, MODE_RESULTS, {1, 2});
  // Each entry gives mode, column, width and title. The titles are padded with blanks to exactly
  // that width, so a changed width needs a changed title. The piQ column is 10 wide for switches
  // but 7 for relays and breakers.
  ExpectColumnTitles(kSwitchWorkers, {{MODE_ITEM, 1, 24, "         Type           "},
                                      {MODE_ITEM, 2, 10, "   Qual   "},
                                      {MODE_RESULTS, 1, 10, "    Lg    "},
                                      {MODE_RESULTS, 2, 10, "  PI   q  "}});
  ExpectColumnTitles(kRelayWorkers, {{MODE_BLOCK, 1, 35, "     Application / Construction    "},
                                     {MODE_BLOCK, 2, 10, "   Qual   "},
                                     {MODE_RESULTS, 2, 7, " PI  q "}});
  ExpectColumnTitles(kCircuitBreakerWorkers, {{MODE_ITEM, 1, 10, "   Qual   "},
                                              {MODE_RESULTS, 1, 10, "    Lg    "},
                                              {MODE_RESULTS, 2, 7, " PI  q "}});

  struct Case {
    const char* name;
    const FamilyWorkers* w;
    std::uint8_t family, env, b1, b2, b3;
    // Cell texts in column order, padding included. Rows with an empty results list are there for
    // their input cells.
    std::vector<std::string> input, results;
  };
  // The number format differs by family: the switch shows piQ as 2.00000, the relay as 1.50. A
  // small lambda_g turns to exponent form, 0.049 becoming 4.9E-002, while 0.68 stays 0.680.
  const Case cases[] = {
      {"rotary switch, Non-MIL, CL", &kSwitchWorkers, 8, kCL, 10, kNonMil, 0, {" Rotary                 ", " Non-MIL  "},
       {" 130.0000 ", "  2.00000 "}},
      {"microwave switch", &kSwitchWorkers, 8, kGB, 5, 0, 0, {" Microwave (Wavequide)  ", " ---      "}, {}},
      {"general purpose balanced armature, MIL-SPEC, GB", &kRelayWorkers, 9, kGB, 8, kRelayMil, 0,
       {" GENERAL PURPOSE BALANCED ARMATURE ", " MIL-SPEC "}, {" 4.9E-002 ", "  1.50 "}},
      {"solid state relay, ER", &kRelayWorkers, 9, kGB, 38, kEr, 0, {" SOLID_STATE                       ", " ER       "}, {}},
      {"solid state TDR, Non-MIL", &kRelayWorkers, 9, kGB, 40, kRelayNonMil, 0, {" SOLID_STATE_TDR                   ", " Non-MIL  "}, {}},
      {"breaker Non_MIL, GB", &kCircuitBreakerWorkers, 23, kGB, 0, 0, kNonMil, {" Non-MIL  "},
       {"    0.680 ", "  8.40 "}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectViewCells(*c.w, ListPart(c.family, c.env, c.b1, c.b2, c.b3), c.input, c.results);
  }
}

// The list texts of the dialogs are not those of the view: Type 38 reads "SOLID STATE RELAY" here
// but "SOLID_STATE" in its cell, and the breaker's second quality is "Non_MIL" here but "Non-MIL"
// there. A change to one does not carry over to the other.
TEST(SwitchingDialog, TemplatesAndLibraryFields) {
  // The number after the control is the length of its list with the "---" entry counted: 14 switch
  // Types make 15, 40 relay Types make 41. An entry's index is the value the parameter byte holds.
  ExpectTemplateLists({
      {kSwitchTemplate, "SWITCHES  MIL-HDBK-217FN2 Part Count", IDC_TYPE, 15,
       {{0, "---"}, {1, "Centrifugal"}, {5, "Microwave (Wavequide)"}, {14, "Toggle"}}},
      {kSwitchTemplate, "SWITCHES  MIL-HDBK-217FN2 Part Count", IDC_SW_QUALITY, 3, {{1, "MIL-SPEC"}, {2, "Non-MIL"}}},
      {kRelayTemplate, "RELAYS  MIL-HDBK-217FN2 Part Count", IDC_TYPE, 41,
       {{1, "DRY ARMATURE"}, {8, "GENERAL PURPOSE BALANCED ARMATURE"}, {38, "SOLID STATE RELAY"},
        {40, "SOLID STATE TDR"}}},
      {kRelayTemplate, "RELAYS  MIL-HDBK-217FN2 Part Count", IDC_RLY_QUALITY, 4,
       {{1, "ER"}, {2, "MIL-SPEC"}, {3, "Non-MIL"}}},
      {kCircuitBreakerTemplate, "CIRCUIT BREAKERS MIL-HDBK-217FN2 Part Count", IDC_CB_QUALITY, 3,
       {{0, "---"}, {2, "Non_MIL"}}},
  });
  // The breaker dialog is the common header and two more controls, so a control added to the
  // template fails here.
  EXPECT_EQ(AfxFindDialogTemplate(kCircuitBreakerTemplate)->items.size(), kItemHeaderControls.size() + 2);
  // Each pair is the first and last parameter byte of a range: Type and quality for switches and
  // relays, byte 3 alone for breakers.
  ExpectLibraryFields(8, {{1, 2}});
  ExpectLibraryFields(9, {{1, 2}});
  ExpectLibraryFields(23, {{3, 3}});
}

// Adds nothing to its base; it only gives the dialog tests of these families a suite name of their
// own.
class SwitchingEdit : public zenpr20::testing::ScriptedEdit {};

// A new relay block: the quality waits for a Type; the check's message keeps the dialog open.
TEST_F(SwitchingEdit, RelayBlockAndItsCheck) {
  using framework::testing::Caption;
  using framework::testing::Enabled;
  Record(9);
  // The chain only lays down the steps; they are played when Edit opens the dialog further down.
  ui_.Dialog(kRelayTemplate)
      .Inspect([](HWND d) {
        EXPECT_EQ(Caption(d), "RELAYS  MIL-HDBK-217FN2 Part Count");
        EXPECT_TRUE(Enabled(d, IDC_TYPE));
        EXPECT_FALSE(Enabled(d, IDC_RLY_QUALITY));
      })
      .Select(IDC_TYPE, 38)
      .Inspect([](HWND d) { EXPECT_TRUE(Enabled(d, IDC_RLY_QUALITY)); })
      .Select(IDC_RLY_QUALITY, 1)
      .Click(IDOK)
      .Answer(IDOK, " Quality level must be <MIL> or <LOWER>\n")
      .Select(IDC_RLY_QUALITY, 3)
      .Click(IDOK);
  // The first OK meets Type 38 with ER, which the check reports, so the dialog stays open. The
  // second meets Non-MIL, passes and closes it with IDOK.
  ASSERT_EQ(Edit(MODE_BLOCK, 1), IDOK);
  // Exactly one box means the second OK raised none. ASSERT also guards the access to entry 0
  // below.
  ASSERT_EQ(MessageBoxLog().size(), 1u);
  EXPECT_EQ(MessageBoxLog()[0].caption, std::string("MIL-HDBK-217FN2-PC"));
  EXPECT_EQ(E()[kRlyType], 38);
  EXPECT_EQ(E()[kRlyQuality], 3);
  EXPECT_EQ(R()[kRlyType], 0x5A);  // a block edit writes the entered block only
}

}  // namespace
}  // namespace zenpr19
