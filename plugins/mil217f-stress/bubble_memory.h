// Magnetic bubble memories (family 4): parameter block and field table, the model
// lambda_p = lambda_1 + lambda_2 (control and detection, memory storage), the check, the view
// columns and the edit dialog CBubbleMemoryDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Type (list; unused, the family has no Type list)
//    2    1   declared byte, unused
//    3    1   Quality (list: S, B, B-1, custom screening, commercial)
//    4   12   screens 1, 2, 3B, 3S, 4..11 (lists: No, Yes)
//   16    1   Package (list 1..9)
//   17    1   bubble chips Nc (byte)
//   18    2   dissipative elements N1 (unsigned 16-bit)
//   20    2   package pins Np (unsigned 16-bit)
//   22    4   bits N2 (unsigned 32-bit)
//   26    4   device data rate (float)
//   30    4   maximum rated data rate (float)
//   34    4   read/write ratio R (float)
//   38    4   years in production (float)
//   42    4   declared float, unused
//
// Factor block (+184 of the working copy, shown from +248), floats:
//    0 lambda_p, 8 C11, 12 C21, 16 C12, 20 C22, 24 C2, 28 lambda_1, 32 lambda_2, 36 piE,
//   40 piT1, 44 piT2, 48 piD, 52 piL, 56 piW, 60 piQ; byte 4 is not written
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "plugins/framework/family.h"
#include "plugins/framework/field_list_dlg.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/dialog_controls.h"
#include "plugins/mil217f-stress/import.h"

namespace zenpr20 {

constexpr std::size_t kBubQuality = 3;
constexpr std::size_t kBubScreens = 4;
constexpr std::size_t kBubPackage = 16;
constexpr std::size_t kBubChips = 17;
constexpr std::size_t kBubElements = 18;
constexpr std::size_t kBubPins = 20;
constexpr std::size_t kBubBits = 22;
constexpr std::size_t kBubDataRate = 26;
constexpr std::size_t kBubMaxDataRate = 30;
constexpr std::size_t kBubReadWrite = 34;
constexpr std::size_t kBubYears = 38;

constexpr std::size_t kBubLambdaP = 0;
constexpr std::size_t kBubC11 = 8;
constexpr std::size_t kBubC21 = 12;
constexpr std::size_t kBubC12 = 16;
constexpr std::size_t kBubC22 = 20;
constexpr std::size_t kBubC2 = 24;
constexpr std::size_t kBubLambda1 = 28;
constexpr std::size_t kBubLambda2 = 32;
constexpr std::size_t kBubPiE = 36;
constexpr std::size_t kBubPiT1 = 40;
constexpr std::size_t kBubPiT2 = 44;
constexpr std::size_t kBubPiD = 48;
constexpr std::size_t kBubPiL = 52;
constexpr std::size_t kBubPiW = 56;
constexpr std::size_t kBubPiQ = 60;

extern const framework::FieldTable kBubbleMemoryFields;
extern const framework::FamilyWorkers kBubbleMemoryWorkers;

std::int16_t CalcItemBubbleMemory(std::uint8_t* item, char** msg);
std::int16_t CheckItemBubbleMemory(char** msg, std::uint8_t* item);
extern const FamilyView kBubbleMemoryView;
inline constexpr auto& GetViewFieldsBubbleMemory = ViewColumns<kBubbleMemoryView>::Fields;
std::int16_t GetFieldLengthBubbleMemory(std::uint8_t mode, std::int16_t column, std::int16_t* width);
std::int16_t GetFieldTitleBubbleMemory(std::uint8_t mode, char* buffer, std::int16_t line, std::int16_t column);
std::int16_t GetFieldBubbleMemory(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

// The dialog: ZENPR20 runs it on template 112, whose controls are the item header's and these.
constexpr UINT kBubbleMemoryTemplate = 112;
constexpr int IDC_BUB_PACKAGE = 1005;
constexpr int IDC_BUB_QUALITY = 1007;
constexpr int IDC_BUB_BITS = 1008;
constexpr int IDC_BUB_PINS = 1010;
constexpr int IDC_BUB_YEARS = 1026;
constexpr int IDC_BUB_DATA_RATE = 1193;
constexpr int IDC_BUB_MAX_DATA_RATE = 1194;
constexpr int IDC_BUB_ELEMENTS = 1195;
constexpr int IDC_BUB_CHIPS = 1196;
constexpr int IDC_BUB_READ_WRITE = 1197;
extern const DialogItem kBubbleMemoryControls[49];

class CBubbleMemoryDlg : public framework::CFieldListDlg {
 public:
  // A library part (libraryOnly) brings package, quality, chips, both data rates, elements,
  // pins, the read/write ratio and bits; the screens and the years stay.
  CBubbleMemoryDlg(UINT templateId, CWnd* parentWindow);

  std::uint8_t m_nChips = 0;
  std::uint16_t m_nPins = 0;
  std::uint16_t m_nElements = 0;
  std::uint32_t m_nBits = 0;
  std::uint8_t m_nPackage = 0;
  float m_fYears = 0.0f;
  std::uint8_t m_nQuality = 0;
  std::array<std::uint8_t, kScreenCount> m_nScreens = {};
  float m_fDataRate = 0.0f;
  float m_fMaxDataRate = 0.0f;
  float m_fReadWrite = 0.0f;
};

// The parts-list pairs of device code BM.
std::int16_t ImportItemBubbleMemory(std::uint8_t* desc, std::uint8_t* item, const ImportRest& rest, std::uint8_t subType,
                                    ImportTemperature temp);

}  // namespace zenpr20
