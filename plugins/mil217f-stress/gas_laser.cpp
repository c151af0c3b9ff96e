// Gas lasers, MIL-HDBK-217F N2.
#include "plugins/mil217f-stress/gas_laser.h"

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

// The offsets rise through the parameter block without a gap. Bytes 3 and 20 are listed although
// they have no named constant and the model reads neither.
constexpr FieldDesc kFieldDescs[] = {
    {FT_LIST, 0, 0},           {FT_LIST, 0, kGasType},     {FT_BYTE, 0, kGasSurfaces},
    {FT_BYTE, 0, 3},           {FT_FLOAT, 0, kGasBeamPower}, {FT_FLOAT, 0, kGasOverfill},
    {FT_FLOAT, 0, kGasBallast}, {FT_FLOAT, 0, kGasCurrent}, {FT_FLOAT, 0, 20},
};
static_assert(std::size(kFieldDescs) == 9);

// Types as the model sees them, counted from 0. The dialog and the import count from 1 because
// "---" comes first, so CO2 sealed is stored as 4 and reaches the model's switch as 3.
enum GasType : std::uint8_t { kHeliumNeon, kHeliumCadmium, kArgon, kCo2Sealed, kCo2Flowing };

// The result view's columns; three title lines, one after another.
constexpr ColumnDesc kResultColumns[] = {
    {"  L media ", 10}, {" L coupling ", 12}, {" PI  e", 6}, {" PI  o", 6}, {" PI  b", 6}, {"PI  os", 6},
};
constexpr std::int16_t kResultOrder[] = {1, 2, 3, 4, 5, 6};

// Each row gives the factor's offset, the number width, the decimals and the cell format. The
// format adds a blank on both sides, so a width of 8 fills the 10 characters of its column in
// kResultColumns.
constexpr RealColumn kResultCells[] = {
    {kGasLambdaMedia, 8, 3, " %-8.8s "}, {kGasLambdaCoupling, 10, 3, " %-10.10s "}, {kGasPiE, 4, 2, " %-4.4s "},
    {kGasPiO, 4, 3, " %-4.4s "},         {kGasPiB, 4, 2, " %-4.4s "},              {kGasPiOS, 4, 2, " %-4.4s "},
};

constexpr const char* kTypeTexts[] = {"Helium/Neon", "Helium/Cadm", "Argon Ion", "CO2 sealed", "CO2 flowing"};

// piOS of the CO2 lasers: the surface count, 1 while none is given.
float OpticalSurfaces(const std::uint8_t* r) {
  // Both markers stand for a count that was not given and must not be used as numbers. A count of
  // 2 gives 2.0.
  const std::uint8_t n = r[kGasSurfaces];
  return n == kByteNotApplicable || n == kByteAny ? 1.0f : static_cast<float>(n);
}

// All factors start at 0, and a laser sets only those it uses. A helium/neon laser therefore
// stores 0 for coupling, piO, piB and piOS.
struct Factors {
  float media = 0.0f, coupling = 0.0f, piO = 0.0f, piB = 0.0f, piOS = 0.0f, lambdaP = 0.0f;
};

// The sealed CO2 laser's limits, each reported; then lambda_media x piO x piB + 10 x piOS.
std::int16_t Co2Sealed(const std::uint8_t* r, float piE, Factors* x, char** msg) {
  const float current = get_f32(r, kGasCurrent);
  const float overfill = get_f32(r, kGasOverfill);
  const float ballast = get_f32(r, kGasBallast);
  // The three limits are tested one after another and only noted here, so one calculation reports
  // every limit that is broken.
  bool refused = false;
  // Written as "not inside" so that a marker or a NaN is refused with the limit's message.
  if (!(current >= 10.0f && current <= 150.0f)) {
    AppendMessage(msg, " Current value must be between 10 and 150 ma \n");
    refused = true;
  }
  if (!(overfill <= 50.0f)) {
    // AppendMessage takes a printf format, so the percent sign is doubled to print once.
    AppendMessage(msg, " Overfill percent may not exceed 50%% \n");
    refused = true;
  }
  if (!(ballast <= 200.0f)) {
    AppendMessage(msg, " Percent of ballast volumetric increase may not exceed 200%%\n");
    refused = true;
  }
  if (refused) return RC_MESSAGES;
  // The two percentages have only an upper limit above, so values below it that are not usable
  // numbers are caught here. The current needs no second test, because its range is closed at both
  // ends.
  if (!RequireReal(overfill, "% CO2 overfill", msg) || !RequireReal(ballast, "Ballast volumetric increase", msg))
    return RC_MESSAGES;
  x->piOS = OpticalSurfaces(r);
  // 10 mA gives 240 and 150 mA gives 9900. The line crosses zero near 6.5 mA, so the lower limit
  // on the current also keeps this term positive.
  x->media = 69.0f * current - 450.0f;
  // No overfill gives 1.0, and the limit of 50 percent gives 0.5.
  x->piO = 1.0f - 0.01f * overfill;
  // 0.33 to the power of the ballast share: 0 percent gives 1, 100 percent 0.33 and 200 percent
  // about 0.109.
  x->piB = static_cast<float>(std::pow(0.33, static_cast<double>(0.01f * ballast)));
  // With 50 mA, 20 percent overfill, 100 percent ballast, two surfaces and piE 1.0 this is 3000 x
  // 0.8 x 0.33 + 20 = 812. The surfaces add to the media term here, while in Co2Flowing they
  // multiply.
  x->lambdaP = (x->media * x->piO * x->piB + 10.0f * x->piOS) * piE;
  // Only a percentage far below zero gets here.
  if (!std::isfinite(x->piB)) return RefuseNotDefined(msg, "Ballast volumetric increase");
  // piB has been found finite by now, so an overflow left over is put down to the overfill, which
  // has no lower limit.
  if (!std::isfinite(x->lambdaP)) return RefuseNotDefined(msg, "% CO2 overfill");
  return RC_DONE;
}

// Only the coupling term counts here and media stays 0. With 0.5 kW, two surfaces and piE 1.0 the
// rate is 150 x 1.0 x 2 = 300.
std::int16_t Co2Flowing(const std::uint8_t* r, float piE, Factors* x, char** msg) {
  x->piOS = OpticalSurfaces(r);
  const float power = get_f32(r, kGasBeamPower);
  // Negated like the current's test, so that a NaN, which fails every comparison, is refused too.
  if (!(power >= 0.01f && power <= 1.0f)) {
    AppendMessage(msg, " Beam average power output must be between 0.01 and 1 kW\n");
    return RC_MESSAGES;
  }
  x->coupling = 300.0f * power;
  x->lambdaP = x->coupling * piE * x->piOS;
  return RC_DONE;
}

}  // namespace

const FieldTable kGasLaserFields = {static_cast<std::uint16_t>(std::size(kFieldDescs)), kFieldDescs};

// Inputs are read from the resolved block only, because the factor block f lies over the entered
// parameters. Each refusal returns before PutFactors, so neither the factors nor the failure rate
// are stored for a refused item.
std::int16_t CalcItemGasLaser(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;
  StartModel(item, kGasFactorBytes, {kGasType});

  float piE = 0.0f;
  if (!EnvironmentFactor(item, kLaserPiE, kTenths, &piE, msg)) return RC_MESSAGES;
  // The entry for CL in kLaserPiE is 0 and marks an environment without a factor. The test must
  // come before the substrate step, which would replace the 0 by 1.
  if (piE == 0.0f) {
    AppendMessage(msg, " Not applicable in this environment\n");
    return RC_MESSAGES;
  }
  // The substrate carries the environment; CL stays refused.
  if (OnHybridSubstrate(item)) piE = 1.0f;

  Factors x;
  switch (r[kGasType]) {
    case kHeliumNeon:
      x.media = 84.0f;
      x.lambdaP = x.media * piE;
      break;
    case kHeliumCadmium:
      x.media = 228.0f;
      x.lambdaP = x.media * piE;
      break;
    // The one type with both fixed terms: 457 + 6 = 463, which at NS (piE 3.0) gives 1389.
    case kArgon:
      x.media = 457.0f;
      x.coupling = 6.0f;
      x.lambdaP = (x.media + x.coupling) * piE;
      break;
    case kCo2Sealed:
      if (Co2Sealed(r, piE, &x, msg) != RC_DONE) return RC_MESSAGES;
      break;
    case kCo2Flowing:
      if (Co2Flowing(r, piE, &x, msg) != RC_DONE) return RC_MESSAGES;
      break;
    default:
      AppendMessage(msg, " Wrong type of laser \n");
      return RC_MESSAGES;
  }

  PutFactors(f, {{kGasLambdaP, x.lambdaP}, {kGasLambdaMedia, x.media}, {kGasLambdaCoupling, x.coupling}, {kGasPiE, piE},
                 {kGasPiO, x.piO}, {kGasPiB, x.piB}, {kGasPiOS, x.piOS}});
  // The failure rate is kept in the item as well as in the factor block, and both must hold the
  // same value.
  put_f32(item, kItemFailureRate, x.lambdaP);
  return RC_DONE;
}

// The limits on current, overfill, ballast and beam power are tested during the calculation
// instead.
std::int16_t CheckItemGasLaser(char**, std::uint8_t*) { return RC_DONE; }

std::int16_t GetFieldGasLaser(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  return FamilyCell(mode, column, buffer, item, kResultCells,
                    [&](const std::uint8_t* b) { GasLaserInputCell(column, buffer, b, kTypeTexts, 16); });
}

void GasLaserInputCell(std::int16_t column, char* buffer, const std::uint8_t* entered,
                       std::span<const char* const> typeTexts, std::int16_t surfacesWidth) {
  // The case numbers are positions in kGasLaserInputColumns, counted from 1, not places in
  // kGasLaserInputOrder. Each format is two characters narrower than its column, for the blanks
  // around the text. An unknown column leaves the buffer as it was.
  switch (column) {
    case 1: ListCell(buffer, " %-14.14s ", typeTexts, entered[kGasType]); break;
    case 2: LongCell(buffer, " %-16.16s ", FT_BYTE, surfacesWidth, entered[kGasSurfaces]); break;
    case 3: RealCell(buffer, " %-16.16s ", 16, 3, get_f32(entered, kGasBeamPower)); break;
    case 4: RealCell(buffer, " %-10.10s ", 10, 3, get_f32(entered, kGasOverfill)); break;
    case 5: RealCell(buffer, " %-10.10s ", 10, 3, get_f32(entered, kGasBallast)); break;
    case 6: RealCell(buffer, " %-16.16s ", 16, 3, get_f32(entered, kGasCurrent)); break;
    default: break;
  }
}

// ---- The dialog ----

namespace {

// Template 123's list, byte for byte.
constexpr const char* kTypeItems[] = {"---", "Helium|Neon", "Helium|Cadm", "Argon ", "CO2 sealed", "CO2 flowing"};

}  // namespace

const DialogItem kGasLaserTypeControls[2] = {
    DlgText(IDC_STATIC, "Type:"), DlgCombo(IDC_TYPE, kTypeItems),
};

// The header declares the same length. An array with a stated length accepts too few entries and
// fills the rest with empty ones, so removing a control here means changing both places.
const DialogItem kGasLaserParameterControls[15] = {
    DlgText(IDC_STATIC, "(CO2 sealed or CO2 flowing)"),
    DlgText(IDC_STATIC, "# of active optical surfaces:"), DlgEdit(IDC_GAS_SURFACES),
    DlgText(IDC_STATIC, "(CO2 flowing)"),
    DlgText(IDC_STATIC, "Beam average power:"),          DlgEdit(IDC_GAS_BEAM_POWER),
    DlgText(IDC_STATIC, "kW"),
    DlgText(IDC_STATIC, "(CO2 sealed)"),
    DlgText(IDC_STATIC, "Ballast volumetric increase:"), DlgEdit(IDC_GAS_BALLAST),
    DlgText(IDC_STATIC, "Current through tube:"),        DlgEdit(IDC_GAS_CURRENT),
    DlgText(IDC_STATIC, "mA"),
    DlgText(IDC_STATIC, "% CO2 overfill:"),              DlgEdit(IDC_GAS_OVERFILL),
};

// The order the dialog enables its controls in.
constexpr int kGasLaserEnableOrder[] = {
    IDC_GAS_BALLAST, IDC_GAS_BEAM_POWER, IDC_GAS_OVERFILL, IDC_GAS_CURRENT, IDC_GAS_SURFACES
};

CGasLaserDlg::CGasLaserDlg(UINT templateId, CWnd* parentWindow) : CFieldListDlg(templateId, parentWindow) {
  Bind({
      TypeField(kGasType, m_nType, kLibrary),
      ByteField(IDC_GAS_SURFACES, kGasSurfaces, m_nSurfaces, kLibrary),
      FloatField(IDC_GAS_BEAM_POWER, kGasBeamPower, m_fBeamPower, kLibrary),
      FloatField(IDC_GAS_BALLAST, kGasBallast, m_fBallast, kLibrary),
      FloatField(IDC_GAS_CURRENT, kGasCurrent, m_fCurrent, kLibrary),
      FloatField(IDC_GAS_OVERFILL, kGasOverfill, m_fOverfill, kLibrary),
  });
  // Only the five edit fields are in the order list; the Type combo box is not.
  EnableInOrder(kGasLaserEnableOrder);
}

constexpr FamilyView kGasLaserView = {kGasLaserInputColumns, kResultColumns, kGasLaserInputOrder, kResultOrder};
const FamilyWorkers kGasLaserWorkers =
    WorkersWithView<kGasLaserView>(CalcItemGasLaser, CheckItemGasLaser, GetFieldGasLaser, &kGasLaserFields);

// ---- Parts-list import ----

namespace {

enum ImportKey : int { kPbvi, kPfil, kDtcr, kNaos, kOutp };
constexpr ImportKeyword kImportKeywords[] = {
    {"PBVI", kPbvi}, {"PFIL", kPfil}, {"DTCR", kDtcr}, {"NAOS", kNaos}, {"OUTP", kOutp},
};
// The Type each device code implies: AI argon, CF CO2 flowing, CS CO2 sealed, HC helium-cadmium,
// HN helium-neon.
constexpr std::uint8_t kPresetTypes[] = {3, 5, 4, 2, 1};
// These are SubTypes, numbered by device code, not Types: flowing is SubType 2 but Type 5, sealed
// SubType 3 but Type 4.
constexpr std::uint8_t kSubTypeFlowing = 2, kSubTypeSealed = 3;

}  // namespace

std::int16_t ImportItemGasLaser(std::uint8_t*, std::uint8_t* item, const ImportRest& rest, std::uint8_t subType,
                                ImportTemperature) {
  std::uint8_t* b = item + kItemEntered;
  // SubTypes count from 1, so CS (3) reads entry 2 and stores Type 4, CO2 sealed. A SubType
  // outside 1 to 5 leaves the Type as it was.
  if (subType >= 1 && subType <= std::size(kPresetTypes)) b[kGasType] = kPresetTypes[subType - 1u];
  const bool flowing = subType == kSubTypeFlowing;
  const bool sealed = subType == kSubTypeSealed;
  // A keyword that does not belong to the device code is skipped without a message. The early
  // returns share the type void with the plain return, so the helpers called in them must return
  // nothing.
  ForEachKeyword(rest, kImportKeywords, [&](int key, ImportText value) {
    if (key == kNaos && (flowing || sealed)) return PutImportByte(b, kGasSurfaces, ReadInteger(value));
    if (key == kOutp && flowing) return PutImportReal(b, kGasBeamPower, ReadReal(value));
    // Overfill, ballast and current belong to the sealed CO2 laser alone.
    if (!sealed) return;
    if (key == kPfil) PutImportReal(b, kGasOverfill, ReadReal(value));
    if (key == kPbvi) PutImportReal(b, kGasBallast, ReadReal(value));
    if (key == kDtcr) PutImportReal(b, kGasCurrent, ReadReal(value));
  });
  return 0;
}

}  // namespace zenpr20
