// Variable resistors by MIL-HDBK-217E Notice 1.
#include "plugins/mil217e-stress/variable_resistor.h"

#include <array>
#include <cmath>
#include <cstring>
#include <span>

#include "platform/bytes.h"
#include "plugins/framework/exchange.h"
#include "plugins/framework/format.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"
#include "plugins/mil217e-stress/conventions.h"
#include "plugins/mil217e-stress/field_tables.h"
#include "plugins/mil217e-stress/kit_names.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/family_frame.h"

namespace zenpr06 {
namespace {

using namespace framework;
using bytes::get_f32;
using bytes::get_u16;
using bytes::put_f32;
using zenpr20::ShownRatio;

// The lists of the dialog, as the template holds them.
constexpr const char* kStyleItems[] = {"---",  "RA  ", "RK  ", "RJ  ", "RJR ", "RP  ", "RP07", "RP11",
                                       "RP16", "RQ  ", "RR  ", "RT  ", "RTR ", "RV  ", "RVC "};
constexpr const char* kUnitItems[] = {"---", "Ohm", "KOhm", "MOhm"};
constexpr const char* kConstructionItems[] = {"---", "RR09A2A9J103", "RR09A3A9J103", "RR09A4A9J103",
                                              "RR09A5A9J103"};
constexpr const char* kQualityItems[] = {"---", "S", "R", "P", "M", "MIL", "LOWER"};

// 0-based qualities.
constexpr std::uint8_t kQMil = 4, kQLower = 5;

// MIL-HDBK-217E N1: piE by environment code, tenths; 0: the style is not used there.
constexpr EnvTable kPiERA = {
//  GB GMS GF  GM   MP   NSB NS  NU   NH   NUU  ARW  AIC AIT AIB  AIA AIF  AUC AUT  AUB  AUA  AUF SF MFF  MFA  USL  ML   CL
    10, 12, 24, 160, 170, 70, 70, 0,   270, 290, 380, 65, 75, 100, 95, 150, 0,   0,   0,   0,   0,   5, 0,   0,   0,   0,   0};  // RA, RK
constexpr EnvTable kPiERJ = {
    10, 12, 29, 110, 180, 57, 57, 150, 270, 290, 390, 30, 60, 70,  45, 100, 75,  150, 150, 100, 250, 5, 180, 250, 530, 610, 10000};  // RJ, RJR
constexpr EnvTable kPiERP = {
    10, 13, 30, 160, 170, 70, 70, 0,   270, 290, 380, 65, 75, 100, 95, 150, 0,   0,   0,   0,   0,   5, 0,   0,   0,   0,   0};  // RP..
constexpr EnvTable kPiERQ = {
    10, 12, 29, 110, 180, 72, 72, 150, 270, 290, 390, 35, 65, 95,  65, 150, 100, 200, 300, 200, 400, 5, 180, 250, 530, 610, 10000};  // RQ, RVC
constexpr EnvTable kPiERR = {
    10, 12, 24, 110, 240, 84, 84, 140, 370, 390, 530, 65, 75, 100, 95, 150, 100, 100, 200, 150, 200, 5, 240, 340, 710, 810, 14000};  // RR
constexpr EnvTable kPiERT = {
    10, 12, 24, 98,  150, 57, 57, 130, 230, 250, 330, 25, 40, 80,  60, 100, 30,  80,  150, 100, 200, 5, 150, 210, 450, 510, 8700};  // RT, RTR
constexpr EnvTable kPiERV = {
    10, 11, 18, 170, 210, 80, 80, 210, 320, 340, 460, 300, 350, 550, 550, 750, 400, 400, 650, 650, 900, 5, 210, 290, 620, 710, 12000};  // RV

// MIL-HDBK-217E N1: lambda_b = A x 2.718^(B x (TK / NT)^G) x 2.718^(((S / NS) x (TK / 273)^J)^H),
// TK in kelvin, S the power stress ratio. Stored as integers: A = a / 100 x 10^-n, B in
// thousandths, G, NS and J in hundredths.
struct LambdaRow {
  std::int16_t a, n, b, nt, g, ns, h, j;
};
//                             a    n  B     NT   G    NS   H  J
constexpr LambdaRow kLbRA  = {398, 2, 514,  313, 528, 144, 1, 446};
constexpr LambdaRow kLbRK  = {398, 2, 1050, 358, 528, 144, 1, 446};
constexpr LambdaRow kLbRJ  = {190, 2, 445,  358, 730, 269, 1, 246};  // RJ, RJR
constexpr LambdaRow kLbRP  = {481, 2, 334,  298, 466, 147, 1, 283};  // RP..
constexpr LambdaRow kLbRQ  = {180, 2, 1000, 343, 740, 255, 1, 360};
constexpr LambdaRow kLbRR  = {735, 2, 1030, 358, 445, 274, 1, 351};
constexpr LambdaRow kLbRT  = {620, 3, 1000, 358, 500, 100, 1, 100};  // RT, RTR
constexpr LambdaRow kLbRV  = {246, 2, 459,  343, 930, 232, 1, 530};
constexpr LambdaRow kLbRVC = {257, 2, 1000, 398, 790, 245, 1, 430};

// piQ of the established-reliability rule by quality, hundredths (MIL has none).
constexpr std::array<std::int16_t, 6> kPiQ = {2, 6, 20, 60, 0, 1000};
// piC of RR by construction, tenths.
constexpr std::array<std::int16_t, 4> kPiCRR = {20, 10, 30, 15};
// Ohms per unit of byte 4.
constexpr std::array<float, 3> kUnitFactors = {1.0f, 1000.0f, 1000000.0f};

// piR bands of a style group: factor[i] up to bound[i] (inclusive; the first exclusive where
// `firstOpen`), from `lowest` on. Beyond the last bound `highFormat` refuses; nullptr: the last
// factor holds without limit.
struct Bands {
  float lowest;               // below it `lowFormat` refuses; ignored when lowFormat is nullptr
  const char* lowFormat;
  std::array<float, 6> bound;
  std::array<float, 7> factor;
  std::size_t count;          // bounds in use; factor[count] is the unlimited last band
  bool firstOpen;
  const char* highFormat;
};

// How a group takes piQ: `lower` for LOWER and `other` for the rest, or, where `milStyle`,
// `other` for that style with MIL and the established-reliability table for everything else.
struct QualityRule {
  float lower, other;
  bool table;
};

enum VoltageBands : std::uint8_t { kThreeBand, kSevenBand };

struct Group {
  QualityRule quality;
  Bands bands;
  VoltageBands voltage;
};

//                               piQ LOWER/other/table  lowest  low limit       piR bands
constexpr Group kGroupRA = {{4.0f, 2.0f, false},
                            {10.0f, "%s 10Ohm\n", {2000, 5000, 10000}, {1.0f, 1.4f, 2.0f}, 3, false, "%s 10KOhm\n"},
                            kSevenBand};
constexpr Group kGroupRJ = {{0.0f, 3.0f, true},
                            {10.0f, "%s 10Ohm\n", {50000, 100000, 200000, 500000}, {1.0f, 1.1f, 1.2f, 1.4f, 1.8f}, 4,
                             false, nullptr},
                            kThreeBand};
constexpr Group kGroupRP = {{4.0f, 2.0f, false},
                            {1.0f, "%s 1Ohm\n", {2000, 5000, 10000}, {1.0f, 1.4f, 2.0f}, 3, false, "%s 10KOhm\n"},
                            kSevenBand};
constexpr Group kGroupRQ = {{4.0f, 2.0f, false},
                            {0.0f, nullptr, {10000, 50000, 200000, 1000000}, {1.0f, 1.1f, 1.2f, 1.4f, 1.8f}, 4, true,
                             nullptr},
                            kThreeBand};
constexpr Group kGroupRR = {{5.0f, 2.5f, false},
                            {100.0f, "%s 100Ohm\n", {10000, 20000, 50000, 100000, 200000, 500000},
                             {1.0f, 1.1f, 1.4f, 2.0f, 2.5f, 3.5f}, 6, false, "%s 500KOhm\n"},
                            kSevenBand};
constexpr Group kGroupRT = {{0.0f, 3.0f, true},
                            {10.0f, "%s 10Ohm\n", {2000, 5000, 20000}, {1.0f, 1.4f, 2.0f}, 3, false, "%s 20KOhm\n"},
                            kSevenBand};
constexpr Group kGroupRV = {{5.0f, 2.5f, false},
                            {50.0f, "%s 50Ohm\n", {50000, 100000, 200000, 500000, 1000000},
                             {1.0f, 1.1f, 1.2f, 1.4f, 1.8f}, 5, false, "%s 1MOhm\n"},
                            kThreeBand};

enum Construction : std::uint8_t { kNoPiC, kPiC1, kPiC2, kPiCTable };

struct Style {
  const char* name;
  const EnvTable* piE;
  const LambdaRow* lambda;
  float knee, end;   // the MIL curve: 100 % up to the knee, 0 % at the end temperature, C
  const Group* group;
  bool milStyle;     // RJ, RT: piQ 3.0 with MIL
  Construction piC;
};

// The 14 styles in list order (stored value 1 = first).
constexpr std::array<Style, 14> kStyles = {{
    {"RA", &kPiERA, &kLbRA, 40, 105, &kGroupRA, false, kNoPiC},
    {"RK", &kPiERA, &kLbRK, 85, 135, &kGroupRA, false, kNoPiC},
    {"RJ", &kPiERJ, &kLbRJ, 85, 150, &kGroupRJ, true, kNoPiC},
    {"RJR", &kPiERJ, &kLbRJ, 85, 150, &kGroupRJ, false, kNoPiC},
    {"RP", &kPiERP, &kLbRP, 25, 300, &kGroupRP, false, kPiC1},
    {"RP07", &kPiERP, &kLbRP, 25, 300, &kGroupRP, false, kPiC2},
    {"RP11", &kPiERP, &kLbRP, 25, 300, &kGroupRP, false, kPiC2},
    {"RP16", &kPiERP, &kLbRP, 25, 300, &kGroupRP, false, kPiC2},
    {"RQ", &kPiERQ, &kLbRQ, 70, 125, &kGroupRQ, false, kNoPiC},
    {"RR", &kPiERR, &kLbRR, 85, 150, &kGroupRR, false, kPiCTable},
    {"RT", &kPiERT, &kLbRT, 85, 150, &kGroupRT, true, kNoPiC},
    {"RTR", &kPiERT, &kLbRT, 85, 150, &kGroupRT, false, kNoPiC},
    {"RV", &kPiERV, &kLbRV, 70, 120, &kGroupRV, false, kNoPiC},
    {"RVC", &kPiERQ, &kLbRVC, 125, 170, &kGroupRQ, false, kNoPiC},
}};
constexpr std::uint8_t kRJR = 3, kRTR = 11;  // 0-based

constexpr const char* kRatioLimit = " ratio may not exceed 1.0 ";

double LambdaB(const LambdaRow& row, float tk, double s) {
  const double a = row.a * 0.01 / DecadePower(row.n);
  const double thermal = Pow2718(row.b / 1000.0 * std::pow(static_cast<double>(tk) / row.nt, row.g / 100.0));
  const double relative = static_cast<double>(tk) * static_cast<double>(0.00366300368f);
  const double stress = std::pow(s / (row.ns / 100.0) * std::pow(relative, row.j / 100.0), row.h);
  return a * thermal * Pow2718(stress);
}

// piR of the group's bands; false after the refusal of a resistance outside them.
bool ResistanceFactor(const Bands& b, float ohms, float* piR, char** msg) {
  constexpr const char* kAtLeast = " Allowed resistance for this style is >= ";
  constexpr const char* kUpTo = " Allowed resistance for this style is up to ";
  if (b.lowFormat != nullptr && ohms < b.lowest) {
    AppendMessage(msg, b.lowFormat, kAtLeast);
    return false;
  }
  std::size_t i = 0;
  while (i < b.count && (i == 0 && b.firstOpen ? ohms >= b.bound[0] : ohms > b.bound[i])) ++i;
  if (i == b.count && b.highFormat != nullptr) {
    AppendMessage(msg, b.highFormat, kUpTo);
    return false;
  }
  *piR = b.factor[i];
  return true;
}

// The MIL curve of the style and the user's curve at t, against the operating stress in percent.
bool DeratingPasses(const std::uint8_t* r, const Style& style, float t, double stressPercent, char** msg) {
  const float t1 = get_f32(r, kVrT1), s1 = get_f32(r, kVrS1), t2 = get_f32(r, kVrT2), s2 = get_f32(r, kVrS2);
  if (!RequireReal(t1, "T1", msg) || !RequireReal(s1, "S1", msg) || !RequireReal(t2, "T2", msg) ||
      !RequireReal(s2, "S2", msg))
    return false;
  float allowed = 0.0f, user = 0.0f;
  if (zenpr20::KneeInterpolate(&allowed, t, style.knee, 100.0f, style.end, 0.0f) == RC_MESSAGES ||
      zenpr20::KneeInterpolate(&user, t, t1, s1, t2, s2) == RC_MESSAGES) {
    (void)RefuseText(msg, " Temperature out of range");
    return false;
  }
  if (allowed < user) {
    (void)RefuseText(msg, " Derating is out of MIL requirement");
    return false;
  }
  if (user < stressPercent) {
    AppendMessage(msg, "%s %3f\n", " For given temperature operating stress may not exceed - ", user);
    return false;
  }
  return true;
}

// Columns: input view, then result view.
constexpr ColumnDesc kInputColumns[] = {
    {" Style ", 7},          {" Qual  ", 7}, {" Construction ", 14}, {" # of  taps ", 6},
    {"   Resistance   ", 16}, {"  DT   ", 7}, {"  PSR   ", 8},       {"  VSR   ", 8},
};
constexpr ColumnDesc kResultColumns[] = {
    {"   Lb     ", 10}, {" PI  e  ", 8}, {"PI  r", 5}, {" PI  v", 6}, {"PI  c", 5}, {" PI  q ", 7}, {"PI taps", 7},
};
constexpr std::int16_t kInputOrder[] = {1, 8, 4, 5, 2, 7, 3, 6};
constexpr std::int16_t kResultOrder[] = {1, 2, 3, 4, 5, 6, 7};
constexpr FamilyView kView = {kInputColumns, kResultColumns, kInputOrder, kResultOrder};

constexpr RealColumn kResultCells[] = {
    {kVrLambdaB, 8, 1, " %-8.8s "}, {kVrPiE, 6, 1, " %-6.6s "}, {kVrPiR, 3, 1, " %-3.3s "},
    {kVrPiV, 4, 2, " %-4.4s "},     {kVrPiC, 3, 1, " %-3.3s "}, {kVrPiQ, 5, 2, " %-5.5s "},
    {kVrPiTaps, 5, 1, " %-5.5s "},
};
constexpr std::int16_t kPiCColumn = 5;

constexpr const char* kStyleTexts[] = {"RA", "RK", "RJ", "RJR", "RP", "RP07", "RP11",
                                       "RP16", "RQ", "RR", "RT", "RTR", "RV", "RVC"};
constexpr const char* kUnitTexts[] = {"Ohm", "KOhm", "MOhm"};

}  // namespace

const DialogItem kVariableResistorControls[32] = {
    DlgText(-1, "Style:"),         DlgCombo(IDC_TYPE, kStyleItems),
    DlgText(-1, "Resistance:"),    DlgEdit(IDC_VR_RESISTANCE),
    DlgCombo(IDC_VR_UNIT, kUnitItems),
    DlgText(-1, "V.rated:"),       DlgEdit(IDC_VR_VRAT),
    DlgText(-1, "# of taps:"),     DlgEdit(IDC_VR_TAPS),
    DlgText(-1, "Stress"),
    DlgText(-1, "PSR:"),           DlgEdit(IDC_VR_PSR),
    DlgText(-1, "W operat.:"),     DlgEdit(IDC_VR_POPER),
    DlgText(-1, kMacronBar),
    DlgText(-1, "W rated.:"),      DlgEdit(IDC_VR_PRAT),
    DlgText(-1, "dT:"),            DlgEdit(IDC_VR_DELTA_T),
    DlgText(-1, "T1:"),            DlgEdit(IDC_VR_T1),
    DlgText(-1, "S1:"),            DlgEdit(IDC_VR_S1),
    DlgText(-1, "T2:"),            DlgEdit(IDC_VR_T2),
    DlgText(-1, "S2:"),            DlgEdit(IDC_VR_S2),
    DlgText(-1, "for RR"),
    DlgText(-1, "Construction:"),  DlgCombo(IDC_VR_CONSTRUCTION, kConstructionItems),
    DlgText(-1, "Quality:"),       DlgCombo(IDC_VR_QUALITY, kQualityItems),
};

bool VoltageFactorThreeBand(double* out, double vsr) {
  if (!(vsr >= 0.0) || vsr > static_cast<double>(1.0f)) return false;
  *out = vsr <= static_cast<double>(0.8f) ? 1.0 : vsr <= static_cast<double>(0.9f) ? 1.05 : 1.2;
  return true;
}

bool VoltageFactorSevenBand(double* out, double vsr) {
  constexpr float kBound[] = {0.1f, 0.2f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
  constexpr double kFactor[] = {1.1, 1.05, 1.0, 1.1, 1.22, 1.4, 2.0};
  if (!(vsr >= 0.0)) return false;
  for (std::size_t i = 0; i < std::size(kBound); ++i) {
    if (vsr <= static_cast<double>(kBound[i])) {
      *out = kFactor[i];
      return true;
    }
  }
  return false;
}

namespace {

// The resistance in ohms by its unit, written back to the working copy; a missing unit is the
// check's to report.
bool ResistanceOhms(std::uint8_t* r, float* ohms, char** msg) {
  const float* perUnit = TableEntry(kUnitFactors, r[kVrUnit]);
  if (perUnit == nullptr) return false;
  const float value = get_f32(r, kVrResistance);
  if (!RequireReal(value, "Resistance", msg)) return false;
  *ohms = value * *perUnit;
  put_f32(r, kVrResistance, *ohms);
  return true;
}

// The part's temperature, its power stress in percent and its voltage stress ratio (the
// voltage sqrt(R x P) goes into the working copy); neither stress may exceed 1.
struct Stresses {
  float t = 0.0f;
  double percent = 0.0;
  double vsr = 0.0;
};
bool StressesOf(std::uint8_t* item, float ohms, Stresses* s, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  const float dT = get_f32(r, kVrDeltaT), psr = get_f32(r, kVrPsr);
  if (!RequireReal(dT, "dT", msg) || !RequireReal(psr, "PSR", msg)) return false;
  s->t = get_f32(item, kItemTemperature) + dT;
  s->percent = 100.0 * static_cast<double>(psr);
  if (s->percent > 100.0) {
    AppendMessage(msg, " Power stress %s\n", kRatioLimit);
    return false;
  }

  const float poper = get_f32(r, kVrPoper), vrat = get_f32(r, kVrVrat);
  if (!RequireReal(poper, "W operat.", msg) || !RequireReal(vrat, "V.rated", msg)) return false;
  const float v = static_cast<float>(std::sqrt(static_cast<double>(ohms) * static_cast<double>(poper)));
  put_f32(r, kVrVoltage, v);
  s->vsr = static_cast<double>(v) / static_cast<double>(vrat);
  // Also what a negative power or a rated voltage of 0 gives.
  if (!(s->vsr <= 1.0)) {
    AppendMessage(msg, " Voltage stress %s\n", kRatioLimit);
    return false;
  }
  return true;
}

// piQ of the style's group by the 0-based quality; 0 where there is none.
float QualityFactor(const Style& style, std::uint8_t quality) {
  const Group& group = *style.group;
  float piQ = quality == kQLower ? group.quality.lower : group.quality.other;
  if (group.quality.table && !(style.milStyle && quality == kQMil)) {
    const std::int16_t* q = TableEntry(kPiQ, quality);
    piQ = q != nullptr ? static_cast<float>(*q) * 0.01f : 0.0f;
  }
  return piQ;
}

// piC of the style into the factor block; the styles with a table take it by construction.
bool ConstructionFactor(const Style& style, std::uint8_t construction, std::uint8_t* f, float* piC, char** msg) {
  switch (style.piC) {
    case kNoPiC: break;
    case kPiC1: put_f32(f, kVrPiC, 1.0f); break;
    case kPiC2: *piC = 2.0f; put_f32(f, kVrPiC, *piC); break;
    case kPiCTable: {
      const std::int16_t* c = TableEntry(kPiCRR, construction);
      if (c == nullptr) return RefuseNotDefined(msg, "Construction"), false;
      *piC = static_cast<float>(*c) * 0.1f;
      put_f32(f, kVrPiC, *piC);
      break;
    }
  }
  return true;
}

}  // namespace

std::int16_t CalcItemVariableResistor(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;
  zenpr20::StartModel(item, kVrFactorBytes, {kVrStyle, kVrConstruction, kVrUnit, kVrQuality});

  float ohms = 0.0f;
  if (!ResistanceOhms(r, &ohms, msg)) return RC_MESSAGES;

  const Style* style = TableEntry(kStyles, r[kVrStyle]);
  if (style == nullptr) return RefuseText(msg, " Wrong style");

  float piE = 0.0f;
  if (!EnvironmentPiE(item, *style->piE, &piE, msg)) return RC_MESSAGES;
  put_f32(f, kVrPiE, piE);
  if (piE == 0.0f) return RefuseText(msg, " Environment is not allowed for this style");

  Stresses stress;
  if (!StressesOf(item, ohms, &stress, msg)) return RC_MESSAGES;
  if (!DeratingPasses(r, *style, stress.t, stress.percent, msg)) return RC_MESSAGES;

  const float tk = stress.t + 273.0f;
  const float lambdaB = static_cast<float>(LambdaB(*style->lambda, tk, stress.percent * 0.01));
  put_f32(f, kVrLambdaB, lambdaB);

  const std::uint16_t taps = get_u16(r, kVrTaps);
  if (taps == kWordNotApplicable || taps == kWordAny) return RefuseNotDefined(msg, "# of taps");
  const float piTaps = 0.04f * static_cast<float>(std::pow(static_cast<double>(taps), 1.5)) + 0.792f;
  put_f32(f, kVrPiTaps, piTaps);

  const Group& group = *style->group;
  const float piQ = QualityFactor(*style, r[kVrQuality]);
  // No quality, or MIL for an established-reliability style: nothing to compute with.
  if (piQ == 0.0f) return RefuseNotDefined(msg, "Quality");
  put_f32(f, kVrPiQ, piQ);

  float piR = 0.0f;
  if (!ResistanceFactor(group.bands, ohms, &piR, msg)) return RC_MESSAGES;
  put_f32(f, kVrPiR, piR);

  double piV = 0.0;
  const bool banded = group.voltage == kThreeBand ? VoltageFactorThreeBand(&piV, stress.vsr)
                                                 : VoltageFactorSevenBand(&piV, stress.vsr);
  if (!banded) return RefuseNotDefined(msg, "V.rated");  // a negative rated voltage
  put_f32(f, kVrPiV, static_cast<float>(piV));

  float piC = 1.0f;
  if (!ConstructionFactor(*style, r[kVrConstruction], f, &piC, msg)) return RC_MESSAGES;

  const float lambdaP = lambdaB * piE * piR * static_cast<float>(piV) * piQ * piTaps * piC;
  if (!std::isfinite(lambdaP)) return RefuseNotDefined(msg, "dT");  // a temperature far below any part's
  put_f32(f, kVrLambdaP, lambdaP);
  put_f32(item, kItemFailureRate, lambdaP);
  return RC_DONE;
}

std::int16_t CheckItemVariableResistor(char** msg, std::uint8_t* item) {
  const std::uint8_t* r = item + kItemResolved;
  constexpr zenpr20::StressRatioFields kPower = {kVrPsr, kVrPoper, kVrPrat, " Rated wattage = 0\n",
                                                 " Power stress ratio > 1.0\n"};
  std::int16_t result = CheckDerivedStressRatio(kPower, item, msg);

  const float vrat = get_f32(r, kVrVrat);
  if (IsDefinedReal(vrat) && vrat == 0.0f) {
    AppendMessage(msg, " Rated voltage = 0\n");
    return RC_MESSAGES;
  }
  if (TableEntry(kUnitFactors, static_cast<std::uint8_t>(r[kVrUnit] - 1u)) == nullptr) {
    (void)RefuseText(msg, " Resistance must be in < Ohm > ,< KOhm > or < MOhm >");
    result = RC_MESSAGES;
  }
  const auto style = static_cast<std::uint8_t>(r[kVrStyle] - 1u);
  const auto quality = static_cast<std::uint8_t>(r[kVrQuality] - 1u);
  if (style >= kStyles.size()) return result;
  if (style == kRJR || style == kRTR) {
    if (quality == kQMil) return RefuseText(msg, " Quality level must be <S>,<R>,<P>,<M> or <LOWER>");
  } else if (quality != kQMil && quality != kQLower) {
    return RefuseText(msg, " Quality level must be <MIL> or <LOWER>");
  }
  return result;
}

std::int16_t GetFieldVariableResistor(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  if (mode == MODE_RESULTS) {
    const std::uint8_t* g = item + kItemResults;
    // Styles without a construction factor show none.
    if (column == kPiCColumn && get_f32(g, kVrPiC) == 0.0f) {
      buffer[0] = '\0';
      return 0;
    }
    zenpr20::RealColumnCell(kResultCells, column, g, buffer);
    return 0;
  }
  const std::uint8_t* b = item + kItemEntered;
  switch (column) {
    case 1: zenpr20::ListCell(buffer, " %-5.5s ", kStyleTexts, b[kVrStyle]); break;
    case 2: zenpr20::ListCell(buffer, " %-5.5s ", zenpr20::ChoiceTexts(kQualityItems), b[kVrQuality]); break;
    case 3: zenpr20::ListCell(buffer, " %-12.12s ", zenpr20::ChoiceTexts(kConstructionItems), b[kVrConstruction]); break;
    case 4: zenpr20::LongCell(buffer, " %-4.4s ", FT_WORD, 4, get_u16(b, kVrTaps)); break;
    case 5: ValueUnitCell(buffer, " %9.9s %-4.4s ", 9, 3, get_f32(b, kVrResistance), kUnitTexts, b[kVrUnit]); break;
    case 6: RealCell(buffer, " %-5.5s ", 5, 1, get_f32(b, kVrDeltaT)); break;
    case 7:
      RealCell(buffer, " %-6.6s ", 6, 2, ShownRatio(get_f32(b, kVrPsr), get_f32(b, kVrPoper), get_f32(b, kVrPrat)));
      break;
    case 8:
      RealCell(buffer, " %-6.6s ", 6, 2, ShownRatio(kFloatNotApplicable, get_f32(b, kVrVoltage), get_f32(b, kVrVrat)));
      break;
    default: break;
  }
  return 0;
}

CVariableResistorDlg::CVariableResistorDlg(UINT templateId, CWnd* parentWindow)
    : CFieldListDlg(templateId, parentWindow) {
  Bind({
      TypeField(kVrStyle, m_nStyle, kLibrary),
      FloatField(IDC_VR_RESISTANCE, kVrResistance, m_fResistance, kLibrary),
      ListField(IDC_VR_UNIT, kVrUnit, m_nUnit, kLibrary),
      FloatField(IDC_VR_VRAT, kVrVrat, m_fVrat, kLibrary),
      UIntField(IDC_VR_TAPS, kVrTaps, m_nTaps, kLibrary),
      FloatField(IDC_VR_PSR, kVrPsr, m_fPsr, kOperating),
      FloatField(IDC_VR_POPER, kVrPoper, m_fPoper, kOperating),
      FloatField(IDC_VR_PRAT, kVrPrat, m_fPrat, kLibrary),
      FloatField(IDC_VR_DELTA_T, kVrDeltaT, m_fDeltaT, kOperating),
      FloatField(IDC_VR_T1, kVrT1, m_fT1, kLibrary),
      FloatField(IDC_VR_S1, kVrS1, m_fS1, kLibrary),
      FloatField(IDC_VR_T2, kVrT2, m_fT2, kLibrary),
      FloatField(IDC_VR_S2, kVrS2, m_fS2, kLibrary),
      ListField(IDC_VR_CONSTRUCTION, kVrConstruction, m_nConstruction, kLibrary),
      ListField(IDC_VR_QUALITY, kVrQuality, m_nQuality, kLibrary),
  });
}

const FamilyWorkers kVariableResistorWorkers =
    zenpr20::WorkersWithView<kView>(CalcItemVariableResistor, CheckItemVariableResistor,
                                    GetFieldVariableResistor, FieldTableOf(kFamilyVariableResistor));

}  // namespace zenpr06
