// 217E rotating devices: the motor, synchro and resolver, and elapsed time meter models against
// MIL-HDBK-217E N1 worked by hand, the refusals (the mends among them), the check, the
// view columns and the dialog under a scripted user.
#include "plugins/mil217e-stress/rotating_device.h"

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

// Types as stored (1-based).
constexpr std::uint8_t kMotor = 1, kSynchro = 2, kResolver = 3, kAc = 4, kInverter = 5, kCommutator = 6;
constexpr std::uint8_t kEnvGB = 1, kEnvNS = 7, kEnvAIC = 12, kEnvCL = 27;
constexpr float NA = FLT_MAX;

struct Device {
  std::uint8_t type;
  float ambient = 25, dT = 0, size = NA;
  std::uint8_t brushes = kByteNotApplicable;
  float operating = NA, rated = NA, time = NA;
  std::uint8_t env = kEnvGB;
};

Item Make(const Device& d) {
  Item it(21);
  it.Environment(d.env);
  it.Temperature(d.ambient);
  it.Choice(kRotType, d.type);
  it.Choice(kRotBrushes, d.brushes);
  it.Both(kRotSize, d.size);
  it.Both(kRotOperatingT, d.operating);
  it.Both(kRotRatedT, d.rated);
  it.Both(kRotTime, d.time);
  it.Both(kRotDeltaT, d.dT);
  return it;
}

TEST(RotatingDevice217E, ModelWorkedByHand) {
  struct Case {
    const char* name;
    Device device;
    float lambdaB, piE, piS, piT, piN, alphaB, alphaW, lambdaP;
  };
  const Case cases[] = {
      // K = 298: alpha_B = 1 / (10^(2.534 - 7.909396) + 1 / (10^(20 - 15.100671) + 300))
      // = 1 / (4.21270e-6 + 1.25585e-5) = 59614.9; alpha_W = 10^(7.909396 - 1.83) = 1200593;
      // lambda_p = (10^8 / 59614.9^3 + 1 / 1200593) x 10^6 = 0.471989 + 0.832921.
      {"motor, 10000 h at 25 C", {.type = kMotor, .time = 10000},
       0, 0, 0, 0, 0, 59614.9f, 1200593.0f, 1.304915f},
      // K = 413 (130 + 10 = 140, the last temperature computed): alpha_B = 1489.434,
      // alpha_W = 10^(5.707022 - 1.83) = 7533.93; (10^6 / 1489.434^3 + 1 / 7533.93) x 10^6.
      {"motor, 1000 h at 140 C", {.type = kMotor, .ambient = 130, .dT = 10, .time = 1000},
       0, 0, 0, 0, 0, 1489.434f, 7533.93f, 435.3796f},
      // 0.00535 x 2.718^((308 / 334)^8.5) = 0.00883921; NS 8.1; size 8: 2.0; 2 brushes 1.4.
      {"synchro, size 8, 2 brushes, 25 + 10 C, NS",
       {.type = kSynchro, .dT = 10, .size = 8, .brushes = 2, .env = kEnvNS},
       0.00883921f, 8.1f, 2.0f, 0, 1.4f, 0, 0, 0.200473f},
      // (333 / 334)^8.5 at 60 C: 0.01417997; size 11: 1.5; 3 brushes: 2.5.
      {"synchro, size 11, 3 brushes, 60 C", {.type = kSynchro, .ambient = 60, .size = 11, .brushes = 3},
       0.01417997f, 1.2f, 1.5f, 0, 2.5f, 0, 0, 0.0638099f},
      // 0.00781751 x 1.2 x 1.5 x 3.2.
      {"resolver, size 23, 4 brushes, 25 C", {.type = kResolver, .size = 23, .brushes = 4},
       0.00781751f, 1.2f, 1.5f, 0, 3.2f, 0, 0, 0.0450289f},
      {"resolver, size 8", {.type = kResolver, .size = 8, .brushes = 2}, 0.00781751f, 1.2f, 3.0f, 0, 1.4f, 0, 0,
       0.0394003f},
      // 20 x 1.0 x 0.5: 40 of 100 is in the lowest band.
      {"AC meter at 40 of 100 C", {.type = kAc, .operating = 40, .rated = 100}, 20, 1.0f, 0, 0.5f, 0, 0, 0, 10},
      // 30 x 3.0 x 0.8.
      {"inverter driven meter at 80 of 100 C, AIC",
       {.type = kInverter, .operating = 80, .rated = 100, .env = kEnvAIC}, 30, 3.0f, 0, 0.8f, 0, 0, 0, 72},
      {"commutator DC meter in CL", {.type = kCommutator, .operating = 50, .rated = 100, .env = kEnvCL},
       80, 0, 0, 0.5f, 0, 0, 0, 0},
      // A mend: below 0 the ratio stays in the lowest band rather than giving a negative rate.
      {"AC meter at -10 of 100 C", {.type = kAc, .operating = -10, .rated = 100}, 20, 1.0f, 0, 0.5f, 0, 0, 0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Make(c.device);
    std::memset(it.E(), 0xAB, kBlockSize);
    ASSERT_EQ(CalcItemRotatingDevice(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    EXPECT_EQ(it.Messages(), "");
    const std::pair<std::size_t, float> factors[] = {
        {kRotLambdaB, c.lambdaB}, {kRotPiE, c.piE},       {kRotPiS, c.piS},         {kRotPiT, c.piT},
        {kRotPiN, c.piN},         {kRotAlphaB, c.alphaB}, {kRotAlphaW, c.alphaW},   {kRotLambdaP, c.lambdaP},
    };
    for (const auto& [off, want] : factors) EXPECT_NEAR(it.F(off), want, want * 1e-4f) << "factor at " << off;
    EXPECT_EQ(it.Rate(), it.F(kRotLambdaP));
    EXPECT_EQ(it.E()[kRotFactorBytes], 0xAB);  // the block past the factors is left alone
  }
}

// Each refusal: exactly its message, result 1, +68 unwritten, the factors left cleared.
TEST(RotatingDevice217E, Refusals) {
  struct Case {
    const char* name;
    Device device;
    const char* message;
  };
  const Case cases[] = {
      {"motor above 140 C", {.type = kMotor, .ambient = 130, .dT = 10.5f, .time = 1000},
       " Motors temperature overstress T=140.5\n"},
      {"synchro above 135 C", {.type = kSynchro, .ambient = 135.5f, .size = 8, .brushes = 2},
       " Synchros temperature overstress\n"},
      {"meter above its rating", {.type = kAc, .operating = 100.1f, .rated = 100}, " temperature overstress \n"},
      // Mends: what the model would otherwise compute with a marker, an unset Type, a zero rating.
      {"unset Type", {.type = 0, .time = 1000}, " Type not defined\n"},
      {"motor without a time", {.type = kMotor}, " Time not defined\n"},
      {"synchro without Dt", {.type = kSynchro, .dT = NA, .size = 8, .brushes = 2}, " Dt not defined\n"},
      {"resolver without a size", {.type = kResolver, .brushes = 2}, " Size not defined\n"},
      {"meter without its rating", {.type = kAc, .operating = 40}, " Rated T. not defined\n"},
      {"meter rated 0 C", {.type = kAc, .operating = 40, .rated = 0},
       " Max Rated Operating Temperature cannot be 0\n"},
      {"synchro in environment 0", {.type = kSynchro, .size = 8, .brushes = 2, .env = 0},
       " Illegal environment code 0\n"},
      // Mends: no factor in the tables, so no rate of 0 reported as computed.
      {"synchro, size 9", {.type = kSynchro, .size = 9, .brushes = 2}, " Size out of range\n"},
      {"resolver, size 17", {.type = kResolver, .size = 17, .brushes = 2}, " Size out of range\n"},
      {"synchro, 1 brush", {.type = kSynchro, .size = 20, .brushes = 1}, " # of brushes out of range\n"},
      {"synchro, 5 brushes", {.type = kSynchro, .size = 20, .brushes = 5}, " # of brushes out of range\n"},
      {"synchro, brushes ---", {.type = kSynchro, .size = 20}, " # of brushes not defined\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zenpr20::testing::ExpectRefused(CalcItemRotatingDevice, Make(c.device), c.message, kRotFactorBytes);
  }
}

TEST(RotatingDevice217E, CheckRefusesOnlyAZeroRating) {
  struct Case {
    float rated;
    std::int16_t result;
    const char* messages;
  };
  for (const Case& c : {Case{0.0f, RC_MESSAGES, " Max Rated Operating Temperature cannot be 0\n"},
                        Case{100.0f, RC_DONE, ""}, Case{NA, RC_DONE, ""}}) {
    Item it = Make({.type = kAc, .operating = 40, .rated = c.rated});
    EXPECT_EQ(CheckItemRotatingDevice(&it.msg, it.rec.data()), c.result);
    EXPECT_EQ(it.Messages(), c.messages);
  }
}

TEST(RotatingDevice217E, ViewColumns) {
  const framework::FamilyWorkers& w = kRotatingDeviceWorkers;
  EXPECT_EQ(zenpr20::testing::ViewOrder(w, MODE_ITEM), (std::vector<std::int16_t>{1, 5, 3, 2, 4, 6}));
  EXPECT_EQ(zenpr20::testing::ViewOrder(w, MODE_GLOBAL), (std::vector<std::int16_t>{1, 5, 3, 2, 4, 6}));
  EXPECT_EQ(zenpr20::testing::ViewOrder(w, MODE_RESULTS), (std::vector<std::int16_t>{1, 6, 7, 2, 3, 5, 4}));
  zenpr20::testing::ExpectColumnTitles(w, {
      {MODE_ITEM, 2, 10, "# brushes (SYNCHROS/ RESOLVER)"},
      {MODE_ITEM, 3, 10, " Size     (SYNCHROS/ RESOLVER)"},
      {MODE_ITEM, 5, 10, " Life hrs  (MOTORS) "},
      {MODE_ITEM, 6, 18, "       DT          (MOTOR,RESOLVER,   SYNCHROS)       "},
      {MODE_RESULTS, 1, 10, "    Lb    "},
      {MODE_RESULTS, 7, 14, "    ALFA w    "},
  });

  Item synchro = Make({.type = kSynchro, .dT = 10, .size = 8, .brushes = 2, .env = kEnvNS});
  zenpr20::testing::ExpectCells(w, synchro, MODE_ITEM,
                                {" SYNCHROS   ", " 2        ", "    8.000 ", "     --- ", "      --- ",
                                 "            10.00 "});
  ASSERT_EQ(CalcItemRotatingDevice(synchro.rec.data(), &synchro.msg), RC_DONE);
  synchro.MoveFactorsToResults();
  // lambda_b 0.00884 of the model's case is below 0.05: the exponent form with one digit; piN
  // 1.40 in three places keeps one decimal.
  zenpr20::testing::ExpectCells(w, synchro, MODE_RESULTS,
                                {" 8.8E-003 ", "  8.10 ", " 2.00 ", " 0.0 ", " 1.4 ", "    0.000 ", "        0.000 "});

  Item meter = Make({.type = kAc, .operating = 40, .rated = 100});
  EXPECT_EQ(meter.Cell(w.field, MODE_ITEM, 1), " ELAPSED TI ");
  EXPECT_EQ(meter.Cell(w.field, MODE_ITEM, 4), "   0.400 ");
}

// A new block: the parameters wait for a Type, "---" asks for one again; OK with a zero rating
// shows the check's message and stays open; the seven fields go to the entered block.
TEST(RotatingDevice217E, Dialog) {
  ClearMessageBoxLog();
  auto rec = Item(21, 0x5A).EditRecord();  // bytes nobody may write hold 0x5A
  constexpr int kParameters[] = {IDC_ROT_SIZE, IDC_ROT_BRUSHES, IDC_ROT_DELTA_T, IDC_ROT_TIME, IDC_ROT_OPERATING_T,
                                 IDC_ROT_RATED_T};
  const auto expectEnabled = [&](HWND d, bool enabled) {
    for (int id : kParameters) EXPECT_EQ(framework::testing::Enabled(d, id), enabled) << id;
  };
  ui::ScriptedUi ui;
  ui.Dialog(kRotatingDeviceTemplate)
      .Inspect([&](HWND d) {
        using namespace framework::testing;
        EXPECT_EQ(Caption(d), "ROTATING DEVICES   MIL-HDBK-217EN1");
        EXPECT_EQ(Count(d, IDC_TYPE), 7);
        EXPECT_EQ(Entry(d, IDC_TYPE, 1), "MOTOR");
        EXPECT_EQ(Entry(d, IDC_TYPE, 6), "ELAPSED TIME METER COMMUTATOR DC");
        EXPECT_EQ(Text(d, IDC_ROT_DELTA_T), "---");
        expectEnabled(d, false);
        EXPECT_TRUE(Enabled(d, IDC_TYPE));
      })
      .Select(IDC_TYPE, kAc)
      .Inspect([&](HWND d) { expectEnabled(d, true); })
      .Select(IDC_TYPE, 0)
      .Answer(IDOK, "You must define Type of the part.")
      .Inspect([&](HWND d) { expectEnabled(d, false); })
      .Select(IDC_TYPE, kResolver)
      .Type(IDC_ROT_SIZE, "11")
      .Type(IDC_ROT_BRUSHES, "2")
      .Type(IDC_ROT_DELTA_T, "15")
      .Type(IDC_ROT_TIME, "1000")
      .Type(IDC_ROT_OPERATING_T, "30")
      .Type(IDC_ROT_RATED_T, "0")
      .Click(IDOK)
      .Answer(IDOK, " Max Rated Operating Temperature cannot be 0\n")
      .Type(IDC_ROT_RATED_T, "100")
      .Click(IDOK);
  ASSERT_EQ(EditItem(FindFamilyDialog(21), 0, MODE_BLOCK, 1, "", rec.data()), IDOK);
  EXPECT_EQ(ui.Failures(), "");
  ASSERT_EQ(MessageBoxLog().size(), 2u);
  EXPECT_EQ(MessageBoxLog()[1].caption, "MIL-HDBK-217EN1");

  const std::uint8_t* e = rec.data() + kItemEntered;
  EXPECT_EQ(e[0], 0);  // the new block's preset; the dialog never writes it
  EXPECT_EQ(e[kRotType], kResolver);
  EXPECT_EQ(e[kRotBrushes], 2);
  EXPECT_EQ(e[3], kByteNotApplicable);
  const std::pair<std::size_t, float> floats[] = {
      {kRotSize, 11}, {kRotDeltaT, 15}, {kRotTime, 1000}, {kRotOperatingT, 30}, {kRotRatedT, 100}};
  for (const auto& [off, v] : floats) EXPECT_EQ(bytes::get_f32(e, off), v) << off;
  EXPECT_EQ(e[24], 0x5A);  // behind the last field

  // A library part brings everything but Dt.
  CRotatingDeviceDlg dlg(kRotatingDeviceTemplate, nullptr);
  std::uint8_t library[kBlockSize] = {};
  bytes::put_f32(library, kRotDeltaT, 40.0f);
  bytes::put_f32(library, kRotSize, 23.0f);
  dlg.LoadParams(library, 1);
  EXPECT_EQ(dlg.m_fDeltaT, 0.0f);
  EXPECT_EQ(dlg.m_fSize, 23.0f);
  dlg.LoadParams(library, 0);
  EXPECT_EQ(dlg.m_fDeltaT, 40.0f);
}

}  // namespace
}  // namespace zenpr06
