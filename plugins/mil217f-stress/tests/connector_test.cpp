// Connectors and IC sockets: the models against MIL-HDBK-217F 15.1 and 15.2 worked by hand, the
// single connector's half, the mating-cycle bands, the refusals, the check, the view cells and
// the dialog.
#include "plugins/mil217f-stress/connector.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <string>
#include <vector>

#include "plugins/framework/item_record.h"
#include "plugins/mil217f-stress/tests/family_kit.h"

namespace zenpr20 {
namespace {

using namespace framework;
using namespace framework::testing;
using namespace zenpr20::testing;

// Stored (1-based) choices.
constexpr std::uint8_t kCircular = 1, kPcb = 2, kRackPanel = 4, kRectangular = 5, kCoaxial = 6, kPower = 8, kSocket = 10;
// These are positions in the socket type list, counted from 1; 0 is the "---" entry, which the
// refusals below use as an unset choice.
constexpr std::uint8_t kDip = 1, kChipCarrier = 3, kRelaySocket = 5, kTubeSocket = 7;
constexpr std::uint8_t k12Ga = 1, k20Ga = 4, k22Ga = 5;
constexpr std::uint8_t kMilSpec = 1, kLower = 2;

// One connector's inputs, with defaults that form a valid 22 GA circular part at 2 A, 25 C and
// environment 1. A case names just what it changes. The member order matters, because several
// cases fill the struct by position. The contacts default to the marker 0xFFFF, which the model
// accepts for connectors but refuses for sockets.
struct Connector {
  std::uint8_t type = kCircular, socket = 0, size = k22Ga, quality = kMilSpec;
  std::uint16_t contacts = 0xFFFF;
  float amperes = 2.0f, cycles = 0.05f, temperature = 25.0f;
  std::uint8_t env = 1;

  // Builds a family 10 record afresh on each call, so one case cannot leave factors or messages
  // behind for the next. Contacts, amperes and cycles go into both parameter blocks.
  Item Make() const {
    Item it(10);
    it.Environment(env);
    it.Temperature(temperature);
    it.Choice(kConType, type);
    it.Choice(kConSocketType, socket);
    it.Choice(kConContactSize, size);
    it.Choice(kConQuality, quality);
    bytes::put_u16(it.R(), kConContacts, contacts);
    bytes::put_u16(it.E(), kConContacts, contacts);
    it.Both(kConAmperes, amperes);
    it.Both(kConCycles, cycles);
    return it;
  }
};

TEST(Connector, ModelWorkedByHand) {
  struct Case {
    const char* name;
    Connector connector;
    bool onSubstrate;
    // lambdaP is the figure for the mated pair and rate is what the item receives: half of lambdaP
    // for a single connector, the whole for PCB connectors and sockets. For the first case that is
    // 0.001066581 / 2 = 0.0005332903.
    float lambdaB, piE, piK, piP, piT, piQ, deltaT, lambdaP, rate;
  };
  // dT = coefficient x i^1.85; piT = exp(-1624.6953696 (1 / (25 + dT + 273) - 1 / 298)).
  const Case cases[] = {
      // 22 GA at 2 A: dT = 0.989 x 3.604997 = 3.565347, piT = 1.066581; one connector: half.
      {"circular", {}, false, 0.001f, 1.0f, 1.0f, 0.0f, 1.066581f, 1.0f, 3.565347f, 0.001066581f, 0.0005332903f},
      // 20 GA at 15 A: dT = 0.64 x 149.8887 = 95.92875, piT = 3.772205; 0.06 cycles 1.5; NU 13;
      // lower 2. PCB: the whole pair.
      {"PCB, lower, NU", {kPcb, 0, k20Ga, kLower, 0xFFFF, 15.0f, 0.06f, 25.0f, 8}, false, 0.04f, 13.0f, 1.5f, 0.0f,
       3.772205f, 2.0f, 95.92875f, 5.884640f, 5.884640f},
      // Coaxial: dT = 5 without contact size or current; 105 C: piT = 3.170413; 50 cycles 3; CL 490.
      {"coaxial in CL", {kCoaxial, 0, 0, kMilSpec, 0xFFFF, FLT_MAX, 50.0f, 100.0f, 27}, false, 0.00041f, 490.0f, 3.0f,
       0.0f, 3.170413f, 1.0f, 5.0f, 1.910808f, 0.9554041f},
      // 12 GA at 10 A: dT = 0.1 x 70.79458 = 7.079458 at 40 C: piT = 1.456571; 51 cycles 4; AIC 3.
      {"power, AIC", {kPower, 0, k12Ga, kLower, 0xFFFF, 10.0f, 51.0f, 40.0f, 12}, false, 0.007f, 3.0f, 4.0f, 0.0f,
       1.456571f, 2.0f, 7.079458f, 0.2447040f, 0.1223520f},
      // MIL-HDBK-217F N2, 15.1: rack and panel 0.021, rectangular 0.046; piT 1.066581 as above.
      // 0.021 x 1.066581 = 0.02239820; lower: 0.046 x 1.066581 x 2 = 0.09812545; one connector: half.
      {"rack and panel", {.type = kRackPanel}, false, 0.021f, 1.0f, 1.0f, 0.0f, 1.066581f, 1.0f, 3.565347f, 0.02239820f,
       0.01119910f},
      {"rectangular, lower", {.type = kRectangular, .quality = kLower}, false, 0.046f, 1.0f, 1.0f, 0.0f, 1.066581f, 2.0f,
       3.565347f, 0.09812545f, 0.04906273f},
      {"circular on a substrate in CL", {.env = 27}, true, 0.001f, 1.0f, 1.0f, 0.0f, 1.066581f, 1.0f, 3.565347f,
       0.001066581f, 0.0005332903f},
      // Sockets: piP = exp((0.1 (N - 1))^0.39); 24 contacts: exp(2.3^0.39) = 3.990042; MIL 0.3.
      {"DIP socket", {kSocket, kDip, 0, kMilSpec, 24, FLT_MAX, FLT_MAX}, false, 0.00064f, 1.0f, 0.0f, 3.990042f, 0.0f,
       0.3f, 0.0f, 0.0007660880f, 0.0007660880f},
      // One contact: piP = exp(0) = 1; on a substrate in CL: piE 1; lower 1.
      // MIL-HDBK-217F N2, 15.2: relay 0.037, electron tube 0.011.
      {"relay socket on a substrate", {kSocket, kRelaySocket, 0, kLower, 1, FLT_MAX, FLT_MAX, 25.0f, 27}, true, 0.037f,
       1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.037f, 0.037f},
      // 24 contacts: piP 3.990042; 0.011 x 3.990042 x 0.3 = 0.01316714.
      {"electron tube socket", {kSocket, kTubeSocket, 0, kMilSpec, 24, FLT_MAX, FLT_MAX}, false, 0.011f, 1.0f, 0.0f,
       3.990042f, 0.0f, 0.3f, 0.0f, 0.01316714f, 0.01316714f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = c.connector.Make();
    // The substrate cases use environment 27, where the coaxial case gets piE 490, so an expected
    // piE of 1 proves that the substrate overrides the environment.
    if (c.onSubstrate) it.OnSubstrate();
    // ASSERT rather than EXPECT, since after a refusal the factor fields are cleared and the
    // comparisons below would add nothing but noise.
    ASSERT_EQ(CalcItemConnector(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    EXPECT_EQ(it.Messages(), "");
    const std::pair<std::size_t, float> fields[] = {
        {kConLambdaB, c.lambdaB}, {kConPiE, c.piE}, {kConPiK, c.piK},       {kConPiP, c.piP},
        {kConPiT, c.piT},         {kConPiQ, c.piQ}, {kConDeltaT, c.deltaT}, {kConLambdaP, c.lambdaP},
    };
    // The tolerance scales with the expected value, so a factor given as 0 must be exactly 0. This
    // pins the factors a model does not use: piP for connectors, and piK, piT and dT for sockets.
    for (const auto& [off, v] : fields) EXPECT_NEAR(it.F(off), v, v * 2e-6f) << off;
    EXPECT_NEAR(it.Rate(), c.rate, c.rate * 2e-6f);
  }
}

TEST(Connector, MatingCycleBands) {
  struct Case {
    float cycles, piK;
  };
  // The upper end of a band belongs to it: 0.05 still gives 1.0 and 50 still gives 3.0, while 0.06
  // and 51 fall into the next band. Comparing with <= instead of < is what keeps these edges
  // right.
  const Case cases[] = {{0.05f, 1.0f}, {0.06f, 1.5f}, {0.5f, 1.5f}, {5.0f, 2.0f}, {50.0f, 3.0f}, {51.0f, 4.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cycles);
    Item it = Connector{.cycles = c.cycles}.Make();
    ASSERT_EQ(CalcItemConnector(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    EXPECT_EQ(it.F(kConPiK), c.piK);
  }
}

// The documented temperature limit, and (mends) unset choices, markers and an empty socket
// refused before any table use: result 1, +68 untouched, the factor fields cleared.
TEST(Connector, Refusals) {
  struct Case {
    const char* name;
    Connector connector;
    const char* message;
  };
  // Each case spoils a valid connector in one respect, so exactly one message is due. Zero
  // contacts need their own refusal because piP = exp((0.1 (N - 1))^0.39) would raise -0.1 to a
  // fractional power, which has no real value. At -273 C the rise of 3.57 C would still give a
  // temperature above zero kelvin, so the limit applies to the item's own temperature and not to
  // the sum.
  const Case cases[] = {
      // 20 GA at 20 A from 100 C: 100 + 0.64 x 255.21 = 263.3 C.
      {"above 250 C", {.size = k20Ga, .amperes = 20.0f, .temperature = 100.0f},
       " Overstress on operating temperature\n"},
      {"type ---", {.type = 0}, " Configuration not defined\n"},
      {"type beyond the list", {.type = 11}, " Configuration not defined\n"},
      {"socket type ---", {.type = kSocket, .socket = 0, .contacts = 24}, " Sockets Type not defined\n"},
      {"contact size ---", {.size = 0}, " Contact size not defined\n"},
      {"amperes ---", {.amperes = FLT_MAX}, " Ampers/Contacts not defined\n"},
      {"amperes below 0", {.amperes = -1.0f}, " Ampers/Contacts out of range\n"},
      // Below absolute zero there is no temperature factor; -273 C itself has none either.
      {"item below -273 C", {.temperature = -274.0f}, " Temp out of range\n"},
      {"item at -273 C", {.temperature = -273.0f}, " Temp out of range\n"},
      {"coaxial below -273 C", {.type = kCoaxial, .temperature = -300.0f}, " Temp out of range\n"},
      {"cycles ---", {.cycles = FLT_MAX}, " Cycles/Hours not defined\n"},
      {"socket without contacts", {.type = kSocket, .socket = kDip, .contacts = 0}, " # of active contacts = 0\n"},
      {"socket contacts ---", {.type = kSocket, .socket = kDip, .contacts = 0xFFFF},
       " # of active contacts not defined\n"},
      {"environment 0", {.env = 0}, " Illegal environment code 0\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // kConFactorBytes bounds the part of the block that a refusal clears.
    ExpectRefused(kConnectorWorkers, c.connector.Make(), c.message, kConFactorBytes);
  }
}

TEST(Connector, CheckMessages) {
  struct Case {
    const char* name;
    Connector connector;
    // Two kinds of complaint are told apart by the result: too many contacts give RC_REFUSED,
    // while overstress and an unset contact size give RC_MESSAGES.
    std::int16_t result;
    const char* messages;
  };
  // Limits are inclusive: 180 contacts and 15 A on 20 GA pass, 181 and 15.5 A do not. The markers
  // 0xFFFF and FLT_MAX are compared as the large numbers they are, which is why an unset value
  // yields the message for exceeding the limit.
  const Case cases[] = {
      {"socket, 180 contacts", {.type = kSocket, .socket = kDip, .contacts = 180}, RC_DONE, ""},
      {"socket, 181 contacts", {.type = kSocket, .socket = kDip, .contacts = 181}, RC_REFUSED,
       " Contact number out of 180\n"},
      // "---" is no count of at most 180 and no current within the limit: the check refuses both.
      {"socket, contacts ---", {.type = kSocket, .socket = kDip, .contacts = 0xFFFF}, RC_REFUSED,
       " Contact number out of 180\n"},
      {"20 GA at 15 A", {.size = k20Ga, .amperes = 15.0f}, RC_DONE, ""},
      {"20 GA at 15.5 A", {.size = k20Ga, .amperes = 15.5f}, RC_MESSAGES, " Contact current overstress \n"},
      {"amperes ---", {.amperes = FLT_MAX}, RC_MESSAGES, " Contact current overstress \n"},
      // Coaxial: a fixed rise of 5 C, so neither the size nor the current is asked for.
      {"coaxial, size and amperes ---", {.type = kCoaxial, .size = 0, .amperes = FLT_MAX}, RC_DONE, ""},
      {"contact size ---", {.size = 0}, RC_MESSAGES, " Contact size not defined\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = c.connector.Make();
    // A copy of the whole record, not just the parameter blocks, to show that the check writes
    // nowhere in it.
    const auto before = it.rec;
    EXPECT_EQ(CheckItemConnector(&it.msg, it.rec.data()), c.result);
    EXPECT_EQ(it.Messages(), c.messages);
    EXPECT_TRUE(it.PointerAtEnd());
    EXPECT_EQ(it.rec, before);
  }
}

TEST(Connector, Columns) {
  std::int16_t count = 0, columns[8] = {};
  EXPECT_EQ(GetViewFieldsConnector(MODE_GLOBAL, &count, columns), 0);
  // The numbers identify columns and their order is the order of display. Here quality, column 4,
  // comes last, so a column's number must not be taken for its place on the screen.
  EXPECT_EQ(std::vector<std::int16_t>(columns, columns + count), (std::vector<std::int16_t>{1, 2, 6, 3, 5, 7, 4}));
  EXPECT_EQ(GetViewFieldsConnector(MODE_RESULTS, &count, columns), 0);
  // The eight result columns fill the array completely; a ninth would need a larger one here.
  EXPECT_EQ(std::vector<std::int16_t>(columns, columns + count), (std::vector<std::int16_t>{1, 5, 2, 3, 4, 7, 8, 6}));

  std::int16_t width = -1;
  char title[64];
  EXPECT_EQ(GetFieldLengthConnector(MODE_ITEM, 6, &width), 0);
  EXPECT_EQ(width, 12);
  EXPECT_EQ(GetFieldTitleConnector(MODE_ITEM, title, 1, 5), 0);
  // The title holds two rows of the column's width, one after the other: " # active " and "
  // contacts ", ten characters each, as wide as the cell in column 5.
  EXPECT_STREQ(title, " # active  contacts ");
  EXPECT_EQ(GetFieldLengthConnector(MODE_RESULTS, 8, &width), 0);
  EXPECT_EQ(width, 18);
  EXPECT_EQ(GetFieldTitleConnector(MODE_RESULTS, title, 2, 8), 0);
  // Again two rows in one string, this time of 18 characters: " Single connector " and "
  // coefficient    ".
  EXPECT_STREQ(title, " Single connector    coefficient    ");

  Item it = Connector{kRackPanel, kChipCarrier, k22Ga, kLower, 24}.Make();
  const std::vector<std::string> row = {" Rack/Panel    ", " Chip Carrier ", " 22 GA ",  " Lower ",
                                        " 24       ",      "      2.000 ",   "   0.050 "};
  // Columns count from 1 and the vector from 0, hence col - 1.
  for (std::int16_t col = 1; col <= 7; ++col)
    EXPECT_EQ(it.Cell(GetFieldConnector, MODE_ITEM, col), row[col - 1u]) << col;
  it.Choice(kConType, kCoaxial);
  EXPECT_EQ(it.Cell(GetFieldConnector, MODE_ITEM, 1), " Coaxial/RF    ");
  // The view texts are separate from the dialog's list entries: this type reads "Socket" here but
  // "IC sockets" in the dialog, and "Rack/Panel" is "Rack|Panel" there. Changing one does not
  // change the other.
  it.Choice(kConType, kSocket);
  EXPECT_EQ(it.Cell(GetFieldConnector, MODE_ITEM, 1), " Socket        ");
  // Writing to the entered block alone is enough, because the item cells are read from it.
  bytes::put_u16(it.E(), kConContacts, 0xFFFF);
  EXPECT_EQ(it.Cell(GetFieldConnector, MODE_ITEM, 5), " ---      ");

  Item cn = Connector{}.Make();
  ASSERT_EQ(CalcItemConnector(cn.rec.data(), &cn.msg), RC_DONE);
  // The model leaves its factors in the entered block, whereas the results view reads the results
  // block, so they have to be moved before any cell is asked for.
  cn.MoveFactorsToResults();
  // The base rate is expected with a three-digit exponent, E-003; a C library that prints two
  // digits would give E-03 and fail here. The 0.5 in the last column is the single connector's
  // half, and piP is 0 because this is no socket.
  const std::vector<std::string> results = {" 1.0E-003 ", "  1.00 ", " 1.0 ",  "  0.000 ",
                                            "    1.067 ", " 1.0 ",  "  3.57 ", "     0.5  "};
  for (std::int16_t col = 1; col <= 8; ++col)
    EXPECT_EQ(cn.Cell(GetFieldConnector, MODE_RESULTS, col), results[col - 1u]) << col;
}

// Adds nothing to its base; it exists to give the dialog tests a suite name of their own.
class ConnectorDialog : public ScriptedEdit {};

TEST_F(ConnectorDialog, WaitsForItsTypeAndStoresTheBlock) {
  // The six controls that stay disabled while the type is "---" and are enabled together once a
  // type is chosen, including those a socket does not use.
  constexpr int kParameters[] = {IDC_CON_CONTACT_SIZE, IDC_CON_SOCKET_TYPE, IDC_CON_QUALITY,
                                 IDC_CON_AMPERES,      IDC_CON_CYCLES,      IDC_CON_CONTACTS};
  Record(10);
  // These steps are only queued here and run when Edit() opens the dialog further down, so the
  // lambdas run then too. Going back to type 0 brings up the message without a click on OK and
  // disables the controls again, so type 10 has to be selected a second time. The first OK, with
  // 181 contacts, is refused and leaves the dialog open; the second, with 180, closes it.
  ui_.Dialog(kConnectorTemplate)
      .Inspect([&](HWND d) {
        EXPECT_EQ(Caption(d), "CONNECTORS  MIL-HDBK-217FN2");
        EXPECT_EQ(Count(d, IDC_TYPE), 11);
        EXPECT_EQ(Entry(d, IDC_TYPE, 4), "Rack|Panel");
        EXPECT_EQ(Entry(d, IDC_TYPE, 5), "Restangular");
        EXPECT_EQ(Entry(d, IDC_TYPE, 10), "IC sockets");
        EXPECT_EQ(Count(d, IDC_CON_SOCKET_TYPE), 8);
        EXPECT_EQ(Entry(d, IDC_CON_SOCKET_TYPE, 7), "El. Tube,CRT");
        EXPECT_EQ(Count(d, IDC_CON_CONTACT_SIZE), 10);
        EXPECT_EQ(Entry(d, IDC_CON_CONTACT_SIZE, 9), "32 GA");
        EXPECT_EQ(Entry(d, IDC_CON_QUALITY, 2), "Lower");
        EXPECT_EQ(Text(d, IDC_CON_CONTACTS), "---");
        ExpectEnabled(d, kParameters, false);
      })
      .Select(IDC_TYPE, 10)
      .Inspect([&](HWND d) { ExpectEnabled(d, kParameters, true); })
      .Select(IDC_TYPE, 0)
      .Answer(IDOK, kNoTypeMessage)
      .Inspect([&](HWND d) { ExpectEnabled(d, kParameters, false); })
      .Select(IDC_TYPE, 10)
      .Select(IDC_CON_SOCKET_TYPE, 4)
      .Type(IDC_CON_CONTACTS, "181")
      .Click(IDOK)
      .Answer(IDOK, " Contact number out of 180\n")  // the check's 2 keeps the dialog open too
      .Type(IDC_CON_CONTACTS, "180")
      .Click(IDOK);
  ASSERT_EQ(Edit(MODE_BLOCK, 1), IDOK);
  // The list position is stored as it stands, since entry 0 is "---" and the stored choices count
  // from 1.
  EXPECT_EQ(E()[kConType], kSocket);
  EXPECT_EQ(E()[kConSocketType], 4);
  EXPECT_EQ(bytes::get_u16(E(), kConContacts), 180);
  // The script never types a current, so the field's "---" is stored as the marker FLT_MAX.
  EXPECT_EQ(Ef(kConAmperes), FLT_MAX);
}

TEST_F(ConnectorDialog, LibraryFields) {
  // Bytes 1 to 4 and 6 to 7 come from the library part; bytes 0, 5 and 16 to 63 are never written
  // by the dialog. Bytes 8 to 15 stand in neither list, so they keep the item's own values when a
  // library part is loaded.
  ExpectLibraryFields(10, {{1, 4}, {6, 7}}, {{0, 0}, {5, 5}, {16, 63}});
}

TEST(Connector, FieldTable) {
  ASSERT_EQ(kConnectorFields.count, 10);
  EXPECT_EQ(kConnectorFields.fields[6].type, FT_WORD);
  EXPECT_EQ(kConnectorFields.fields[6].offset, kConContacts);
  // The last field starts at byte 16, the first of the range that the dialog leaves alone in the
  // test above.
  EXPECT_EQ(kConnectorFields.fields[9].offset, 16);
}

}  // namespace
}  // namespace zenpr20
