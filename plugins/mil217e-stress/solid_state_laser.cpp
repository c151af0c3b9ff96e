// Solid-state lasers, MIL-HDBK-217E Notice 1.
#include "plugins/mil217e-stress/solid_state_laser.h"

#include <array>
#include <cmath>
#include <cstring>

#include "platform/bytes.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"
#include "plugins/mil217e-stress/conventions.h"
#include "plugins/mil217e-stress/field_tables.h"
#include "plugins/mil217e-stress/gas_laser.h"
#include "plugins/mil217e-stress/kit_names.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/dialog_controls.h"
#include "plugins/mil217f-stress/family_frame.h"
#include "plugins/mil217f-stress/solid_state_laser.h"

namespace zenpr06 {
namespace {

using namespace framework;
using namespace zenpr20;  // the kit and the block's offsets
using bytes::get_f32;
using bytes::put_f32;
using zenpr06::kTenths;

// MIL-HDBK-217E N1: the rate of one active optical surface, failures/10^6 h.
constexpr float kSurfaceRate = 16.3f;
// The media rate of an Nd:YAG rod.
constexpr float kNdYagMedia = 0.1f;

// Columns: input view, then result view; three title lines, one after another.
constexpr ColumnDesc kInputColumns[] = {
    {"        Type        ", 20},
    {" Cooling factor ", 8},
    {" Clean-  liness  factor ", 8},
    {" Active   optical  surface ", 9},
    {" Pulses /sec  ", 7},
    {" Size  diam  (mm) ", 6},
    {" Size  arc  (inch)", 6},
    {" ENERGY  pulse   (joule)", 8},
    {" Pulse  width (mksec)", 7},
    {" POWER     input     avrg(kW) ", 10},
    {" ENERGY  density", 8},
};
constexpr std::int16_t kInputOrder[] = {1, 3, 5, 9, 10, 8, 11, 4, 6, 7, 2};
constexpr FamilyView kView = {kInputColumns, kSslResultColumns, kInputOrder, kSslResultOrder};

constexpr RealColumn kResultCells[] = {
    {kSslLambdaMedia, 8, 3, " %-8.8s "}, {kSslPumpRate, 8, 3, " %-8.8s "}, {kSslPiE, 4, 2, " %-4.4s "},
    {kSslPiC, 6, 3, " %-6.6s "},         {kSslPiCool, 5, 2, " %-5.5s "},   {kSslPiOS, 4, 2, " %-4.4s "},
};

// The input view's float columns 5..11: offset, FormatRealField width and decimals, format.
constexpr RealColumn kInputCells[] = {
    {kSslPulseRate, 5, 3, " %-5.5s "}, {kSslDiameter, 4, 2, " %-4.4s "},  {kSslArcLength, 4, 2, " %-4.4s "},
    {kSslEnergy, 6, 3, " %-6.6s "},    {kSslPulseWidth, 5, 1, " %-5.5s "}, {kSslInputPower, 8, 3, " %-8.8s "},
    {kSslEnergyDensity, 6, 3, " %-6.6s "},
};


std::int16_t Refuse(char** msg, const char* text) {
  AppendMessage(msg, "%s\n", text);
  return RC_MESSAGES;
}

// lambda_pump: a xenon lamp (3600 x F) x piCOOL x 2000 x (E / (d x l x sqrt(w)))^8.58, a
// krypton lamp piCOOL x 10^(0.9 x P / l) x 625.
bool Pump(const std::uint8_t* r, std::uint8_t type, double pulseRate, double piCool, float* pump, char** msg) {
  double energy = 0.0, d = 0.0, l = 0.0, w = 0.0, power = 0.0;
  if (SslXenon(type)) {
    if (!SslGiven(r, kSslEnergy, "Energy pulse", &energy, msg) || !SslDivisor(r, kSslDiameter, "SIZE diam", &d, msg) ||
        !SslDivisor(r, kSslArcLength, "SIZE arc", &l, msg) || !SslDivisor(r, kSslPulseWidth, "Pulse width", &w, msg))
      return false;
    *pump = static_cast<float>(3600.0 * pulseRate * piCool * 2000.0 * std::pow(energy / (d * l * std::sqrt(w)), 8.58));
  } else {
    if (!SslGiven(r, kSslInputPower, "Average input power", &power, msg) ||
        !SslDivisor(r, kSslArcLength, "SIZE arc", &l, msg))
      return false;
    *pump = static_cast<float>(piCool * std::pow(10.0, 0.9 * power / l) * 625.0);
  }
  // A negative size or width, or a rate beyond the float range.
  if (std::isfinite(*pump)) return true;
  (void)RefuseNotDefined(msg, SslXenon(type) ? "Energy pulse" : "Average input power");
  return false;
}

// lambda_media of a ruby rod: D^2.52 x (3600 x F) x 43.5.
bool RubyMedia(const std::uint8_t* r, double pulseRate, float* media, char** msg) {
  double density = 0.0;
  if (!SslGiven(r, kSslEnergyDensity, "Energy density", &density, msg)) return false;
  *media = static_cast<float>(std::pow(density, 2.52) * (3600.0 * pulseRate) * 43.5);
  // A negative density has no power.
  if (std::isfinite(*media)) return true;
  (void)RefuseNotDefined(msg, "Energy density");
  return false;
}

}  // namespace

std::int16_t CalcItemSolidStateLaser(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;
  // Cleared, so that bytes a Type's branch leaves alone never hold the entered block.
  zenpr20::StartModel(item, kSslFactorBytes, kSslType, kSslCleanliness);
  const std::uint8_t type = r[kSslType];

  // Only the krypton-pumped Nd:YAG rod does without a pulse rate.
  const float pulseRate = get_f32(r, kSslPulseRate);
  if (type != kSslNdYagKrypton) {
    if (!(pulseRate >= 1.0f && pulseRate <= 20.0f)) return Refuse(msg, " Pulse rate range is from 1 to 20 pps");
    put_f32(f, kSslPulsesPerHour, pulseRate * 3600.0f);
  }

  float piE = 0.0f;
  if (!EnvironmentPiE(item, kLaserPiE, &piE, msg)) return RC_MESSAGES;
  put_f32(f, kSslPiE, piE);
  if (piE == 0.0f) return Refuse(msg, " Not recommended for use in this environment");

  // A Type outside the list would be computed into nothing and reported as done.
  if (type >= kSslLaserTypes) return RefuseNotDefined(msg, "Type");
  const std::uint8_t surfaces = r[kSslSurfaces];
  if (!RequireByteCount(surfaces, "# of active optical surfaces", msg)) return RC_MESSAGES;
  const std::int16_t* c = TableEntry(kSslCleanlinessPiC, r[kSslCleanliness]);
  if (c == nullptr) return RefuseNotDefined(msg, "Cleanliness factor");
  const std::int16_t* cool = TableEntry(kSslCoolingPiCool, r[kSslCooling]);
  if (cool == nullptr) return RefuseNotDefined(msg, "Cooling media");
  const float piOS = static_cast<float>(surfaces);
  const float piC = static_cast<float>(*c);
  const float piCool = static_cast<float>(*cool) * kTenths;
  zenpr20::PutFactors(f, {{kSslPiOS, piOS}, {kSslPiC, piC}, {kSslPiCool, piCool}});

  float pump = 0.0f;
  if (!Pump(r, type, pulseRate, piCool, &pump, msg)) return RC_MESSAGES;
  float media = kNdYagMedia;
  if (SslRuby(type) && !RubyMedia(r, pulseRate, &media, msg)) return RC_MESSAGES;
  const float lambdaP = (piC * piOS * kSurfaceRate + pump + media) * piE;
  if (!std::isfinite(lambdaP)) return RefuseNotDefined(msg, SslRuby(type) ? "Energy density" : "Energy pulse");

  zenpr20::PutFactors(f, {{kSslLambdaPump, pump}, {kSslPumpRate, pump * piE}, {kSslLambdaMedia, media}});
  if (SslRuby(type)) {
    put_f32(f, kSslSurfaceRate, kSurfaceRate);
    put_f32(f, kSslLambdaPRuby, lambdaP);
  } else {
    put_f32(f, kSslLambdaPNdYag, lambdaP);
  }
  put_f32(item, kItemFailureRate, lambdaP);
  return RC_DONE;
}

std::int16_t GetFieldSolidStateLaser(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  return zenpr20::FamilyCell(mode, column, buffer, item, kResultCells, [&](const std::uint8_t* b) {
    SolidStateLaserInputCell(column, buffer, b, kInputCells);
  });
}

// The edit fields in their tab order: energy, power, pulse rate, density, width, arc,
// diameter; then cleanliness and the surface count.
const DialogItem kSolidStateLaserControls[27] = {
    DlgText(IDC_STATIC, "Type:"),                DlgCombo(IDC_TYPE, kSslTypeItems),
    DlgText(IDC_STATIC, "Cooling media:"),       DlgCombo(IDC_SSL_COOLING, kSslCoolingItems),
    DlgText(IDC_STATIC, "Energy pulse:"),        DlgEdit(IDC_SSL_ENERGY),
    DlgText(IDC_STATIC, "[joule]"),
    DlgText(IDC_STATIC, "Average input power:"), DlgEdit(IDC_SSL_INPUT_POWER),
    DlgText(IDC_STATIC, "kW"),
    DlgText(IDC_STATIC, "PULSE/sec:"),           DlgEdit(IDC_SSL_PULSE_RATE),
    DlgText(IDC_STATIC, "Energy density:"),      DlgEdit(IDC_SSL_ENERGY_DENSITY),
    DlgText(IDC_STATIC, "[joule/cm\262/pulse]"),
    DlgText(IDC_STATIC, "Pulse width:"),         DlgEdit(IDC_SSL_PULSE_WIDTH),
    DlgText(IDC_STATIC, "mksec"),
    DlgText(IDC_STATIC, "SIZE arc:"),            DlgEdit(IDC_SSL_ARC_LENGTH),
    DlgText(IDC_STATIC, "inch"),
    DlgText(IDC_STATIC, "SIZE diam:"),           DlgEdit(IDC_SSL_DIAMETER),
    DlgText(IDC_STATIC, "Cleanliness factor:"),  DlgCombo(IDC_SSL_CLEANLINESS, kSslCleanlinessItems),
    DlgText(IDC_STATIC, "# of active optical surfaces:"), DlgEdit(IDC_SSL_SURFACES),
};

const framework::FamilyWorkers kSolidStateLaserWorkers =
    zenpr20::WorkersWithView<kView>(CalcItemSolidStateLaser, zenpr20::CheckItemSolidStateLaser,
                                    GetFieldSolidStateLaser, FieldTableOf(kFamilySolidStateLaser));

}  // namespace zenpr06
