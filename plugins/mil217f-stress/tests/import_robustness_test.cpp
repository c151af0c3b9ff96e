// The import on a few hundred thousand random lines and lines mutated from its vocabulary:
// every result is 0 or 20, and only the bytes the import may write ever change.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "plugins/framework/item_description.h"
#include "plugins/framework/item_record.h"
#include "plugins/mil217f-stress/import.h"

namespace zenpr20 {
namespace {

using namespace framework;

// A fixed-seed generator: the same lines on every run.
struct SplitMix {
  std::uint64_t state;
  std::uint64_t Next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }
};

constexpr const char* kVocabulary[] = {
    "DEVI=", "QUAN=", "CREF=", "ENVI=", "TEMP=", "DESC=", "FAIL=", "CONN=", "PINS=", "STYL=", "QUAL=",
    "POWE=", "CTMP=", "JTMP=", "POWR=", "THJC=", "THCA=", "MODE=", "TECH=", "PACK=", "ACTC=", "TRAS=",
    "GATS=", "BITS=", "YEAR=", "AREA=", "FSIZ=", "ESDS=", "MFG=",  "TYPE=", "FR",    "RN",    "TH",
    "DI",    "DM",    "GD",    "PL",    "VH",    "NS",    "FS",    "CG",    "RNC",   "RCR",   "COMM",
    "NER",   "LOW",   "CMOS",  "NSMT",  "HDIP",  "QPL",   "LOGI",  "SMT",   "CLIP",  "GB",    "AIF",
    "1",     "6",     "40",    "-3",    "0.25",  "1e39",  "1e-50", "nan",   "inf",   "0x1p3", "70000",
    "99999999999999999999", "4.5e", ".", "=", ",", ",", ",", " ", "DEVI", "QUAN", "DESC",
};

// The bytes ITEM_COMP_IMPORT may write: the description's fields and the entered block.
std::array<bool, kItemDescriptionSize> WritableDescription() {
  std::array<bool, kItemDescriptionSize> w{};
  const auto mark = [&](std::size_t from, std::size_t n) {
    for (std::size_t i = from; i < from + n; ++i) w[i] = true;
  };
  mark(kItemDescClass, 1);
  mark(kItemDescFamily, 1);
  mark(kItemDescQuantity, 2);
  mark(kItemDescRefDes, kItemDescRefDesLen + 1);
  mark(kItemDescPartName, kItemDescKeyLen + 1);
  mark(kItemDescMilitaryNumber, kItemDescKeyLen + 1);
  mark(kItemDescGenericName, kItemDescGenericNameLen + 1);
  mark(kItemDescDescription, kItemDescDescriptionLen + 1);
  mark(kItemDescEnvironment, 1);
  mark(kItemDescRise, 4);
  mark(kItemDescRateGiven, 1);
  mark(kItemDescGivenRate, 4);
  return w;
}

std::string RandomLine(SplitMix& rng) {
  std::string line;
  if (rng.Below(4) == 0) {
    const std::size_t n = rng.Below(300);
    for (std::size_t i = 0; i < n; ++i) line.push_back(static_cast<char>(1 + rng.Below(255)));
    return line;
  }
  // A part number and field 2, then words of the vocabulary, then a few mutations.
  line = rng.Below(8) == 0 ? "" : "P" + std::to_string(rng.Below(1000)) + ",x,";
  const std::size_t words = rng.Below(40);
  for (std::size_t i = 0; i < words; ++i) line += kVocabulary[rng.Below(std::size(kVocabulary))];
  const std::size_t mutations = rng.Below(4);
  for (std::size_t i = 0; i < mutations && !line.empty(); ++i) {
    const std::size_t at = rng.Below(line.size());
    switch (rng.Below(3)) {
      case 0: line.erase(at, 1 + rng.Below(4)); break;
      case 1: line.insert(at, 1, static_cast<char>(1 + rng.Below(255))); break;
      default: line[at] = static_cast<char>(1 + rng.Below(255)); break;
    }
  }
  if (rng.Below(16) == 0) line.append(200 + rng.Below(100), 'z');
  return line;
}

TEST(ImportRobustness, OnlyTheImportsBytesChange) {
  const std::array<bool, kItemDescriptionSize> writable = WritableDescription();
  SplitMix rng{20240613};
  std::array<std::uint8_t, kItemDescriptionSize> desc{}, descBefore{};
  std::array<std::uint8_t, kItemRecordSize> item{}, itemBefore{};
  constexpr int kLines = 300000;
  for (int n = 0; n < kLines; ++n) {
    for (auto& b : descBefore) b = static_cast<std::uint8_t>(rng.Next());
    for (auto& b : itemBefore) b = static_cast<std::uint8_t>(rng.Next());
    descBefore[kItemDescDefaultEnvironment] = 1;
    bytes::put_f32(descBefore.data(), kItemDescDefaultTemperature, 25.0f);
    desc = descBefore;
    item = itemBefore;

    const std::string line = RandomLine(rng);
    std::vector<char> text(line.begin(), line.end());  // exactly the line and its NUL
    text.push_back('\0');
    std::int16_t conn = -7, pins = -7;
    const std::int16_t result = ImportItemComp(desc.data(), item.data(), text.data(), &conn, &pins);

    ASSERT_TRUE(result == RC_IMPORTED || result == RC_LINE_TOO_SHORT) << result << " for " << line;
    if (result == RC_LINE_TOO_SHORT) {
      ASSERT_EQ(desc, descBefore) << line;
      ASSERT_EQ(item, itemBefore) << line;
      ASSERT_TRUE(conn == -7 && pins == -7) << line;
      continue;
    }
    for (std::size_t i = 0; i < kItemDescriptionSize; ++i) {
      if (!writable[i]) {
        ASSERT_EQ(desc[i], descBefore[i]) << "description byte " << i << " for " << line;
      }
    }
    for (std::size_t i = 0; i < kItemRecordSize; ++i) {
      if (i < kItemEntered || i >= kItemEntered + kBlockSize) {
        ASSERT_EQ(item[i], itemBefore[i]) << "item byte " << i << " for " << line;
      }
    }
    ASSERT_TRUE((conn >= 0 && conn <= 14 && conn != 9) || conn == kConnTypeNone) << conn << " for " << line;
    // A text field that was written is terminated within its bytes.
    for (const auto& [off, len] : {std::pair{kItemDescRefDes, kItemDescRefDesLen}, std::pair{kItemDescGenericName, kItemDescGenericNameLen},
                                   std::pair{kItemDescDescription, kItemDescDescriptionLen}}) {
      if (std::memcmp(desc.data() + off, descBefore.data() + off, len + 1) != 0) {
        ASSERT_EQ(desc[off + len], 0) << off << " for " << line;
      }
    }
    if (std::memcmp(desc.data() + kItemDescRise, descBefore.data() + kItemDescRise, 4) != 0) {
      ASSERT_TRUE(std::isfinite(bytes::get_f32(desc.data(), kItemDescRise))) << line;
    }
  }
}

}  // namespace
}  // namespace zenpr20
