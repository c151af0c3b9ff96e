// Transformers and coils, MIL-HDBK-217F N2 (transformers) and 11.2 (coils).
#include "plugins/mil217f-stress/inductive.h"

#include <array>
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

// Byte 5 and the floats at 10 and 14 are the offsets the import below calls kIndCoilByte,
// kIndPowerLoss and kIndTransformerFloat. CalcItemInductive reads none of them, but they need
// their rows here because the import stores into them.
constexpr FieldDesc kOwnFields[] = {
    L(0),      L(kIndType), L(kIndTransformerQuality), L(3), L(kIndCoilQuality), B(5),
    F(kIndTempRise), F(10), F(14), F(18), F(22),
};
constexpr auto kFieldDescs = FieldsWithSmtTail<26, 57>(kOwnFields);
// The 11 rows above plus those of the shared tail must come to 46, so a row added or dropped on
// either side stops the build here.
static_assert(kFieldDescs.size() == 46);

// MIL-HDBK-217F N2: lambda_b in units of 0.00001 failures/10^6 h, by Type.
constexpr std::array<std::int16_t, kInductiveTypes> kLambdaB = {
    540,    // Transformer Flyback
    1400,   // Transformer audio
    2200,   // Transformer low power pulse
    4900,   // Transformer high power
    4900,   // Transformer high power pulse
    13000,  // Transformer RF
    3,      // Coil, Fixed Inductor or Choke
    5,      // Coil, Variable Inductor
};

// MIL-HDBK-217F N2: piQ of transformers, whole numbers.
constexpr std::array<std::int16_t, 2> kTransformerPiQ = {
    1,  // MIL-SPEC
    3,  // Lower
};
// MIL-HDBK-217F N2: piQ of coils, hundredths.
constexpr std::array<std::int16_t, 6> kCoilPiQ = {
    3,    // S
    10,   // R
    30,   // P
    100,  // M
    100,  // MIL-SPEC
    300,  // Lower
};

// MIL-HDBK-217F N2: piE in tenths.
constexpr EnvTable kPiE = {
//  GB  GF  GM   NS  NU   AIC AIF AUC AUF ARW  SF  MF   ML   CL
    10, 60, 120, 50, 160, 60, 80, 70, 90, 240, 5, 130, 340, 6100};

// The hot spot: 1.1 x the rise above the item temperature; piT with Ea 0.11 eV.
constexpr double kHotSpotFactor = 1.1;
constexpr double kPiTConstant = -1276.5463618428687;  // -0.11 / 8.617e-5

// The widths equal what the cell formats print: " %-30.30s " gives 32 characters, " %-8.8s " gives
// 10 and " %-5.5s " gives 7. Change a width together with its heading text and its format, or the
// columns no longer line up.
constexpr ColumnDesc kInputColumns[] = {
    {"         Family type            ", 32},
    {"   Qual   ", 10},
    {"  DT   ", 7},
};
constexpr ColumnDesc kResultColumns[] = {
    {"   Lb     ", 10}, {" PI  q ", 7}, {"   PI  t  ", 10}, {" PI  e ", 7},
};
// Both order lists are permutations of 1-based column numbers, so a column added above needs its
// number here too.
constexpr std::int16_t kInputOrder[] = {1, 3, 2};
constexpr std::int16_t kResultOrder[] = {1, 4, 3, 2};
// WorkersWithView takes this as a template argument, so it has to stay a constant expression, and
// so do the arrays it refers to.
constexpr FamilyView kView = {kInputColumns, kResultColumns, kInputOrder, kResultOrder};

// One row for each of kResultColumns, in the same sequence; the formats print 10, 7, 10 and 7
// characters to match its widths.
constexpr RealColumn kResultCells[] = {
    {kIndLambdaB, 8, 3, " %-8.8s "}, {kIndPiQ, 5, 2, " %-5.5s "}, {kIndPiT, 8, 3, " %-8.8s "},
    {kIndPiE, 5, 2, " %-5.5s "},
};

// The view's names of the Types: not quite the combo box's.

}  // namespace

const FieldTable kInductiveFields = Table(kFieldDescs);

// Multiplies a base rate by quality, temperature and environment factors. Each refusal returns
// before the two stores at the end, so a refused item gets neither new factors nor a new failure
// rate from them.
std::int16_t CalcItemInductive(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;
  const float ambient = get_f32(item, kItemTemperature);

  // Everything read through r comes after this call; keep that order when adding a parameter.
  StartModel(item, kIndFactorBytes, {kIndType, kIndTransformerQuality, kIndCoilQuality});

  const std::uint8_t type = r[kIndType];
  const std::int16_t* base = TableEntry(kLambdaB, type);
  if (base == nullptr) return RefuseNotDefined(msg, "Type");

  float piE = 1.0f, piQ = 1.0f;
  // On a hybrid substrate both factors stay 1, and neither the environment nor the quality is
  // looked up, so an undefined one does not refuse the item there.
  if (!OnHybridSubstrate(item)) {
    if (!EnvironmentFactor(item, kPiE, kTenths, &piE, msg)) return RC_MESSAGES;
    if (type < kTransformerTypes) {
      const std::int16_t* q = TableEntry(kTransformerPiQ, r[kIndTransformerQuality]);
      if (q == nullptr) return RefuseNotDefined(msg, "Quality");
      piQ = static_cast<float>(*q);
    } else {
      const std::int16_t* q = TableEntry(kCoilPiQ, r[kIndCoilQuality]);
      if (q == nullptr) return RefuseNotDefined(msg, "Quality");
      // The table holds hundredths: M is 100 and gives 1.0, S is 3 and gives 0.03.
      piQ = static_cast<float>(*q) * 0.01f;
    }
  }

  // The rise is required on a hybrid substrate as well, since piT is applied in both cases.
  const float rise = get_f32(r, kIndTempRise);
  if (!RequireReal(rise, "T. raise", msg)) return RC_MESSAGES;
  // A rise of 20 over an ambient of 40 gives 20 x 1.1 + 40 = 62 degrees. The range test must come
  // before the Arrhenius factor, which works with the reciprocal of the absolute temperature.
  const double hotSpot = static_cast<double>(rise) * kHotSpotFactor + static_cast<double>(ambient);
  if (!AboveAbsoluteZero(hotSpot)) {
    AppendMessage(msg, " Out of temperature range\n");
    return RC_MESSAGES;
  }

  const float lambdaB = static_cast<float>(*base * 0.00001);
  const float piT = static_cast<float>(ArrheniusFactorD(hotSpot, kPiTConstant));
  // A flyback transformer of Lower quality in GF has 540 x 0.00001 = 0.0054, piQ 3 and piE 6.0, so
  // the result is 0.0972 x piT.
  const float lambdaP = lambdaB * piQ * piT * piE;

  // The factors go into the entered block, although the inputs were read from the resolved one.
  PutFactors(f, {{kIndLambdaP, lambdaP}, {kIndLambdaB, lambdaB}, {kIndPiQ, piQ}, {kIndPiT, piT}, {kIndPiE, piE}});
  put_f32(item, kItemFailureRate, lambdaP);
  return RC_DONE;
}

// Judges the quality alone. A Type outside the table is not reported here; CalcItemInductive
// refuses it.
std::int16_t CheckItemInductive(char** msg, std::uint8_t* item) {
  const std::uint8_t* r = item + kItemResolved;
  const std::uint8_t type = r[kIndType];
  if (type >= 1 && type <= kTransformerTypes) {
    const std::uint8_t q = r[kIndTransformerQuality];
    // The upper limit follows the table's size, but the message names the levels by hand, so a new
    // row needs its name added there.
    if (q < 1 || q > std::size(kTransformerPiQ)) {
      AppendMessage(msg, "%s <Mil-Spec> or <Lower>\n", " Quality level must be");
      return RC_MESSAGES;
    }
    return RC_DONE;
  }
  // Coils, and a Type not chosen.
  const std::uint8_t q = r[kIndCoilQuality];
  if (q < 1 || q > std::size(kCoilPiQ)) {
    AppendMessage(msg, "%s <S>,<R>,<P>,<M>,<Mil> or <Lower>\n", " Quality level must be");
    return RC_MESSAGES;
  }
  return RC_DONE;
}

// FamilyCell gets the result cells as a table, while the lambda prints the input columns, numbered
// from 1 as in kInputColumns.
std::int16_t GetFieldInductive(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  return FamilyCell(mode, column, buffer, item, kResultCells, [&](const std::uint8_t* b) {
    switch (column) {
      case 1: ListCell(buffer, " %-30.30s ", kInductiveTypeTexts, b[kIndType]); break;
      case 2:
        // The record keeps a quality for each kind of part, and the Type decides which one the
        // shared column shows.
        if (b[kIndType] > kTransformerTypes)
          ListCell(buffer, " %-8.8s ", kInductiveCoilQualityTexts, b[kIndCoilQuality]);
        else
          ListCell(buffer, " %-8.8s ", kMilSpecLowerTexts, b[kIndTransformerQuality]);
        break;
      case 3: RealCell(buffer, " %-5.5s ", 5, 1, get_f32(b, kIndTempRise)); break;
      default: break;
    }
  });
}

// ---- The dialog ----

namespace {

// Template 125's lists, byte for byte.
static_assert(std::size(kInductiveTypeItems) == kInductiveTypes + 1);

}  // namespace

// The last label relies on an octal escape ending after three digits; written in hex, the escape
// would swallow the C that follows.
const DialogItem kInductiveControls[11] = {
    DlgText(IDC_STATIC, "Type:"),      DlgCombo(IDC_TYPE, kInductiveTypeItems),
    DlgText(IDC_STATIC, "TRANSFORMERS"),
    DlgText(IDC_STATIC, "Quality:"),   DlgCombo(IDC_IND_TRANSFORMER_QUALITY, kMilSpecLowerItems),
    DlgText(IDC_STATIC, "COILS"),
    DlgText(IDC_STATIC, "Quality:"),   DlgCombo(IDC_IND_COIL_QUALITY, kInductiveCoilQualityItems),
    DlgText(IDC_STATIC, "T. raise:"),  DlgEdit(IDC_IND_TEMP_RISE),
    DlgText(IDC_STATIC, "\260C"),
};

// Each binding ties a control to a record offset and a member. The fields at 5, 10 and 14 have no
// control, so imported values there do not appear in the dialog.
CInductiveDlg::CInductiveDlg(UINT templateId, CWnd* parentWindow) : CFieldListDlg(templateId, parentWindow) {
  Bind({
      ListField(IDC_IND_COIL_QUALITY, kIndCoilQuality, m_nCoilQuality, kLibrary),
      ListField(IDC_IND_TRANSFORMER_QUALITY, kIndTransformerQuality, m_nTransformerQuality, kLibrary),
      TypeField(kIndType, m_nType, kLibrary),
      FloatField(IDC_IND_TEMP_RISE, kIndTempRise, m_fTempRise, kOperating),
  });
  Bind(SmtTailFields(m_nLeadConfig, m_fDistance));
}

const FamilyWorkers kInductiveWorkers =
    WorkersWithView<kView>(CalcItemInductive, CheckItemInductive, GetFieldInductive, &kInductiveFields);


// ---- Parts-list import ----

namespace {

enum ImportKey : int { kPowl, kQual, kRada, kTmpr, kTfwt, kType };
// ForEachKeyword keeps a view of this table in a static index, so it must have static storage. A
// field need only begin with the keyword: QUALITY=S is read as QUAL with the value S.
constexpr ImportKeyword kImportKeywords[] = {
    {"POWL", kPowl}, {"QUAL", kQual}, {"RADA", kRada}, {"TMPR", kTmpr}, {"TFWT", kTfwt}, {"TYPE", kType},
};
// The numbers are 1-based Types, positions in kLambdaB, so reordering that table means renumbering
// these words. No transformer word yields Type 5.
constexpr ImportWord kCoilTypeWords[] = {{"FIXE", 7}, {"VARI", 8}};
constexpr ImportWord kTransformerTypeWords[] = {{"FLYB", 1}, {"AUDT", 2}, {"PULT", 3}, {"PTRF", 4}, {"RFTR", 6}};
constexpr ImportWord kCoilQualityWords[] = {{"S", 1}, {"R", 2}, {"P", 3}, {"M", 4}, {"MSPC", 5}, {"LOW", 6}};
constexpr ImportWord kTransformerQualityWords[] = {{"MSPC", 1}, {"LOW", 2}};

// Declared fields that only the import writes: a byte of coils and two floats.
constexpr std::size_t kIndCoilByte = 5;
constexpr std::size_t kIndPowerLoss = 10;
constexpr std::size_t kIndTransformerFloat = 14;

// The Type each device code implies: CL coil, fixed inductor or choke; TF flyback transformer.
constexpr std::uint8_t kPresetTypes[] = {7, 1};
// These codes are also the 1-based positions in kPresetTypes: 1 picks Type 7 and 2 picks Type 1.
constexpr std::uint8_t kSubTypeCL = 1, kSubTypeTF = 2;

}  // namespace

// Fills the entered block from the line. With a device code other than CL or TF no Type is preset
// and just TMPR and POWL are stored. The line's TEMP value is not used.
std::int16_t ImportItemInductive(std::uint8_t*, std::uint8_t* item, const ImportRest& rest, std::uint8_t subType,
                                 ImportTemperature) {
  std::uint8_t* b = item + kItemEntered;
  // The preset comes first so that a TYPE field can replace it; an unknown word leaves it
  // standing.
  PutImportPreset(b, kIndType, kPresetTypes, subType);
  const bool coil = subType == kSubTypeCL;
  const bool transformer = subType == kSubTypeTF;
  ForEachKeyword(rest, kImportKeywords, [&](int key, ImportText value) {
    switch (key) {
      case kType:
        // The whole value must match, case included: TYPE=VARI stores 8, while TYPE=FIXED matches
        // nothing and keeps the Type already there.
        if (coil) PutImportChoice(b, kIndType, LookUpWord(kCoilTypeWords, value, WordMatch::kExact));
        if (transformer) PutImportChoice(b, kIndType, LookUpWord(kTransformerTypeWords, value, WordMatch::kExact));
        break;
      case kQual:
        if (coil) PutImportChoice(b, kIndCoilQuality, LookUpWord(kCoilQualityWords, value, WordMatch::kExact));
        if (transformer)
          PutImportChoice(b, kIndTransformerQuality, LookUpWord(kTransformerQualityWords, value, WordMatch::kExact));
        break;
      // A value without digits stores 0, whereas nan, inf or one beyond the float range leaves the
      // field as it was.
      case kTmpr: PutImportReal(b, kIndTempRise, ReadReal(value)); break;
      case kPowl: PutImportReal(b, kIndPowerLoss, ReadReal(value)); break;
      case kRada:
        // Just the low 8 bits are kept: 300 stores 44 and -1 stores 255.
        if (coil) PutImportByte(b, kIndCoilByte, ReadInteger(value));
        break;
      case kTfwt:
        // Its low 8 bits, as a float.
        if (transformer) put_f32(b, kIndTransformerFloat, static_cast<std::uint8_t>(ReadInteger(value)));
        break;
      default: break;
    }
  });
  return 0;
}

}  // namespace zenpr20
