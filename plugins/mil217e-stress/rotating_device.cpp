// Rotating devices (motors, synchros and resolvers, elapsed time meters) by MIL-HDBK-217E
// Notice 1.
#include "plugins/mil217e-stress/rotating_device.h"

#include <array>
#include <cmath>
#include <cstring>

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
#include "plugins/mil217f-stress/rotating_device.h"

namespace zenpr06 {
namespace {

using namespace framework;
using bytes::get_f32;
using bytes::put_f32;

// Types, 0-based as the calculator sees them.
enum Type : std::uint8_t { kMotor, kSynchro, kResolver, kMeterAc, kMeterInverter, kMeterCommutator, kTypes };

// MIL-HDBK-217E N1: piE of synchros and resolvers, tenths.
constexpr EnvTable kSynchroPiE = {
//  GB GMS GF  GM   MP   NSB NS  NU   NH   NUU  ARW  AIC AIT AIB AIA AIF AUC AUT  AUB  AUA  AUF SF MFF  MFA  USL  ML   CL
    12, 13, 23, 120, 120, 56, 81, 160, 180, 190, 260, 25, 40, 60, 40, 85, 95, 150, 250, 150, 350, 5, 120, 170, 350, 400, 6800};
// MIL-HDBK-217E N1: piE of elapsed time meters, tenths; not used in CL.
constexpr EnvTable kMeterPiE = {
    10, 12, 25, 120, 120, 56, 88, 160, 180, 190, 260, 30, 50, 75, 50, 100, 95, 150, 250, 150, 350, 5, 120, 170, 350, 400, 0};
constexpr const char* kTypeTexts[] = {
    "MOTOR", "SYNCHROS", "RESOLVER", "ELAPSED TIME METER AC", "ELAPSED TIME METER INVERTER DRIVEN",
    "ELAPSED TIME METER COMMUTATOR DC",
};
static_assert(std::size(kTypeTexts) == kTypes);

constexpr ColumnDesc kInputColumns[] = {
    {"   Type     ", 12},
    {"# brushes (SYNCHROS/ RESOLVER)", 10},
    {" Size     (SYNCHROS/ RESOLVER)", 10},
    {" T op/    T rated  (AC,DC) ", 9},
    {" Life hrs  (MOTORS) ", 10},
    {"       DT          (MOTOR,RESOLVER,   SYNCHROS)       ", 18},
};
constexpr ColumnDesc kResultColumns[] = {
    {"    Lb    ", 10}, {" PI  e ", 7}, {" PI  s", 6}, {"PI  t", 5}, {"PI  n", 5}, {" ALFA b   ", 10}, {"    ALFA w    ", 14},
};
constexpr std::int16_t kInputOrder[] = {1, 5, 3, 2, 4, 6};
constexpr std::int16_t kResultOrder[] = {1, 6, 7, 2, 3, 5, 4};
constexpr FamilyView kView = {kInputColumns, kResultColumns, kInputOrder, kResultOrder};

constexpr RealColumn kResultCells[] = {
    {kRotLambdaB, 8, 3, " %-8.8s "}, {kRotPiE, 5, 2, " %-5.5s "},    {kRotPiS, 4, 2, " %-4.4s "},
    {kRotPiT, 3, 2, " %-3.3s "},     {kRotPiN, 3, 2, " %-3.3s "},    {kRotAlphaB, 8, 3, " %-8.8s "},
    {kRotAlphaW, 12, 3, " %-12.12s "},
};

// T of the motors, synchros and resolvers: the item's temperature plus Dt.
bool DeviceTemperature(const std::uint8_t* item, float* t, char** msg) {
  const float dT = get_f32(item + kItemResolved, kRotDeltaT);
  if (!RequireReal(dT, "Dt", msg)) return false;
  *t = get_f32(item, kItemTemperature) + dT;
  return true;
}

std::int16_t Motor(std::uint8_t* item, char** msg) {
  std::uint8_t* f = item + kItemEntered;
  float t = 0.0f;
  if (!DeviceTemperature(item, &t, msg)) return RC_MESSAGES;
  if (t > 140.0f) {
    AppendMessage(msg, "%s T=%g\n", " Motors temperature overstress", static_cast<double>(t));
    return RC_MESSAGES;
  }
  const float time = get_f32(item + kItemResolved, kRotTime);
  if (!RequireReal(time, "Time", msg)) return RC_MESSAGES;

  const float k = t + 273.0f;
  const auto alphaB = static_cast<float>(
      1.0 / (std::pow(10.0, 2.534 - 2357.0f / k) + 1.0 / (std::pow(10.0, 20.0f - 4500.0f / k) + 300.0f)));
  const auto alphaW = static_cast<float>(std::pow(10.0, 2357.0f / k - 1.83));
  const auto lambdaP = static_cast<float>(
      (std::pow(static_cast<double>(time), 2.0) / std::pow(static_cast<double>(alphaB), 3.0) + 1.0 / alphaW) * 1000000.0);
  // Only a rise of minus hundreds of degrees leaves no finite life figures: it is Dt that is wrong.
  if (!(k > 0.0f) || !std::isfinite(alphaB) || !std::isfinite(alphaW) || !std::isfinite(lambdaP))
    return RefuseNotDefined(msg, "Dt");
  zenpr20::PutFactors(f, {{kRotAlphaB, alphaB}, {kRotAlphaW, alphaW}, {kRotLambdaP, lambdaP}});
  return RC_DONE;
}

std::int16_t SynchroOrResolver(std::uint8_t* item, std::uint8_t type, char** msg) {
  const std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;
  float t = 0.0f;
  if (!DeviceTemperature(item, &t, msg)) return RC_MESSAGES;
  if (t > 135.0f) {
    AppendMessage(msg, "%s\n", " Synchros temperature overstress");
    return RC_MESSAGES;
  }
  const auto lambdaB = static_cast<float>(
      0.00535 * Pow2718(std::pow(static_cast<double>((t + 273.0f) * 0.00299401209f), 8.5)));
  if (!std::isfinite(lambdaB)) return RefuseNotDefined(msg, "Dt");
  float piE = 0.0f;
  if (!EnvironmentPiE(item, kSynchroPiE, &piE, msg)) return RC_MESSAGES;
  const float size = get_f32(r, kRotSize);
  if (!RequireReal(size, "Size", msg)) return RC_MESSAGES;
  // A size between the ranges or a brush count the table lacks has no factor: a rate of 0 would
  // pass for a computed one.
  const float piS = zenpr20::RotatingSizeFactor(type == kResolver, size);
  if (piS == 0.0f) return RefuseOutOfRange(msg, "Size");
  const std::uint8_t brushes = r[kRotBrushes];
  if (brushes == kByteNotApplicable || brushes == kByteAny) return RefuseNotDefined(msg, "# of brushes");
  const float piN = zenpr20::RotatingBrushFactor(brushes);
  if (piN == 0.0f) return RefuseOutOfRange(msg, "# of brushes");

  zenpr20::PutFactors(f, {{kRotLambdaB, lambdaB}, {kRotPiE, piE}, {kRotPiS, piS}, {kRotPiN, piN},
                          {kRotLambdaP, lambdaB * piE * piS * piN}});
  return RC_DONE;
}

std::int16_t ElapsedTimeMeter(std::uint8_t* item, std::uint8_t type, char** msg) {
  const std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;
  const float operating = get_f32(r, kRotOperatingT);
  const float rated = get_f32(r, kRotRatedT);
  if (!RequireReal(operating, "Operatig T.", msg) || !RequireReal(rated, "Rated T.", msg)) return RC_MESSAGES;
  // The check's refusal, so that no ratio is taken of a zero rating.
  if (rated == 0.0f) return zenpr20::RatedTemperatureZero(msg);
  const float ratio = operating / rated;
  if (ratio > 1.0f) {
    AppendMessage(msg, "%s\n", " temperature overstress ");
    return RC_MESSAGES;
  }
  float piE = 0.0f;
  if (!EnvironmentPiE(item, kMeterPiE, &piE, msg)) return RC_MESSAGES;
  const float lambdaB = zenpr20::kRotMeterLambdaB[type - kMeterAc];
  // Below 0 the ratio stays in the lowest band too: a negative piT would give a negative rate.
  const float piT = ratio <= 0.5f ? 0.5f : ratio;

  zenpr20::PutFactors(f, {{kRotLambdaB, lambdaB}, {kRotPiT, piT}, {kRotPiE, piE}, {kRotLambdaP, lambdaB * piE * piT}});
  return RC_DONE;
}

}  // namespace

std::int16_t CalcItemRotatingDevice(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  zenpr20::StartModel(item, kRotFactorBytes, {kRotType});

  const std::uint8_t type = r[kRotType];
  std::int16_t result = RC_MESSAGES;
  if (type == kMotor) result = Motor(item, msg);
  else if (type <= kResolver) result = SynchroOrResolver(item, type, msg);
  else if (type < kTypes) result = ElapsedTimeMeter(item, type, msg);
  // No model for an unset Type: no failure rate of 0 passes for a computed one.
  else return RefuseNotDefined(msg, "Type");
  if (result == RC_DONE) put_f32(item, kItemFailureRate, get_f32(item + kItemEntered, kRotLambdaP));
  return result;
}

std::int16_t GetFieldRotatingDevice(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  return zenpr20::FamilyCell(mode, column, buffer, item, kResultCells, [&](const std::uint8_t* b) {
    zenpr20::RotatingDeviceInputCell(column, buffer, b, kTypeTexts);
  });
}

// ---- The dialog ----

namespace {

constexpr const char* kTypeItems[] = {"---", kTypeTexts[0], kTypeTexts[1], kTypeTexts[2],
                                      kTypeTexts[3], kTypeTexts[4], kTypeTexts[5]};
static_assert(std::size(kTypeItems) == kTypes + 1);

}  // namespace

// The labels stand in the groups that name the models using them; icon 104 is hidden.
const DialogItem kRotatingDeviceControls[20] = {
    DlgIcon(-1, "#104", 0),
    DlgText(-1, "Type:"),                   DlgCombo(IDC_TYPE, kTypeItems),
    DlgText(-1, "SYNCHROS,RESOLVER"),
    DlgText(-1, "Size:"),                   DlgEdit(IDC_ROT_SIZE),
    DlgText(-1, "# of brushes:"),           DlgEdit(IDC_ROT_BRUSHES),
    DlgText(-1, "MOTOR,RESOLVER,SYNCHROS"),
    DlgText(-1, "Dt:"),                     DlgEdit(IDC_ROT_DELTA_T),
    DlgText(-1, "MOTOR"),
    DlgText(-1, "Time:"),                   DlgEdit(IDC_ROT_TIME),
    DlgText(-1, "Elapsed Meter"),
    DlgText(-1, "Operatig T.:"),            DlgEdit(IDC_ROT_OPERATING_T),
    DlgText(-1, "/"),
    DlgText(-1, "Rated T.:"),               DlgEdit(IDC_ROT_RATED_T),
};

// The order the dialog enables its controls in.
constexpr int kRotatingDeviceEnableOrder[] = {
    IDC_ROT_OPERATING_T, IDC_ROT_DELTA_T, IDC_ROT_BRUSHES, IDC_ROT_RATED_T, IDC_ROT_TIME, IDC_ROT_SIZE
};

CRotatingDeviceDlg::CRotatingDeviceDlg(UINT templateId, CWnd* parentWindow) : CFieldListDlg(templateId, parentWindow) {
  Bind({
      TypeField(kRotType, m_nType, kLibrary),
      FloatField(IDC_ROT_SIZE, kRotSize, m_fSize, kLibrary),
      ByteField(IDC_ROT_BRUSHES, kRotBrushes, m_nBrushes, kLibrary),
      FloatField(IDC_ROT_DELTA_T, kRotDeltaT, m_fDeltaT, kOperating),
      FloatField(IDC_ROT_TIME, kRotTime, m_fTime, kLibrary),
      FloatField(IDC_ROT_OPERATING_T, kRotOperatingT, m_fOperatingT, kLibrary),
      FloatField(IDC_ROT_RATED_T, kRotRatedT, m_fRatedT, kLibrary),
  });
  EnableInOrder(kRotatingDeviceEnableOrder);
}

const framework::FamilyWorkers kRotatingDeviceWorkers =
    zenpr20::WorkersWithView<kView>(CalcItemRotatingDevice, CheckItemRotatingDevice,
                                    GetFieldRotatingDevice, FieldTableOf(kFamilyRotatingDevice));

}  // namespace zenpr06
