// Connectors, MIL-HDBK-217F N2 (connectors) and 15.2 (IC sockets).
#include "plugins/mil217f-stress/connector.h"

#include <array>
#include <cmath>
#include <cstring>
#include <span>

#include "platform/bytes.h"
#include "plugins/framework/exchange.h"
#include "plugins/framework/item_description.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/dialog_controls.h"
#include "plugins/mil217f-stress/family_frame.h"

namespace zenpr20 {
namespace {

using namespace framework;
using bytes::get_f32;
using bytes::get_u16;
using bytes::put_f32;

constexpr FieldDesc kFieldDescs[] = {
    {FT_LIST, 0, 0},           {FT_LIST, 0, kConType},     {FT_LIST, 0, kConSocketType}, {FT_LIST, 0, kConContactSize},
    {FT_LIST, 0, kConQuality}, {FT_BYTE, 0, 5},            {FT_WORD, 0, kConContacts},   {FT_FLOAT, 0, kConAmperes},
    {FT_FLOAT, 0, kConCycles}, {FT_FLOAT, 0, 16},
};
static_assert(std::size(kFieldDescs) == 10);

constexpr std::size_t kConnectorTypes = 9;
constexpr std::uint8_t kPcb = 1, kCoaxial = 5, kSockets = 9;  // 0-based
constexpr std::size_t kSocketTypes = 7;
constexpr std::size_t kContactSizes = 9;

// MIL-HDBK-217F N2: lambda_b by configuration, failures/10^6 h.
constexpr std::array<float, kConnectorTypes> kLambdaB = {
    0.001f,    // circular
    0.04f,     // PCB
    0.15f,     // hexagonal
    0.021f,    // rack and panel (the 16-bit table had 0.21)
    0.046f,    // rectangular (the 16-bit table had 0.46)
    0.00041f,  // coaxial, RF
    0.0075f,   // telephone
    0.007f,    // power
    0.0036f,   // triaxial
};

// MIL-HDBK-217F N2: the contact temperature rise dT = coefficient x i^1.85 (thousandths),
// and the highest current per contact (A) the check allows, by contact size.
struct ContactSize {
  std::int16_t riseCoefficient;
  std::int16_t highestCurrent;
};
constexpr std::array<ContactSize, kContactSizes> kContactSizeConstants = {{
    {100, 40},   // 12 GA
    {274, 25},   // 16 GA
    {429, 25},   // 18 GA
    {640, 15},   // 20 GA
    {989, 10},   // 22 GA
    {1345, 10},  // 24 GA
    {2286, 10},  // 28 GA
    {2856, 6},   // 30 GA
    {3256, 6},   // 32 GA
}};

// MIL-HDBK-217F N2: piE of connectors, tenths.
constexpr EnvTable kConnectorPiE = {
//  GB  GF  GM  NS  NU   AIC AIF AUC AUF  ARW  SF MF   ML   CL
    10, 10, 80, 50, 130, 30, 50, 80, 120, 190, 5, 100, 270, 4900};

// MIL-HDBK-217F N2: lambda_b by socket type, failures/10^6 h.
constexpr std::array<float, kSocketTypes> kSocketLambdaB = {
    0.00064f,  // DIP
    0.00064f,  // SIP
    0.00064f,  // chip carrier
    0.00064f,  // PGA
    0.037f,    // relay (the 16-bit table had 0.37)
    0.0051f,   // transistor
    0.011f,    // electron tube, CRT (the 16-bit table had 0.11)
};

// MIL-HDBK-217F N2: piE of sockets, tenths.
constexpr EnvTable kSocketPiE = {
//  GB  GF  GM   NS  NU   AIC AIF  AUC  AUF  ARW  SF MF   ML   CL
    10, 30, 140, 60, 180, 80, 120, 110, 130, 250, 5, 140, 360, 6500};

// The contact temperature factor: Ea 0.14 eV over 8.617e-5 eV/K, as double constants.
constexpr double kPiTConstant = -1624.6953696181968;

// Template 117's lists; the view shows a few configurations in other words.
constexpr const char* kContactSizeItems[] = {"---",   "12 GA", "16 GA", "18 GA", "20 GA",
                                             "22 GA", "24 GA", "28 GA", "30 GA", "32 GA"};
static_assert(std::size(kConnectorTypeItems) == kConnectorTypes + 2 &&
              std::size(kConnectorTypeViewTexts) == kConnectorTypes + 1);
static_assert(std::size(kConnectorSocketTypeItems) == kSocketTypes + 1 &&
              std::size(kContactSizeItems) == kContactSizes + 1);

// Columns: input view, then result view.
constexpr ColumnDesc kInputColumns[] = {
    {" Configuration ", 15},        {"    Socket         Type     ", 14}, {" Gauge ", 7}, {" Qual  ", 7},
    {" # active  contacts ", 10},   {" Ampers per  contact    ", 12},     {" Cycles/  1000hrs ", 9},
};
constexpr ColumnDesc kResultColumns[] = {
    {"   Lb     ", 10}, {" PI  e ", 7}, {"PI  k", 5}, {" PI  p  ", 8},
    {"   PI  t  ", 10}, {"PI  q", 5},   {"  DT   ", 7}, {" Single connector    coefficient    ", 18},
};
constexpr std::int16_t kInputOrder[] = {1, 2, 6, 3, 5, 7, 4};
constexpr std::int16_t kResultOrder[] = {1, 5, 2, 3, 4, 7, 8, 6};

// Result columns 1..7; column 8 is a fixed text.
constexpr RealColumn kResultCells[] = {
    {kConLambdaB, 8, 3, " %-8.8s "}, {kConPiE, 5, 2, " %-5.5s "}, {kConPiK, 3, 2, " %-3.3s "},
    {kConPiP, 6, 3, " %-6.6s "},     {kConPiT, 8, 3, " %-8.8s "}, {kConPiQ, 3, 1, " %-3.3s "},
    {kConDeltaT, 5, 2, " %-5.5s "},
};
constexpr std::int16_t kSingleConnectorColumn = 8;

// piK by mating cycles per 1000 hours.
float MatingFactor(float c) {
  if (c <= 0.05f) return 1.0f;
  if (c <= 0.5f) return 1.5f;
  if (c <= 5.0f) return 2.0f;
  if (c <= 50.0f) return 3.0f;
  return 4.0f;
}

std::int16_t Socket(std::uint8_t* item, char** msg) {
  const std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;
  const float* lambdaB = TableEntry(kSocketLambdaB, r[kConSocketType]);
  if (lambdaB == nullptr) return RefuseNotDefined(msg, "Sockets Type");
  const std::uint16_t n = get_u16(r, kConContacts);
  if (n == kWordNotApplicable || n == kWordAny) return RefuseNotDefined(msg, "# of active contacts");
  // N - 1 would wrap to 65535 in 16 bits.
  if (n == 0) return RefuseZero(msg, "# of active contacts");

  const float piP = static_cast<float>(
      std::exp(std::pow(static_cast<double>(0.1f * static_cast<float>(n - 1u)), 0.39)));
  float piE = 1.0f;
  if (!OnHybridSubstrate(item) && !EnvironmentFactor(item, kSocketPiE, kTenths, &piE, msg)) return RC_MESSAGES;
  const float piQ = r[kConQuality] == 0 ? 0.3f : 1.0f;
  const float lambdaP = *lambdaB * piE * piP * piQ;

  PutFactors(f, {{kConLambdaP, lambdaP}, {kConLambdaB, *lambdaB}, {kConPiE, piE}, {kConPiP, piP}, {kConPiQ, piQ}});
  put_f32(item, kItemFailureRate, lambdaP);
  return RC_DONE;
}

}  // namespace

const FieldTable kConnectorFields = {static_cast<std::uint16_t>(std::size(kFieldDescs)), kFieldDescs};

std::int16_t CalcItemConnector(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;
  StartModel(item, kConFactorBytes, kConType, kConQuality);

  const std::uint8_t type = r[kConType];
  if (type == kSockets) return Socket(item, msg);
  const float* lambdaB = TableEntry(kLambdaB, type);
  if (lambdaB == nullptr) return RefuseNotDefined(msg, "Configuration");

  float deltaT = 5.0f;
  if (type != kCoaxial) {
    const ContactSize* size = TableEntry(kContactSizeConstants, r[kConContactSize]);
    if (size == nullptr) return RefuseNotDefined(msg, "Contact size");
    const float i = get_f32(r, kConAmperes);
    if (!HoldsReal(i)) return RefuseNotDefined(msg, "Ampers/Contacts");
    if (i < 0.0f) return RefuseOutOfRange(msg, "Ampers/Contacts");
    deltaT = static_cast<float>(size->riseCoefficient) / 1000.0f *
             static_cast<float>(std::pow(static_cast<double>(i), 1.85));
  }
  const float t = get_f32(item, kItemTemperature);
  if (!AboveAbsoluteZero(t)) return RefuseOutOfRange(msg, "Temp");
  const float t0 = t + deltaT;
  if (!(t0 <= 250.0f)) {
    AppendMessage(msg, " Overstress on operating temperature\n");
    return RC_MESSAGES;
  }
  const float piT = static_cast<float>(ArrheniusFactorD(t0, kPiTConstant));

  float piE = 1.0f;
  if (!OnHybridSubstrate(item) && !EnvironmentFactor(item, kConnectorPiE, kTenths, &piE, msg)) return RC_MESSAGES;
  const float piQ = r[kConQuality] == 0 ? 1.0f : 2.0f;
  const float cycles = get_f32(r, kConCycles);
  if (!RequireReal(cycles, "Cycles/Hours", msg)) return RC_MESSAGES;
  const float piK = MatingFactor(cycles);
  const float lambdaP = *lambdaB * piE * piK * piT * piQ;

  PutFactors(f, {{kConDeltaT, deltaT}, {kConLambdaP, lambdaP}, {kConLambdaB, *lambdaB}, {kConPiE, piE}, {kConPiK, piK},
                 {kConPiT, piT}, {kConPiQ, piQ}});
  put_f32(item, kItemFailureRate, type == kPcb ? lambdaP : lambdaP * 0.5f);
  return RC_DONE;
}

std::int16_t CheckItemConnector(char** msg, std::uint8_t* item) {
  const std::uint8_t* r = item + kItemResolved;
  if (r[kConType] == kSockets + 1u) {
    // The markers lie above 180 too: a count of "---" is refused here, not after the dialog.
    if (get_u16(r, kConContacts) > 180) {
      AppendMessage(msg, " Contact number out of 180\n");
      return RC_REFUSED;
    }
    return RC_DONE;
  }
  // A coaxial connector takes a fixed rise: neither its contact size nor its current enters it.
  if (r[kConType] == kCoaxial + 1u) return RC_DONE;
  const ContactSize* size = TableEntry(kContactSizeConstants, static_cast<std::uint8_t>(r[kConContactSize] - 1u));
  if (size == nullptr) return RefuseNotDefined(msg, "Contact size");
  // Amperes of "---" exceed every limit.
  if (static_cast<float>(size->highestCurrent) < get_f32(r, kConAmperes)) {
    AppendMessage(msg, " Contact current overstress \n");
    return RC_MESSAGES;
  }
  return RC_DONE;
}

std::int16_t GetFieldConnector(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  if (mode == MODE_RESULTS) {
    if (column == kSingleConnectorColumn) {
      TextCell(buffer, " %-8.8s ", "    0.5");
      return 0;
    }
    RealColumnCell(kResultCells, column, item + kItemResults, buffer);
    return 0;
  }
  const std::uint8_t* b = item + kItemEntered;
  switch (column) {
    case 1: ListCell(buffer, " %-13.13s ", kConnectorTypeViewTexts, b[kConType]); break;
    case 2: ListCell(buffer, " %-12.12s ", ChoiceTexts(kConnectorSocketTypeItems), b[kConSocketType]); break;
    case 3: ListCell(buffer, " %-5.5s ", ChoiceTexts(kContactSizeItems), b[kConContactSize]); break;
    case 4: ListCell(buffer, " %-5.5s ", ChoiceTexts(kMilSpecLowerItems), b[kConQuality]); break;
    case 5: LongCell(buffer, " %-8.8s ", FT_WORD, 8, get_u16(b, kConContacts)); break;
    case 6: RealCell(buffer, " %-10.10s ", 10, 3, get_f32(b, kConAmperes)); break;
    case 7: RealCell(buffer, " %-7.7s ", 7, 3, get_f32(b, kConCycles)); break;
    default: break;
  }
  return 0;
}

// ---- The dialog ----

const DialogItem kConnectorControls[14] = {
    DlgText(IDC_STATIC, "Configuration:"),        DlgCombo(IDC_TYPE, kConnectorTypeItems),
    DlgText(IDC_STATIC, "Sockets Type:"),         DlgCombo(IDC_CON_SOCKET_TYPE, kConnectorSocketTypeItems),
    DlgText(IDC_STATIC, "Contact size:"),         DlgCombo(IDC_CON_CONTACT_SIZE, kContactSizeItems),
    DlgText(IDC_STATIC, "# of active contacts:"), DlgEdit(IDC_CON_CONTACTS),
    DlgText(IDC_STATIC, "Ampers/Contacts:"),      DlgEdit(IDC_CON_AMPERES),
    DlgText(IDC_STATIC, "Cycles/Hours:"),         DlgEdit(IDC_CON_CYCLES),
    DlgText(IDC_STATIC, "Quality:"),              DlgCombo(IDC_CON_QUALITY, kMilSpecLowerItems),
};

// The order the dialog enables its controls in.
constexpr int kConnectorEnableOrder[] = {
    IDC_CON_CONTACT_SIZE, IDC_CON_SOCKET_TYPE, IDC_CON_QUALITY, IDC_CON_AMPERES, IDC_CON_CYCLES, IDC_CON_CONTACTS
};

CConnectorDlg::CConnectorDlg(UINT templateId, CWnd* parentWindow) : CFieldListDlg(templateId, parentWindow) {
  Bind({
      TypeField(kConType, m_nType, kLibrary),
      ListField(IDC_CON_SOCKET_TYPE, kConSocketType, m_nSocketType, kLibrary),
      ListField(IDC_CON_CONTACT_SIZE, kConContactSize, m_nContactSize, kLibrary),
      UIntField(IDC_CON_CONTACTS, kConContacts, m_nContacts, kLibrary),
      FloatField(IDC_CON_AMPERES, kConAmperes, m_fAmperes, kOperating),
      FloatField(IDC_CON_CYCLES, kConCycles, m_fCycles, kOperating),
      ListField(IDC_CON_QUALITY, kConQuality, m_nQuality, kLibrary),
  });
  EnableInOrder(kConnectorEnableOrder);
}

constexpr FamilyView kConnectorView = {kInputColumns, kResultColumns, kInputOrder, kResultOrder};
const FamilyWorkers kConnectorWorkers =
    WorkersWithView<kConnectorView>(CalcItemConnector, CheckItemConnector, GetFieldConnector, &kConnectorFields);

// ---- Parts-list import ----

namespace {

enum ImportKey : int { kCsiz, kAmps, kMatu, kPack, kActc, kQual, kTmpr, kType };
constexpr ImportKeyword kImportKeywords[] = {
    {"CSIZ", kCsiz}, {"AMPS", kAmps}, {"MATU", kMatu}, {"PACK", kPack}, {"ACTC", kActc},
    {"NCON", kKeyIgnored}, {"QUAL", kQual}, {"TMPR", kTmpr}, {"TYPE", kType},
};
// Connectors' TYPE: the first row that begins with the whole value.
constexpr ImportWord kConfigurationWords[] = {
    {"CIRC", 1}, {"PCB", 2},  {"HEXA", 3}, {"RACK", 4}, {"RECT", 5},
    {"COAX", 6}, {"TELE", 7}, {"POWE", 8}, {"TRIA", 9},
};
// Sockets' TYPE and the contact sizes: the value's first four characters.
constexpr ImportWord kSocketWords[] = {
    {"DUAL", 1}, {"SING", 2}, {"CHIP", 3}, {"PING", 4}, {"RELY", 5}, {"TRAN", 6}, {"ELEC", 7},
};
constexpr ImportWord kContactSizeWords[] = {
    {"GA12", 1}, {"GA16", 2}, {"GA18", 3}, {"GA20", 4}, {"GA22", 5},
    {"GA24", 6}, {"GA28", 7}, {"GA30", 8}, {"GA32", 9},
};
constexpr ImportWord kQualityWords[] = {{"MSPC", 1}, {"LOW", 2}};
constexpr std::string_view kMatedPair = "MATP";
constexpr std::uint8_t kPresetCircular = 1, kPresetSockets = 10;

}  // namespace

std::int16_t ImportItemConnector(std::uint8_t* desc, std::uint8_t* item, const ImportRest& rest, std::uint8_t subType,
                                 ImportTemperature) {
  std::uint8_t* b = item + kItemEntered;
  const bool connector = subType == 1;
  const bool socket = subType == 2;
  if (connector) b[kConType] = kPresetCircular;
  if (socket) b[kConType] = kPresetSockets;
  ForEachKeyword(rest, kImportKeywords, [&](int key, ImportText value) {
    if (key == kQual) return PutImportChoice(b, kConQuality, LookUpWord(kQualityWords, value, WordMatch::kExact));
    if (socket) {
      if (key == kType) PutImportChoice(b, kConSocketType, LookUpWord(kSocketWords, value, WordMatch::kValueBeginsWith));
      if (key == kActc) PutImportWord(b, kConContacts, ReadInteger(value));
      return;
    }
    if (!connector) return;
    switch (key) {
      case kType:
        PutImportChoice(b, kConType, LookUpWord(kConfigurationWords, value, WordMatch::kWordBeginsWith));
        break;
      case kCsiz:
        PutImportChoice(b, kConContactSize, LookUpWord(kContactSizeWords, value, WordMatch::kValueBeginsWith));
        break;
      case kAmps: PutImportReal(b, kConAmperes, ReadReal(value)); break;
      case kMatu: PutImportReal(b, kConCycles, ReadReal(value)); break;
      case kTmpr: PutImportReal(b, kConUnusedFloat, ReadReal(value)); break;
      case kPack:
        // The line counts mated pairs; the item counts connectors.
        if (value == kMatedPair)
          bytes::put_u16(desc, kItemDescQuantity, static_cast<std::uint16_t>(get_u16(desc, kItemDescQuantity) * 2u));
        break;
      default: break;
    }
  });
  return 0;
}

}  // namespace zenpr20
