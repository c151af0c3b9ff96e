// Connections of an assembly counted by kind (family 19) by MIL-HDBK-217E Notice 1: parameter
// block, the model lambda_p = piE x sum(count x lambda_b), crimps with their tool and quality
// factors, the check that finds nothing, the view columns and the edit dialog CConnectionDlg.
// The family has no Type.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Type (list; unused)
//    2    1   Tool type of crimps (list: Automated, Manual)
//    3    1   Quality of manual crimps (list: Upper, Standard, Lower)
//    4   14   seven connection counts (unsigned 16-bit): hand solder, crimp, weld, solderless
//             wrap, wrapped and soldered, clip termination, reflow solder
//   18    4   float without control
//
// Factor block (+184 of the working copy, shown from +248), floats, cleared first:
//    0 lambda_p, 4 piQ, 8 piT, 12 piE
#pragma once

#include <cstddef>
#include <cstdint>

#include "plugins/framework/family.h"
#include "plugins/framework/field_list_dlg.h"

namespace zenpr06 {

constexpr std::size_t kConnToolType = 2;
constexpr std::size_t kConnQuality = 3;
constexpr std::size_t kConnHandSolder = 4;
constexpr std::size_t kConnCrimp = 6;
constexpr std::size_t kConnWeld = 8;
constexpr std::size_t kConnSolderlessWrap = 10;
constexpr std::size_t kConnWrappedSoldered = 12;
constexpr std::size_t kConnClip = 14;
constexpr std::size_t kConnReflow = 16;
constexpr std::size_t kConnKinds = 7;  // count k at 4 + 2k

constexpr std::size_t kConnLambdaP = 0;
constexpr std::size_t kConnPiQ = 4;
constexpr std::size_t kConnPiT = 8;
constexpr std::size_t kConnPiE = 12;
constexpr std::size_t kConnFactorBytes = 16;

extern const framework::FamilyWorkers kConnectionWorkers;

std::int16_t CalcItemConnection(std::uint8_t* item, char** msg);
std::int16_t CheckItemConnection(char** msg, std::uint8_t* item);
std::int16_t GetFieldConnection(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

// The dialog's template and controls (after the item header's).
constexpr UINT kConnectionTemplate = 127;
constexpr int IDC_CONN_HAND_SOLDER = 1228;
constexpr int IDC_CONN_CRIMP = 1229;
constexpr int IDC_CONN_WELD = 1230;
constexpr int IDC_CONN_SOLDERLESS_WRAP = 1231;
constexpr int IDC_CONN_WRAPPED_SOLDERED = 1232;
constexpr int IDC_CONN_CLIP = 1233;
constexpr int IDC_CONN_REFLOW = 1234;
constexpr int IDC_CONN_TOOL_TYPE = 1235;
constexpr int IDC_CONN_QUALITY = 1226;
extern const DialogItem kConnectionControls[23];

class CConnectionDlg : public framework::CFieldListDlg {
 public:
  // All nine fields, from the library as well; bytes 0, 1 and 18..21 stay.
  CConnectionDlg(UINT templateId, CWnd* parentWindow);

  std::uint8_t m_nQuality = 0;
  std::uint8_t m_nToolType = 0;
  std::uint16_t m_nClip = 0;
  std::uint16_t m_nCrimp = 0;
  std::uint16_t m_nHandSolder = 0;
  std::uint16_t m_nReflow = 0;
  std::uint16_t m_nSolderlessWrap = 0;
  std::uint16_t m_nWeld = 0;
  std::uint16_t m_nWrappedSoldered = 0;
};

}  // namespace zenpr06
