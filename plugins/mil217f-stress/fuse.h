// Fuses (family 25): no parameters of their own, lambda_p = lambda_b x piE with a fixed
// lambda_b; the check that finds nothing, the view columns with their empty input view, and the
// edit dialog CFuseDlg, which the parts-count plug-in runs on a template of its own.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Type (list; unused)
//
// Factor block (+184 of the working copy, shown from +248), floats; 12..63 left alone:
//    0 lambda_p, 4 lambda_b, 8 piE
#pragma once

#include <cstddef>
#include <cstdint>

#include "plugins/framework/family.h"
#include "plugins/framework/field_list_dlg.h"
#include "plugins/mil217f-stress/conventions.h"

namespace zenpr20 {

constexpr std::size_t kFuseLambdaP = 0;
constexpr std::size_t kFuseLambdaB = 4;
constexpr std::size_t kFusePiE = 8;
constexpr std::size_t kFuseFactorBytes = 12;

extern const framework::FieldTable kFuseFields;
extern const framework::FamilyWorkers kFuseWorkers;

// The dialog's template in this plug-in and its one control of its own: the hidden icon.
constexpr UINT kFuseTemplate = 133;
constexpr int IDC_FUSE_ICON = 104;
extern const DialogItem kFuseControls[1];

// The base's controls only: no fields, so nothing to load, store or enable, no Type and no
// SubType.
class CFuseDlg : public framework::CFieldListDlg {
 public:
  CFuseDlg(UINT templateId, CWnd* parentWindow) : CFieldListDlg(templateId, parentWindow) {}
};

std::int16_t CalcItemFuse(std::uint8_t* item, char** msg);
std::int16_t CheckItemFuse(char** msg, std::uint8_t* item);
extern const FamilyView kFuseView;
std::int16_t GetFieldFuse(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

}  // namespace zenpr20
