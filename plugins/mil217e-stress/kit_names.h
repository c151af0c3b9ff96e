// The ZENPR20 kit as the 217E families take it: view columns and cells, table look-ups and
// refusals, named once for the whole plug-in.
#pragma once

#include "plugins/mil217f-stress/conventions.h"

namespace zenpr06 {

using zenpr20::ColumnDesc;
using zenpr20::FamilyView;
using zenpr20::HoldsReal;
using zenpr20::ListCell;
using zenpr20::LongCell;
using zenpr20::RealCell;
using zenpr20::RealColumn;
using zenpr20::RefuseNotDefined;
using zenpr20::RequireReal;
using zenpr20::TableEntry;
using zenpr20::TextCell;

}  // namespace zenpr06
