// The interconnection families of the parts-count method: connectors, connections and printed
// wiring boards. Rates worked by hand from the generic failure rate tables of MIL-HDBK-217F N2
// Appendix A; the connectors' half failure rate; the sum over the connection types; the checks;
// the view columns; the dialogs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/bytes.h"
#include "plugins/framework/fieldtable.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/tests/dialog_reading.h"
#include "plugins/mil217f-count/connection.h"
#include "plugins/mil217f-count/connector.h"
#include "plugins/mil217f-count/printed_wiring_board.h"
#include "plugins/mil217f-count/tests/count_family_kit.h"

namespace zenpr19 {
namespace {

using namespace framework;
using namespace zenpr19::testing;

enum : std::uint8_t { kMil = 1, kNonMil = 2 };
// Connector configurations and socket types, 1-based.
enum : std::uint8_t { kCircular = 1, kPcb, kHexagonal, kRackPanel, kRectangular, kCoaxial, kTelephone, kPower,
                      // The unnumbered names continue from 1, which puts kSockets at 10, the index
                      // under which the dialog lists the IC sockets.
                      kTriaxial, kSockets };
enum : std::uint8_t { kDip = 1, kSip, kChipCarrier, kPga, kRelaySocket };
// Printed wiring board technologies.
enum : std::uint8_t { kPth = 1, kSmt = 2 };

TEST(ConnectorRate, GenericFailureRatesQualityAndTheHalfRate) {
  struct Case {
    const char* name;
    std::uint8_t env, configuration, quality, socket;
    float lambdaG, piQ, rate;  // rate: the failure rate +68
  };
  // The rows marked as refused by the check still calculate, because the calculator does not
  // repeat the check: power falls back to row 0, 0.11, and is halved to 0.055. Having nothing
  // chosen is no refusal either: it takes row 0 with the Non-MIL factor, 0.11 x 2.0 / 2 = 0.11.
  const Case cases[] = {
      {"circular, MIL-SPEC, GB: 110 / 10^5", kGB, kCircular, kMil, 0, 0.0011f, 1.0f, 0.00055f},
      {"PCB, Non-MIL, GB: 44 / 10^3", kGB, kPcb, kNonMil, 0, 0.044f, 2.0f, 0.088f},
      {"IC sockets DIP, MIL-SPEC, GB: 35 / 10^4", kGB, kSockets, kMil, kDip, 0.0035f, 0.3f, 0.00105f},
      {"IC sockets PGA, Non-MIL, CL: 23000 / 10^4", kCL, kSockets, kNonMil, kPga, 2.3f, 1.0f, 2.3f},
      {"IC sockets SIP, MIL-SPEC, NU: 630 / 10^4", kNU, kSockets, kMil, kSip, 0.063f, 0.3f, 0.0189f},
      {"hexagonal, MIL-SPEC, CL: 9500 / 10^2", kCL, kHexagonal, kMil, 0, 95.0f, 1.0f, 47.5f},
      {"hexagonal, MIL-SPEC, GB: 160 / 10^3", kGB, kHexagonal, kMil, 0, 0.16f, 1.0f, 0.08f},
      {"rack/panel, Non-MIL, AIC: 100 / 10^3", kAIC, kRackPanel, kNonMil, 0, 0.1f, 2.0f, 0.1f},
      {"rectangular, MIL-SPEC, ML: 2000 / 10^3", kML, kRectangular, kMil, 0, 2.0f, 1.0f, 1.0f},
      {"coaxial, MIL-SPEC, GB: 45 / 10^5", kGB, kCoaxial, kMil, 0, 0.00045f, 1.0f, 0.000225f},
      {"telephone, Non-MIL, AUF: 1800 / 10^4", kAUF, kTelephone, kNonMil, 0, 0.18f, 2.0f, 0.18f},
      {"power (refused by the check): row 0 / 10^3", kGB, kPower, kMil, 0, 0.11f, 1.0f, 0.055f},
      {"triaxial (refused by the check), Non-MIL, GF: 130 / 10^3", kGF, kTriaxial, kNonMil, 0, 0.13f, 2.0f, 0.13f},
      {"IC sockets for relays (refused by the check): row 0, socket factor", kGB, kSockets, kMil, kRelaySocket,
       0.11f, 0.3f, 0.033f},
      {"IC sockets without socket type, Non-MIL", kGB, kSockets, kNonMil, 0, 0.11f, 1.0f, 0.11f},
      {"nothing chosen: row 0 / 10^3, piQ 2.0", kGB, 0, 0, 0, 0.11f, 2.0f, 0.11f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Running the same part over two backgrounds shows that the result does not depend on bytes
    // the part never set.
    for (std::uint8_t fill : {0x00, 0xFF})
      ExpectComputed(kConnectorWorkers, ListPart(10, c.env, c.configuration, c.quality, c.socket, fill), c.lambdaG,
                     c.piQ, 12, c.rate);
  }
}

// The socket type matters to the check only when the configuration is IC sockets: there a missing
// type, chip carrier and relay sockets are refused. Power is refused even with a DIP type that
// would be valid for sockets, and a circular connector passes with a relay socket type left in its
// record. A connector without a configuration passes too.
TEST(ConnectorCheck, RefusesWhatTheMethodDoesNotRate) {
  struct Case {
    const char* name;
    std::uint8_t configuration, socket;
    bool refused;
  };
  const Case cases[] = {
      {"power", kPower, kDip, true},          {"triaxial", kTriaxial, 0, true},
      {"sockets for relays", kSockets, kRelaySocket, true}, {"sockets without type", kSockets, 0, true},
      {"chip carrier sockets", kSockets, kChipCarrier, true}, {"PGA sockets", kSockets, kPga, false},
      {"DIP sockets", kSockets, kDip, false}, {"circular with a socket type", kCircular, kRelaySocket, false},
      {"no configuration", 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = ListPart(10, kGB, c.configuration, kMil, c.socket);
    const auto before = it.rec;
    EXPECT_EQ(CheckItemConnector(&it.msg, it.rec.data()), c.refused ? RC_MESSAGES : RC_DONE);
    // One message serves for each kind of refusal, so the text does not tell which of the two
    // lists caused it.
    EXPECT_EQ(it.Messages(), c.refused ? kNotValidMessage : "");
    EXPECT_TRUE(it.PointerAtEnd());
    // The check only judges the connector; the stored lists stay as they were, also when it
    // refuses.
    EXPECT_EQ(it.rec, before);
  }
}

TEST(PrintedWiringBoardRate, TechnologyAndQuality) {
  struct Case {
    const char* name;
    std::uint8_t env, technology, quality;
    float lambdaG, piQ, lambda;
  };
  // The divisor follows the environment as well as the technology: surface mount in AUC is 35000 /
  // 10^3 = 35, in AIC 61000 / 10^4 = 6.1.
  const Case cases[] = {
      {"SMT, NU: 42000 / 10^3", kNU, kSmt, kMil, 42.0f, 0.0f, 42.0f},
      {"SMT, NH is NU", kNH, kSmt, kNonMil, 42.0f, 0.0f, 42.0f},
      {"SMT, GB: 25 / 10^4", kGB, kSmt, kMil, 0.0025f, 0.0f, 0.0025f},
      {"SMT, AUC: 35000 / 10^3", kAUC, kSmt, kMil, 35.0f, 0.0f, 35.0f},
      {"SMT, AUF: 35000 / 10^3", kAUF, kSmt, kMil, 35.0f, 0.0f, 35.0f},
      {"SMT, AIC: 61000 / 10^4", kAIC, kSmt, kMil, 6.1f, 0.0f, 6.1f},
      {"SMT without quality, CL: 1100 / 10^4", kCL, kSmt, 0, 0.11f, 0.0f, 0.11f},
      {"PTH, Non-MIL, GB: 22 / 10^3 x 2", kGB, kPth, kNonMil, 0.022f, 2.0f, 0.044f},
      {"PTH, MIL-SPEC, CL: 11000 / 10^3", kCL, kPth, kMil, 11.0f, 1.0f, 11.0f},
      {"PTH, Non-MIL, NU: 290 / 10^3 x 2", kNU, kPth, kNonMil, 0.29f, 2.0f, 0.58f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The 5 goes into the list byte ahead of the technology, which is no field of a board, so the
    // expected values must come out as if it were not there.
    for (std::uint8_t fill : {0x00, 0xFF})
      ExpectComputed(kPrintedWiringBoardWorkers, ListPart(20, c.env, 5, c.technology, c.quality, fill), c.lambdaG,
                     c.piQ, 12, c.lambda);
  }
}

// The quality is demanded only where it is used: the surface mount row has neither quality nor
// environment, and the message is about the environment. The accepted environment codes end at 27,
// so 28 is refused like 0.
TEST(InterconnectionRate, Refusals) {
  struct Case {
    const char* name;
    const FamilyWorkers* w;
    std::uint8_t family, env, b1, b2, b3;
    const char* message;
    // The size of the factor block differs by family: 12 bytes for connectors and boards, 40 for
    // connections, where nine rates of 4 bytes each follow the first 4 bytes.
    std::size_t factorBytes;
  };
  const Case cases[] = {
      {"board without technology", &kPrintedWiringBoardWorkers, 20, kGB, 0, 0, kMil, " Technology not defined\n", 12},
      {"board technology past the list", &kPrintedWiringBoardWorkers, 20, kGB, 0, 3, kMil,
       " Technology not defined\n", 12},
      {"plated-through-hole board without quality", &kPrintedWiringBoardWorkers, 20, kGB, 0, kPth, 0,
       " Quality not defined\n", 12},
      {"SMT board, environment 0", &kPrintedWiringBoardWorkers, 20, 0, 0, kSmt, 0, " Illegal environment code 0\n",
       12},
      {"connector, environment 28", &kConnectorWorkers, 10, 28, kPcb, kMil, 0, " Illegal environment code 28\n", 12},
      {"connections, environment 0", &kConnectionWorkers, 19, 0, 0, 0, 0, " Illegal environment code 0\n", 40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    zenpr20::testing::ExpectRefused(*c.w, ListPart(c.family, c.env, c.b1, c.b2, c.b3), c.message, c.factorBytes);
  }
}

// Counts by connection type: hand solder, crimp, weld, solderless wrap, wrapped and soldered,
// clip termination, reflow solder, spring contact, terminal block.
using Counts = std::array<std::uint16_t, kConnectionTypes>;
constexpr std::uint16_t kNa = kWordNotApplicable;

Item Connections(std::uint8_t env, const Counts& counts, std::uint8_t fill = 0) {
  Item it(19, fill);
  it.Environment(env);
  // The counts are 16-bit words, so type i lies 2 * i bytes behind the first; both blocks receive
  // the same value.
  for (std::size_t i = 0; i < kConnectionTypes; ++i) it.BothU16(kCnnCounts + 2 * i, counts[i]);
  return it;
}

// Lambda is the sum of count x lambda_g over the types that apply, with no quality factor. A type
// marked not applicable gets the rate 0, while a count of 0 still shows its table rate and adds
// nothing: in AUC only the two terminal blocks count, 2 x 0.37 = 0.74. The largest count tried is
// 65534, which is an ordinary number and no marker: 65534 x 0.000015 = 0.98301.
TEST(ConnectionRate, SumOverTheConnectionTypes) {
  struct Case {
    const char* name;
    std::uint8_t env;
    Counts counts;
    std::array<float, kConnectionTypes> lambdaG;  // 0 where not applicable
    float lambda;
  };
  const Case cases[] = {
      {"100 hand solder and 10 crimp joints, GB: 100 x 0.0013 + 10 x 0.00026", kGB,
       {100, 10, kNa, kNa, kNa, kNa, kNa, kNa, kNa}, {0.0013f, 0.00026f, 0, 0, 0, 0, 0, 0, 0}, 0.1326f},
      {"a spring contact in CL: 7100 / 10^2", kCL, {kNa, kNa, kNa, kNa, kNa, kNa, kNa, 1, kNa},
       {0, 0, 0, 0, 0, 0, 0, 71.0f, 0}, 71.0f},
      {"one of each, GB", kGB, {1, 1, 1, 1, 1, 1, 1, 1, 1},
       {0.0013f, 0.00026f, 0.000015f, 0.0000068f, 0.00007f, 0.00012f, 0.000069f, 0.17f, 0.062f}, 0.2338408f},
      {"zero counts rate nothing, yet show their rates, AUC", kAUC, {0, 0, 0, 0, 0, 0, 0, 0, 2},
       {0.0078f, 0.0016f, 0.00009f, 0.000041f, 0.00042f, 0.00072f, 0.00041f, 1.0f, 0.37f}, 0.74f},
      {"the any marker counts as not applicable; 65534 welds, GB", kGB,
       {kWordAny, kNa, 65534, kNa, kNa, kNa, kNa, kNa, kNa}, {0, 0, 0.000015f, 0, 0, 0, 0, 0, 0}, 0.98301f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (std::uint8_t fill : {0x00, 0xFF}) {
      Item it = Connections(c.env, c.counts, fill);
      // The resolved block is copied before the calculation, so that the last comparison can show
      // that the counts are read and not changed.
      const auto resolved = std::vector<std::uint8_t>(it.R(), it.R() + kBlockSize);
      ASSERT_EQ(CalcItemConnection(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
      // The tolerance grows with the expected value, because a sum of up to nine float products
      // collects rounding errors and the rates range from below 1 to 71.
      EXPECT_NEAR(it.Rate(), c.lambda, c.lambda * 1e-6f);
      EXPECT_EQ(it.F(kFactorLambda), it.Rate());
      // The rate of type i stands at byte 4 + 4 * i of the factor block; the ninth ends at byte
      // 39, so byte 40 below must still hold the fill.
      for (std::size_t i = 0; i < kConnectionTypes; ++i) EXPECT_FLOAT_EQ(it.F(4 + 4 * i), c.lambdaG[i]) << i;
      EXPECT_EQ(it.E()[40], fill);
      EXPECT_EQ(std::vector<std::uint8_t>(it.R(), it.R() + kBlockSize), resolved);  // no list decremented
    }
  }
}

// Unlike the connector check, this one writes to the resolved block. A count that the user left
// not applicable is put back to that, even if the library supplied a number; a count that was
// entered keeps its resolved value. An entered 0 is a value, not an empty field, and stays 0.
TEST(ConnectionCheck, CountsLeftEmptyStayNotApplicable) {
  Item it = Connections(kGB, {kNa, 10, 3, kNa, 0, kNa, kNa, kNa, kNa});
  // The library filled two of the counts left empty; the third stays as it is.
  bytes::put_u16(it.R(), kCnnCounts + 0, 100);
  // Offset 6 is the fourth count, which was entered as not applicable, so the 7 has to disappear
  // again.
  bytes::put_u16(it.R(), kCnnCounts + 6, 7);
  bytes::put_u16(it.R(), kCnnCounts + 4, 5);  // entered 3
  EXPECT_EQ(CheckItemConnection(&it.msg, it.rec.data()), RC_DONE);
  EXPECT_EQ(it.Messages(), "");
  // The third count stays at the resolved 5, not the entered 3: the entered block decides whether
  // a count applies, not which number is used.
  const Counts want = {kNa, 10, 5, kNa, 0, kNa, kNa, kNa, kNa};
  for (std::size_t i = 0; i < kConnectionTypes; ++i) EXPECT_EQ(bytes::get_u16(it.R(), kCnnCounts + 2 * i), want[i]) << i;
}

TEST(InterconnectionView, ColumnsTitlesAndCells) {
  using zenpr20::testing::ExpectColumnTitles;
  using zenpr20::testing::ExpectViewOrder;
  for (std::uint8_t mode : {MODE_ITEM, MODE_BLOCK, MODE_GLOBAL}) {
    // Columns are shown in a different order from their numbers: configuration, then socket type,
    // then quality.
    ExpectViewOrder(kConnectorWorkers, mode, {1, 3, 2});
    ExpectViewOrder(kConnectionWorkers, mode, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    ExpectViewOrder(kPrintedWiringBoardWorkers, mode, {1, 2});
  }
  ExpectViewOrder(kConnectorWorkers, MODE_RESULTS, {1, 2});
  ExpectViewOrder(kConnectionWorkers, MODE_RESULTS, {1, 2, 3, 4, 5, 6, 7, 8, 9});
  ExpectViewOrder(kPrintedWiringBoardWorkers, MODE_RESULTS, {1, 2});
  // A title may hold two lines, one after the other in the same string and each padded to the
  // column width: the 28 characters for the socket type are two lines of 14.
  ExpectColumnTitles(kConnectorWorkers, {{MODE_ITEM, 1, 15, " Configuration "},
                                         {MODE_ITEM, 2, 10, "   Qual   "},
                                         {MODE_ITEM, 3, 14, "    Socket         Type     "},
                                         {MODE_RESULTS, 1, 10, "    Lg    "},
                                         {MODE_RESULTS, 2, 7, " PI  q "}});
  ExpectColumnTitles(kConnectionWorkers, {{MODE_ITEM, 1, 6, " HAND "},
                                          {MODE_ITEM, 5, 10, " SOLDERED "},
                                          {MODE_ITEM, 9, 9, " T.BLOCK "},
                                          {MODE_RESULTS, 3, 11, "  WELD Lg  "},
                                          {MODE_RESULTS, 5, 13, " SOLDERED Lg "},
                                          {MODE_RESULTS, 6, 10, " CLIP Lg  "},
                                          {MODE_RESULTS, 8, 12, " CONTACT Lg "}});
  ExpectColumnTitles(kPrintedWiringBoardWorkers, {{MODE_ITEM, 1, 25, "       Technology        "},
                                                  {MODE_ITEM, 2, 10, "   Qual   "},
                                                  {MODE_RESULTS, 1, 10, "    Lg    "}});

  struct Case {
    const char* name;
    Item it;
    const FamilyWorkers* w;
    std::vector<std::string> input, results;
  };
  // Cells are listed by column number and not in display order, so for connectors the quality
  // comes before the socket type. The socket type is shown whatever the configuration, as the
  // rack/panel row with type 7 proves. A text that is too long is cut to leave a blank at the end,
  // which costs the surface mount board its last letter. In the connections row the marker
  // kWordAny shows as the number 65525 in the input view, but its rate stays blank like that of a
  // type not applicable.
  const Case cases[] = {
      {"PCB connector, Non-MIL, GB", ListPart(10, kGB, kPcb, kNonMil, 0), &kConnectorWorkers,
       {" PCB           ", " Non-MIL  ", " ---          "}, {"  0.04400 ", "  2.00 "}},
      {"DIP sockets, MIL-SPEC, GB", ListPart(10, kGB, kSockets, kMil, kDip), &kConnectorWorkers,
       {" Socket        ", " MIL-SPEC ", " DIP          "}, {"  0.00350 ", "  0.30 "}},
      {"rack/panel connector", ListPart(10, kGB, kRackPanel, 0, 7), &kConnectorWorkers,
       {" Rack/Panel    ", " ---      ", " El. Tube,CRT "}, {}},
      {"SMT board, NU", ListPart(20, kNU, 0, kSmt, 0), &kPrintedWiringBoardWorkers,
       {" Surface Mount Technolog ", " ---      "}, {"   42.000 ", "  0.00 "}},
      {"PTH board, Non-MIL, GB", ListPart(20, kGB, 0, kPth, kNonMil), &kPrintedWiringBoardWorkers,
       {" Plated Through Hole     ", " Non-MIL  "}, {" 2.2E-002 ", "  2.00 "}},
      {"connections, GB", Connections(kGB, {100, 10, kNa, 0, 65534, 7, kNa, 1, kWordAny}), &kConnectionWorkers,
       {" 100  ", " 10    ", " ---  ", " 0    ", " 65534    ", " 7     ", " ---    ", " 1       ", " 65525   "},
       {" 1.3E-003 ", " 2.6E-004 ", "           ", " 0.0000068 ", " 7.0000E-005 ", " 1.2E-004 ", "           ",
        "   0.170000 ", "            "}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectViewCells(*c.w, c.it, c.input, c.results);
  }
}

TEST(InterconnectionDialog, TemplatesAndLibraryFields) {
  // The entry counts include the empty choice at index 0: ten configurations make 11, seven socket
  // types 8, two technologies 3.
  ExpectTemplateLists({
      {kConnectorTemplate, "CONNECTORS  MIL-HDBK-217FN2 Part Count", IDC_TYPE, 11,
       {{0, "---"}, {4, "Rack|Panel"}, {5, "Restangular"}, {6, "Coaxial|rf"}, {10, "IC sockets"}}},
      {kConnectorTemplate, "CONNECTORS  MIL-HDBK-217FN2 Part Count", IDC_CON_SOCKET, 8,
       {{1, "DIP"}, {3, "Chip Carrier"}, {7, "El. Tube,CRT"}}},
      {kConnectionTemplate, "CONNECTIONS    MIL-HDBK-217FN2 Part Count", 1236, 0, {}},
      {kPrintedWiringBoardTemplate, "PRINTED WIRINING BOARDS  MIL-HDBK-217FN2 Part Count", IDC_PWB_TECHNOLOGY, 3,
       {{1, "Plated Through Hole"}, {2, "Surface Mount Technology"}}},
  });
  // The pairs are first and last byte of a field range. For connectors, configuration and quality
  // (bytes 1 and 2) come from the library and the socket type (byte 3) belongs to the item. For
  // connections, seven counts of 2 bytes fill bytes 2 to 15, and the last two fill 16 to 19.
  ExpectLibraryFields(10, {{1, 2}}, {{3, 3}});
  // Connections: the counts up to reflow solder from the library, spring contacts and terminal
  // blocks the item's own.
  ExpectLibraryFields(19, {{2, 15}}, {{16, 19}});
  ExpectLibraryFields(20, {{2, 3}});
}

// Adds nothing to the scripted fixture; it gives the dialog tests below a suite name of their own.
class InterconnectionEdit : public zenpr20::testing::ScriptedEdit {};

// A new connector block: the other lists wait for a configuration; the check's refusal keeps
// the dialog open until a rated socket type is chosen.
TEST_F(InterconnectionEdit, ConnectorBlockAndItsCheck) {
  using framework::testing::Caption;
  using framework::testing::Enabled;
  Record(10);
  ui_.Dialog(kConnectorTemplate)
      .Inspect([](HWND d) {
        EXPECT_EQ(Caption(d), "CONNECTORS  MIL-HDBK-217FN2 Part Count");
        EXPECT_FALSE(Enabled(d, IDC_CON_QUALITY));
        EXPECT_FALSE(Enabled(d, IDC_CON_SOCKET));
      })
      .Select(IDC_TYPE, kSockets)
      .Inspect([](HWND d) { EXPECT_TRUE(Enabled(d, IDC_CON_SOCKET)); })
      .Select(IDC_CON_SOCKET, kRelaySocket)
      .Click(IDOK)
      .Answer(IDOK, kNotValidMessage)
      .Select(IDC_CON_SOCKET, kDip)
      .Click(IDOK);
  ASSERT_EQ(Edit(MODE_BLOCK, 1), IDOK);
  EXPECT_EQ(E()[kConConfiguration], kSockets);
  // The quality was never selected and is stored as 0. The connector check does not ask for one,
  // so the dialog closes all the same.
  EXPECT_EQ(E()[kConQuality], 0);
  EXPECT_EQ(E()[kConSocket], kDip);
}

// A new connections block shows every count not applicable; what is typed is stored.
TEST_F(InterconnectionEdit, ConnectionCounts) {
  using framework::testing::Caption;
  using framework::testing::Text;
  Record(19);
  ui_.Dialog(kConnectionTemplate)
      .Inspect([](HWND d) {
        EXPECT_EQ(Caption(d), "CONNECTIONS    MIL-HDBK-217FN2 Part Count");
        // Reads the fields before anything is typed, so it sees what a fresh block puts on the
        // screen.
        for (int id : kConnectionIds) EXPECT_EQ(Text(d, id), "---") << id;
      })
      .Type(1228, "100")
      .Type(1235, "0")
      .Click(IDOK);
  ASSERT_EQ(Edit(MODE_BLOCK, 1), IDOK);
  // Counts typed as plain numbers go through without a message, and the seven fields left at "---"
  // cause none either.
  EXPECT_TRUE(MessageBoxLog().empty());
  // The typed 0 has to come back as 0 and not as the marker, since a zero count still shows its
  // rate after a calculation.
  const Counts want = {100, kNa, kNa, kNa, kNa, kNa, kNa, 0, kNa};
  for (std::size_t i = 0; i < kConnectionTypes; ++i) EXPECT_EQ(bytes::get_u16(E(), kCnnCounts + 2 * i), want[i]) << i;
  EXPECT_EQ(E()[20], 0x5A);  // past the counts
}

}  // namespace
}  // namespace zenpr19
