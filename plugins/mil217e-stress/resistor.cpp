// Fixed resistors, MIL-HDBK-217E Notice 1.
#include "plugins/mil217e-stress/resistor.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/bytes.h"
#include "plugins/framework/exchange.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"
#include "plugins/framework/method_app.h"
#include "plugins/mil217e-stress/conventions.h"
#include "plugins/mil217e-stress/field_tables.h"
#include "plugins/mil217e-stress/kit_names.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/family_frame.h"

namespace zenpr06 {

using framework::FieldDesc;
using framework::FT_BYTE;
using framework::FT_FLOAT;
using framework::FT_LIST;

const FieldDesc kResistorFieldDescs[15] = {
    {FT_LIST, 0, 0},                {FT_LIST, 0, kResStyle},        {FT_BYTE, 0, kResCount},
    {FT_LIST, 0, kResQuality},      {FT_LIST, 0, kResCharacteristic}, {FT_LIST, 0, kResUnit},
    {FT_FLOAT, 0, kResResistance},  {FT_FLOAT, 0, kResDeltaT},      {FT_FLOAT, 0, kResPoper},
    {FT_FLOAT, 0, kResPrat},        {FT_FLOAT, 0, kResT1},          {FT_FLOAT, 0, kResS1},
    {FT_FLOAT, 0, kResT2},          {FT_FLOAT, 0, kResS2},          {FT_FLOAT, 0, kResPsr},
};

namespace {

// The lists of the dialog, as the template holds them.
constexpr const char* kStyleItems[] = {
    "---", "RC   ", "RCR  ", "RZ   ", "RBR  ", "RB   ", "RD   ", "RE   ", "RE60 ", "RE65 ", "RE70 ",
    "RE75 ", "RE77 ", "RE80 ", "RER  ", "RER40", "RER45", "RER50", "RER60", "RER65", "RER70",
    "RER75", "RL   ", "RLR  ", "RN   ", "RNR  ", "RW   ", "RW10 ", "RW11 ", "RW12 ", "RW13 ",
    "RW14 ", "RW15 ", "RW16 ", "RW20 ", "RW21 ", "RW22 ", "RW23 ", "RW24 ", "RW29 ", "RW30 ",
    "RW31 ", "RW32 ", "RW33 ", "RW34 ", "RW35 ", "RW36 ", "RW37 ", "RW38 ", "RW39 ", "RW47 ",
    "RW55 ", "RW56 ", "RW67 ", "RW68 ", "RW69 ", "RW70 ", "RW74 ", "RW78 ", "RW79 ", "RW80 ",
    "RW81 ", "RWR  ", "RWR71", "RWR74", "RWR78", "RWR80", "RWR81", "RWR82", "RWR84", "RWR89",
    "RTH  ", "RTH06", "RTH08", "RTH10", "RTH12", "RTH14", "RTH16", "RTH18", "RTH20", "RTH22",
    "RTH24", "RTH26", "RTH28", "RTH30", "RTH32", "RTH34", "RTH36", "RTH38", "RTH39", "RTH40",
    "RTH42", "RNC  ", "RNN  ",
};
static_assert(std::size(kStyleItems) == kResistorStyles + 1);
constexpr const char* kUnitItems[] = {"---", "Ohm", "KOhm", "MOhm"};
constexpr const char* kCharacteristicItems[] = {"---", "G                   ", "N                   ",
                                                "Inductively Wound   ", "Noninductively Wound"};
constexpr const char* kQualityItems[] = {"---", "S", "R", "P", "M", "MIL", "LOWER"};

}  // namespace

const DialogItem kResistorControls[28] = {
    DlgText(-1, "Style:"),           DlgCombo(framework::IDC_TYPE, kStyleItems),
    DlgText(-1, "Resistance:"),      DlgEdit(IDC_RES_RESISTANCE),
    DlgCombo(IDC_RES_UNIT, kUnitItems),
    DlgText(-1, "Characteristic:"),  DlgCombo(IDC_RES_CHARACTERISTIC, kCharacteristicItems),
    DlgText(-1, "# of resistors:"),  DlgEdit(IDC_RES_COUNT),
    DlgText(-1, "Quality:"),         DlgCombo(IDC_RES_QUALITY, kQualityItems),
    DlgText(-1, "Stress"),
    DlgText(-1, "PSR:"),             DlgEdit(IDC_RES_PSR),
    DlgText(-1, "Poper.:"),          DlgEdit(IDC_RES_POPER),
    DlgText(-1, "Prat.:"),           DlgEdit(IDC_RES_PRAT),
    DlgText(-1, "dT:"),              DlgEdit(IDC_RES_DELTA_T),
    DlgText(-1, "T1:"),              DlgEdit(IDC_RES_T1),
    DlgText(-1, "S1:"),              DlgEdit(IDC_RES_S1),
    DlgText(-1, "T2:"),              DlgEdit(IDC_RES_T2),
    DlgText(-1, "S2:"),              DlgEdit(IDC_RES_S2),
};

namespace {

using namespace framework;
using bytes::get_f32;
using bytes::put_f32;
using zenpr20::ShownRatio;

// The model's steps by style group.
enum Group : std::uint8_t {
  kComposition,  // composition and film: RC, RCR, RL, RLR, RN, RNR, RNC, RNN
  kNetwork,      // RZ
  kAccurate,     // accurate wirewound: RBR, RB
  kGroupRD,
  kGroupRE,
  kGroupRER,
  kGroupRW,
  kGroupRWR,
  kThermistor,   // RTH, RTH06 .. RTH42
};

// MIL-HDBK-217E N1: piE by environment code, tenths.
constexpr EnvTable kPiERC = {
//  GB GMS GF  GM  MP  NSB NS  NU   NH   NUU  ARW  AIC AIT AIB AIA AIF AUC AUT AUB  AUA AUF  SF MFF MFA  USL  ML   CL
    10, 12, 29, 83, 85, 40, 52, 120, 130, 140, 190, 30, 35, 50, 35, 65, 50, 70, 100, 70, 150, 5, 86, 130, 250, 290, 4900};  // RC, RCR
constexpr EnvTable kPiERL = {
    10, 12, 24, 78, 88, 42, 47, 140, 140, 150, 190, 25, 30, 65, 60, 90, 70, 65, 150, 150, 200, 2, 89, 120, 260, 300, 5100};  // RL, RLR, RN, RNR, RNC, RNN
constexpr EnvTable kPiERZ = {
    10, 12, 24, 78, 88, 42, 47, 140, 140, 150, 190, 25, 30, 65, 60, 90, 60, 65, 150, 150, 200, 5, 89, 120, 260, 300, 5100};  // RZ
constexpr EnvTable kPiERD = {
    10, 12, 24, 88, 110, 51, 51, 150, 180, 190, 250, 35, 60, 70, 55, 100, 80, 150, 200, 100, 250, 5, 120, 160, 340, 390, 6600};  // RD
constexpr EnvTable kPiERE = {
    10, 12, 24, 83, 110, 49, 49, 140, 160, 170, 230, 25, 35, 75, 70, 100, 56, 70, 150, 150, 200, 5, 110, 150, 310, 360, 6100};  // RE.., RER..
constexpr EnvTable kPiERW = {
    10, 11, 15, 83, 110, 49, 49, 140, 160, 170, 230, 15, 35, 75, 70, 100, 56, 70, 150, 150, 200, 3, 110, 150, 310, 360, 6100};  // RW.., RWR..
constexpr EnvTable kPiERTH = {
    10, 15, 48, 250, 170, 79, 140, 190, 250, 270, 370, 48, 86, 210, 170, 420, 64, 120, 290, 240, 590, 5, 170, 230, 490, 570, 9500};  // RTH..
// MIL-HDBK-217E N1: piE of RBR and RB, no unit (held in single precision).
constexpr std::array<float, kEnvironments> kPiEAccurate = {
    1.0f, 1.2f, 2.4f, 9.8f, 12.0f, 5.2f, 5.2f, 16.0f, 18.0f, 20.0f, 2.7f, 9.0f, 15.0f, 20.0f,
    15.0f, 20.0f, 20.0f, 25.0f, 40.0f, 25.0f, 45.0f, 0.75f, 12.0f, 17.0f, 36.0f, 41.0f, 610.0f};

// MIL-HDBK-217E N1: lambda_b = A x 2.718^(B x (TK / NT)^G) x 2.718^(((S / NS) x (TK / 273)^J)^H),
// failures/10^6 h, TK in kelvin, S the power stress ratio. Stored as integers: A = a / 100 x
// 10^-n, B and NS in thousandths, G and H in tenths, J in hundredths.
struct LambdaRow {
  std::int16_t a, n, b, nt, g, ns, h, j;
};
//                              a    n  B      NT   G    NS    H   J
constexpr LambdaRow kLbRC  = {450, 9, 12000, 343, 10,  600,  10, 100};  // "rc": RC, RCR
constexpr LambdaRow kLbRB  = {319, 3, 1000,  398, 100, 1000, 15, 100};  // "rb": RB
constexpr LambdaRow kLbRBR = {310, 3, 1000,  398, 100, 1000, 15, 100};  // "rbr": RBR
constexpr LambdaRow kLbRD  = {733, 3, 202,   298, 26,  1450, 13, 89};   // "rd": RD
constexpr LambdaRow kLbRE  = {150, 4, 2640,  298, 10,  466,  10, 100};  // "re": RE.., RER..
constexpr LambdaRow kLbRL  = {325, 4, 1000,  343, 30,  1000, 10, 100};  // "rl": RL, RLR
constexpr LambdaRow kLbRN  = {500, 5, 3500,  398, 10,  1000, 10, 100};  // "rn": RN, RNR, RNC, RNN
constexpr LambdaRow kLbRW  = {148, 3, 1000,  298, 20,  500,  10, 100};  // "rw": RW.., RWR..

// What a style's kind fixes: its group, piE table, MIL derating curve {100 % up to the knee,
// 0 % at the end temperature, C} and lambda_b row.
struct Kind {
  Group group;
  const EnvTable* piE;  // nullptr: kPiEAccurate
  float knee, end;
  const LambdaRow* lambda;  // nullptr: no lambda_b formula
};
enum KindId : std::uint8_t { RC, RL, RN, RZ, RB, RBR, RD, RE, RER, RW, RWR, RTH, kKindCount };
constexpr std::array<Kind, kKindCount> kKinds = {{
    // group       piE       knee   end    lambda_b
    {kComposition, &kPiERC,  70.0f, 130.0f, &kLbRC},   // RC, RCR
    {kComposition, &kPiERL,  70.0f, 150.0f, &kLbRL},   // RL, RLR
    {kComposition, &kPiERL,  125.0f, 175.0f, &kLbRN},  // RN, RNR, RNC, RNN
    {kNetwork,     &kPiERZ,  70.0f, 125.0f, nullptr},  // RZ
    {kAccurate,    nullptr,  125.0f, 145.0f, &kLbRB},  // RB
    {kAccurate,    nullptr,  125.0f, 145.0f, &kLbRBR}, // RBR
    {kGroupRD,     &kPiERD,  25.0f, 235.0f, &kLbRD},   // RD
    {kGroupRE,     &kPiERE,  25.0f, 275.0f, &kLbRE},   // RE..
    {kGroupRER,    &kPiERE,  25.0f, 275.0f, &kLbRE},   // RER..
    {kGroupRW,     &kPiERW,  25.0f, 350.0f, &kLbRW},   // RW..
    {kGroupRWR,    &kPiERW,  25.0f, 275.0f, &kLbRW},   // RWR..
    {kThermistor,  &kPiERTH, 25.0f, 125.0f, nullptr},  // RTH.. (curve not used)
}};

// Characteristics an RER style allows.
constexpr std::uint8_t kAllowsIW = 1, kAllowsNIW = 2;

struct Style {
  const char* name;
  KindId kind;
  std::uint8_t row;    // piR row (RE, RER, RW, RWR) or base-rate class (RTH)
  bool er;             // established reliability: quality S, R, P or M
  std::uint8_t wound;  // RER: kAllowsIW, kAllowsNIW
};

// The 93 styles in list order (stored value 1 = first).
constexpr std::array<Style, kResistorStyles> kStyles = {{
    {"RC", RC, 0, false, 0},     {"RCR", RC, 0, true, 0},     {"RZ", RZ, 0, false, 0},
    {"RBR", RBR, 0, true, 0},    {"RB", RB, 0, false, 0},     {"RD", RD, 0, false, 0},
    {"RE", RE, 0, false, 0},     {"RE60", RE, 0, false, 0},   {"RE65", RE, 1, false, 0},
    {"RE70", RE, 2, false, 0},   {"RE75", RE, 3, false, 0},   {"RE77", RE, 4, false, 0},
    {"RE80", RE, 5, false, 0},   {"RER", RER, 0, true, kAllowsIW | kAllowsNIW},
    {"RER40", RER, 0, true, kAllowsNIW}, {"RER45", RER, 1, true, kAllowsNIW}, {"RER50", RER, 2, true, kAllowsNIW},
    {"RER60", RER, 0, true, kAllowsIW},  {"RER65", RER, 1, true, kAllowsIW},  {"RER70", RER, 2, true, kAllowsIW},
    {"RER75", RER, 3, true, kAllowsIW | kAllowsNIW},
    {"RL", RL, 0, false, 0},     {"RLR", RL, 0, true, 0},     {"RN", RN, 0, false, 0},
    {"RNR", RN, 0, true, 0},     {"RW", RW, 0, false, 0},     {"RW10", RW, 0, false, 0},
    {"RW11", RW, 1, false, 0},   {"RW12", RW, 2, false, 0},   {"RW13", RW, 3, false, 0},
    {"RW14", RW, 3, false, 0},   {"RW15", RW, 4, false, 0},   {"RW16", RW, 5, false, 0},
    {"RW20", RW, 6, false, 0},   {"RW21", RW, 4, false, 0},   {"RW22", RW, 7, false, 0},
    {"RW23", RW, 8, false, 0},   {"RW24", RW, 9, false, 0},   {"RW29", RW, 10, false, 0},
    {"RW30", RW, 11, false, 0},  {"RW31", RW, 10, false, 0},  {"RW32", RW, 12, false, 0},
    {"RW33", RW, 8, false, 0},   {"RW34", RW, 8, false, 0},   {"RW35", RW, 8, false, 0},
    {"RW36", RW, 13, false, 0},  {"RW37", RW, 7, false, 0},   {"RW38", RW, 14, false, 0},
    {"RW39", RW, 15, false, 0},  {"RW47", RW, 15, false, 0},  {"RW55", RW, 16, false, 0},
    {"RW56", RW, 17, false, 0},  {"RW67", RW, 18, false, 0},  {"RW68", RW, 18, false, 0},
    {"RW69", RW, 19, false, 0},  {"RW70", RW, 20, false, 0},  {"RW74", RW, 7, false, 0},
    {"RW78", RW, 21, false, 0},  {"RW79", RW, 10, false, 0},  {"RW80", RW, 11, false, 0},
    {"RW81", RW, 22, false, 0},  {"RWR", RWR, 0, true, 0},    {"RWR71", RWR, 0, true, 0},
    {"RWR74", RWR, 1, true, 0},  {"RWR78", RWR, 2, true, 0},  {"RWR80", RWR, 3, true, 0},
    {"RWR81", RWR, 4, true, 0},  {"RWR82", RWR, 5, true, 0},  {"RWR84", RWR, 6, true, 0},
    {"RWR89", RWR, 7, true, 0},  {"RTH", RTH, 0, false, 0},   {"RTH06", RTH, 0, false, 0},
    {"RTH08", RTH, 0, false, 0}, {"RTH10", RTH, 0, false, 0}, {"RTH12", RTH, 1, false, 0},
    {"RTH14", RTH, 1, false, 0}, {"RTH16", RTH, 1, false, 0}, {"RTH18", RTH, 1, false, 0},
    {"RTH20", RTH, 1, false, 0}, {"RTH22", RTH, 1, false, 0}, {"RTH24", RTH, 2, false, 0},
    {"RTH26", RTH, 2, false, 0}, {"RTH28", RTH, 2, false, 0}, {"RTH30", RTH, 2, false, 0},
    {"RTH32", RTH, 2, false, 0}, {"RTH34", RTH, 2, false, 0}, {"RTH36", RTH, 2, false, 0},
    {"RTH38", RTH, 2, false, 0}, {"RTH39", RTH, 2, false, 0}, {"RTH40", RTH, 2, false, 0},
    {"RTH42", RTH, 1, false, 0}, {"RNC", RN, 0, true, 0},     {"RNN", RN, 0, true, 0},
}};

// MIL-HDBK-217E N1: lambda_b of the thermistors, failures/10^6 h, by base-rate class.
constexpr std::array<float, 3> kThermistorLambdaB = {
    0.065f,  // RTH, RTH06, RTH08, RTH10
    0.105f,  // RTH12 .. RTH22, RTH42
    0.021f,  // RTH24 .. RTH40
};

// List entries, 0-based as the model sees them after its decrement.
enum Quality : std::uint8_t { kQS, kQR, kQP, kQM, kQMil, kQLower, kQualities };
enum Characteristic : std::uint8_t { kCharG, kCharN, kCharIW, kCharNIW };

// MIL-HDBK-217E N1: piQ, no unit; 0 where a style group has no factor (MIL for the
// established-reliability styles).
constexpr std::array<float, kQualities> kPiQ = {0.03f, 0.1f, 0.3f, 1.0f, 0.0f, 15.0f};  // S R P M MIL LOWER

// Ohms per unit of the Resistance unit list.
constexpr std::array<float, 3> kUnitFactors = {1.0f, 1000.0f, 1000000.0f};  // Ohm, KOhm, MOhm

// MIL-HDBK-217E N1: piR of the RE and RER styles in tenths, by the ranges up to 100,
// 500, 1000, 5000, 10000, 20000 ohms and above 20000 (0 = not applicable), with the check's
// maximum resistance in ohms for each characteristic (0 = none).
constexpr std::array<float, 6> kWoundBounds = {100.0f, 500.0f, 1000.0f, 5000.0f, 10000.0f, 20000.0f};
struct WoundRow {
  std::array<std::int16_t, 7> first, second;  // RE: G, N; RER: Inductively, Noninductively Wound
  float maxFirst, maxSecond;
};
constexpr std::array<WoundRow, 6> kRERows = {{
    {{10, 10, 12, 12, 16, 0, 0},   {10, 10, 12, 16, 0, 0, 0},   10000.0f, 5000.0f},   // RE, RE60
    {{10, 10, 10, 12, 16, 0, 0},   {10, 10, 12, 16, 0, 0, 0},   10000.0f, 5000.0f},   // RE65
    {{10, 10, 10, 12, 12, 16, 0},  {10, 10, 10, 12, 16, 0, 0},  20000.0f, 10000.0f},  // RE70
    {{10, 10, 10, 10, 11, 12, 16}, {10, 10, 10, 11, 12, 14, 0}, 0.0f, 20000.0f},      // RE75
    {{10, 10, 10, 10, 10, 12, 16}, {10, 10, 10, 10, 12, 16, 0}, 0.0f, 20000.0f},      // RE77
    {{10, 10, 10, 10, 10, 12, 16}, {10, 10, 10, 10, 11, 14, 0}, 0.0f, 20000.0f},      // RE80
}};
constexpr std::array<WoundRow, 4> kRERRows = {{
    {{10, 10, 12, 12, 16, 0, 0},   {10, 10, 12, 16, 0, 0, 0},   10000.0f, 5000.0f},   // RER, RER40, RER60
    {{10, 10, 10, 12, 16, 0, 0},   {10, 10, 12, 16, 0, 0, 0},   10000.0f, 5000.0f},   // RER45, RER65
    {{10, 10, 10, 12, 12, 16, 0},  {10, 10, 10, 12, 16, 0, 0},  20000.0f, 10000.0f},  // RER50, RER70
    {{10, 10, 10, 10, 11, 12, 16}, {10, 10, 10, 11, 12, 14, 0}, 0.0f, 20000.0f},      // RER75 (the 16-bit table had 0 up to 5000)
}};

// MIL-HDBK-217E N1: piR of the RWR styles in tenths above 500 ohms, by the ranges up to
// 1000, 5000, 7500, 10000, 15000, 20000 and above 20000, with the check's maximum in ohms.
constexpr std::array<float, 6> kRWRBounds = {1000.0f, 5000.0f, 7500.0f, 10000.0f, 15000.0f, 20000.0f};
struct RWRRow {
  std::array<std::int16_t, 7> piR;
  float max;
};
constexpr std::array<RWRRow, 8> kRWRRows = {{
    {{10, 12, 12, 16, 16, 16, 0}, 20000.0f},  // RWR, RWR71
    {{10, 10, 12, 16, 16, 0, 0},  15000.0f},  // RWR74
    {{10, 10, 10, 12, 12, 12, 16}, 0.0f},     // RWR78
    {{12, 16, 16, 0, 0, 0, 0},    7500.0f},   // RWR80
    {{16, 0, 0, 0, 0, 0, 0},      1000.0f},   // RWR81
    {{16, 16, 0, 0, 0, 0, 0},     5000.0f},   // RWR82
    {{10, 11, 12, 12, 16, 0, 0},  15000.0f},  // RWR84
    {{10, 14, 0, 0, 0, 0, 0},     5000.0f},   // RWR89
}};

// MIL-HDBK-217E N1: piR of the RW styles in tenths above 100 ohms, by the ranges up to
// 1000, 10000, 100000, 150000 and 200000 (none above), with the check's maximum in ohms.
constexpr std::array<float, 4> kRWBounds = {1000.0f, 10000.0f, 100000.0f, 150000.0f};
constexpr float kRWLimit = 200000.0f;
struct RWRow {
  std::array<std::int16_t, 5> piR;
  float max;
};
constexpr std::array<RWRow, 23> kRWRows = {{
    {{10, 10, 10, 12, 16}, 0.0f},       // RW, RW10
    {{10, 10, 12, 16, 0},  150000.0f},  // RW11
    {{10, 12, 16, 0, 0},   100000.0f},  // RW12
    {{10, 10, 20, 0, 0},   100000.0f},  // RW13, RW14
    {{10, 12, 20, 0, 0},   100000.0f},  // RW15, RW21
    {{12, 14, 0, 0, 0},    10000.0f},   // RW16
    {{10, 16, 0, 0, 0},    10000.0f},   // RW20
    {{10, 12, 16, 0, 0},   100000.0f},  // RW22, RW37, RW74
    {{10, 10, 14, 0, 0},   100000.0f},  // RW23, RW33, RW34, RW35
    {{10, 10, 12, 0, 0},   100000.0f},  // RW24
    {{10, 14, 0, 0, 0},    10000.0f},   // RW29, RW31, RW79
    {{12, 16, 0, 0, 0},    10000.0f},   // RW30, RW80
    {{10, 12, 0, 0, 0},    10000.0f},   // RW32
    {{10, 12, 15, 0, 0},   100000.0f},  // RW36
    {{10, 10, 14, 16, 0},  150000.0f},  // RW38
    {{10, 10, 14, 16, 20}, 0.0f},       // RW39, RW47
    {{10, 14, 24, 0, 0},   100000.0f},  // RW55
    {{10, 12, 26, 0, 0},   100000.0f},  // RW56
    {{10, 10, 0, 0, 0},    10000.0f},   // RW67, RW68
    {{10, 0, 0, 0, 0},     1000.0f},    // RW69
    {{12, 14, 0, 0, 0},    10000.0f},   // RW70
    {{10, 10, 16, 0, 0},   100000.0f},  // RW78
    {{12, 0, 0, 0, 0},     1000.0f},    // RW81
}};

// Every style's row lies in its group's table.
constexpr bool StyleRowsInRange() {
  for (const Style& s : kStyles) {
    const std::size_t rows = s.kind == RE    ? kRERows.size()
                             : s.kind == RER ? kRERRows.size()
                             : s.kind == RW  ? kRWRows.size()
                             : s.kind == RWR ? kRWRRows.size()
                             : s.kind == RTH ? kThermistorLambdaB.size()
                                             : 1;
    if (s.row >= rows) return false;
  }
  return true;
}
static_assert(StyleRowsInRange());

// The range of r among inclusive upper bounds: the number of bounds below it.
template <std::size_t N>
std::size_t RangeOf(float r, const std::array<float, N>& bounds) {
  std::size_t i = 0;
  while (i < N && r > bounds[i]) ++i;
  return i;
}

bool UsesResistance(Group g) { return g != kNetwork && g != kThermistor; }

// Columns: input view, then result view.
constexpr ColumnDesc kInputColumns[] = {
    {" Style ", 7},
    {" # used res/  package(RZ) ", 13},
    {" Qual  ", 7},
    {"    Characteristic          (RE,RER)        ", 22},
    {"   Resistance   ", 16},
    {"  DT   ", 7},
    {"  PSR   ", 8},
};
constexpr ColumnDesc kResultColumns[] = {
    {"    Lb    ", 10}, {" PI  e  ", 8}, {"PI  r", 5}, {" PI  q ", 7}, {" PI  t ", 7},
};
constexpr std::int16_t kInputOrder[] = {1, 5, 7, 4, 6, 3, 2};
constexpr std::int16_t kResultOrder[] = {1, 2, 3, 4, 5};

constexpr RealColumn kResultCells[] = {
    {kResLambdaB, 8, 3, " %-8.8s "}, {kResPiE, 6, 1, " %-6.6s "}, {kResPiR, 3, 1, " %-3.3s "},
    {kResPiQ, 5, 2, " %-5.5s "},     {kResPiT, 5, 2, " %-5.5s "},
};

constexpr const char* kQualityTexts[] = {"S", "R", "P", "M", "MIL", "LOWER"};
constexpr const char* kCharacteristicTexts[] = {"G", "N", "Inductively Wound", "Noninductively Wound"};
constexpr const char* kUnitTexts[] = {"Ohm", "KOhm", "MOhm"};

std::int16_t Refuse(char** msg, const char* label) {
  AppendMessage(msg, "%s\n", label);
  return RC_MESSAGES;
}

bool ResistanceFactorNotApplicable(char** msg) {
  (void)Refuse(msg, " Resistance factor not applicable");
  return false;
}

// The MIL curve of the style's kind and the user's curve at t = item temperature + dT,
// against the operating stress. Writes t for the models.
bool DeratingPasses(const std::uint8_t* item, const std::uint8_t* r, const Kind& kind, double* t, char** msg) {
  const float dT = get_f32(r, kResDeltaT), psr = get_f32(r, kResPsr);
  const float t1 = get_f32(r, kResT1), s1 = get_f32(r, kResS1);
  const float t2 = get_f32(r, kResT2), s2 = get_f32(r, kResS2);
  if (!RequireReal(dT, "dT", msg) || !RequireReal(psr, "PSR", msg) || !RequireReal(t1, "T1", msg) ||
      !RequireReal(s1, "S1", msg) || !RequireReal(t2, "T2", msg) || !RequireReal(s2, "S2", msg))
    return false;
  *t = static_cast<double>(get_f32(item, kItemTemperature)) + static_cast<double>(dT);
  const float x = static_cast<float>(*t);
  float smax = 0.0f;
  float suser = 0.0f;
  if (!std::isfinite(*t) || zenpr20::KneeInterpolate(&smax, x, kind.knee, 100.0f, kind.end, 0.0f) == 1 ||
      zenpr20::KneeInterpolate(&suser, x, t1, s1, t2, s2) == 1) {
    (void)Refuse(msg, " Temperature out of range");
    return false;
  }
  if (smax < suser) {
    (void)Refuse(msg, " Derating is out of MIL requirement");
    return false;
  }
  if (suser < 100.0f * psr) {
    AppendMessage(msg, "%s %3f\n", " For given temperature operating stress may not exceed - ", suser);
    return false;
  }
  return true;
}

// The thermal and the stress terms are two independent chains of powers; each step of one is
// taken beside the same step of the other, so the processor overlaps them.
double LambdaB(const LambdaRow& row, double t, double s) {
  const double a = row.a / 100.0 * DecadePower(-row.n);
  const double tk = t + 273.0;
  const double thermalPower = std::pow(tk / row.nt, row.g / 10.0);
  const double stressPower = std::pow(tk * static_cast<double>(0.00366300368f), row.j / 100.0);
  const double thermal = Pow2718(row.b / 1000.0 * thermalPower);
  const double stress = std::pow(s / (row.ns / 1000.0) * stressPower, row.h / 10.0);
  return a * thermal * Pow2718(stress);
}

// piR and piQ of the styles with a lambda_b row; false after the refusal's message.
bool ResistanceAndQuality(const Style& style, Group group, float ohms, std::uint8_t quality,
                          std::uint8_t characteristic, float* piR, float* piQ, char** msg) {
  const float* q = TableEntry(kPiQ, quality);
  const std::int16_t* tenths = nullptr;
  switch (group) {
    case kComposition:
      *piR = ohms <= 100000.0f ? 1.0f : ohms <= 1000000.0f ? 1.1f : ohms <= 10000000.0f ? 1.6f : 2.5f;
      *piQ = q != nullptr ? *q : 0.0f;
      if (quality == kQMil && !style.er) *piQ = 5.0f;  // RC, RL, RN
      break;
    case kAccurate:
      *piR = ohms <= 10000.0f ? 1.0f : ohms <= 100000.0f ? 1.7f : ohms <= 1000000.0f ? 3.0f : 5.0f;
      *piQ = q != nullptr ? *q : 0.0f;
      if (quality == kQMil && !style.er) *piQ = 5.0f;  // RB
      break;
    case kGroupRD:
      // Below 10 ohms the handbook has no factor.
      if (ohms < 10.0f) return ResistanceFactorNotApplicable(msg);
      *piR = ohms < 100.0f ? 1.0f : ohms < 100000.0f ? 1.2f : ohms < 1000000.0f ? 1.3f : 3.5f;
      *piQ = quality == kQMil ? 1.0f : 3.0f;
      break;
    case kGroupRE:
    case kGroupRER: {
      // RE rows by G or N, RER rows by Inductively or Noninductively Wound.
      const bool re = group == kGroupRE;
      const WoundRow& row = re ? kRERows[style.row] : kRERRows[style.row];
      const std::uint8_t first = re ? kCharG : kCharIW;
      const std::size_t range = RangeOf(ohms, kWoundBounds);
      if (characteristic == first) tenths = &row.first[range];
      if (characteristic == first + 1u) tenths = &row.second[range];
      *piQ = re ? (quality == kQMil ? 5.0f : 15.0f) : (q != nullptr ? *q : 0.0f);
      break;
    }
    case kGroupRW:
      // Above 200000 ohms, or where the style's row holds 0, the handbook has no factor.
      if (ohms > kRWLimit) return ResistanceFactorNotApplicable(msg);
      *piR = 1.0f;
      if (ohms > 100.0f) tenths = &kRWRows[style.row].piR[RangeOf(ohms, kRWBounds)];
      *piQ = quality == kQLower ? 15.0f : 5.0f;
      break;
    case kGroupRWR:
      *piR = 1.0f;
      if (ohms > 500.0f) tenths = &kRWRRows[style.row].piR[RangeOf(ohms, kRWRBounds)];
      *piQ = q != nullptr ? *q : 0.0f;
      break;
    case kNetwork:
    case kThermistor:
      return false;  // no piR: the caller takes these apart
  }
  if (tenths != nullptr) *piR = static_cast<float>(*tenths) * 0.1f;
  const bool wound = group == kGroupRE || group == kGroupRER;
  if ((wound && tenths == nullptr) || *piR == 0.0f) return ResistanceFactorNotApplicable(msg);
  // No quality chosen, or one whose factor the style's group lacks: nothing to compute with.
  if (*piQ == 0.0f) {
    (void)zenpr20::RefuseNotDefined(msg, "Quality");
    return false;
  }
  return true;
}

// The end of a calculation: the factors, lambda_p at +184 and +68. A non-finite result can
// only come from a stress far outside 0..1 (negative, under a fractional power).
std::int16_t Computed(std::uint8_t* item, float lambdaB, float piR, float piQ, float piT, float lambdaP, char** msg) {
  if (!std::isfinite(lambdaB) || !std::isfinite(piT) || !std::isfinite(lambdaP))
    return zenpr20::RefuseNotDefined(msg, "PSR");
  std::uint8_t* f = item + kItemEntered;
  zenpr20::PutFactors(f, {{kResLambdaB, lambdaB}, {kResPiR, piR}, {kResPiQ, piQ}, {kResPiT, piT},
                          {kResLambdaP, lambdaP}});
  put_f32(item, kItemFailureRate, lambdaP);
  return RC_DONE;
}

// RZ: lambda_p = N x piE x piQ x piT x lambda_b on the case temperature Tc = t + 55 x PSR.
std::int16_t CalcNetwork(std::uint8_t* item, const std::uint8_t* r, double t, float piE, char** msg) {
  const std::uint8_t n = r[kResCount];
  if (n == kByteNotApplicable || n == kByteAny) return zenpr20::RefuseNotDefined(msg, "# of resistors");
  const double tc = t + 55.0 * static_cast<double>(get_f32(r, kResPsr));
  if (tc > 125.0) {
    AppendMessage(msg, "%s 125\n", " Package temperature may not exceed - ");
    return RC_MESSAGES;
  }
  const float x = -4056.0f * (1.0f / (static_cast<float>(tc) + 273.0f) - 1.0f / 298.0f);
  const float piT = static_cast<float>(Pow2718(x));
  const float piQ = r[kResQuality] == kQLower ? 3.0f : 1.0f;
  constexpr float kLambdaB = 0.00066f;
  const float lambdaP = static_cast<float>(n) * piE * piQ * piT * kLambdaB;
  return Computed(item, kLambdaB, 0.0f, piQ, piT, lambdaP, msg);
}

}  // namespace

std::int16_t CalcItemResistor(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;

  zenpr20::StartModel(item, kResFactorBytes, {kResStyle, kResQuality, kResCharacteristic, kResUnit});

  const Style* style = TableEntry(kStyles, r[kResStyle]);
  if (style == nullptr) return Refuse(msg, " Wrong style");
  const Kind& kind = kKinds[style->kind];

  float ohms = 0.0f;
  if (UsesResistance(kind.group)) {
    const float* perUnit = TableEntry(kUnitFactors, r[kResUnit]);
    if (perUnit == nullptr) return RC_MESSAGES;  // the check reports the missing unit
    const float value = get_f32(r, kResResistance);
    if (!RequireReal(value, "Resistance", msg)) return RC_MESSAGES;
    ohms = value * *perUnit;
    put_f32(r, kResResistance, ohms);
  }

  std::size_t e = 0;
  if (!EnvironmentIndex(item, &e, msg)) return RC_MESSAGES;
  const float piE = kind.piE != nullptr ? static_cast<float>((*kind.piE)[e]) * kTenths : kPiEAccurate[e];
  put_f32(f, kResPiE, piE);

  if (kind.group == kThermistor) {
    const float piQ = r[kResQuality] == kQLower ? 15.0f : 1.0f;
    const float lambdaB = kThermistorLambdaB[style->row];
    return Computed(item, lambdaB, 0.0f, piQ, 0.0f, piE * piQ * lambdaB, msg);
  }

  double t = 0.0;
  if (!DeratingPasses(item, r, kind, &t, msg)) return RC_MESSAGES;
  if (kind.group == kNetwork) return CalcNetwork(item, r, t, piE, msg);

  float piR = 0.0f;
  float piQ = 0.0f;
  if (!ResistanceAndQuality(*style, kind.group, ohms, r[kResQuality], r[kResCharacteristic], &piR, &piQ, msg))
    return RC_MESSAGES;
  const float lambdaB = static_cast<float>(LambdaB(*kind.lambda, t, get_f32(r, kResPsr)));
  return Computed(item, lambdaB, piR, piQ, 0.0f, lambdaB * (piE * piR * piQ), msg);
}

std::int16_t CheckItemResistor(char** msg, std::uint8_t* item) {
  std::uint8_t* r = item + kItemResolved;
  const std::uint8_t* e = item + kItemEntered;
  const char* const start = *msg;
  constexpr const char* kAllowedUpTo = " Allowed resistance for this style is up to ";

  const Style* style = TableEntry(kStyles, static_cast<std::uint8_t>(r[kResStyle] - 1u));
  const auto quality = static_cast<std::uint8_t>(r[kResQuality] - 1u);
  const bool milOrLower = quality == kQMil || quality == kQLower;
  if (style != nullptr && style->er) {
    if (milOrLower) AppendMessage(msg, "%s <S> or <R> or <P> or <M>\n", " Quality level must be");
  } else if (!milOrLower) {
    AppendMessage(msg, "%s <MIL> or <Lower>\n", " Quality level must be");
  }

  const Group group = style != nullptr ? kKinds[style->kind].group : kComposition;
  if (UsesResistance(group)) {
    const float* perUnit = TableEntry(kUnitFactors, static_cast<std::uint8_t>(r[kResUnit] - 1u));
    if (perUnit == nullptr) {
      (void)Refuse(msg, " Resistance must be in <Ohm>,<KOhm> or <MOhm>");
      return RC_MESSAGES;
    }
    const float value = get_f32(r, kResResistance);
    // A resistance not given is the model's to refuse; a marker is never scaled.
    if (style != nullptr && HoldsReal(value)) {
      const float ohms = value * *perUnit;
      const auto c = static_cast<std::uint8_t>(r[kResCharacteristic] - 1u);
      float max = 0.0f;
      switch (group) {
        case kGroupRD:
          if (ohms < 10.0f) (void)Refuse(msg, " Resistance must be >= 10 Ohm");
          break;
        case kGroupRE:
          if (c != kCharG && c != kCharN) {
            (void)Refuse(msg, " Wrong characteristic");
            break;
          }
          max = c == kCharG ? kRERows[style->row].maxFirst : kRERows[style->row].maxSecond;
          if (max != 0.0f && ohms > max) AppendMessage(msg, "%s %7.6f\n", kAllowedUpTo, max);
          break;
        case kGroupRER: {
          if (c != kCharIW && c != kCharNIW) (void)Refuse(msg, " Wrong characteristic");
          const bool inductive = c == kCharIW;
          if ((style->wound & (inductive ? kAllowsIW : kAllowsNIW)) == 0) (void)Refuse(msg, " Wrong characteristic");
          max = inductive ? kRERRows[style->row].maxFirst : kRERRows[style->row].maxSecond;
          if (max != 0.0f && ohms > max) AppendMessage(msg, "%s %7.6f\n", kAllowedUpTo, max);
          break;
        }
        case kGroupRW:
          if (ohms > kRWLimit) AppendMessage(msg, "%s 200K\n", kAllowedUpTo);
          max = kRWRows[style->row].max;
          if (max != 0.0f && ohms > max) AppendMessage(msg, "%s %7.6f ohms\n", kAllowedUpTo, max);
          break;
        case kGroupRWR:
          max = kRWRRows[style->row].max;
          if (max != 0.0f && ohms > max) AppendMessage(msg, "%s %7.6f ohms\n", kAllowedUpTo, max);
          break;
        default:
          break;
      }
    }
  }

  // The stress ratio: given, or derived from the entered powers, else from the resolved ones.
  const float prat = get_f32(e, kResPrat), poper = get_f32(e, kResPoper);
  const float bPrat = get_f32(r, kResPrat), bPoper = get_f32(r, kResPoper);
  if (!IsDefinedReal(get_f32(e, kResPsr))) {
    if (HoldsReal(prat) && HoldsReal(poper)) {
      if (prat == 0.0f) AppendMessage(msg, " Rated wattage = 0\n");
      else put_f32(r, kResPsr, poper / prat);
    } else if (!IsDefinedReal(get_f32(r, kResPsr)) && HoldsReal(bPrat) && HoldsReal(bPoper)) {
      if (bPrat == 0.0f) AppendMessage(msg, " Rated wattage = 0\n");
      else put_f32(r, kResPsr, bPoper / bPrat);
    }
  }
  const float psr = get_f32(r, kResPsr);
  if (IsDefinedReal(psr) && psr > 1.0f) AppendMessage(msg, " Power stress ratio > 1.0\n");
  return *msg != start ? RC_MESSAGES : RC_DONE;
}

std::int16_t GetFieldResistor(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  return zenpr20::FamilyCell(mode, column, buffer, item, kResultCells, [&](const std::uint8_t* b) {
    switch (column) {
      case 1: {
        const Style* style = TableEntry(kStyles, static_cast<std::uint8_t>(b[kResStyle] - 1u));
        TextCell(buffer, " %-5.5s ", style != nullptr ? style->name : kTextNotApplicable);
        break;
      }
      case 2: zenpr20::LongCell(buffer, " %-11.11s ", FT_BYTE, 11, b[kResCount]); break;
      case 3: zenpr20::ListCell(buffer, " %-5.5s ", kQualityTexts, b[kResQuality]); break;
      case 4: zenpr20::ListCell(buffer, " %-20.20s ", kCharacteristicTexts, b[kResCharacteristic]); break;
      case 5: ValueUnitCell(buffer, " %9.9s %-4.4s ", 9, 3, get_f32(b, kResResistance), kUnitTexts, b[kResUnit]); break;
      case 6: RealCell(buffer, " %-5.5s ", 5, 1, get_f32(b, kResDeltaT)); break;
      case 7:
        RealCell(buffer, " %-6.6s ", 6, 2,
                 ShownRatio(get_f32(b, kResPsr), get_f32(b, kResPoper), get_f32(b, kResPrat)));
        break;
      default: break;
    }
  });
}

CResistorDlg::CResistorDlg(UINT templateId, CWnd* parentWindow) : CFieldListDlg(templateId, parentWindow) {
  Bind({
      TypeField(kResStyle, m_nStyle, kLibrary),
      FloatField(IDC_RES_RESISTANCE, kResResistance, m_fResistance, kLibrary),
      ListField(IDC_RES_UNIT, kResUnit, m_nUnit, kLibrary),
      ListField(IDC_RES_CHARACTERISTIC, kResCharacteristic, m_nCharacteristic, kLibrary),
      ByteField(IDC_RES_COUNT, kResCount, m_nCount, kLibrary).Range(0, 150),
      ListField(IDC_RES_QUALITY, kResQuality, m_nQuality, kLibrary),
      FloatField(IDC_RES_PSR, kResPsr, m_fPsr, kOperating).Range(0.0, 1.0),
      FloatField(IDC_RES_POPER, kResPoper, m_fPoper, kOperating),
      FloatField(IDC_RES_PRAT, kResPrat, m_fPrat, kLibrary),
      FloatField(IDC_RES_DELTA_T, kResDeltaT, m_fDeltaT, kOperating),
      FloatField(IDC_RES_T1, kResT1, m_fT1, kLibrary),
      FloatField(IDC_RES_S1, kResS1, m_fS1, kLibrary).Range(0.0, 100.0),
      FloatField(IDC_RES_T2, kResT2, m_fT2, kLibrary),
      FloatField(IDC_RES_S2, kResS2, m_fS2, kLibrary).Range(0.0, 100.0),
  });
}

constexpr FamilyView kResistorView = {kInputColumns, kResultColumns, kInputOrder, kResultOrder};
const framework::FamilyWorkers kResistorWorkers = zenpr20::WorkersWithView<kResistorView>(
    CalcItemResistor, CheckItemResistor, GetFieldResistor, FieldTableOf(kFamilyResistor));

}  // namespace zenpr06
