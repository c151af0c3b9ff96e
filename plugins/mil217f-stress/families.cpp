// The family tables and column-count tables of ZENPR20. A family joins by filling its entries.
#include "plugins/mil217f-stress/families.h"

#include <array>

#include "plugins/framework/item_record.h"
#include "plugins/mil217f-stress/bubble_memory.h"
#include "plugins/mil217f-stress/capacitor.h"
#include "plugins/mil217f-stress/circuit_breaker.h"
#include "plugins/mil217f-stress/connection.h"
#include "plugins/mil217f-stress/connector.h"
#include "plugins/mil217f-stress/filter.h"
#include "plugins/mil217f-stress/fuse.h"
#include "plugins/mil217f-stress/gas_laser.h"
#include "plugins/mil217f-stress/hf_transistor.h"
#include "plugins/mil217f-stress/hybrid_substrate.h"
#include "plugins/mil217f-stress/high_frequency_diode.h"
#include "plugins/mil217f-stress/ic_analog.h"
#include "plugins/mil217f-stress/ic_digital.h"
#include "plugins/mil217f-stress/ic_memory.h"
#include "plugins/mil217f-stress/inductive.h"
#include "plugins/mil217f-stress/lamp.h"
#include "plugins/mil217f-stress/low_frequency_diode.h"
#include "plugins/mil217f-stress/low_frequency_transistor.h"
#include "plugins/mil217f-stress/meter.h"
#include "plugins/mil217f-stress/miscellaneous.h"
#include "plugins/mil217f-stress/optoelectronic.h"
#include "plugins/mil217f-stress/printed_wiring_board.h"
#include "plugins/mil217f-stress/quartz_crystal.h"
#include "plugins/mil217f-stress/relay.h"
#include "plugins/mil217f-stress/resistor.h"
#include "plugins/mil217f-stress/rotating_device.h"
#include "plugins/mil217f-stress/semiconductor_laser.h"
#include "plugins/mil217f-stress/solid_state_laser.h"
#include "plugins/mil217f-stress/surface_acoustic_wave.h"
#include "plugins/mil217f-stress/switch.h"
#include "plugins/mil217f-stress/tube.h"
#include "plugins/mil217f-stress/variable_resistor.h"

namespace zenpr20 {
namespace {

using framework::CountTable;

// Columns of the input view, of the result view, and title lines of every column, by family
// code 0..33.
constexpr CountTable kInputColumns = {
    0, 14, 11, 15, 9, 4, 4, 6, 5, 7, 7, 10, 9, 8, 13, 8, 6,
    11, 3, 9, 5, 6, 2, 4, 3, 0, 11, 1, 3, 2, 4, 2, 9, 0};
// Positions are family codes, so a number inserted or dropped shifts the counts of the codes after
// it. The filter, code 31 with template 139, has 2 input and 3 result columns, the same numbers as
// the column descriptions in filter.cpp; the two places must change together.
constexpr CountTable kResultColumns = {
    0, 8, 7, 12, 17, 6, 6, 7, 5, 7, 8, 8, 7, 6, 8, 4, 6,
    6, 4, 1, 5, 11, 3, 5, 5, 2, 7, 2, 4, 1, 3, 3, 4, 0};
// The count holds for both views of a family. Codes 13, 14, 16, 17, 21 and 26 have three lines,
// the other families two.
constexpr CountTable kTitleLines = {
    0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 2, 3,
    3, 2, 2, 2, 3, 2, 2, 2, 2, 3, 2, 2, 2, 2, 2, 2, 2};

// Every family with its workers and its dialog on its template, by family code 1..32.
constexpr framework::FamilyRegistry kRegistry = framework::RegisterFamilies(
    {
        110, 111, 108, 112, 109, 113, 114, 115, 116, 117,  //  1..10
        118, 120, 121, 119, 122, 123, 124, 125, 126, 127,  // 11..20
        128, 129, 131, 132, 133, 134, 135, 136, 137, 138,  // 21..30
        139, 141,                                          // 31, 32
    },
    {FRAMEWORK_FAMILIES(FRAMEWORK_FAMILY_ENTRY)});

}  // namespace

// The caller receives a pointer to the family's own table, not a copy, and must not free or change
// it.
void GetScrInfo(std::uint8_t code, const framework::FieldTable** out) {
  const framework::FamilyWorkers* family = framework::FindFamily(code);
  // Both tests are needed: the first keeps a code without workers from being dereferenced, the
  // second keeps a null table from replacing what the caller had in *out.
  if (family != nullptr && family->table != nullptr) *out = family->table;
}

// The entries are positional, and the two column tables have the same type, so swapping them would
// still compile and would exchange the counts of the input and result views. The pointers lead to
// constants of this source that live as long as the module, so whoever reads the dispatch owns
// nothing. Workers and dialogs both come from kRegistry, which keeps a family's calculation and
// its edit dialog under one code.
const framework::PluginDispatch kDispatch = {
    &kRegistry.families, &kInputColumns, &kResultColumns, &kTitleLines, " Non hierarchic item has children\n",
    &kRegistry.dialogs,
    true,  // EDIT_ITEM of code 33 refuses without a word
};

}  // namespace zenpr20
