// The field tables of ZENPR19, each with its block's fields in offset order.
#include "plugins/mil217f-count/field_tables.h"

#include <span>

namespace zenpr19 {
namespace {

using framework::FieldDesc;
using framework::FieldTable;
using namespace framework::field_desc;

// Microcircuits: lists up to the ranges, a byte without control (not in IC analog), the years.
constexpr FieldDesc kIcMemory[] = {L(0),  L(1),  L(2),  L(3),  L(4),  L(5),  L(6),  L(7),  L(8), L(9),
                                   L(10), L(11), L(12), L(13), L(14), L(15), L(16), B(17), F(18)};
constexpr FieldDesc kIcAnalog[] = {L(0), L(1),  L(2),  L(3),  L(4),  L(5),  L(6),  L(7), L(8),
                                   L(9), L(10), L(11), L(12), L(13), L(14), L(15), F(16)};
constexpr FieldDesc kIcDigital[] = {L(0),  L(1),  L(2),  L(3),  L(4),  L(5),  L(6),  L(7),  L(8),  L(9), L(10),
                                    L(11), L(12), L(13), L(14), L(15), L(16), L(17), L(18), B(19), F(20)};
// Three lists after the SubType, or two and a byte without control.
constexpr FieldDesc kFourLists[] = {L(0), L(1), L(2), L(3)};
constexpr FieldDesc kThreeListsAndByte[] = {L(0), L(1), L(2), B(3)};
// The nine counts of the connection types.
constexpr FieldDesc kConnection[] = {L(0), L(1),  W(2),  W(4),  W(6), W(8),
                                     W(10), W(12), W(14), W(16), W(18)};
// SubType and Type only.
constexpr FieldDesc kTwoLists[] = {L(0), L(1)};

constexpr FieldTable kRefused = {0, nullptr};

}  // namespace

const std::array<FieldTable, framework::kFamilyCount> kFieldTables = {{
    Table(kIcMemory),          // 1
    Table(kIcAnalog),          // 2
    Table(kIcDigital),         // 3
    kRefused,                  // 4 bubble memory
    Table(kThreeListsAndByte), // 5 resistors
    Table(kThreeListsAndByte), // 6 variable resistors
    Table(kThreeListsAndByte), // 7 capacitors
    Table(kThreeListsAndByte), // 8 switches
    Table(kThreeListsAndByte), // 9 relays
    Table(kFourLists),         // 10 connectors
    Table(kFourLists),         // 11 low-frequency diodes
    Table(kFourLists),         // 12 low-frequency transistors
    Table(kThreeListsAndByte), // 13 high-frequency diodes
    Table(kFourLists),         // 14 high-frequency transistors
    Table(kFourLists),         // 15 optoelectronic devices
    kRefused,                  // 16 gas lasers
    kRefused,                  // 17 solid-state lasers
    Table(kFourLists),         // 18 inductive devices
    Table(kConnection),        // 19 connections
    Table(kFourLists),         // 20 printed wiring boards
    Table(kTwoLists),          // 21 rotating devices
    Table(kThreeListsAndByte), // 22 quartz crystals
    Table(kFourLists),         // 23 circuit breakers
    Table(kFourLists),         // 24 meters
    Table(kTwoLists),          // 25 fuses
    Table(kThreeListsAndByte), // 26 semiconductor lasers
    kRefused,                  // 27 surface acoustic wave devices
    Table(kThreeListsAndByte), // 28 lamps
    kRefused,                  // 29 miscellaneous parts
    kRefused,                  // 30 tubes
    Table(kFourLists),         // 31 filters
    kRefused,                  // 32 hybrid substrates
}};

const FieldTable* FindFieldTable(std::uint8_t code) {
  if (code < 1 || code > framework::kFamilyCount) return nullptr;
  const FieldTable* t = FieldTableOf(code);
  return t->fields != nullptr ? t : nullptr;
}

void GetScrInfo(std::uint8_t code, const FieldTable** out) {
  const FieldTable* table = FindFieldTable(code);
  if (table != nullptr) *out = table;
}

}  // namespace zenpr19
