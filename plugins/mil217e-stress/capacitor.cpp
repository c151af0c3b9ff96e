// Capacitors by MIL-HDBK-217E Notice 1.
#include "plugins/mil217e-stress/capacitor.h"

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
using bytes::put_f32;

// The lists of the dialog, as the template holds them.
constexpr const char* kStyleItems[] = {"---", "CM ", "CMR", "CB ", "CK ", "CKR", "CC ", "CCR", "CDR", "CSR", "CL ",
                                       "CLR", "CU ", "CUR", "CE ", "CP ", "CZ ", "CA ", "CPV", "CH ", "CHR", "CQ ",
                                       "CQR", "CFR", "CRH", "CY ", "CYR", "CV ", "CT ", "PC ", "CG "};
// After "---" the entries run in the order of kRatedTemperature. A temperature added to one must
// be added at the same place in the other.
constexpr const char* kTemperatureItems[] = {"---", "65", "70", "85", "100", "105", "125", "150", "170", "175", "200"};
// The order after "--" is that of kPicofarads and kUnitTexts.
constexpr const char* kUnitItems[] = {"--", "mkF", "nF", "pF"};
// FIXED must stay the first real choice, because kFixed is compared with the byte once it counts
// from 0.
constexpr const char* kConfigurationItems[] = {"---", "FIXED   ", "VARIABLE"};
// The five choices select the piC of CL from kPiCL by position.
constexpr const char* kConstructionItems[] = {"---", "Slug,All Tantalum", "Foil,Hermetic    ", "Slug,Hermetic    ",
                                              "Foil,Non-Hermetic", "Slug,Non-Hermetic"};
// The thirteen choices are the columns of QualityRow, in the same order.
constexpr const char* kQualityItems[] = {"---",      "D       ", "C       ", "S      ", "B       ",
                                         "T      ",  "R      ",  "P       ", "M        ", "MIL    ",
                                         "L      ",  "LOWER  ",  "CM-dipped", "CM-molded"};

// The texts of the input view.
constexpr const char* kQualityTexts[] = {"D", "C", "S", "B", "T", "R", "P", "M", "MIL", "L", "LOWER", "CM-Dipped",
                                         "CM-Molded"};
// Unpadded forms of kConstructionItems. The input view cuts them to 12 characters, so "Slug,All
// Tantalum" appears as "Slug,All Tan".
constexpr const char* kConstructionTexts[] = {"Slug,All Tantalum", "Foil,Hermetic", "Slug,Hermetic",
                                              "Foil,Non-Hermetic", "Slug,Non-Hermetic"};
constexpr const char* kConfigurationTexts[] = {"FIXED", "VARIABLE"};
constexpr const char* kUnitTexts[] = {"mkF", "nF", "pF"};

// MIL-HDBK-217E N1: maximum rated temperature TR by byte 4, C.
constexpr std::array<std::int16_t, 10> kRatedTemperature = {65, 70, 85, 100, 105, 125, 150, 170, 175, 200};
// Picofarads per unit of byte 5.
constexpr std::array<float, 3> kPicofarads = {1000000.0f, 1000.0f, 1.0f};
// piC of CL by construction, tenths.
constexpr std::array<std::int16_t, 5> kPiCL = {3, 10, 20, 25, 30};
constexpr std::uint8_t kFixed = 0;  // 0-based configuration

// MIL-HDBK-217E N1: piE by environment code, tenths; 0: the style is not used there.
//                           GB GMS GF  GM   MP   NSB NS  NU   NH   NUU  ARW  AIC AIT  AIB  AIA  AIF  AUC  AUT  AUB   AUA  AUF   SF MFF  MFA  USL  ML   CL
constexpr EnvTable kPiECM  = {10, 12, 24, 88,  110, 50, 62, 150, 160, 170, 230, 35, 40,  80,  40,  100, 150, 150, 350,  150, 400,  5, 110, 150, 310, 360, 6100};  // CM, CMR
// Equal to kPiECM except at NS, 5.2 instead of 6.2, so the two tables cannot be merged.
constexpr EnvTable kPiECB  = {10, 12, 24, 88,  110, 50, 52, 150, 160, 170, 230, 35, 40,  80,  40,  100, 150, 150, 350,  150, 400,  5, 110, 150, 310, 360, 6100};
constexpr EnvTable kPiECK  = {10, 11, 16, 78,  110, 50, 55, 124, 160, 180, 240, 30, 30,  50,  30,  60,  75,  80,  100,  80,  150,  4, 110, 150, 320, 360, 6100};  // CK, CKR
constexpr EnvTable kPiECC  = {10, 12, 24, 88,  110, 10, 50, 170, 160, 180, 240, 25, 35,  75,  70,  100, 45,  150, 300,  250, 450,  5, 110, 150, 320, 360, 6100};  // CC, CCR, CDR
constexpr EnvTable kPiECSR = {10, 12, 24, 78,  92,  44, 49, 130, 140, 150, 200, 25, 25,  70,  30,  75,  45,  60,  250,  100, 300,  4, 93,  130, 270, 310, 5300};
constexpr EnvTable kPiECL  = {10, 11, 14, 100, 110, 50, 67, 150, 160, 170, 230, 25, 40,  65,  60,  100, 85,  150, 200,  200, 400,  5, 110, 150, 310, 360, 6100};  // CL, CLR
constexpr EnvTable kPiECU  = {10, 12, 24, 120, 120, 58, 67, 130, 190, 200, 270, 95, 100, 100, 100, 150, 120, 170, 250,  300, 300,  5, 400, 10,  360, 410, 6900};  // CU, CUR
constexpr EnvTable kPiECE  = {10, 12, 24, 120, 120, 58, 67, 130, 190, 200, 270, 95, 100, 100, 100, 150, 250, 300, 300,  300, 400,  5, 120, 170, 360, 410, 6900};
constexpr EnvTable kPiECP  = {10, 11, 19, 83,  100, 48, 57, 140, 150, 160, 220, 35, 50,  80,  65,  100, 100, 150, 250,  300, 350,  5, 100, 140, 300, 340, 5700};  // CP, CA
constexpr EnvTable kPiECZ  = {10, 12, 24, 83,  100, 48, 88, 140, 150, 160, 220, 35, 50,  80,  65,  100, 150, 250, 200,  100, 350,  5, 100, 140, 300, 340, 5700};
constexpr EnvTable kPiECQ  = {10, 12, 24, 78,  92,  44, 57, 130, 140, 150, 200, 25, 30,  55,  30,  80,  30,  95,  200,  100, 300,  5, 93,  130, 270, 310, 5300};  // CPV, CQ, CQR
// Differs from kPiECQ only at AIT, 2.5 instead of 3.0.
constexpr EnvTable kPiECH  = {10, 12, 24, 78,  92,  44, 57, 130, 140, 150, 200, 25, 25,  55,  30,  80,  30,  95,  200,  100, 300,  5, 93,  130, 270, 310, 5300};  // CH, CHR
constexpr EnvTable kPiECFR = {10, 11, 19, 93,  110, 50, 57, 160, 160, 170, 230, 35, 65,  95,  65,  150, 100, 200, 250,  200, 400,  5, 110, 150, 310, 360, 6100};
constexpr EnvTable kPiECRH = {10, 13, 37, 78,  92,  44, 57, 130, 140, 150, 200, 40, 40,  55,  40,  80,  95,  100, 200,  100, 300,  5, 93,  130, 270, 310, 5300};
// Differs from kPiECM only at GMS and GF, 1.1 and 1.4 instead of 1.2 and 2.4.
constexpr EnvTable kPiECY  = {10, 11, 14, 88,  110, 50, 62, 150, 160, 170, 230, 35, 40,  80,  40,  100, 150, 150, 350,  150, 400,  5, 110, 150, 310, 360, 6100};  // CY, CYR
constexpr EnvTable kPiECV  = {10, 13, 34, 98,  170, 79, 77, 200, 250, 270, 360, 35, 40,  100, 100, 100, 150, 250, 700,  650, 750,  4, 170, 230, 490, 560, 9500};
// Differs from kPiECV only at NSB, NS and SF.
constexpr EnvTable kPiECT  = {10, 13, 34, 98,  170, 78, 78, 200, 250, 270, 360, 35, 40,  100, 100, 100, 150, 250, 700,  650, 750,  5, 170, 230, 490, 560, 9500};
constexpr EnvTable kPiEPC  = {10, 12, 29, 93,  140, 69, 72, 84,  220, 240, 320, 30, 30,  35,  30,  50,  100, 200, 300,  200, 400,  5, 150, 200, 430, 490, 8300};
// The one table here with zeros: CalcItemCapacitor refuses CG at MFF, MFA, USL and ML.
constexpr EnvTable kPiECG  = {10, 13, 34, 100, 180, 87, 77, 240, 280, 300, 400, 65, 100, 150, 100, 250, 400, 650, 1050, 650, 1500, 5, 0,   0,   0,   0,   10000};

// MIL-HDBK-217E N1: lambda_b = A x ((S / NS)^H + 1) x exp(B x ((T + 273) / (TR + 273))^G), S the
// voltage stress ratio. Stored as A = s0 / 100 x 10^-s1, B = s2 / 100, G = s3 / 10,
// NS = s4 / 100, H = s5.
struct BaseRate {
  // The row of CM, for example, reads A = 860 / 100 x 10^-10 = 8.6e-10, B = 16, G = 1, NS = 0.4
  // and H = 3. Whole numbers keep the rows short; LambdaB does the scaling.
  std::int16_t s0, s1, s2, s3, s4, s5;
};
//                               s0   s1  s2    s3   s4  s5
constexpr BaseRate kLbCM  = {860, 10, 1600, 10,  40, 3};  // CM, CMR
constexpr BaseRate kLbCB  = {530, 3,  120,  63,  40, 3};
constexpr BaseRate kLbCK  = {300, 4,  100,  10,  30, 3};  // CK, CKR
constexpr BaseRate kLbCC  = {260, 9,  1430, 10,  30, 3};  // CC, CCR, CDR
constexpr BaseRate kLbCSR = {375, 3,  260,  90,  40, 3};
// The same curve as CSR with a smaller A, 1.65e-3 against 3.75e-3.
constexpr BaseRate kLbCL  = {165, 3,  260,  90,  40, 3};  // CL, CLR
constexpr BaseRate kLbCU  = {254, 3,  509,  50,  50, 3};  // CU, CUR
constexpr BaseRate kLbCE  = {280, 3,  409,  59,  55, 3};
// This row and those of CZ, CQ, CH, CFR and CRH differ only in A; B = 2.5, G = 18, NS = 0.4 and H
// = 5 are common to the six.
constexpr BaseRate kLbCP  = {860, 4,  250,  180, 40, 5};  // CP, CA
constexpr BaseRate kLbCZ  = {115, 3,  250,  180, 40, 5};
constexpr BaseRate kLbCQ  = {500, 4,  250,  180, 40, 5};  // CPV, CQ, CQR
constexpr BaseRate kLbCH  = {690, 4,  250,  180, 40, 5};  // CH, CHR
constexpr BaseRate kLbCFR = {990, 4,  250,  180, 40, 5};
constexpr BaseRate kLbCRH = {550, 4,  250,  180, 40, 5};
constexpr BaseRate kLbCY  = {825, 10, 1600, 10,  50, 4};  // CY, CYR
constexpr BaseRate kLbCV  = {224, 3,  159,  101, 17, 3};
constexpr BaseRate kLbCT  = {192, 6,  1080, 10,  33, 3};
constexpr BaseRate kLbPC  = {730, 7,  1210, 10,  33, 3};
// The same curve as CV with five times its A, 1.12e-2 against 2.24e-3.
constexpr BaseRate kLbCG  = {112, 2,  159,  101, 17, 3};

// MIL-HDBK-217E N1: piQ by quality, thousandths; 0: the style has no such quality.
using QualityRow = std::array<std::int16_t, 13>;
//                         D  C   S   B   T   R    P    M     MIL    L     LOWER  CM-d  CM-m
constexpr QualityRow kQCM   = {0, 0,  0,  0,  0,  0,   0,   0,    0,     0,    15000, 3000, 6000};
// The only row with a factor for T, 0.01.
constexpr QualityRow kQCMR  = {0, 0,  30, 0,  10, 100, 300, 1000, 0,     1500, 0,     0,    0};
constexpr QualityRow kQCB   = {0, 0,  0,  0,  0,  0,   0,   0,    5000,  0,    15000, 0,    0};
// Seven styles point to this row, so a style that needs another value must get a row of its own.
constexpr QualityRow kQMil  = {0, 0,  0,  0,  0,  0,   0,   0,    3000,  0,    10000, 0,    0};  // CK, CC, CL, CU, CE, CY, PC
constexpr QualityRow kQErL  = {0, 0,  30, 0,  0,  100, 300, 1000, 0,     3000, 0,     0,    0};  // CKR, CPV, CHR, CQR, CYR
// Like kQErL but without L, which the calculation and the check therefore refuse for these styles.
constexpr QualityRow kQEr   = {0, 0,  30, 0,  0,  100, 300, 1000, 0,     0,    0,     0,    0};  // CCR, CDR, CUR
// The only row with factors for D, C and B; its D, 0.001, is the smallest piQ here.
constexpr QualityRow kQCSR  = {1, 10, 30, 30, 0,  100, 300, 1000, 0,     1500, 10000, 0,    0};
// Like kQErL except that L is 1.5 instead of 3.0.
constexpr QualityRow kQCLR  = {0, 0,  30, 0,  0,  100, 300, 1000, 0,     1500, 0,     0,    0};
constexpr QualityRow kQCP   = {0, 0,  0,  0,  0,  0,   0,   0,    3000,  0,    7000,  0,    0};  // CP, CA
constexpr QualityRow kQCZ   = {0, 0,  0,  0,  0,  0,   0,   1000, 3000,  0,    10000, 0,    0};
constexpr QualityRow kQCH   = {0, 0,  0,  0,  0,  0,   0,   0,    7000,  0,    20000, 0,    0};
constexpr QualityRow kQCQ   = {0, 0,  0,  0,  0,  0,   0,   0,    10000, 0,    30000, 0,    0};
constexpr QualityRow kQCFR  = {0, 0,  30, 0,  0,  100, 300, 1000, 0,     0,    10000, 0,    0};
constexpr QualityRow kQCRH  = {0, 0,  20, 0,  0,  100, 300, 1000, 0,     0,    10000, 0,    0};
constexpr QualityRow kQCV   = {0, 0,  0,  0,  0,  0,   0,   0,    4000,  0,    20000, 0,    0};
constexpr QualityRow kQCT   = {0, 0,  0,  0,  0,  0,   0,   0,    5000,  0,    20000, 0,    0};
constexpr QualityRow kQCG   = {0, 0,  0,  0,  0,  0,   0,   0,    3000,  0,    20000, 0,    0};

// The style factor: piCV = multiplier x C^exponent with C in pF or in uF, the series
// resistance (CSR) or construction (CL) on top of a uF piCV, piCV 1.0 (CA), none (CV, CT, PC),
// or the configuration (CG).
enum Factor : std::uint8_t { kCvPf, kCvUf, kSeriesResistance, kConstruction, kUnity, kNone, kConfiguration };

// One row holds all that sets a style apart, so the calculation and the check have no branches by
// style name except for the resistance limit of CSR. The two texts are written by hand: a change
// to the piQ row or to the temperatures must be repeated in them, or the check will name the wrong
// choices.
struct Style {
  const char* name;
  const EnvTable* piE;
  const BaseRate* rate;
  const QualityRow* piQ;
  Factor factor;
  float multiplier;
  double exponent;
  std::array<std::int16_t, 4> temperatures;  // the rated temperatures allowed; 0 ends the list
  const char* qualities;                     // the check's texts of both
  const char* temperatureText;
};

// These three texts are shared by the styles whose piQ rows allow the same qualities.
constexpr const char* kMilOrLower = "<MIL> or <LOWER>";
constexpr const char* kErL = "<S>,<R>,<P>,<M> or <L>";
constexpr const char* kEr = "<S>,<R>,<P> or <M>";

// The 30 styles in list order (stored value 1 = first).
constexpr std::array<Style, 30> kStyles = {{
    {"CM", &kPiECM, &kLbCM, &kQCM, kCvPf, 0.45f, 0.14, {70, 85, 125, 150}, "<LOWER>,<CM_DIPP> or <CM_MOLD>",
     "70 , 85 , 125 or 150"},
    {"CMR", &kPiECM, &kLbCM, &kQCMR, kCvPf, 0.45f, 0.14, {125, 150}, "<S>,<T>,<R>,<P>,<M> or <L>", "125 or 150"},
    {"CB", &kPiECB, &kLbCB, &kQCB, kCvPf, 0.31f, 0.23, {85, 150}, kMilOrLower, "85 or 150"},
    {"CK", &kPiECK, &kLbCK, &kQMil, kCvPf, 0.41f, 0.11, {85, 125, 150}, kMilOrLower, "85 , 125 or 150"},
    {"CKR", &kPiECK, &kLbCK, &kQErL, kCvPf, 0.41f, 0.11, {85, 125}, kErL, "85 or 125"},
    {"CC", &kPiECC, &kLbCC, &kQMil, kCvPf, 0.59f, 0.12, {85, 125}, kMilOrLower, "85 or 125"},
    {"CCR", &kPiECC, &kLbCC, &kQEr, kCvPf, 0.59f, 0.12, {85, 125}, kEr, "85 or 125"},
    {"CDR", &kPiECC, &kLbCC, &kQEr, kCvPf, 0.59f, 0.12, {85, 125}, kEr, "85 or 125"},
    {"CSR", &kPiECSR, &kLbCSR, &kQCSR, kSeriesResistance, 1.0f, 0.12, {125}, "<D>,<C>,<S>,<B>,<R>,<P>,<M>,<L> or <LOWER>",
     "125"},
    {"CL", &kPiECL, &kLbCL, &kQMil, kConstruction, 0.82f, 0.066, {85, 125, 175}, kMilOrLower, "85 , 125 or 175"},
    {"CLR", &kPiECL, &kLbCL, &kQCLR, kCvUf, 0.82f, 0.066, {125, 175}, kErL, "125 or 175"},
    {"CU", &kPiECU, &kLbCU, &kQMil, kCvUf, 0.34f, 0.18, {85, 105, 125}, kMilOrLower, "85 , 105 or 125"},
    {"CUR", &kPiECU, &kLbCU, &kQEr, kCvUf, 0.34f, 0.18, {85, 105, 125}, kEr, "85 , 105 or 125"},
    {"CE", &kPiECE, &kLbCE, &kQMil, kCvUf, 0.32f, 0.19, {85}, kMilOrLower, "85"},
    {"CP", &kPiECP, &kLbCP, &kQCP, kCvUf, 1.2f, 0.095, {85, 125}, kMilOrLower, "85 or 125"},
    {"CZ", &kPiECZ, &kLbCZ, &kQCZ, kCvUf, 1.4f, 0.12, {85, 125, 150}, "<M>,<LOWER> or <MIL>", "85 , 125 or 150"},
    {"CA", &kPiECP, &kLbCP, &kQCP, kUnity, 1.0f, 0.0, {85, 125}, kMilOrLower, "85 or 125"},
    {"CPV", &kPiECQ, &kLbCQ, &kQErL, kCvUf, 1.6f, 0.13, {65, 85, 125}, kErL, "65 , 85 or 125"},
    {"CH", &kPiECH, &kLbCH, &kQCH, kCvUf, 1.2f, 0.092, {85, 125}, kMilOrLower, "85 or 125"},
    {"CHR", &kPiECH, &kLbCH, &kQErL, kCvUf, 1.2f, 0.092, {85, 125}, kErL, "85 or 125"},
    {"CQ", &kPiECQ, &kLbCQ, &kQCQ, kCvUf, 1.3f, 0.077, {65, 85, 125, 170}, kMilOrLower, "65 , 85 , 125 or 170"},
    {"CQR", &kPiECQ, &kLbCQ, &kQErL, kCvUf, 1.3f, 0.077, {65, 85, 125, 170}, kErL, "65 , 85 , 125 or 170"},
    {"CFR", &kPiECFR, &kLbCFR, &kQCFR, kCvUf, 1.1f, 0.085, {85, 125}, "<S>,<R>,<P>,<M> or <LOWER>", "85 or 125"},
    {"CRH", &kPiECRH, &kLbCRH, &kQCRH, kCvUf, 1.2f, 0.092, {125}, "<S>,<R>,<P>,<M> or <LOWER>", "125"},
    {"CY", &kPiECY, &kLbCY, &kQMil, kCvPf, 0.62f, 0.14, {125, 200}, kMilOrLower, "125 or 200"},
    {"CYR", &kPiECY, &kLbCY, &kQErL, kCvPf, 0.62f, 0.14, {125}, kErL, "125"},
    {"CV", &kPiECV, &kLbCV, &kQCV, kNone, 0.0f, 0.0, {85, 100, 125}, kMilOrLower, "85 , 100 or 125"},
    {"CT", &kPiECT, &kLbCT, &kQCT, kNone, 0.0f, 0.0, {85}, kMilOrLower, "85"},
    {"PC", &kPiEPC, &kLbPC, &kQMil, kNone, 0.0f, 0.0, {125, 150}, kMilOrLower, "125 or 150"},
    {"CG", &kPiECG, &kLbCG, &kQCG, kConfiguration, 0.0f, 0.0, {85, 100, 125}, kMilOrLower, "85 , 100 or 125"},
}};
// The position of CSR in kStyles. A style inserted before it moves this number.
constexpr std::uint8_t kCSR = 8;  // 0-based

constexpr const char* kStyleTexts[] = {"CM", "CMR", "CB", "CK", "CKR", "CC", "CCR", "CDR", "CSR", "CL",
                                       "CLR", "CU", "CUR", "CE", "CP", "CZ", "CA", "CPV", "CH", "CHR",
                                       "CQ", "CQR", "CFR", "CRH", "CY", "CYR", "CV", "CT", "PC", "CG"};
// Compares only the lengths; the dialog list has one more entry for "---". The order of the three
// lists must be kept by hand.
static_assert(std::size(kStyleTexts) == kStyles.size() && std::size(kStyleItems) == kStyles.size() + 1);

// False for CA, CV, CT, PC and CG. For these the calculation asks for neither a unit nor a value,
// so both may be left empty.
bool UsesCapacitance(Factor f) { return f != kUnity && f != kNone && f != kConfiguration; }

// The temperature power first: its exponential waits on it, the stress power does not.
double LambdaB(const BaseRate& b, double t, double tr, double s) {
  // A is put together from a mantissa in hundredths and a negative power of ten: 860 and 10 become
  // 8.6 x 10^-10.
  const double a = b.s0 / 100.0 * DecadePower(-b.s1);
  // Both temperatures are taken in kelvin, so the ratio is 1 when the part runs at its rated
  // temperature.
  const double thermalPower = std::pow((t + 273.0) / (tr + 273.0), b.s3 / 10.0);
  // The term is 1 without voltage stress and 2 when s equals NS.
  const double stress = std::pow(s / (b.s4 / 100.0), b.s5) + 1.0;
  // For CM at 85 C, rated 125 C, with a stress ratio of 0.4: the stress term is 2, the temperature
  // ratio 358 / 398 is about 0.899, exp(16 x 0.899) is about 1.78 million, and lambda_b is about
  // 0.0031.
  return a * stress * std::exp(b.s2 / 100.0 * thermalPower);
}

// MIL-HDBK-217E N1: piSR of CSR by the circuit resistance, ohms per volt (the 16-bit table
// had a tenth of each).
float SeriesResistanceFactor(float r) {
  // The bounds are floats like the argument. A resistance entered as 0.1 equals the first bound,
  // whereas the double 0.1 is slightly smaller than the float and would push it to the next step.
  constexpr float kBound[] = {0.1f, 0.2f, 0.4f, 0.6f, 0.8f};
  constexpr float kFactor[] = {3.3f, 2.7f, 2.0f, 1.3f, 1.0f};
  // The first bound that is not below r decides: 0.4 gives 2.0 and 0.5 gives 1.3.
  for (std::size_t i = 0; i < std::size(kBound); ++i)
    if (r <= kBound[i]) return kFactor[i];
  // Reached above 0.8. The check limits CSR to 1.0 ohms per volt, but this function sets no upper
  // limit.
  return 0.66f;
}

// The style factor F of lambda_p, its parts written into the factor block f; false after a
// refusal. cpf: the capacitance in pF (where the style uses it).
bool StyleFactor(const Style& style, std::uint8_t* r, std::uint8_t* f, float cpf, float* factor, char** msg) {
  // Callers pass picofarads, so 47 mkF arrives as 47,000,000 and becomes 47 again here.
  const float cuf = cpf * 0.000001f;
  const bool microfarads = style.factor == kCvUf || style.factor == kSeriesResistance || style.factor == kConstruction;
  // The resolved block then holds the capacitance in the unit the style's formula uses, in place
  // of the picofarads CalcItemCapacitor stored.
  if (microfarads) put_f32(r, kCapCapacitance, cuf);
  const float c = microfarads ? cuf : cpf;
  // For CU at 47 mkF this is 0.34 x 47^0.18, about 0.68. The styles without a capacitance also
  // pass through this line with c = 0, but their branches below do not use the result.
  const float piCV = style.multiplier * static_cast<float>(std::pow(static_cast<double>(c), style.exponent));
  // The branches that use the capacitance break out to the finite test and the write of piCV
  // below. The other three return directly, so piCV is not written over what they stored.
  switch (style.factor) {
    case kCvPf:
    case kCvUf:
      *factor = piCV;
      break;
    case kSeriesResistance: {
      // The resistance is required only here, so other styles may leave it empty.
      const float resistance = get_f32(r, kCapResistance);
      if (!RequireReal(resistance, "Circuit resistance", msg)) return false;
      const float piSR = SeriesResistanceFactor(resistance);
      put_f32(f, kCapPiSR, piSR);
      *factor = piCV * piSR;
      break;
    }
    case kConstruction: {
      // Only CL gets here, so a missing construction does not stop the other styles.
      const std::int16_t* tenths = TableEntry(kPiCL, r[kCapConstruction]);
      if (tenths == nullptr) {
        (void)RefuseNotDefined(msg, "Construction");
        return false;
      }
      // The first construction, stored as 3, gives 0.3 and the last, stored as 30, gives 3.0.
      const float piC = static_cast<float>(*tenths) * kTenths;
      put_f32(f, kCapPiC, piC);
      *factor = piC * piCV;
      break;
    }
    case kUnity:
      // CA has no capacitance term, yet the result view has a piCV column, so the 1.0 is stored
      // for it.
      put_f32(f, kCapPiCV, 1.0f);
      *factor = 1.0f;
      return true;
    // CV, CT and PC multiply by 1 and store no factor of their own.
    case kNone:
      *factor = 1.0f;
      return true;
    case kConfiguration: {
      // Every value other than FIXED counts as 1.0, so this branch gives no refusal.
      const float piCF = r[kCapConfiguration] == kFixed ? 0.1f : 1.0f;
      put_f32(f, kCapPiCF, piCF);
      *factor = piCF;
      return true;
    }
  }
  // A negative capacitance has no factor.
  if (!std::isfinite(*factor)) {
    (void)RefuseNotDefined(msg, "Capacitance");
    return false;
  }
  // Written only after the finite test, so that a NaN never reaches the result view as piCV. By
  // then piSR or piC may already be in the block.
  put_f32(f, kCapPiCV, piCV);
  return true;
}

// Columns: input view, then result view.
constexpr ColumnDesc kInputColumns[] = {
    {" Style ", 7},
    {"  Qual   ", 9},
    {" Construction    (CL,CLR)   ", 14},
    {" T max  rated ", 7},
    {" Configura-  tion (CG)  ", 12},
    {" Capacitance  ", 14},
    {" Circuit       resist.(CSR) ", 14},
    {"  DT   ", 7},
    {" VSR ", 5},
};
// Each width is that of the matching format in kResultCells, " %-9.9s " giving 1 + 9 + 1 = 11 for
// lambda_b.
constexpr ColumnDesc kResultColumns[] = {{"    Lb     ", 11}, {" PI  e ", 7}, {" PI  cv", 7}, {"  PI  q  ", 9}};
// Each input column from 1 to 9 stands here exactly once.
constexpr std::int16_t kInputOrder[] = {1, 6, 4, 9, 7, 3, 5, 8, 2};
constexpr std::int16_t kResultOrder[] = {1, 2, 4, 3};
constexpr FamilyView kView = {kInputColumns, kResultColumns, kInputOrder, kResultOrder};
// Row n serves result column n. The second number repeats the width in the format, so the two must
// change together.
constexpr RealColumn kResultCells[] = {{kCapLambdaB, 9, 6, " %-9.9s "},
                                       {kCapPiE, 5, 1, " %-5.5s "},
                                       {kCapPiCV, 5, 2, " %-5.5s "},
                                       {kCapPiQ, 7, 2, " %-7.7s "}};

}  // namespace

// The items that take input use the ids bound in the constructor of CCapacitorDlg; the labels all
// have -1. The degree sign is written in octal because an octal escape ends after three digits,
// while a hexadecimal one would take the following C as a further digit.
const DialogItem kCapacitorControls[32] = {
    DlgText(-1, "Style:"),                    DlgCombo(IDC_TYPE, kStyleItems),
    DlgText(-1, "Max. Rated Temp:"),          DlgCombo(IDC_CAP_TEMPERATURE, kTemperatureItems),
    DlgText(-1, "\260C"),
    DlgText(-1, "(except CA,CV,PC,CT,CG)"),
    DlgText(-1, "Capacitance:"),              DlgEdit(IDC_CAP_CAPACITANCE),
    DlgCombo(IDC_CAP_UNIT, kUnitItems),
    DlgText(-1, "Stress"),
    DlgText(-1, "VSR:"),                      DlgEdit(IDC_CAP_VSR),
    DlgText(-1, "V. applied.:"),              DlgEdit(IDC_CAP_APPLIED),
    DlgText(-1, kMacronBar),
    DlgText(-1, "V. rated:"),                 DlgEdit(IDC_CAP_RATED),
    DlgText(-1, "dT:"),                       DlgEdit(IDC_CAP_DELTA_T),
    DlgText(-1, "for CG"),
    DlgText(-1, "Configuration:"),            DlgCombo(IDC_CAP_CONFIGURATION, kConfigurationItems),
    DlgText(-1, "for CSR"),
    DlgText(-1, "Circuit resistance:"),       DlgEdit(IDC_CAP_RESISTANCE),
    DlgText(-1, "ohms/volt"),
    DlgText(-1, "Only for CL,CLR"),
    DlgText(-1, "Construction:"),             DlgCombo(IDC_CAP_CONSTRUCTION, kConstructionItems),
    DlgText(-1, "Quality:"),                  DlgCombo(IDC_CAP_QUALITY, kQualityItems),
    DlgIcon(-1, "#104", 0),
};

// Computes lambda_p = piE x piQ x lambda_b x F, F being the style's own factor. Parameters are
// read from the resolved block r and factors written to f as they are found, so a refusal keeps
// the earlier ones. The order of the steps decides which message the user sees, because each
// refusal returns at once.
std::int16_t CalcItemCapacitor(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;
  // After this call the list bytes of r count from 0, as the lookups below expect.
  // CheckItemCapacitor has no such step and subtracts 1 itself.
  zenpr20::StartModel(item, kCapFactorBytes, kCapStyle, kCapConfiguration);

  // Every later step reads from this row, so a missing style ends the calculation first.
  const Style* style = TableEntry(kStyles, r[kCapStyle]);
  if (style == nullptr) return RefuseText(msg, " Wrong style");

  float cpf = 0.0f;
  // The styles without a capacitance keep cpf at 0 and skip the unit and value tests.
  if (UsesCapacitance(style->factor)) {
    const float* perUnit = TableEntry(kPicofarads, r[kCapUnit]);
    if (perUnit == nullptr) return RefuseText(msg, " Capacitance must be in < mkF >,< pF> or < nF >");
    const float value = get_f32(r, kCapCapacitance);
    if (!RequireReal(value, "Capacitance", msg)) return RC_MESSAGES;
    // 4.7 nF becomes 4.7 x 1000 = 4700 pF.
    cpf = value * *perUnit;
    // The value replaces the entered number in the resolved block, so the unit byte no longer
    // applies to it.
    put_f32(r, kCapCapacitance, cpf);
  }

  float piE = 0.0f;
  if (!EnvironmentPiE(item, *style->piE, &piE, msg)) return RC_MESSAGES;
  put_f32(f, kCapPiE, piE);
  // A zero in the table means a forbidden environment, not a failure rate of 0. Without this test
  // the product at the end would be 0 and pass as a result.
  if (piE == 0.0f) return RefuseText(msg, " Environment not allowed for this style");

  const std::int16_t* tr = TableEntry(kRatedTemperature, r[kCapTemperature]);
  if (tr == nullptr) return RefuseNotDefined(msg, "Max. Rated Temp");
  const float dT = get_f32(r, kCapDeltaT);
  if (!RequireReal(dT, "dT", msg)) return RC_MESSAGES;
  // The part's temperature is the item's temperature plus its own rise, and both the limit below
  // and lambda_b use this sum.
  const float t = get_f32(item, kItemTemperature) + dT;
  // Running exactly at the rated temperature is allowed. With a rating of 125, 85 plus 40 passes
  // and 85 plus 45 is refused.
  if (t > static_cast<float>(*tr)) {
    AppendMessage(msg, "%s %d\n", " Actual temperature may not exceed - ", *tr);
    return RC_MESSAGES;
  }

  // A ratio not given reads as too high.
  const float s = get_f32(r, kCapVsr);
  // The negated comparison also catches a NaN, which s > 1.0f would let through.
  if (!(s <= 1.0f)) return RefuseText(msg, " Ratio of operating to rated voltage must be <= 1");
  // Below 0 the stress term can turn lambda_b negative.
  if (s < 0.0f) return RefuseOutOfRange(msg, "VSR");

  // The curve is worked out in double and narrowed once, so the finite test below also catches a
  // value too large for a float.
  const float lambdaB = static_cast<float>(LambdaB(*style->rate, t, *tr, s));
  // Only a temperature far below any part's leaves lambda_b without a value.
  if (!std::isfinite(lambdaB)) return RefuseNotDefined(msg, "dT");
  put_f32(f, kCapLambdaB, lambdaB);

  const std::int16_t* thousandths = TableEntry(*style->piQ, r[kCapQuality]);
  // No quality, or one the style does not have: nothing to compute with.
  if (thousandths == nullptr || *thousandths == 0) return RefuseNotDefined(msg, "Quality");
  // The thousandths become the factor: 1500 for L of CMR gives 1.5.
  const float piQ = static_cast<float>(*thousandths) * 0.001f;
  put_f32(f, kCapPiQ, piQ);

  float factor = 0.0f;
  // Comes last because it alone may need the resistance or the construction. StyleFactor appends
  // its own messages, so nothing is added here.
  if (!StyleFactor(*style, r, f, cpf, &factor, msg)) return RC_MESSAGES;

  // For CM with 1000 pF, quality LOWER, environment GB and the lambda_b of 0.0031 worked out at
  // LambdaB: piCV = 0.45 x 1000^0.14, about 1.18, so 1.0 x 15 x 0.0031 x 1.18 is about 0.054.
  const float lambdaP = piE * piQ * lambdaB * factor;
  put_f32(f, kCapLambdaP, lambdaP);
  // The item's own failure rate is set only here, after all factors have been accepted.
  put_f32(item, kItemFailureRate, lambdaP);
  return RC_DONE;
}

// Checks an item without calculating it. A wrong quality and a wrong rated temperature are
// reported together, since neither depends on the other; a resistance above the limit or an
// unknown style ends the check early.
std::int16_t CheckItemCapacitor(char** msg, std::uint8_t* item) {
  const std::uint8_t* r = item + kItemResolved;
  constexpr zenpr20::StressRatioFields kVoltage = {kCapVsr, kCapApplied, kCapRated, " Rated voltage = 0\n",
                                                   " Voltage stress ratio > 1.0\n"};
  // The outcome is kept in result, so a stress ratio message still counts as a failure when all
  // later tests pass.
  std::int16_t result = CheckDerivedStressRatio(kVoltage, item, msg);

  // List bytes still count from 1 here. An empty choice, 0, wraps to 255, which lies outside the
  // table, so TableEntry reports it as missing.
  const auto index = static_cast<std::uint8_t>(r[kCapStyle] - 1u);
  const float resistance = get_f32(r, kCapResistance);
  // A resistance that is not defined passes here and is refused by StyleFactor. Exactly 1.0 is
  // allowed.
  if (index == kCSR && IsDefinedReal(resistance) && resistance > 1.0f)
    return RefuseText(msg, " Circuit resistance must be <= 1.0");
  const Style* style = TableEntry(kStyles, index);
  if (style == nullptr) return RefuseText(msg, " Wrong style");

  const std::int16_t* q = TableEntry(*style->piQ, static_cast<std::uint8_t>(r[kCapQuality] - 1u));
  // The same rule as in the calculation, but the message lists the qualities the style does have.
  if (q == nullptr || *q == 0) {
    AppendMessage(msg, "%s %s\n", " Quality level must be ", style->qualities);
    result = RC_MESSAGES;
  }
  const std::int16_t* tr = TableEntry(kRatedTemperature, static_cast<std::uint8_t>(r[kCapTemperature] - 1u));
  bool allowed = false;
  // Unused places in temperatures hold 0 and cannot match, because no rated temperature is 0. CMR
  // holds 125, 150, 0, 0, so a rating of 85 is refused. A rating not chosen leaves tr null and
  // allowed false.
  for (std::int16_t t : style->temperatures) allowed = allowed || (tr != nullptr && t == *tr);
  if (!allowed) {
    AppendMessage(msg, "%s %s\n", " Max rated temperature for current style must be ", style->temperatureText);
    result = RC_MESSAGES;
  }
  return result;
}

// Prints one cell into buffer. Results come from the result block through kResultCells, and any
// other mode shows the entered parameters. An input column outside 1 to 9 leaves the buffer
// untouched.
std::int16_t GetFieldCapacitor(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  if (mode == MODE_RESULTS) {
    zenpr20::RealColumnCell(kResultCells, column, item + kItemResults, buffer);
    return 0;
  }
  const std::uint8_t* b = item + kItemEntered;
  switch (column) {
    case 1: zenpr20::ListCell(buffer, " %-5.5s ", kStyleTexts, b[kCapStyle]); break;
    case 2: zenpr20::ListCell(buffer, " %-7.7s ", kQualityTexts, b[kCapQuality]); break;
    case 3: zenpr20::ListCell(buffer, " %-12.12s ", kConstructionTexts, b[kCapConstruction]); break;
    // Takes its texts from the dialog's own list, so the view needs no second table of
    // temperatures.
    case 4: zenpr20::ListCell(buffer, " %-5.5s ", zenpr20::ChoiceTexts(kTemperatureItems), b[kCapTemperature]); break;
    case 5: zenpr20::ListCell(buffer, " %-10.10s ", kConfigurationTexts, b[kCapConfiguration]); break;
    // Value and unit share the cell: 1 + 8 + 1 + 3 + 1 characters make up the column width of 14.
    case 6: ValueUnitCell(buffer, " %8.8s %-3.3s ", 8, 3, get_f32(b, kCapCapacitance), kUnitTexts, b[kCapUnit]); break;
    case 7: RealCell(buffer, " %-12.12s ", 12, 3, get_f32(b, kCapResistance)); break;
    case 8: RealCell(buffer, " %-5.5s ", 5, 1, get_f32(b, kCapDeltaT)); break;
    case 9:
      // The dialog takes the stress ratio either directly or as applied and rated voltage, so all
      // three entered values are passed on.
      RealCell(buffer, " %-3.3s ", 3, 2,
               zenpr20::ShownRatio(get_f32(b, kCapVsr), get_f32(b, kCapApplied), get_f32(b, kCapRated)));
      break;
    default: break;
  }
  return 0;
}

// The order the dialog enables its controls in.
constexpr int kCapacitorEnableOrder[] = {
    IDC_CAP_UNIT, IDC_CAP_CONFIGURATION, IDC_CAP_CONSTRUCTION, IDC_CAP_TEMPERATURE, IDC_CAP_QUALITY,
    IDC_CAP_CAPACITANCE, IDC_CAP_RESISTANCE, IDC_CAP_DELTA_T, IDC_CAP_RATED, IDC_CAP_VSR, IDC_CAP_APPLIED
};

// Ties the twelve parameters to their members. The stress ratio, the applied voltage and dT are
// operating values of the circuit; the other nine belong to the part and are marked as coming from
// the library.
CCapacitorDlg::CCapacitorDlg(UINT templateId, CWnd* parentWindow) : CFieldListDlg(templateId, parentWindow) {
  Bind({
      TypeField(kCapStyle, m_nStyle, kLibrary),
      ListField(IDC_CAP_TEMPERATURE, kCapTemperature, m_nTemperature, kLibrary),
      FloatField(IDC_CAP_CAPACITANCE, kCapCapacitance, m_fCapacitance, kLibrary),
      ListField(IDC_CAP_UNIT, kCapUnit, m_nUnit, kLibrary),
      FloatField(IDC_CAP_VSR, kCapVsr, m_fVsr, kOperating),
      FloatField(IDC_CAP_APPLIED, kCapApplied, m_fApplied, kOperating),
      FloatField(IDC_CAP_RATED, kCapRated, m_fRated, kLibrary),
      FloatField(IDC_CAP_DELTA_T, kCapDeltaT, m_fDeltaT, kOperating),
      ListField(IDC_CAP_CONFIGURATION, kCapConfiguration, m_nConfiguration, kLibrary),
      FloatField(IDC_CAP_RESISTANCE, kCapResistance, m_fResistance, kLibrary),
      ListField(IDC_CAP_CONSTRUCTION, kCapConstruction, m_nConstruction, kLibrary),
      ListField(IDC_CAP_QUALITY, kCapQuality, m_nQuality, kLibrary),
  });
  // The list names the eleven controls other than the style combo, which is bound by TypeField
  // without an id of its own here. A control added to Bind needs its id in this list too.
  EnableInOrder(kCapacitorEnableOrder);
}

const FamilyWorkers kCapacitorWorkers = zenpr20::WorkersWithView<kView>(
    CalcItemCapacitor, CheckItemCapacitor, GetFieldCapacitor, FieldTableOf(kFamilyCapacitor));

}  // namespace zenpr06
