// Quartz crystals, MIL-HDBK-217F N2.
#include "plugins/mil217f-stress/quartz_crystal.h"

#include <cmath>
#include <cstring>

#include "platform/bytes.h"
#include "plugins/framework/exchange.h"
#include "plugins/framework/item_record.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/dialog_controls.h"
#include "plugins/mil217f-stress/family_frame.h"

namespace zenpr20 {
namespace {

using namespace framework;
using namespace framework::field_desc;
using bytes::get_f32;
using bytes::put_f32;

// Computes the failure rate of a quartz crystal from its frequency, quality and environment,
// formats the view cells, binds the edit dialog and reads the family's parts-list keywords. Dialog
// and import fill the entered block; the calculation takes its input from the resolved block and
// writes the factors over the entered one. Frequency and quality are the inputs of the family's
// own, and the fields for surface mounting are appended by shared helpers in both the field table
// and the dialog.
constexpr FieldDesc kOwnFields[] = {L(0), L(1), L(kXtalQuality), B(3), F(kXtalFrequency)};
constexpr auto kFieldDescs = FieldsWithSmtTail<8, 57>(kOwnFields);
// Five of the 58 entries are the family's own; the helper supplies the other 53.
static_assert(kFieldDescs.size() == 58);

// MIL-HDBK-217F N2: lambda_b = 0.013 f^0.23 (f in MHz); piQ 1.0 for MIL-SPEC, 2.1 for
// any other quality, "---" included.
constexpr double kLambdaBScale = 0.013;
// At 1 MHz the base rate is the scale itself, 0.013; at 10 MHz it is 0.013 x 1.698 = 0.0221.
constexpr double kLambdaBExponent = 0.23;
constexpr float kPiQMilSpec = 1.0f;
constexpr float kPiQLower = 2.1f;

// MIL-HDBK-217F N2: piE in tenths.
constexpr EnvTable kPiE = {
//  GB  GF   GM  NS   NU   AIC  AIF  AUC  AUF  ARW  SF  MF   ML   CL
    10, 30, 100, 60, 160, 120, 170, 220, 280, 230, 5, 130, 320, 5000};

constexpr ColumnDesc kInputColumns[] = {{"   Qual   ", 10}, {" Freq(MHz) ", 11}};
// Widths follow the cell formats below: 9, 3 and 5 characters plus two blanks give 11, 5 and 7.
constexpr ColumnDesc kResultColumns[] = {{"    Lb     ", 11}, {"PI  q", 5}, {" PI  e ", 7}};
constexpr std::int16_t kInputOrder[] = {2, 1};
constexpr std::int16_t kResultOrder[] = {3, 2, 1};

constexpr RealColumn kResultCells[] = {
    {kXtalLambdaB, 9, 3, " %-9.9s "}, {kXtalPiQ, 3, 2, " %-3.3s "}, {kXtalPiE, 5, 2, " %-5.5s "}};


}  // namespace

const FieldTable kQuartzCrystalFields = Table(kFieldDescs);

// Multiplies base rate, quality and environment, and stores factors only once nothing can be
// refused any more. Example: 10 MHz, Lower quality, GF: 0.0221 x 2.1 x 3.0 = 0.139.
std::int16_t CalcItemQuartzCrystal(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;

  StartModel(item, kXtalFactorBytes, {kXtalQuality});

  const float frequency = get_f32(r, kXtalFrequency);
  // A negative frequency has to stop here, since pow with a fractional exponent would return NaN.
  // Zero passes and gives a rate of 0.
  if (!HoldsReal(frequency) || frequency < 0.0f) return RefuseNotDefined(msg, "Frequency (MHz)");
  const float lambdaB =
      static_cast<float>(kLambdaBScale * std::pow(static_cast<double>(frequency), kLambdaBExponent));

  // These values stand for a crystal on a hybrid substrate, where quality and environment are not
  // applied.
  float piQ = 1.0f, piE = 1.0f;
  if (!OnHybridSubstrate(item)) {
    if (!EnvironmentFactor(item, kPiE, kTenths, &piE, msg)) return RC_MESSAGES;
    // The resolved block counts from 0, so 0 is MIL-SPEC. There is no refusal for an undefined
    // quality.
    piQ = r[kXtalQuality] == 0 ? kPiQMilSpec : kPiQLower;
  }
  const float lambdaP = lambdaB * piQ * piE;

  PutFactors(f, {{kXtalLambdaP, lambdaP}, {kXtalLambdaB, lambdaB}, {kXtalPiQ, piQ}, {kXtalPiE, piE}});
  put_f32(item, kItemFailureRate, lambdaP);
  return RC_DONE;
}

std::int16_t CheckItemQuartzCrystal(char**, std::uint8_t*) { return RC_DONE; }

// FamilyCell is given the result cells and a callback for the input columns. The callback captures
// the local arguments by reference, so it may be used only during this call.
std::int16_t GetFieldQuartzCrystal(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  return FamilyCell(mode, column, buffer, item, kResultCells, [&](const std::uint8_t* b) {
    switch (column) {
      case 1: ListCell(buffer, " %-8.8s ", kMilSpecLowerTexts, b[kXtalQuality]); break;
      case 2: RealCell(buffer, " %-9.9s ", 9, 3, get_f32(b, kXtalFrequency)); break;
      default: break;
    }
  });
}

// ---- The dialog ----

namespace {


}  // namespace

// Holds only the family's own controls; the tail is joined on where the template is built.
const DialogItem kQuartzCrystalControls[4] = {
    DlgText(IDC_STATIC, "Frequency (MHz):"), DlgEdit(IDC_XTAL_FREQUENCY),
    DlgText(IDC_STATIC, "Quality:"),         DlgCombo(IDC_XTAL_QUALITY, kMilSpecLowerItems),
};

// The order the dialog enables its controls in.
constexpr int kQuartzCrystalEnableOrder[] = {
    IDC_XTAL_QUALITY, IDC_XTAL_FREQUENCY, IDC_LEAD_CONFIGURATION, IDC_DISTANCE
};

CQuartzCrystalDlg::CQuartzCrystalDlg(UINT templateId, CWnd* parentWindow) : CFieldListDlg(templateId, parentWindow) {
  Bind({
      FloatField(IDC_XTAL_FREQUENCY, kXtalFrequency, m_fFrequency, kLibrary),
      ListField(IDC_XTAL_QUALITY, kXtalQuality, m_nQuality, kLibrary),
  });
  // Binds the lead configuration and distance in a second call, ahead of the enable order, which
  // names their controls as well.
  Bind(SmtTailFields(m_nLeadConfig, m_fDistance));
  EnableInOrder(kQuartzCrystalEnableOrder);
}

constexpr FamilyView kQuartzCrystalView = {kInputColumns, kResultColumns, kInputOrder, kResultOrder};
// The view is a template argument; functions and field table are passed as ordinary ones.
const FamilyWorkers kQuartzCrystalWorkers =
    WorkersWithView<kQuartzCrystalView>(CalcItemQuartzCrystal, CheckItemQuartzCrystal,
                                        GetFieldQuartzCrystal, &kQuartzCrystalFields);


// ---- Parts-list import ----

namespace {

enum ImportKey : int { kFreq, kQual };
constexpr ImportKeyword kImportKeywords[] = {{"FREQ", kFreq}, {"QUAL", kQual}};
// Choices count from 1 here, while the model tests MIL-SPEC as 0; PutImportChoice receives the
// number in this form.
constexpr ImportWord kQualityWords[] = {{"MSPC", 1}, {"LOW", 2}};

}  // namespace

// Fills the entered block from keyword and value pairs and returns 0 in every case. A keyword that
// is absent leaves its field untouched.
std::int16_t ImportItemQuartzCrystal(std::uint8_t*, std::uint8_t* item, const ImportRest& rest, std::uint8_t,
                                     ImportTemperature) {
  std::uint8_t* b = item + kItemEntered;
  ForEachKeyword(rest, kImportKeywords, [&](int key, ImportText value) {
    // The word must match in full: "LOW" gives choice 2, while a longer word beginning with it
    // does not match.
    if (key == kQual) PutImportChoice(b, kXtalQuality, LookUpWord(kQualityWords, value, WordMatch::kExact));
    if (key == kFreq) PutImportReal(b, kXtalFrequency, ReadReal(value));
  });
  return 0;
}

}  // namespace zenpr20
