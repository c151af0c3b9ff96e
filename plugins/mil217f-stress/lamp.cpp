// Incandescent lamps, MIL-HDBK-217F N2.
#include "plugins/mil217f-stress/lamp.h"

#include <array>
#include <cmath>
#include <cstring>

#include "platform/bytes.h"
#include "plugins/framework/exchange.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/dialog_controls.h"
#include "plugins/mil217f-stress/family_frame.h"

namespace zenpr20 {
namespace {

using namespace framework;
using bytes::get_f32;
using bytes::put_f32;

constexpr FieldDesc kFieldDescs[] = {
    {FT_LIST, 0, 0},  {FT_LIST, 0, 1},  {FT_LIST, 0, kLampApplication}, {FT_BYTE, 0, 3},
    {FT_FLOAT, 0, kLampRatedVoltage}, {FT_FLOAT, 0, kLampUtilization}, {FT_FLOAT, 0, 12},
};
static_assert(std::size(kFieldDescs) == 7);

// MIL-HDBK-217F N2: piA by application, tenths.
constexpr std::array<std::int16_t, 2> kPiA = {
    10,  // alternating current
    33,  // direct current
};

// MIL-HDBK-217F N2: piE in tenths.
constexpr EnvTable kPiE = {
//  GB  GF  GM  NS  NU  AIC AIF AUC AUF ARW SF MF  ML  CL
    10, 20, 30, 30, 40, 40, 40, 50, 60, 50, 7, 40, 60, 270};

// The highest rated voltage of the MIL lamps.
constexpr float kMilVoltage = 37.5f;

// Columns: input view, then result view.
constexpr ColumnDesc kInputColumns[] = {{" Application ", 13}, {" Voltage    rated (V) ", 11}, {" Utilization ", 13}};
constexpr ColumnDesc kResultColumns[] = {{"    Lb    ", 10}, {" PI  u", 6}, {"PI  a", 5}, {" PI  e", 6}};
constexpr std::int16_t kInputOrder[] = {2, 1, 3};
constexpr std::int16_t kResultOrder[] = {3, 2, 4, 1};

constexpr RealColumn kResultCells[] = {
    {kLampLambdaB, 8, 3, " %-8.8s "}, {kLampPiU, 4, 2, " %-4.4s "}, {kLampPiA, 3, 1, " %-3.3s "},
    {kLampPiE, 4, 2, " %-4.4s "},
};

// The input view's texts by the stored choice; unset (and unknown) shows "--".
constexpr std::array<const char*, 3> kApplicationTexts = {"--", "AC", "DC"};

// MIL-HDBK-217F N2: piU by utilization.
float UtilizationFactor(float u) {
  if (u < 0.1f) return 0.1f;
  if (u <= 0.9f) return 0.72f;
  return 1.0f;
}

}  // namespace

const FieldTable kLampFields = {static_cast<std::uint16_t>(std::size(kFieldDescs)), kFieldDescs};

std::int16_t CalcItemLamp(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;
  StartModel(item, kLampFactorBytes, {kLampApplication});

  float piE = 1.0f;
  if (!OnHybridSubstrate(item) && !EnvironmentFactor(item, kPiE, kTenths, &piE, msg)) return RC_MESSAGES;

  // A voltage above the MIL lamps' is reported and still computed.
  constexpr const char* kVoltageLabel = "Voltage rated (volts)";
  const float v = get_f32(r, kLampRatedVoltage);
  if (!RequireNonNegative(v, kVoltageLabel, msg)) return RC_MESSAGES;
  std::int16_t result = RC_DONE;
  if (v > kMilVoltage) {
    AppendMessage(msg, " Rated voltage out of Mil requirement\n");
    result = 2;
  }
  const float lambdaB = static_cast<float>(0.074 * std::pow(static_cast<double>(v), 1.29));

  const std::int16_t* a = TableEntry(kPiA, r[kLampApplication]);
  if (a == nullptr) return RefuseNotDefined(msg, "Application");
  const float piA = static_cast<float>(*a) * kTenths;

  const float u = get_f32(r, kLampUtilization);
  if (!RequireNonNegative(u, "Utilization", msg)) return RC_MESSAGES;
  const float piU = UtilizationFactor(u);

  // A rated voltage of thousands of megavolts leaves no finite rate (piU, piA, piE are small).
  const float lambdaP = lambdaB * piU * piA * piE;
  if (!std::isfinite(lambdaP)) return RefuseOutOfRange(msg, kVoltageLabel);
  PutFactors(f, {{kLampLambdaP, lambdaP}, {kLampLambdaB, lambdaB}, {kLampPiU, piU}, {kLampPiA, piA}, {kLampPiE, piE}});
  put_f32(item, kItemFailureRate, lambdaP);
  return result;
}

std::int16_t CheckItemLamp(char**, std::uint8_t*) { return RC_DONE; }

std::int16_t GetFieldLamp(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  return FamilyCell(mode, column, buffer, item, kResultCells, [&](const std::uint8_t* b) {
    const std::uint8_t choice = b[kLampApplication];
    switch (column) {
      case 1: TextCell(buffer, " %-11.11s ", kApplicationTexts[choice < kApplicationTexts.size() ? choice : 0]); break;
      case 2: RealCell(buffer, " %-9.9s ", 9, 2, get_f32(b, kLampRatedVoltage)); break;
      case 3: RealCell(buffer, " %-11.11s ", 11, 2, get_f32(b, kLampUtilization)); break;
      default: break;
    }
  });
}

// ---- The dialog ----

namespace {

// Template 136's list, byte for byte: its first entry has two dashes.
constexpr const char* kApplicationItems[] = {"--", "Altermating Current", "Direct Current"};

}  // namespace

const DialogItem kLampControls[7] = {
    DlgText(IDC_STATIC, "Voltage rated (volts):"), DlgEdit(IDC_LAMP_RATED_VOLTAGE),
    DlgText(IDC_STATIC, "Application:"),           DlgCombo(IDC_LAMP_APPLICATION, kApplicationItems),
    DlgText(IDC_STATIC, "(Illuminate Hrs/Equipment operate Hrs)"),
    DlgText(IDC_STATIC, "Utilization:"),           DlgEdit(IDC_LAMP_UTILIZATION),
};

// The order the dialog enables its controls in.
constexpr int kLampEnableOrder[] = {IDC_LAMP_APPLICATION, IDC_LAMP_UTILIZATION, IDC_LAMP_RATED_VOLTAGE};

CLampDlg::CLampDlg(UINT templateId, CWnd* parentWindow) : CFieldListDlg(templateId, parentWindow) {
  Bind({
      FloatField(IDC_LAMP_RATED_VOLTAGE, kLampRatedVoltage, m_fRatedVoltage, kLibrary),
      ListField(IDC_LAMP_APPLICATION, kLampApplication, m_nApplication, kLibrary),
      FloatField(IDC_LAMP_UTILIZATION, kLampUtilization, m_fUtilization, kLibrary),
  });
  EnableInOrder(kLampEnableOrder);
}

constexpr FamilyView kLampView = {kInputColumns, kResultColumns, kInputOrder, kResultOrder};
const FamilyWorkers kLampWorkers = WorkersWithView<kLampView>(CalcItemLamp, CheckItemLamp, GetFieldLamp, &kLampFields);

// ---- Parts-list import ----

namespace {

enum ImportKey : int { kAppl, kRosv, kUtil };
constexpr ImportKeyword kImportKeywords[] = {{"APPL", kAppl}, {"ROSV", kRosv}, {"UTIL", kUtil}};
constexpr ImportWord kApplicationWords[] = {{"AC", 1}, {"DC", 2}};

}  // namespace

std::int16_t ImportItemLamp(std::uint8_t*, std::uint8_t* item, const ImportRest& rest, std::uint8_t, ImportTemperature) {
  std::uint8_t* b = item + kItemEntered;
  ForEachKeyword(rest, kImportKeywords, [&](int key, ImportText value) {
    switch (key) {
      case kAppl: PutImportChoice(b, kLampApplication, LookUpWord(kApplicationWords, value, WordMatch::kExact)); break;
      case kRosv: PutImportReal(b, kLampRatedVoltage, ReadReal(value)); break;
      case kUtil: PutImportReal(b, kLampUtilization, ReadReal(value)); break;
      default: break;
    }
  });
  return 0;
}

}  // namespace zenpr20
