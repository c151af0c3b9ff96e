// Semiconductor lasers, MIL-HDBK-217F N2.
#include "plugins/mil217f-stress/family_frame.h"
#include "plugins/mil217f-stress/semiconductor_laser.h"

#include <cmath>
#include <cstring>

#include "platform/bytes.h"
#include "plugins/framework/exchange.h"
#include "plugins/framework/format.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/import_kit.h"
#include "plugins/mil217f-stress/semiconductor.h"
#include "plugins/mil217f-stress/semiconductor_kit.h"

namespace zenpr20 {
namespace {

using namespace framework;
using namespace framework::field_desc;
using bytes::get_f32;
using bytes::put_f32;

constexpr FieldDesc kFieldDescs[] = {
    L(0), L(kSldType), L(kSldApplication), L(kSldConstruction),
    F(kSldRatedPower), F(kSldRequiredPower), F(kSldDutyCycle), F(kSldCurrent), F(kSldDeltaTjc), F(kSldTheta),
    F(kSldPower),
};
// Four list bytes and seven floats; a field added to the table must change this count too.
static_assert(std::size(kFieldDescs) == 11);

// The model compares 0-based values, while the import below writes 1-based ones: InGaAs is 1 here
// and 2 in kTechnologyWords.
constexpr std::uint8_t kInGaAs = 1;          // 0-based Type
constexpr std::uint8_t kCw = 0;              // 0-based Application
// Likewise the third construction, which the import writes as 3 for NHNF.
constexpr std::uint8_t kNoFacetCoating = 2;  // 0-based Construction

// Tells the shared junction code where this family keeps its three inputs and its substrate theta;
// calculation, check and view all pass it, so they work on the same fields.
constexpr JunctionFields kJunction = {kSldDeltaTjc, kSldTheta, kSldPower, kSldSubstrateTheta};

// The temperature message as the 16-bit code stored it, in code page 437 (pi 0xE3, degree
// 0xF8); it names 25 to 100 C while the test refuses outside 20 to 75 C.
constexpr const char* kTemperatureRange = " \xE3t is valid for +25\xF8" "C <= T <= +100\xF8" "C";

// Returns RC_MESSAGES so that a refusal in the model is a single return statement.
std::int16_t Refuse(char** msg, const char* text) {
  AppendMessage(msg, "%s\n", text);
  return RC_MESSAGES;
}

// Columns: input view, then result view.
constexpr ColumnDesc kInputColumns[] = {
    {"  Technology    ", 16},
    {" Source    current  ", 10},
    {"        Construction               ", 35},
    {"  POWER     (mW)      Rated   ", 10},
    {" Required   POWER      (mW)   ", 10},
    {" Duty   cycle ", 7},
    {" Forward   Current    (mA)    ", 10},
    {" Theta  jc/ja ", 7},
    {" Power     actual   ", 10},
    {" Tc/Ta ", 7},
    {"  Tj   ", 7},
};

constexpr const char* kTypeTexts[] = {"GaAs/AlGaAS", "InGaAs/InGaAsP"};

}  // namespace

const FieldTable kSemiconductorLaserFields = Table(kFieldDescs);

// Each refusal returns before PutFactors, so neither the factors nor the failure rate of a refused
// item are written. The steps run from type, current and optical power to the factors that depend
// on the substrate, and end with Tj, which must be known before piT.
std::int16_t CalcItemSemiconductorLaser(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;
  // The substrate theta's offset is passed twice: once as the byte count of the factors, which end
  // where that slot begins, and once as the slot to mark not applicable. This must come before the
  // inputs are read.
  StartJunctionModel(item, kSldSubstrateTheta, kSldSubstrateTheta, kSldType, kSldConstruction);

  const float lambdaB = r[kSldType] == kInGaAs ? 5.65f : 3.23f;
  // A marker, far above 25 A, takes the same message.
  const float current = get_f32(r, kSldCurrent);
  // The test is written in the positive so that a NaN, which fails both comparisons, is refused
  // too. A current of 0 is accepted and makes piI, and so the whole product, 0.
  if (!(current >= 0.0f && current <= 25.0f)) return Refuse(msg, " Acceptable Current is beetwen 0 and 25A");
  // 1 A gives 1.0 and 10 A about 4.79.
  const float piI = static_cast<float>(std::pow(static_cast<double>(current), 0.68));

  const float rated = get_f32(r, kSldRatedPower), required = get_f32(r, kSldRequiredPower);
  // Equal powers would divide by zero in piP. With the sign tests that follow, this also means the
  // rated power is above 0.
  if (!(rated > required)) return Refuse(msg, " The Rated Power must exceed the Required Power ");
  if (!RequireNonNegative(rated, "Power Rated", msg) || !RequireNonNegative(required, "Power Required", msg))
    return RC_MESSAGES;
  // Rated 10 mW and required 5 mW give 5 / 5 = 1.0; required 9 mW gives 5 / 1 = 5.0. With nothing
  // required it is 0.5, the least it can be.
  const float piP = 0.5f * rated / (rated - required);

  // The neutral value 1 makes piQ, piE and piA drop out of the product for a part on a hybrid
  // substrate, where the branch below sets only Tj.
  float piQ = 1.0f, piE = 1.0f, piA = 1.0f, tj = 0.0f;
  if (OnHybridSubstrate(item)) {
    // The rise is 20 C when nothing gives one, and the die factor is fixed because pinsOffset is
    // 0. A host value of 0.01 gives theta = 0.0192 / 0.04726^2, about 8.6.
    constexpr SubstrateThermal kSubstrate = {20.0f, 0.0092, 0.04726, 0};
    if (!JunctionTemperature(item, kJunction, &kSubstrate, &tj, msg)) return RC_MESSAGES;
  } else {
    // Quality here follows from the construction; this family has no separate quality list.
    piQ = r[kSldConstruction] == kNoFacetCoating ? 3.3f : 1.0f;
    // The table is in tenths, so an entry of 170 becomes 17.0.
    if (!EnvironmentFactor(item, kOptoelectronicPiE, kTenths, &piE, msg)) return RC_MESSAGES;
    if (r[kSldApplication] == kCw) {
      piA = 4.4f;
    } else {
      // A share of the time: never below 0, nor above 100 as a fraction or in percent.
      const float duty = get_f32(r, kSldDutyCycle);
      if (!RequireNonNegative(duty, "Duty Cycle", msg)) return RC_MESSAGES;
      if (duty > 100.0f) return RefuseOutOfRange(msg, "Duty Cycle");
      // The limit of 100 keeps this factor at 10 or below; a duty cycle of 0.25 gives 0.5.
      piA = std::sqrt(duty);
    }
    if (!JunctionTemperature(item, kJunction, nullptr, &tj, msg)) return RC_MESSAGES;
  }
  // Applies to Tj from either branch, not to the item temperature: an item at 50 C with a Delta
  // Tjc of 30 reaches 80 C and is refused.
  if (tj < 20.0f || tj > 75.0f) return Refuse(msg, kTemperatureRange);
  const float piT = static_cast<float>(ArrheniusFactorD(tj, -4635.0));

  // Each factor is bounded (duty, current, Tj; rated / (rated - required) of two non-negative
  // floats at most 2^24), so the product is finite.
  const float lambdaP = lambdaB * piA * piI * piP * piQ * piE * piT;

  // All factors are stored, including those left at 1.
  PutFactors(f, {{kSldLambdaB, lambdaB}, {kSldPiA, piA}, {kSldPiI, piI}, {kSldPiP, piP}, {kSldPiQ, piQ}, {kSldPiE, piE},
                 {kSldPiT, piT}, {kSldLambdaP, lambdaP}});
  // The item's own failure rate repeats lambda_p from the factor block, so the two must be written
  // together.
  put_f32(item, kItemFailureRate, lambdaP);
  return RC_DONE;
}

// Only a real zero is refused; a field that is not defined passes. The comparison with the
// required power is left to the model.
bool CheckRatedOpticalPower(const std::uint8_t* item, char** msg) {
  const float rated = get_f32(item + kItemResolved, kSldRatedPower);
  if (IsDefinedReal(rated) != 0 && rated == 0.0f) {
    AppendMessage(msg, " Rated optical power = 0\n");
    return false;
  }
  return true;
}

std::int16_t CheckItemSemiconductorLaser(char** msg, std::uint8_t* item) {
  // The result stays 1 after this message whatever the junction inputs are.
  const bool passes = CheckRatedOpticalPower(item, msg);
  // Runs even after the message above, because it prepares the resolved block for the model rather
  // than judging it.
  CheckJunctionInputs(item, kJunction);
  return passes ? RC_DONE : RC_MESSAGES;
}

// Results come from the results block, inputs from the entered block. The junction cells are given
// the constant MODE_ITEM instead of `mode`, since ShowJunction keeps theta and power visible only
// for MODE_GLOBAL.
std::int16_t GetFieldSemiconductorLaser(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  if (mode == MODE_RESULTS) {
    RealColumnCell(kSemiconductorLaserResultCells, column, item + kItemResults, buffer);
    return 0;
  }
  // Unlike the other semiconductors, a given Delta Tjc hides theta and power in every mode.
  SemiconductorLaserInputCell(buffer, column, item + kItemEntered, kTypeTexts,
                              [&](JunctionColumn c) { JunctionCell(buffer, item, MODE_ITEM, kJunction, c); });
  return 0;
}

// ---- The dialog ----

namespace {

// Template 134's lists, byte for byte.
constexpr const char* kApplicationItems[] = {"---", "CW", "PULSED"};

}  // namespace

// Delta Tjc, theta and power are bound in the constructor but are not part of this list. CW and
// PULSED sit at positions 1 and 2, the numbers the import writes for CWAV and PULS.
const DialogItem kSemiconductorLaserControls[17] = {
    DlgText(IDC_STATIC, "Technology:"),      DlgCombo(IDC_TYPE, kSemiconductorLaserTypeItems),
    DlgText(IDC_STATIC, "Application:"),     DlgCombo(IDC_SLD_APPLICATION, kApplicationItems),
    DlgText(IDC_STATIC, "Duty Cycle:"),      DlgEdit(IDC_SLD_DUTY_CYCLE),
    DlgText(IDC_STATIC, "Forward Current:"), DlgEdit(IDC_SLD_CURRENT),         DlgText(IDC_STATIC, "A"),
    DlgText(IDC_STATIC, "Power Rated:"),     DlgEdit(IDC_SLD_RATED_POWER),     DlgText(IDC_STATIC, "mW"),
    DlgText(IDC_STATIC, "Power Required:"),  DlgEdit(IDC_SLD_REQUIRED_POWER),  DlgText(IDC_STATIC, "mW"),
    DlgText(IDC_STATIC, "Construction:"),    DlgCombo(IDC_SLD_CONSTRUCTION, kSemiconductorLaserConstructionItems),
};

// The order the dialog enables its controls in.
constexpr int kSemiconductorLaserEnableOrder[] = {
    IDC_SLD_APPLICATION, IDC_SLD_CONSTRUCTION, IDC_JUNCTION_DELTA_TJC, IDC_SLD_DUTY_CYCLE, IDC_SLD_CURRENT,
    IDC_SLD_RATED_POWER, IDC_SLD_REQUIRED_POWER, IDC_JUNCTION_THETA, IDC_JUNCTION_POWER
};

CSemiconductorLaserDlg::CSemiconductorLaserDlg(UINT templateId, CWnd* parentWindow)
    : CFieldListDlg(templateId, parentWindow) {
  // Each entry ties a control to a block offset and a member, and all three must agree. Delta Tjc
  // alone is kOperating, the rest are kLibrary.
  Bind({
      TypeField(kSldType, m_nType, kLibrary),
      ListField(IDC_SLD_APPLICATION, kSldApplication, m_nApplication, kLibrary),
      FloatField(IDC_SLD_DUTY_CYCLE, kSldDutyCycle, m_fDutyCycle, kLibrary),
      FloatField(IDC_SLD_CURRENT, kSldCurrent, m_fCurrent, kLibrary),
      FloatField(IDC_SLD_RATED_POWER, kSldRatedPower, m_fRatedPower, kLibrary),
      FloatField(IDC_SLD_REQUIRED_POWER, kSldRequiredPower, m_fRequiredPower, kLibrary),
      ListField(IDC_SLD_CONSTRUCTION, kSldConstruction, m_nConstruction, kLibrary),
      FloatField(IDC_JUNCTION_DELTA_TJC, kSldDeltaTjc, m_fDeltaTjc, kOperating),
      FloatField(IDC_JUNCTION_THETA, kSldTheta, m_fTheta, kLibrary),
      FloatField(IDC_JUNCTION_POWER, kSldPower, m_fPower, kLibrary),
  });
  // Nine of the ten bound controls are listed; the Type combo box is left out.
  EnableInOrder(kSemiconductorLaserEnableOrder);
}

// A global change leaves out the two temperatures.
constexpr FamilyView kSemiconductorLaserView = {kInputColumns, kSemiconductorLaserResultColumns,
                                                kSemiconductorLaserInputOrder, kSemiconductorLaserResultOrder, 9};
// The input view has 11 columns, and leaving out the two temperatures gives the 9 above; a new
// input column must be weighed against that number.
const FamilyWorkers kSemiconductorLaserWorkers =
    WorkersWithView<kSemiconductorLaserView>(CalcItemSemiconductorLaser, CheckItemSemiconductorLaser,
                                             GetFieldSemiconductorLaser, &kSemiconductorLaserFields);


// ---- Parts-list import ----

namespace {

// These keys reach the same switch as the shared kKey constants, so the two sets must not overlap.
enum ImportKey : int { kAppl, kAmps, kDvdc, kPack, kOutp, kRoop, kType };
constexpr ImportKeyword kImportKeywords[] = {
    {"APPL", kAppl}, {"CTMP", kKeyCtmp}, {"AMPS", kAmps}, {"DVDC", kDvdc},        {"MODE", kKeyMode},
    {"JTMP", kKeyJtmp}, {"PACK", kPack}, {"POWR", kKeyPowr}, {"OUTP", kOutp},     {"ROOP", kRoop},
    {"THCA", kKeyIgnored}, {"THJC", kKeyThjc}, {"TYPE", kType},
};
// Two words lead to the same technology: ALGS and GAAS both mean entry 1.
constexpr ImportWord kTechnologyWords[] = {{"ALGS", 1}, {"GAAS", 1}, {"INGA", 2}};
constexpr ImportWord kApplicationWords[] = {{"CWAV", 1}, {"PULS", 2}};
constexpr ImportWord kConstructionWords[] = {{"HERM", 1}, {"NHWF", 2}, {"NHNF", 3}};
constexpr TemperatureRuleFields kImportTemperature = {kSldDeltaTjc, kSldTheta, kSldPower};

constexpr std::uint8_t kPresetTechnology = 1;  // GaAs/AlGaAs

}  // namespace

std::int16_t ImportItemSemiconductorLaser(std::uint8_t* desc, std::uint8_t* item, const ImportRest& rest, std::uint8_t,
                                          ImportTemperature temp) {
  std::uint8_t* b = item + kItemEntered;
  // Set before the line is read, so that a TYPE keyword can replace it; a line without one stays
  // GaAs/AlGaAs.
  b[kSldType] = kPresetTechnology;
  return ImportJunctionLine(rest, kImportKeywords, kImportTemperature, b, desc, temp, [&](int key, ImportText value) {
    switch (key) {
      case kType: PutImportChoice(b, kSldType, LookUpWord(kTechnologyWords, value, WordMatch::kExact)); break;
      case kAppl: PutImportChoice(b, kSldApplication, LookUpWord(kApplicationWords, value, WordMatch::kExact)); break;
      case kPack: PutImportChoice(b, kSldConstruction, LookUpWord(kConstructionWords, value, WordMatch::kExact)); break;
      // OUTP is the rated power and ROOP the required one. OUTP 10 with ROOP 5 gives a piP of 1.0;
      // exchanged, the model would refuse the item.
      case kOutp: PutImportReal(b, kSldRatedPower, ReadReal(value)); break;
      case kRoop: PutImportReal(b, kSldRequiredPower, ReadReal(value)); break;
      case kDvdc: PutImportReal(b, kSldDutyCycle, ReadReal(value)); break;
      case kAmps: PutImportReal(b, kSldCurrent, ReadReal(value)); break;
      // Keywords with a shared key, such as CTMP or THJC, have no case of their own here.
      default: break;
    }
  });
}

}  // namespace zenpr20
