// The descriptive record of one item that the parts-list import fills (ItemDescription), the
// results of the two import exports, and their signatures as the host binds them.
//
// ItemDescription (offsets from the start of the record ITEM_COMP_IMPORT receives; EDIT_ITEM's
// record carries the same layout from its byte 280 on)
// OFFSET SIZE FIELD
//   32    1   class: 1 electronic part, 0 none
//   33    1   family code
//   36    2   quantity (unsigned 16-bit)
//   40   12   reference designator, 11 characters + NUL
//   52   32   part name, 31 + NUL
//   84   32   military number, 31 + NUL
//  116   32   catalog number, 31 + NUL
//  148   22   generic name, 21 + NUL
//  170   43   description, 42 + NUL
//  261    1   the item's own environment code (1..27); 0 = none
//  262    1   the environment the item takes when it has none of its own (the host's)
//  264    4   temperature rise over byte 268's temperature, C (float)
//  268    4   the temperature the item takes when it has no rise (the host's), C (float)
//  304    1   failure rate given: 1
//  322    4   given failure rate, failures per 10^6 hours (float)
#pragma once

#include <cstddef>
#include <cstdint>

namespace framework {

constexpr std::size_t kItemDescriptionSize = 326;
constexpr std::size_t kEditDescriptionShift = 280;  // EDIT_ITEM's record: +312 is the class

constexpr std::size_t kItemDescClass = 32;
constexpr std::size_t kItemDescFamily = 33;
constexpr std::size_t kItemDescQuantity = 36;
constexpr std::size_t kItemDescRefDes = 40;
constexpr std::size_t kItemDescRefDesLen = 11;
constexpr std::size_t kItemDescPartName = 52;
constexpr std::size_t kItemDescMilitaryNumber = 84;
constexpr std::size_t kItemDescCatalogNumber = 116;
constexpr std::size_t kItemDescKeyLen = 31;  // part name, military and catalog number
constexpr std::size_t kItemDescGenericName = 148;
constexpr std::size_t kItemDescGenericNameLen = 21;
constexpr std::size_t kItemDescDescription = 170;
constexpr std::size_t kItemDescDescriptionLen = 42;
constexpr std::size_t kItemDescEnvironment = 261;
constexpr std::size_t kItemDescDefaultEnvironment = 262;
constexpr std::size_t kItemDescRise = 264;
constexpr std::size_t kItemDescDefaultTemperature = 268;
constexpr std::size_t kItemDescRateGiven = 304;
constexpr std::size_t kItemDescGivenRate = 322;
static_assert(kItemDescGenericName + kItemDescGenericNameLen + 1 == kItemDescDescription);
static_assert(kItemDescGivenRate + 4 == kItemDescriptionSize);

// Results of ITEM_COMP_IMPORT.
constexpr std::int16_t RC_IMPORTED = 0;
constexpr std::int16_t RC_LINE_TOO_SHORT = 20;  // fewer than 5 characters; nothing written

// The connection type of a line without CONN, or with a type of no known name.
constexpr std::int16_t kConnTypeNone = 100;
// The counts of CONN_FILL_IMPORT, by connection type 0..8.
constexpr std::size_t kConnectionCounts = 9;

// Family code of a part whose line gives its failure rate (device code NS); import only.
constexpr std::uint8_t kFamilyGivenRate = 34;

extern "C" {
using ItemCompImportFn = std::int16_t (*)(std::uint8_t* desc, std::uint8_t* item, const char* line,
                                          std::int16_t* connType, std::int16_t* pins);
using ConnFillImportFn = std::int16_t (*)(std::uint8_t* item, const std::int16_t* counts);
}

}  // namespace framework
