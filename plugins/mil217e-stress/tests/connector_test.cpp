// 217E connectors: the model worked by hand for each path (paired, coaxial, PCB, IC sockets),
// its limits, the check's size and material rules, the view cells and the dialog.
#include "plugins/mil217e-stress/connector.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <tuple>
#include <utility>
#include <string>

#include "platform/bytes.h"
#include "platform/ui/scripted.h"
#include "plugins/framework/edit_item.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/plugin_exports.h"
#include "plugins/framework/tests/dialog_reading.h"
#include "plugins/mil217f-stress/tests/family_test_kit.h"
#include "plugins/mil217f-stress/tests/item_fixture.h"

namespace zenpr06 {
namespace {

using namespace framework;
using framework::testing::Caption;
using framework::testing::Enabled;
using framework::testing::Entry;
using zenpr20::testing::Item;

// Entry numbers of the Type list; the dialog test finds "Coaxial|rf" at entry 4. The configuration
// selects the path through the model: which inputs are needed, which limits apply and whether the
// item gets half of lambda_p or all of it.
constexpr std::uint8_t kRack = 1, kCircular = 2, kPowerCon = 3, kCoax = 4, kPcbOne = 6, kPcbTwo = 7, kSocket = 8;
constexpr std::uint8_t kA = 1, kB = 2, kC = 3, kD = 4;
// Codes, not gauges: 4 stands for 22 GA. The gauge sets the coefficient of the contact's
// temperature rise, 0.640 for 20 GA and 0.989 for 22 GA.
constexpr std::uint8_t k12 = 1, k20 = 3, k22 = 4, k26 = 5;
constexpr std::uint8_t kMil = 1, kLowerQ = 2;
constexpr std::uint8_t kGB = 1, kGF = 3, kNS = 7;

// Material and size are 0 where the configuration does not use them, as with the material of PCB
// connectors. Amperes are per contact and cycles are matings per 1000 hours.
struct Part {
  std::uint8_t config, material, size, quality, env;
  std::uint16_t contacts;
  float amperes, cycles, t;
};

Item Connector(const Part& p) {
  Item it(10, 0x5A);
  it.Environment(p.env);
  it.Temperature(p.t);
  it.Choice(kConConfiguration, p.config);
  it.Choice(kConMaterial, p.material);
  it.Choice(kConSize, p.size);
  it.Choice(kConQuality, p.quality);
  // The contact count is a 16-bit word, so it is written to both blocks directly, while the float
  // fields go through Both().
  for (std::uint8_t* b : {it.R(), it.E()}) bytes::put_u16(b, kConContacts, p.contacts);
  it.Both(kConAmperes, p.amperes);
  it.Both(kConCycles, p.cycles);
  return it;
}

TEST(Connector217E, ModelWorkedByHand) {
  // The rate is kept apart from lambda_p because a mated pair is split between two items: rack and
  // panel gives 0.000666283 / 2 = 0.000333142, while a PCB connector keeps the whole. There is no
  // separate quality factor; quality and environment together pick piE, 6.8 for Lower in GF.
  struct Case {
    const char* name;
    Part part;
    std::int16_t result;
    float lambdaB, piE, piK, piP, deltaT, lambdaP, rate;
    std::string messages;
  };
  // In the rows that pass, lambda_p = lambda_b x piE x piK x piP: 0.000172195 x 1.0 x 1.5 x
  // 2.579564 = 0.000666283. The current limit is inclusive: a 22 GA contact passes at 5 A and is
  // refused at 5.01 A. The insert's limit applies to the ambient temperature plus the rise, not to
  // the ambient alone.
  const Case cases[] = {
      // dT = 0.640 x 5^1.85 = 12.56824; Tc 52.568: lambda_b = 0.020 exp(-1592 / 325.568 +
      // (325.568 / 473)^5.36); 0.5 cycles: piK 1.5; 10 pins: exp((0.9)^0.51064); half for the item.
      {"rack and panel, insert A, 20 GA at 5 A", {kRack, kA, k20, kMil, kGB, 10, 5, 0.5f, 40}, RC_DONE, 0.000172195f,
       1.0f, 1.5f, 2.579564f, 12.56824f, 0.000666283f, 0.000333142f, ""},
      // Coaxial: dT 5 whatever the current, Tc 45; insert B; 5 cycles: 2.0; one pin: 1.0.
      {"coaxial, insert B, at 40 C", {kCoax, kB, k12, kMil, kNS, 1, 30, 5, 40}, RC_DONE, 0.000826908f, 5.3f, 2.0f, 1.0f,
       5.0f, 0.00876522f, 0.00438261f, ""},
      // dT = 0.989 x 5^1.85 = 19.42186, Tc 44.42: 0.216 exp(-2073.6 / 317.42 + (317.42 / 423)^4.66);
      // Lower in GF 6.8; 50 cycles: 3.0; 50 pins: 9.500489; the whole rate for the item.
      {"PCB two-piece, 22 GA at 5 A, Lower", {kPcbTwo, 0, k22, kLowerQ, kGF, 50, 5, 50, 25}, RC_DONE, 0.000408606f, 6.8f,
       3.0f, 9.500489f, 19.42186f, 0.0791920f, 0.0791920f, ""},
      {"PCB at 5.01 A", {kPcbOne, 0, k22, kMil, kGB, 50, 5.01f, 1, 25}, RC_MESSAGES, 0, 0, 0, 0, 0, 0, -1,
       " Overstress on contact current\n"},
      {"power connector hotter than insert D allows", {kPowerCon, kD, 2, kMil, kGB, 4, 16, 1, 130}, RC_MESSAGES,
       0, 0, 0, 0, 0, 0, -1, " Overstress on operating temperature\n"},
      {"no contacts", {kRack, kA, k20, kMil, kGB, 0, 1, 1, 25}, RC_MESSAGES, 0, 0, 0, 0, 0, 0, -1,
       " # of active contacts = 0\n"},
      {"no current", {kRack, kA, k20, kMil, kGB, 5, FLT_MAX, 1, 25}, RC_MESSAGES, 0, 0, 0, 0, 0, 0, -1,
       " Ampers/Contacts not defined\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Connector(c.part);
    // Only the message and the refusal are compared here; the numbers in a refused row are
    // placeholders to fill the struct.
    if (c.result == RC_MESSAGES) {
      zenpr20::testing::ExpectRefused(CalcItemConnector, it, c.messages.c_str(), kConFactorBytes);
      continue;
    }
    // An impossible rate, so a calculation that returns RC_DONE without storing one is caught
    // below.
    it.Rate(-1.0f);
    ASSERT_EQ(CalcItemConnector(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    EXPECT_EQ(it.Messages(), c.messages);
    EXPECT_NEAR(it.F(kConLambdaB), c.lambdaB, c.lambdaB * 1e-5f);
    EXPECT_FLOAT_EQ(it.F(kConPiE), c.piE);
    EXPECT_FLOAT_EQ(it.F(kConPiK), c.piK);
    EXPECT_NEAR(it.F(kConPiP), c.piP, c.piP * 1e-5f);
    EXPECT_NEAR(it.F(kConDeltaT), c.deltaT, c.deltaT * 1e-5f);
    EXPECT_NEAR(it.F(kConLambdaP), c.lambdaP, c.lambdaP * 1e-5f);
    // Compared with the row's own rate and not with lambda_p, since the two differ by a factor of
    // 2 for paired connectors.
    EXPECT_NEAR(bytes::get_f32(it.rec.data(), kItemFailureRate), c.rate, std::abs(c.rate) * 1e-5f);
  }
}

TEST(Connector217E, ContactsAndMatingCycles) {
  // IC sockets: 64 pins pass, 65 are reported and computed: 0.00042 x exp((6.4)^0.51064).
  for (const auto& [pins, result, rate] : {std::tuple{64, RC_DONE, 0.00042f * 12.930885f},
                                           std::tuple{65, RC_REFUSED, 0.00554438f}}) {
    // Current and mating cycles are left undefined on purpose: a socket is computed without them,
    // while a rack connector without a current is refused. The exponent takes (pins - 1) / 10, so
    // 64 pins give 6.3 and the factor 12.930885, and 65 pins give 6.4.
    Item it = Connector({kSocket, 0, 0, 0, kGB, static_cast<std::uint16_t>(pins), FLT_MAX, FLT_MAX, 25});
    // RC_REFUSED differs from RC_MESSAGES here: the count is reported as out of limits, yet the
    // rate is still computed and stored, as the comparison below shows.
    EXPECT_EQ(CalcItemConnector(it.rec.data(), &it.msg), result) << pins;
    EXPECT_EQ(it.Messages(), result == RC_DONE ? "" : " number of contacts out of limits in MIL \n");
    EXPECT_NEAR(bytes::get_f32(it.rec.data(), kItemFailureRate), rate, rate * 1e-5f) << pins;
  }
  // A circular connector of 201 contacts too.
  Item circular = Connector({kCircular, kA, k12, kMil, kGB, 201, 1, 1, 25});
  EXPECT_EQ(CalcItemConnector(circular.rec.data(), &circular.msg), RC_REFUSED);
  EXPECT_EQ(circular.Messages(), " number of contacts out of limits in MIL \n");
  // Just the sign is checked: what matters is that a rate was produced in spite of the message.
  EXPECT_GT(circular.F(kConLambdaP), 0.0f);
  // Mating cycles per 1000 hours and piK.
  for (const auto& [cycles, piK] : {std::pair{0.05f, 1.0f}, std::pair{0.5f, 1.5f}, std::pair{5.0f, 2.0f},
                                    std::pair{50.0f, 3.0f}, std::pair{50.01f, 4.0f}}) {
    // A coaxial connector with one contact has piP 1.0 and a fixed rise of 5 C, so the cycles are
    // the one input that changes from case to case.
    Item it = Connector({kCoax, kB, k12, kMil, kGB, 1, 1, cycles, 25});
    ASSERT_EQ(CalcItemConnector(it.rec.data(), &it.msg), RC_DONE);
    // The upper edge belongs to its own band: 50 cycles still give 3.0, and 50.01 gives 4.0.
    EXPECT_FLOAT_EQ(it.F(kConPiK), piK) << cycles;
  }
}

TEST(Connector217E, CheckReportsTheFirstRuleBroken) {
  struct Case {
    Part part;
    std::string messages;
  };
  // The size rule comes before the material rule and the check stops at the first one broken: rack
  // and panel with insert C and 26 GA breaks both but reports the size alone. PCB connectors have
  // a size rule of their own, and their missing material is not reported.
  const Case cases[] = {
      {{kRack, kA, k26, kMil, kGB, 1, 1, 1, 25}, " Contact size must be <12 GA>,<16 GA>,<20 GA> or <22 GA>\n"},
      {{kRack, kC, k26, kMil, kGB, 1, 1, 1, 25}, " Contact size must be <12 GA>,<16 GA>,<20 GA> or <22 GA>\n"},
      {{kRack, kD, k20, kMil, kGB, 1, 1, 1, 25}, " Material for this type is - <A> or <B>\n"},
      {{kPowerCon, kA, k20, kMil, kGB, 1, 1, 1, 25}, " Material for this type is - <B> or <D>\n"},
      {{kCircular, kC, k20, kMil, kGB, 1, 1, 1, 25}, " Material for this type is - <A>,<B> or <D>\n"},
      {{kCoax, kD, k20, kMil, kGB, 1, 1, 1, 25}, " Material for this type is - <B> or <C>\n"},
      {{kPcbOne, 0, 0, kMil, kGB, 1, 1, 1, 25}, " Contact size must be <20 GA>,<22 GA> or <26 GA>\n"},
      {{kPcbTwo, 0, k26, kMil, kGB, 1, 1, 1, 25}, ""},
      {{kCircular, kD, k12, kMil, kGB, 1, 1, 1, 25}, ""},
  };
  for (const Case& c : cases) {
    Item it = Connector(c.part);
    // The expected code follows from the text: an empty message means RC_DONE, anything else
    // RC_MESSAGES.
    EXPECT_EQ(CheckItemConnector(&it.msg, it.rec.data()), c.messages.empty() ? RC_DONE : RC_MESSAGES);
    EXPECT_EQ(it.Messages(), c.messages);
  }
}

TEST(Connector217E, ViewCells) {
  // No calculation runs in this test, so the 0.5 expected in results column 5 does not depend on
  // computed factors. Material 0 prints as "-".
  Item it = Connector({kSocket, 0, k22, kLowerQ, kGB, 24, 1.5f, 0.25f, 25});
  EXPECT_EQ(it.Cell(GetFieldConnector, MODE_ITEM, 1), " Socket        ");
  EXPECT_EQ(it.Cell(GetFieldConnector, MODE_ITEM, 2), " -     ");
  EXPECT_EQ(it.Cell(GetFieldConnector, MODE_ITEM, 3), " 22 GA ");
  EXPECT_EQ(it.Cell(GetFieldConnector, MODE_ITEM, 4), " Lower ");
  EXPECT_EQ(it.Cell(GetFieldConnector, MODE_ITEM, 5), " 24       ");
  EXPECT_EQ(it.Cell(GetFieldConnector, MODE_ITEM, 6), "      1.500 ");
  EXPECT_EQ(it.Cell(GetFieldConnector, MODE_ITEM, 7), "   0.250 ");
  EXPECT_EQ(it.Cell(GetFieldConnector, MODE_RESULTS, 5), "        0.5       ");
  char title[64] = {};
  // The last argument is the column. The title comes back as one string of 36 characters, two
  // lines of 18, which is also the width of that column's cell.
  ASSERT_EQ(GetFieldTitleConnector(MODE_RESULTS, title, 2, 5), 0);
  EXPECT_STREQ(title, " Single connector    coefficient    ");
}

TEST(Connector217E, DialogConfigurationEnablesTheParameters) {
  std::array<std::uint8_t, kEditRecordSize> rec{};
  // Class and family are stored twice, in the item and in its description, and both copies are set
  // alike. The family, 10, is also the number used below to find the dialog.
  rec[kItemClass] = rec[kDescClass] = kClassElectronic;
  rec[kItemFamily] = rec[kDescFamily] = 10;
  ui::ScriptedUi ui;
  // The parameters stay disabled until a type is chosen. Going back to entry 0 brings up the
  // message box at once, with no click on OK, so the script has to answer it before it can cancel.
  ui.Dialog(kConnectorTemplate)
      .Inspect([&](HWND d) {
        EXPECT_EQ(Caption(d), "CONNECTORS  MIL-HDBK-217EN1");
        EXPECT_EQ(Entry(d, IDC_TYPE, 4), "Coaxial|rf");
        EXPECT_FALSE(Enabled(d, IDC_CON_AMPERES));
      })
      .Select(IDC_TYPE, kCoax)
      .Inspect([&](HWND d) { EXPECT_TRUE(Enabled(d, IDC_CON_AMPERES) && Enabled(d, IDC_CON_MATERIAL)); })
      .Select(IDC_TYPE, 0)
      .Answer(IDOK, "You must define Type of the part.")
      .Click(IDCANCEL);
  EXPECT_EQ(EditItem(FindFamilyDialog(10), 0, MODE_BLOCK, 1, "", rec.data()), IDCANCEL);
  EXPECT_EQ(ui.Failures(), "");
}

}  // namespace
}  // namespace zenpr06
