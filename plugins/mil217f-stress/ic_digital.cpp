// Digital microcircuits, MIL-HDBK-217F N2 (gate and logic arrays, PLA,
// microprocessors), 5.3 (VHSIC/VLSI CMOS) and 5.4 (GaAs digital).
#include "plugins/mil217f-stress/ic_digital.h"

#include <array>
#include <cmath>
#include <cstring>
#include <span>

#include "platform/bytes.h"
#include "plugins/framework/exchange.h"
#include "plugins/framework/format.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/family_frame.h"
#include "plugins/mil217f-stress/import_kit.h"
#include "plugins/mil217f-stress/semiconductor.h"

namespace zenpr20 {
namespace {

using namespace framework;
using bytes::get_f32;
using bytes::get_u16;
using bytes::get_u32;
using bytes::put_f32;

// The third value of each entry is the field's offset in the parameter block. The twenty leading
// lists cover bytes 0 to 19 one by one, including two that the header calls declared lists; the
// entries must stay in step with the header's offset constants and its ParamBlock table.
constexpr FieldDesc kOwnFields[] = {
    {FT_LIST, 0, 0},   {FT_LIST, 0, 1},   {FT_LIST, 0, 2},   {FT_LIST, 0, 3},   {FT_LIST, 0, 4},
    {FT_LIST, 0, 5},   {FT_LIST, 0, 6},   {FT_LIST, 0, 7},   {FT_LIST, 0, 8},   {FT_LIST, 0, 9},
    {FT_LIST, 0, 10},  {FT_LIST, 0, 11},  {FT_LIST, 0, 12},  {FT_LIST, 0, 13},  {FT_LIST, 0, 14},
    {FT_LIST, 0, 15},  {FT_LIST, 0, 16},  {FT_LIST, 0, 17},  {FT_LIST, 0, 18},  {FT_LIST, 0, 19},
    {FT_WORD, 0, kIcdPins}, {FT_WORD, 0, kIcdBits}, {FT_DWORD, 0, kIcdGates},
    {FT_FLOAT, 0, kIcdYears}, {FT_FLOAT, 0, kIcdTheta}, {FT_FLOAT, 0, kIcdPower}, {FT_FLOAT, 0, kIcdDieArea},
    {FT_FLOAT, 0, kIcdFeatureSize}, {FT_FLOAT, 0, kIcdVth}, {FT_FLOAT, 0, kIcdDeltaTjc},
    {FT_LIST, 0, kIcdGateRange}, {FT_LIST, 0, kIcdBitRange},
};
constexpr auto kFieldDescs = FieldsWithSmtTail(kOwnFields);
// The 32 descriptors above plus three for the surface-mount tail make 35, so a field added or
// dropped without a matching change here stops the build.
static_assert(kFieldDescs.size() == 35);

// These values are 0-based, while the entered and resolved blocks store list choices from 1 with 0
// for "---". Only CalcItemIcDigital lowers them first; code working on undecremented blocks, such
// as CheckItemIcDigital and ElementsCell, therefore compares with the enumerator + 1.
enum Type : std::uint8_t { kGateArray, kPla, kMicroprocessor, kVhsicLogic, kVhsicGateArray, kGaAs, kTypes };
constexpr std::size_t kTechnologies = 18;
constexpr std::uint8_t kFirstMos = 14;  // NMOS, PMOS, CMOS, MNOS follow the 14 bipolar ones
constexpr std::size_t kPackages = 9;
constexpr std::size_t kGateRanges = 12;
constexpr std::size_t kBitRanges = 3;

// Shared by the calculation, the check and the view's junction cells, so all three address the
// same rise, theta and power. The last offset belongs to the factor block, not to the parameters.
constexpr JunctionFields kJunction = {kIcdDeltaTjc, kIcdTheta, kIcdPower, kIcdSubstrateTheta};

// MIL-HDBK-217F N2: activation energy by technology, hundredths of eV.
constexpr std::array<std::int16_t, kTechnologies> kEa = {
    40,  // TTL
    40,  // ASTTL
    40,  // DTL
    40,  // ECL
    40,  // CML
    40,  // ALSTTL (the 16-bit table had 0.5)
    40,  // HTTL
    40,  // FTTL
    45,  // LTTL (the 16-bit table had 0.5)
    45,  // STTL (the 16-bit table had 0.4)
    50,  // BiCMOS
    50,  // LSTTL
    60,  // IIL
    60,  // ISL
    35,  // NMOS
    35,  // PMOS
    35,  // CMOS
    35,  // MNOS
};

// C1 by count: bands up to an inclusive bound; counts below `lowest` or past the last band give 0.
struct Band {
  std::uint32_t upTo;
  float c1;
};
// The first band whose bound reaches n wins, so each table must be in ascending order. With
// kGateArrayBipolar, 1500 gates pass over 100 and 1000 and stop at 3000, giving 0.01; 60000 still
// gives 0.08, and 60001 falls through to 0.
float BandValue(std::span<const Band> bands, std::uint32_t n, std::uint32_t lowest) {
  if (n < lowest) return 0.0f;
  for (const Band& b : bands)
    if (n <= b.upTo) return b.c1;
  return 0.0f;
}

// MIL-HDBK-217F N2: C1 of gate and logic arrays by gates.
constexpr Band kGateArrayBipolar[] = {{100, 0.0025f}, {1000, 0.005f}, {3000, 0.01f}, {10000, 0.02f}, {30000, 0.04f}, {60000, 0.08f}};
constexpr Band kGateArrayMos[] = {{100, 0.01f}, {1000, 0.02f}, {3000, 0.04f}, {10000, 0.08f}, {30000, 0.16f}, {60000, 0.29f}};
// MIL-HDBK-217F N2: C1 of PLA and PAL by gates.
constexpr Band kPlaBipolar[] = {{200, 0.01f}, {1000, 0.021f}, {5000, 0.042f}};
// The last bounds, 5000 for bipolar and 20000 for MOS, are the limits CheckItemIcDigital enforces
// for PLA; change them together.
constexpr Band kPlaMos[] = {{500, 0.00085f}, {1000, 0.0017f}, {5000, 0.0034f}, {20000, 0.0068f}};
// MIL-HDBK-217F N2: C1 of microprocessors by bits.
constexpr Band kMicroBipolar[] = {{8, 0.06f}, {16, 0.12f}, {32, 0.24f}};
constexpr Band kMicroMos[] = {{8, 0.14f}, {16, 0.28f}, {32, 0.56f}};
// MIL-HDBK-217F N2: C1 of GaAs digital devices by gates.
constexpr Band kGaAsBands[] = {{1000, 25.0f}, {10000, 51.0f}};

// C1 by the ranges of the dialog, as stored: gate arrays ten-thousandths, PLA hundred-
// thousandths, microprocessors thousandths, GaAs whole numbers.
using GateRangeTable = std::array<std::int16_t, kGateRanges>;
//                                     1    2    3    4    5     6     7     8     9    10    11  >60000
constexpr GateRangeTable kGateArrayRangeBipolar = {25, 50, 50, 50, 100, 100, 200, 200, 400, 400, 800, 0};
// Each entry must agree with the band table that covers the same counts. Index 4 is 1001 to 2000
// gates: 400 * 0.0001 = 0.04, the value kGateArrayMos gives up to 3000.
constexpr GateRangeTable kGateArrayRangeMos = {100, 200, 200, 200, 400, 400, 800, 800, 1600, 1600, 2900, 0};
// Several dialog ranges can share one band: indexes 4, 5 and 6 (1001 to 5000 gates) all hold 4200,
// or 0.042. The zeros mark ranges past the last band.
constexpr GateRangeTable kPlaRangeBipolar = {1000, 1000, 2100, 2100, 4200, 4200, 4200, 0, 0, 0, 0, 0};
constexpr GateRangeTable kPlaRangeMos = {85, 85, 85, 170, 340, 340, 340, 680, 680, 0, 0, 0};
constexpr GateRangeTable kGaAsRange = {25, 25, 25, 25, 51, 51, 51, 51, 0, 0, 0, 0};
constexpr std::array<std::int16_t, kBitRanges> kMicroRangeBipolar = {60, 120, 240};
constexpr std::array<std::int16_t, kBitRanges> kMicroRangeMos = {140, 280, 560};

// MIL-HDBK-217F N2: piPT of VHSIC packages, tenths (0: no factor for that package).
constexpr std::array<std::int16_t, kPackages> kPiPT = {10, 13, 0, 22, 29, 47, 61, 0, 0};

// The factor fields the result view shows, cleared before each calculation.
constexpr std::size_t kShownFactors[] = {kIcdLambdaBD, kIcdLambdaBP, kIcdLambdaEOS, kIcdPiE, kIcdPiT, kIcdC1,
                                         kIcdC2, kIcdPiL, kIcdPiMFG, kIcdPiPT, kIcdPiCD, kIcdPiQ};

// Clearing first keeps factors of an earlier run from showing beside a refusal. The substrate
// theta gets the not-applicable mark instead of 0, since 0 would read as a real resistance.
// lambda_p is not in the list and is left as it stands.
void ClearFactors(std::uint8_t* f) {
  for (std::size_t off : kShownFactors) put_f32(f, off, 0.0f);
  put_f32(f, kIcdSubstrateTheta, kFloatNotApplicable);
}

// C1 of a count band or, when the count is not applicable, of the dialog's range.
template <std::size_t N>
bool ComplexityC1(bool byRange, std::uint8_t range, const std::array<std::int16_t, N>& rangeTable, float rangeScale,
                  std::span<const Band> bands, std::uint32_t n, std::uint32_t lowest, float* c1, char** msg) {
  // An entered count takes precedence and the range is not even looked at. A count outside the
  // bands is no refusal here: C1 becomes 0 and the calculation goes on, leaving limits to the
  // check.
  if (!byRange) {
    *c1 = BandValue(bands, n, lowest);
    return true;
  }
  // The range is the 0-based choice and indexes the table directly, so it has to pass this test
  // before the lookup.
  if (!RequireChoice(range, N, "Range", msg)) return false;
  *c1 = static_cast<float>(rangeTable[range]) * rangeScale;
  return true;
}

// What CalcItemIcDigital gathers before the rate. The defaults are neutral: multipliers piQ and
// piL start at 1, while c2, lambdaBP and piPT start at 0, so the terms of the model not in use
// stay 0 when the factors are written out.
struct Inputs {
  float piE = 0.0f, piQ = 1.0f, piL = 1.0f, c2 = 0.0f, lambdaBP = 0.0f, piPT = 0.0f, tj = 0.0f;
  bool packageKnown = true;
};

constexpr const char* kPackageNotValid = " This package is not valid for this type ";

// Quality, learning and package of a part off the substrate.
bool OwnFactors(std::uint8_t* r, std::uint8_t type, Inputs* in, char** msg) {
  // Runs as the callback that CalcItemIcDigital hands to MicrocircuitEnvironmentAndTj, and works
  // on 0-based lists. A VHSIC part leaves with lambdaBP and piPT filled, any other with c2; false
  // means a message stopped the calculation.
  const bool vhsic = type == kVhsicLogic || type == kVhsicGateArray;
  // The VHSIC/VLSI model has no learning factor: its years are shown when given, never asked for.
  const float years = get_f32(r, kIcdYears);
  if (!vhsic && !RequireReal(years, "Years in production", msg)) return false;
  // Without real years, which only a VHSIC part can reach here, piL keeps its 1.
  if (HoldsReal(years)) in->piL = LearningFactor(years);
  if (!MicrocircuitQuality(r[kIcdQuality], r + kIcdScreens, &in->piQ, msg)) return false;
  const std::uint8_t package = r[kIcdPackage];
  // Kept in Inputs because a part without a known package can still get a failure rate;
  // CalcItemIcDigital uses the flag at its end to return RC_MESSAGES along with that rate.
  in->packageKnown = package < kPackages;
  if (!vhsic && !in->packageKnown) return true;  // C2 stays 0; the model goes on
  // lambda_BP and piPT of a VHSIC part need its package.
  if (!in->packageKnown) {
    AppendMessage(msg, "%s\n", kPackageNotValid);
    return false;
  }
  // Both marks are special values of the 16-bit field, not counts. Taken as numbers they would
  // enter lambda_BP or C2 as a pin count, so they are refused before either formula.
  const std::uint16_t pins = get_u16(r, kIcdPins);
  if (pins == kWordNotApplicable || pins == kWordAny) {
    (void)RefuseNotDefined(msg, "# of Pins");
    return false;
  }
  if (vhsic) {
    // The base rate grows linearly with the pins: 100 pins give 0.0022 + 0.00172 = 0.00392.
    in->lambdaBP = 0.0022f + 0.0000172f * static_cast<float>(pins);
    // The table is in tenths and indexed by the 0-based package, known to be in range by now:
    // index 3 holds 22, so piPT is 2.2.
    in->piPT = static_cast<float>(kPiPT[package]) * 0.1f;
    return true;
  }
  return PackageComplexity(package, static_cast<float>(pins), &in->c2);
}

// lambda_BD piT piMFG piCD + lambda_BP piE piPT piQ + lambda_EOS, MIL-HDBK-217F N2.
bool VhsicRate(std::uint8_t* r, std::uint8_t* f, std::uint8_t type, const Inputs& in, float piT, float* lambdaP,
               char** msg) {
  // Used only for the two VHSIC/VLSI types. All inputs are tested before anything is written, so a
  // refusal leaves the factor fields as ClearFactors set them.
  const float vth = get_f32(r, kIcdVth), area = get_f32(r, kIcdDieArea), xs = get_f32(r, kIcdFeatureSize);
  if (!RequireReal(area, "Die Area", msg) || !RequireReal(xs, "FeatureSize", msg) || !RequireReal(vth, "Vth", msg))
    return false;
  // Feature size is the divisor in piCD, so zero must be stopped here rather than turn into an
  // infinite factor.
  if (xs == 0.0f) {
    (void)RefuseZero(msg, "FeatureSize");
    return false;
  }
  const float lambdaBD = type == kVhsicLogic ? 0.16f : 0.24f;
  // Worked in double, because the logarithm's argument lies so close to 1 that float would lose
  // most of its digits. The rate falls as the threshold rises: Vth 0 gives about 0.0651, Vth 1000
  // about 0.0533. A hugely negative Vth would push the argument to 0 or below; the finite test in
  // CalcItemIcDigital catches that.
  const float lambdaEOS =
      static_cast<float>(-std::log(1.0 - 0.00057 * std::exp(-0.0002 * vth)) * 114.155258);
  // Only the first list choice earns 0.55. Any other value, an unset one included, takes the
  // higher 2.0 without a message.
  const float piMFG = r[kIcdManufacture] == 0 ? 0.55f : 2.0f;
  const float ratio = 2.0f / xs;
  // Grows with the die area and with the inverse square of the feature size. Area 0.21 and Xs 2
  // give 1 * 1 * 0.64 + 0.36 = 1.00; halving Xs to 1 makes the squared ratio 4 and piCD 2.92.
  const float piCD = area * 4.76190472f * (ratio * ratio) * 0.64f + 0.36f;
  // These four are known only here, so they are stored at once; CalcItemIcDigital writes the
  // factors held in Inputs later.
  PutFactors(f, {{kIcdLambdaBD, lambdaBD}, {kIcdLambdaEOS, lambdaEOS}, {kIcdPiMFG, piMFG}, {kIcdPiCD, piCD}});
  *lambdaP = lambdaBD * piT * piMFG * piCD + in.lambdaBP * in.piE * in.piPT * in.piQ + lambdaEOS;
  return true;
}

// C1 of the Types 1, 2, 3 and 6 (0-based 0, 1, 2, 5).
bool DieComplexity(const std::uint8_t* r, std::uint8_t type, float* c1, char** msg) {
  // The technology picks between the bipolar and MOS tables. The caller has already checked it for
  // the types that use it; GaAs has a single table and ignores the flag.
  const bool mos = r[kIcdTechnology] >= kFirstMos;
  const std::uint32_t gates = get_u32(r, kIcdGates);
  // The not-applicable mark, not zero, switches to the dialog's range. Zero is an entered count.
  const bool byGateRange = gates == kDwordNotApplicable;
  const std::uint8_t gateRange = r[kIcdGateRange];
  switch (type) {
    case kGateArray:
      // The lowest count is 1 here and for GaAs, so 0 gates give C1 0. PLA and microprocessors
      // pass 0 as the lowest, and a count of 0 then falls into their first band.
      return mos ? ComplexityC1(byGateRange, gateRange, kGateArrayRangeMos, 0.0001f, kGateArrayMos, gates, 1, c1, msg)
                 : ComplexityC1(byGateRange, gateRange, kGateArrayRangeBipolar, 0.0001f, kGateArrayBipolar, gates, 1, c1, msg);
    case kPla:
      return mos ? ComplexityC1(byGateRange, gateRange, kPlaRangeMos, 0.00001f, kPlaMos, gates, 0, c1, msg)
                 : ComplexityC1(byGateRange, gateRange, kPlaRangeBipolar, 0.00001f, kPlaBipolar, gates, 0, c1, msg);
    case kMicroprocessor: {
      // Bits are a 16-bit field with its own not-applicable mark and its own range list, so the
      // gate variables above play no part for a microprocessor.
      const std::uint16_t bits = get_u16(r, kIcdBits);
      const bool byBitRange = bits == kWordNotApplicable;
      return mos ? ComplexityC1(byBitRange, r[kIcdBitRange], kMicroRangeMos, 0.001f, kMicroMos, bits, 0, c1, msg)
                 : ComplexityC1(byBitRange, r[kIcdBitRange], kMicroRangeBipolar, 0.001f, kMicroBipolar, bits, 0, c1, msg);
    }
    default:
      // Only GaAs arrives here: the caller sends both VHSIC types to VhsicRate and has turned away
      // unknown types.
      return ComplexityC1(byGateRange, gateRange, kGaAsRange, 1.0f, kGaAsBands, gates, 1, c1, msg);
  }
}

// The check's limit on the gates: the entered number, or the range when none is entered.
bool TooManyGates(const std::uint8_t* e, const std::uint8_t* r, std::uint32_t limit, std::uint8_t lastRange) {
  // The entered block decides whether a number was given, but the resolved block supplies the
  // number compared. The range is compared 1-based: with a limit of 5000 the last allowed range is
  // 7, "3001 to 5000".
  if (get_u32(e, kIcdGates) != kDwordNotApplicable) return get_u32(r, kIcdGates) > limit;
  return r[kIcdGateRange] > lastRange;
}

// The text is the argument of the format, so the format needs exactly one %s and carries the limit
// and line end itself. Returning RC_MESSAGES from here lets the check refuse in one statement.
std::int16_t Refuse(char** msg, const char* text, const char* format) {
  AppendMessage(msg, format, text);
  return RC_MESSAGES;
}

constexpr const char* kTooManyElements = " Number of elements may not exceed ";

// Columns: input view, then result view.
constexpr ColumnDesc kInputColumns[] = {
    {"          Type          ", 24},
    {" Techn ", 7},
    {"  Package ", 10},
    {"  Qual  ", 8},
    {"   Manufacturing       Process      ", 18},
    {"Active pins ", 6},
    {"   # of        elements   ", 13},
    {" Years in production", 10},
    {" Theta  jc/ja ", 7},
    {" Power     dissipat.", 10},
    {" A(cm )", 7},
    {"  Xs    micron", 7},
    {"   Vth   ", 9},
    {" Tc/Ta ", 7},
    {"  Tj   ", 7},
};
// Titles must keep the order of kResultCells, which supplies the cells of these columns.
constexpr ColumnDesc kResultColumns[] = {
    {" Lambda BD ", 11}, {" Lambda BP ", 11}, {" Lambda EOS", 11}, {" PI  e  ", 8},
    {"  PI  t   ", 10},  {"    c1    ", 10},  {"    c2    ", 10},  {" PI  l", 6},
    {" PI MFG ", 8},     {" PI PT  ", 8},     {" PI CD ", 7},      {" PI  q ", 7},
};
// Numbers are the 1-based columns that GetFieldIcDigital switches on. The VHSIC-only columns 5,
// 11, 12 and 13 are not in this order. Columns 14 and 15, the temperatures, must stay last: the
// count 9 in kIcDigitalView stops just before them.
constexpr std::int16_t kInputOrder[] = {2, 1, 7, 6, 3, 8, 4, 9, 10, 14, 15};
constexpr std::int16_t kResultOrder[] = {1, 2, 3, 12, 6, 5, 7, 4, 8, 9, 11, 10};

// The result view's cells: offset, FormatRealField width and decimals, format.
constexpr RealColumn kResultCells[] = {
    {kIcdLambdaBD, 7, 2, " %-9.9s "}, {kIcdLambdaBP, 7, 5, " %-9.9s "}, {kIcdLambdaEOS, 7, 4, " %-9.9s "},
    {kIcdPiE, 6, 2, " %-6.6s "},      {kIcdPiT, 8, 3, " %-8.8s "},      {kIcdC1, 8, 3, " %-8.8s "},
    {kIcdC2, 8, 3, " %-8.8s "},       {kIcdPiL, 4, 1, " %-4.4s "},      {kIcdPiMFG, 8, 3, " %-6.6s "},
    {kIcdPiPT, 4, 1, " %-6.6s "},     {kIcdPiCD, 6, 2, " %-5.5s "},     {kIcdPiQ, 5, 2, " %-5.5s "},
};

// Unlike the dialog's lists, these start with the first real choice and have no "---" entry, so
// stored value 1 means the first text.
constexpr const char* kTypeTexts[] = {"GATE/LOGIC ARRAYS",           "PLA/PAL",
                                      "MicroProcessor",              "VHSIC & VLSI Logic & Custom",
                                      "VHSIC & VLSI Gate Array",     "GaAs"};
constexpr const char* kManufactureTexts[] = {"QML or QPL", "NonQML or NonQPL"};
constexpr const char* kGateRangeTexts[] = {"    1-100  ", "  101-200  ", "  201-500  ", "  501-1000 ",
                                           " 1001-2000 ", " 2001-3000 ", " 3001-5000 ", " 5001-10000",
                                           "10001-20000", "20001-30000", "30001-60000"};  // range 12 shows "---"

// Shows bits for a microprocessor and gates for the other types, from the undecremented block. A
// range text appears only if the count is not applicable and a range was chosen; otherwise the
// count itself goes to LongCell, its not-applicable mark included.
void ElementsCell(char* buffer, const std::uint8_t* e) {
  constexpr const char* kFormat = " %-11.11s ";
  if (e[kIcdType] == kMicroprocessor + 1) {
    const std::uint16_t bits = get_u16(e, kIcdBits);
    if (bits == kWordNotApplicable && e[kIcdBitRange] != 0)
      return ListCell(buffer, kFormat, kIcDigitalBitRangeTexts, e[kIcdBitRange]);
    return LongCell(buffer, kFormat, FT_WORD, 15, bits);
  }
  const std::uint32_t gates = get_u32(e, kIcdGates);
  if (gates == kDwordNotApplicable && e[kIcdGateRange] != 0)
    return ListCell(buffer, kFormat, kGateRangeTexts, e[kIcdGateRange]);
  LongCell(buffer, kFormat, FT_DWORD, 15, static_cast<std::int32_t>(gates));
}

}  // namespace

const FieldTable kIcDigitalFields = field_desc::Table(kFieldDescs);

// Prepares the resolved block, gathers Inputs, finds piT from the junction temperature, then takes
// one of two rate models. The factors are written over the same base the check reads as the
// entered block, where factor offset 8 coincides with a screen byte, so the part's parameters must
// be read from r.
std::int16_t CalcItemIcDigital(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;

  // Turns the 1-based choices into table indexes in place. The block is changed by this, so a
  // second calculation on it without resolving it afresh would lower the choices twice.
  constexpr std::size_t kLists[] = {kIcdType, kIcdQuality, kIcdPackage, kIcdManufacture, kIcdTechnology,
                                    kIcdGateRange, kIcdBitRange};
  DecrementListBytes(r, kLists);
  DecrementListRange(r, kIcdScreens, kIcdScreens + kScreens - 1);
  ClearFactors(f);

  // An unknown Type has no model: result 1, no failure rate written.
  const std::uint8_t type = r[kIcdType];
  if (type >= kTypes) return RC_MESSAGES;
  const bool vhsic = type == kVhsicLogic || type == kVhsicGateArray;

  Inputs in;
  // GaAs and silicon parts differ in one coefficient of the substrate estimate; the pin count's
  // offset is passed along for it.
  const SubstrateThermal substrate = {10.0f, type == kGaAs ? 0.0092 : 0.0045, 0.0, kIcdPins};
  // Fills piE and the junction temperature and calls OwnFactors on the way, so a failure in either
  // ends the calculation before any rate is formed.
  if (!MicrocircuitEnvironmentAndTj(item, kJunction, substrate, &in.piE, &in.tj, msg,
                                    [&] { return OwnFactors(r, type, &in, msg); }))
    return RC_MESSAGES;

  // These starting values serve the VHSIC types, which are not asked for a technology. GaAs
  // replaces both the energy and the reference temperature; the rest keep the reference and take
  // their energy from kEa.
  double ea = 0.35, invTref = kInvT298;
  if (type == kGaAs) {
    ea = 1.4;
    invTref = kInvT423;
  } else if (!vhsic) {
    // Must precede the lookup, since the technology indexes kEa. Its entries are hundredths of eV:
    // TTL holds 40, so ea is 0.40.
    if (!RequireChoice(r[kIcdTechnology], kTechnologies, "Tech", msg)) return RC_MESSAGES;
    ea = kEa[r[kIcdTechnology]] * 0.01;
  }
  // At the reference temperature the Arrhenius factor is 1 and piT is 0.1; a hotter junction
  // raises it, the more steeply the larger the activation energy.
  const float piT = static_cast<float>(0.1 * ArrheniusFactorD(in.tj, -ea * kEvToKelvin, invTref));

  float lambdaP = 0.0f;
  if (vhsic) {
    if (!VhsicRate(r, f, type, in, piT, &lambdaP, msg)) return RC_MESSAGES;
  } else {
    float c1 = 0.0f;
    if (!DieComplexity(r, type, &c1, msg)) return RC_MESSAGES;
    // Stored for the record but left out of the product below, where a factor of 1 would change
    // nothing.
    if (type == kGaAs) put_f32(f, kIcdPiA, 1.0f);
    put_f32(f, kIcdC1, c1);
    // Learning and quality scale both the die and the package term. With piT 0.5, C1 0.02, piE 2,
    // C2 0.01, piL 1 and piQ 2 the rate is (0.01 + 0.02) * 1 * 2 = 0.06.
    lambdaP = (piT * c1 + in.piE * in.c2) * in.piL * in.piQ;
  }
  // What the checks above cannot bound (a die of absurd size) must not show as a result.
  if (!std::isfinite(lambdaP)) {
    // C1 or the VHSIC factors are already stored at this point, so they have to be cleared again.
    // The failure rate has not been written yet.
    ClearFactors(f);
    return RC_MESSAGES;
  }

  // Written only after the finite test, so these factors and the rate appear together. The rate
  // goes both into the factor block and into the item's own failure rate field.
  PutFactors(f, {{kIcdPiE, in.piE}, {kIcdPiT, piT}, {kIcdC2, in.c2}, {kIcdLambdaBP, in.lambdaBP}, {kIcdPiPT, in.piPT},
                 {kIcdPiL, in.piL}, {kIcdPiQ, in.piQ}, {kIcdLambdaP, lambdaP}});
  put_f32(item, kItemFailureRate, lambdaP);
  // With an unknown package the rate stands, computed with C2 at 0, yet the caller is told that
  // the result is not complete.
  return in.packageKnown ? RC_DONE : RC_MESSAGES;
}

// Tests the limits of each type on 1-based lists, before any lowering. The first broken limit ends
// the check with its message. A microprocessor has no limit of its own here.
std::int16_t CheckItemIcDigital(char** msg, std::uint8_t* item) {
  const std::uint8_t* e = item + kItemEntered;
  std::uint8_t* r = item + kItemResolved;
  // If the user gave a range instead of a count, the resolved count is set back to not applicable.
  // DieComplexity then takes the range and not some number resolved from elsewhere. This has to
  // come before the switch, whose VHSIC case reads the resolved gates.
  if (get_u32(e, kIcdGates) == kDwordNotApplicable && e[kIcdGateRange] != 0)
    bytes::put_u32(r, kIcdGates, kDwordNotApplicable);
  if (get_u16(e, kIcdBits) == kWordNotApplicable && e[kIcdBitRange] != 0)
    bytes::put_u16(r, kIcdBits, kWordNotApplicable);

  const std::uint8_t technology = r[kIcdTechnology];
  // In 1-based terms MOS is 15 to 18. An unset technology counts as not MOS, so a PLA without one
  // is held to the tighter limit of 5000 gates.
  const bool mos = technology >= kFirstMos + 1 && technology <= kTechnologies;
  switch (r[kIcdType]) {
    case kGateArray + 1:
      if (TooManyGates(e, r, 60000, 11)) return Refuse(msg, kTooManyElements, "%s 60000\n");
      break;
    case kPla + 1:
      // Range 9 ends at 20000 gates and range 7 at 5000, so the number and the range express the
      // same limit.
      if (mos && TooManyGates(e, r, 20000, 9)) return Refuse(msg, kTooManyElements, "%s 20000\n");
      if (!mos && TooManyGates(e, r, 5000, 7)) return Refuse(msg, kTooManyElements, "%s 5000\n");
      break;
    case kGaAs + 1:
      // Ranges 1..8 lie within 10000 gates.
      if (TooManyGates(e, r, 10000, 8)) return Refuse(msg, kTooManyElements, "%s 10000\n");
      break;
    case kVhsicLogic + 1:
    case kVhsicGateArray + 1: {
      const std::uint8_t package = r[kIcdPackage];
      // Refuses an unset package and those with 0 in kPiPT: 1-based 3, 8 and 9 are indexes 2, 7
      // and 8 of that table.
      if (package == 0 || package == 3 || package > 7)
        return Refuse(msg, kPackageNotValid, "%s\n");
      const std::uint16_t pins = get_u16(r, kIcdPins);
      // Both ends are allowed: 24 and 220 pins pass.
      if (pins > 220 || pins < 24) return Refuse(msg, " Number of pins must be between ", "%s 24 and 220\n");
      const std::uint32_t gates = get_u32(r, kIcdGates);
      const std::uint8_t range = r[kIcdGateRange];
      // A number is judged only if the resolved count is applicable, a range only if none was
      // entered. Ranges 1 to 11 end at 60000 or below and are refused; range 12, and no range at
      // all, pass.
      if ((gates != kDwordNotApplicable && gates < 60000) ||
          (get_u32(e, kIcdGates) == kDwordNotApplicable && range >= 1 && range <= 11))
        return Refuse(msg, " Number of GATES must be greater then ", "%s    60000\n");
      break;
    }
    default: break;
  }
  // Reached only when no limit was broken; a refusal returns earlier and leaves the junction
  // inputs unchecked.
  CheckJunctionInputs(item, kJunction);
  r[kIcdDeclared] = 0;
  return RC_DONE;
}

std::int16_t GetFieldIcDigital(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  return FamilyCell(mode, column, buffer, item, kResultCells, [&](const std::uint8_t* e) {
    // Fills the junction columns and returns true when it has done so. The 9 and 14 are the first
    // columns of two pairs, theta with power and the two temperatures, which is why the switch has
    // no cases for 9, 10, 14 and 15.
    if (MicrocircuitJunctionCell(buffer, column, item, mode, kJunction, 9, 14)) return;
    switch (column) {
      case 1: ListCell(buffer, " %-22.22s ", kTypeTexts, e[kIcdType]); break;
      case 2: ListCell(buffer, " %-6.6s", kMicrocircuitTechnologyTexts, e[kIcdTechnology]); break;
      case 3: ListCell(buffer, " %-8.8s ", kMicrocircuitPackageTexts, e[kIcdPackage]); break;
      case 4: ListCell(buffer, " %-6.6s ", kMicrocircuitQualityTexts, e[kIcdQuality]); break;
      case 5: ListCell(buffer, " %-16.16s ", kManufactureTexts, e[kIcdManufacture]); break;
      case 6: LongCell(buffer, " %-4.4s ", FT_WORD, 4, get_u16(e, kIcdPins)); break;
      case 7: ElementsCell(buffer, e); break;
      case 8: RealCell(buffer, " %-8.8s ", 8, 1, get_f32(e, kIcdYears)); break;
      case 11: RealCell(buffer, " %-5.5s ", 5, 2, get_f32(e, kIcdDieArea)); break;
      case 12: RealCell(buffer, " %-5.5s ", 5, 2, get_f32(e, kIcdFeatureSize)); break;
      case 13: RealCell(buffer, " %-7.7s ", 7, 1, get_f32(e, kIcdVth)); break;
      default: break;
    }
  });
}

// ---- The dialog ----

namespace {

// Template 108's lists, byte for byte.
constexpr const char* kTechnologyItems[] = {"---",    "TTL   ", "ASTTL ", "DTL   ", "ECL   ", "CML   ", "ALSTTL",
                                            "HTTL  ", "FTTL  ", "LTTL  ", "STTL  ", "BiCMOS", "LSTTL ", "IIL   ",
                                            "ISL   ", "NMOS ",  "PMOS ",  "CMOS ",  "MNOS "};
constexpr const char* kGateRangeItems[] = {
    "---",              "        1 to 100  ", "    101 to  200 ", "    201 to  500 ", "    501 to 1000 ",
    "  1001 to 2000 ",  "  2001 to 3000 ",   "  3001 to 5000 ",  "  5001 to 10000",  "10001 to 20000",
    "20001 to 30000",   "30001 to 60000",    ">60000"};
constexpr const char* kBitRangeItems[] = {"---", "up to 8 ", "up to 16", "up to 32"};
constexpr const char* kPackageItems[] = {"---",      "DIP Herm w/Solder,Weld Seal", "DIP Nonherm ", "DIP with Glass Seal",
                                         "PGA Herm", "PGA Nonherm", "SMT Herm", "SMT Nonherm",
                                         "Flatpack with Axial Leads", "Can"};
constexpr const char* kManufactureItems[] = {"---", "QML or QPL", "Non QML OR Non QPL"};
constexpr const char* kQualityItems[] = {"---", "S  ", "B  ", "B-1", "Custom Screening ", "Commerc/Unknown Screen."};
// The extra entry in each list is the leading "---", which keeps an item's position equal to the
// stored 1-based choice. An item added here needs its row in the calculation tables too.
static_assert(std::size(kIcDigitalTypeItems) == kTypes + 1 && std::size(kTechnologyItems) == kTechnologies + 1);
static_assert(std::size(kGateRangeItems) == kGateRanges + 1 && std::size(kBitRangeItems) == kBitRanges + 1);
static_assert(std::size(kPackageItems) == kPackages + 1);

}  // namespace

// The group "VHSIC / VLSI CMOS" holds the controls that follow its title.
const DialogItem kIcDigitalControls[27] = {
    DlgText(IDC_STATIC, "Type:"),                DlgCombo(IDC_TYPE, kIcDigitalTypeItems),
    DlgText(IDC_STATIC, "Tech:"),                DlgCombo(IDC_ICD_TECHNOLOGY, kTechnologyItems),
    DlgText(IDC_STATIC, "# of gates:"),          DlgEdit(IDC_ICD_GATES),
    DlgText(IDC_STATIC, "Range:"),               DlgCombo(IDC_ICD_GATE_RANGE, kGateRangeItems),
    DlgText(IDC_STATIC, "# of bits:"),           DlgEdit(IDC_ICD_BITS),
    DlgText(IDC_STATIC, "Range:"),               DlgCombo(IDC_ICD_BIT_RANGE, kBitRangeItems),
    DlgText(IDC_STATIC, "Package:"),             DlgCombo(IDC_ICD_PACKAGE, kPackageItems),
    DlgText(IDC_STATIC, "# of Pins:"),           DlgEdit(IDC_ICD_PINS),
    DlgText(IDC_STATIC, "VHSIC / VLSI CMOS"),
    DlgText(IDC_STATIC, "Manufacture:"),         DlgCombo(IDC_ICD_MANUFACTURE, kManufactureItems),
    DlgText(IDC_STATIC, "Die Area: "),           DlgEdit(IDC_ICD_DIE_AREA),
    DlgText(IDC_STATIC, "FeatureSize:"),         DlgEdit(IDC_ICD_FEATURE_SIZE),
    DlgText(IDC_STATIC, "Vth:"),                 DlgEdit(IDC_ICD_VTH),
    DlgText(IDC_STATIC, "Years in production:"), DlgEdit(IDC_ICD_YEARS),
};
// After the shared junction group (the dialog binds it by the template's names of those ids):
// the group "Quality" with a list of the template's own.
static_assert(IDC_ICD_DELTA_TJC == IDC_JUNCTION_DELTA_TJC && IDC_ICD_THETA == IDC_JUNCTION_THETA &&
              IDC_ICD_POWER == IDC_JUNCTION_POWER);
const DialogItem kIcDigitalQualityControls[2] = {
    DlgText(IDC_STATIC, "Quality"), DlgCombo(IDC_ICD_QUALITY, kQualityItems),
};

// The order the dialog enables its controls in.
constexpr auto kIcDigitalEnableOrder = WithScreens({
    IDC_ICD_TECHNOLOGY, IDC_ICD_GATES, IDC_ICD_GATE_RANGE, IDC_ICD_BITS, IDC_ICD_BIT_RANGE, IDC_ICD_PACKAGE,
    IDC_ICD_PINS, IDC_ICD_MANUFACTURE, IDC_ICD_DIE_AREA, IDC_ICD_FEATURE_SIZE, IDC_ICD_VTH, IDC_ICD_YEARS,
    IDC_ICD_DELTA_TJC, IDC_ICD_THETA, IDC_ICD_POWER, IDC_ICD_QUALITY, IDC_LEAD_CONFIGURATION, IDC_DISTANCE
});

CIcDigitalDlg::CIcDigitalDlg(UINT templateId, CWnd* parentWindow) : CMicrocircuitDlg(templateId, parentWindow) {
  // kLibrary marks the fields a library part replaces, kOperating those it leaves alone, here the
  // two ranges. The limits on bits and pins are wider than those of the check and tables: 250 pins
  // can be typed, but a VHSIC part is then refused above 220.
  Bind({
      TypeField(kIcdType, m_nType, kLibrary),
      ListField(IDC_ICD_TECHNOLOGY, kIcdTechnology, m_nTechnology, kLibrary),
      ULongField(IDC_ICD_GATES, kIcdGates, m_nGates, kLibrary),
      ListField(IDC_ICD_GATE_RANGE, kIcdGateRange, m_nGateRange, kOperating),
      UIntField(IDC_ICD_BITS, kIcdBits, m_nBits, kLibrary).Range(0, 128),
      ListField(IDC_ICD_BIT_RANGE, kIcdBitRange, m_nBitRange, kOperating),
      ListField(IDC_ICD_PACKAGE, kIcdPackage, m_nPackage, kLibrary),
      UIntField(IDC_ICD_PINS, kIcdPins, m_nPins, kLibrary).Range(0, 250),
      ListField(IDC_ICD_MANUFACTURE, kIcdManufacture, m_nManufacture, kLibrary),
      FloatField(IDC_ICD_DIE_AREA, kIcdDieArea, m_fDieArea, kLibrary),
      FloatField(IDC_ICD_FEATURE_SIZE, kIcdFeatureSize, m_fFeatureSize, kLibrary),
      FloatField(IDC_ICD_VTH, kIcdVth, m_fVth, kLibrary),
      FloatField(IDC_ICD_YEARS, kIcdYears, m_fYears, kLibrary),
  });
  // Template 108 names the junction and quality ids its own way.
  BindMicrocircuitTail({IDC_ICD_DELTA_TJC, IDC_ICD_THETA, IDC_ICD_POWER, IDC_ICD_QUALITY, kIcdDeltaTjc, kIcdTheta,
                        kIcdPower, kIcdQuality, kIcdScreens});
  EnableInOrder(kIcDigitalEnableOrder);
}

// ---- Parts-list import ----

namespace {

enum ImportKey : int { kArea, kEsds, kFsiz, kMfg, kActc, kPins, kGates, kBits, kYear, kPack, kQual, kTech, kType };
// TRAS and GATS both feed the gate count. ACTC and PINS stay separate keys although both end in
// kIcdPins, because which one counts depends on the device code.
constexpr ImportKeyword kImportKeywords[] = {
    {"CTMP", kKeyCtmp}, {"AREA", kArea}, {"ESDS", kEsds}, {"FSIZ", kFsiz}, {"MODE", kKeyMode},
    {"JTMP", kKeyJtmp}, {"MFG", kMfg},   {"ACTC", kActc}, {"PINS", kPins}, {"TRAS", kGates},
    {"GATS", kGates},   {"BITS", kBits}, {"YEAR", kYear}, {"PACK", kPack}, {"POWR", kKeyPowr},
    {"QUAL", kQual},    {"TECH", kTech}, {"THCA", kKeyIgnored}, {"THJC", kKeyThjc}, {"TYPE", kType},
};
// The values are the 1-based Types: 4 is logic and custom, 5 the gate array.
constexpr ImportWord kVhsicTypeWords[] = {{"GATE", 5}, {"LOGI", 4}};
constexpr ImportWord kManufactureWords[] = {{"QML", 1}, {"QPL", 1}, {"OTHR", 2}};
constexpr TemperatureRuleFields kImportTemperature = {kIcdDeltaTjc, kIcdTheta, kIcdPower};

// The Type each device code implies: DI gate/logic arrays, DM microprocessor, GD GaAs,
// PL PLA & PAL, VH VHSIC & VLSI gate array.
constexpr std::uint8_t kPresetTypes[] = {1, 3, 6, 2, 5};
// Device codes are numbered differently from Types: SubType 2 (DM) gives Type 3, and SubType 3
// (GD) gives Type 6. Tests in the import must therefore use the SubType.
constexpr std::uint8_t kSubTypeDM = 2, kSubTypeGD = 3, kSubTypeVH = 5;

}  // namespace

// Fills the entered block with 1-based choices. A keyword that does not suit the device code is
// recognised but dropped without a message, so one line format serves all five codes.
std::int16_t ImportItemIcDigital(std::uint8_t* desc, std::uint8_t* item, const ImportRest& rest, std::uint8_t subType,
                                 ImportTemperature temp) {
  std::uint8_t* b = item + kItemEntered;
  // The preset goes in before the line is read, so that a TYPE word can still change a VH part
  // from gate array to logic.
  PutImportPreset(b, kIcdType, kPresetTypes, subType);
  const bool vhsic = subType == kSubTypeVH;
  return ImportJunctionLine(rest, kImportKeywords, kImportTemperature, b, desc, temp, [&](int key, ImportText value) {
    switch (key) {
      case kType:
        if (vhsic) PutImportChoice(b, kIcdType, LookUpWord(kVhsicTypeWords, value, WordMatch::kExact));
        break;
      case kQual: PutImportChoice(b, kIcdQuality, LookUpWord(kMicrocircuitQualityIndex, value, WordMatch::kExact)); break;
      case kTech:
        if (subType != kSubTypeGD)
          PutImportChoice(b, kIcdTechnology, LookUpWord(kMicrocircuitTechnologyIndex, value, WordMatch::kWordBeginsWith));
        break;
      case kPack:
        PutImportChoice(b, kIcdPackage, LookUpWord(kMicrocircuitPackageIndex, value, WordMatch::kValueBeginsWith));
        break;
      case kMfg:
        if (vhsic) PutImportChoice(b, kIcdManufacture, LookUpWord(kManufactureWords, value, WordMatch::kExact));
        break;
      case kActc:
        // Active pins count for every code but VH, which takes its number from PINS; just one of
        // the two keywords can write the field for a given part.
        if (!vhsic) PutImportWord(b, kIcdPins, ReadInteger(value));
        break;
      case kPins:
        if (vhsic) PutImportWord(b, kIcdPins, ReadInteger(value));
        break;
      case kBits:
        if (subType == kSubTypeDM) PutImportWord(b, kIcdBits, ReadInteger(value));
        break;
      case kGates:
        // Covers DI, GD and PL, whose C1 depends on gates. DM uses bits, and the VHSIC rate does
        // not use the gate count.
        if (subType == 1 || subType == kSubTypeGD || subType == 4) PutImportLong(b, kIcdGates, ReadInteger(value));
        break;
      case kYear:
        if (!vhsic) PutImportReal(b, kIcdYears, ReadReal(value));
        break;
      case kArea:
        if (vhsic) PutImportReal(b, kIcdDieArea, ReadReal(value));
        break;
      case kFsiz:
        if (vhsic) PutImportReal(b, kIcdFeatureSize, ReadReal(value));
        break;
      case kEsds:
        if (vhsic) PutImportReal(b, kIcdVth, ReadReal(value));
        break;
      default: break;
    }
  });
}

// A global change leaves out the two temperatures.
constexpr FamilyView kIcDigitalView = {kInputColumns, kResultColumns, kInputOrder, kResultOrder, 9};
// Ties the calculation, check, cell function and field table together with the column view for the
// framework.
const FamilyWorkers kIcDigitalWorkers =
    WorkersWithView<kIcDigitalView>(CalcItemIcDigital, CheckItemIcDigital, GetFieldIcDigital, &kIcDigitalFields);

}  // namespace zenpr20
