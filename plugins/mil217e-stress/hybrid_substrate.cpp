// Hybrid microcircuit substrates, MIL-HDBK-217E Notice 1.
#include "plugins/mil217e-stress/hybrid_substrate.h"

#include <array>
#include <cmath>
#include <cstring>

#include "platform/bytes.h"
#include "plugins/framework/exchange.h"
#include "plugins/framework/format.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"
#include "plugins/mil217e-stress/conventions.h"
#include "plugins/mil217e-stress/field_tables.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/family_frame.h"

namespace zenpr06 {
namespace {

using namespace framework;
using bytes::get_f32;
using bytes::get_i16;
using bytes::get_u16;
using bytes::put_f32;
using bytes::put_u16;
using zenpr20::ColumnDesc;
using zenpr20::FamilyView;
using zenpr20::RealColumn;
using zenpr20::RefuseNotDefined;
using zenpr20::RequireReal;
using zenpr20::TableEntry;

// MIL-HDBK-217E N1: piQ by Quality (S, S-1, B, B-1, D), piF by Function (digital,
// linear, linear-digital) and piE by environment code, hundredths.
constexpr std::array<std::int16_t, 5> kPiQ = {25, 40, 50, 100, 2000};
// Linear and linear-digital share the factor 1.25, so the two differ only in the text shown.
constexpr std::array<std::int16_t, 3> kPiF = {100, 125, 125};
// The entry order must follow the index that EnvironmentIndex returns, since the calculator reads
// this table with it directly. CL, at 12000 hundredths, gives piE 120.
constexpr EnvTable kPiE = {
//  GB GMS GF  GM   MP   NSB  NS   NU   NH   NUU  ARW  AIC  AIT  AIB  AIA  AIF  AUC  AUT  AUB  AUA  AUF  SF  MFF  MFA  USL  ML   CL
    20, 27, 78, 220, 200, 100, 170, 320, 310, 340, 450, 150, 150, 250, 200, 300, 250, 250, 400, 300, 400, 16, 210, 290, 610, 700, 12000};
constexpr float kHundredths = 0.01f;

// MIL-HDBK-217E N1: lambda_R of a resistor by the item temperature, up to each bound.
struct ResistorStep {
  // The bound is inclusive: a substrate at exactly 50 C still takes 0.0001.
  float upTo, lambdaR;
};
// The bounds must rise, because the calculator takes the first step that holds the temperature. No
// rate may be 0, since 0 is how the search reports that no step matched.
constexpr ResistorStep kResistorRates[] = {
    {50.0f, 0.0001f}, {80.0f, 0.00015f}, {100.0f, 0.0002f}, {125.0f, 0.00025f}, {150.0f, 0.0003f},
};

// Choices, 0-based as the calculator sees them.
constexpr std::uint8_t kBimetalBonding = 0;
// Only this choice adds the seal term lambda_S and makes the seal dimensions required.
constexpr std::uint8_t kLargestSubstrate = 0;
constexpr std::uint8_t kCalculatedCount = 1;

// A count as it enters a sum: a marker counts as 0.
std::uint16_t Count(const std::uint8_t* block, std::size_t off) {
  // Both markers are reserved word values, so they are turned into 0 before any arithmetic;
  // otherwise they would enter the sum as large counts.
  const std::uint16_t n = get_u16(block, off);
  return n == kWordNotApplicable || n == kWordAny ? 0 : n;
}

// The interconnections each child part brings in a calculated count: the two bonds of a
// two-terminal chip, as the chip resistors count.
constexpr std::uint16_t kBondsPerChild = 2;

// Lin_Dig exactly fills the seven characters the cell format leaves; a longer text would be cut.
constexpr const char* kFunctionTexts[] = {"Digital", "Linear", "Lin_Dig"};
constexpr const char* kQualityTexts[] = {"S", "S-1", "B", "B-1", "D"};
constexpr const char* kBondingTexts[] = {"Bimetal", "Simetal"};

// The position here, from 1, is the column number that GetFieldHybridSubstrate switches on. Each
// width is the format's field plus its two blanks: " %-7.7s " fills 9. A changed format needs its
// width changed too.
constexpr ColumnDesc kInputColumns[] = {
    {" Circuit  function", 9},
    {" Qual ", 6},
    {" Type of  bonding ", 9},
    {" chip Resist", 6},
    {" film Resist", 6},
    {" Extern. leads  ", 8},
    {"bimet Interconnections", 11},
    {"single met In-terconnections", 14},
    {"  length   Subst(inch)", 11},
    {"   width   Subst(inch)", 11},
    {"  length  Seal(inch)", 10},
    {"  width   Seal(inch)", 10},
};
constexpr ColumnDesc kResultColumns[] = {
    {"  Ni  ", 6},  {"    Lr    ", 10}, {"    Li1   ", 10}, {"    Li2   ", 10}, {"    Ls    ", 10},
    {"  PI q ", 7}, {"  PI e  ", 8},    {" PI f ", 6},      {" PI d ", 6},      {" Density ", 9},
};
// Column numbers in display order: the substrate dimensions (9, 10) come ahead of the bonding (3).
// Reordering here does not touch the switch in GetFieldHybridSubstrate.
constexpr std::int16_t kInputOrder[] = {1, 2, 4, 5, 9, 10, 3, 6, 7, 8, 11, 12};
constexpr std::int16_t kResultOrder[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr FamilyView kView = {kInputColumns, kResultColumns, kInputOrder, kResultOrder};

// Result columns 2..10; column 1 is the count NI.
constexpr RealColumn kResultRates[] = {
    {kHybLambdaR, 8, 3, " %-8.8s "},  {kHybLambdaI1, 8, 3, " %-8.8s "}, {kHybLambdaI2, 8, 3, " %-8.8s "},
    {kHybLambdaS, 8, 3, " %-8.8s "},  {kHybPiQ, 5, 2, " %-5.5s "},      {kHybPiE, 6, 2, " %-6.6s "},
    {kHybPiF, 4, 2, " %-4.4s "},      {kHybPiD, 4, 2, " %-4.4s "},      {kHybDensity, 7, 1, " %-7.7s "},
};

// The number of interconnections NI and their failure rate I (lambda_I1 and lambda_I2 as the
// bonding leaves them).
struct Interconnections {
  // Sixteen bits wide, as it is stored in the factor block and read back for the Ni column.
  std::uint16_t count = 0;
  double rate = 0.0;
};

// Both rates come in already scaled for temperature. A user-defined count uses the two together,
// each with its own number of bonds; a calculated count assumes a single bonding type and zeroes
// the other rate through its pointer, so the caller must store the rates after this call.
Interconnections CountInterconnections(const std::uint8_t* item, float* lambdaI1, float* lambdaI2) {
  const std::uint8_t* r = item + kItemResolved;
  Interconnections out;
  // Every choice other than "Calculated" takes this branch, an unset list included.
  if (r[kHybInterconnections] != kCalculatedCount) {
    const std::uint16_t bimetal = Count(r, kHybBimetal), single = Count(r, kHybSingleMetal);
    out.count = static_cast<std::uint16_t>(bimetal + single);
    out.rate = bimetal * static_cast<double>(*lambdaI1) + single * static_cast<double>(*lambdaI2);
    return out;
  }
  // The children are the parts under this item; a count of zero or less adds no bonds.
  const std::int16_t children = get_i16(item, kItemChildren);
  const auto childBonds = static_cast<std::uint16_t>(children > 0 ? kBondsPerChild * children : 0);
  // Film resistors bring no bonds, chip resistors two each and external leads one each. With 3
  // chip resistors, 4 leads and 5 children the count is 6 + 4 + 10 = 20.
  out.count = static_cast<std::uint16_t>(2 * Count(r, kHybChipResistors) + Count(r, kHybExternalLeads) + childBonds);
  // Any bonding other than bimetal is taken as single metal.
  if (r[kHybBonding] == kBimetalBonding) {
    *lambdaI2 = 0.0f;
    out.rate = static_cast<double>(*lambdaI1) * out.count;
  } else {
    *lambdaI1 = 0.0f;
    out.rate = static_cast<double>(*lambdaI2) * out.count;
  }
  return out;
}

}  // namespace

// Works on the resolved parameters and returns RC_DONE with the multiplier and addend set, or
// RC_MESSAGES once an input is refused. A refusal can leave some factors in the block, but the
// item's multiplier and addend are written only at the very end.
std::int16_t CalcItemHybridSubstrate(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  // The factors go to the offset where GetFieldHybridSubstrate finds the entered parameters, so in
  // this working copy the entered block is overwritten. Inputs must therefore be read from the
  // resolved block alone.
  std::uint8_t* f = item + kItemEntered;
  std::memset(f, 0, kHybFactorBytes);
  // Must run once, ahead of the first list lookup: the lists are stored from 1 with 0 for "---",
  // while the tables and choice constants count from 0.
  zenpr20::DecrementListRange(r, kHybFunction, kHybInterconnections);

  // A choice outside the table yields a null pointer and is refused by name.
  const std::int16_t* q = TableEntry(kPiQ, r[kHybQuality]);
  if (q == nullptr) return RefuseNotDefined(msg, "Quality");
  std::size_t e = 0;
  if (!EnvironmentIndex(item, &e, msg)) return RC_MESSAGES;
  const std::int16_t* function = TableEntry(kPiF, r[kHybFunction]);
  if (function == nullptr) return RefuseNotDefined(msg, "Function");
  const float piQ = static_cast<float>(*q) * kHundredths;
  const float piE = static_cast<float>(kPiE[e]) * kHundredths;
  const float piF = static_cast<float>(*function) * kHundredths;
  zenpr20::PutFactors(f, {{kHybPiQ, piQ}, {kHybPiE, piE}, {kHybPiF, piF}});

  const float t = get_f32(item, kItemTemperature);
  float lambdaR = 0.0f;
  // For example, 85 C passes the bounds 50 and 80 and stops at 100, giving 0.0002.
  for (const ResistorStep& s : kResistorRates) {
    if (t > s.upTo) continue;
    lambdaR = s.lambdaR;
    break;
  }
  // Above 150 C there is no resistor rate.
  if (lambdaR == 0.0f) {
    AppendMessage(msg, "%s\n", " temperature overstress");
    return RC_MESSAGES;
  }
  put_f32(f, kHybLambdaR, lambdaR);
  // Chip and film resistors share one rate, so only their total matters here.
  const std::uint16_t resistors = static_cast<std::uint16_t>(Count(r, kHybChipResistors) + Count(r, kHybFilmResistors));

  // Arrhenius term against 298 K: zero at 25 C and negative above it, so the negative exponents
  // below make the rates grow with heat. At 50 C x is about -0.00026 and lambda_I1 rises from
  // 0.000174 to about 0.00065.
  const double x = 1.0 / (static_cast<double>(t) + 273.0) - zenpr20::kInvT298;
  auto lambdaI1 = static_cast<float>(0.000174 * std::exp(-5075.0 * x));
  auto lambdaI2 = static_cast<float>(0.000174 * std::exp(-4056.0 * x));
  const Interconnections ni = CountInterconnections(item, &lambdaI1, &lambdaI2);

  double lambdaS = 0.0;
  // For any other substrate lambda_S stays 0 and the seal dimensions are not even checked.
  if (r[kHybSubstrate] == kLargestSubstrate) {
    const float sealLength = get_f32(r, kHybSealLength), sealWidth = get_f32(r, kHybSealWidth);
    if (!RequireReal(sealLength, "Seal length", msg) || !RequireReal(sealWidth, "Seal   width", msg))
      return RC_MESSAGES;
    // p is the seal perimeter in inches. A 1 by 1 seal has p = 4, and at 25 C lambda_S is 0.011 x
    // 4 x (1 - exp(-0.32)), about 0.012.
    const double p = 2.0 * (static_cast<double>(sealLength) + static_cast<double>(sealWidth));
    lambdaS = 0.011 * p * std::exp(-5203.0 * x) * (1.0 - std::exp(-0.02 * p * p));
  }

  const float length = get_f32(r, kHybSubstrateLength), width = get_f32(r, kHybSubstrateWidth);
  if (!RequireReal(length, "Substrate length", msg) || !RequireReal(width, "Substrate   width", msg))
    return RC_MESSAGES;
  // The added 0.1 keeps the divisor above zero when the product is zero.
  const float area = length * width + 0.1f;
  // Only negative dimensions leave no area to spread the interconnections over.
  if (!(area > 0.0f)) return RefuseNotDefined(msg, "Substrate length");
  // With 40 interconnections on 2.0 by 1.2 inches the area is 2.5, the density 16 and piD 0.15 x 4
  // + 0.2 = 0.8. Without interconnections piD is 0.2.
  const float density = static_cast<float>(ni.count) / area;
  const auto piD = static_cast<float>(0.15 * std::sqrt(static_cast<double>(density)) + 0.2);
  // The multiplier carries only piQ and piD; piE and piF enter the addend alone.
  const float multiplier = piQ * piD;
  // The substrate's own rate: resistors, seal and interconnections summed, then scaled by all four
  // factors.
  const auto addend = static_cast<float>((static_cast<double>(lambdaR) * resistors + lambdaS + ni.rate) * piQ * piE *
                                         piF * piD);
  // A NaN temperature compares false with every bound and so passes the resistor search with the
  // 50 C rate; it is caught here, as is a temperature just below -273 C, where the exponentials
  // overflow.
  if (!std::isfinite(addend) || !std::isfinite(lambdaI1) || !std::isfinite(lambdaI2))
    return RefuseNotDefined(msg, "Temp");

  put_u16(f, kHybNi, ni.count);
  zenpr20::PutFactors(f, {{kHybLambdaI1, lambdaI1}, {kHybLambdaI2, lambdaI2},
                          {kHybLambdaS, static_cast<float>(lambdaS)}, {kHybDensity, density}, {kHybPiD, piD},
                          {kHybMultiplier, multiplier}, {kHybAddend, addend}});
  put_f32(item, kItemMultiplier, multiplier);
  put_f32(item, kItemAddend, addend);
  return RC_DONE;
}

// Nothing is checked or derived ahead of the calculation; the calculator itself refuses bad input.
std::int16_t CheckItemHybridSubstrate(char**, std::uint8_t*) { return RC_DONE; }

// Results come from the results block, and every other mode shows the entered parameters. An
// unknown input column leaves the buffer as it was and still returns 0.
std::int16_t GetFieldHybridSubstrate(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  if (mode == MODE_RESULTS) {
    const std::uint8_t* g = item + kItemResults;
    // Ni is a word, not a float, so it cannot sit in kResultRates; the remaining columns shift
    // down by one to match that table, column 2 becoming its first entry.
    if (column == 1) zenpr20::LongCell(buffer, " %-4.4s ", FT_WORD, 4, get_u16(g, kHybNi));
    else zenpr20::RealColumnCell(kResultRates, static_cast<std::int16_t>(column - 1), g, buffer);
    return 0;
  }
  const std::uint8_t* b = item + kItemEntered;
  const auto count = [&](const char* format, std::int16_t width, std::size_t off) {
    zenpr20::LongCell(buffer, format, FT_WORD, width, get_u16(b, off));
  };
  const auto length = [&](const char* format, std::int16_t width, std::size_t off) {
    zenpr20::RealCell(buffer, format, width, 2, get_f32(b, off));
  };
  switch (column) {
    case 1: zenpr20::ListCell(buffer, " %-7.7s ", kFunctionTexts, b[kHybFunction]); break;
    case 2: zenpr20::ListCell(buffer, " %-4.4s ", kQualityTexts, b[kHybQuality]); break;
    case 3: zenpr20::ListCell(buffer, " %-7.7s ", kBondingTexts, b[kHybBonding]); break;
    case 4: count(" %-4.4s ", 4, kHybChipResistors); break;
    case 5: count(" %-4.4s ", 4, kHybFilmResistors); break;
    case 6: count(" %-6.6s ", 6, kHybExternalLeads); break;
    case 7: count(" %-9.9s ", 5, kHybBimetal); break;
    case 8: count(" %-12.12s ", 8, kHybSingleMetal); break;
    case 9: length(" %-9.9s ", 6, kHybSubstrateLength); break;
    case 10: length(" %-9.9s ", 5, kHybSubstrateWidth); break;
    case 11: length(" %-8.8s ", 6, kHybSealLength); break;
    case 12: length(" %-8.8s ", 5, kHybSealWidth); break;
    default: break;
  }
  return 0;
}

// ---- The dialog ----

namespace {

// The leading "---" takes index 0, so DIGITAL is stored as 1 and reaches kPiF as 0. The order must
// match kPiF and kFunctionTexts.
constexpr const char* kFunctionItems[] = {"---", "DIGITAL", "LINEAR", "LINEAR-DIGITAL"};
// "Calculated" is index 2 here and becomes kCalculatedCount after the decrement.
constexpr const char* kInterconnectionItems[] = {"---", "User defined", "Calculated"};
constexpr const char* kSubstrateItems[] = {"---", "Largest", "Not Largest"};
constexpr const char* kBondingItems[] = {"---", "Bimetal", "Single metal"};
// Same order as kPiQ and kQualityTexts, with "---" in front; a new grade has to go into all three.
constexpr const char* kQualityItems[] = {"---", "S", "S-1", "B", "B-1", "D"};

}  // namespace

// The bonding and the external leads count the interconnections of "Calculated", the two
// counts of "User defined" give them.
const DialogItem kHybridSubstrateControls[30] = {
    DlgText(-1, "Function:"),              DlgCombo(IDC_TYPE, kFunctionItems),
    DlgText(-1, "Chip resistors:"),        DlgEdit(IDC_HYB_CHIP_RESISTORS),
    DlgText(-1, "Substrate resistors:"),   DlgEdit(IDC_HYB_FILM_RESISTORS),
    DlgText(-1, "# of Interconnections:"), DlgCombo(IDC_HYB_INTERCONNECTIONS, kInterconnectionItems),
    DlgText(-1, "Substrate length:"),      DlgEdit(IDC_HYB_SUBSTRATE_LENGTH),
    DlgText(-1, "Substrate   width:"),     DlgEdit(IDC_HYB_SUBSTRATE_WIDTH),
    DlgText(-1, "Substrate:"),             DlgCombo(IDC_HYB_SUBSTRATE, kSubstrateItems),
    DlgText(-1, "Calculated"),
    DlgText(-1, "Bonding:"),               DlgCombo(IDC_HYB_BONDING, kBondingItems),
    DlgText(-1, "External leads:"),        DlgEdit(IDC_HYB_EXTERNAL_LEADS),
    DlgText(-1, "User defined"),
    DlgText(-1, "Bimetal:"),               DlgEdit(IDC_HYB_BIMETAL),
    DlgText(-1, "Single metal:"),          DlgEdit(IDC_HYB_SINGLE_METAL),
    DlgText(-1, "Seal length:"),           DlgEdit(IDC_HYB_SEAL_LENGTH),
    DlgText(-1, "Seal   width:"),          DlgEdit(IDC_HYB_SEAL_WIDTH),
    DlgText(-1, "Quality:"),               DlgCombo(IDC_HYB_QUALITY, kQualityItems),
};

CHybridSubstrateDlg::CHybridSubstrateDlg(UINT templateId, CWnd* parentWindow)
    : CFieldListDlg(templateId, parentWindow) {
  // Each entry ties a control to its offset in the parameter block and to a member. All carry
  // kLibrary, including the counts and dimensions, so no parameter is treated as belonging to the
  // single item.
  Bind({
      TypeField(kHybFunction, m_nFunction, kLibrary),
      UIntField(IDC_HYB_CHIP_RESISTORS, kHybChipResistors, m_nChipResistors, kLibrary),
      UIntField(IDC_HYB_FILM_RESISTORS, kHybFilmResistors, m_nFilmResistors, kLibrary),
      ListField(IDC_HYB_INTERCONNECTIONS, kHybInterconnections, m_nInterconnections, kLibrary),
      FloatField(IDC_HYB_SUBSTRATE_LENGTH, kHybSubstrateLength, m_fSubstrateLength, kLibrary),
      FloatField(IDC_HYB_SUBSTRATE_WIDTH, kHybSubstrateWidth, m_fSubstrateWidth, kLibrary),
      ListField(IDC_HYB_SUBSTRATE, kHybSubstrate, m_nSubstrate, kLibrary),
      ListField(IDC_HYB_BONDING, kHybBonding, m_nBonding, kLibrary),
      UIntField(IDC_HYB_EXTERNAL_LEADS, kHybExternalLeads, m_nExternalLeads, kLibrary),
      UIntField(IDC_HYB_BIMETAL, kHybBimetal, m_nBimetal, kLibrary),
      UIntField(IDC_HYB_SINGLE_METAL, kHybSingleMetal, m_nSingleMetal, kLibrary),
      FloatField(IDC_HYB_SEAL_LENGTH, kHybSealLength, m_fSealLength, kLibrary),
      FloatField(IDC_HYB_SEAL_WIDTH, kHybSealWidth, m_fSealWidth, kLibrary),
      ListField(IDC_HYB_QUALITY, kHybQuality, m_nQuality, kLibrary),
  });
}

// The view is a template argument, which is why kView and the tables it refers to are compile-time
// constants.
const framework::FamilyWorkers kHybridSubstrateWorkers =
    zenpr20::WorkersWithView<kView>(CalcItemHybridSubstrate, CheckItemHybridSubstrate,
                                    GetFieldHybridSubstrate, FieldTableOf(kFamilyHybridSubstrate));

}  // namespace zenpr06
