// Panel meters, MIL-HDBK-217F N2.
#include "plugins/mil217f-stress/meter.h"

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

// One entry per byte of the seven-byte block, offsets 0 to 6; unlike the transistors, it has no
// surface-mount tail.
constexpr FieldDesc kFieldDescs[] = {
    {FT_LIST, 0, 0},           {FT_LIST, 0, 1},           {FT_LIST, 0, kMtrApplication}, {FT_LIST, 0, kMtrQuality},
    {FT_LIST, 0, kMtrFunction}, {FT_LIST, 0, 5},          {FT_BYTE, 0, 6},
};
static_assert(std::size(kFieldDescs) == 7);

// MIL-HDBK-217F N2: lambda_b, failures/10^6 h.
constexpr float kLambdaB = 0.09f;

// MIL-HDBK-217F N2: piF by function, tenths.
constexpr std::array<std::int16_t, 3> kPiF = {
    10,  // ammeter
    10,  // voltmeter
    28,  // others
};

// MIL-HDBK-217F N2: piE, tenths; 0: not applicable there (ML, CL).
constexpr EnvTable kPiE = {
//  GB  GF  GM   NS   NU   AIC  AIF  AUC  AUF  ARW  SF  MF   ML CL
    10, 40, 250, 120, 350, 280, 420, 580, 730, 600, 11, 600, 0, 0};  // MF 60 (the 16-bit table had 6.0)

// Template 132's lists.
constexpr const char* kFunctionItems[] = {"---", "Ammeter", "Voltmeter", "Others"};
// The extra item is the leading "---", so stored code 1 belongs to kPiF[0]. A new function needs
// an entry in both, at matching places.
static_assert(std::size(kFunctionItems) == std::size(kPiF) + 1);

// Columns: input view, then result view.
constexpr ColumnDesc kInputColumns[] = {{" Application ", 13}, {"   Qual   ", 10}, {" Function  ", 11}};
// Each width is that of the cell's format with its two blanks: " %-8.8s " fills 10 and " %-3.3s "
// fills 5. Changing one without the other shifts the columns.
constexpr ColumnDesc kResultColumns[] = {
    {"    Lb    ", 10}, {"PI  q", 5}, {"PI  a", 5}, {"PI  f", 5}, {" PI  e", 6},
};
// The numbers are 1-based columns, the same as the cases in GetFieldMeter.
constexpr std::int16_t kInputOrder[] = {3, 1, 2};
constexpr std::int16_t kResultOrder[] = {3, 4, 2, 5, 1};

// Must stay in the order of kResultColumns, as a cell is matched to its title by position alone.
constexpr RealColumn kResultCells[] = {
    {kMtrLambdaB, 8, 3, " %-8.8s "}, {kMtrPiQ, 3, 1, " %-3.3s "}, {kMtrPiA, 3, 1, " %-3.3s "},
    {kMtrPiF, 3, 1, " %-3.3s "},     {kMtrPiE, 4, 2, " %-4.4s "},
};

}  // namespace

const FieldTable kMeterFields = {static_cast<std::uint16_t>(std::size(kFieldDescs)), kFieldDescs};

// Only a missing function or a failed environment lookup ends the calculation early; an
// environment without a factor still gets its results stored, along with a message.
std::int16_t CalcItemMeter(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;
  // From here on the lists count from 0: the function indexes kPiF directly, and 0 stands for
  // direct current and for MIL-SPEC.
  StartModel(item, kMtrFactorBytes, kMtrApplication, kMtrFunction);

  // The null test covers a function outside the table, such as one not chosen; without it the
  // dereference below would fail.
  const std::int16_t* function = TableEntry(kPiF, r[kMtrFunction]);
  if (function == nullptr) return RefuseNotDefined(msg, "Function");

  // The environment is looked up, and its refusal told, on a hybrid substrate too.
  std::int16_t result = RC_DONE;
  float piE = 0.0f;
  if (!EnvironmentFactor(item, kPiE, kTenths, &piE, msg)) return RC_MESSAGES;
  // No return here: outside a substrate the zero carries through and lambda_p is stored as 0,
  // while on a substrate piE becomes 1.0 below and a rate is stored. The return code tells of the
  // message in both cases.
  if (piE == 0.0f) {
    AppendMessage(msg, " Not applicable for this environment\n");
    result = RC_MESSAGES;
  }
  // On a substrate this 1.0 stands and the quality entered has no effect.
  float piQ = 1.0f;
  if (OnHybridSubstrate(item))
    piE = 1.0f;
  else
    piQ = r[kMtrQuality] == 0 ? 1.0f : 3.4f;
  const float piF = static_cast<float>(*function) * kTenths;
  // Whatever is not direct current counts as alternating, just as a quality other than the first
  // counts as lower; neither is refused.
  const float piA = r[kMtrApplication] == 0 ? 1.0f : 1.7f;
  // An ammeter for alternating current, lower quality, in GF: 0.09 x 3.4 x 1.7 x 1.0 x 4.0 =
  // 2.0808.
  const float lambdaP = kLambdaB * piQ * piA * piF * piE;

  PutFactors(f, {{kMtrLambdaP, lambdaP}, {kMtrLambdaB, kLambdaB}, {kMtrPiQ, piQ}, {kMtrPiA, piA}, {kMtrPiF, piF},
                 {kMtrPiE, piE}});
  put_f32(item, kItemFailureRate, lambdaP);
  return result;
}

// The inputs are three lists with no limits between them; a missing function is refused by
// CalcItemMeter instead.
std::int16_t CheckItemMeter(char**, std::uint8_t*) { return RC_DONE; }

// The cells reuse the dialog's list items and the format cuts them to the column: "Alternating
// current" shows as "Alternating".
std::int16_t GetFieldMeter(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  return FamilyCell(mode, column, buffer, item, kResultCells, [&](const std::uint8_t* b) {
    switch (column) {
      case 1: ListCell(buffer, " %-11.11s ", ChoiceTexts(kMeterApplicationItems), b[kMtrApplication]); break;
      case 2: ListCell(buffer, " %-8.8s ", ChoiceTexts(kMilSpecLowerItems), b[kMtrQuality]); break;
      case 3: ListCell(buffer, " %-9.9s ", ChoiceTexts(kFunctionItems), b[kMtrFunction]); break;
      default: break;
    }
  });
}

// ---- The dialog ----

const DialogItem kMeterControls[6] = {
    DlgText(IDC_STATIC, "Application:"),   DlgCombo(IDC_MTR_APPLICATION, kMeterApplicationItems),
    DlgText(IDC_STATIC, "Function:"),      DlgCombo(IDC_MTR_FUNCTION, kFunctionItems),
    DlgText(IDC_STATIC, "Quality level:"), DlgCombo(IDC_MTR_QUALITY, kMilSpecLowerItems),
};

// All three lists are marked kLibrary, so a library part brings every one of them.
CMeterDlg::CMeterDlg(UINT templateId, CWnd* parentWindow) : CFieldListDlg(templateId, parentWindow) {
  Bind({
      ListField(IDC_MTR_APPLICATION, kMtrApplication, m_nApplication, kLibrary),
      ListField(IDC_MTR_FUNCTION, kMtrFunction, m_nFunction, kLibrary),
      ListField(IDC_MTR_QUALITY, kMtrQuality, m_nQuality, kLibrary),
  });
}

constexpr FamilyView kMeterView = {kInputColumns, kResultColumns, kInputOrder, kResultOrder};
const FamilyWorkers kMeterWorkers =
    WorkersWithView<kMeterView>(CalcItemMeter, CheckItemMeter, GetFieldMeter, &kMeterFields);

// ---- Parts-list import ----

namespace {

// TYPE names the meter's function here, since the family has no Type list.
enum ImportKey : int { kType, kAppl, kQual };
constexpr ImportKeyword kImportKeywords[] = {{"TYPE", kType}, {"APPL", kAppl}, {"QUAL", kQual}};
// The codes are the 1-based places in the dialog's lists, so reordering kFunctionItems,
// kMeterApplicationItems or the quality items means changing these tables too.
constexpr ImportWord kFunctionWords[] = {{"AMTR", 1}, {"VOLT", 2}, {"OTHR", 3}};
constexpr ImportWord kApplicationWords[] = {{"DC", 1}, {"AC", 2}};
constexpr ImportWord kQualityWords[] = {{"MSPC", 1}, {"LOW", 2}};

}  // namespace

// Neither the SubType nor the temperature is used, as the model has no junction and there is one
// device code. Each keyword fills a byte of its own, so their order on the line does not matter.
std::int16_t ImportItemMeter(std::uint8_t*, std::uint8_t* item, const ImportRest& rest, std::uint8_t, ImportTemperature) {
  std::uint8_t* b = item + kItemEntered;
  ForEachKeyword(rest, kImportKeywords, [&](int key, ImportText value) {
    switch (key) {
      case kType: PutImportChoice(b, kMtrFunction, LookUpWord(kFunctionWords, value, WordMatch::kExact)); break;
      case kAppl: PutImportChoice(b, kMtrApplication, LookUpWord(kApplicationWords, value, WordMatch::kExact)); break;
      case kQual: PutImportChoice(b, kMtrQuality, LookUpWord(kQualityWords, value, WordMatch::kExact)); break;
      default: break;
    }
  });
  return 0;
}

}  // namespace zenpr20
