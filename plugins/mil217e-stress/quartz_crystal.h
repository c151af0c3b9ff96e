// Quartz crystals (family 22) by MIL-HDBK-217E Notice 1: lambda_p = lambda_b x piQ x piE with
// lambda_b a power of the frequency, a check that finds nothing, and the edit dialog
// CQuartzCrystalDlg (no Type list, no surface-mount fields). The view columns are ZENPR20's,
// which read the same bytes.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Type (list; unused)
//    2    1   Quality (list: MIL-SPEC, Lower)
//    3    1   declared byte, unused
//    4    4   frequency, MHz (float)
//    8    4   declared float, unused
//
// Factor block (+184 of the working copy, shown from +248), floats, cleared first:
//    0 lambda_p, 4 lambda_b, 8 piQ, 12 piE
#pragma once

#include <cstdint>

#include "plugins/framework/family.h"
#include "plugins/framework/field_list_dlg.h"

namespace zenpr06 {

extern const framework::FamilyWorkers kQuartzCrystalWorkers;

std::int16_t CalcItemQuartzCrystal(std::uint8_t* item, char** msg);
std::int16_t CheckItemQuartzCrystal(char** msg, std::uint8_t* item);

class CQuartzCrystalDlg : public framework::CFieldListDlg {
 public:
  // Both fields, from a library part too.
  CQuartzCrystalDlg(UINT templateId, CWnd* parentWindow);

  std::uint8_t m_nQuality = 0;
  float m_fFrequency = 0.0f;
};

}  // namespace zenpr06
