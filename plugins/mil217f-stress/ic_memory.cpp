// Memory microcircuits, MIL-HDBK-217F N2.
#include "plugins/mil217f-stress/ic_memory.h"

#include <array>
#include <cmath>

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
using namespace framework::field_desc;

// These 28 entries follow the ParamBlock in offset order from 0 to 46; FieldsWithSmtTail adds the
// other 14 that the assertion below counts. A field added or moved here has to agree with the kIcm
// offsets in the header.
constexpr FieldDesc kOwnFieldDescs[] = {
    L(0),  L(1),  L(2),  L(3),  L(4),  L(5),  L(6),  L(7),  L(8),  L(9),  L(10), L(11), L(12), L(13),
    L(14), L(15), L(16), L(kIcmEcc), B(kIcmDeclared), L(kIcmCellTechnology),
    W(kIcmPins), D(kIcmBits), D(kIcmCycles),
    F(kIcmYears), F(kIcmTheta), F(kIcmPower), F(kIcmDeltaTjc),
    L(kIcmSizeRange),
};
constexpr auto kFieldDescs = FieldsWithSmtTail<47, 57>(kOwnFieldDescs);
static_assert(kFieldDescs.size() == 42);

// The order is load-bearing: the values are 0-based columns of the C1 tables, and BipolarNotValid
// tests a range of them. Stored list bytes are one higher, so EEPROM is 3 here and 4 in the item.
enum Type : std::uint8_t { kRom, kProm, kUvEprom, kEeprom, kEaProm, kDram, kSram, kTypes };
constexpr std::uint8_t kBiCmos = 10;   // 0-based: the eleventh technology
constexpr std::uint8_t kFirstMos = 14;  // NMOS, PMOS, CMOS, MNOS follow the 14 bipolar ones
constexpr std::uint8_t kLastMos = 17;
constexpr std::size_t kTechnologies = 18;
constexpr std::size_t kSizeBands = 4;
constexpr std::size_t kEccChoices = 3;
constexpr std::uint8_t kUnchosen = 0xFF;  // "---" once decremented
enum CellTechnology : std::uint8_t { kFlotox, kTexturedPoly, kCellTechnologies };

// The first three offsets lie in the parameter block, while kIcmSubstrateTheta lies in the factor
// block.
constexpr JunctionFields kJunction = {kIcmDeltaTjc, kIcmTheta, kIcmPower, kIcmSubstrateTheta};
constexpr MicrocircuitFields kOwnFields = {kIcmYears, kIcmQuality, kIcmScreens, kIcmPackage, kIcmPins};

// MIL-HDBK-217F N2: C1 by size band (rows) and Type (columns ROM, PROM, UVEPROM, EEPROM,
// EAPROM, DRAM, SRAM). MOS in hundred-thousandths, bipolar in ten-thousandths.
using C1Row = std::array<std::int16_t, kTypes>;
// Read as [band][type] and scaled by 0.00001 in CalcItemIcMemory: an SRAM in the first band has
// 780, so C1 is 0.0078.
constexpr std::array<C1Row, kSizeBands> kC1Mos = {{
    // ROM PROM UVEP EEP  EAP  DRAM  SRAM
    {65,  85,  85,  85,  85,  130,  780},   // up to 16K
    {130, 170, 170, 170, 170, 250,  1600},  // 16K to 64K
    {260, 340, 340, 340, 340, 500,  3100},  // 64K to 256K
    {520, 680, 680, 680, 680, 1000, 6200},  // 256K to 1M
}};
// Scaled by 0.0001, ten times the MOS step. The zero columns are the types that BipolarNotValid
// refuses, so a calculation never reads them.
constexpr std::array<C1Row, kSizeBands> kC1Bipolar = {{
    {94,  94,  0, 0, 0, 0, 52},   // up to 16K
    {190, 190, 0, 0, 0, 0, 110},  // 16K to 64K
    {380, 380, 0, 0, 0, 0, 210},  // 64K to 256K
    {750, 750, 0, 0, 0, 0, 420},  // 256K to 1M
}};
// The handbook has no bipolar UVEPROM, EEPROM, EAPROM or DRAM (0-based Type and Technology).
bool BipolarNotValid(std::uint8_t type, std::uint8_t technology) {
  // Both arguments must already be 0-based. An unchosen value of 255 lies above kDram and above
  // kFirstMos, so it gives false and is left to the other checks.
  return type >= kUvEprom && type <= kDram && technology < kFirstMos;
}
constexpr const char* kBipolarNotValid = " Bipolar technology is not valid for this type\n";

// The upper bound of each band, bits, and the size an EEPROM's cycle term takes for a range.
constexpr std::array<std::uint32_t, kSizeBands> kBandUpTo = {16384, 65536, 262144, 1024000};
constexpr std::array<double, kSizeBands> kRangeSize = {16384, 32768, 131072, 518107};

// MIL-HDBK-217F N2: piECC by error correction code.
constexpr std::array<float, kEccChoices> kPiECC = {1.0f, 0.72f, 0.68f};

// MIL-HDBK-217F N2: A1 of textured-poly EEPROMs by programming cycles (up to, A1), and A2.
struct CycleBand {
  // Inclusive: 100 cycles still take the first row, 101 take the second.
  std::uint32_t upTo;
  double a1;
};
// Rows must stay in ascending order, because TexturedPolyA1 returns the first one whose limit is
// not exceeded. With 5000 cycles the 3000 row fails and the 7000 row gives 0.14.
constexpr CycleBand kTexturedPolyA1[] = {{100, 0.0097}, {200, 0.014}, {500, 0.023}, {1000, 0.033},
                                         {3000, 0.061}, {7000, 0.14}};
constexpr double kTexturedPolyA1Above = 0.3;

double TexturedPolyA1(std::uint32_t cycles) {
  for (const CycleBand& b : kTexturedPolyA1)
    if (cycles <= b.upTo) return b.a1;
  return kTexturedPolyA1Above;
}
double TexturedPolyA2(std::uint32_t cycles) {
  // A2 is zero up to and including 300000 cycles, so the second product of the cycle term appears
  // only for heavily cycled parts. Counts above 500000 also fall through to 0.0; CheckItemIcMemory
  // reports those for an EEPROM.
  if (cycles > 300000 && cycles <= 400000) return 1.1;
  if (cycles > 400000 && cycles <= 500000) return 2.3;
  return 0.0;
}

// The factor fields the result view shows, cleared before each calculation.
constexpr std::size_t kShownFactors[] = {kIcmLambdaCyc, kIcmPiE, kIcmPiT, kIcmPiECC, kIcmC1, kIcmC2, kIcmPiL, kIcmPiQ};

// Zeroes the shown factors and marks the substrate's theta as not applicable, so a refused
// calculation leaves no factors from an earlier one on view. The failure rate at kIcmLambdaP is
// not among the fields cleared.
void ClearFactors(std::uint8_t* f) {
  for (std::size_t off : kShownFactors) put_f32(f, off, 0.0f);
  put_f32(f, kIcmSubstrateTheta, kFloatNotApplicable);
}

// The size of the memory: the number of bits, or the range when none is given (a range of
// its own, kSizeBands, when the number lies above the last band).
struct MemorySize {
  // An index into kBandUpTo and the C1 tables; the value kSizeBands means above the last band and
  // must not be used as an index.
  std::size_t band;
  // Held as a double because the cycle term takes roots of it.
  double bits;
};
// A given number of bits wins over the range, which is consulted only when the number is marked
// not applicable. On false a message has been requested and the size must not be used. The list
// bytes must already be decremented.
bool SizeOf(const std::uint8_t* r, MemorySize* size, char** msg) {
  const std::uint32_t bits = get_u32(r, kIcmBits);
  // This marker is refused before the band search, which would otherwise treat it as a real size.
  if (bits == kDwordAny) {
    (void)RefuseNotDefined(msg, "# of bits");
    return false;
  }
  if (bits == kDwordNotApplicable) {
    const std::uint8_t range = r[kIcmSizeRange];
    // The range indexes kRangeSize here and the C1 tables later, so it has to be below kSizeBands.
    // A stored 2 arrives as 1 and stands for 32768 bits.
    if (!RequireChoice(range, kSizeBands, "Range", msg)) return false;
    *size = {range, kRangeSize[range]};
    return true;
  }
  size->bits = bits;
  // Stops at the first bound that is not exceeded: 65536 bits give band 1, 65537 give band 2, and
  // anything above 1024000 ends at kSizeBands.
  size->band = 0;
  while (size->band < kSizeBands && bits > kBandUpTo[size->band]) ++size->band;
  return true;
}

// lambda_cyc and piECC of an EEPROM at Tj, MIL-HDBK-217F N2.
bool CycleRate(const std::uint8_t* r, double bits, float tj, float piQ, float* lambdaCyc, float* piECC, char** msg) {
  // Both outputs start at zero, and the inputs are examined in turn: correction code, cell
  // technology, cycles. The result has the form (a1 * b1 + a2 * b2 / piQ) * piECC, where the a
  // terms depend on the cycles and the b terms on size and temperature. A piQ of zero gives a zero
  // rate instead of a division by zero.
  const std::uint8_t ecc = r[kIcmEcc];
  *lambdaCyc = *piECC = 0.0f;
  // This succeeds with both outputs zero and comes first, so an EEPROM without a chosen code needs
  // neither a cell technology nor a cycle count.
  if (ecc == kUnchosen) return true;  // "---": no cycle term
  if (!RequireChoice(ecc, kEccChoices, "Error correction code", msg)) return false;
  *piECC = kPiECC[ecc];
  const std::uint8_t cell = r[kIcmCellTechnology];
  if (!RequireChoice(cell, kCellTechnologies, "Subtype", msg)) return false;
  const std::uint32_t cycles = get_u32(r, kIcmCycles);
  // Either marker would otherwise enter the formulas as an enormous cycle count.
  if (cycles == kDwordNotApplicable || cycles == kDwordAny) {
    (void)RefuseNotDefined(msg, "# of programming cycles");
    return false;
  }
  // Tj is in degrees Celsius; 273.0 matches the reference temperatures below, 303 K and 333 K
  // being 30 and 60 degrees.
  const double invT = 1.0 / (tj + 273.0);
  // The second pair stays zero for FLOTOX, which drops the term divided by piQ.
  double a1, a2 = 0.0, b1, b2 = 0.0;
  if (cell == kTexturedPoly) {
    // Zero at a Tj of 30 degrees, where both exponentials are 1. Above that x is negative, so b1
    // grows with temperature while b2 shrinks.
    const double x = invT - 0.0033003300330033004;  // 1/303
    // The factor is 1/64000, so a memory of 64000 bits has size 1, and sixteen times as many bits
    // double it.
    const double size = std::pow(bits * 0.000015625, 0.25);
    a1 = TexturedPolyA1(cycles);
    a2 = TexturedPolyA2(cycles);
    b1 = size * std::exp(-1392.5960311013114 * x);
    b2 = size * std::exp(1160.4966925844262 * x);
  } else {
    // Linear in the cycles, with no table: 10000 cycles give 0.06817.
    a1 = 0.000006817 * cycles;
    // The factor on the bits is 1/16000, and growth is by the square root here, not the fourth
    // root used for textured poly.
    b1 = std::sqrt(bits * 0.0000625) * std::exp(-1740.7450388766392 * (invT - 0.003003003003003003));  // 1/333
  }
  *lambdaCyc = piQ == 0.0f ? 0.0f : static_cast<float>((a1 * b1 + a2 * b2 / piQ) * *piECC);
  return true;
}

// Columns: input view, then result view.
constexpr ColumnDesc kInputColumns[] = {
    {"  Type   ", 9},
    {" Techn  ", 8},
    {"  Package ", 10},
    {"  Qual  ", 8},
    {" Correct.  code   ", 9},
    {" Subtype ", 9},
    {"Active pins ", 6},
    {"     Memory        size-Bits  ", 15},
    {"# progr. cycles ", 8},
    {" Years in production", 10},
    {" Theta  jc/ja ", 7},
    {" Power     dissipat.", 10},
    {" Tc/Ta ", 7},
    {"  Tj   ", 7},
};
constexpr ColumnDesc kResultColumns[] = {
    {"Lambda cycl", 11}, {" PI  e  ", 8},    {"  PI  t   ", 10}, {" PI ECC", 7},
    {"    C1    ", 10},  {"    C2    ", 10}, {" PI  l", 6},      {" PI  q ", 7},
};
// One-based column numbers, each of 1 to 14 once; a new input column needs an entry here, a header
// in kInputColumns and a case in GetFieldIcMemory.
constexpr std::int16_t kInputOrder[] = {2, 1, 6, 5, 8, 7, 3, 9, 10, 4, 11, 12, 13, 14};
constexpr std::int16_t kResultOrder[] = {1, 8, 5, 3, 6, 2, 7, 4};
// A global change leaves out the two temperatures.
constexpr FamilyView kView = {kInputColumns, kResultColumns, kInputOrder, kResultOrder, 12};

// The result view's cells: offset, FormatRealField width and decimals, format.
constexpr RealColumn kResultCells[] = {
    {kIcmLambdaCyc, 9, 2, " %-9.9s "}, {kIcmPiE, 6, 2, " %-6.6s "}, {kIcmPiT, 8, 4, " %-8.8s "},
    {kIcmPiECC, 5, 2, " %-5.5s "},     {kIcmC1, 8, 3, " %-8.8s "},  {kIcmC2, 8, 3, " %-8.8s "},
    {kIcmPiL, 8, 3, " %-8.8s "},       {kIcmPiQ, 5, 1, " %-5.5s "},
};

// The view's format cuts these to seven characters, so a cell reads "No On-C", "On-CHIP" or
// "Two-Nee"; any new text must differ within that length.
constexpr const char* kEccTexts[] = {"No On-Chip ECC", "On-CHIP Hamming Code", "Two-Needs-One"};
constexpr const char* kCellTechnologyTexts[] = {"FLOTOX", "Textured POLY"};

// Shows the range's text when the number of bits is not applicable and a range is chosen;
// otherwise the number goes to LongCell, markers included. The block still holds 1-based choices
// here, so 0 is "---".
void SizeCell(char* buffer, const std::uint8_t* e) {
  constexpr const char* kFormat = " %-13.13s ";
  const std::uint32_t bits = get_u32(e, kIcmBits);
  if (bits == kDwordNotApplicable && e[kIcmSizeRange] != 0)
    return ListCell(buffer, kFormat, kIcMemorySizeRangeTexts, e[kIcmSizeRange]);
  LongCell(buffer, kFormat, FT_DWORD, 8, static_cast<std::int32_t>(bits));
}

}  // namespace

const FieldTable kIcMemoryFields = Table(kFieldDescs);

// Turns the resolved inputs into factors and a failure rate, returning RC_MESSAGES at the first
// refusal. It changes the item: the list bytes of the resolved block are decremented in place, so
// a second run on the same buffer would shift them again.
std::int16_t CalcItemIcMemory(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  // The factors are written over the entered parameters: piE at offset 12, for instance, falls on
  // the screen bytes. Inputs read in this function therefore come from r.
  std::uint8_t* f = item + kItemEntered;

  constexpr std::size_t kLists[] = {kIcmCellTechnology, kIcmType, kIcmQuality, kIcmPackage,
                                    kIcmTechnology,     kIcmEcc,  kIcmSizeRange};
  // Stored choices count from 1 with 0 for "---"; after this they index the tables directly, and
  // "---" has wrapped to 255.
  DecrementListBytes(r, kLists);
  DecrementListRange(r, kIcmScreens, kIcmScreens + kScreens - 1);
  // Done before the first check, so every refusal below leaves cleared factors.
  ClearFactors(f);

  const std::uint8_t type = r[kIcmType];
  // The type is a column index into the C1 tables, so it must be in range before anything uses it.
  if (!RequireChoice(type, kTypes, "Type", msg)) return RC_MESSAGES;
  const std::uint8_t technology = r[kIcmTechnology];
  if (!RequireChoice(technology, kTechnologies, "Tech", msg)) return RC_MESSAGES;
  if (BipolarNotValid(type, technology)) {
    AppendMessage(msg, kBipolarNotValid);
    return RC_MESSAGES;
  }
  float piE = 0.0f, tj = 0.0f;
  MicrocircuitFactors own;
  const SubstrateThermal substrate = {10.0f, 0.0045, 0.0, kIcmPins};
  // The callback fills own, so its c2, piL and piQ may be read only after this call has succeeded,
  // as may piE and tj.
  if (!MicrocircuitEnvironmentAndTj(item, kJunction, substrate, &piE, &tj, msg,
                                    [&] { return MicrocircuitOwnFactors(r, kOwnFields, &own, msg); }))
    return RC_MESSAGES;
  // 0.6 eV against 298 K for every Type.
  const float piT = static_cast<float>(0.1 * ArrheniusFactorD(tj, -6962.9804321905294));

  MemorySize size{};
  if (!SizeOf(r, &size, msg)) return RC_MESSAGES;
  // BiCMOS counts as MOS for an SRAM only. A BiCMOS ROM in the first band takes the bipolar 94, a
  // C1 of 0.0094.
  const bool mos = (technology >= kFirstMos && technology <= kLastMos) || (type == kSram && technology == kBiCmos);
  float c1 = 0.0f;  // above 1M bits
  // Guards the tables against the band above the last one. For a CMOS SRAM of 32768 bits the band
  // is 1 and C1 is 1600 * 0.00001 = 0.016.
  if (size.band < kSizeBands)
    c1 = mos ? static_cast<float>(kC1Mos[size.band][type]) * 0.00001f
             : static_cast<float>(kC1Bipolar[size.band][type]) * 0.0001f;

  float lambdaCyc = 0.0f, piECC = 0.0f;
  // Only an EEPROM has the cycle term; for other types, EAPROM included, both values stay zero and
  // the cycle inputs are not looked at. It needs own.piQ from the step above.
  if (type == kEeprom && !CycleRate(r, size.bits, tj, own.piQ, &lambdaCyc, &piECC, msg)) return RC_MESSAGES;

  // The whole sum is multiplied by piQ, which cancels the division by piQ inside CycleRate: the a2
  // product contributes independently of quality, the a1 product in proportion to it.
  const float lambdaP = (piT * c1 + piE * own.c2 + lambdaCyc) * own.piL * own.piQ;
  // A junction temperature next to absolute zero overflows the cycle term.
  if (!std::isfinite(lambdaP)) {
    ClearFactors(f);
    return RC_MESSAGES;
  }
  // Stored together only once the rate is known to be finite, so the block holds either a full set
  // of factors or the cleared ones.
  PutFactors(f, {{kIcmLambdaCyc, lambdaCyc}, {kIcmPiE, piE}, {kIcmPiT, piT}, {kIcmPiECC, piECC}, {kIcmC1, c1},
                 {kIcmC2, own.c2}, {kIcmPiL, own.piL}, {kIcmPiQ, own.piQ}, {kIcmLambdaP, lambdaP}});
  // The same rate also goes into the item record itself, at an offset from item and not from the
  // factor block.
  put_f32(item, kItemFailureRate, lambdaP);
  return RC_DONE;
}

// Works on choices that are still 1-based, unlike CalcItemIcMemory. The checks do not stop at the
// first problem: each appends its own message, and rc keeps RC_MESSAGES once one has failed.
std::int16_t CheckItemIcMemory(char** msg, std::uint8_t* item) {
  const std::uint8_t* e = item + kItemEntered;
  std::uint8_t* r = item + kItemResolved;
  std::int16_t rc = RC_DONE;
  // An entered range without a number must win. SizeOf looks at the bits first, so a number in the
  // resolved block would otherwise hide the range.
  if (get_u32(e, kIcmBits) == kDwordNotApplicable && e[kIcmSizeRange] != 0)
    bytes::put_u32(r, kIcmBits, kDwordNotApplicable);
  // The stored choices are 1-based; "---" becomes 255 and matches nothing.
  const auto zeroBased = [r](std::size_t off) { return static_cast<std::uint8_t>(r[off] - 1u); };
  if (BipolarNotValid(zeroBased(kIcmType), zeroBased(kIcmTechnology))) {
    AppendMessage(msg, kBipolarNotValid);
    rc = RC_MESSAGES;
  }
  const std::uint32_t bits = get_u32(r, kIcmBits);
  // The marker has to be excluded, because it is what selects the range and the step above may
  // just have written it.
  if (bits > 1024000 && bits != kDwordNotApplicable) {
    AppendMessage(msg, "%s\n", " Number of bits may not exseed 1M ");
    rc = RC_MESSAGES;
  }
  // The not-applicable marker exceeds the limit too: an EEPROM needs its cycles.
  if (r[kIcmType] == kEeprom + 1 && get_u32(r, kIcmCycles) > 500000) {
    AppendMessage(msg, "%s\n", " Number of of programming cycles may not exceed 500000");
    rc = RC_MESSAGES;
  }
  // The dialog and import fill these same junction fields, through the offsets for Delta Tjc,
  // theta and power.
  CheckJunctionInputs(item, kJunction);
  r[kIcmDeclared] = 0;
  return rc;
}

// FamilyCell hands the callback the block to show, and kResultCells describes the cells of the
// result view. Column numbers are 1-based positions in kInputColumns.
std::int16_t GetFieldIcMemory(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  return FamilyCell(mode, column, buffer, item, kResultCells, [&](const std::uint8_t* e) {
    // Takes the theta, power and temperature columns, which is why the switch ends at 10. The 11
    // and 13 are the positions of theta and of Tc/Ta in kInputColumns.
    if (MicrocircuitJunctionCell(buffer, column, item, mode, kJunction, 11, 13)) return;
    switch (column) {
      case 1: ListCell(buffer, " %-7.7s ", kIcMemoryTypeTexts, e[kIcmType]); break;
      case 2: ListCell(buffer, " %-6.6s ", kMicrocircuitTechnologyTexts, e[kIcmTechnology]); break;
      case 3: ListCell(buffer, " %-8.8s ", kMicrocircuitPackageTexts, e[kIcmPackage]); break;
      case 4: ListCell(buffer, " %-6.6s ", kMicrocircuitQualityTexts, e[kIcmQuality]); break;
      case 5: ListCell(buffer, " %-7.7s ", kEccTexts, e[kIcmEcc]); break;
      case 6: ListCell(buffer, " %-7.7s ", kCellTechnologyTexts, e[kIcmCellTechnology]); break;
      case 7: LongCell(buffer, " %-6.6s ", FT_WORD, 4, get_u16(e, kIcmPins)); break;
      case 8: SizeCell(buffer, e); break;
      // Six characters hold the largest count the check accepts, 500000.
      case 9: LongCell(buffer, " %-6.6s ", FT_DWORD, 6, static_cast<std::int32_t>(get_u32(e, kIcmCycles))); break;
      case 10: RealCell(buffer, " %-8.8s ", 8, 1, get_f32(e, kIcmYears)); break;
      default: break;
    }
  });
}

// ---- The dialog ----

namespace {

// Template 110's lists, byte for byte.
constexpr const char* kTechnologyItems[] = {"---",    "TTL   ", "ASTTL ", "DTL   ", "ECL   ", "CML   ", "ALSTTL",
                                            "HTTL  ", "FTTL  ", "LTTL  ", "STTL  ", "BICMOS", "LSTTL ", "IIL   ",
                                            "ISL   ", "NMOS ",  "PMOS ",  "CMOS ",  "MNOS "};
constexpr const char* kSizeRangeItems[] = {"---", "    up   to  16K", " > 16K to  64K", " > 64K to 256K",
                                           ">256K  to 1M"};
constexpr const char* kCellTechnologyItems[] = {"---", "FLOTOX", "TEXTURED POLY"};
constexpr const char* kEccItems[] = {"---", "No On-Chip ECC", "On-Chip Hamming Code",
                                     "Two-Needs-One Redundant Cell Approach"};
// Each dialog list has one entry more than its enum because "---" sits at position 0; the list
// position is therefore the stored 1-based value. Lengths that drift apart would shift or lose
// choices, and these assertions stop the build.
static_assert(std::size(kIcMemoryTypeItems) == kTypes + 1 && std::size(kSizeRangeItems) == kSizeBands + 1);
static_assert(std::size(kEccItems) == kEccChoices + 1 && std::size(kCellTechnologyItems) == kCellTechnologies + 1);

}  // namespace

// The group "EEPROMs" holds the cell technology, the cycles and the error correction.
const DialogItem kIcMemoryControls[21] = {
    DlgText(IDC_STATIC, "Type:"),                    DlgCombo(IDC_TYPE, kIcMemoryTypeItems),
    DlgText(IDC_STATIC, "Tech:"),                    DlgCombo(IDC_ICM_TECHNOLOGY, kTechnologyItems),
    DlgText(IDC_STATIC, "# of bits:"),               DlgEdit(IDC_ICM_BITS),
    DlgText(IDC_STATIC, "Range:"),                   DlgCombo(IDC_ICM_SIZE_RANGE, kSizeRangeItems),
    DlgText(IDC_STATIC, "Package:"),                 DlgCombo(IDC_ICM_PACKAGE, kMicrocircuitPackageItems),
    DlgText(IDC_STATIC, "# of Pins:"),               DlgEdit(IDC_ICM_PINS),
    DlgText(IDC_STATIC, "Years in production:"),     DlgEdit(IDC_ICM_YEARS),
    DlgText(IDC_STATIC, "EEPROMs"),
    DlgText(IDC_STATIC, "Subtype:"),                 DlgCombo(IDC_ICM_CELL_TECHNOLOGY, kCellTechnologyItems),
    DlgText(IDC_STATIC, "# of programming cycles:"), DlgEdit(IDC_ICM_CYCLES),
    DlgText(IDC_STATIC, "Error correction code:"),   DlgCombo(IDC_ICM_ECC, kEccItems),
};

// The order the dialog enables its controls in.
constexpr auto kIcMemoryEnableOrder = WithScreens({
    IDC_ICM_TECHNOLOGY, IDC_ICM_BITS, IDC_ICM_SIZE_RANGE, IDC_ICM_PACKAGE, IDC_ICM_PINS, IDC_ICM_YEARS,
    IDC_ICM_CELL_TECHNOLOGY, IDC_ICM_CYCLES, IDC_ICM_ECC, IDC_JUNCTION_DELTA_TJC, IDC_JUNCTION_THETA,
    IDC_JUNCTION_POWER, IDC_MICROCIRCUIT_QUALITY, IDC_LEAD_CONFIGURATION, IDC_DISTANCE
});

CIcMemoryDlg::CIcMemoryDlg(UINT templateId, CWnd* parentWindow) : CMicrocircuitDlg(templateId, parentWindow) {
  // Each entry ties a control to a block offset and a member. The kOperating fields, range and
  // cycles, describe the use and stay when a library part is taken over; the kLibrary ones come
  // with the part.
  Bind({
      TypeField(kIcmType, m_nType, kLibrary),
      ListField(IDC_ICM_TECHNOLOGY, kIcmTechnology, m_nTechnology, kLibrary),
      ULongField(IDC_ICM_BITS, kIcmBits, m_nBits, kLibrary),
      ListField(IDC_ICM_SIZE_RANGE, kIcmSizeRange, m_nSizeRange, kOperating),
      ListField(IDC_ICM_PACKAGE, kIcmPackage, m_nPackage, kLibrary),
      UIntField(IDC_ICM_PINS, kIcmPins, m_nPins, kLibrary),
      FloatField(IDC_ICM_YEARS, kIcmYears, m_fYears, kLibrary),
      ListField(IDC_ICM_CELL_TECHNOLOGY, kIcmCellTechnology, m_nCellTechnology, kLibrary),
      ULongField(IDC_ICM_CYCLES, kIcmCycles, m_nCycles, kOperating),
      ListField(IDC_ICM_ECC, kIcmEcc, m_nEcc, kLibrary),
  });
  BindMicrocircuitTail(SharedControlsTail(kIcmDeltaTjc, kIcmTheta, kIcmPower, kIcmQuality, kIcmScreens));
  EnableInOrder(kIcMemoryEnableOrder);
}

// Besides the three functions this carries the field table, from which the parts-list import makes
// the not-applicable preset of the entered block.
const FamilyWorkers kIcMemoryWorkers =
    WorkersWithView<kView>(CalcItemIcMemory, CheckItemIcMemory, GetFieldIcMemory, &kIcMemoryFields);


// ---- Parts-list import ----

namespace {

// Keys of this family's own keywords, handled by the switch in ImportItemIcMemory; the kKey names
// in the table have no case there.
enum ImportKey : int { kEcc, kKbit, kActc, kYear, kPack, kQual, kTech, kCycr, kType };
constexpr ImportKeyword kImportKeywords[] = {
    {"CTMP", kKeyCtmp}, {"AREA", kKeyIgnored}, {"ECC", kEcc},   {"MODE", kKeyMode},     {"JTMP", kKeyJtmp},
    {"KBIT", kKbit},    {"ACTC", kActc},       {"YEAR", kYear}, {"PACK", kPack},        {"POWR", kKeyPowr},
    {"QUAL", kQual},    {"TECH", kTech},       {"THCA", kKeyIgnored}, {"THJC", kKeyThjc}, {"CYCR", kCycr},
    {"TYPE", kType},
};
// TYPE names the EEPROM's cell (EE) or the memory's Type (MM).
constexpr ImportWord kCellWords[] = {{"FLOT", 1}, {"TEXT", 2}};
// The values are stored 1-based choices, so DRAM is 6, one more than kDram.
constexpr ImportWord kMemoryTypeWords[] = {{"ROM", 1}, {"PROM", 2}, {"UVEP", 3}, {"DRAM", 6}, {"SRAM", 7}};
constexpr TemperatureRuleFields kImportTemperature = {kIcmDeltaTjc, kIcmTheta, kIcmPower};

// The Type each device code implies: EE EEPROM, MM ROM.
constexpr std::uint8_t kPresetTypes[] = {4, 1};
// These must agree with the subtypes that kDeviceCodes in import.cpp gives EE and MM.
constexpr std::uint8_t kSubTypeEE = 1, kSubTypeMM = 2;

}  // namespace

std::int16_t ImportItemIcMemory(std::uint8_t* desc, std::uint8_t* item, const ImportRest& rest, std::uint8_t subType,
                                ImportTemperature temp) {
  std::uint8_t* b = item + kItemEntered;
  // ImportItemComp has already put the not-applicable preset into the block. The implied type goes
  // in before the line is read, so that a TYPE pair on an MM line can replace it.
  PutImportPreset(b, kIcmType, kPresetTypes, subType);
  const bool eeprom = subType == kSubTypeEE;
  return ImportJunctionLine(rest, kImportKeywords, kImportTemperature, b, desc, temp, [&](int key, ImportText value) {
    switch (key) {
      case kType:
        // The same keyword fills different fields by device code. The match is exact: FLOT is
        // recognised, FLOTOX is not.
        if (eeprom) PutImportChoice(b, kIcmCellTechnology, LookUpWord(kCellWords, value, WordMatch::kExact));
        if (subType == kSubTypeMM) PutImportChoice(b, kIcmType, LookUpWord(kMemoryTypeWords, value, WordMatch::kExact));
        break;
      case kQual: PutImportChoice(b, kIcmQuality, LookUpWord(kMicrocircuitQualityIndex, value, WordMatch::kExact)); break;
      case kTech:
        // Here the value may be a shortened form of the word: BIC finds BICMOS, choice 11.
        PutImportChoice(b, kIcmTechnology, LookUpWord(kMicrocircuitTechnologyIndex, value, WordMatch::kWordBeginsWith));
        break;
      case kPack:
        // The opposite direction from TECH: the value may run on after the word, so HDIP followed
        // by more characters still gives package 1.
        PutImportChoice(b, kIcmPackage, LookUpWord(kMicrocircuitPackageIndex, value, WordMatch::kValueBeginsWith));
        break;
      case kActc: PutImportWord(b, kIcmPins, ReadInteger(value)); break;
      case kKbit: PutImportLong(b, kIcmBits, ReadInteger(value)); break;
      case kYear: PutImportReal(b, kIcmYears, ReadReal(value)); break;
      case kEcc:
        // Given as a number and not a word, in the stored 1-based form: 1 to 3 choose a code.
        // CalcItemIcMemory later refuses a value beyond the list.
        if (eeprom) PutImportByte(b, kIcmEcc, ReadInteger(value));
        break;
      case kCycr:
        if (eeprom) PutImportLong(b, kIcmCycles, ReadInteger(value));
        break;
      default: break;
    }
  });
}

}  // namespace zenpr20
