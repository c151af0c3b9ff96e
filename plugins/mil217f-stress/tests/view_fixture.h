// The family test kit's view checks under the names the tests of the other plug-ins use.
#pragma once

#include <initializer_list>

#include "plugins/framework/family.h"
#include "plugins/mil217f-stress/tests/family_kit.h"

namespace zenpr20::testing {

namespace view_kit = ::zenpr20::testing;

inline void ExpectTitles(const framework::FamilyWorkers& w, std::initializer_list<ColumnTitle> titles) {
  ExpectColumnTitles(w, titles);
}

}  // namespace zenpr20::testing
