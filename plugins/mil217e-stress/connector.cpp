// Connectors by MIL-HDBK-217E Notice 1.
#include "plugins/mil217e-stress/connector.h"

#include <array>
#include <cmath>
#include <cstring>

#include "platform/bytes.h"
#include "plugins/framework/exchange.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"
#include "plugins/mil217e-stress/conventions.h"
#include "plugins/mil217e-stress/field_tables.h"
#include "plugins/mil217e-stress/kit_names.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/dialog_controls.h"
#include "plugins/mil217f-stress/family_frame.h"

namespace zenpr06 {
namespace {

using namespace framework;
using bytes::get_f32;
using bytes::get_u16;
using bytes::put_f32;
using zenpr20::kMilSpecLowerItems;
using zenpr20::kMilSpecLowerTexts;

// Codes as CalcItemConnector uses them, counted from 0. CheckItemConnector compares the stored
// codes counted from 1, so Rack/Panel is 0 here and 1 there.
enum Configuration : std::uint8_t { kRackPanel, kCircular, kPower, kCoaxial, kTriaxial, kPcbOne, kPcbTwo, kSocket };
enum Size : std::uint8_t { k12, k16, k20, k22, k26 };

// Relies on the order of Configuration: a value inserted before kTriaxial would get the pair's
// tables and the halved rate.
bool Paired(std::uint8_t c) { return c <= kTriaxial; }  // the five whose rate is a mated pair's

using FloatEnvTable = std::array<float, kEnvironments>;
// piE of configurations 1..5 and of PCB connectors, MIL-SPEC then Lower.
constexpr std::array<FloatEnvTable, 2> kPairedPiE = {{
    {1, 1.1f, 1.2f, 8.3f, 8.5f, 4.1f, 5.3f, 13, 13, 14, 19, 2, 3, 4.5f, 4, 6.5f, 5, 8, 10, 9.5f, 15, 0.5f, 8.5f, 12, 25, 29, 490},
    {1.5f, 1.9f, 4.7f, 25, 17, 8.1f, 11, 27, 26, 28, 37, 10, 10, 15, 15, 20, 15, 15, 20, 20, 30, 0.75f, 17, 24, 50, 58, 970},
}};
// The row is the quality counted from 0, the column the environment code less one. Lower quality
// in environment code 3 reads row 1, column 2, which is 6.8 against 3.4 for MIL-SPEC.
constexpr std::array<FloatEnvTable, 2> kPcbPiE = {{
    {1, 1.3f, 3.4f, 8.3f, 8.5f, 4.1f, 5.7f, 13, 13, 13, 19, 3.5f, 6.5f, 9.5f, 6.5f, 15, 3.5f, 6.5f, 9.5f, 6.5f, 15, 0.5f, 8.5f,
     12, 25, 29, 490},
    {1.5f, 2.2f, 6.8f, 17, 17, 8.2f, 12, 27, 26, 26, 37, 7.5f, 15, 20, 15, 30, 7.5f, 15, 20, 15, 30, 0.75f, 17, 24, 50, 58, 970},
}};
// piE of IC sockets, tenths.
constexpr EnvTable kSocketPiE = {
//  GB GMS GF  GM   MP   NSB NS  NU   NH   NUU  ARW  AIC AIT AIB  AIA  AIF  AUC  AUT  AUB  AUA  AUF  SF MFF  MFA  USL  ML   CL
    10, 13, 31, 170, 110, 54, 73, 180, 170, 190, 250, 67, 67, 100, 100, 130, 100, 100, 130, 130, 200, 5, 110, 160, 330, 390, 650};

// lambda_b = A0 exp(-E / (Tc + 273) + ((Tc + 273) / T0)^P) by insert material: A0 in
// thousandths, T0 kelvin, E tenths of a kelvin, P hundredths; and the hottest contact.
struct Insert {
  // The integers are scaled by CalcItemConnector: 0.001 for a0, 0.1 for e, 0.01 for p, while t0 is
  // taken as it stands.
  std::int16_t a0, t0, e, p;
  // In degrees Celsius, unlike t0: it is compared with the item's temperature plus the contact
  // rise before 273 is added.
  float hottest;
};
// Entries stand in the order of materials A to D. The first reads as A0 = 0.020, T0 = 473 K, E =
// 1592.0, P = 5.36 and a limit of 250 degrees.
constexpr std::array<Insert, 4> kInserts = {{
    {20, 473, 15920, 536, 250}, {431, 423, 20736, 466, 200}, {190, 373, 12980, 425, 125}, {770, 358, 15288, 472, 125}}};
// Highest current per contact of configurations 1..5 by size (12..22 GA), and the rise
// coefficients in thousandths: those of configurations 1..5 by size, those of PCB connectors.
constexpr std::array<float, 4> kPairedMaxCurrent = {40, 25, 15, 10};
// Must stay as long as kPairedMaxCurrent, whose lookup is the only bound check on the size before
// this table is indexed.
constexpr std::array<std::int16_t, 4> kPairedRise = {100, 274, 640, 989};
// A zero marks a size without a coefficient, which CalcItemConnector refuses just like a size
// beyond the table.
constexpr std::array<std::int16_t, 5> kPcbRise = {0, 0, 640, 989, 2100};  // 12 and 16 GA: none

constexpr const char* kConfigurationItems[] = {"---",         "Rack|Panel",    "Circular",      "Power",     "Coaxial|rf",
                                               "Triaxial|rf", "PCB one-piece", "PCB two-piece", "IC sockets"};
// The leading "---" makes an entry's position equal the stored code, 1 for 12 GA.
// GetFieldConnector drops it for ListCell, whose texts start at code 1.
constexpr const char* kSizeItems[] = {"---", "12 GA", "16 GA", "20 GA", "22 GA", "26 GA"};
constexpr const char* kMaterialItems[] = {"---", "A", "B", "C", "D"};
constexpr const char* kConfigurationTexts[] = {"Rack/Panel",  "Circular",      "Power",         "Coaxial/RF",
                                               "Triaxial/RF", "PCB one-piece", "PCB two-piece", "Socket"};

// Each width equals what the column's format in GetFieldConnector prints: " %-13.13s " fills 15
// characters. Change the two together.
constexpr ColumnDesc kInputColumns[] = {
    {" Configuration ", 15}, {" Mate-  rial  ", 7}, {" Gauge ", 7}, {" Qual  ", 7},
    {" # active  contacts ", 10}, {" Ampers per  contact    ", 12}, {" Cycles/  1000hrs ", 9}};
constexpr ColumnDesc kResultColumns[] = {
    {"   Lb     ", 10}, {" PI  e ", 7}, {"PI  k", 5}, {" PI  p  ", 8}, {" Single connector    coefficient    ", 18}};
constexpr std::int16_t kInputOrder[] = {1, 2, 6, 3, 5, 7, 4};
constexpr std::int16_t kResultOrder[] = {1, 2, 3, 4, 5};
// Rows serve result columns 1 to 4 in order; column 5 is a fixed text and has no row here.
constexpr RealColumn kResultCells[] = {
    {kConLambdaB, 8, 3, " %-8.8s "}, {kConPiE, 5, 2, " %-5.5s "}, {kConPiK, 3, 2, " %-3.3s "}, {kConPiP, 6, 3, " %-6.6s "}};

std::int16_t Refuse(char** msg, const char* text) {
  AppendMessage(msg, "%s\n", text);
  return RC_MESSAGES;
}

// One contact gives exp(0) = 1, and 11 contacts give exp(1), about 2.718. For n = 0 the base would
// be -0.1, which has no real power, so the caller must refuse it first.
float PinsFactor(std::uint16_t n) { return static_cast<float>(std::exp(std::pow((n - 1) * 0.1, 0.51064))); }

// A bound belongs to the band below it: 5.0 gives 2.0 and 5.1 gives 3.0.
float MatingFactor(float m) {
  if (m <= 0.05f) return 1.0f;
  if (m <= 0.5f) return 1.5f;
  if (m <= 5.0f) return 2.0f;
  if (m <= 50.0f) return 3.0f;
  return 4.0f;
}

}  // namespace

// One icon and seven pairs of label and control make the 15 entries that the header declares.
const DialogItem kConnectorControls[15] = {
    DlgIcon(-1, "#104", 0),
    DlgText(-1, "Configuration:"),        DlgCombo(IDC_TYPE, kConfigurationItems),
    DlgText(-1, "Contact size:"),         DlgCombo(IDC_CON_SIZE, kSizeItems),
    DlgText(-1, "Insert Material:"),      DlgCombo(IDC_CON_MATERIAL, kMaterialItems),
    DlgText(-1, "# of active contacts:"), DlgEdit(IDC_CON_CONTACTS),
    DlgText(-1, "Ampers/Contacts:"),      DlgEdit(IDC_CON_AMPERES),
    DlgText(-1, "Cycles/Hours:"),         DlgEdit(IDC_CON_CYCLES),
    DlgText(-1, "Quality:"),              DlgCombo(IDC_CON_QUALITY, kMilSpecLowerItems),
};

// Reads the resolved block, writes the factors and the failure rate, and returns early with a
// message when an input cannot be used. Sockets take a short path of their own; the other
// configurations get lambda_b from the contact temperature, which is the item's temperature plus a
// rise caused by the current.
std::int16_t CalcItemConnector(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  // The factors are written at the offset where GetFieldConnector reads the entered values, so the
  // model takes its inputs from r alone.
  std::uint8_t* f = item + kItemEntered;
  zenpr20::StartModel(item, kConFactorBytes, kConConfiguration, kConQuality);
  // Read after StartModel and used counted from 0: quality 0 is MIL-SPEC, size 0 is 12 GA.
  const std::uint8_t config = r[kConConfiguration], size = r[kConSize], quality = r[kConQuality];
  const float t = get_f32(item, kItemTemperature);
  std::size_t e = 0;
  // Must succeed before a piE table is read, since e indexes the tables without a further check.
  if (!EnvironmentIndex(item, &e, msg)) return RC_MESSAGES;

  const std::uint16_t n = get_u16(r, kConContacts);
  // The marker is itself a 16-bit number, so it has to be caught before n is compared with a limit
  // or used in piP.
  if (n == kWordNotApplicable) return RefuseNotDefined(msg, "# of active contacts");
  if (n == 0) return zenpr20::RefuseZero(msg, "# of active contacts");  // no pins factor for none
  std::int16_t result = RC_DONE;
  constexpr const char* kTooMany = " number of contacts out of limits in MIL ";

  // Sockets need neither size, material, current, cycles nor quality, so they leave before those
  // are checked. With 16 contacts in environment code 1, piP is about 3.42 and piE 1.0, giving
  // 0.00042 x 3.42, about 0.00144.
  if (config == kSocket) {
    // Too many contacts does not stop the model: the rate is still computed and stored, and only
    // the message and RC_REFUSED tell of the excess. Exactly 64 passes.
    if (n > 64) {
      AppendMessage(msg, "%s\n", kTooMany);
      result = RC_REFUSED;
    }
    const float lambdaB = 0.00042f, piP = PinsFactor(n), piE = static_cast<float>(kSocketPiE[e]) * kTenths;
    const float lambdaP = lambdaB * piE * piP;
    zenpr20::PutFactors(f, {{kConLambdaB, lambdaB}, {kConPiE, piE}, {kConPiP, piP}, {kConLambdaP, lambdaP}});
    put_f32(item, kItemFailureRate, lambdaP);
    return result;
  }

  const float amperes = get_f32(r, kConAmperes), cycles = get_f32(r, kConCycles);
  // A negative current has no real power of 1.85, so it is refused along with a missing one.
  if (!HoldsReal(amperes) || amperes < 0.0f) return RefuseNotDefined(msg, "Ampers/Contacts");
  if (!HoldsReal(cycles)) return RefuseNotDefined(msg, "Cycles/Hours");
  // The quality picks one of two rows in the piE tables, so a larger code must not get past this
  // point.
  if (quality > 1) return RefuseNotDefined(msg, "Quality");
  const bool paired = Paired(config);
  double rise = 0.0, lambdaB = 0.0;
  float piE = 0.0f;
  if (!paired) {  // the PCB connectors, and any configuration but the others
    // One limit for all PCB sizes; exactly 5 A passes.
    if (amperes > 5.0f) return Refuse(msg, " Overstress on contact current");
    const std::int16_t* k = TableEntry(kPcbRise, size);
    if (k == nullptr || *k == 0) return RefuseNotDefined(msg, "Contact size");
    // For 3 A at 22 GA this is 0.989 x 3^1.85, a rise of about 7.5 degrees.
    rise = *k * 0.001 * std::pow(static_cast<double>(amperes), 1.85);
    const double tc = t + rise;
    if (tc > 200.0) return Refuse(msg, " Overstress on operating temperature");
    // The same E, T0 and P as insert B in kInserts, with 0.216 for A0; the long constant is 1/423.
    lambdaB = 0.216 * std::exp(-2073.6 / (tc + 273.0) + std::pow((tc + 273.0) * 0.0023640661938534278, 4.66));
    piE = kPcbPiE[quality][e];
  } else {
    // 26 GA lies past the four entries and is refused here as an undefined contact size.
    const float* most = TableEntry(kPairedMaxCurrent, size);
    if (most == nullptr) return RefuseNotDefined(msg, "Contact size");
    if (amperes > *most) return Refuse(msg, " Overstress on contact current");
    const Insert* insert = TableEntry(kInserts, r[kConMaterial]);
    if (insert == nullptr) return RefuseNotDefined(msg, "Insert Material");
    // Coaxial and triaxial contacts get a fixed rise of 5 degrees whatever the current, though the
    // current limit above still applies. Elsewhere 10 A at 16 GA gives 0.274 x 10^1.85, about 19.4
    // degrees.
    rise = config == kCoaxial || config == kTriaxial
               ? 5.0
               : kPairedRise[size] * 0.001 * std::pow(static_cast<double>(amperes), 1.85);
    const double tc = t + rise;
    // With that rise of 19.4, an item at 110 degrees reaches 129.4: too hot for insert D with its
    // 125, within the 250 of insert A.
    if (tc > insert->hottest) return Refuse(msg, " Overstress on operating temperature");
    const double k = tc + 273.0;
    // Insert A with its contact at 77 degrees has k = 350: 0.020 x exp(-4.549 + 0.199), about
    // 0.00026.
    lambdaB = insert->a0 * 0.001 * std::exp(-(insert->e * 0.1) / k + std::pow(k / insert->t0, insert->p * 0.01));
    piE = kPairedPiE[quality][e];
  }
  const float piK = MatingFactor(cycles);
  // As with sockets, the excess is reported but the rate is still stored; here the limit is 200.
  if (n > 200) {
    AppendMessage(msg, "%s\n", kTooMany);
    result = RC_REFUSED;
  }
  const float piP = PinsFactor(n);
  // Narrowed first, so that the product uses the same lambda_b that goes into the factor block.
  const float lb = static_cast<float>(lambdaB);
  const float lambdaP = lb * piE * piK * piP;
  // A contact below absolute zero has no rate.
  if (!std::isfinite(lambdaP)) return RC_MESSAGES;
  zenpr20::PutFactors(f, {{kConLambdaB, lb}, {kConPiE, piE}, {kConPiK, piK}, {kConPiP, piP},
                          {kConDeltaT, static_cast<float>(rise)}, {kConLambdaP, lambdaP}});
  // The factor block keeps the rate of the whole mated pair; the item receives half of it as one
  // of the two connectors.
  put_f32(item, kItemFailureRate, paired ? lambdaP * 0.5f : lambdaP);
  return result;
}

// Compares the stored codes counted from 1 and stops at the first broken rule, so at most one
// message is appended. Sockets, code 8, meet no rule.
std::int16_t CheckItemConnector(char** msg, std::uint8_t* item) {
  const std::uint8_t* r = item + kItemResolved;
  const std::uint8_t config = r[kConConfiguration], material = r[kConMaterial], size = r[kConSize];
  constexpr std::uint8_t A = 1, C = 3, D = 4;  // insert materials as stored
  if (config >= 1 && config <= 5 && size == 5) return Refuse(msg, " Contact size must be <12 GA>,<16 GA>,<20 GA> or <22 GA>");
  // The material rules name the forbidden codes, so a material not yet chosen passes. They stand
  // only here: CalcItemConnector takes all four inserts for each paired configuration.
  if (config == 1 && (material == C || material == D)) return Refuse(msg, " Material for this type is - <A> or <B>");
  if (config == 3 && (material == A || material == C)) return Refuse(msg, " Material for this type is - <B> or <D>");
  if (config == 2 && material == C) return Refuse(msg, " Material for this type is - <A>,<B> or <D>");
  if ((config == 4 || config == 5) && (material == A || material == D))
    return Refuse(msg, " Material for this type is - <B> or <C>");
  // Names the allowed sizes instead, so an unset size is refused too. The refused 12 and 16 GA are
  // the zeros of kPcbRise.
  if ((config == 6 || config == 7) && size != 3 && size != 4 && size != 5)
    return Refuse(msg, " Contact size must be <20 GA>,<22 GA> or <26 GA>");
  return RC_DONE;
}

std::int16_t GetFieldConnector(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  // Results come from the block at kItemResults; every other mode shows the entered values.
  if (mode == MODE_RESULTS) {
    if (column == 5) zenpr20::TextCell(buffer, " %-16.16s ", "       0.5");
    else zenpr20::RealColumnCell(kResultCells, column, item + kItemResults, buffer);
    return 0;
  }
  const std::uint8_t* d = item + kItemEntered;
  switch (column) {
    case 1: zenpr20::ListCell(buffer, " %-13.13s ", kConfigurationTexts, d[kConConfiguration]); break;
    case 2: {
      const std::uint8_t m = d[kConMaterial];
      // The list is indexed directly by the stored code, so the range test also bounds the access;
      // other codes show "-".
      zenpr20::TextCell(buffer, " %-5.5s ", m >= 1 && m <= 4 ? kMaterialItems[m] : "-");
      break;
    }
    case 3: zenpr20::ListCell(buffer, " %-5.5s ", std::span(kSizeItems).subspan(1), d[kConSize]); break;
    case 4: zenpr20::ListCell(buffer, " %-5.5s ", kMilSpecLowerTexts, d[kConQuality]); break;
    case 5: zenpr20::LongCell(buffer, " %-8.8s ", FT_WORD, 8, get_u16(d, kConContacts)); break;
    case 6: RealCell(buffer, " %10.10s ", 10, 3, get_f32(d, kConAmperes)); break;
    case 7: RealCell(buffer, " %7.7s ", 7, 3, get_f32(d, kConCycles)); break;
    default: break;
  }
  return 0;
}

// The order the dialog enables its controls in.
constexpr int kConnectorEnableOrder[] = {
    IDC_CON_SIZE, IDC_CON_MATERIAL, IDC_CON_QUALITY, IDC_CON_AMPERES, IDC_CON_CYCLES, IDC_CON_CONTACTS
};

CConnectorDlg::CConnectorDlg(UINT templateId, CWnd* parentWindow) : CFieldListDlg(templateId, parentWindow) {
  // Fields marked kLibrary are those a library part fills; the two marked kOperating stay as the
  // user set them. Bytes 0, 5 and 16..19 of the block are not bound.
  Bind({
      TypeField(kConConfiguration, m_nConfiguration, kLibrary),
      ListField(IDC_CON_SIZE, kConSize, m_nSize, kLibrary),
      ListField(IDC_CON_MATERIAL, kConMaterial, m_nMaterial, kLibrary),
      UIntField(IDC_CON_CONTACTS, kConContacts, m_nContacts, kLibrary),
      FloatField(IDC_CON_AMPERES, kConAmperes, m_fAmperes, kOperating),
      FloatField(IDC_CON_CYCLES, kConCycles, m_fCycles, kOperating),
      ListField(IDC_CON_QUALITY, kConQuality, m_nQuality, kLibrary),
  });
  EnableInOrder(kConnectorEnableOrder);
}

// The header's extern declaration gives this object external linkage; constexpr alone would make
// it local to this file, apart from the one the header's view functions name.
constexpr FamilyView kConnectorView = {kInputColumns, kResultColumns, kInputOrder, kResultOrder};
const FamilyWorkers kConnectorWorkers =
    zenpr20::WorkersWithView<kConnectorView>(CalcItemConnector, CheckItemConnector,
                                             GetFieldConnector, FieldTableOf(kFamilyConnector));

}  // namespace zenpr06
