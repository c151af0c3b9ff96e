// Every family of ZENPR20.so, ZENPR06.so and ZENPR19.so, as the host loads them, computed on a
// few thousand seeded random and extreme items each: CALC_ITEM never reports a wrong result as
// computed. A result 3 or 2 has a finite, non-negative failure rate and no factor that the result
// view shows as not finite; a result 1 says why; and nothing is written outside what CALC_ITEM
// may write (+68..+79, the working copy's resolved block and its factor block) or past the
// messages.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "plugins/framework/fieldtable.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/tests/plugin_module.h"

namespace {

using namespace framework;
using namespace framework::testing;

constexpr int kItemsPerFamily = 3000;
constexpr int kFailuresShown = 3;  // per family; the rest only counted

using Rng = std::mt19937;

template <typename T>
T Pick(Rng& rng, std::initializer_list<T> values) {
  std::uniform_int_distribution<std::size_t> d(0, values.size() - 1);
  return values.begin()[d(rng)];
}

std::uint32_t Bits(Rng& rng) { return static_cast<std::uint32_t>(rng()); }

// A real from the edges every model must survive, or an ordinary one.
double ExtremeReal(Rng& rng) {
  std::uniform_int_distribution<int> kind(0, 5);
  switch (kind(rng)) {
    case 0:
      return Pick<double>(rng, {0.0, -0.0, 1.0, -1.0, 0.5, 2.0, 1e-30, -1e-30, 1e-45, 1e30, -1e30, 1e38, -1e38,
                                FLT_MAX, -FLT_MAX, kFloatAny, std::numeric_limits<double>::quiet_NaN(),
                                std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                -273.15, -274.0, -300.0, 150.0, 175.0, 1000.0, 3000.0, 65535.0, 1e6});
    case 1: {
      std::uniform_real_distribution<double> d(-1000.0, 1000.0);
      return d(rng);
    }
    case 2: {
      std::uniform_real_distribution<double> d(-8.0, 8.0);
      return std::pow(10.0, d(rng));
    }
    case 3: {
      std::uniform_real_distribution<double> d(0.0, 1.0);
      return d(rng);
    }
    case 4: {
      std::uniform_real_distribution<double> d(-8.0, 8.0);
      return -std::pow(10.0, d(rng));
    }
    default: {
      float f = 0.0f;
      const std::uint32_t b = Bits(rng);
      std::memcpy(&f, &b, sizeof f);
      return f;
    }
  }
}

// One field of a block: its markers, small and edge values, or random bytes.
void RandomField(Rng& rng, const FieldDesc& f, std::uint8_t* block) {
  std::uint8_t* p = block + f.offset;
  std::uniform_int_distribution<int> small(0, 12);
  const bool wild = std::uniform_int_distribution<int>(0, 9)(rng) == 0;
  switch (FieldKindOf(f.type)) {
    case FieldKind::List:
    case FieldKind::Byte:
      *p = wild ? static_cast<std::uint8_t>(Bits(rng))
                : Pick<std::uint8_t>(rng, {0, 0, 1, 1, 2, 3, static_cast<std::uint8_t>(small(rng)),
                                           static_cast<std::uint8_t>(small(rng)), 127, 117, 255, 60});
      return;
    case FieldKind::Short:
    case FieldKind::Word:
      bytes::put_u16(p, 0, wild ? static_cast<std::uint16_t>(Bits(rng))
                                : Pick<std::uint16_t>(rng, {0, 1, 2, 10, 100, 9999, 0x7FFF, 0x7FF5, 0xFFFF,
                                                            0xFFF5, 0x8000, static_cast<std::uint16_t>(small(rng))}));
      return;
    case FieldKind::Long:
    case FieldKind::Dword:
      bytes::put_u32(p, 0, wild ? Bits(rng)
                                : Pick<std::uint32_t>(rng, {0, 1, 10, 1000000, 0x7FFFFFFF, 0x7FFFFFF5, 0xFFFFFFFF,
                                                            0xFFFFFFF5, 0x80000000u}));
      return;
    case FieldKind::Float:
      bytes::put_f32(p, 0, static_cast<float>(ExtremeReal(rng)));
      return;
    case FieldKind::Double:
      bytes::put_f64(p, 0, ExtremeReal(rng));
      return;
    case FieldKind::Text: {
      const unsigned n = TextFieldLength(f);
      for (unsigned i = 0; i <= n && f.offset + i < kBlockSize; ++i) p[i] = static_cast<std::uint8_t>(Bits(rng));
      if (!wild && n >= 3) std::memcpy(p, Pick<const char*>(rng, {"---", "***", "1.5"}), 3);
      return;
    }
    case FieldKind::Ignored:
      return;
  }
}

// The resolved block of one item: random bytes, then by the family's field table typed values,
// markers only, or one fill.
void RandomBlock(Rng& rng, const FieldTable& table, int i, std::uint8_t* block) {
  for (std::size_t k = 0; k < kBlockSize; ++k) block[k] = static_cast<std::uint8_t>(Bits(rng));
  const std::span<const FieldDesc> fields(table.fields, table.count);
  switch (i % 16) {
    case 0: return;  // random bytes throughout
    case 1: SetFieldsNotApplicable(table, block); return;
    case 2: SetFieldsAny(table, block); return;
    case 3: std::memset(block, 0x00, kBlockSize); return;
    case 4: std::memset(block, 0xFF, kBlockSize); return;
    default:
      for (const FieldDesc& f : fields) RandomField(rng, f, block);
  }
}

using ItemBytes = std::vector<std::uint8_t>;  // exactly the record: a write past it is caught

ItemBytes RandomItem(Rng& rng, std::uint8_t method, std::uint8_t code, const FieldTable& table, int i) {
  ItemBytes r(kItemRecordSize);
  for (auto& b : r) b = static_cast<std::uint8_t>(Bits(rng));
  r[kItemMethod] = method;
  r[kItemClass] = kClassElectronic;
  r[kItemFamily] = code;
  const bool parent = code == kFamilyRelay || code == kFamilyFilter || code == kFamilyHybridSubstrate;
  bytes::put_i16(r.data(), kItemChildren, parent ? Pick<std::int16_t>(rng, {0, 1, 3, -1}) : 0);
  std::uniform_int_distribution<int> env(1, 27);
  r[kItemEnvironment] = std::uniform_int_distribution<int>(0, 19)(rng) == 0
                            ? Pick<std::uint8_t>(rng, {0, 28, 127, 255})
                            : static_cast<std::uint8_t>(env(rng));
  if (std::uniform_int_distribution<int>(0, 9)(rng) == 0) {  // on a hybrid substrate
    r[kItemParentClass] = kClassElectronic;
    r[kItemParentFamily] = kFamilyHybridSubstrate;
    r[kItemParentFlag] = 1;
  }
  bytes::put_f32(r.data(), kItemTemperature,
                 std::uniform_int_distribution<int>(0, 3)(rng) == 0 ? static_cast<float>(ExtremeReal(rng))
                                                                     : std::uniform_real_distribution<float>(-55, 150)(rng));
  RandomBlock(rng, table, i, r.data() + kItemResolved);
  if (i % 2 == 0) std::memcpy(r.data() + kItemEntered, r.data() + kItemResolved, kBlockSize);
  return r;
}

// A cell shows a value that is not finite: FormatRealField's "---" for an infinity, "nan" (in
// either case) for a NaN.
bool ShowsNonFinite(const std::string& cell) {
  std::string lower;
  for (char c : cell) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find("---") != std::string::npos || lower.find("nan") != std::string::npos ||
         lower.find("inf") != std::string::npos;
}

std::string Cell(const PluginModule& m, std::uint8_t code, std::int16_t column, ItemBytes& shown) {
  char cell[512];
  std::memset(cell, 0, sizeof cell);
  (void)m.field(0, code, column, MODE_RESULTS, cell, shown.data());
  cell[sizeof cell - 1] = '\0';
  return cell;
}

// What is wrong with one computed item as the host would take and show it; "" when nothing. A
// hybrid substrate has no failure rate of its own, only the multiplier and the addend for its
// children's sum.
std::string CheckComputed(const PluginModule& m, std::uint8_t code, const ItemBytes& item) {
  struct Rate {
    const char* name;
    std::size_t offset;
  };
  for (const Rate& r : {Rate{"failure rate", kItemFailureRate}, Rate{"multiplier", kItemMultiplier},
                        Rate{"addend", kItemAddend}}) {
    if (r.offset == kItemFailureRate && code == kFamilyHybridSubstrate) continue;
    const float v = bytes::get_f32(item.data(), r.offset);
    if (!std::isfinite(v) || v < 0.0f) return std::string(r.name) + " " + std::to_string(v);
  }
  // The host moves the factor block into the result block and shows it there.
  ItemBytes shown = item;
  std::memcpy(shown.data() + kItemResults, item.data() + kItemEntered, kBlockSize);
  ItemBytes finite = shown;
  for (std::size_t off = kItemResults; off < kItemRecordSize; off += sizeof(float))
    if (!std::isfinite(bytes::get_f32(finite.data(), off))) bytes::put_f32(finite.data(), off, 0.0f);
  std::int16_t columns = 0;
  (void)m.fields_count(0, code, MODE_RESULTS, &columns);
  for (std::int16_t c = 1; c <= columns; ++c) {
    const std::string cell = Cell(m, code, c, shown);
    if (ShowsNonFinite(cell) && cell != Cell(m, code, c, finite))
      return "result column " + std::to_string(c) + " shows \"" + cell + "\"";
  }
  return "";
}

std::string Hex(const std::uint8_t* p, std::size_t n) {
  std::string s;
  char b[4];
  for (std::size_t i = 0; i < n; ++i) {
    std::snprintf(b, sizeof b, "%02X", p[i]);
    s += b;
  }
  return s;
}

// Drives every family the module has a field table for; the failures of each family, the first
// few in full.
void DriveEveryFamily(const char* path, std::uint8_t method) {
  PluginModule m;
  ASSERT_EQ(m.Open(path), "");
  int families = 0;
  for (std::uint8_t code = 1; code <= kFamilyCount; ++code) {
    const FieldTable* table = m.Table(code);
    if (table == nullptr) continue;
    ++families;
    Rng rng(0x5EED0000u + method * 100u + code);
    int failures = 0;
    for (int i = 0; i < kItemsPerFamily; ++i) {
      ItemBytes item = RandomItem(rng, method, code, *table, i);
      const ItemBytes before = item;
      std::vector<char> msg(8192, '#');
      msg[0] = '\0';  // the host's empty message buffer
      const std::int16_t rc = m.calc(msg.data(), item.data());
      std::string fault;
      const char* end = static_cast<const char*>(std::memchr(msg.data(), '\0', msg.size()));
      const char* begin = msg.data();
      if (end == nullptr) {
        fault = "messages not terminated";
      } else if (end + 1 < begin + msg.size() && end[1] != '#') {
        fault = "written past the messages";
      } else if (rc == RC_DONE || rc == RC_REFUSED) {
        fault = CheckComputed(m, code, item);
      } else if (rc == RC_MESSAGES) {
        if (end == begin) fault = "result 1 without a message";
      } else {
        fault = "result " + std::to_string(rc);
      }
      for (std::size_t k = 0; k < kItemRecordSize && fault.empty(); ++k) {
        const bool mayWrite = (k >= kItemFailureRate && k < kItemAddend + sizeof(float)) ||
                              (k >= kItemResolved && k < kItemResults);
        if (!mayWrite && item[k] != before[k]) fault = "byte " + std::to_string(k) + " of the record written";
      }
      if (fault.empty()) continue;
      if (++failures <= kFailuresShown)
        ADD_FAILURE() << "method " << int(method) << ", family " << int(code) << ", item " << i << ": " << fault
                      << "\n  rc " << rc << ", messages \"" << std::string(begin, end != nullptr ? end : begin)
                      << "\"\n  environment " << int(before[kItemEnvironment]) << ", temperature "
                      << bytes::get_f32(before.data(), kItemTemperature) << ", parent "
                      << int(before[kItemParentClass]) << "/" << int(before[kItemParentFamily]) << "/"
                      << int(before[kItemParentFlag]) << "\n  resolved block "
                      << Hex(before.data() + kItemResolved, kBlockSize);
    }
    if (failures > kFailuresShown)
      ADD_FAILURE() << "method " << int(method) << ", family " << int(code) << ": " << failures << " items failed";
  }
  EXPECT_EQ(families, method == 19 ? 25 : 32);
  m.Close();
}

TEST(RandomItems, PartStress217F) { DriveEveryFamily(ZENPR20_PATH, 20); }
TEST(RandomItems, PartStress217E) { DriveEveryFamily(ZENPR06_PATH, 6); }
TEST(RandomItems, PartsCount217F) { DriveEveryFamily(ZENPR19_PATH, 19); }

}  // namespace
