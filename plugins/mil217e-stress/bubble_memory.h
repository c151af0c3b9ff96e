// Magnetic bubble memories (family 4) by MIL-HDBK-217E Notice 1: lambda_p = lambda_1 (control
// and detection) + lambda_2 (storage); the check, the view columns and the edit dialog
// CBubbleMemoryDlg. The family has no Type list.
//
// ParamBlock (the field table describes bytes 0 to 29)
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Type (list; unused)
//    2    1   learning factor piL (byte)
//    3    1   Quality (list: S, S-1, B, B-1, B-2, D, D-1)
//    4    1   Package (list of the microcircuit packages)
//    5    1   number of bubble chips Nc (byte)
//    6    2   declared, unused
//    8    2   number of dissipative elements N1 (unsigned)
//   10    2   read/write ratio R, reads per write (unsigned)
//   12    2   number of package pins Np (unsigned)
//   14    4   number of bits N2 (signed)
//   18    4   device data rate (float)
//   22    4   maximum rated data rate (float)
//   26    4   declared, unused
//
// Factor block (+184 of the working copy, shown from +248), floats; byte 4 is not written:
//    0 lambda_p, 8 C11, 12 C21, 16 C12, 20 C22, 24 C2, 28 lambda_1, 32 lambda_2, 36 piE,
//   40 piT1, 44 piT2, 48 piD, 52 piL, 56 piW, 60 piQ
#pragma once

#include <cstddef>
#include <cstdint>

#include "plugins/framework/family.h"
#include "plugins/framework/field_list_dlg.h"
#include "plugins/mil217f-stress/conventions.h"

namespace zenpr06 {

constexpr std::size_t kBubLearning = 2;
constexpr std::size_t kBubQuality = 3;
constexpr std::size_t kBubPackage = 4;
constexpr std::size_t kBubChips = 5;
constexpr std::size_t kBubDissipative = 8;
constexpr std::size_t kBubReadWrite = 10;
constexpr std::size_t kBubPins = 12;
constexpr std::size_t kBubBits = 14;
constexpr std::size_t kBubDataRate = 18;
constexpr std::size_t kBubMaxDataRate = 22;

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

extern const framework::FamilyWorkers kBubbleMemoryWorkers;

constexpr UINT kBubbleMemoryTemplate = 112;
constexpr int IDC_BUB_PACKAGE = 1005;
constexpr int IDC_BUB_QUALITY = 1007;
constexpr int IDC_BUB_BITS = 1008;
constexpr int IDC_BUB_PINS = 1010;
constexpr int IDC_BUB_LEARNING = 1174;
constexpr int IDC_BUB_DATA_RATE = 1193;
constexpr int IDC_BUB_MAX_DATA_RATE = 1194;
constexpr int IDC_BUB_DISSIPATIVE = 1195;
constexpr int IDC_BUB_CHIPS = 1196;
constexpr int IDC_BUB_READ_WRITE = 1197;
extern const DialogItem kBubbleMemoryControls[25];

class CBubbleMemoryDlg : public framework::CFieldListDlg {
 public:
  // All ten fields, whatever libraryOnly says.
  CBubbleMemoryDlg(UINT templateId, CWnd* parentWindow);

  std::uint8_t m_nChips = 0;
  std::uint16_t m_nDissipative = 0;
  std::int32_t m_nBits = 0;
  std::uint16_t m_nPins = 0;
  std::uint8_t m_nPackage = 0;
  std::uint8_t m_nLearning = 0;
  std::uint8_t m_nQuality = 0;
  float m_fDataRate = 0.0f;
  float m_fMaxDataRate = 0.0f;
  std::uint16_t m_nReadWrite = 0;
};

std::int16_t CalcItemBubbleMemory(std::uint8_t* item, char** msg);
std::int16_t CheckItemBubbleMemory(char** msg, std::uint8_t* item);
extern const zenpr20::FamilyView kBubbleMemoryView;
inline constexpr auto& GetViewFieldsBubbleMemory = zenpr20::ViewColumns<kBubbleMemoryView>::Fields;
inline constexpr auto& GetFieldLengthBubbleMemory = zenpr20::ViewColumns<kBubbleMemoryView>::Length;
inline constexpr auto& GetFieldTitleBubbleMemory = zenpr20::ViewColumns<kBubbleMemoryView>::Title;
std::int16_t GetFieldBubbleMemory(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

}  // namespace zenpr06
