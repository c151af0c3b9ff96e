// Rotating devices, MIL-HDBK-217F N2 (motors), 12.2 (synchros and resolvers) and
// 12.3 (elapsed time meters).
#include "plugins/mil217f-stress/rotating_device.h"

#include <array>
#include <cmath>
#include <cstring>

#include "platform/bytes.h"
#include "plugins/framework/exchange.h"
#include "plugins/framework/format.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/dialog_controls.h"
#include "plugins/mil217f-stress/family_frame.h"

namespace zenpr20 {
namespace {

using namespace framework;
using namespace framework::field_desc;
using bytes::get_f32;
using bytes::put_f32;

constexpr FieldDesc kFieldDescs[] = {
    L(0), L(kRotType), B(kRotBrushes), B(3), F(kRotSize), F(kRotOperatingT), F(kRotRatedT), F(kRotLife), F(kRotDeltaT),
};
static_assert(std::size(kFieldDescs) == 9);

// Types, 0-based as the calculator sees them: four motors, the synchro, the resolver, the
// three elapsed time meters.
enum Type : std::uint8_t {
  kMotorGeneral, kMotorSensor, kMotorServo, kMotorStepper, kSynchro, kResolver,
  kMeterAc, kMeterInverter, kMeterCommutator, kTypes
};

// MIL-HDBK-217F N2: lambda_1 and lambda_2 of the motors, hundredths.
constexpr std::array<std::int16_t, 4> kLambda1 = {190, 48, 240, 1100};  // general, sensor, servo, stepper
constexpr std::array<std::int16_t, 4> kLambda2 = {110, 29, 170, 540};

// MIL-HDBK-217F N2: A and B by the ratio of the life to the characteristic life.
struct LifeStep {
  float ratio, factor;  // up to `ratio` inclusive
};
constexpr LifeStep kLifeLadder[] = {
    {0.1f, 0.13f}, {0.2f, 0.15f}, {0.3f, 0.23f}, {0.4f, 0.31f}, {0.5f, 0.41f},
    {0.6f, 0.51f}, {0.7f, 0.61f}, {0.8f, 0.68f}, {0.9f, 0.76f},
};

// MIL-HDBK-217F N2: piE of synchros and resolvers, tenths.
constexpr EnvTable kSynchroPiE = {
//  GB  GF   GM  NS   NU  AIC AIF  AUC  AUF  ARW SF  MF   ML   CL
    10, 20, 120, 70, 180, 40, 60, 160, 250, 260, 5, 140, 360, 6800};

// MIL-HDBK-217F N2: piE of elapsed time meters, tenths; 0 = not used there.
constexpr EnvTable kMeterPiE = {
//  GB  GF   GM  NS   NU  AIC AIF  AUC  AUF  ARW SF  MF   ML   CL
    10, 20, 120, 70, 180, 50, 80, 160, 250, 260, 5, 140, 380, 0};

// The dialog's Type texts; the view names the synchro and the resolver in capitals.
constexpr const char* kTypeTexts[] = {
    "Motors, General", "Sensor Motor", "Servo Motor", "Stepper Motor", "Synchro", "Resolver",
    "ELAPSED TIME METER AC", "ELAPSED TIME METER INVERTER DRIVEN", "ELAPSED TIME METER COMMUTATOR DC",
};
static_assert(std::size(kTypeTexts) == kTypes);
constexpr const char* kViewTypeTexts[] = {
    "Motors, General", "Sensor Motor", "Servo Motor", "Stepper Motor", "SYNCHROS", "RESOLVER",
    "ELAPSED TIME METER AC", "ELAPSED TIME METER INVERTER DRIVEN", "ELAPSED TIME METER COMMUTATOR DC",
};
static_assert(std::size(kViewTypeTexts) == kTypes);

// Columns: input view, then result view.
constexpr ColumnDesc kInputColumns[] = {
    {"   Type     ", 12},
    {"  # of     brushes  ", 10},
    {" Size     ", 10},
    {" T op/    T rated  (AC,DC) ", 9},
    {" Life hrs  (MOTORS) ", 10},
    {"       DT          (MOTOR,RESOLVER,   SYNCHROS)       ", 18},
};
constexpr ColumnDesc kResultColumns[] = {
    {"    Lb    ", 10}, {" PI  e ", 7}, {" PI  s", 6},   {"PI  t", 5}, {"PI  n", 5},     {" ALFA b   ", 10},
    {"    ALFA w    ", 14}, {" lam1 ", 6}, {" lam2 ", 6}, {"   A   ", 7}, {"  B   ", 6},
};
constexpr std::int16_t kInputOrder[] = {1, 5, 3, 2, 4, 6};
constexpr std::int16_t kResultOrder[] = {1, 6, 7, 8, 9, 10, 11, 2, 3, 5, 4};

constexpr RealColumn kResultCells[] = {
    {kRotLambdaB, 8, 3, " %-8.8s "}, {kRotPiE, 5, 2, " %-5.5s "},     {kRotPiS, 4, 2, " %-4.4s "},
    {kRotPiT, 3, 2, " %-3.3s "},     {kRotPiN, 3, 2, " %-3.3s "},     {kRotAlphaB, 8, 3, " %-8.8s "},
    {kRotAlphaW, 12, 3, " %-12.12s "}, {kRotLambda1, 4, 2, " %-4.4s "}, {kRotLambda2, 4, 2, " %-4.4s "},
    {kRotA, 5, 2, " %-5.5s "},       {kRotB, 4, 2, " %-4.4s "},
};

// T of the motors, synchros and resolvers: the item's temperature on a hybrid substrate, the
// item's plus Dt elsewhere.
bool DeviceTemperature(const std::uint8_t* item, float* t, char** msg) {
  *t = get_f32(item, kItemTemperature);
  if (OnHybridSubstrate(item)) return true;
  const float dT = get_f32(item + kItemResolved, kRotDeltaT);
  if (!RequireReal(dT, "Dt", msg)) return false;
  *t += dT;
  return true;
}

std::int16_t Motor(std::uint8_t* item, std::uint8_t type, char** msg) {
  std::uint8_t* f = item + kItemEntered;
  float t = 0.0f;
  if (!DeviceTemperature(item, &t, msg)) return RC_MESSAGES;
  if (t > 140.0f) {
    AppendMessage(msg, "%s T=%g\n", " Motors temperature overstress", static_cast<double>(t));
    return RC_MESSAGES;
  }
  const float lc = get_f32(item + kItemResolved, kRotLife);
  if (!RequireNonNegative(lc, "Time", msg)) return RC_MESSAGES;

  const double tk = static_cast<double>(t + 273.0f);
  const float alphaB = static_cast<float>(
      1.0 / (1.0 / (std::pow(10.0, 20.0 - 4500.0 / tk) + 300.0) + std::pow(10.0, 2.534 - 2357.0 / tk)));
  const float alphaW = static_cast<float>(std::pow(10.0, 2357.0 / tk - 1.83));
  // A rise of minus hundreds of degrees leaves no finite life figures: it is Dt that is wrong.
  if (!(tk > 0.0) || !std::isfinite(alphaB) || !std::isfinite(alphaW)) return RefuseNotDefined(msg, "Dt");
  const float a = MotorLifeFactor(lc / alphaB);
  const float b = MotorLifeFactor(lc / alphaW);
  const float lambda1 = static_cast<float>(kLambda1[type]) * 0.01f;
  const float lambda2 = static_cast<float>(kLambda2[type]) * 0.01f;
  const float lambdaP = (a / (alphaB * lambda1) + b / (alphaW * lambda2)) * 1000000.0f;

  PutFactors(f, {{kRotAlphaB, alphaB}, {kRotAlphaW, alphaW}, {kRotA, a}, {kRotB, b}, {kRotLambda1, lambda1},
                 {kRotLambda2, lambda2}, {kRotLambdaP, lambdaP}});
  return RC_DONE;
}

std::int16_t SynchroOrResolver(std::uint8_t* item, std::uint8_t type, char** msg) {
  const std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;
  float t = 0.0f;
  if (!DeviceTemperature(item, &t, msg)) return RC_MESSAGES;
  if (t > 135.0f) {
    AppendMessage(msg, " Synchros temperature overstress\n");
    return RC_MESSAGES;
  }
  const float lambdaB = static_cast<float>(
      0.00535 * std::exp(std::pow(static_cast<double>((t + 273.0f) * 0.00299401209f), 8.5)));
  if (!std::isfinite(lambdaB)) return RefuseNotDefined(msg, "Dt");
  float piE = 1.0f;
  if (!OnHybridSubstrate(item) && !EnvironmentFactor(item, kSynchroPiE, kTenths, &piE, msg)) return RC_MESSAGES;
  // A size between the handbook's ranges, or a brush count it has no factor for, is refused:
  // the 16-bit model gave a failure rate of 0 for them.
  const float size = get_f32(r, kRotSize);
  if (!RequireNonNegative(size, "Size", msg)) return RC_MESSAGES;
  const float piS = RotatingSizeFactor(type == kResolver, size);
  if (piS == 0.0f) return RefuseOutOfRange(msg, "Size");
  const std::uint8_t brushes = r[kRotBrushes];
  if (brushes == kByteNotApplicable || brushes == kByteAny) return RefuseNotDefined(msg, "# of brushes");
  // MIL-HDBK-217F N2 12.2: piN 1.4 for 2 or fewer brushes (the 16-bit code had it for 2 only).
  const float piN = brushes <= 2 ? 1.4f : RotatingBrushFactor(brushes);
  if (piN == 0.0f) return RefuseOutOfRange(msg, "# of brushes");
  const float lambdaP = lambdaB * piE * piS * piN;

  PutFactors(f, {{kRotLambdaB, lambdaB}, {kRotPiE, piE}, {kRotPiS, piS}, {kRotPiN, piN}, {kRotLambdaP, lambdaP}});
  return RC_DONE;
}

std::int16_t ElapsedTimeMeter(std::uint8_t* item, std::uint8_t type, char** msg) {
  const std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;
  const float operating = get_f32(r, kRotOperatingT);
  const float rated = get_f32(r, kRotRatedT);
  if (!RequireReal(operating, "Operatig T.", msg) || !RequireReal(rated, "Rated T.", msg)) return RC_MESSAGES;
  // The check's refusal, so that no ratio is taken of a zero rating.
  if (rated == 0.0f) return RatedTemperatureZero(msg);
  const float ratio = operating / rated;
  if (ratio > 1.0f) {
    AppendMessage(msg, " temperature overstress \n");
    return RC_MESSAGES;
  }
  const float lambdaB = kRotMeterLambdaB[type - kMeterAc];
  // Below 0 the ratio falls in the lowest band too, never under it: a negative piT would give
  // a negative failure rate.
  const float piT = ratio <= 0.5f ? 0.5f : ratio;
  std::int16_t result = RC_DONE;
  float piE = 1.0f;
  if (!OnHybridSubstrate(item)) {
    if (!EnvironmentFactor(item, kMeterPiE, kTenths, &piE, msg)) return RC_MESSAGES;
    if (piE == 0.0f) {
      AppendMessage(msg, " This type not used in this environment\n");
      result = RC_MESSAGES;
    }
  }
  PutFactors(f, {{kRotLambdaB, lambdaB}, {kRotPiT, piT}, {kRotPiE, piE}, {kRotLambdaP, lambdaB * piE * piT}});
  return result;
}

}  // namespace

const FieldTable kRotatingDeviceFields = Table(kFieldDescs);

std::int16_t RatedTemperatureZero(char** msg) {
  AppendMessage(msg, " Max Rated Operating Temperature cannot be 0\n");
  return RC_MESSAGES;
}

float RotatingSizeFactor(bool resolver, float size) {
  const float scale = resolver ? 1.5f : 1.0f;
  if (size <= 8.0f) return 2.0f * scale;
  if (size >= 10.0f && size <= 16.0f) return 1.5f * scale;
  if (size >= 18.0f) return 1.0f * scale;
  return 0.0f;
}

float RotatingBrushFactor(std::uint8_t brushes) {
  switch (brushes) {
    case 2: return 1.4f;
    case 3: return 2.5f;
    case 4: return 3.2f;
    default: return 0.0f;
  }
}

float MotorLifeFactor(float ratio) {
  for (const LifeStep& s : kLifeLadder)
    if (ratio <= s.ratio) return s.factor;
  return 1.0f;
}

std::int16_t CalcItemRotatingDevice(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  StartModel(item, kRotFactorBytes, {kRotType});

  const std::uint8_t type = r[kRotType];
  std::int16_t result = RC_MESSAGES;
  if (type <= kMotorStepper) result = Motor(item, type, msg);
  else if (type <= kResolver) result = SynchroOrResolver(item, type, msg);
  else if (type < kTypes) result = ElapsedTimeMeter(item, type, msg);
  // No model for an unset Type: no failure rate of 0 passes for a computed one.
  else return RefuseNotDefined(msg, "Type");
  if (result == RC_DONE) put_f32(item, kItemFailureRate, get_f32(item + kItemEntered, kRotLambdaP));
  return result;
}

std::int16_t CheckItemRotatingDevice(char** msg, std::uint8_t* item) {
  const float rated = get_f32(item + kItemResolved, kRotRatedT);
  if (IsDefinedReal(rated) && rated == 0.0f) return RatedTemperatureZero(msg);
  return RC_DONE;
}

void RotatingDeviceInputCell(std::int16_t column, char* buffer, const std::uint8_t* b,
                             std::span<const char* const> typeTexts) {
  switch (column) {
    case 1: ListCell(buffer, " %-10.10s ", typeTexts, b[kRotType]); break;
    case 2: LongCell(buffer, " %-8.8s ", FT_BYTE, 8, b[kRotBrushes]); break;
    case 3: RealCell(buffer, " %-8.8s ", 8, 3, get_f32(b, kRotSize)); break;
    case 4:
      RealCell(buffer, " %-7.7s ", 7, 3,
               ShownRatio(kFloatNotApplicable, get_f32(b, kRotOperatingT), get_f32(b, kRotRatedT)));
      break;
    case 5: RealCell(buffer, " %-8.8s ", 8, 3, get_f32(b, kRotLife)); break;
    case 6: RealCell(buffer, " %-16.16s ", 16, 2, get_f32(b, kRotDeltaT)); break;
    default: break;
  }
}

std::int16_t GetFieldRotatingDevice(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  return FamilyCell(mode, column, buffer, item, kResultCells, [&](const std::uint8_t* b) {
    RotatingDeviceInputCell(column, buffer, b, kViewTypeTexts);
  });
}

// ---- The dialog ----

namespace {

constexpr const char* kTypeItems[] = {
    "---", kTypeTexts[0], kTypeTexts[1], kTypeTexts[2], kTypeTexts[3], kTypeTexts[4],
    kTypeTexts[5], kTypeTexts[6], kTypeTexts[7], kTypeTexts[8],
};
static_assert(std::size(kTypeItems) == kTypes + 1);

}  // namespace

// The labels stand in the groups that name the models using them.
const DialogItem kRotatingDeviceControls[19] = {
    DlgText(IDC_STATIC, "Type:"),                   DlgCombo(IDC_TYPE, kTypeItems),
    DlgText(IDC_STATIC, "SYNCHROS,RESOLVER"),
    DlgText(IDC_STATIC, "Size:"),                   DlgEdit(IDC_ROT_SIZE),
    DlgText(IDC_STATIC, "# of brushes:"),           DlgEdit(IDC_ROT_BRUSHES),
    DlgText(IDC_STATIC, "MOTOR,RESOLVER,SYNCHROS"),
    DlgText(IDC_STATIC, "Dt:"),                     DlgEdit(IDC_ROT_DELTA_T),
    DlgText(IDC_STATIC, "MOTOR"),
    DlgText(IDC_STATIC, "Time:"),                   DlgEdit(IDC_ROT_LIFE),
    DlgText(IDC_STATIC, "Elapsed Meter"),
    DlgText(IDC_STATIC, "Operatig T.:"),            DlgEdit(IDC_ROT_OPERATING_T),
    DlgText(IDC_STATIC, "/"),
    DlgText(IDC_STATIC, "Rated T.:"),               DlgEdit(IDC_ROT_RATED_T),
};

// The order the dialog enables its controls in.
constexpr int kRotatingDeviceEnableOrder[] = {
    IDC_ROT_OPERATING_T, IDC_ROT_DELTA_T, IDC_ROT_BRUSHES, IDC_ROT_RATED_T, IDC_ROT_LIFE, IDC_ROT_SIZE
};

CRotatingDeviceDlg::CRotatingDeviceDlg(UINT templateId, CWnd* parentWindow) : CFieldListDlg(templateId, parentWindow) {
  Bind({
      TypeField(kRotType, m_nType, kLibrary),
      FloatField(IDC_ROT_SIZE, kRotSize, m_fSize, kLibrary),
      ByteField(IDC_ROT_BRUSHES, kRotBrushes, m_nBrushes, kLibrary),
      FloatField(IDC_ROT_DELTA_T, kRotDeltaT, m_fDeltaT, kLibrary),
      FloatField(IDC_ROT_LIFE, kRotLife, m_fLife, kLibrary),
      FloatField(IDC_ROT_OPERATING_T, kRotOperatingT, m_fOperatingT, kLibrary),
      FloatField(IDC_ROT_RATED_T, kRotRatedT, m_fRatedT, kLibrary),
  });
  EnableInOrder(kRotatingDeviceEnableOrder);
}

constexpr FamilyView kRotatingDeviceView = {kInputColumns, kResultColumns, kInputOrder, kResultOrder};
const FamilyWorkers kRotatingDeviceWorkers =
    WorkersWithView<kRotatingDeviceView>(CalcItemRotatingDevice, CheckItemRotatingDevice,
                                         GetFieldRotatingDevice, &kRotatingDeviceFields);

// ---- Parts-list import ----

namespace {

enum ImportKey : int { kBrsh, kCycr, kRtmp, kSize, kType };
constexpr ImportKeyword kImportKeywords[] = {
    {"BRSH", kBrsh}, {"CYCR", kCycr}, {"RTMP", kRtmp}, {"TMPC", kKeyIgnored},
    {"PTIM", kKeyIgnored}, {"PTMP", kKeyIgnored}, {"SIZE", kSize}, {"TYPE", kType},
};
constexpr ImportWord kMeterTypeWords[] = {{"AC", 7}, {"INDV", 8}, {"COMM", 9}};
constexpr ImportWord kMotorTypeWords[] = {{"ELEC", 1}, {"SENS", 2}, {"SERV", 3}, {"STEP", 4}};
constexpr ImportWord kSynchroTypeWords[] = {{"SYNC", 5}, {"RESV", 6}};

// The Type each device code implies: ET elapsed time meter AC, MR and TM motor, SV synchro.
constexpr std::uint8_t kPresetTypes[] = {7, 1, 5, 1};
constexpr std::uint8_t kSubTypeMeter = 1, kSubTypeSynchro = 3;

}  // namespace

std::int16_t ImportItemRotatingDevice(std::uint8_t*, std::uint8_t* item, const ImportRest& rest, std::uint8_t subType,
                                      ImportTemperature) {
  std::uint8_t* b = item + kItemEntered;
  if (subType >= 1 && subType <= std::size(kPresetTypes)) b[kRotType] = kPresetTypes[subType - 1u];
  const bool meter = subType == kSubTypeMeter;
  const bool synchro = subType == kSubTypeSynchro;
  const bool motor = subType == 2 || subType == 4;
  ForEachKeyword(rest, kImportKeywords, [&](int key, ImportText value) {
    switch (key) {
      case kType: {
        const std::span<const ImportWord> words = meter     ? std::span<const ImportWord>(kMeterTypeWords)
                                                  : synchro ? std::span<const ImportWord>(kSynchroTypeWords)
                                                  : motor   ? std::span<const ImportWord>(kMotorTypeWords)
                                                            : std::span<const ImportWord>();
        PutImportChoice(b, kRotType, LookUpWord(words, value, WordMatch::kExact));
        break;
      }
      case kRtmp:
        if (meter) PutImportReal(b, kRotRatedT, ReadReal(value));
        break;
      case kCycr:
        if (motor) PutImportReal(b, kRotLife, ReadReal(value));
        break;
      case kBrsh:
        if (synchro) PutImportByte(b, kRotBrushes, ReadInteger(value));
        break;
      case kSize:
        if (synchro) PutImportReal(b, kRotSize, ReadReal(value));
        break;
      default: break;
    }
  });
  return 0;
}

}  // namespace zenpr20
