// Analog microcircuits, MIL-HDBK-217E Notice 1.
#include "plugins/mil217e-stress/ic_analog.h"

#include <array>

#include "platform/bytes.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"
#include "plugins/mil217e-stress/field_tables.h"
#include "plugins/mil217e-stress/microcircuit.h"

namespace zenpr06 {
namespace {

using namespace framework;
using bytes::get_i32;
using bytes::get_u16;

// Supplies what sets linear devices and analog microprocessors apart from the other counted
// microcircuits: C1 and K, the limits on the count, and the texts of the view. CalcItemIcAnalog
// hands AnalogComplexity to CalcCountedIc, which does the rest of the model and stores the failure
// rate. List bytes are 1-based in the check and 0-based once CalcCountedIc has decremented them,
// so the same enumerator is compared with + 1 in one place and bare in the other.
enum AnalogType : std::uint8_t { kLinear, kMicroprocessor, kAnalogTypes };

constexpr const char* kAnalogTypeItems[kAnalogTypes + 1] = {"---", "Linear", "mPROC"};
// Entry 0 is the unchosen state of the combo, so a stored choice is 1-based; the cell texts below
// leave it out.
constexpr const char* kTransistorRangeItems[] = {"---", "      1 to 100", ">100 to 300", ">300 to 1000"};
constexpr const char* kTransistorRangeTexts[] = {"   1 to 100", ">100 to 300", ">300 to 1000"};

// MIL-HDBK-217E N1: C1 of linear devices in hundredths by transistors range.
constexpr std::array<std::int16_t, 3> kRangeC1 = {1, 2, 4};

bool AnalogComplexity(const std::uint8_t* b, float* c1, float* k, char** msg) {
  // Every type but the microprocessor, none chosen included, is a linear device.
  if (b[kIcmType] == kMicroprocessor) {
    *c1 = 0.06f;
    *k = 1.24f;
    return true;
  }
  *k = 1.0f;
  *c1 = 0.01f;
  const std::int32_t transistors = get_i32(b, kIcmCount);
  // Without a count the range decides: stored choice 3 arrives here as 2 and gives 4 hundredths,
  // C1 0.04. An unchosen range has wrapped to 255, has no entry, and is refused.
  if (transistors == kLongNotApplicable) {
    const std::int16_t* range = zenpr20::TableEntry(kRangeC1, b[kIcmCountRange]);
    if (range == nullptr) return RefuseNotDefined(msg, "Transistors range"), false;
    *c1 = static_cast<float>(*range) * 0.01f;
  } else if (transistors <= 100) {
    *c1 = 0.01f;
  } else if (transistors <= 300) {
    *c1 = 0.02f;
  } else if (transistors <= 1000) {
    *c1 = 0.04f;
  }
  return true;
}

constexpr auto kAnalogInputColumns = CountedInputColumns(" # of transist.");
// Skipping the "---" entry lines the type texts up with 1-based choices, so choice 1 shows Linear.
constexpr CountCell kAnalogCount = {{kAnalogTypeItems + 1, kAnalogTypes}, kTransistorRangeTexts, " %-13.13s "};

}  // namespace

const DialogItem kIcAnalogControls[8] = {
    DlgText(-1, "Type:"),                    DlgCombo(IDC_TYPE, kAnalogTypeItems),
    DlgText(-1, "Tech:"),                    DlgCombo(IDC_ICM_TECHNOLOGY, kTechnologyItems),
    DlgText(-1, "# of transistors (bits):"), DlgEdit(IDC_ICA_TRANSISTORS),
    DlgText(-1, "Transistors range:"),       DlgCombo(IDC_ICA_TRANSISTOR_RANGE, kTransistorRangeItems),
};

std::int16_t CalcItemIcAnalog(std::uint8_t* item, char** msg) { return CalcCountedIc(item, msg, AnalogComplexity); }

std::int16_t CheckItemIcAnalog(char** msg, std::uint8_t* item) {
  std::uint8_t* b = item + kItemResolved;
  // 1-based choices here, as stored.
  if (b[kIcmType] == kLinear + 1) b[kIcmTechnology] = kLIN + 1;
  // Must come before the count is read below: it can replace a default count by the not-given
  // mark, and the limits have to see that.
  MarkCountByRange(item, std::size(kTransistorRangeTexts));
  if (!MicrocircuitPinsFit(static_cast<std::uint8_t>(b[kIcmPackage] - 1u), get_u16(b, kIcmPins),
                           " Number of pins for this package must be greater than", msg))
    return RC_MESSAGES;
  const std::int32_t count = get_i32(b, kIcmCount);
  if (b[kIcmType] == kMicroprocessor + 1) {
    // The count of a microprocessor is in bits. The not-given mark is 0x7FFFFFFF, itself above 16,
    // so it needs its own exception.
    if (count != kLongNotApplicable && count > 16) {
      AppendMessage(msg, "%s 16\n", " Number of bits may not exceed ");
      return RC_MESSAGES;
    }
  } else if (count > 1000 && get_i32(item + kItemEntered, kIcmCount) != kLongNotApplicable) {
    AppendMessage(msg, "%s 1000\n", " Number of transistors may not exceed ");
    return RC_MESSAGES;
  }
  return FinishCountedCheck(item);
}

std::int16_t GetFieldIcAnalog(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  return GetFieldCountedIc(kAnalogCount, mode, column, buffer, item);
}

constexpr FamilyView kIcAnalogView = {kAnalogInputColumns, kCountedResultColumns, kCountedInputOrder,
                                      kCountedResultOrder, kCountedGlobalColumns};
const FamilyWorkers kIcAnalogWorkers = zenpr20::WorkersWithView<kIcAnalogView>(
    CalcItemIcAnalog, CheckItemIcAnalog, GetFieldIcAnalog, FieldTableOf(kFamilyIcAnalog));

}  // namespace zenpr06
