// Solid-state lasers, MIL-HDBK-217F N2.
#include "plugins/mil217f-stress/solid_state_laser.h"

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
#include "plugins/mil217f-stress/gas_laser.h"

namespace zenpr20 {
namespace {

using namespace framework;
using bytes::get_f32;
using bytes::put_f32;

// The block is packed: six single bytes, then eight floats from offset 6 to 37. The floats are not
// 4-byte aligned, so read and write them with get_f32 and put_f32, not through a float pointer.
constexpr FieldDesc kFieldDescs[] = {
    {FT_LIST, 0, 0},
    {FT_LIST, 0, kSslType},
    {FT_LIST, 0, kSslCooling},
    {FT_LIST, 0, kSslCleanliness},
    {FT_BYTE, 0, kSslSurfaces},
    {FT_BYTE, 0, 5},
    {FT_FLOAT, 0, kSslPulseRate},
    {FT_FLOAT, 0, kSslDiameter},
    {FT_FLOAT, 0, kSslArcLength},
    {FT_FLOAT, 0, kSslEnergy},
    {FT_FLOAT, 0, kSslPulseWidth},
    {FT_FLOAT, 0, kSslInputPower},
    {FT_FLOAT, 0, kSslEnergyDensity},
    {FT_FLOAT, 0, 34},
};
static_assert(std::size(kFieldDescs) == 14);


// Columns: input view, then result view; three title lines, one after another. The micro sign
// of the pulse width is code page 437's.
constexpr ColumnDesc kInputColumns[] = {
    {"        Type        ", 20},
    {" Cooling factor ", 8},
    {" Clean-  liness  factor ", 8},
    {" Active   optical  surface ", 9},
    {" Pulses /sec  ", 7},
    {" Size  diam  (mm) ", 6},
    {" Size  arc  (inch)", 6},
    {" ENERGY  pulse   (joule)", 8},
    {" Pulse  width  (\346sec)", 7},
    {" POWER     input     avrg(kW) ", 10},
    {" ENERGY  density", 8},
};
// Holds each of the eleven 1-based input columns once; a column added to kInputColumns needs its
// number here too.
constexpr std::int16_t kInputOrder[] = {1, 3, 5, 9, 10, 11, 8, 4, 6, 7, 2};

// Rows follow the columns of kSslResultColumns. Each format yields the text width plus two blanks,
// which must equal the column width: 8 + 2 = 10 for L media.
constexpr RealColumn kResultCells[] = {
    {kSslLambdaMedia, 8, 3, " %-8.8s "}, {kSslLambdaPump, 8, 3, " %-8.8s "}, {kSslPiE, 4, 2, " %-4.4s "},
    {kSslPiC, 6, 3, " %-6.6s "},         {kSslPiCool, 5, 2, " %-5.5s "},     {kSslPiOS, 4, 2, " %-4.4s "},
};

// The input view's float columns 5..11: offset, FormatRealField width and decimals, format.
constexpr RealColumn kInputCells[] = {
    {kSslPulseRate, 5, 3, " %-5.5s "},  {kSslDiameter, 4, 2, " %-4.4s "},   {kSslArcLength, 4, 2, " %-4.4s "},
    {kSslEnergy, 6, 3, " %-6.6s "},     {kSslPulseWidth, 7, 2, "%-7.7s"},   {kSslInputPower, 8, 3, " %-8.8s "},
    {kSslEnergyDensity, 6, 3, " %-6.6s "},
};


// lambda_media of the ruby rods: 156600 x pps x ED^2.52.
bool RubyMedia(const std::uint8_t* r, float pulseRate, float* media, char** msg) {
  float density = 0.0f;
  // Zero is accepted here, unlike for a divisor: it simply makes the media term 0.
  if (!SslGiven(r, kSslEnergyDensity, "Energy density", &density, msg)) return false;
  *media = static_cast<float>(156600.0 * pulseRate * std::pow(static_cast<double>(density), 2.52));
  // A negative density has no power.
  if (std::isfinite(*media)) return true;
  (void)RefuseNotDefined(msg, "Energy density");
  return false;
}

// lambda_pump of a xenon lamp: 3600 x pps x piCOOL x 2000 x (E / (d x l x sqrt(w)))^8.58.
bool XenonPump(const std::uint8_t* r, float pulseRate, float piCool, float* pump, char** msg) {
  float energy = 0.0f, d = 0.0f, l = 0.0f, w = 0.0f;
  // The chain stops at the first input that fails, so one refusal leaves one message. Energy may
  // be 0, which gives a pump term of 0; the other three form the denominator and may not.
  if (!SslGiven(r, kSslEnergy, "Energy pulse", &energy, msg) || !SslDivisor(r, kSslDiameter, "SIZE diam", &d, msg) ||
      !SslDivisor(r, kSslArcLength, "SIZE arc", &l, msg) || !SslDivisor(r, kSslPulseWidth, "Pulse width", &w, msg))
    return false;
  // With E = 30, d = 3, l = 2 and w = 25 the ratio is 30 / (3 x 2 x 5) = 1, so at 1 pps and piCOOL
  // 1 the pump term is 7200000. The exponent makes it very sensitive: doubling the energy
  // multiplies the result by about 383.
  const double ratio = energy / (static_cast<double>(d) * l * std::sqrt(static_cast<double>(w)));
  *pump = static_cast<float>(3600.0 * pulseRate * piCool * 2000.0 * std::pow(ratio, 8.58));
  // A negative size or width, or a ratio beyond the float range.
  if (std::isfinite(*pump)) return true;
  (void)RefuseNotDefined(msg, "Energy pulse");
  return false;
}

// lambda_pump of a krypton lamp: 625 x piCOOL x 10^(0.9 x P / l).
bool KryptonPump(const std::uint8_t* r, float piCool, float* pump, char** msg) {
  float power = 0.0f, l = 0.0f;
  // P = 4 and l = 3.6 give the exponent 1, hence 6250 with gas cooling (piCOOL 1.0) and 625 with
  // liquid (0.1). At piCOOL 1 an exponent of 36 already exceeds the float range, which the finite
  // test below catches.
  if (!SslGiven(r, kSslInputPower, "Average input power", &power, msg) ||
      !SslDivisor(r, kSslArcLength, "SIZE arc", &l, msg))
    return false;
  *pump = static_cast<float>(625.0 * piCool * std::pow(10.0, 0.9 * power / l));
  if (std::isfinite(*pump)) return true;
  (void)RefuseNotDefined(msg, "Average input power");
  return false;
}

}  // namespace

const FieldTable kSolidStateLaserFields = {static_cast<std::uint16_t>(std::size(kFieldDescs)), kFieldDescs};

// Reads its inputs from the resolved block and writes the factors at the entered offset of the
// same item. Each refusal returns before the factors and the failure rate are stored, so those are
// written only for a complete result.
std::int16_t CalcItemSolidStateLaser(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;
  // Below this call the list bytes are used 0-based: the Type against SslLaserType, cooling and
  // cleanliness as table indexes.
  StartModel(item, kSslFactorBytes, kSslType, kSslCleanliness);
  const std::uint8_t type = r[kSslType];

  // Only the krypton-pumped Nd:YAG rod does without a pulse rate.
  const float pulseRate = get_f32(r, kSslPulseRate);
  // Written as a negated range so that a NaN is refused as well. The bounds themselves pass: 1 and
  // 20 are accepted, 0.5 and 21 are not. A Type outside the list also has to pass this test before
  // its own refusal further down.
  if (type != kSslNdYagKrypton && !(pulseRate >= 1.0f && pulseRate <= 20.0f)) {
    AppendMessage(msg, " Pulse rate range from 1 and 20 pps\n");
    return RC_MESSAGES;
  }
  float piE = 0.0f;
  if (!EnvironmentFactor(item, kLaserPiE, kTenths, &piE, msg)) return RC_MESSAGES;
  // A factor of 0 marks an environment the model does not cover. Test it before the substrate
  // override, which would replace the 0 with 1 and let the item through.
  if (piE == 0.0f) {
    AppendMessage(msg, " Not applicable for this environment\n");
    return RC_MESSAGES;
  }
  // The substrate carries the environment; CL stays refused.
  if (OnHybridSubstrate(item)) piE = 1.0f;

  // Must precede the model choice: a Type outside the four is neither ruby nor xenon and would
  // otherwise be computed as a krypton-pumped Nd:YAG rod.
  if (type >= kSslLaserTypes) return RefuseNotDefined(msg, "Type");
  const std::uint8_t surfaces = r[kSslSurfaces];
  // The marker values are ordinary byte values, so without this test they would enter piOS as a
  // surface count.
  if (surfaces == kByteNotApplicable || surfaces == kByteAny)
    return RefuseNotDefined(msg, "# of active optical surfaces");
  const std::int16_t* c = TableEntry(kSslCleanlinessPiC, r[kSslCleanliness]);
  if (c == nullptr) return RefuseNotDefined(msg, "Cleanliness factor");
  const std::int16_t* cool = TableEntry(kSslCoolingPiCool, r[kSslCooling]);
  if (cool == nullptr) return RefuseNotDefined(msg, "Cooling media");
  const float piOS = static_cast<float>(surfaces);
  const float piC = static_cast<float>(*c);
  // The table holds tenths: gas 10 becomes 1.0, liquid 1 becomes 0.1. The factor scales the pump
  // term alone.
  const float piCool = static_cast<float>(*cool) * kTenths;

  float media = 0.0f;
  // For an Nd:YAG rod the test stops at SslRuby and media stays 0; its media share is the 16.3
  // term alone.
  if (SslRuby(type) && !RubyMedia(r, pulseRate, &media, msg)) return RC_MESSAGES;
  float pump = 0.0f;
  // Either pump function has already appended its message when it returns false, so only the
  // return code is left to give.
  if (SslXenon(type) ? !XenonPump(r, pulseRate, piCool, &pump, msg) : !KryptonPump(r, piCool, &pump, msg))
    return RC_MESSAGES;
  // Krypton-pumped Nd:YAG with piC 1, two surfaces, a pump term of 6250 and piE 1: 16.3 x 1 x 2 +
  // 0 + 6250 = 6282.6.
  const float lambdaP = (16.3f * piC * piOS + media + pump) * piE;
  // Terms that are finite on their own can still overflow when added or multiplied by piE.
  if (!std::isfinite(lambdaP)) return RefuseNotDefined(msg, "Energy pulse");

  // The media and pump terms are stored before piE is applied, so the two shown values are not
  // shares of lambda_p unless piE is 1.
  PutFactors(f, {{kSslLambdaP, lambdaP}, {kSslLambdaMedia, media}, {kSslLambdaPump, pump}, {kSslPiE, piE},
                 {kSslPiC, piC}, {kSslPiCool, piCool}, {kSslPiOS, piOS}});
  put_f32(item, kItemFailureRate, lambdaP);
  return RC_DONE;
}

// A xenon flashlamp is rated from 30 J per pulse up.
std::int16_t CheckItemSolidStateLaser(char**, std::uint8_t* item) {
  std::uint8_t* r = item + kItemResolved;
  // The Type is still 1-based here. An unset 0 wraps to 255, which is not a xenon type, so the
  // energy is left alone.
  const std::uint8_t type = static_cast<std::uint8_t>(r[kSslType] - 1u);
  // Raises 12 J to 30 J and leaves 45 J as it is, without a message. XenonPump reads this same
  // resolved field, so the limit counts only if the check runs before the calculation.
  if (SslXenon(type) && get_f32(r, kSslEnergy) < 30.0f) put_f32(r, kSslEnergy, 30.0f);
  return RC_DONE;
}

std::int16_t GetFieldSolidStateLaser(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  // Result cells are all floats and come straight from the table; the input view mixes lists, a
  // byte and floats, so it needs the callback.
  return FamilyCell(mode, column, buffer, item, kResultCells, [&](const std::uint8_t* b) {
    SolidStateLaserInputCell(column, buffer, b, kInputCells);
  });
}

void SolidStateLaserInputCell(std::int16_t column, char* buffer, const std::uint8_t* entered,
                              std::span<const RealColumn> realCells) {
  constexpr std::int16_t kFirstRealColumn = 5;
  switch (column) {
    case 1: ListCell(buffer, " %-18.18s ", kSslTypeTexts, entered[kSslType]); break;
    case 2: ListCell(buffer, " %-6.6s ", kSslCoolingTexts, entered[kSslCooling]); break;
    case 3: ListCell(buffer, " %-6.6s ", kSslCleanlinessTexts, entered[kSslCleanliness]); break;
    case 4: LongCell(buffer, " %-7.7s ", FT_BYTE, 7, entered[kSslSurfaces]); break;
    default:
      // Shifts the view column to a 1-based row of realCells: column 5 becomes 1, the pulse rate,
      // and column 11 becomes 7, the energy density. The rows must therefore keep the order of the
      // view's columns.
      RealColumnCell(realCells, static_cast<std::int16_t>(column - kFirstRealColumn + 1), entered, buffer);
      break;
  }
}

// ---- The dialog ----

const DialogItem kSolidStateLaserControls[26] = {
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
    DlgText(IDC_STATIC, "SIZE diam:"),           DlgEdit(IDC_SSL_DIAMETER),
    DlgText(IDC_STATIC, "SIZE arc:"),            DlgEdit(IDC_SSL_ARC_LENGTH),
    DlgText(IDC_STATIC, "inch"),
    DlgText(IDC_STATIC, "Cleanliness factor:"),  DlgCombo(IDC_SSL_CLEANLINESS, kSslCleanlinessItems),
    DlgText(IDC_STATIC, "# of active optical surfaces:"), DlgEdit(IDC_SSL_SURFACES),
};

// The order the dialog enables its controls in.
constexpr int kSolidStateLaserEnableOrder[] = {
    IDC_SSL_CLEANLINESS, IDC_SSL_COOLING, IDC_SSL_INPUT_POWER, IDC_SSL_ENERGY_DENSITY, IDC_SSL_ENERGY, IDC_SSL_SURFACES,
    IDC_SSL_PULSE_RATE, IDC_SSL_PULSE_WIDTH, IDC_SSL_ARC_LENGTH, IDC_SSL_DIAMETER
};

CSolidStateLaserDlg::CSolidStateLaserDlg(UINT templateId, CWnd* parentWindow)
    : CFieldListDlg(templateId, parentWindow) {
  // Each row ties a control to a block offset and a member, whose type must suit the field: a byte
  // for lists and counts, a float for reals.
  Bind({
      TypeField(kSslType, m_nType, kLibrary),
      ListField(IDC_SSL_COOLING, kSslCooling, m_nCooling, kLibrary),
      FloatField(IDC_SSL_ENERGY, kSslEnergy, m_fEnergy, kLibrary),
      FloatField(IDC_SSL_INPUT_POWER, kSslInputPower, m_fInputPower, kLibrary),
      FloatField(IDC_SSL_PULSE_RATE, kSslPulseRate, m_fPulseRate, kLibrary),
      FloatField(IDC_SSL_ENERGY_DENSITY, kSslEnergyDensity, m_fEnergyDensity, kLibrary),
      FloatField(IDC_SSL_PULSE_WIDTH, kSslPulseWidth, m_fPulseWidth, kLibrary),
      FloatField(IDC_SSL_DIAMETER, kSslDiameter, m_fDiameter, kLibrary),
      FloatField(IDC_SSL_ARC_LENGTH, kSslArcLength, m_fArcLength, kLibrary),
      ListField(IDC_SSL_CLEANLINESS, kSslCleanliness, m_nCleanliness, kLibrary),
      ByteField(IDC_SSL_SURFACES, kSslSurfaces, m_nSurfaces, kLibrary),
  });
  // The list names each control bound above except the Type combo box.
  EnableInOrder(kSolidStateLaserEnableOrder);
}

// The header's extern declaration gives this constant external linkage, which lets it serve as the
// template argument here and in the header's view accessors.
constexpr FamilyView kSolidStateLaserView = {kInputColumns, kSslResultColumns, kInputOrder, kSslResultOrder};
const FamilyWorkers kSolidStateLaserWorkers =
    WorkersWithView<kSolidStateLaserView>(CalcItemSolidStateLaser, CheckItemSolidStateLaser,
                                          GetFieldSolidStateLaser, &kSolidStateLaserFields);

// ---- Parts-list import ----

namespace {

enum ImportKey : int { kPoin, kClen, kCool, kEden, kIdia, kIpen, kArcl, kLamp, kNaos, kRept, kPuls };
constexpr ImportKeyword kImportKeywords[] = {
    {"POIN", kPoin}, {"CLEN", kClen}, {"COOL", kCool}, {"EDEN", kEden}, {"IDIA", kIdia}, {"IPEN", kIpen},
    {"ARCL", kArcl}, {"LAMP", kLamp}, {"NAOS", kNaos}, {"REPT", kRept}, {"PULS", kPuls},
};
// The values are the 1-based list choices of the entered block: xenon ruby is 3 here but
// kSslRubyXenon, 2, in the calculator.
constexpr ImportWord kRubyLampWords[] = {{"XENO", 3}, {"KRYP", 4}};
constexpr ImportWord kYagLampWords[] = {{"XENO", 1}, {"KRYP", 2}};
constexpr ImportWord kCoolingWords[] = {{"GAIR", 1}, {"GINT", 1}, {"LDEW", 2}, {"LFLU", 2}, {"LWGL", 2}};
// LEV2 stores 2, which the calculator uses as index 1 and so as piC 30.
constexpr ImportWord kCleanlinessWords[] = {{"LEV1", 1}, {"LEV2", 2}, {"LEV3", 3}};

// The Type each device code implies: SR ruby rod, SY Nd:YAG rod, both pumped by krypton.
constexpr std::uint8_t kPresetTypes[] = {4, 2};
// Must match the position of the ruby entry in kPresetTypes.
constexpr std::uint8_t kSubTypeRuby = 1;

struct RealKey {
  int key;
  std::size_t offset;
};
// EDEN is left out because it depends on the rod and has its own case in the import.
constexpr RealKey kRealKeys[] = {
    {kRept, kSslPulseRate}, {kIdia, kSslDiameter},   {kArcl, kSslArcLength}, {kIpen, kSslEnergy},
    {kPuls, kSslPulseWidth}, {kPoin, kSslInputPower},
};

}  // namespace

std::int16_t ImportItemSolidStateLaser(std::uint8_t*, std::uint8_t* item, const ImportRest& rest, std::uint8_t subType,
                                       ImportTemperature) {
  std::uint8_t* b = item + kItemEntered;
  // The preset goes in before the pairs so that LAMP can override it: SR sets 4, and XENO then
  // turns it into 3. A SubType other than 1 or 2 leaves the Type byte unchanged.
  if (subType >= 1 && subType <= std::size(kPresetTypes)) b[kSslType] = kPresetTypes[subType - 1u];
  const bool ruby = subType == kSubTypeRuby;
  ForEachKeyword(rest, kImportKeywords, [&](int key, ImportText value) {
    switch (key) {
      case kLamp: {
        const std::span<const ImportWord> words = ruby ? std::span<const ImportWord>(kRubyLampWords) : kYagLampWords;
        PutImportChoice(b, kSslType, LookUpWord(words, value, WordMatch::kExact));
        break;
      }
      case kCool: PutImportChoice(b, kSslCooling, LookUpWord(kCoolingWords, value, WordMatch::kExact)); break;
      case kClen: PutImportChoice(b, kSslCleanliness, LookUpWord(kCleanlinessWords, value, WordMatch::kExact)); break;
      case kNaos: PutImportByte(b, kSslSurfaces, ReadInteger(value)); break;
      case kEden:
        // Only the ruby model reads the energy density, so for other rods the pair is dropped.
        if (ruby) PutImportReal(b, kSslEnergyDensity, ReadReal(value));
        break;
      default:
        // A keyword with neither a case above nor a row in kRealKeys would be ignored silently, so
        // a new one needs one of the two.
        for (const RealKey& r : kRealKeys)
          if (r.key == key) PutImportReal(b, r.offset, ReadReal(value));
        break;
    }
  });
  return 0;
}

}  // namespace zenpr20
