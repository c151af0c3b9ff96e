// Circuit breakers, MIL-HDBK-217F N2.
#include "plugins/mil217f-stress/circuit_breaker.h"

#include <array>
#include <cstring>
#include <span>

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
using bytes::put_f32;

// One row per parameter byte, offsets 0 to 5 in block order, six one-byte lists in all. Bytes 0
// and 1 are described here although the model reads neither.
constexpr FieldDesc kFieldDescs[] = {
    {FT_LIST, 0, 0},          {FT_LIST, 0, 1},                {FT_LIST, 0, kCbKind},
    {FT_LIST, 0, kCbQuality}, {FT_LIST, 0, kCbConfiguration}, {FT_LIST, 0, kCbApplication},
};
static_assert(std::size(kFieldDescs) == 6);

// MIL-HDBK-217F N2: lambda_b, failures/10^6 h.
constexpr float kLambdaB = 0.34f;

// MIL-HDBK-217F N2: piC by configuration, no unit.
constexpr std::array<std::int16_t, 4> kPiC = {
    1,  // SPST
    2,  // DPST
    3,  // 3PST
    4,  // 4PST
};

// MIL-HDBK-217F N2: piE, tenths; 0: not used there (CL).
constexpr EnvTable kPiE = {
//  GB  GF  GM   NS  NU   AIC AIF AUC  AUF  ARW  SF MF   ML   CL
    10, 20, 150, 80, 270, 70, 90, 110, 120, 460, 5, 250, 660, 0};

// Template 131's lists.
constexpr const char* kKindItems[] = {"---", "magnetic", "thermal", "thermal_magnetic"};
constexpr const char* kConfigurationItems[] = {"---", "SPST", "DPST", "3PST", "4PST"};
constexpr const char* kApplicationItems[] = {"---", "Power on-off", "No power on-off"};
// The list carries "---" in front, hence one item more than the table has factors. A configuration
// added to one without the other stops the build here.
static_assert(std::size(kConfigurationItems) == std::size(kPiC) + 1);

// Columns: input view, then result view.
constexpr ColumnDesc kInputColumns[] = {
    {" Operate           principle        ", 18},
    {" Qual  ", 7},
    {" Configuration ", 15},
    {" Switch           application     ", 17},
};
constexpr ColumnDesc kResultColumns[] = {
    {"    Lb    ", 10}, {" PI  e", 6}, {"PI  q", 5}, {" PI  c", 6}, {" PI  u", 6},
};
// Column numbers count from 1 and are the ones GetFieldCircuitBreaker switches on, so reordering
// the columns above means changing both places.
constexpr std::int16_t kInputOrder[] = {1, 3, 4, 2};
constexpr std::int16_t kResultOrder[] = {4, 3, 2, 5, 1};

// Row n serves result column n. Each width is the column's width less two, because the format puts
// a blank on either side: 8 digits in a column of 10 for lambda_b.
constexpr RealColumn kResultCells[] = {
    {kCbLambdaB, 8, 3, " %-8.8s "}, {kCbPiE, 4, 2, " %-4.4s "}, {kCbPiQ, 3, 2, " %-3.3s "},
    {kCbPiC, 4, 2, " %-4.4s "},     {kCbPiU, 4, 1, " %-4.4s "},
};

}  // namespace

const FieldTable kCircuitBreakerFields = {static_cast<std::uint16_t>(std::size(kFieldDescs)), kFieldDescs};

// Reads the choices through r and writes the factors through f, at the offset where
// GetFieldCircuitBreaker finds the entered bytes. An early return leaves the item's failure rate
// unwritten by this function.
std::int16_t CalcItemCircuitBreaker(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;
  // Must precede the reads below: from here on the list bytes count from 0, not from 1 as in the
  // dialog. DPST, item 2 of its list, arrives as 1 and picks piC = 2.
  StartModel(item, kCbFactorBytes, kCbKind, kCbApplication);  // byte 1 stays

  const std::int16_t* configuration = TableEntry(kPiC, r[kCbConfiguration]);
  if (configuration == nullptr) return RefuseNotDefined(msg, "Configuration");

  std::int16_t result = RC_DONE;
  // On a hybrid substrate both factors keep this neutral 1, while piC and piU still apply.
  float piE = 1.0f, piQ = 1.0f;
  if (!OnHybridSubstrate(item)) {
    if (!EnvironmentFactor(item, kPiE, kTenths, &piE, msg)) return RC_MESSAGES;
    // Only the CL entry is 0. The calculation still runs to its end, so a failure rate of 0 is
    // stored along with the message.
    if (piE == 0.0f) {
      AppendMessage(msg, "This type not used in this environment\n");
      result = RC_MESSAGES;
    }
    // Index 0 is MIL-SPEC; every other value takes the factor for lower quality.
    piQ = r[kCbQuality] == 0 ? 1.0f : 8.4f;
  }
  const float piC = static_cast<float>(*configuration);
  const float piU = r[kCbApplication] == 0 ? 2.5f : 1.0f;
  // Example: GF, lower quality, DPST, power on-off gives 0.34 x 2.0 x 8.4 x 2 x 2.5 = 28.56
  // failures/10^6 h.
  const float lambdaP = kLambdaB * piE * piQ * piC * piU;

  PutFactors(f, {{kCbLambdaP, lambdaP}, {kCbLambdaB, kLambdaB}, {kCbPiE, piE}, {kCbPiQ, piQ}, {kCbPiC, piC},
                 {kCbPiU, piU}});
  put_f32(item, kItemFailureRate, lambdaP);
  return result;
}

// Reads nothing; a configuration without a table entry is refused in CalcItemCircuitBreaker
// instead.
std::int16_t CheckItemCircuitBreaker(char**, std::uint8_t*) { return RC_DONE; }

// Results come from the factor block at kItemResults, inputs from the entered bytes, where 0
// stands for "---". An input column outside 1..4 leaves the buffer untouched and still returns 0.
std::int16_t GetFieldCircuitBreaker(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  if (mode == MODE_RESULTS) {
    RealColumnCell(kResultCells, column, item + kItemResults, buffer);
    return 0;
  }
  const std::uint8_t* b = item + kItemEntered;
  switch (column) {
    case 1: ListCell(buffer, " %-16.16s ", ChoiceTexts(kKindItems), b[kCbKind]); break;
    case 2: ListCell(buffer, " %-5.5s ", ChoiceTexts(kMilSpecLowerItems), b[kCbQuality]); break;
    case 3: ListCell(buffer, " %-13.13s ", ChoiceTexts(kConfigurationItems), b[kCbConfiguration]); break;
    case 4: ListCell(buffer, " %-15.15s ", ChoiceTexts(kApplicationItems), b[kCbApplication]); break;
    default: break;
  }
  return 0;
}

// ---- The dialog ----

const DialogItem kCircuitBreakerControls[8] = {
    DlgText(IDC_STATIC, "Type of circuit breaker:"), DlgCombo(IDC_CB_KIND, kKindItems),
    DlgText(IDC_STATIC, "Configuration:"),           DlgCombo(IDC_CB_CONFIGURATION, kConfigurationItems),
    DlgText(IDC_STATIC, "Application:"),             DlgCombo(IDC_CB_APPLICATION, kApplicationItems),
    DlgText(IDC_STATIC, "Quality:"),                 DlgCombo(IDC_CB_QUALITY, kMilSpecLowerItems),
};

// The order the dialog enables its controls in.
constexpr int kCircuitBreakerEnableOrder[] = {IDC_CB_APPLICATION, IDC_CB_QUALITY, IDC_CB_CONFIGURATION, IDC_CB_KIND};

// Each binding joins a control, its byte in the block and a member. The enabling order is set
// separately and differs from the binding order.
CCircuitBreakerDlg::CCircuitBreakerDlg(UINT templateId, CWnd* parentWindow) : CFieldListDlg(templateId, parentWindow) {
  Bind({
      ListField(IDC_CB_KIND, kCbKind, m_nKind, kLibrary),
      ListField(IDC_CB_CONFIGURATION, kCbConfiguration, m_nConfiguration, kLibrary),
      ListField(IDC_CB_APPLICATION, kCbApplication, m_nApplication, kLibrary),
      ListField(IDC_CB_QUALITY, kCbQuality, m_nQuality, kLibrary),
  });
  EnableInOrder(kCircuitBreakerEnableOrder);
}

// Being constexpr lets the view serve as a template argument; the extern declaration in the header
// gives it external linkage, which a constexpr variable would otherwise lack.
constexpr FamilyView kCircuitBreakerView = {kInputColumns, kResultColumns, kInputOrder, kResultOrder};
const FamilyWorkers kCircuitBreakerWorkers =
    WorkersWithView<kCircuitBreakerView>(CalcItemCircuitBreaker, CheckItemCircuitBreaker,
                                         GetFieldCircuitBreaker, &kCircuitBreakerFields);

// ---- Parts-list import ----

namespace {

enum ImportKey : int { kType, kQual, kConf, kAppl };
constexpr ImportKeyword kImportKeywords[] = {{"TYPE", kType}, {"QUAL", kQual}, {"CONF", kConf}, {"APPL", kAppl}};
// The numbers here and in the three tables below are positions in the dialog's lists, counted from
// 1 since 0 is "---".
constexpr ImportWord kKindWords[] = {{"MAGN", 1}, {"THER", 2}, {"THMG", 3}};
constexpr ImportWord kQualityWords[] = {{"MSPC", 1}, {"LOW", 2}};
constexpr ImportWord kConfigurationWords[] = {{"SPST", 1}, {"DPST", 2}, {"3PST", 3}, {"4PST", 4}};
// SWCB selects "Power on-off", which leads to piU = 2.5; CB selects the other item and leads to
// 1.0.
constexpr ImportWord kApplicationWords[] = {{"SWCB", 1}, {"CB", 2}};

}  // namespace

// Writes list positions into the entered bytes, the form the dialog uses, not the 0-based form the
// model works on. A choice whose keyword is absent from the line keeps its earlier value.
std::int16_t ImportItemCircuitBreaker(std::uint8_t*, std::uint8_t* item, const ImportRest& rest, std::uint8_t,
                                      ImportTemperature) {
  std::uint8_t* b = item + kItemEntered;
  ForEachKeyword(rest, kImportKeywords, [&](int key, ImportText value) {
    switch (key) {
      case kType: PutImportChoice(b, kCbKind, LookUpWord(kKindWords, value, WordMatch::kExact)); break;
      case kQual: PutImportChoice(b, kCbQuality, LookUpWord(kQualityWords, value, WordMatch::kExact)); break;
      case kConf: PutImportChoice(b, kCbConfiguration, LookUpWord(kConfigurationWords, value, WordMatch::kExact)); break;
      case kAppl: PutImportChoice(b, kCbApplication, LookUpWord(kApplicationWords, value, WordMatch::kExact)); break;
      default: break;
    }
  });
  return 0;
}

}  // namespace zenpr20
